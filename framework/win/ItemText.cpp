/*
 * Carries item texts between UTF-8 strings and controls that take wide text, for any control whose
 * messages put the index in wParam and the text in lParam.
 */
#include "framework/win/ItemText.h"

#include "framework/TextConv.h"

#include <string>

int SendTextMessage(const CWnd *pWnd, UINT msg, int nIndex, const char *pszText) {
  std::wstring w = Utf8ToWide(pszText ? pszText : "");
  return static_cast<int>(pWnd->SendMessage(msg, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(w.c_str())));
}

void GetControlItemText(const CWnd *pWnd, UINT nLenMsg, UINT nTextMsg, int nIndex, CString &rString) {
  int n = static_cast<int>(pWnd->SendMessage(nLenMsg, static_cast<WPARAM>(nIndex)));
  // The list controls answer a bad index with a negative value.
  if (n < 0) {
    rString.Empty();
    return;
  }
  // One more character than the reported length, because the control also writes the terminating
  // null.
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  pWnd->SendMessage(nTextMsg, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&buf[0]));
  rString = WideToUtf8(buf.c_str());
}
