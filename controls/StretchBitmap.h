// A screen-compatible copy of a bitmap scaled to a size (the caller deletes it).
#pragma once
#include "framework/WinTypes.h"

HBITMAP StretchBitmap(HBITMAP hSource, int cx, int cy);
