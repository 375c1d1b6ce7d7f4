// Row heights, column widths, automatic sizing and stretching.
#include "grid/GridModel.h"

// Checks against the vector's own size, so a row without a stored height gives -1 instead of a
// read past the end.
int CGridModel::GetRowHeight(int row) const {
  return row >= 0 && row < static_cast<int>(m_rowHeights.size()) ? m_rowHeights[row] : -1;
}

int CGridModel::GetColumnWidth(int col) const {
  return col >= 0 && col < static_cast<int>(m_columnWidths.size()) ? m_columnWidths[col] : -1;
}

// Zero is a valid height and a negative one is refused. This just stores the value; scroll bars
// and repainting are left to the caller. The index is checked against m_rowCount, so m_rowHeights
// must hold at least that many entries.
BOOL CGridModel::SetRowHeight(int row, int height) {
  if (row < 0 || row >= m_rowCount || height < 0) return FALSE;
  m_rowHeights[row] = height;
  return TRUE;
}

BOOL CGridModel::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= m_columnCount || width < 0) return FALSE;
  m_columnWidths[col] = width;
  return TRUE;
}

// Sums the half-open range from..to-1 and stops early at the end of the vector, so a count larger
// than the vector gives the sum of what is there.
int CGridModel::SumSizes(const std::vector<int> &sizes, int from, int to) const {
  int sum = 0;
  for (int i = from; i < to && i < static_cast<int>(sizes.size()); ++i) sum += sizes[i];
  return sum;
}

int CGridModel::GetTotalWidth() const { return SumSizes(m_columnWidths, 0, m_columnCount); }
int CGridModel::GetTotalHeight() const { return SumSizes(m_rowHeights, 0, m_rowCount); }
int CGridModel::GetFixedRowsHeight() const { return SumSizes(m_rowHeights, 0, m_fixedRowCount); }
int CGridModel::GetFixedColumnsWidth() const { return SumSizes(m_columnWidths, 0, m_fixedColumnCount); }

// Without a window there is nothing to measure with, so these versions report failure:
// GetTextExtent then gives 0 by 0 and AutoSizeColumn and AutoSizeRow return FALSE. CGridCtrl has
// versions that use a device context.
BOOL CGridModel::MeasureText(const CString &, BOOL, CSize &) const { return FALSE; }
BOOL CGridModel::MeasureCell(int, int, CSize &) const { return FALSE; }

CSize CGridModel::GetTextExtent(const CString &text, BOOL bBold) const {
  CSize size;
  if (!MeasureText(text, bBold, size)) return CSize(0, 0);
  // The margin counts on both sides: a 40 by 12 text with a margin of 4 needs 48 by 20.
  return CSize(size.cx + 2 * m_margin, size.cy + 2 * m_margin);
}

BOOL CGridModel::AutoSizeColumn(int col) {
  if (col < 0 || col >= m_columnCount) return FALSE;
  int width = 0;
  for (int r = 0; r < m_rowCount; ++r) {
    CSize size;
    if (!MeasureCell(r, col, size)) return FALSE;
    width = std::max(width, static_cast<int>(size.cx));
  }
  // Stored only after the whole column was measured, so a failed measurement leaves the old width.
  // With no rows the width becomes 0.
  m_columnWidths[col] = width;
  UpdateScrollBars();
  return TRUE;
}

BOOL CGridModel::AutoSizeRow(int row) {
  if (row < 0 || row >= m_rowCount) return FALSE;
  int height = 0;
  for (int c = 0; c < m_columnCount; ++c) {
    CSize size;
    if (!MeasureCell(row, c, size)) return FALSE;
    height = std::max(height, static_cast<int>(size.cy));
  }
  m_rowHeights[row] = height;
  UpdateScrollBars();
  return TRUE;
}

void CGridModel::AutoSizeColumns() {
  for (int c = 0; c < m_columnCount; ++c) AutoSizeColumn(c);
}

void CGridModel::AutoSizeRows() {
  for (int r = 0; r < m_rowCount; ++r) AutoSizeRow(r);
}

void CGridModel::AutoSizeAll() {
  // The loop below can only enlarge a size through std::max, so old sizes must be cleared first or
  // nothing would ever shrink.
  std::fill(m_columnWidths.begin(), m_columnWidths.end(), 0);
  std::fill(m_rowHeights.begin(), m_rowHeights.end(), 0);
  for (int r = 0; r < m_rowCount; ++r) {
    for (int c = 0; c < m_columnCount; ++c) {
      CSize size;
      // A cell that cannot be measured is skipped rather than ending the pass, unlike in
      // AutoSizeColumn.
      if (!MeasureCell(r, c, size)) continue;
      m_columnWidths[c] = std::max(m_columnWidths[c], static_cast<int>(size.cx));
      m_rowHeights[r] = std::max(m_rowHeights[r], static_cast<int>(size.cy));
    }
  }
  if (m_redrawEnabled) {
    UpdateScrollBars();
    InvalidateGrid();
  }
}

// Spreads the difference over the sizes: the quotient to all, the remainder one pixel
// each to the first ones.
static void Stretch(std::vector<int> &sizes, int difference) {
  const int n = static_cast<int>(sizes.size());
  if (n == 0) return;
  // Integer division rounds toward zero, so the quotient keeps the sign and a remainder is left
  // for below. Three sizes and a difference of -7: each loses 2, then 7 % 3 = 1 takes one more
  // from the first, -7 in all.
  for (int &s : sizes) s += difference / n;
  if (difference <= 0) {
    for (int i = 0; i < (-difference) % n; ++i) sizes[i] -= 1;
  } else {
    for (int i = 0; i < difference % n; ++i) sizes[i] += 1;
  }
}

void CGridModel::StretchColumnsToWindow() {
  if (m_columnCount == 0) return;
  Stretch(m_columnWidths, GetClientArea().Width() - GetTotalWidth());
  if (m_redrawEnabled) InvalidateGrid();
}

void CGridModel::StretchRowsToWindow() {
  if (m_rowCount == 0) return;
  Stretch(m_rowHeights, GetClientArea().Height() - GetTotalHeight());
  if (m_redrawEnabled) InvalidateGrid();
}

void CGridModel::StretchToWindow() {
  StretchColumnsToWindow();
  StretchRowsToWindow();
  // The second column pass reads the client width again; if it has not changed, the difference is
  // 0 and the widths stay as they are.
  StretchColumnsToWindow();
}
