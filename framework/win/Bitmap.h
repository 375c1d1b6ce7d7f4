// CBitmap: a GDI bitmap; resource ids are the program's bitmap resources.
#pragma once
#include "framework/win/GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
 public:
  static CBitmap *FromHandle(HBITMAP hBitmap);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  BOOL LoadBitmap(UINT nIDResource);
  // A bitmap resource of the module as a section (see CreateCompatibleSection).
  static HBITMAP LoadSectionHandle(HINSTANCE hModule, UINT nIDResource);
  // A bitmap as a resource holds it (header, colour table, pixels) made into a section of
  // its own format; null for a compressed or short one, which the system's loader takes.
  static HBITMAP SectionFromPackedDib(const void *pData, DWORD nSize);
  // The run's one copy of a skin bitmap (SharedBitmaps), for faces that are only read.
  BOOL LoadSharedBitmap(UINT nIDResource);
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void *lpBits);
  BOOL CreateCompatibleBitmap(CDC *pDC, int nWidth, int nHeight);
  // As CreateCompatibleBitmap, except that for a window's DC on a 32-bit display the bitmap
  // is a section of the display's own format: Wine asks its server about the display set-up
  // each time a device-dependent bitmap is made or selected, and paints do both often.
  // Not for GDI+ drawing, which smooths its edges differently on a section.
  BOOL CreateCompatibleSection(CDC *pDC, int nWidth, int nHeight);
  static HBITMAP CreateCompatibleHandle(HDC hDC, int nWidth, int nHeight);
  // A 32-bit section, top row first; *ppBits (when asked for) receives its pixels.
  static HBITMAP CreateSectionHandle(int nWidth, int nHeight, void **ppBits = nullptr);
  int GetBitmap(BITMAP *pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
};
