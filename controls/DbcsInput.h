// Double-byte characters as the device's name fields count them (GBK, code page 936).
// Windows receive UTF-16 characters; these say which of them take two bytes there.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

// A typed character (UTF-16 unit) that is a double-byte character: two GBK bytes, or a
// half of a surrogate pair, which no name field can hold.
BOOL IsDoubleByteInput(UINT ch);

// Bytes that UTF-8 text takes in GBK.
int GbkByteLength(const CString &text);
