// The keyboard: moving the focus cell, Delete, typing into a cell and the end of an
// in-place edit.
#include "grid/GridModel.h"

// Turns keys into focus moves, selection changes and in-place edits. OnKeyDown asks MoveByKey for
// the target cell, selects it and scrolls it into view if needed. MoveByKey leaves m_focusCell
// alone, but it scrolls for the paging keys and carries out Delete itself. OnChar opens an editor
// through OnEditCell; when that editor closes, OnEndEdit stores the text and, if a movement key
// ended it, replays the key through OnKeyDown and opens the next editor.
GRID_CELL_ID CGridModel::MoveByKey(UINT nChar, BOOL &bLineChanged) {
  GRID_CELL_ID n = m_focusCell;
  const int lastRow = m_rowCount - 1, lastCol = m_columnCount - 1;
  switch (nChar) {
    case GridKey::Tab:
      if (IsKeyHeld(GridKey::Shift)) {
        // Going back stops at the first cell that is not fixed, while plain Tab wraps from the
        // last cell to the first.
        if (n.col - 1 >= m_fixedColumnCount) {
          --n.col;
        } else if (n.row - 1 >= m_fixedRowCount) {
          --n.row;
          n.col = lastCol;
          bLineChanged = TRUE;
        }
        if (n == m_focusCell) DefaultKeyHandling();
      } else {
        if (n.col < lastCol) {
          ++n.col;
        } else {
          n.row = n.row < lastRow ? n.row + 1 : m_fixedRowCount;
          n.col = m_fixedColumnCount;
          bLineChanged = TRUE;
        }
        DefaultKeyHandling();
      }
      break;
    case GridKey::Down: n.row = n.row < lastRow ? n.row + 1 : m_fixedRowCount; break;
    // Up and Down wrap round between the first scrollable row and the last; Left and Right stop at
    // the ends of the row.
    case GridKey::Up: n.row = n.row - 1 >= m_fixedRowCount ? n.row - 1 : lastRow; break;
    case GridKey::Right: if (n.col < lastCol) ++n.col; break;
    case GridKey::Left: if (n.col - 1 >= m_fixedColumnCount) --n.col; break;
    case GridKey::Next:
    case GridKey::Prior: {
      const int before = GetFirstScrolledCell().row;
      const bool down = nChar == GridKey::Next;
      SendScroll(GridScroll::Vert, down ? GridScroll::PageDown : GridScroll::PageUp);
      // The focus moves by as many rows as the view really did: if the first row goes from 3 to
      // 12, focus row 7 becomes 16. If the view could not move, the focus goes to the last or
      // first row instead.
      const int d = GetFirstScrolledCell().row - before;
      if (down) n.row = d != 0 ? std::min(n.row + d, lastRow) : lastRow;
      else n.row = d != 0 ? std::max(n.row + d, m_fixedRowCount) : m_fixedRowCount;
      break;
    }
    case GridKey::Home:
      SendScroll(GridScroll::Vert, GridScroll::Top);
      n.row = m_fixedRowCount;
      break;
    case GridKey::End:
      SendScroll(GridScroll::Vert, GridScroll::Bottom);
      n.row = lastRow;
      break;
    case GridKey::Delete:
      // The cell is cleared in place and n stays as it was, so OnKeyDown returns without touching
      // the selection.
      if (!(GetItemState(n.row, n.col) & GRID_CELL_READ_ONLY)) {
        SetItemText(n.row, n.col, "");
        SetModified(TRUE, n.row, n.col);
        NotifyParent(n.row, n.col, GRID_LVN_DELETEITEM);
        RepaintCell(n.row, n.col);
      }
      break;
    default: DefaultKeyHandling(); break;
  }
  return n;
}

// Scrolls one step further in the direction of the move. OnKeyDown calls it after EnsureVisible,
// and not after a wrap to the other end.
void CGridModel::ScrollAfterMove(UINT nChar, BOOL bLineChanged) {
  switch (nChar) {
    case GridKey::Right: SendScroll(GridScroll::Horz, GridScroll::LineDown); break;  // line right
    case GridKey::Left: SendScroll(GridScroll::Horz, GridScroll::LineUp); break;    // line left
    case GridKey::Down: SendScroll(GridScroll::Vert, GridScroll::LineDown); break;
    case GridKey::Up: SendScroll(GridScroll::Vert, GridScroll::LineUp); break;
    case GridKey::Tab:
      if (IsKeyHeld(GridKey::Shift)) {
        if (bLineChanged) {
          SendScroll(GridScroll::Vert, GridScroll::LineUp);
          // Shift+Tab went to the last column of the row above, so the view has to jump to the far
          // right.
          SetScrollPosition(GridScroll::Horz, m_hScrollMax);
        } else {
          SendScroll(GridScroll::Horz, GridScroll::LineUp);
        }
      } else if (bLineChanged) {
        SendScroll(GridScroll::Vert, GridScroll::LineDown);
        SetScrollPosition(GridScroll::Horz, 0);
      } else {
        SendScroll(GridScroll::Horz, GridScroll::LineDown);
      }
      break;
    default: break;
  }
}

