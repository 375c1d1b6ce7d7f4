/*
 * Collects the drawing in a bitmap of the clip box's size and copies it to the target on
 * destruction. A printing target is drawn on directly through its own handles, which are let go at
 * the end.
 */
#include "controls/MyMemDC.h"

CMyMemDC::CMyMemDC(CDC *pDC) : m_pDC(pDC), m_bMemDC(!pDC->IsPrinting()) {
  if (m_bMemDC) {
    pDC->GetClipBox(&m_rect);
    CreateCompatibleDC(pDC);
    m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height());
    m_pOldBitmap = SelectObject(&m_bitmap);
    SetWindowOrg(m_rect.left, m_rect.top);
  } else {
    m_bPrinting = pDC->m_bPrinting;
    m_hDC = pDC->m_hDC;
    m_hAttribDC = pDC->m_hAttribDC;
  }
}

CMyMemDC::~CMyMemDC() {
  if (m_bMemDC) {
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    SelectObject(m_pOldBitmap);
  } else {
    m_hDC = m_hAttribDC = nullptr;
  }
}
