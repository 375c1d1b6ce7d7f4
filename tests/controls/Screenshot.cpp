#include "tests/controls/Screenshot.h"

#include <objidl.h>
#include <gdiplus.h>

#include <vector>

static bool PngEncoder(CLSID *clsid) {
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  if (size == 0) return false;
  std::vector<BYTE> buf(size);
  auto *codecs = reinterpret_cast<Gdiplus::ImageCodecInfo *>(buf.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

bool SaveWindowPng(HWND hWnd, const wchar_t *path) {
  RECT r;
  ::GetClientRect(hWnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC src = ::GetDC(hWnd);
  HDC mem = ::CreateCompatibleDC(src);
  HBITMAP bmp = ::CreateCompatibleBitmap(src, w, h);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  ::BitBlt(mem, 0, 0, w, h, src, 0, 0, SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::ReleaseDC(hWnd, src);
  CLSID png;
  bool ok = PngEncoder(&png);
  if (ok) {
    Gdiplus::Bitmap image(bmp, nullptr);
    ok = image.Save(path, &png, nullptr) == Gdiplus::Ok;
  }
  ::DeleteObject(bmp);
  return ok;
}

std::vector<DWORD> GrabScreen(const RECT &rc) {
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  ::BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
  ::SelectObject(mem, old);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  std::vector<DWORD> px(static_cast<size_t>(w) * h);
  ::GetDIBits(mem, bmp, 0, h, px.data(), &bi, DIB_RGB_COLORS);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  return px;
}
