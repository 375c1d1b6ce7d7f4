/*
 * Paints a bitmap by selecting it into a temporary memory DC and copying from there.
 */
#include "controls/PaintSkinBitmap.h"

#include "framework/win/Bitmap.h"
#include "framework/win/DC.h"

void PaintSkinBitmap(CDC &dc, CBitmap &bmp, int x, int y) {
  BITMAP info = {};
  if (!bmp.GetSafeHandle() || !bmp.GetBitmap(&info))
    return;
  PaintSkinBitmap(dc, bmp, x, y, info.bmWidth, info.bmHeight);
}

void PaintSkinBitmap(CDC &dc, CBitmap &bmp, int x, int y, int cx, int cy) {
  if (!bmp.GetSafeHandle())
    return;
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap *pOld = mem.SelectObject(&bmp);
  dc.BitBlt(x, y, cx, cy, &mem, 0, 0, SRCCOPY);
  // The old bitmap goes back before mem ends, so bmp is free for other DCs.
  mem.SelectObject(pOld);
}
