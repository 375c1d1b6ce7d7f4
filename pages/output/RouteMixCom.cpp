/*
 * Paints the panel's background by whether its output is the current one, and takes the mouse and
 * key messages before the dialog does. IsCurrentOutput compares with g_nCurOut at each call, so
 * nothing about the state is cached and a change shows at the next paint.
 */
#include "pages/output/RouteMixCom.h"

#include "controls/PaintSkinBitmap.h"
#include "model/Globals.h"
#include "model/PrivateMessages.h"

BEGIN_MESSAGE_MAP(CRouteMixCom, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CRouteMixCom::CRouteMixCom(CWnd *pParent) : CDialog(IDD, pParent) {}

void CRouteMixCom::DoDataExchange(CDataExchange *pDX) { CDialog::DoDataExchange(pDX); }

BOOL CRouteMixCom::IsCurrentOutput() const { return m_nOutput == g_nCurOut; }

void CRouteMixCom::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, IsCurrentOutput() ? m_bmpCurrent : m_bmpOther);
}

// TRUE tells Windows the background is done, so no brush fill flashes before OnPaint draws.
BOOL CRouteMixCom::OnEraseBkgnd(CDC *) { return TRUE; }

void CRouteMixCom::OnLButtonDown(UINT, CPoint) {
  if (!IsCurrentOutput())
    m_bFlag = 0;
}

// The messages the panel handles go on untranslated; everything else to the dialog's own.
BOOL CRouteMixCom::PreTranslateMessage(MSG *pMsg) {
  switch (pMsg->message) {
  case WM_LBUTTONDOWN:
    // The casts through short keep negative coordinates: 0xFFFF becomes -1, not 65535.
    OnLButtonDown(static_cast<UINT>(pMsg->wParam), CPoint(static_cast<short>(LOWORD(pMsg->lParam)),
                                                          static_cast<short>(HIWORD(pMsg->lParam))));
    SetFocus();
    return FALSE;
  case WM_MOUSEMOVE:
    if (m_ToolTip.GetSafeHwnd())
      m_ToolTip.RelayEvent(pMsg);
    return FALSE;
  case WM_KEYDOWN:
    if (::GetKeyState(VK_CONTROL) < 0 && (pMsg->wParam == 'C' || pMsg->wParam == 'V')) {
      PostMessage(pMsg->wParam == 'C' ? WM_COPY_CHANNEL : WM_PASTE_CHANNEL, 0, 0);
      return FALSE;
    }
    // The dialog's own translation would take these keys as OK, Cancel and a focus move.
    if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB) {
      SetFocus();
      return FALSE;
    }
    break;
  default:
    break;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
