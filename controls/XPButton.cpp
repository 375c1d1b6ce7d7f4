#include "controls/XPButton.h"

#include <mmsystem.h>

#include "model/PrivateMessages.h"
#include "controls/HandCursor.h"
#include "controls/StretchBitmap.h"
#include "framework/win/Bitmap.h"
#include "framework/win/DC.h"
#include "framework/win/ResourceBytes.h"

namespace {
const UINT_PTR kRepeatTimer = 7;
const UINT kRepeatMs = 80;
enum { kNormal = 0, kHover = 1, kPressed = 2 };
}  // namespace

BEGIN_MESSAGE_MAP(CXPButton, CButton)
ON_WM_SETCURSOR()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMsg)
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHoverMsg)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

CXPButton::CXPButton() { m_hCursor = LoadHandCursor(); }

CXPButton::~CXPButton() = default;

// The paint's own DC: a DC of our own for each paint costs a round of requests under Wine.
void CXPButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { Redraw(CDC::FromHandle(lpDrawItemStruct->hDC)); }

void CXPButton::SetBitmaps(UINT nCheckedNormal, UINT nCheckedHover, UINT nCheckedPressed, UINT nNormal, UINT nHover,
                           UINT nPressed) {
  m_nChecked[kNormal] = nCheckedNormal;
  m_nChecked[kHover] = nCheckedHover;
  m_nChecked[kPressed] = nCheckedPressed;
  m_nNormal[kNormal] = nNormal;
  m_nNormal[kHover] = nHover;
  m_nNormal[kPressed] = nPressed;
  Redraw();
}

void CXPButton::SetCheck(BOOL bChecked) {
  if (bChecked == m_bChecked) return;  // the face shown is already this one
  m_bChecked = bChecked;
  Redraw();
}

void CXPButton::SetDisabledBitmaps(UINT nChecked, UINT nUnchecked) {
  m_nDisabledChecked = nChecked;
  m_nDisabledUnchecked = nUnchecked;
}

void CXPButton::Disable(BOOL bDisable) {
  m_bDisabled = bDisable;
  Redraw();
  EnableWindow(!bDisable);
}

void CXPButton::SetHighlightBitmaps(UINT nChecked, UINT nUnchecked) {
  m_nHighlightChecked = nChecked;
  m_nHighlightUnchecked = nUnchecked;
  Redraw();
}

void CXPButton::SetHighlight(BOOL bOn) {
  if (bOn == m_bHighlight) return;
  m_bHighlight = bOn;
  Redraw();
}

void CXPButton::SetHoverSound(BOOL bConfigured, const CString &strName) {
  m_bSoundConfigured = bConfigured;
  m_strSound = strName;
}

UINT CXPButton::ChooseBitmap() const {
  if (m_bDisabled) return m_bChecked ? m_nDisabledChecked : m_nDisabledUnchecked;
  const UINT *set = m_bChecked ? m_nChecked : m_nNormal;
  UINT highlight = m_bChecked ? m_nHighlightChecked : m_nHighlightUnchecked;
  if (!m_bHover) return m_bHighlight ? highlight : set[kNormal];
  UINT id = m_bHighlight ? highlight : set[kHover];
  if (id == 0) return 0;  // no hover face hides the pressed one as well
  if (m_bPressed) id = m_bHighlight ? highlight : set[kPressed];
  return id;
}

void CXPButton::Redraw(CDC *pPaintDC) {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  UINT id = ChooseBitmap();
  if (id == 0) return;
  CBitmap bmp;
  if (!bmp.LoadSharedBitmap(id)) return;
  BITMAP bm;
  bmp.GetBitmap(&bm);
  const BOOL bFits = rc.Width() == bm.bmWidth && rc.Height() == bm.bmHeight;
  if (!bFits) SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
  // A hidden button (a page made at start-up) gets its face from its first paint.
  if (!IsWindowVisible()) return;
  CDC *pDC = pPaintDC ? pPaintDC : GetDC();
  PutFace(*pDC, bmp, rc.Width(), rc.Height(), rc.Height());
  if (!pPaintDC) ReleaseDC(pDC);
}

void CXPButton::PlayHoverSound() {
  if (!m_bSoundConfigured) return;
  if (m_strSound.IsEmpty()) {
    ::MessageBeep(0xFFFFFFFF);
    return;
  }
  // Any other name plays the program's own wave resource; the name itself is not looked up.
  DWORD nSize = 0;
  const void *wave = ResourceBytes(::GetModuleHandleW(nullptr), L"IDR_WAVE1", L"WAVE", &nSize);
  if (wave) ::sndPlaySoundW(static_cast<LPCWSTR>(wave), SND_ASYNC | SND_MEMORY);
}

void CXPButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bHover) {
    m_bHover = TRUE;
    Invalidate(FALSE);
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    if (m_bHoverSound) PlayHoverSound();
    if (m_bMoveNotify && point != m_ptLastMove) {
      m_ptLastMove = point;
      if (CWnd *pParent = GetParent()) pParent->SendMessage(WM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
    }
  }
  Default();
}

LRESULT CXPButton::OnMouseLeaveMsg(WPARAM, LPARAM) {
  m_bHover = FALSE;
  Invalidate(FALSE);
  return 0;
}

LRESULT CXPButton::OnMouseHoverMsg(WPARAM, LPARAM) { return 0; }

void CXPButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
  m_bPressed = TRUE;
  if (m_bRepeat) {
    m_nRepeatCount = 0;
    SetTimer(kRepeatTimer, kRepeatMs);
  }
  Default();
}

// An owner-drawn button reports a quick second press as a double click and gives no
// click for it; here it is a press like the first, as on a push button.
void CXPButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
  SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CXPButton::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
  m_bPressed = FALSE;
  if (m_bRepeat) {
    KillTimer(kRepeatTimer);
    m_nRepeatCount = 0;
  }
  Default();
}

void CXPButton::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kRepeatTimer) {
    m_nRepeatCount++;
    if (CWnd *pParent = GetParent()) pParent->PostMessage(WM_XPBTN_REPEAT, GetDlgCtrlID(), m_nRepeatCount);
  }
  Default();
}

BOOL CXPButton::OnSetCursor(CWnd * /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  ::SetCursor(m_bUseHandCursor && m_hCursor ? m_hCursor : ::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}
