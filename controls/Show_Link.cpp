/*
 * Draws a caption on a flat background and can flash it. The timer flips a phase flag and redraws,
 * and CurrentTextColor picks the colour from that flag.
 */
#include "controls/Show_Link.h"

#include "framework/win/ClientDC.h"

namespace {
const UINT_PTR kFlashTimer = 1000;
const UINT kFlashMs = 1001;
const int kRightInset = 19;
}  // namespace

BEGIN_MESSAGE_MAP(CShow_Link, CButton)
  ON_WM_TIMER()
END_MESSAGE_MAP()

void CShow_Link::PreSubclassWindow() {
  // The low bits hold the button type: 3 is an auto check box, 9 an auto radio button. A plain
  // push button (0) becomes owner-drawn.
  const DWORD type = GetStyle() & 0x0F;
  if ((type & 3) == 3) m_nDrawKind = 2;
  else if ((type & 9) == 9) m_nDrawKind = 4;
  else {
    m_nDrawKind = 0;
    ModifyStyle(0, BS_OWNERDRAW);
  }
  CButton::PreSubclassWindow();
}

void CShow_Link::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  m_pDrawItem = lpDrawItemStruct;
  if (m_nDrawKind == 0) Draw();
}

COLORREF CShow_Link::CurrentTextColor() const {
  if (!m_bFlashing) return m_clrText;
  return m_bFlashPhase ? m_clrFlashOn : m_clrFlashOff;
}

void CShow_Link::Draw() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  CString text = GetWindowText();
  CRect rect;
  GetClientRect(&rect);
  dc.FillSolidRect(&rect, m_clrBack);
  dc.SetBkColor(m_clrBack);
  dc.SetTextColor(CurrentTextColor());
  CFont *old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  // Narrowed after the fill, so the background spans the full width while the centred caption
  // shifts left by about 9 pixels.
  rect.right -= kRightInset;
  dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old) dc.SelectObject(old);
}

void CShow_Link::StartFlash() {
  m_bFlashing = TRUE;
  // The first red comes one timer period later.
  m_bFlashPhase = FALSE;
  SetTimer(kFlashTimer, kFlashMs);
}

void CShow_Link::StopFlash() {
  // Cleared before Draw, so the caption returns to its steady colour.
  m_bFlashing = FALSE;
  m_bFlashPhase = FALSE;
  KillTimer(kFlashTimer);
  Draw();
}

void CShow_Link::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kFlashTimer) {
    m_bFlashPhase = !m_bFlashPhase;
    Draw();
  }
  CButton::OnTimer(nIDEvent);
}
