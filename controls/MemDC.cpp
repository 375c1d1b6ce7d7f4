#include "controls/MemDC.h"

CMemDC::CMemDC(CDC *pDC, const CRect *pRect, BOOL bCopy, Surface surface) : CMemDC(pDC, pRect, bCopy, TRUE, surface) {}

CMemDC::CMemDC(CDC *pDC, const CRect *pRect, BOOL bCopy, BOOL bFill, Surface surface)
    : m_pDC(pDC), m_bMemDC(!pDC->IsPrinting()) {
  if (pRect)
    m_rect = *pRect;
  else
    pDC->GetClipBox(&m_rect);
  if (m_bMemDC) {
    CreateCompatibleDC(pDC);
    pDC->LPtoDP(&m_rect);
    if (surface == Surface::Section)
      m_bitmap.CreateCompatibleSection(pDC, m_rect.Width(), m_rect.Height());
    else
      m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height());
    m_pOldBitmap = SelectObject(&m_bitmap);
    SetMapMode(pDC->GetMapMode());
    SetWindowExt(pDC->GetWindowExt());
    SetViewportExt(pDC->GetViewportExt());
    pDC->DPtoLP(&m_rect);
    SetWindowOrg(m_rect.left, m_rect.top);
  } else {
    m_bPrinting = pDC->m_bPrinting;
    m_hDC = pDC->m_hDC;
    m_hAttribDC = pDC->m_hAttribDC;
  }
  if (bCopy)
    BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), pDC, m_rect.left, m_rect.top, SRCCOPY);
  else if (bFill)
    FillSolidRect(&m_rect, pDC->GetBkColor());
}

CMemDC::~CMemDC() {
  if (m_bMemDC) {
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                  SRCCOPY);
    SelectObject(m_pOldBitmap);
  } else {
    m_hDC = m_hAttribDC = nullptr;
  }
}
