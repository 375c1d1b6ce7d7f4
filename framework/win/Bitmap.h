// CBitmap: a GDI bitmap; resource ids are the program's bitmap resources.
#pragma once
#include "framework/win/GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
 public:
  static CBitmap *FromHandle(HBITMAP hBitmap);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  BOOL LoadBitmap(UINT nIDResource);
  // The run's one copy of a skin bitmap (SharedBitmaps), for faces that are only read.
  BOOL LoadSharedBitmap(UINT nIDResource);
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void *lpBits);
  BOOL CreateCompatibleBitmap(CDC *pDC, int nWidth, int nHeight);
  int GetBitmap(BITMAP *pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
};
