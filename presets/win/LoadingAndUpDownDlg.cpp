#include "presets/win/LoadingAndUpDownDlg.h"

#include "controls/PaintSkinBitmap.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "presets/win/CloudLayout.h"
#include "res/resource.h"

namespace {

const COLORREF kTabBack = 0xEEE4E3;
const DWORD kTabLook = 0x1F;

// Sized to its background, then centred on the screen's work area.
void SizeToBitmap(CWnd *pWnd, CBitmap &bmp) {
  BITMAP bm{};
  if (!bmp.GetSafeHandle() || !bmp.GetBitmap(&bm))
    return;
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + (work.right - work.left - bm.bmWidth) / 2;
  const int y = work.top + (work.bottom - work.top - bm.bmHeight) / 2;
  pWnd->SetWindowPos(nullptr, x > 0 ? x : 0, y > 0 ? y : 0, bm.bmWidth, bm.bmHeight, SWP_NOZORDER);
}

}  // namespace

BEGIN_MESSAGE_MAP(CLoadingAndUpDownDlg, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_CLOUD_CLOSE, OnCloseButton)
END_MESSAGE_MAP()

CLoadingAndUpDownDlg::CLoadingAndUpDownDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CLoadingAndUpDownDlg::~CLoadingAndUpDownDlg() = default;

void CLoadingAndUpDownDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CLOUD_TABS, m_tab);
  DDX_Control(pDX, IDC_CLOUD_CLOSE, m_btnClose);
}

BOOL CLoadingAndUpDownDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Loaded when the window is first opened: the view holds this window from its start.
  if (!m_bmpBack.GetSafeHandle())
    m_bmpBack.LoadBitmap(1332);
  SizeToBitmap(this, m_bmpBack);
  CCloudLayout::Place(this, IDD);
  m_tab.SetBackColor(kTabBack);
  m_tab.SetDrawMode(2);
  CEnTabCtrl::EnableCustomLook(TRUE, kTabLook);
  m_tab.Invalidate();
  m_tab.SetItemSize(CSize(-1, -20));
  m_btnClose.SetBitmaps(1339, 1339, 1339);
  CCloudLayout::Place(this, IDD);  // the button took its bitmap's size

  m_dlgLogin.m_pParentDlg = this;
  m_dlgUpload.m_pParentDlg = this;
  m_dlgLogin.Create(CLoadingDlg::IDD, &m_tab);
  m_dlgUpload.Create(CUpDownDataDlg::IDD, &m_tab);
  CRect rc;
  m_tab.GetClientRect(&rc);
  m_dlgLogin.MoveWindow(&rc);
  m_dlgUpload.MoveWindow(&rc);
  m_dlgLogin.ShowWindow(SW_HIDE);
  m_dlgUpload.ShowWindow(SW_HIDE);
  if (g_bLoggedIn == 1) {
    m_dlgUpload.ShowWindow(SW_SHOW);
    m_dlgUpload.m_editName.SetFocus();
  } else {
    m_dlgLogin.ShowWindow(SW_SHOW);
    m_dlgLogin.m_editUser.SetFocus();
  }
  return FALSE;  // the focus is set
}

void CLoadingAndUpDownDlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_bmpBack);
}

void CLoadingAndUpDownDlg::OnCloseButton() {
  m_dlgUpload.ResetCatalogue();
  EndDialog(IDOK);
}

void CLoadingAndUpDownDlg::CloseWindow() { OnCloseButton(); }

// Enter and Esc never close the window: they put the focus on the window itself and go
// on to the control they were meant for. The clipboard keys reach the focused edit.
BOOL CLoadingAndUpDownDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
      SetFocus();
      return FALSE;
    }
    const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (bCtrl && (pMsg->wParam == 'C' || pMsg->wParam == 'X' || pMsg->wParam == 'V')) {
      ::TranslateMessage(pMsg);
      ::DispatchMessageW(pMsg);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}
