/*
 * Shows a message with OK and Cancel buttons and keeps the answer for the caller to read after the
 * dialog has closed. The type decides the buttons and their texts, while the time-out code decides
 * the timer and may replace the caption. OK, Cancel and the timer each record their answer before
 * the base class closes the dialog. Text, type and code must be set before the dialog is shown,
 * since they are read at its initialisation.
 */
#include "controls/MessageBox.h"

#include "controls/logic/MessageBoxRules.h"
#include "model/Globals.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CMessageBox, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CMessageBox::CMessageBox(CWnd *pParent)
    : CDialog(IDD, pParent), m_nType(MB_OK), m_nTimeoutCode(0), m_nAnswer(IDOK) {}

CMessageBox::CMessageBox(const char *pszText, UINT nType, const char *pszCaption, int nTimeoutCode)
    : CDialog(IDD, nullptr),
      m_strText(pszText),
      m_nType(nType),
      m_nTimeoutCode(nTimeoutCode),
      m_strCaption(pszCaption),
      m_nAnswer(MessageAnswerFor(nType, MSGEV_TIMEOUT)) {}

// Fills a box made with a parent only; the caption becomes the machine type, and the answer starts
// as the one for a time-out.
void CMessageBox::SetMessage(const char *pszText, UINT nType, UINT /*nUnused*/, int nTimeoutCode) {
  m_strText = pszText;
  m_nType = nType;
  m_nTimeoutCode = nTimeoutCode;
  m_strCaption = g_strMachineType;
  m_nAnswer = MessageAnswerFor(nType, MSGEV_TIMEOUT);
}

void CMessageBox::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDC_MESSAGEBOX_TEXT, m_stcText);
}

BOOL CMessageBox::OnInitDialog() {
  // The base call runs the data exchange that attaches the text and button members used below.
  CDialog::OnInitDialog();
  m_stcText.ModifyStyle(SS_RIGHT, SS_CENTER);
  m_stcText.SetWindowText(m_strText);
  SetWindowText(m_strCaption);

  switch (MessageCaptionFor(m_nTimeoutCode, g_bChinese)) {
    case MSGCAP_PROMPT_CN: SetWindowText(g_strPromptCn); break;
    case MSGCAP_PROMPT_EN: SetWindowText(g_strPromptEn); break;
    case MSGCAP_WARN_CN: SetWindowText(g_strWarnCn); break;
    case MSGCAP_WARN_EN: SetWindowText(g_strWarnEn); break;
    default: break;
  }
  // A time of 0 sets no timer, and the box then waits for the user.
  if (UINT ms = MessageTimeoutMs(m_nTimeoutCode))
    SetTimer(MSGBOX_TIMER_ID, ms, nullptr);

  SetButtonTexts();
  ArrangeButtons();
  return TRUE;
}

void CMessageBox::SetButtonTexts() {
  MsgButtons b = MessageButtonsFor(m_nType, g_bChinese);
  // A null text leaves the button with the label it has.
  if (b.pszOk)
    m_btnOk.SetWindowText(b.pszOk);
  if (b.pszCancel)
    m_btnCancel.SetWindowText(b.pszCancel);
}

void CMessageBox::ArrangeButtons() {
  MsgButtons b = MessageButtonsFor(m_nType, g_bChinese);
  m_btnOk.ShowWindow(b.bShowOk ? SW_SHOW : SW_HIDE);
  m_btnCancel.ShowWindow(b.bShowCancel ? SW_SHOW : SW_HIDE);
  if (b.bCentreOk)
    CenterButton(m_btnOk);
  if (b.bCentreCancel)
    CenterButton(m_btnCancel);
}

// Centred in the dialog's window width, at the button's own height.
void CMessageBox::CenterButton(CButton &button) {
  CRect rcDlg, rcButton;
  GetWindowRect(&rcDlg);
  button.GetWindowRect(&rcButton);
  ScreenToClient(&rcButton);
  // A dialog 300 wide and a button 80 wide give a left edge of 110.
  const int left = (rcDlg.Width() - rcButton.Width()) / 2;
  button.SetWindowPos(nullptr, left, rcButton.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMessageBox::OnOK() {
  m_nAnswer = MessageAnswerFor(m_nType, MSGEV_OK);
  CDialog::OnOK();
}

void CMessageBox::OnCancel() {
  m_nAnswer = MessageAnswerFor(m_nType, MSGEV_CANCEL);
  CDialog::OnCancel();
}

void CMessageBox::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == MSGBOX_TIMER_ID) {
    KillTimer(MSGBOX_TIMER_ID);
    m_nAnswer = MessageAnswerFor(m_nType, MSGEV_TIMEOUT);
    // Calls the base OnOK, as the class's own would overwrite the time-out answer with the one for
    // OK.
    CDialog::OnOK();
  }
  CDialog::OnTimer(nIDEvent);
}
