// CGridCellData: one cell of the grid. The grid owns every cell and passes each one
// to EmptyCell before it deletes it.
#pragma once

#include "framework/Object.h"
#include "grid/GridTypes.h"

class CGridCellData : public CObject {
 public:
  CGridCellData() = default;
  ~CGridCellData() override = default;

  UINT state = 0;
  UINT format = 0;
  CString text;
  CString secondText;
  int image = -1;
  COLORREF backColour = GRID_CLR_DEFAULT;
  COLORREF textColour = GRID_CLR_DEFAULT;
  GRID_LOGFONT font{};
  LPARAM lParam = 0;
};
