// Counts, rows and columns, the cells and their items, sizes and modified marks.
#include "grid/GridModel.h"

#include <cstring>

// Virtual calls made here run this class's versions, so a derived CreateCell does not make these
// first cells. The fixed counts come last because they may raise the totals.
CGridModel::CGridModel(int nRows, int nCols, int nFixedRows, int nFixedCols) {
  SetRowCount(nRows);
  SetColumnCount(nCols);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
}

CGridModel::~CGridModel() {
  // Derived hooks are gone by now: free the cells without notifying anyone.
  for (auto &row : m_rows)
    for (CGridCellData *cell : row) delete cell;
}

// ---- counts -----------------------------------------------------------------------

BOOL CGridModel::SetRowCount(int nRows) {
  // A negative count is refused before anything changes, and an equal one succeeds with nothing to
  // do.
  if (nRows < 0) return FALSE;
  if (nRows == m_rowCount) return TRUE;
  if (nRows < m_fixedRowCount) m_fixedRowCount = nRows;
  // The focus is dropped before the cells are freed, while its old cell can still be looked up.
  if (m_focusCell.row >= nRows) SetFocusCell(-1, -1);
  for (int r = nRows; r < m_rowCount; ++r) {
    for (int c = 0; c < m_columnCount; ++c) {
      // EmptyCell takes the cell out of the selection map, and it finds the cell by row and
      // column. So it must run before the delete and before m_rowCount is lowered.
      EmptyCell(m_rows[r][c], r, c);
      delete m_rows[r][c];
    }
  }
  const int old = m_rowCount;
  m_rowCount = nRows;
  m_rows.resize(nRows);
  m_rowHeights.resize(nRows, m_defaultRowHeight);
  // Going from 3 to 5 rows makes rows 3 and 4 in that order: row 3 takes its formats from row 2,
  // then row 4 from row 3. The new count is already set, so the cells being made lie inside the
  // grid.
  for (int r = old; r < nRows; ++r) {
    m_rowHeights[r] = m_defaultRowHeight;
    // The row is filled with nulls first, so its slots can be indexed while CreateCell runs.
    m_rows[r].assign(m_columnCount, nullptr);
    for (int c = 0; c < m_columnCount; ++c) m_rows[r][c] = CreateCell(r, c);
  }
  if (HasWindow() && m_redrawEnabled) {
    UpdateScrollBars();
    InvalidateGrid();
  }
  return TRUE;
}

// The counterpart of SetRowCount. Here each row is shortened or lengthened, and the old column
// count stays in force until the surplus cells have been emptied and deleted.
BOOL CGridModel::SetColumnCount(int nCols) {
  if (nCols < 0) return FALSE;
  if (nCols == m_columnCount) return TRUE;
  if (nCols < m_fixedColumnCount) m_fixedColumnCount = nCols;
  if (m_focusCell.col >= nCols) SetFocusCell(-1, -1);
  for (int r = 0; r < m_rowCount; ++r) {
    for (int c = nCols; c < m_columnCount; ++c) {
      EmptyCell(m_rows[r][c], r, c);
      delete m_rows[r][c];
    }
  }
  const int old = m_columnCount;
  m_columnCount = nCols;
  m_columnWidths.resize(nCols, m_defaultColumnWidth);
  for (int c = old; c < nCols; ++c) m_columnWidths[c] = m_defaultColumnWidth;
  // Rows are filled from the top, so a format in the row above can pass down a new column.
  for (int r = 0; r < m_rowCount; ++r) {
    m_rows[r].resize(nCols, nullptr);
    for (int c = old; c < nCols; ++c) m_rows[r][c] = CreateCell(r, c);
  }
  if (HasWindow() && m_redrawEnabled) {
    UpdateScrollBars();
    InvalidateGrid();
  }
  return TRUE;
}

