#include "framework/win/ResourceString.h"

#include <windows.h>

#include "framework/TextConv.h"

CString LoadResourceString(UINT nID) {
  const wchar_t *p = nullptr;
  // With a zero buffer length the call hands out the resource's own read-only text.
  int n = ::LoadStringW(::GetModuleHandleW(nullptr), nID, reinterpret_cast<LPWSTR>(&p), 0);
  if (n <= 0 || !p)
    return CString();
  return WideToUtf8(p, static_cast<size_t>(n));
}
