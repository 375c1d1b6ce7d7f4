// The arithmetic of printing a report list: column edges scaled to the paper, rows per
// page and the page count. Portable, so that the cases are tested without a printer.
#pragma once

namespace ListPrintLayout {
// pPos holds nColumns + 1 values: 0, then the list's column widths. They become the
// column edges across nWorkWidth, each column in its list proportion. Columns that are
// all 0 wide share the width equally (the proportion has no base then).
void ScaleColumns(int *pPos, int nColumns, int nWorkWidth);
// Table rows of nRowHeight (plus a 1-unit rule) in nWorkHeight, less one; at least 1,
// so that a page too small for a row still moves on through the list.
int RowsPerPage(int nWorkHeight, int nRowHeight);
// Pages for nRows: as many as the rows fill, at least one.
int PageCount(int nRows, int nRowsPerPage);
}  // namespace ListPrintLayout