// Asking for more fixed rows than there are adds rows: 3 fixed rows in a grid of 2 first make it 3
// rows long. Lowering the number leaves the total alone.
BOOL CGridModel::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows < 0) return FALSE;
  if (nFixedRows > m_rowCount && !SetRowCount(nFixedRows)) return FALSE;
  // A fixed cell may not hold the focus, so a focus cell that becomes a heading loses it.
  if (m_focusCell.row >= 0 && m_focusCell.row < nFixedRows) SetFocusCell(-1, -1);
  m_fixedRowCount = nFixedRows;
  if (HasWindow() && m_redrawEnabled) InvalidateGrid();
  return TRUE;
}

BOOL CGridModel::SetFixedColumnCount(int nFixedCols) {
  if (nFixedCols < 0) return FALSE;
  if (nFixedCols > m_columnCount && !SetColumnCount(nFixedCols)) return FALSE;
  if (m_focusCell.col >= 0 && m_focusCell.col < nFixedCols) SetFocusCell(-1, -1);
  m_fixedColumnCount = nFixedCols;
  if (HasWindow() && m_redrawEnabled) InvalidateGrid();
  return TRUE;
}

// ---- inserting and deleting -------------------------------------------------------

int CGridModel::InsertColumn(const char *heading, UINT format, int nColumn) {
  // Only a negative index appends; an index equal to the column count is refused.
  if (nColumn >= m_columnCount) return -1;
  // The selection map is keyed by row and column number, and the shift would leave its keys
  // pointing at other cells.
  ClearSelection();
  // The heading is stored in row 0, so an empty grid gets one row first.
  if (m_rowCount == 0) SetRowCount(1);
  const int col = nColumn < 0 ? m_columnCount : nColumn;
  m_columnWidths.insert(m_columnWidths.begin() + col, 0);
  ++m_columnCount;  // CreateCell looks at the column count
  // Every row gets its empty slot before any cell is made, so all rows match the new column count
  // when CreateCell runs.
  for (int r = 0; r < m_rowCount; ++r) m_rows[r].insert(m_rows[r].begin() + col, nullptr);
  for (int r = 0; r < m_rowCount; ++r) m_rows[r][col] = CreateCell(r, col);
  SetItemText(0, col, heading);
  // Replaces the format that CreateCell copied from above, so the whole column follows the
  // argument.
  for (int r = 0; r < m_rowCount; ++r) m_rows[r][col]->format = format;
  // The column is as wide as its heading in bold; the default width is not used here.
  m_columnWidths[col] = GetTextExtent(heading, TRUE).cx;
  if (m_focusCell.col > col) ++m_focusCell.col;
  UpdateScrollBars();
  return col;
}

// Works as InsertColumn does, turned by ninety degrees: the heading goes into column 0 and sets
// the row height. There is no format argument, so the cells keep the one CreateCell copies from
// the row above.
int CGridModel::InsertRow(const char *heading, int nRow) {
  if (nRow >= m_rowCount) return -1;
  ClearSelection();
  if (m_columnCount == 0) SetColumnCount(1);
  const int row = nRow < 0 ? m_rowCount : nRow;
  m_rowHeights.insert(m_rowHeights.begin() + row, 0);
  m_rows.insert(m_rows.begin() + row, std::vector<CGridCellData *>(m_columnCount, nullptr));
  ++m_rowCount;
  for (int c = 0; c < m_columnCount; ++c) m_rows[row][c] = CreateCell(row, c);
  SetItemText(row, 0, heading);
  m_rowHeights[row] = GetTextExtent(heading, TRUE).cy;
  if (m_focusCell.row > row) ++m_focusCell.row;
  UpdateScrollBars();
  return row;
}

