// Stand-in for the text label (see README.md).
#pragma once
#include "framework/win/Static.h"

// A label that takes over only the text; the calls for height, alignment and colours change
// nothing.
class CFontStatic : public CStatic {
public:
  void SetFontStyle(const char *pszText, int, COLORREF, DWORD) { SetWindowText(pszText); }
  void SetFontHeight(int) {}
  void SetAlignLeft(BOOL) {}
  void SetBackColor(COLORREF) {}
  void SetTextColor(COLORREF) {}
  void SetText(const char *pszText) { SetWindowText(pszText); }
};
