/*
 * Creates GDI bitmaps from resources, raw bits or a DC's format; the loading and creating members
 * pass the handle to Attach, or to AttachShared when it comes from SharedBitmaps. Resource loading
 * first builds a section from the packed bytes and falls back to LoadImageW when that fails.
 * Compatible sections are made only for window DCs on a 32-bit display.
 */
#include "framework/win/Bitmap.h"
#include "framework/win/DC.h"
#include "framework/win/ResourceBytes.h"
#include "framework/win/SharedBitmaps.h"
#include "framework/win/TempMap.h"
#include "framework/win/WinApp.h"

#include <cstdint>
#include <cstring>

AFX_GDI_TEMP_MAP(CBitmap, HBITMAP)

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return Attach(LoadSectionHandle(AfxGetResourceHandle(), nIDResource)); }

// Under Wine the system's loader is slow at the first load of each bitmap; a section made
// from the resource's own bytes halves the time of the hundred skins loaded at start-up.
HBITMAP CBitmap::LoadSectionHandle(HINSTANCE hModule, UINT nIDResource) {
  DWORD nSize = 0;
  const void *pData = ResourceBytes(hModule, MAKEINTRESOURCEW(nIDResource), RT_BITMAP, &nSize);
  if (!pData) return nullptr;  // the system's loader would find nothing either
  if (HBITMAP h = SectionFromPackedDib(pData, nSize))
    return h;
  return static_cast<HBITMAP>(
      ::LoadImageW(hModule, MAKEINTRESOURCEW(nIDResource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

HBITMAP CBitmap::SectionFromPackedDib(const void *pData, DWORD nSize) {
  BITMAPINFOHEADER bih{};
  if (!pData || nSize < sizeof(bih)) return nullptr;
  std::memcpy(&bih, pData, sizeof(bih));
  const WORD bpp = bih.biBitCount;
  const bool bKnownDepth = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
  if (bih.biSize != sizeof(bih) || bih.biPlanes != 1 || bih.biCompression != BI_RGB || !bKnownDepth ||
      bih.biWidth <= 0 || bih.biWidth > 0x8000 || bih.biHeight == 0 || bih.biHeight < -0x8000 ||
      bih.biHeight > 0x8000)
    return nullptr;
  // A biClrUsed of 0 means a full table at depths up to 8, so 4 bits per pixel gives 16 entries,
  // and no table above that.
  const DWORD nColours = bih.biClrUsed ? bih.biClrUsed : (bpp <= 8 ? 1u << bpp : 0);
  if (nColours > 256) return nullptr;
  // Counted in 64 bits: the largest width and height allowed make 4 GB, which a 32-bit
  // size_t would wrap to nothing.
  const uint64_t nBitsAt = sizeof(bih) + nColours * sizeof(RGBQUAD);
  // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, which rounds up to 8 DWORDs or
  // 32 bytes.
  const uint64_t nStride = ((static_cast<uint64_t>(bih.biWidth) * bpp + 31) / 32) * 4;
  // A negative height marks top-down rows; only its magnitude counts here.
  const uint64_t nRows = static_cast<uint64_t>(bih.biHeight < 0 ? -static_cast<int64_t>(bih.biHeight) : bih.biHeight);
  // Without this check the copy below would read past the end of a truncated resource.
  if (nBitsAt + nStride * nRows > nSize) return nullptr;
  void *pBits = nullptr;
  HBITMAP h = ::CreateDIBSection(nullptr, static_cast<const BITMAPINFO *>(pData), DIB_RGB_COLORS, &pBits, nullptr, 0);
  if (!h) return nullptr;
  if (!pBits) {
    ::DeleteObject(h);
    return nullptr;
  }
  // The section was made from the same header, so row order and stride match and one copy moves
  // all rows.
  std::memcpy(pBits, static_cast<const BYTE *>(pData) + nBitsAt, static_cast<size_t>(nStride * nRows));
  return h;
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
  // Read once: the depth of the first DC passed in is kept for the life of the process.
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
  // Negative for top-down rows, so the bits start with the top-left pixel.
  bi.bmiHeader.biHeight = -nHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void *pBits = nullptr;
  // A caller that passes no ppBits still gets the handle; the local pointer just takes the
  // address.
  return ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, ppBits ? ppBits : &pBits, nullptr, 0);
}
