// Copies a skin picture unscaled onto a window: the background of the skinned windows.
#pragma once

class CBitmap;
class CDC;

// The whole bitmap with its top-left corner at (x, y); nothing without a picture.
void PaintSkinBitmap(CDC &dc, CBitmap &bmp, int x = 0, int y = 0);
// The top-left cx by cy of the bitmap at (x, y); nothing without a picture.
void PaintSkinBitmap(CDC &dc, CBitmap &bmp, int x, int y, int cx, int cy);
