/*
 * Turns column widths and row counts into page geometry by arithmetic alone.
 */
#include "legacy/ListPrintLayout.h"

namespace ListPrintLayout {

void ScaleColumns(int *pPos, int nColumns, int nWorkWidth) {
  if (nColumns <= 0) return;
  pPos[0] = 0;
  // Widths become edges in place: 0, 110, 90 sums to 0, 110, 200, and a work width of 400 scales
  // that to 0, 220, 400.
  for (int i = 1; i <= nColumns; ++i)
    pPos[i] += pPos[i - 1];
  if (pPos[nColumns] <= 0) {
    for (int i = 0; i <= nColumns; ++i)
      pPos[i] = static_cast<int>(static_cast<long long>(nWorkWidth) * i / nColumns);
    return;
  }
  const double dScale = static_cast<double>(nWorkWidth) / pPos[nColumns];
  for (int i = 0; i <= nColumns; ++i)
    pPos[i] = static_cast<int>(pPos[i] * dScale);
}

int RowsPerPage(int nWorkHeight, int nRowHeight) {
  // A height of 1000 with rows of 19 gives 1000 / 20 - 1 = 49.
  const int nRows = nRowHeight + 1 > 0 ? nWorkHeight / (nRowHeight + 1) - 1 : 1;
  return nRows < 1 ? 1 : nRows;
}

int PageCount(int nRows, int nRowsPerPage) {
  if (nRowsPerPage < 1) nRowsPerPage = 1;
  if (nRows <= 0) return 1;
  return (nRows + nRowsPerPage - 1) / nRowsPerPage;  // a full last page needs no page after it
}

}  // namespace ListPrintLayout
