#include "controls/StretchBitmap.h"

HBITMAP StretchBitmap(HBITMAP hSource, int cx, int cy) {
  BITMAP bm{};
  if (!hSource || !::GetObjectW(hSource, sizeof(bm), &bm)) return nullptr;
  HDC screen = ::GetDC(nullptr);
  HDC src = ::CreateCompatibleDC(screen);
  HDC dst = ::CreateCompatibleDC(screen);
  HBITMAP copy = ::CreateCompatibleBitmap(screen, cx, cy);
  HGDIOBJ oldSrc = ::SelectObject(src, hSource);
  HGDIOBJ oldDst = ::SelectObject(dst, copy);
  ::SetStretchBltMode(dst, COLORONCOLOR);
  ::StretchBlt(dst, 0, 0, cx, cy, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  ::SelectObject(src, oldSrc);
  ::SelectObject(dst, oldDst);
  ::DeleteDC(src);
  ::DeleteDC(dst);
  ::ReleaseDC(nullptr, screen);
  return copy;
}
