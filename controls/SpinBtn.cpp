/*
 * Runs a button split into left, middle and right zones that steps a number control down or up.
 * Mouse moves turn the pointer's position into m_nState (1 left, 2 middle, 3 right, 0 inactive),
 * which selects both the face bitmap and the step direction. Holding the button down leads to a
 * hover message, which starts a timer whose ticks call StepOnce until the release. Steps need both
 * SetActive and SetTarget to have been called.
 */
#include "controls/SpinBtn.h"

#include "controls/NumSpin.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Font.h"

namespace {
const int kZoneDivisor10 = 55;  // a side zone is a 5.5th of the width
const int kHoverMs = 1000;
}  // namespace

BEGIN_MESSAGE_MAP(CSpinBtn, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEHOVER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

CSpinBtn::~CSpinBtn() = default;

void CSpinBtn::PreSubclassWindow() {
  DWORD style = GetStyle();
  if ((style & 3) == 3) {
    m_nKind = 2;
  } else if ((style & 9) == 9) {
    m_nKind = 4;
  } else {
    m_nKind = 0;
    // Clears the old type bits first, because button types are values and not separate flags.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  }
  CButton::PreSubclassWindow();
}

void CSpinBtn::SetBitmaps(UINT nState0, UINT nState1, UINT nState2, UINT nState3) {
  m_nBitmaps[0] = nState0;
  m_nBitmaps[1] = nState1;
  m_nBitmaps[2] = nState2;
  m_nBitmaps[3] = nState3;
  CBitmap bmp;
  if (m_hWnd && nState0 && bmp.LoadSharedBitmap(nState0)) {
    BITMAP bm;
    bmp.GetBitmap(&bm);
    SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
  }
  // Runs after the resize, so the zones fit the width of the first face.
  ComputeZones();
}

void CSpinBtn::ComputeZones() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // z = width / 5.5, kept exact in tenths so the zone edges truncate as they should.
  double z = (rc.right - rc.left) * 10.0 / kZoneDivisor10;
  // For a width of 100, z is 18.18: the left zone is 0 to 18, the middle 18 to 81 and the right 81
  // to 100.
  int leftEdge = static_cast<int>(rc.left + z);
  int rightEdge = static_cast<int>(rc.right - z);
  m_rcLeft.SetRect(rc.left, rc.top, leftEdge, rc.bottom);
  m_rcMiddle.SetRect(leftEdge, rc.top, rightEdge, rc.bottom);
  m_rcRight.SetRect(rightEdge, rc.top, rc.right, rc.bottom);
}

void CSpinBtn::SetActive(BOOL bActive) {
  m_bActive = bActive;
  m_nState = bActive ? 2 : 0;
  if (m_hWnd) Invalidate(FALSE);
}

void CSpinBtn::SetTarget(int nNumber, CNumSpin *pTarget) {
  m_nNumber = nNumber;
  m_pTarget = pTarget;
  m_bTargetSet = TRUE;
}

void CSpinBtn::DrawFace(CDC *pDC, const CRect &rc, UINT nBitmap) {
  CBitmap bmp;
  if (!nBitmap || !bmp.LoadSharedBitmap(nBitmap)) {
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return;
  }
  BITMAP bm;
  bmp.GetBitmap(&bm);
  // The window takes the size of the face being drawn, but the zones are not recomputed here, so
  // the faces need a common width.
  SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
  CRect wnd;
  GetWindowRect(&wnd);
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  CBitmap *pOld = mem.SelectObject(&bmp);
  int oldMode = pDC->SetStretchBltMode(HALFTONE);
  pDC->StretchBlt(0, 0, wnd.Width(), wnd.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  pDC->SetStretchBltMode(oldMode);
  // GDI cannot delete a bitmap that is still selected into a DC.
  mem.SelectObject(pOld);
}

void CSpinBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  m_pDrawItem = lpDrawItemStruct;
  if (m_nKind != 0) return;
  CDC *pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CRect rc(lpDrawItemStruct->rcItem);
  CString text = GetWindowText();
  pDC->SetBkMode(TRANSPARENT);
  CFont *pOldFont = nullptr;
  if (lpDrawItemStruct->itemState & ODS_DISABLED) {
    DrawFace(pDC, rc, m_nDisabledBitmap);
    if (m_pFont) pOldFont = pDC->SelectObject(m_pFont);
    pDC->SetTextColor(m_crDisabledText);
    pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    // A state outside 0 to 3 falls back to the first face.
    int state = m_nState >= 0 && m_nState < 4 ? m_nState : 0;
    DrawFace(pDC, rc, m_nBitmaps[state]);
    if (!text.IsEmpty()) {
      if (m_pFont) pOldFont = pDC->SelectObject(m_pFont);
      pDC->SetTextColor(m_crText);
      CRect rcText = rc;
      rcText.bottom -= 5;
      pDC->DrawText(text, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  if (pOldFont) pDC->SelectObject(pOldFont);
}

// Windows drops a tracking request once its message has been sent, so the handlers ask again on
// each press or active move.
void CSpinBtn::TrackMouse(DWORD dwFlags, DWORD dwHoverMs) {
  m_Track.cbSize = sizeof m_Track;
  m_Track.dwFlags = dwFlags;
  m_Track.hwndTrack = m_hWnd;
  m_Track.dwHoverTime = dwHoverMs;
  ::TrackMouseEvent(&m_Track);
}

int CSpinBtn::ZoneState(CPoint point) const {
  // PtInRect leaves out the right and bottom edges, so a shared edge belongs to one zone only. A
  // point outside all three counts as middle, which never steps.
  if (m_rcMiddle.PtInRect(point)) return 2;
  if (m_rcLeft.PtInRect(point)) return 1;
  if (m_rcRight.PtInRect(point)) return 3;
  return 2;
}

void CSpinBtn::StepOnce() {
  if (!m_bActive || !m_pTarget) return;
  if (m_nState == 1) m_pTarget->Step(-1);
  if (m_nState == 3) m_pTarget->Step(1);
}

void CSpinBtn::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
  SetFocus();
  m_bFocus = TRUE;
  m_bPressed = TRUE;
  // A pointer held still for a second raises the hover that starts the repeat; a move in the
  // meantime cuts that wait to 1 ms.
  if (m_bActive) TrackMouse(TME_HOVER | TME_LEAVE, kHoverMs);
  Default();
  // The owning edit notifies its owner and takes the focus, which activates this button again.
  if (CWnd *pEdit = GetParent()) pEdit->PostMessage(WM_LBUTTONDOWN, 0, 0);
}

// Windows sends the second press of a quick pair here instead of to OnLButtonDown, so it makes one
// step of its own.
void CSpinBtn::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) { StepOnce(); }

void CSpinBtn::OnMouseMove(UINT /*nFlags*/, CPoint point) {
  if (m_bActive) {
    int state = ZoneState(point);
    if (state != m_nState) {
      m_nState = state;
      Invalidate(FALSE);
    }
    TrackMouse(TME_HOVER | TME_LEAVE, 1);
  } else {
    m_nState = 0;
    Invalidate(FALSE);
  }
  Default();
}

void CSpinBtn::OnMouseHover(UINT /*nFlags*/, CPoint /*point*/) {
  // Hovers also arrive with no button down, and those must not start the repeat.
  if (m_bPressed) SetTimer(m_nRepeatTimer, m_nRepeatMs);
}

void CSpinBtn::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == m_nRepeatTimer) StepOnce();
  Default();
}

void CSpinBtn::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
  m_bPressed = FALSE;
  KillTimer(m_nRepeatTimer);
  Default();
}

void CSpinBtn::OnMouseLeave() {
  m_bPressed = FALSE;
  // A repeat timer may still be running; states 2 and 0 make its ticks do nothing.
  m_nState = m_bActive ? 2 : 0;
  Invalidate(FALSE);
}

void CSpinBtn::OnKillFocus(CWnd * /*pNewWnd*/) {
  m_bFocus = FALSE;
  m_nState = 0;
  Default();
}

void CSpinBtn::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (nChar == VK_UP || nChar == VK_RIGHT) {
    if (CWnd *pEdit = GetParent()) pEdit->SetFocus();
  }
  Default();
}

BOOL CSpinBtn::OnMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint /*pt*/) {
  // Without the focus the message ends here, where default handling would pass it up to the
  // parent.
  if (GetFocus() == this) return static_cast<BOOL>(Default());
  return TRUE;
}

BOOL CSpinBtn::OnSetCursor(CWnd * /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  // TRUE stops further processing, which could replace the arrow.
  return TRUE;
}
