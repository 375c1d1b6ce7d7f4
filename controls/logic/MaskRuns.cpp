/*
 * Splits rows of pixels into runs that differ from the key colour; missing pixels or an empty size
 * give no runs.
 */
#include "controls/logic/MaskRuns.h"

std::vector<MaskRun> BuildMaskRuns(const COLORREF *pixels, int nWidth, int nHeight, COLORREF crKey) {
  std::vector<MaskRun> runs;
  if (!pixels || nWidth <= 0 || nHeight <= 0) return runs;
  for (int y = 0; y < nHeight; ++y) {
    const COLORREF *row = pixels + (size_t)y * nWidth;
    int x = 0;
    while (x < nWidth) {
      while (x < nWidth && row[x] == crKey) ++x;
      if (x == nWidth) break;
      int start = x;
      while (x < nWidth && row[x] != crKey) ++x;
      // A row of key, A, B, key, C gives the runs 1 to 3 and 4 to 5.
      runs.push_back(MaskRun{start, x, y});
    }
  }
  return runs;
}