BOOL CGridModel::DeleteColumn(int nColumn) {
  if (nColumn < 0 || nColumn >= m_columnCount) return FALSE;
  ClearSelection();
  for (int r = 0; r < m_rowCount; ++r) {
    // While this loop runs, the rows already handled are one cell shorter than m_columnCount says.
    // GetCell checks the real length of a row for such moments.
    EmptyCell(m_rows[r][nColumn], r, nColumn);
    delete m_rows[r][nColumn];
    m_rows[r].erase(m_rows[r].begin() + nColumn);
  }
  m_columnWidths.erase(m_columnWidths.begin() + nColumn);
  --m_columnCount;
  // Deleting a fixed column leaves one fixed column fewer, so no ordinary column slides into the
  // headings.
  if (m_fixedColumnCount > nColumn) --m_fixedColumnCount;
  // The focus follows its cell: with the focus in column 5, deleting column 2 moves it to 4. If
  // its own column goes, the focus is reset.
  if (m_focusCell.col == nColumn) m_focusCell = GRID_CELL_ID();
  else if (m_focusCell.col > nColumn) --m_focusCell.col;
  UpdateScrollBars();
  return TRUE;
}

BOOL CGridModel::DeleteRow(int nRow) {
  if (nRow < 0 || nRow >= m_rowCount) return FALSE;
  ClearSelection();
  for (int c = 0; c < m_columnCount; ++c) {
    EmptyCell(m_rows[nRow][c], nRow, c);
    delete m_rows[nRow][c];
  }
  // The row is taken out only after all its cells were emptied, since EmptyCell looks them up by
  // the old row number.
  m_rows.erase(m_rows.begin() + nRow);
  m_rowHeights.erase(m_rowHeights.begin() + nRow);
  --m_rowCount;
  if (m_fixedRowCount > nRow) --m_fixedRowCount;
  if (m_focusCell.row == nRow) m_focusCell = GRID_CELL_ID();
  else if (m_focusCell.row > nRow) --m_focusCell.row;
  UpdateScrollBars();
  return TRUE;
}

BOOL CGridModel::DeleteNonFixedRows() {
  // Runs from the bottom up, so the row numbers still to be visited do not shift.
  for (int r = m_rowCount - 1; r >= m_fixedRowCount; --r) DeleteRow(r);
  return TRUE;
}

BOOL CGridModel::DeleteAllItems() {
  ClearSelection();
  m_rowHeights.clear();
  m_columnWidths.clear();
  for (int r = 0; r < m_rowCount; ++r) {
    for (int c = 0; c < m_columnCount; ++c) {
      EmptyCell(m_rows[r][c], r, c);
      delete m_rows[r][c];
    }
  }
  m_rows.clear();
  m_focusCell = GRID_CELL_ID();
  // The counts fall to zero only after the loop, because EmptyCell reaches a cell only while its
  // row and column are valid.
  m_rowCount = m_columnCount = m_fixedRowCount = m_fixedColumnCount = 0;
  UpdateScrollBars();
  return TRUE;
}

// ---- cells ------------------------------------------------------------------------

BOOL CGridModel::IsValidCell(int row, int col) const {
  return row >= 0 && row < m_rowCount && col >= 0 && col < m_columnCount;
}

// Both ends belong to the range, so a single cell has equal minimum and maximum. A reversed range
// is invalid and is not put in order.
BOOL CGridModel::IsValidRange(const GRID_CELL_RANGE &r) const {
  return r.minRow >= 0 && r.minCol >= 0 && r.maxRow >= 0 && r.maxCol >= 0 && r.maxRow < m_rowCount &&
         r.maxCol < m_columnCount && r.minRow <= r.maxRow && r.minCol <= r.maxCol;
}

// The grid keeps ownership of the cell, and the pointer is good only until that cell is deleted.
// The vector lengths are checked besides the counts because the two can differ in the middle of a
// change.
CGridCellData *CGridModel::GetCell(int row, int col) const {
  if (!IsValidCell(row, col) || row >= static_cast<int>(m_rows.size())) return nullptr;
  const auto &cells = m_rows[row];
  return col < static_cast<int>(cells.size()) ? cells[col] : nullptr;
}

// Only the pointer is exchanged: the cell that was there is neither emptied nor freed, and the
// grid will delete the new one later.
BOOL CGridModel::SetCell(int row, int col, CGridCellData *pCell) {
  if (!IsValidCell(row, col)) return FALSE;
  m_rows[row][col] = pCell;
  return TRUE;
}

