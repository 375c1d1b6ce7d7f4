/*
 * Paints a plain rectangle in one colour, with a one-pixel frame when the frame colour differs.
 */
#include "app/PagePlaceholder.h"

#include "framework/win/PaintDC.h"

BEGIN_MESSAGE_MAP(CPagePlaceholder, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CPagePlaceholder::CreatePanel(CWnd *pParent, const RECT &rc, UINT nID, COLORREF crBack, COLORREF crFrame) {
  m_crBack = crBack;
  m_crFrame = crFrame;
  // Without WS_VISIBLE the panel stays hidden until it is shown.
  return Create(nullptr, "", WS_CHILD | WS_CLIPSIBLINGS, rc, pParent, nID);
}

BOOL CPagePlaceholder::OnEraseBkgnd(CDC *) {
  // Claiming the erase leaves all drawing to OnPaint.
  return TRUE;
}

void CPagePlaceholder::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, m_crBack);
  if (m_crFrame != m_crBack)
    dc.Draw3dRect(&rc, m_crFrame, m_crFrame);
}
