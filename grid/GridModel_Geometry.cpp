// Cells and client pixels: what is scrolled into view, what lies under a point, where a
// cell is, and the position a scroll step leads to. Rectangles of cells include their
// right and bottom pixel.
#include "grid/GridModel.h"

// Converts between cells and client pixels and works out how far the grid can scroll. Scroll
// positions are pixels, but the view starts at a whole cell: GetFirstScrolledCell turns the
// positions into the first row and column shown after the fixed ones, and hit testing, cell
// rectangles and visible ranges are measured from there. Fixed rows and columns stay at the top
// and left whatever the position. ComputeScrollMaxima sets the limits that ScrollTarget uses for
// its next position.
GRID_CELL_ID CGridModel::GetFirstScrolledCell() const {
  GRID_CELL_ID cell(m_fixedRowCount, m_fixedColumnCount);
  const int hPos = GetScrollPosition(GridScroll::Horz), vPos = GetScrollPosition(GridScroll::Vert);
  // A partly scrolled column counts as gone: with columns 50 wide and a position of 60, the sum
  // goes 0, 50, 100 and two columns are skipped. The loop stops at the last column, so the result
  // stays inside the grid.
  for (int sum = 0; sum < hPos && cell.col < m_columnCount - 1; ++cell.col) sum += GetColumnWidth(cell.col);
  for (int sum = 0; sum < vPos && cell.row < m_rowCount - 1; ++cell.row) sum += GetRowHeight(cell.row);
  return cell;
}

// The cell that reaches or crosses the client edge still belongs to the range, even if it is cut
// off. The covered area starts at 0, 0, so it includes the fixed cells, and it is clipped to the
// client area.
GRID_CELL_RANGE CGridModel::GetVisibleScrollableRange(CRect *pCovered) const {
  const CRect client = GetClientArea();
  const GRID_CELL_ID top = GetFirstScrolledCell();
  int bottom = GetFixedRowsHeight(), row = top.row;
  for (; row < m_rowCount; ++row) {
    bottom += GetRowHeight(row);
    if (bottom >= client.bottom) {
      bottom = client.bottom;
      break;
    }
  }
  int right = GetFixedColumnsWidth(), col = top.col;
  for (; col < m_columnCount; ++col) {
    right += GetColumnWidth(col);
    if (right >= client.right) {
      right = client.right;
      break;
    }
  }
  if (pCovered) pCovered->SetRect(0, 0, right, bottom);
  // When the cells end before the client edge, the loops run out with row or col equal to the
  // count, hence the limit to the last index.
  return GRID_CELL_RANGE(top.row, top.col, std::min(row, m_rowCount - 1), std::min(col, m_columnCount - 1));
}

GRID_CELL_RANGE CGridModel::GetFullyVisibleScrollableRange() const {
  const CRect client = GetClientArea();
  const GRID_CELL_ID top = GetFirstScrolledCell();
  int bottom = GetFixedRowsHeight(), row = top.row;
  for (; row < m_rowCount; ++row) {
    bottom += GetRowHeight(row);
    if (bottom >= client.bottom) break;
  }
  // An exact fit counts as fully visible. With rows 20 high and no fixed rows, a client height of
  // 100 ends at row 4, while a height of 90 cuts row 4 and ends at row 3. If even the first
  // scrolled row is cut, the range ends before it starts.
  if (row < m_rowCount && bottom > client.bottom && row > 0) --row;
  int right = GetFixedColumnsWidth(), col = top.col;
  for (; col < m_columnCount; ++col) {
    right += GetColumnWidth(col);
    if (right >= client.right) break;
  }
  if (col < m_columnCount && right > client.right && col > 0) --col;
  return GRID_CELL_RANGE(top.row, top.col, std::min(row, m_rowCount - 1), std::min(col, m_columnCount - 1));
}

// One axis of CellAtPoint: the fixed part first, then the scrolled part from 'first'.
static int IndexAt(int v, BOOL bAllowFixed, int fixedCount, int count, int fixedSize, int first,
                   const std::vector<int> &sizes) {
  if (v < 0 || (!bAllowFixed && v < fixedSize)) return -1;
  if (v < fixedSize) {
    int edge = 0;
    for (int i = 0; i < fixedCount; ++i) {
      edge += sizes[i];
      // A border pixel belongs to the following cell: with sizes of 50, position 49 gives index 0
      // and position 50 gives index 1.
      if (edge > v) return i;
    }
    return fixedCount;
  }
  int edge = fixedSize;
  for (int i = first; i < count; ++i) {
    edge += sizes[i];
    if (edge > v) return i;
  }
  // The position lies beyond the last cell.
  return -1;
}

