// Text conversions at the program's edges. Inside, text is UTF-8 (CString); Win32 calls
// take wide text (UTF-16 on Windows; the host build's wchar_t is UTF-32); device names
// and preset-file name fields are GBK (code page 936) bytes.
// Bytes that do not convert become U+FFFD in wide or UTF-8 results and '?' in GBK results.
#pragma once

#include "framework/String.h"

#include <cstddef>
#include <string>

std::wstring Utf8ToWide(const char *psz);
std::wstring Utf8ToWide(const char *pch, size_t nLength);
CString WideToUtf8(const wchar_t *psz);
CString WideToUtf8(const wchar_t *pch, size_t nLength);
inline CString WideToUtf8(const std::wstring &str) { return WideToUtf8(str.data(), str.size()); }

std::string Utf8ToGbk(const char *psz);
// A device field: the text ends at its first zero byte or after nLength bytes.
CString GbkToUtf8(const char *pch, size_t nLength);
CString GbkToUtf8(const char *psz);
