/*
 * Posts the user name and password to the share server and, once they are accepted, swaps itself
 * for the upload page. OnLogin, run by the button or Enter, checks both edits, sends the form on
 * the calling thread and sorts the reply: failures end in Refuse, success in EnterUploadPage. The
 * outcome lives in the globals g_bLoggedIn and g_strCloudUser. m_pParentDlg must be set before a
 * login, since EnterUploadPage reaches the upload page through it.
 */
#include "presets/win/LoadingDlg.h"

#include "controls/PaintSkinBitmap.h"
#include "controls/SharedGdi.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/Conversions.h"
#include "model/Globals.h"
#include "presets/CloudReply.h"
#include "presets/CloudTexts.h"
#include "presets/FormBody.h"
#include "presets/ShareServer.h"
#include "presets/win/CloudLayout.h"
#include "presets/win/HttpClient.h"
#include "presets/win/LoadingAndUpDownDlg.h"
#include "res/resource.h"

namespace {

const int kFieldChars = 100;

}  // namespace

BEGIN_MESSAGE_MAP(CLoadingDlg, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_LOGIN_BUTTON, OnLogin)
END_MESSAGE_MAP()

CLoadingDlg::CLoadingDlg() : CDialog(IDD) {}

CLoadingDlg::~CLoadingDlg() = default;

void CLoadingDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LOGIN_PASSWORD, m_editPassword);
  DDX_Control(pDX, IDC_LOGIN_USER, m_editUser);
  DDX_Control(pDX, IDC_LOGIN_BUTTON, m_btnLogin);
}

BOOL CLoadingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (g_bChinese)
    m_btnLogin.SetBitmaps(1334, 1333, 1333);
  else
    m_btnLogin.SetBitmaps(1347, 1346, 1346);
  // Follows SetBitmaps, because the button takes its bitmap's size and the layout has to have the
  // last word.
  CCloudLayout::Place(this, IDD);
  for (CEdit *pEdit : {&m_editUser, &m_editPassword}) {
    pEdit->SetFont(&g_fontArial18);
    pEdit->LimitText(kFieldChars);
  }
  // Runs before the test below, so that a name the callback puts into g_strCloudUser still reaches
  // the edit.
  if (m_pParentDlg && m_pParentDlg->m_fnLoadSettings)
    m_pParentDlg->m_fnLoadSettings();
  if (!g_strCloudUser.IsEmpty())
    m_editUser.SetWindowText(g_strCloudUser);
  return TRUE;
}

void CLoadingDlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_Back.Current());
}

// The edit is cleared and focused only after the message box is dismissed. A null pointer skips
// its step; connection errors pass two nulls, so the typed texts stay for another try.
void CLoadingDlg::Refuse(const char *pszText, CEdit *pClear, CEdit *pFocus) {
  MessageBox(pszText);
  if (pClear)
    pClear->SetWindowText("");
  if (pFocus)
    pFocus->SetFocus();
}

void CLoadingDlg::EnterUploadPage() {
  g_bLoggedIn = 1;
  if (m_pParentDlg->m_fnSaveSettings)
    m_pParentDlg->m_fnSaveSettings();
  CUpDownDataDlg &upload = m_pParentDlg->m_dlgUpload;
  // The lists are fetched and filled before the pages swap. A failed load does not stop the swap:
  // lists that were not fetched are then empty.
  upload.ResetCatalogue();
  upload.LoadCatalogue();
  upload.FillLists();
  ShowWindow(SW_HIDE);
  upload.ShowWindow(SW_SHOW);
  upload.m_editName.SetFocus();
}

void CLoadingDlg::OnLogin() {
  const bool bCn = g_bChinese != 0;
  m_editUser.GetWindowText(m_strUser);
  if (IsBlankString(m_strUser))
    return Refuse(CloudText(CT_USER_EMPTY, bCn), &m_editUser, &m_editUser);
  m_editPassword.GetWindowText(m_strPassword);
  if (IsBlankString(m_strPassword))
    return Refuse(CloudText(CT_PASSWORD_EMPTY, bCn), &m_editPassword, &m_editPassword);

  CFormBody body;
  body.Add("username", m_strUser);
  body.Add("password", m_strPassword);
  CHttpClient client;
  client.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_LOGIN, SHARE_SERVER_PORT);
  const char *pReply = nullptr;
  int nReply = 0;
  const int nResult = client.PostForm(body.GetText(), body.GetText().GetLength(), &pReply, &nReply, 1, 1);
  switch (nResult) {
    case CHttpClient::RESULT_OK:
      break;
    case CHttpClient::RESULT_STATUS:
      g_bLoggedIn = 0;
      return Refuse(CloudText(CT_SERVER_ERROR, bCn), nullptr, nullptr);
    // Unlike a bad status, this leaves g_bLoggedIn as it was.
    default:  // no connection, none kept up, or a reply that never came whole
      return Refuse(CloudText(CHttpClient::FailureText(nResult, CT_CONNECT_FAILED), bCn), nullptr, nullptr);
  }
  // A status 200 is enough to keep the name, even if the login is then refused; it is set before
  // EnterUploadPage calls the save callback.
  g_strCloudUser = m_strUser;
  switch (CCloudReply::ParseCode(CCloudReply::FirstLine(pReply, nReply))) {
    case CCloudReply::REPLY_OK:
      return EnterUploadPage();
    case CCloudReply::REPLY_REFUSED:
      g_bLoggedIn = 0;
      // Refuse clears a single edit, so the password is emptied here and the user name after the
      // message.
      m_editPassword.SetWindowText("");
      return Refuse(CloudText(CT_LOGIN_REFUSED, bCn), &m_editUser, &m_editUser);
    case CCloudReply::REPLY_BAD:
      g_bLoggedIn = 0;
      return Refuse(CloudText(CT_BAD_REPLY, bCn), nullptr, nullptr);
  }
}

// Enter logs in and Tab steps through the three controls; both stay with this page, so
// the focus ends where they put it.
BOOL CLoadingDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message != WM_KEYDOWN)
    return FALSE;
  if (pMsg->wParam == VK_RETURN) {
    OnLogin();
    return TRUE;
  }
  if (pMsg->wParam == VK_TAB) {
    CWnd *pFocus = GetFocus();
    const int nId = pFocus ? pFocus->GetDlgCtrlID() : 0;
    // Any focus outside this ring gives 0, and the key is then not consumed. Shift is not looked
    // at, so Shift+Tab also steps forward.
    const int nNext = nId == IDC_LOGIN_USER       ? IDC_LOGIN_PASSWORD
                      : nId == IDC_LOGIN_PASSWORD ? IDC_LOGIN_BUTTON
                      : nId == IDC_LOGIN_BUTTON   ? IDC_LOGIN_USER
                                                  : 0;
    if (nNext)
      GetDlgItem(nNext)->SetFocus();
    return nNext != 0;
  }
  return FALSE;
}