// Rows and columns are looked up separately, so one index can be -1 while the other is good. Check
// the result with IsValidCell, or pass it to GetCellTopLeft, which does so.
GRID_CELL_ID CGridModel::CellAtPoint(CPoint point, BOOL bAllowFixed) const {
  const GRID_CELL_ID top = GetFirstScrolledCell();
  return GRID_CELL_ID(
      IndexAt(point.y, bAllowFixed, m_fixedRowCount, m_rowCount, GetFixedRowsHeight(), top.row, m_rowHeights),
      IndexAt(point.x, bAllowFixed, m_fixedColumnCount, m_columnCount, GetFixedColumnsWidth(), top.col,
              m_columnWidths));
}

// Fails for an invalid cell and for one scrolled out at the top or left. A cell beyond the right
// or bottom client edge still gets a position, so success does not mean that it can be seen.
BOOL CGridModel::GetCellTopLeft(int row, int col, CPoint &point) const {
  if (!IsValidCell(row, col)) return FALSE;
  const bool fixedRow = row < m_fixedRowCount, fixedCol = col < m_fixedColumnCount;
  GRID_CELL_ID top(m_fixedRowCount, m_fixedColumnCount);
  if (!(fixedRow && fixedCol)) {
    top = GetFirstScrolledCell();
    if ((!fixedRow && row < top.row) || (!fixedCol && col < top.col)) return FALSE;
  }
  // With one fixed column 40 wide, columns 50 wide and column 3 first in view, column 5 starts at
  // 40 + 50 + 50 = 140.
  point.x = fixedCol ? SumSizes(m_columnWidths, 0, col) : GetFixedColumnsWidth() + SumSizes(m_columnWidths, top.col, col);
  point.y = fixedRow ? SumSizes(m_rowHeights, 0, row) : GetFixedRowsHeight() + SumSizes(m_rowHeights, top.row, row);
  return TRUE;
}

BOOL CGridModel::GetCellBounds(int row, int col, CRect &rect) const {
  CPoint topLeft;
  if (!GetCellTopLeft(row, col, topLeft)) return FALSE;
  // A cell at x = 140 with a width of 50 gets 189 as its right edge.
  rect.SetRect(topLeft.x, topLeft.y, topLeft.x + GetColumnWidth(col) - 1, topLeft.y + GetRowHeight(row) - 1);
  return TRUE;
}

// Both corner cells need a position, so a range whose first row or column is scrolled out gives
// FALSE, even if part of it is on screen.
BOOL CGridModel::GetRangeBounds(const GRID_CELL_RANGE &range, CRect &rect) const {
  CPoint first, last;
  if (!GetCellTopLeft(range.minRow, range.minCol, first) || !GetCellTopLeft(range.maxRow, range.maxCol, last))
    return FALSE;
  rect.SetRect(first.x, first.y, last.x + GetColumnWidth(range.maxCol) - 1,
               last.y + GetRowHeight(range.maxRow) - 1);
  return TRUE;
}

// Tells whether the point is close enough to a row border, within the fixed columns, to grab it.
// Both sides of a border count: with a range of 3 and a border at 40, y from 37 to 43 matches if
// the rows are taller than that.
BOOL CGridModel::IsOnRowEdge(CPoint point) const {
  if (point.x >= GetFixedColumnsWidth()) return FALSE;
  const GRID_CELL_ID cell = CellAtPoint(point, TRUE);
  CPoint topLeft;
  if (!GetCellTopLeft(cell.row, cell.col, topLeft)) return FALSE;
  const int top = topLeft.y, bottom = top + GetRowHeight(cell.row);
  // Row 0 has no row above it, so its top edge is not a border to grab.
  return (point.y - top <= m_edgeGrabRange && cell.row != 0) || bottom - point.y <= m_edgeGrabRange;
}

// The same test for column borders within the fixed rows; the left edge of column 0 is left out.
BOOL CGridModel::IsOnColumnEdge(CPoint point) const {
  if (point.y >= GetFixedRowsHeight()) return FALSE;
  const GRID_CELL_ID cell = CellAtPoint(point, TRUE);
  CPoint topLeft;
  if (!GetCellTopLeft(cell.row, cell.col, topLeft)) return FALSE;
  const int left = topLeft.x, right = left + GetColumnWidth(cell.col);
  return (point.x - left <= m_edgeGrabRange && cell.col != 0) || right - point.x <= m_edgeGrabRange;
}

