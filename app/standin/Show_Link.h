// Stand-in for the link-status caption (see README.md).
#pragma once
#include "framework/win/Static.h"

class CShow_Link : public CStatic {
public:
  void SetText(const char *pszText) { SetWindowText(pszText); }
  void StartFlash() {}
};
