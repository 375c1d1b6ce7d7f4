// Clipboard text: the selection as lines of tab-separated fields, pasting such text
// back, and cutting the selected cells.
#include "grid/GridModel.h"

BOOL CGridModel::BuildClipboardText(CString &text) const {
  text.Empty();
  const GRID_CELL_RANGE bounds = GetSelectionBounds();
  if (!IsValidRange(bounds)) return FALSE;
  for (int r = bounds.minRow; r <= bounds.maxRow; ++r) {
    for (int c = bounds.minCol; c <= bounds.maxCol; ++c) {
      const CGridCellData *cell = GetCell(r, c);
      if (cell && (cell->state & GRID_CELL_SELECTED)) {
        const CString field = GetItemText(r, c);
        text += field.IsEmpty() ? CString(" ") : field;
      }
      if (c < bounds.maxCol) text += '\t';
    }
    if (r < bounds.maxRow) text += '\n';
  }
  return TRUE;
}

// Fields are separated by runs of tabs, commas and line feeds, and trimmed. The
// separators are ASCII, which never occurs inside a UTF-8 sequence.
void CGridModel::SplitPastedLine(const CString &line, std::vector<CString> &fields) {
  fields.clear();
  int pos = 0;
  for (CString token = line.Tokenize("\t,\n", pos); pos >= 0; token = line.Tokenize("\t,\n", pos))
    fields.push_back(token.Trim());
}

BOOL CGridModel::PasteText(GRID_CELL_ID start, const CString &text) {
  if (!IsValidCell(start) || !IsCellEditable(start)) return FALSE;
  CString rest = text;
  std::vector<CString> fields;
  for (int n = 0;; ++n) {
    const int lf = rest.Find('\n');
    CString line = lf < 0 ? rest : rest.Left(lf);
    rest = lf < 0 ? CString() : rest.Mid(lf + 1);
    if (line.IsEmpty() && lf >= 0) line = " ";
    SplitPastedLine(line, fields);
    for (size_t k = 0; k < fields.size(); ++k) {
      const GRID_CELL_ID target(start.row + n, start.col + static_cast<int>(k));
      // Every target is checked: read-only and heading cells keep their text.
      if (!IsValidCell(target) || !IsCellEditable(target) || IsFixedCell(target.row, target.col)) continue;
      NotifyParent(target.row, target.col, GRID_LVN_BEGINLABELEDIT);
      SetItemText(target.row, target.col, fields[k]);
      SetModified(TRUE, target.row, target.col);
      NotifyParent(target.row, target.col, GRID_LVN_ENDLABELEDIT);
      SetItemState(target.row, target.col, GetItemState(target.row, target.col) & ~GRID_CELL_SELECTED);
    }
    if (lf < 0) break;
  }
  InvalidateGrid();
  return TRUE;
}

void CGridModel::CutSelectedText() {
  if (!m_editable) return;
  const auto selected = m_selectedCells;  // EmptyCell takes cells out of the map
  for (const auto &entry : selected) {
    const GRID_CELL_ID cell = entry.second;
    CGridCellData *data = GetCell(cell.row, cell.col);
    if (!data || !IsCellEditable(cell)) continue;
    NotifyParent(cell.row, cell.col, GRID_LVN_BEGINLABELEDIT);
    EmptyCell(data, cell.row, cell.col);
    SetModified(TRUE, cell.row, cell.col);
    NotifyParent(cell.row, cell.col, GRID_LVN_ENDLABELEDIT);
  }
  InvalidateGrid();
}
