#include "legacy/Add_PW_Dlg.h"

#include "controls/PaintSkinBitmap.h"
#include "legacy/QuickSetLayout.h"
#include "legacy/SkinnedPopup.h"
#include "model/Globals.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAdd_PW_Dlg, CDialog)
  ON_WM_PAINT()
  ON_BN_CLICKED(IDC_PW_CLOSE, OnCloseButton)
  ON_BN_CLICKED(IDC_PW_MINIMIZE, OnMinimizeButton)
END_MESSAGE_MAP()

CAdd_PW_Dlg::CAdd_PW_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CAdd_PW_Dlg::~CAdd_PW_Dlg() = default;

void CAdd_PW_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PW_PASSWORD, m_editPassword);
  DDX_Control(pDX, IDC_PW_CLOSE, m_btnClose);
  DDX_Control(pDX, IDC_PW_MINIMIZE, m_btnMinimize);
  DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CAdd_PW_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpBack.LoadBitmap(939);
  m_bPassed = 0;
  QuickSetLayout::PlaceControls(*this, IDD);
  m_editPassword.LimitText(6);
  m_editPassword.SetWindowText("");
  m_btnClose.SetBitmaps(944, 944, 944);
  m_btnMinimize.SetBitmaps(934, 935, 935);
  if (g_bChinese)
    m_btnOK.SetBitmaps(940, 941, 941);
  else
    m_btnOK.SetBitmaps(942, 943, 943);
  m_btnClose.SetCheck(FALSE);
  m_btnMinimize.SetCheck(FALSE);
  m_btnOK.SetCheck(FALSE);
  SkinnedPopup::Apply(*this, m_bmpBack);
  m_editPassword.SetFocus();
  return FALSE;  // the focus is set
}

void CAdd_PW_Dlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_bmpBack);
}

void CAdd_PW_Dlg::OnCloseButton() { OnCancel(); }

void CAdd_PW_Dlg::OnMinimizeButton() { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE); }

// The typed text is compared and dropped: neither it nor the password goes into a
// message or anywhere else.
void CAdd_PW_Dlg::OnOK() {
  CString strTyped;
  m_editPassword.GetWindowText(strTyped);
  const bool bMatch = strTyped == g_strSetPassword;
  strTyped.Empty();
  if (bMatch) {
    m_bPassed = 1;
    EndDialog(IDOK);
    return;
  }
  m_bPassed = 0;
  AfxMessageBox(g_bChinese ? "密码错误!" : "Password error!");
  m_editPassword.SetFocus();
}

BOOL CAdd_PW_Dlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    if (pMsg->wParam == VK_ESCAPE) {
      SetFocus();
      return FALSE;
    }
    // Taken here: the edit would pass it on to the default button, whose OK would run
    // again once the wrong password's message has closed and show it a second time.
    if (::GetFocus() == m_editPassword.GetSafeHwnd()) {
      OnOK();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}
