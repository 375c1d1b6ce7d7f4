// A screen-compatible copy of a bitmap scaled to a size (the caller deletes it).
#pragma once
#include "framework/WinTypes.h"

HBITMAP StretchBitmap(HBITMAP hSource, int cx, int cy);
// Puts a skin face on the DC's top-left corner at cx by cy: as it is when it has that
// size, else a stretched copy. Only the top cyShown rows go on. FALSE when nothing could
// be drawn.
BOOL PutFace(HDC hDC, HBITMAP hFace, int cx, int cy, int cyShown);
