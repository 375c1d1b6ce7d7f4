// CMemDC: an off-screen context over a rectangle of a target; the drawing reaches
// the target in one copy when the object goes out of scope.
#pragma once
#include "framework/win/DC.h"

class CMemDC : public CDC {
 public:
  // The off-screen bitmap: device-dependent, or a section for plain GDI drawing, which
  // Wine makes and selects without asking its server (CBitmap::CreateCompatibleSection).
  enum class Surface { Device, Section };
  // bCopy: start from the target's pixels, else from its background colour.
  CMemDC(CDC *pDC, const CRect *pRect = nullptr, BOOL bCopy = FALSE, Surface surface = Surface::Device);
  ~CMemDC() override;
  CMemDC *operator->() { return this; }
  operator CMemDC *() { return this; }

 protected:
  // bFill: without bCopy, fill with the background colour first; else leave the rectangle
  // as the new bitmap has it, for a user that paints every pixel itself.
  CMemDC(CDC *pDC, const CRect *pRect, BOOL bCopy, BOOL bFill, Surface surface = Surface::Device);

 private:
  CBitmap m_bitmap;
  CBitmap *m_pOldBitmap = nullptr;
  CDC *m_pDC;
  CRect m_rect;
  BOOL m_bMemDC;
};
