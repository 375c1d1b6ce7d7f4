/*
 * Paints a row of lamps from a level code. SetLevel has the code turned into lamp states, copies
 * the differences into the shown set and redraws only when something changed. Draw places the
 * lamps by the client rectangle that RecalcLayout stored, so RecalcLayout has to run before the
 * first draw and after a resize.
 */
#include "controls/SLamp.h"

#include "framework/win/ClientDC.h"
#include "framework/win/PaintDC.h"

BEGIN_MESSAGE_MAP(CSLamp, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CSLamp::CSLamp() {
  for (int i = 0; i < kLampCount; ++i) m_bLamp[i] = m_bShown[i] = true;
}

COLORREF CSLamp::LitColour(int nLamp) {
  switch (nLamp) {
    case 9: return RGB(255, 204, 74);
    case 10: return RGB(255, 127, 39);
    case 11: return RGB(237, 0, 0);
    default: return RGB(0, 200, 51);
  }
}

void CSLamp::RecalcLayout() {
  GetClientRect(&m_rcClient);
  m_szLamp = CSize(m_rcClient.Width() / 13, m_rcClient.bottom);
  m_rcLamp = CRect(m_rcClient.left, m_rcClient.top, m_szLamp.cx, m_szLamp.cy);
}

void CSLamp::SetLevel(int nCode) {
  ApplyLevelCode(nCode, m_bLamp);
  for (int i = 0; i < kLampCount; ++i) {
    if (m_bLamp[i] != m_bShown[i]) {
      m_bShown[i] = m_bLamp[i];
      m_bChanged = TRUE;
    }
  }
  if (!m_bChanged) return;
  Draw();
  m_bChanged = FALSE;
}

void CSLamp::Clear() {
  for (int i = 0; i < kLampCount; ++i) m_bLamp[i] = m_bShown[i] = false;
  // Stays TRUE after this draw, so the next SetLevel draws even if no lamp differs.
  m_bChanged = TRUE;
  Draw();
}

void CSLamp::OnPaint() {
  { CPaintDC dc(this); }
  // The paint scope above has validated the window; this draws the whole bar through a client DC.
  Draw();
}

void CSLamp::Draw() {
  if (!m_hWnd) return;
  ++m_nDrawCount;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, BackColour());
  for (int i = 0; i < kLampCount; ++i) {
    LampSpan s = LampRect(i, m_rcClient.Width(), m_rcClient.bottom);
    CRect r(s.nLeft, s.nTop, s.nRight, s.nBottom);
    dc.FillSolidRect(&r, m_bShown[i] ? LitColour(i) : UnlitColour());
  }
}
