// Stand-in for the transparent static (see README.md).
#pragma once
#include "framework/win/Static.h"

class CTransparentStatic : public CStatic {
public:
  void SetText(const char *pszText) { SetWindowText(pszText); }
};
