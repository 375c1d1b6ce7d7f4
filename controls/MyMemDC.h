// CMyMemDC: the progress bar's off-screen context over the target's clip box.
#pragma once
#include "framework/win/DC.h"

class CMyMemDC : public CDC {
 public:
  explicit CMyMemDC(CDC *pDC);
  ~CMyMemDC() override;

 private:
  CBitmap m_bitmap;
  CBitmap *m_pOldBitmap = nullptr;
  CDC *m_pDC;
  CRect m_rect;
  BOOL m_bMemDC;
};
