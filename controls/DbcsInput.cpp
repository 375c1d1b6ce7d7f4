/*
 * Tells double-byte characters by converting them to code page 936, and measures text by
 * converting it whole and counting the bytes.
 */
#include "controls/DbcsInput.h"

#include "framework/TextConv.h"

namespace {
const UINT kGbkCodePage = 936;
}

BOOL IsDoubleByteInput(UINT ch) {
  if (ch < 0x80) return FALSE;
  // A surrogate half cannot be converted alone, so it is answered before the conversion.
  if (ch >= 0xD800 && ch <= 0xDFFF) return TRUE;
  wchar_t w = static_cast<wchar_t>(ch);
  char bytes[4];
  int n = ::WideCharToMultiByte(kGbkCodePage, 0, &w, 1, bytes, sizeof bytes, nullptr, nullptr);
  return n >= 2;
}

int GbkByteLength(const CString &text) { return static_cast<int>(Utf8ToGbk(text).size()); }
