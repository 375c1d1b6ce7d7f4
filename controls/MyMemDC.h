// CMyMemDC: the progress bar's off-screen context over the target's clip box. The bar
// paints its bands over it, so nothing is filled first.
#pragma once
#include "controls/MemDC.h"

class CMyMemDC : public CMemDC {
 public:
  explicit CMyMemDC(CDC *pDC) : CMemDC(pDC, nullptr, FALSE, FALSE) {}
  ~CMyMemDC() override = default;
};
