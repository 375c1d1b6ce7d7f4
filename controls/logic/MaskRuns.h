// The outline of a masked skin: every run of non-key pixels of each row, one pixel high.
#pragma once
#include <vector>
#include "framework/WinTypes.h"

struct MaskRun {
  int nLeft;   // first pixel of the run
  int nRight;  // one past the last pixel
  int nRow;
};

// pixels: nWidth x nHeight colours, row by row from the top.
std::vector<MaskRun> BuildMaskRuns(const COLORREF *pixels, int nWidth, int nHeight, COLORREF crKey);
