// Sorting rows by one column and the search for cells by their state.
#include "grid/GridModel.h"

// Moves a row by exchanging the cell pointers column by column, and the height goes along with it.
// The pointer from row a must be kept first, because the next line overwrites its place.
void CGridModel::SwapRows(int a, int b) {
  for (int c = 0; c < m_columnCount; ++c) {
    CGridCellData *cell = GetCell(a, c);
    SetCell(a, c, GetCell(b, c));
    SetCell(b, c, cell);
  }
  std::swap(m_rowHeights[a], m_rowHeights[b]);
}

// Quicksort on one key per row; rows with equal keys are not swapped.
template <class Key, class KeyOf, class Compare>
void CGridModel::QuickSort(int low, int high, BOOL bAscending, KeyOf keyOf, Compare compare) {
  // The pivot is kept as a key, not as a row number, because the swaps below may move the middle
  // row elsewhere.
  const Key pivot = keyOf((low + high) / 2);
  // Descending order reverses the sign of the comparison, so the scans and the callbacks need no
  // second version.
  const int sign = bAscending ? 1 : -1;
  int i = low, j = high;
  while (i <= j) {
    while (i < high && sign * compare(keyOf(i), pivot) < 0) ++i;
    while (j > low && sign * compare(keyOf(j), pivot) > 0) --j;
    if (i <= j) {
      if (compare(keyOf(i), keyOf(j)) != 0) SwapRows(i, j);
      // Both indices move even when the swap was skipped; otherwise two keys equal to the pivot
      // would hold the loop here forever.
      ++i;
      --j;
    }
  }
  // Now j < i, so the two parts do not overlap. Keys 3, 1, 2 in rows 1 to 3: the pivot is 1, rows
  // 1 and 2 are swapped to give 1, 3, 2, and i = 2, j = 1. Only rows 2 to 3 remain, and their pass
  // gives 1, 2, 3.
  if (low < j) QuickSort<Key>(low, j, bAscending, keyOf, compare);
  if (i < high) QuickSort<Key>(i, high, bAscending, keyOf, compare);
}

BOOL CGridModel::SortByText(int col, BOOL bAscending) {
  // Selection and focus are dropped before the range is checked, so they are gone even if the sort
  // returns FALSE.
  ClearSelection();
  SetFocusCell(-1, -1);
  // Starting at m_fixedRowCount keeps the heading rows in place.
  return SortByTextRange(col, bAscending, m_fixedRowCount, -1);
}

BOOL CGridModel::SortByTextRange(int col, BOOL bAscending, int low, int high) {
  if (col < 0 || col >= m_columnCount) return FALSE;
  if (high == -1) high = m_rowCount - 1;
  // A range of a single row also returns FALSE, so that result does not have to mean a bad
  // argument. The fixed rows are not checked here: a caller that passes a lower start sorts them
  // too.
  if (high <= low || low < 0 || high >= m_rowCount) return FALSE;
  QuickSort<CString>(low, high, bAscending, [&](int row) { return GetItemText(row, col); },
                     [](const CString &a, const CString &b) { return a.Compare(b); });
  return TRUE;
}

BOOL CGridModel::SortByCompare(GRID_COMPARE_FUNC pfnCompare, int col, BOOL bAscending, LPARAM userData) {
  ClearSelection();
  SetFocusCell(-1, -1);
  return SortByCompareRange(pfnCompare, col, bAscending, userData, m_fixedRowCount, -1);
}

BOOL CGridModel::SortByCompareRange(GRID_COMPARE_FUNC pfnCompare, int col, BOOL bAscending, LPARAM userData,
                                    int low, int high) {
  if (!pfnCompare || col < 0 || col >= m_columnCount) return FALSE;
  if (high == -1) high = m_rowCount - 1;
  if (high <= low || low < 0 || high >= m_rowCount) return FALSE;
  // The callback gets the item data of two cells plus userData and answers with a negative, zero
  // or positive number for ascending order; QuickSort turns it round for descending.
  QuickSort<LPARAM>(low, high, bAscending, [&](int row) { return GetItemData(row, col); },
                    [&](LPARAM a, LPARAM b) { return pfnCompare(a, b, userData); });
  return TRUE;
}

GRID_CELL_ID CGridModel::FindNextCell(GRID_CELL_ID from, UINT flags) const {
  // One of the requested state bits is enough for a match. With none requested, nothing matches
  // and the result is the default id, -1, -1.
  const UINT wanted = flags & (GRID_CELL_FOCUSED | GRID_CELL_SELECTED | GRID_CELL_DROP_HIGHLIGHT |
                               GRID_CELL_READ_ONLY | GRID_CELL_MODIFIED);
  auto matches = [&](int r, int c) { return wanted != 0 && (GetItemState(r, c) & wanted) != 0; };
  const int firstRow = from.row <= 0 ? m_fixedRowCount : from.row;
  // Starts one column past the given cell so that it is not found again.
  const int firstCol = from.col <= 0 ? m_fixedColumnCount : from.col + 1;
  const UINT dirs = flags & (GRID_NEXT_ABOVE | GRID_NEXT_BELOW | GRID_NEXT_LEFT | GRID_NEXT_RIGHT);
  if ((dirs & (GRID_NEXT_BELOW | GRID_NEXT_LEFT | GRID_NEXT_RIGHT)) ==
      (GRID_NEXT_BELOW | GRID_NEXT_LEFT | GRID_NEXT_RIGHT)) {
    // Reading order: after the first row the scan returns to the first column that is not fixed.
    // From (2,3) with six columns, one fixed: (2,4), (2,5), (3,1).
    for (int r = firstRow; r < m_rowCount; ++r)
      for (int c = r == firstRow ? firstCol : m_fixedColumnCount; c < m_columnCount; ++c)
        if (matches(r, c)) return GRID_CELL_ID(r, c);
  } else if ((dirs & (GRID_NEXT_BELOW | GRID_NEXT_RIGHT)) == (GRID_NEXT_BELOW | GRID_NEXT_RIGHT)) {
    // Here later rows also start at firstCol, which limits the search to the block on the right:
    // (2,4), (2,5), (3,4).
    for (int r = firstRow; r < m_rowCount; ++r)
      for (int c = firstCol; c < m_columnCount; ++c)
        if (matches(r, c)) return GRID_CELL_ID(r, c);
  } else if (dirs & GRID_NEXT_ABOVE) {
    // The single directions stay in the row or column of the given cell and leave that cell out.
    for (int r = from.row - 1; r >= m_fixedRowCount; --r)
      if (matches(r, from.col)) return GRID_CELL_ID(r, from.col);
  } else if (dirs & GRID_NEXT_BELOW) {
    for (int r = from.row + 1; r < m_rowCount; ++r)
      if (matches(r, from.col)) return GRID_CELL_ID(r, from.col);
  } else if (dirs & GRID_NEXT_LEFT) {
    for (int c = from.col - 1; c >= m_fixedColumnCount; --c)
      if (matches(from.row, c)) return GRID_CELL_ID(from.row, c);
  } else if (dirs & GRID_NEXT_RIGHT) {
    for (int c = from.col + 1; c < m_columnCount; ++c)
      if (matches(from.row, c)) return GRID_CELL_ID(from.row, c);
  }
  return GRID_CELL_ID();
}
