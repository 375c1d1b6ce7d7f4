#include "framework/win/Bitmap.h"
#include "framework/win/DC.h"
#include "framework/win/SharedBitmaps.h"
#include "framework/win/TempMap.h"
#include "framework/win/WinApp.h"

AFX_GDI_TEMP_MAP(CBitmap, HBITMAP)

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return Attach(LoadSectionHandle(AfxGetResourceHandle(), nIDResource)); }

HBITMAP CBitmap::LoadSectionHandle(HINSTANCE hModule, UINT nIDResource) {
  return static_cast<HBITMAP>(
      ::LoadImageW(hModule, MAKEINTRESOURCEW(nIDResource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

BOOL CBitmap::LoadSharedBitmap(UINT nIDResource) { return AttachShared(SharedBitmaps::Get(nIDResource)); }

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void *lpBits) {
  return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC *pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateCompatibleSection(CDC *pDC, int nWidth, int nHeight) {
  return Attach(CreateCompatibleHandle(pDC->m_hDC, nWidth, nHeight));
}

namespace {

int DisplayBitsPerPixel(HDC hDC) {
  static const int nBits = ::GetDeviceCaps(hDC, BITSPIXEL);
  return nBits;
}

}  // namespace

HBITMAP CBitmap::CreateCompatibleHandle(HDC hDC, int nWidth, int nHeight) {
  // A memory DC's bitmap sets the format; printers keep their own.
  const bool bWindowDC = ::GetObjectType(hDC) == OBJ_DC && ::WindowFromDC(hDC);
  if (!bWindowDC || nWidth <= 0 || nHeight <= 0 || DisplayBitsPerPixel(hDC) != 32)
    return ::CreateCompatibleBitmap(hDC, nWidth, nHeight);
  return CreateSectionHandle(nWidth, nHeight);
}

HBITMAP CBitmap::CreateSectionHandle(int nWidth, int nHeight, void **ppBits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = nWidth;
  bi.bmiHeader.biHeight = -nHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void *pBits = nullptr;
  return ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, ppBits ? ppBits : &pBits, nullptr, 0);
}
