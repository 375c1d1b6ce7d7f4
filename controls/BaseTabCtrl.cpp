/*
 * Runs the erasing, painting and cursor choice of a tab control and leaves the look to virtual
 * drawing methods. In mode 0 the system paints; in mode 1 it asks for each tab through
 * OnChildNotify; in mode 2 OnPaint calls the drawing methods itself. OnMouseMove notes whether a
 * hand cursor is wanted, and the next OnSetCursor uses up that note.
 */
#include "controls/BaseTabCtrl.h"

#include "controls/HandCursor.h"
#include "controls/logic/TabLook.h"
#include "framework/win/DC.h"
#include "framework/win/PaintDC.h"

BEGIN_MESSAGE_MAP(CBaseTabCtrl, CTabCtrl)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CBaseTabCtrl::CBaseTabCtrl(int nDrawMode) {
  m_hCursor = LoadHandCursor();
  // There is no window yet, so this only stores the mode; PreSubclassWindow adds the matching
  // style later.
  SetDrawMode(nDrawMode);
}

CBaseTabCtrl::~CBaseTabCtrl() = default;

COLORREF CBaseTabCtrl::BackOrFace() const {
  // The value -1 means that no colour was set. The system colour is then read at each call, so a
  // change of it is picked up.
  return m_crBack == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_BTNFACE) : m_crBack;
}

void CBaseTabCtrl::SetBackColor(COLORREF cr) {
  m_crBack = cr;
  if (m_hWnd) Invalidate(TRUE);
}

BOOL CBaseTabCtrl::SetDrawMode(int nMode) {
  // An unknown mode is refused and the current one stays.
  if (nMode < 0 || nMode > 2) return FALSE;
  m_nDrawMode = nMode;
  if (m_hWnd) {
    if (nMode == 0)
      ModifyStyle(TCS_OWNERDRAWFIXED, 0);
    else
      ModifyStyle(0, TCS_OWNERDRAWFIXED);
    Invalidate(TRUE);
  }
  return TRUE;
}

void CBaseTabCtrl::PreSubclassWindow() {
  CTabCtrl::PreSubclassWindow();
  if (m_nDrawMode != 0) ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

// The base draws nothing itself; a derived look must.
void CBaseTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
void CBaseTabCtrl::DrawMainBorder(LPDRAWITEMSTRUCT) {}
void CBaseTabCtrl::DrawItemBorder(LPDRAWITEMSTRUCT) {}
COLORREF CBaseTabCtrl::GetTabColor(BOOL) { return RGB(255, 0, 0); }
COLORREF CBaseTabCtrl::GetTabTextColor(BOOL) { return ::GetSysColor(COLOR_WINDOWTEXT); }

BOOL CBaseTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  if (message != WM_DRAWITEM) return CTabCtrl::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));  // mode 1: the system asks per tab
  // Reports the message as handled, so no further drawing is asked for this tab.
  if (pResult) *pResult = TRUE;
  return TRUE;
}

BOOL CBaseTabCtrl::OnEraseBkgnd(CDC *pDC) {
  Default();
  CRect tabs(0, 0, 0, 0);
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect rc;
    GetItemRect(i, &rc);
    // An empty rectangle does not count in a union, so the start value does not pull the result
    // towards 0,0.
    tabs.UnionRect(&tabs, &rc);
  }
  int h = tabs.Height();
  CRect grown = tabs;
  grown.InflateRect(2, 3);
  CRect client;
  GetClientRect(&client);
  COLORREF c = BackOrFace();
  // Three strips around the tab row are filled, not the tabs. For tabs covering 2,2 to 202,22 in a
  // client 300 wide, grown is 0,-1 to 204,25: the top strip ends at y = 2, the left one at x = 2,
  // and the right one starts at x = 202.
  CRect top(client.left, client.top, client.right, grown.top + 3);
  CRect left(client.left, client.top, 2, client.top + h + 2);
  CRect right(client.left + grown.Width() - 2, client.top, client.right, client.top + h + 2);
  for (const CRect &r : {top, left, right})
    if (r.right > r.left && r.bottom > r.top) pDC->FillSolidRect(&r, c);
  return TRUE;
}

void CBaseTabCtrl::OnPaint() {
  // Modes 0 and 1 keep the system's painting; in mode 1 it comes back through OnChildNotify.
  if (m_nDrawMode != 2) {
    Default();
    return;
  }
  CPaintDC dc(this);
  CFont *pFont = GetFont();
  CFont *pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_TAB;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
  dis.hwndItem = m_hWnd;
  dis.hDC = dc.m_hDC;
  dis.itemAction = ODA_DRAWENTIRE;

  CRect client, display;
  GetClientRect(&client);
  display = client;
  AdjustRect(FALSE, &display);
  CRect border = client;
  // AdjustRect gives the page area below the tabs; the border starts 2 pixels above it.
  border.top = display.top - 2;
  dis.rcItem = border;
  DrawMainBorder(&dis);

  int count = GetItemCount();
  if (count > 0) {
    int sel = GetCurSel();
    // The selected tab is left out here and drawn last, so that it lies over the main border.
    for (int i = count - 1; i >= 0; --i) {
      if (i == sel) continue;
      dis.itemID = static_cast<UINT>(i);
      dis.itemState = 0;
      CRect rc;
      GetItemRect(i, &rc);
      // A tab from y = 2 to 22 is drawn 2 to 20 here, but 0 to 24 when selected, which makes the
      // selected one stand out.
      rc.bottom -= 2;
      dis.rcItem = rc;
      DrawItem(&dis);
      DrawItemBorder(&dis);
    }
    if (sel >= 0) {
      dis.itemID = static_cast<UINT>(sel);
      dis.itemState = ODS_SELECTED;
      CRect rc;
      GetItemRect(sel, &rc);
      rc.InflateRect(0, 2);
      dis.rcItem = rc;
      DrawItem(&dis);
      DrawItemBorder(&dis);
    }
  }
  // The control's font must be out of the DC before dc is released at the end of the method.
  if (pOldFont) dc.SelectObject(pOldFont);
}

void CBaseTabCtrl::OnMouseMove(UINT /*nFlags*/, CPoint point) {
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    CRect rc;
    GetItemRect(i, &rc);
    if (rc.PtInRect(point)) {
      // No hand over the current tab, where a click changes nothing, nor over the one at
      // TAB_PLAIN_INDEX.
      m_bHandRequest = i != TAB_PLAIN_INDEX && i != GetCurSel();
      return;  // a move over a tab is not passed on
    }
  }
  m_bHandRequest = FALSE;
  Default();
}

BOOL CBaseTabCtrl::OnSetCursor(CWnd * /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  if (m_bHandRequest) {
    ::SetCursor(m_hCursor ? m_hCursor : ::LoadCursor(nullptr, IDC_ARROW));
    // The request counts once; the next move over a tab has to renew it.
    m_bHandRequest = FALSE;
  } else {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  }
  // TRUE stops further handling, which could set another cursor.
  return TRUE;
}
