/*
 * Copies a rectangle of the screen into a GDI bitmap and lets GDI+ write it as PNG, looking the
 * encoder up by MIME type on each save.
 */
#include "tests/grid/ScreenCapture.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cwchar>
#include <vector>

namespace {
bool FindPngEncoder(CLSID *clsid) {
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  if (size == 0) return false;
  // Sized in bytes, not entries: the strings that the codec entries point to lie in this same
  // block.
  std::vector<BYTE> buffer(size);
  auto *codecs = reinterpret_cast<Gdiplus::ImageCodecInfo *>(buffer.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (std::wcscmp(codecs[i].MimeType, L"image/png") == 0) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}
}  // namespace

bool SaveScreenPng(const RECT &r, const wchar_t *path) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  ::BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  CLSID png;
  bool ok = FindPngEncoder(&png);
  if (ok) {
    // GDI+ requires a bitmap selected into no device context, hence the deselection above; this
    // scope ends before the handle is deleted.
    Gdiplus::Bitmap image(bitmap, nullptr);
    ok = image.Save(path, &png, nullptr) == Gdiplus::Ok;
  }
  ::DeleteObject(bitmap);
  return ok;
}