CGridCellData *CGridModel::CreateCell(int row, int col) {
  CGridCellData *cell = new CGridCellData;
  // A new cell takes over the format of the cell above it; in row 0, or with nothing above, the
  // format stays 0. The column must lie below m_columnCount, so callers raise the count first.
  if (row > 0 && col >= 0 && col < m_columnCount && row - 1 < static_cast<int>(m_rows.size()) &&
      col < static_cast<int>(m_rows[row - 1].size()) && m_rows[row - 1][col])
    cell->format = m_rows[row - 1][col]->format;
  cell->font = m_logFont;
  return cell;
}

// Clearing the state also takes the cell out of the selection map. The second text, the data, the
// image and the colours stay as they were.
void CGridModel::EmptyCell(CGridCellData *pCell, int row, int col) {
  SetItemState(row, col, 0);
  if (pCell) pCell->text.Empty();
}

BOOL CGridModel::SetItem(const GRID_ITEM *pItem) {
  if (!pItem) return FALSE;
  CGridCellData *cell = GetCell(pItem->row, pItem->col);
  if (!cell) return FALSE;
  // Only members named in the mask are written. The text bit changes the main text alone, whereas
  // SetItemText sets both texts.
  if (pItem->mask & GRID_MASK_TEXT) cell->text = pItem->text;
  if (pItem->mask & GRID_MASK_PARAM) cell->lParam = pItem->lParam;
  if (pItem->mask & GRID_MASK_IMAGE) cell->image = pItem->image;
  if (pItem->mask & GRID_MASK_STATE) cell->state = pItem->state;
  if (pItem->mask & GRID_MASK_FORMAT) cell->format = pItem->format;
  if (pItem->mask & GRID_MASK_BKCOLOUR) cell->backColour = pItem->backColour;
  if (pItem->mask & GRID_MASK_FGCOLOUR) cell->textColour = pItem->textColour;
  if (pItem->mask & GRID_MASK_FONT) cell->font = pItem->font;
  return TRUE;
}

BOOL CGridModel::GetItem(GRID_ITEM *pItem) const {
  if (!pItem) return FALSE;
  const CGridCellData *cell = GetCell(pItem->row, pItem->col);
  if (!cell) return FALSE;
  // The text is fetched through the virtual GetItemText, so an override decides what is reported;
  // the other members come straight from the cell.
  if (pItem->mask & GRID_MASK_TEXT) pItem->text = GetItemText(pItem->row, pItem->col);
  if (pItem->mask & GRID_MASK_PARAM) pItem->lParam = cell->lParam;
  if (pItem->mask & GRID_MASK_IMAGE) pItem->image = cell->image;
  if (pItem->mask & GRID_MASK_STATE) pItem->state = cell->state;
  if (pItem->mask & GRID_MASK_FORMAT) pItem->format = cell->format;
  if (pItem->mask & GRID_MASK_BKCOLOUR) pItem->backColour = cell->backColour;
  if (pItem->mask & GRID_MASK_FGCOLOUR) pItem->textColour = cell->textColour;
  if (pItem->mask & GRID_MASK_FONT) pItem->font = cell->font;
  return TRUE;
}

BOOL CGridModel::SetItemText(int row, int col, const char *text) {
  CGridCellData *cell = GetCell(row, col);
  if (!cell) return FALSE;
  cell->text = text;
  // Both texts are set, so a differing second text has to be stored after this call.
  cell->secondText = text;
  if (HasWindow()) InvalidateGrid();
  return TRUE;
}

CString CGridModel::GetItemText(int row, int col) const {
  const CGridCellData *cell = GetCell(row, col);
  return cell ? cell->text : CString();
}

BOOL CGridModel::SetItemSecondText(int row, int col, const char *text) {
  CGridCellData *cell = GetCell(row, col);
  if (!cell) return FALSE;
  cell->secondText = text;
  return TRUE;
}

CString CGridModel::GetItemSecondText(int row, int col) const {
  const CGridCellData *cell = GetCell(row, col);
  return cell ? cell->secondText : CString();
}