void CGridModel::OnKeyDown(UINT nChar, UINT, UINT) {
  // Without a valid focus cell there is nothing to move from, and the shortcuts below are not
  // reached either.
  if (!IsValidCell(m_focusCell)) {
    DefaultKeyHandling();
    return;
  }
  if (IsKeyHeld(GridKey::Control)) {
    switch (nChar) {
      case 'A': OnEditSelectAll(); break;
      case 'C': OnEditCopy(); break;
      case 'V': OnEditPaste(); break;
      case 'X': OnEditCut(); break;
      default: break;
    }
  }
  BOOL lineChanged = FALSE;
  const GRID_CELL_ID old = m_focusCell;
  const GRID_CELL_ID n = MoveByKey(nChar, lineChanged);
  if (n == m_focusCell) return;
  const bool backwards = nChar == GridKey::Up || (nChar == GridKey::Tab && IsKeyHeld(GridKey::Shift));
  const bool forwards = nChar == GridKey::Down || (nChar == GridKey::Tab && !IsKeyHeld(GridKey::Shift));
  // A forward key that lands on a smaller row number, or a backward key on a larger one, has gone
  // round the end: Down from row 9 of 10 to row 1, for example.
  const bool wrapped = (forwards && n.row < old.row) || (backwards && n.row > old.row);
  if (m_mouseMode == GridMouseIdle) {
    m_previousSelection.clear();
    // TrackSelection chooses its method by the mouse mode, so a mode is set just for this call and
    // put back to idle afterwards. With m_selectionStart equal to n, the selection becomes this
    // one cell or its whole row.
    m_mouseMode = m_wholeRowSelection ? GridMouseSelectRows : GridMouseSelectCells;
    m_selectionStart = n;
    SetFocusCell(-1, -1);
    m_focusCell = n;  // set directly: no focus mark and no LVN_ITEMCHANGED
    TrackSelection(n);
    m_mouseMode = GridMouseIdle;
  }
  if (IsCellVisible(n)) return;
  EnsureVisible(n.row, n.col);
  // The step beyond keeps the next cell in sight; after a wrap round to the other
  // end of the grid it would hide the new focus cell again.
  if (!wrapped) ScrollAfterMove(nChar, lineChanged);
  InvalidateGrid();
}

// Typing opens the editor and hands it the character. Control combinations, an active mouse mode,
// and Tab when m_wantsTab is set do not.
void CGridModel::OnChar(UINT nChar, UINT, UINT) {
  if (!IsKeyHeld(GridKey::Control) && m_mouseMode == GridMouseIdle && (!m_wantsTab || nChar != GridKey::Tab))
    OnEditCell(m_focusCell.row, m_focusCell.col, nChar);
  DefaultKeyHandling();
}

void CGridModel::OnEndEdit(int row, int col, const char *text, UINT lastKey) {
  // The text is stored before the notification, so a parent that reads the cell in its handler
  // gets the new text.
  OnEndEditCell(row, col, text);
  InvalidateCell(GRID_CELL_ID(row, col));
  NotifyParent(row, col, GRID_LVN_ENDLABELEDIT);
  if (lastKey == GridKey::Tab || (lastKey >= GridKey::Prior && lastKey <= GridKey::Down)) {
    OnKeyDown(lastKey, 0, 0);
    // The next editor opens with its text selected, as after Tab, whichever key moved:
    // the codes of Page Up to Down are also those of typed characters (' ' to '(').
    OnEditCell(m_focusCell.row, m_focusCell.col, GridKey::Tab);
  }
}

// ---- editing ----------------------------------------------------------------------

void CGridModel::OnEditCell(int row, int col, UINT nFirstKey) {
  // Scrolling comes first because the bounds taken below depend on the scroll position.
  EnsureVisible(row, col);
  CRect bounds;
  if (!IsValidCell(row, col) || !IsCellEditable(row, col) || !IsCellVisible(row, col) ||
      !GetCellBounds(row, col, bounds))
    return;
  NotifyParent(row, col, GRID_LVN_BEGINLABELEDIT);
  const UINT format = GetItemFormat(row, col);
  DWORD style = 0;
  // Right wins if both alignment bits are set; with neither, the style stays 0.
  if (format & GridText::Right) style = GridText::EditRight;
  else if (format & GridText::Center) style = GridText::EditCenter;
  CreateInPlaceEditControl(bounds, style, GRID_EDITOR_ID, row, col, GetItemText(row, col), nFirstKey);
}

void CGridModel::OnEndEditCell(int row, int col, const char *text) {
  // Unchanged text must not mark the cell as modified.
  if (GetItemText(row, col) == text) return;
  SetModified(TRUE, row, col);
  SetItemText(row, col, text);
}

void CGridModel::CreateInPlaceEditControl(const CRect &, DWORD, UINT, int, int, const char *, UINT) {}
