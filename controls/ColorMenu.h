// CColorMenu: a menu whose owner-drawn items are plain coloured bars, with a
// highlighted look for the selected item.
#pragma once
#include "framework/win/Menu.h"

class CColorMenu : public CMenu {
 public:
  CColorMenu() = default;
  ~CColorMenu() override = default;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
