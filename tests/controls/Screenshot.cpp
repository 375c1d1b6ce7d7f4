/*
 * Copies what a window or the screen shows into a GDI bitmap, then either writes it as a PNG
 * through GDI+ or reads it back as 32-bit pixels. CopyRect makes the bitmap for both paths. The
 * saving functions pass it to SaveBitmapPng, which deletes it, while PixelsOf deletes it once
 * BitmapPixels has read it.
 */
#include "tests/controls/Screenshot.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cwchar>
#include <vector>

namespace {

bool PngEncoder(CLSID *clsid) {
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  if (size == 0) return false;
  // The size is in bytes and exceeds count times the structure: the strings that MimeType and its
  // like point to lie in the same buffer, so it must outlive the loop.
  std::vector<BYTE> buf(size);
  auto *codecs = reinterpret_cast<Gdiplus::ImageCodecInfo *>(buf.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (std::wcscmp(codecs[i].MimeType, L"image/png") == 0) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

// A copy of rc of the device context of hWnd (null: the screen), in a new bitmap.
HBITMAP CopyRect(HWND hWnd, const RECT &rc) {
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  HDC src = ::GetDC(hWnd);
  HDC mem = ::CreateCompatibleDC(src);
  HBITMAP bmp = ::CreateCompatibleBitmap(src, w, h);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  ::BitBlt(mem, 0, 0, w, h, src, rc.left, rc.top, SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::ReleaseDC(hWnd, src);
  return bmp;
}

}  // namespace

// The bitmap is deleted on every path, also when no encoder is found or saving fails, so callers
// must not use it afterwards.
bool SaveBitmapPng(HBITMAP bmp, const wchar_t *path) {
  CLSID png;
  bool ok = PngEncoder(&png);
  if (ok) {
    Gdiplus::Bitmap image(bmp, nullptr);
    ok = image.Save(path, &png, nullptr) == Gdiplus::Ok;
  }
  ::DeleteObject(bmp);
  return ok;
}

bool SaveWindowPng(HWND hWnd, const wchar_t *path) {
  RECT r;
  ::GetClientRect(hWnd, &r);
  return SaveBitmapPng(CopyRect(hWnd, r), path);
}

bool SaveScreenPng(const RECT &screenRect, const wchar_t *path) {
  return SaveBitmapPng(CopyRect(nullptr, screenRect), path);
}

std::vector<DWORD> BitmapPixels(HBITMAP bmp, int w, int h) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  // A negative height asks for the top row first, so pixel (x, y) is px[y * w + x]; 32-bit rows
  // need no padding.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  std::vector<DWORD> px(static_cast<size_t>(w) * h);
  HDC screen = ::GetDC(nullptr);
  ::GetDIBits(screen, bmp, 0, h, px.data(), &bi, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  return px;
}

namespace {

std::vector<DWORD> PixelsOf(HWND hWnd, const RECT &rc) {
  HBITMAP bmp = CopyRect(hWnd, rc);
  std::vector<DWORD> px = BitmapPixels(bmp, rc.right - rc.left, rc.bottom - rc.top);
  ::DeleteObject(bmp);
  return px;
}

}  // namespace

std::vector<DWORD> GrabScreen(const RECT &rc) { return PixelsOf(nullptr, rc); }

std::vector<DWORD> ClientPixels(HWND hWnd, int *pWidth, int *pHeight) {
  RECT rc;
  ::GetClientRect(hWnd, &rc);
  *pWidth = rc.right;
  *pHeight = rc.bottom;
  return PixelsOf(hWnd, rc);
}

// Everything is grabbed before the single repaint. The rectangles are not read again, so a window
// that moves meanwhile is compared at its old place.
std::vector<bool> SameAfterRepaint(const std::vector<HWND> &windows, const std::function<void()> &repaint) {
  std::vector<RECT> rects(windows.size());
  std::vector<std::vector<DWORD>> shown;
  for (size_t i = 0; i < windows.size(); ++i) {
    ::GetWindowRect(windows[i], &rects[i]);
    shown.push_back(GrabScreen(rects[i]));
  }
  repaint();
  std::vector<bool> same;
  for (size_t i = 0; i < windows.size(); ++i)
    same.push_back(shown[i] == GrabScreen(rects[i]));
  return same;
}