// Edge sums stop as soon as they reach the client edge.
BOOL CGridModel::IsCellVisible(int row, int col) const {
  // A cell counts as visible when its top left corner is inside the client area, even if the rest
  // is cut off.
  if (!HasWindow()) return FALSE;
  const GRID_CELL_ID top = GetFirstScrolledCell();
  if ((col >= m_fixedColumnCount && col < top.col) || (row >= m_fixedRowCount && row < top.row)) return FALSE;
  const CRect client = GetClientArea();
  int left = 0;
  for (int c = 0; c < std::min(col, m_fixedColumnCount); ++c)
    if ((left += GetColumnWidth(c)) >= client.right) return FALSE;
  // The test on col belongs to the loop condition: for a fixed column the scrolled widths must not
  // be added.
  for (int c = top.col; col >= m_fixedColumnCount && c < col; ++c)
    if ((left += GetColumnWidth(c)) >= client.right) return FALSE;
  int topEdge = 0;
  for (int r = 0; r < std::min(row, m_fixedRowCount); ++r)
    if ((topEdge += GetRowHeight(r)) >= client.bottom) return FALSE;
  for (int r = top.row; row >= m_fixedRowCount && r < row; ++r)
    if ((topEdge += GetRowHeight(r)) >= client.bottom) return FALSE;
  return left < client.right && topEdge < client.bottom;
}

// Scrolls line by line until the cell is in view. The number of steps comes from the range taken
// before the first step: with columns 1 to 4 visible, column 6 needs two steps to the right.
void CGridModel::EnsureVisible(int row, int col) {
  const GRID_CELL_RANGE visible = GetVisibleScrollableRange();
  for (int c = visible.maxCol; c < col; ++c) SendScroll(GridScroll::Horz, GridScroll::LineDown);
  for (int c = col; c < visible.minCol; ++c) SendScroll(GridScroll::Horz, GridScroll::LineUp);
  for (int r = visible.maxRow; r < row; ++r) SendScroll(GridScroll::Vert, GridScroll::LineDown);
  for (int r = row; r < visible.minRow; ++r) SendScroll(GridScroll::Vert, GridScroll::LineUp);
  CRect bounds;
  if (!GetCellBounds(row, col, bounds)) return;
  const CRect client = GetClientArea();
  // The visible range also counts a cell that is cut off at the edge, so one more step may be
  // needed to show its far side.
  if (bounds.right > client.right) SendScroll(GridScroll::Horz, GridScroll::LineDown);
  if (bounds.bottom > client.bottom) SendScroll(GridScroll::Vert, GridScroll::LineDown);
}

// Works out the new position without moving anything. A line step is as large as the cell it
// passes, a page step is the client size less the fixed part. With pos 100, page 300 and max 350,
// PageDown gives 350, not 400.
int CGridModel::ScrollTarget(int bar, UINT code, int pos, int trackPos) const {
  const bool vert = bar == GridScroll::Vert;
  const int max = vert ? m_vScrollMax : m_hScrollMax;
  const CRect client = GetClientArea();
  const int page = vert ? client.bottom - GetFixedRowsHeight() : client.right - GetFixedColumnsWidth();
  const GRID_CELL_ID top = GetFirstScrolledCell();
  const int first = vert ? top.row : top.col, fixed = vert ? m_fixedRowCount : m_fixedColumnCount;
  auto size = [&](int i) { return vert ? GetRowHeight(i) : GetColumnWidth(i); };
  switch (code) {
    case GridScroll::LineDown: return pos < max ? pos + size(first) : pos;
    // At the first scrollable cell, index first - 1 would be a fixed cell, whose size has no part
    // in the scroll position.
    case GridScroll::LineUp: return pos > 0 && first > fixed ? std::max(0, pos - size(first - 1)) : pos;
    case GridScroll::PageDown: return pos < max ? std::min(max, pos + page) : pos;
    case GridScroll::PageUp: return pos > 0 ? std::max(0, pos - page) : pos;
    case GridScroll::ThumbPosition:
    case GridScroll::ThumbTrack: return trackPos;
    case GridScroll::Top: return 0;
    case GridScroll::Bottom: return max;
    default: return pos;
  }
}

// Must run again when the client area or the cell sizes change. On FALSE both maxima keep their
// old values.
BOOL CGridModel::ComputeScrollMaxima() {
  CRect area = GetClientArea();
  area.left += GetFixedColumnsWidth();
  area.top += GetFixedRowsHeight();
  if (area.IsRectEmpty() || !IsValidRange(GetFullyVisibleScrollableRange())) return FALSE;
  const int virtualHeight = GetTotalHeight() - GetFixedRowsHeight();
  const int virtualWidth = GetTotalWidth() - GetFixedColumnsWidth();
  // Scrollable rows of 1000 pixels in an area 300 high give a maximum of 999; rows that fit give
  // 0.
  m_vScrollMax = area.Height() < virtualHeight ? virtualHeight - 1 : 0;
  m_hScrollMax = area.Width() < virtualWidth ? virtualWidth - 1 : 0;
  return TRUE;
}
