// Stand-in for the owner-drawn push button (see README.md).
#pragma once
#if __has_include("controls/BitButton.h")
#include "controls/BitButton.h"
#else
#include "app/standin/BitButton.h"
#endif

class CXPButton : public CBitButton {
public:
  // This button takes its checked looks first.
  void SetBitmaps(UINT nChecked, UINT nCheckedHover, UINT nCheckedPressed, UINT nNormal, UINT nHover,
                  UINT nPressed) override {
    CBitButton::SetBitmaps(nNormal ? nNormal : nChecked, nHover ? nHover : nCheckedHover,
                           nPressed ? nPressed : nCheckedPressed, nChecked, nCheckedHover, nCheckedPressed);
  }
};
