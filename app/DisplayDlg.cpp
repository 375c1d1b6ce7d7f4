#include "app/DisplayDlg.h"

#include <cwchar>

#include "app/ViewTexts.h"
#include "legacy/Adv_Seting.h"
#include "presets/ProgramDlg.h"
#include "app/WindowPlacement.h"
#include "framework/win/DisplayStacking.h"
#include "model/Globals.h"
#include "res/resource.h"

CDisplayDlg *g_pDisplayDlg = nullptr;

namespace {
BOOL CALLBACK FindAsking(HWND hWnd, LPARAM lp) {
  auto *pFound = reinterpret_cast<HWND *>(lp);
  wchar_t szClass[8] = {};
  ::GetClassNameW(hWnd, szClass, 8);
  if (hWnd == *pFound || !::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd) || wcscmp(szClass, L"#32770") != 0)
    return TRUE;
  *pFound = hWnd;
  return FALSE;
}

// The front dialog of the thread that takes input (a question, or a dialog running modally):
// the progress shows behind it. Null when none is up.
HWND AskingWindow(HWND hProgress) {
  HWND hFound = hProgress;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindAsking, reinterpret_cast<LPARAM>(&hFound));
  return hFound == hProgress ? nullptr : hFound;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDisplayDlg, CDialog)
  ON_WM_CTLCOLOR()
  ON_WM_TIMER()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CDisplayDlg::CDisplayDlg(CWnd *pParent) : CDialog(IDD, pParent), m_pParent(pParent) {}

void CDisplayDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DISPLAY_PROGRESS, m_Progress);
  DDX_Control(pDX, IDC_DISPLAY_TEXT, m_Text);
}

BOOL CDisplayDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_brBack.CreateSolidBrush(RGB(229, 229, 229));
  m_Text.SetFontStyle("", 18, RGB(0, 0, 128), 0x21);
  m_Text.SetBackColor(RGB(230, 230, 230));
  m_strTextCn = g_TextTransfer.pszCn;
  m_strTextEn = g_TextTransfer.pszEn;
  m_State.Reset();
  return TRUE;
}

void CDisplayDlg::Show(int nOwnerKind) {
  m_State.BeginShow(nOwnerKind);
  SetWindowPos(nullptr, 500, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_State.m_bFactoryMode) {
    m_Text.SetText(Pick(g_TextFactoryDefault, g_bChinese));
    SetWindowText(Pick(g_TitleFactoryDefault, g_bChinese));
  } else {
    m_Text.SetText(g_bChinese ? m_strTextCn : m_strTextEn);
    SetWindowText(Pick(g_TitleTransfer, g_bChinese));
  }
  if (CWnd *pOwner = OwnerToDisable())
    pOwner->EnableWindow(FALSE);
  CentreWindow(m_hWnd, m_pParent ? m_pParent->GetSafeHwnd() : nullptr);
  ShowOnTopOfTheView();
  SetTimer(TIMER_TICK, TICK_MS, nullptr);
}

// Over the view, the dialog it disabled and its own owner, never over a question or dialog
// that is waiting for the user: there the progress comes up behind it and leaves it active.
void CDisplayDlg::ShowOnTopOfTheView() {
  HWND hAsking = AskingWindow(m_hWnd);
  if (!hAsking) {
    ShowWindow(SW_SHOW);
    return;
  }
  ::SetWindowPos(m_hWnd, hAsking, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  CDisplayStacking::ShownBehind(m_hWnd);
}

void CDisplayDlg::BeginFactoryDefault(int /*nUnused*/) {
  m_State.BeginFactoryDefault();
  m_Progress.SetRange(0, CDisplayProgress::FACTORY_RANGE);
  m_Progress.SetPos(0);
}

// The window that Show disabled: the view for owner kind 0, else the dialog the
// transfer runs from (none while that dialog does not exist).
CWnd *CDisplayDlg::OwnerToDisable() const {
  if (m_State.m_nOwnerKind == 0)
    return m_pParent;
  if (m_State.m_bFactoryMode)
    return reinterpret_cast<CWnd *>(g_pAdvDlg);
  return reinterpret_cast<CWnd *>(g_pProgramDlg);
}

void CDisplayDlg::Hide() {
  KillTimer(TIMER_TICK);
  if (CWnd *pOwner = OwnerToDisable())
    pOwner->EnableWindow(TRUE);
  m_State.Reset();
  ShowWindow(SW_HIDE);
}

void CDisplayDlg::Close() {
  m_brBack.DeleteObject();
  KillTimer(TIMER_TICK);
  DestroyWindow();
}

void CDisplayDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == TIMER_TICK)
    Tick();
  CDialog::OnTimer(nIDEvent);
}

void CDisplayDlg::Tick() {
  DisplayTick t = m_State.OnTick(g_bBusy, m_Progress.GetPos(), m_Progress.GetUpper());
  if (t.bSetColour)
    m_Text.SetTextColor(t.crText);
  if (t.nBarPos >= 0)
    m_Progress.SetPos(t.nBarPos);
  if (t.eText == DISPTEXT_END_OF_TRANSFER)
    m_Text.SetText(Pick(g_TextTransferEnd, g_bChinese));
  else if (t.eText == DISPTEXT_FACTORY_SUCCESS)
    m_Text.SetText(Pick(g_TextFactoryDone, g_bChinese));
  if (t.bHide) {
    Hide();
    ++m_nEndsShown;
  }
}

// Not in factory-default mode: there the bar shows its end for a moment first.
void CDisplayDlg::EndTransferNow() {
  if (m_hWnd && IsWindowVisible() && !g_bBusy && !m_State.m_bFactoryMode)
    Tick();
}

// Enter and Esc must not end the dialog: they only take the focus to it.
BOOL CDisplayDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    SetFocus();
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// The end of the transfer hides the window; the user cannot close it.
void CDisplayDlg::OnClose() {}

HBRUSH CDisplayDlg::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (nCtlColor == CTLCOLOR_DLG)
    return static_cast<HBRUSH>(m_brBack.GetSafeHandle());
  return hbr;
}
