/*
 * Scales bitmaps with GDI and puts them on a DC; PutFace calls StretchBitmap only when the face
 * does not already have the wanted size.
 */
#include "controls/StretchBitmap.h"

#include "framework/win/Bitmap.h"

HBITMAP StretchBitmap(HBITMAP hSource, int cx, int cy) {
  BITMAP bm{};
  if (!hSource || !::GetObjectW(hSource, sizeof(bm), &bm)) return nullptr;
  HDC screen = ::GetDC(nullptr);
  HDC src = ::CreateCompatibleDC(screen);
  HDC dst = ::CreateCompatibleDC(screen);
  // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a copy
  // compatible with that would lose its colours.
  HBITMAP copy = CBitmap::CreateCompatibleHandle(screen, cx, cy);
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

BOOL PutFace(HDC hDC, HBITMAP hFace, int cx, int cy, int cyShown) {
  BITMAP bm{};
  if (!hFace || !::GetObjectW(hFace, sizeof(bm), &bm)) return FALSE;
  const bool bFits = bm.bmWidth == cx && bm.bmHeight == cy;
  // Scaling uses the full cy and the cut comes later: with cy = 20 and cyShown = 10, the face
  // becomes 20 rows high and its top 10 are drawn.
  HBITMAP hScaled = bFits ? nullptr : StretchBitmap(hFace, cx, cy);
  if (!bFits && !hScaled) return FALSE;
  HDC mem = ::CreateCompatibleDC(hDC);
  HGDIOBJ old = ::SelectObject(mem, bFits ? hFace : hScaled);
  ::BitBlt(hDC, 0, 0, cx, cyShown, mem, 0, 0, SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  // Null when hFace was drawn directly, so the caller's bitmap is never deleted here.
  if (hScaled) ::DeleteObject(hScaled);
  return TRUE;
}
