/*
 * Turns a WinINet error code into the exception's message while keeping the code itself in
 * m_dwError for callers that branch on it.
 */
#include "framework/win/InternetException.h"

#include "framework/TextConv.h"

#include <windows.h>
#include <wininet.h>

namespace {

// The library's own text of the code, or the code itself.
CString ErrorText(DWORD dwError) {
  wchar_t szText[260] = {0};
  // The texts live in wininet.dll, not in the system table. Inserts are ignored because no
  // arguments are passed for them.
  const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   ::GetModuleHandleW(L"wininet.dll"), dwError, 0, szText, 260, nullptr);
  // Trim takes off the line break that such message texts end with.
  if (n > 0)
    return CString(WideToUtf8(szText)).Trim();
  CString s;
  s.Format("Internet error %lu", static_cast<unsigned long>(dwError));
  return s;
}

}  // namespace

CInternetException::CInternetException(DWORD dwError) : CException(ErrorText(dwError)), m_dwError(dwError) {}
