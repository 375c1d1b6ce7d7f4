// Decodes a PNG resource into a GDI+ bitmap.
#pragma once
#include "framework/WinTypes.h"

namespace Gdiplus {
class Bitmap;
}

// TRUE and a new bitmap (the caller deletes it) that owns its pixels; FALSE when
// the resource is missing or does not decode, with *ppBitmap untouched.
BOOL LoadResourceBitmap(UINT nID, const char *lpszType, Gdiplus::Bitmap **ppBitmap);
