// The focus cell and the selection.
#include "grid/GridModel.h"

// Keeps the focus cell and the set of selected cells, and repaints what changes. SetFocusCellId
// moves the focus mark and tells the parent. TrackSelection picks a method by m_mouseMode, and the
// range from m_selectionStart to the given cell ends up in SetSelectedRange. That method sets and
// clears the GRID_CELL_SELECTED bit through SetItemState, which also keeps m_selectedCells in
// step.
void CGridModel::MarkFocus(const GRID_CELL_ID &cell) {
  if (m_editable) SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GRID_CELL_FOCUSED);
  else SetItemState(cell.row, cell.col, GRID_CELL_SELECTED);
}

// The fixed-row cells of the cell's column and the fixed-column cells of its row.
void CGridModel::RepaintHeadings(const GRID_CELL_ID &cell, BOOL bColumn, BOOL bRow) {
  if (bColumn)
    for (int r = 0; r < m_fixedRowCount; ++r) RepaintCell(r, cell.col);
  if (bRow)
    for (int c = 0; c < m_fixedColumnCount; ++c) RepaintCell(cell.row, c);
}

// Returns the previous focus cell. An invalid cell such as -1, -1 just takes the focus away.
// Setting the same cell again renews its mark and repaints it, without notifying the parent.
GRID_CELL_ID CGridModel::SetFocusCellId(GRID_CELL_ID cell) {
  if (cell == m_focusCell) {
    if (IsValidCell(cell)) {
      MarkFocus(cell);
      RepaintCell(cell.row, cell.col);
      RepaintHeadings(cell, TRUE, TRUE);
    }
    return cell;
  }
  const GRID_CELL_ID previous = m_focusCell;
  // Set before the notifications, so a handler that asks for the focus cell already gets the new
  // one.
  m_focusCell = cell;
  if (IsValidCell(previous)) {
    NotifyParent(previous.row, previous.col, GRID_LVN_ITEMCHANGING);
    SetItemState(previous.row, previous.col, GetItemState(previous.row, previous.col) & ~GRID_CELL_FOCUSED);
    RepaintCell(previous.row, previous.col);
    // Headings are repainted only where the focus leaves them: a move from row 3 to row 5 in the
    // same column repaints the row headings but not the column heading.
    RepaintHeadings(previous, previous.col != cell.col, previous.row != cell.row);
  }
  if (IsValidCell(cell)) {
    MarkFocus(cell);
    RepaintCell(cell.row, cell.col);
    RepaintHeadings(cell, previous.col != cell.col, previous.row != cell.row);
    NotifyParent(cell.row, cell.col, GRID_LVN_ITEMCHANGED);
  }
  return previous;
}

void CGridModel::UpdateCell(int row, int col, BOOL bRepaintNow) {
  if (bRepaintNow) RepaintCell(row, col);
  else InvalidateCell(GRID_CELL_ID(row, col));
}

// Works in three steps: deselect the current cells, select those of m_previousSelection again
// unless one-row selection is on, then add the range. An invalid range ends it after the second
// step.
void CGridModel::SetSelectedRange(int r0, int c0, int r1, int c1, BOOL bRepaintNow) {
  if (!m_selectionEnabled) return;
  const GRID_CELL_RANGE range(r0, c0, r1, c1);
  // The state setter edits the map, so walk a copy.
  const auto selected = m_selectedCells;
  for (const auto &entry : selected) {
    const GRID_CELL_ID cell = entry.second;
    if (!IsValidCell(cell)) continue;
    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GRID_CELL_SELECTED);
    // Cells inside the new range are left out here because a later step selects and repaints them;
    // this saves painting them twice.
    if (!range.Contains(cell.row, cell.col)) UpdateCell(cell.row, cell.col, bRepaintNow);
  }
  if (!m_oneRowSelection) {
    for (const auto &entry : m_previousSelection) {
      const GRID_CELL_ID cell = entry.second;
      if (!IsValidCell(cell)) continue;
      SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GRID_CELL_SELECTED);
      UpdateCell(cell.row, cell.col, bRepaintNow);
    }
  }
  if (!IsValidRange(range)) return;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const UINT state = GetItemState(r, c);
      // Already selected again from m_previousSelection, and updated there.
      if (state & GRID_CELL_SELECTED) continue;
      SetItemState(r, c, state | GRID_CELL_SELECTED);
      UpdateCell(r, c, bRepaintNow);
    }
  }
}