// The plain per-member setters and getters share one shape.
#define GRID_MEMBER_ACCESS(Name, Type, member, fallback)               \
  BOOL CGridModel::SetItem##Name(int row, int col, Type value) {       \
    CGridCellData *cell = GetCell(row, col);                           \
    if (!cell) return FALSE;                                           \
    cell->member = value;                                              \
    return TRUE;                                                       \
  }                                                                    \
  Type CGridModel::GetItem##Name(int row, int col) const {             \
    const CGridCellData *cell = GetCell(row, col);                     \
    return cell ? cell->member : fallback;                             \
  }
// The last argument is what the getter returns outside the grid, and it equals the starting value
// of that member in CGridCellData. The setters do not repaint.
GRID_MEMBER_ACCESS(Data, LPARAM, lParam, 0)
GRID_MEMBER_ACCESS(Image, int, image, -1)
GRID_MEMBER_ACCESS(Format, UINT, format, 0)
GRID_MEMBER_ACCESS(BackColour, COLORREF, backColour, GRID_CLR_DEFAULT)
GRID_MEMBER_ACCESS(TextColour, COLORREF, textColour, GRID_CLR_DEFAULT)
#undef GRID_MEMBER_ACCESS

BOOL CGridModel::SetItemState(int row, int col, UINT state) {
  CGridCellData *cell = GetCell(row, col);
  if (!cell) return FALSE;
  const DWORD key = CellKey(row, col);
  // The map is touched only when the selected bit changes, which keeps it in step with the cell.
  // The state is replaced as a whole, so to add one bit a caller must first read the old state.
  const bool was = (cell->state & GRID_CELL_SELECTED) != 0;
  const bool now = (state & GRID_CELL_SELECTED) != 0;
  if (was && !now) m_selectedCells.erase(key);
  if (!was && now) m_selectedCells[key] = GRID_CELL_ID(row, col);
  cell->state = state;
  return TRUE;
}

UINT CGridModel::GetItemState(int row, int col) const {
  const CGridCellData *cell = GetCell(row, col);
  return cell ? cell->state : 0;
}

BOOL CGridModel::SetItemFont(int row, int col, const GRID_LOGFONT *pFont) {
  CGridCellData *cell = GetCell(row, col);
  if (!cell || !pFont) return FALSE;
  cell->font = *pFont;
  return TRUE;
}

const GRID_LOGFONT *CGridModel::GetItemFont(int row, int col) const {
  const CGridCellData *cell = GetCell(row, col);
  // Outside the grid the caller gets the grid's own font, so the result is never null.
  return cell ? &cell->font : &m_logFont;
}

BOOL CGridModel::IsCellEditable(int row, int col) const {
  return m_editable && !(GetItemState(row, col) & GRID_CELL_READ_ONLY);
}

void CGridModel::AllowEditing(BOOL bEditable) {
  m_editable = bEditable;
  SetFocusCellId(m_focusCell);
}

// ---- modified marks ---------------------------------------------------------------

// Row or column -1 (not given) means the whole grid; row 0 and column 0 are cells.
void CGridModel::SetModified(BOOL bModified, int row, int col) {
  if (row < 0 || col < 0) {
    m_modified = bModified;
  } else if (CGridCellData *cell = GetCell(row, col)) {
    // Marking a cell marks the grid too. Clearing one cell leaves the grid marked, even if it was
    // the last marked cell.
    if (bModified) {
      cell->state |= GRID_CELL_MODIFIED;
      m_modified = TRUE;
    } else {
      cell->state &= ~GRID_CELL_MODIFIED;
    }
  }
  // An unmarked grid holds no marked cells, so clearing the grid's mark clears them all.
  if (!m_modified)
    for (auto &cells : m_rows)
      for (CGridCellData *cell : cells) cell->state &= ~GRID_CELL_MODIFIED;
}

BOOL CGridModel::GetModified(int row, int col) const {
  if (row < 0 || col < 0) return m_modified;
  return (GetItemState(row, col) & GRID_CELL_MODIFIED) != 0;
}