GRID_CELL_RANGE CGridModel::GetSelectionBounds() const {
  // The start values lie outside the grid on the opposite sides, so the first cell replaces them.
  // Cells 2, 5 and 4, 1 give rows 2 to 4 and columns 1 to 5. With nothing selected the maxima stay
  // -1, which BuildClipboardText turns away as an invalid range.
  GRID_CELL_RANGE bounds(m_rowCount, m_columnCount, -1, -1);
  for (const auto &entry : m_selectedCells) {
    const GRID_CELL_ID cell = entry.second;
    bounds.minRow = std::min(bounds.minRow, cell.row);
    bounds.minCol = std::min(bounds.minCol, cell.col);
    bounds.maxRow = std::max(bounds.maxRow, cell.row);
    bounds.maxCol = std::max(bounds.maxCol, cell.col);
  }
  return bounds;
}

void CGridModel::ClearSelection() {
  // The range of -1 is invalid on purpose: old cells are deselected and no new ones added.
  SetSelectedRange(-1, -1, -1, -1, FALSE);
  SetFocusCell(-1, -1);
}

void CGridModel::SelectEveryCell() {
  if (m_selectionEnabled)
    SetSelectedRange(m_fixedRowCount, m_fixedColumnCount, m_rowCount - 1, m_columnCount - 1, FALSE);
}

void CGridModel::TrackSelection(GRID_CELL_ID cell) {
  if (!m_selectionEnabled) return;
  switch (m_mouseMode) {
    case GridMouseSelectAll: SelectEveryCell(); break;
    case GridMouseSelectColumns: ExtendColumnSelection(cell); break;
    case GridMouseSelectRows: ExtendRowSelection(cell); break;
    case GridMouseSelectCells: ExtendCellSelection(cell); break;
    default: break;
  }
}

// The selection runs from the first row that is not fixed to the last, so just the column of the
// given cell matters.
void CGridModel::ExtendColumnSelection(GRID_CELL_ID cell) {
  if (!m_selectionEnabled || !IsValidCell(cell) || cell.col < m_fixedColumnCount) return;
  const GRID_CELL_ID a = m_selectionStart;
  SetSelectedRange(m_fixedRowCount, std::min(a.col, cell.col), m_rowCount - 1, std::max(a.col, cell.col));
}

void CGridModel::ExtendRowSelection(GRID_CELL_ID cell) {
  if (!m_selectionEnabled || !IsValidCell(cell) || cell.row < m_fixedRowCount) return;
  const GRID_CELL_ID a = m_selectionStart;
  // In this mode the start row is ignored: from row 3 to row 6 selects row 6 alone instead of rows
  // 3 to 6.
  const bool oneRow = m_wholeRowSelection && m_oneRowSelection;
  SetSelectedRange(oneRow ? cell.row : std::min(a.row, cell.row), m_fixedColumnCount,
                   oneRow ? cell.row : std::max(a.row, cell.row), m_columnCount - 1);
}

void CGridModel::ExtendCellSelection(GRID_CELL_ID cell) {
  if (!m_selectionEnabled || !IsValidCell(cell) || IsFixedCell(cell.row, cell.col)) return;
  const GRID_CELL_ID a = m_selectionStart;
  // The cell may lie above or left of the start, but SetSelectedRange needs ascending limits:
  // start 5, 4 and cell 2, 6 give rows 2 to 5 and columns 4 to 6.
  SetSelectedRange(std::min(a.row, cell.row), std::min(a.col, cell.col), std::max(a.row, cell.row),
                   std::max(a.col, cell.col));
}
