// The mouse: presses, releases, double clicks, the machine-preset popup menu, the
// wheel and clicks on heading cells.
#include "grid/win/GridCtrl.h"

#include "model/Globals.h"

namespace {
const char kDeletePresetCn[] = "删除 机器预置场景(&D)";
const char kDeletePresetEn[] = "Delete Machine Preset(&D)";
}  // namespace

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // Read before SetFocus below changes it: a press that merely brings the focus to the grid must
  // not start a drag.
  const HWND hadFocus = ::GetFocus();
  m_mouseMode = GridMouseSelectRows;
  m_downPoint = point;
  m_downCell = CellAtPoint(point, TRUE);
  if (m_downCell.row == 0) return;  // the heading row does nothing more
  // A press in column 0 counts as one in column 1 of the same row.
  if (m_downCell.col == 0) m_downCell.col = 1;
  if (!IsValidCell(m_downCell)) return;
  m_selectionStart = (nFlags & MK_SHIFT) ? m_focusCell : m_downCell;
  // Whether the press may start a drag depends on the cell as it was before the press;
  // the press itself always selects it.
  const bool wasSelected = (GetItemState(m_downCell.row, m_downCell.col) & GRID_CELL_SELECTED) != 0;
  SetFocus();
  SetFocusCell(-1, -1);
  SetFocusCellId(m_downCell);
  SetItemState(m_downCell.row, m_downCell.col, GRID_CELL_SELECTED);
  Invalidate(TRUE);
  if (m_dragDropEnabled && hadFocus == m_hWnd && wasSelected) {
    // Returns without capturing the mouse or starting a new selection, because the press may turn
    // into a drag. If the button comes up in this mode, OnLButtonUp clears the selection.
    m_mouseMode = GridMousePendingDrag;
    return;
  }
  SetCapture();
  m_previousSelection.clear();
  // A Ctrl press carries the cells selected so far over into m_previousSelection; other presses
  // leave it empty.
  if (nFlags & MK_CONTROL) m_previousSelection = m_selectedCells;
  if (m_downCell.row < m_fixedRowCount) {
    OnFixedRowClick(m_downCell);
    return;
  }
  if (m_downCell.col < m_fixedColumnCount) return;
  m_mouseMode = m_wholeRowSelection ? GridMouseSelectRows : GridMouseSelectCells;
  TrackSelection(m_downCell);
}

void CGridCtrl::OnLButtonUp(UINT, CPoint) {
  Default();
  ::ClipCursor(nullptr);
  // A press that ended early, such as a pending drag, took no capture, so there is none to release
  // here.
  if (::GetCapture() == m_hWnd) {
    ::ReleaseCapture();
    if (m_autoScrollTimer) KillTimer(m_autoScrollTimer);
    m_autoScrollTimer = 0;
  }
  // A double click only sets this mode; the editor opens when the button comes up for the second
  // time.
  if (m_mouseMode == GridMousePendingEdit) OnEditCell(m_focusCell.row, m_focusCell.col, VK_LBUTTON);
  else if (m_mouseMode == GridMousePendingDrag) ClearSelection();
  m_mouseMode = GridMouseIdle;
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  HWND owner = ::GetParent(m_hWnd);
  // The click reaches the parent as a button's BN_CLICKED would. It is posted, so the parent
  // handles it after this method has finished.
  if (IsValidCell(m_downCell) && owner && ::IsWindow(owner))
    ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point) {
  GRID_CELL_ID cell = CellAtPoint(point, TRUE);
  // The release of the first click has put the mode back to idle, so another mode means that a
  // different mouse action is still under way.
  if (!IsValidCell(cell) || m_mouseMode != GridMouseIdle) return;
  if (m_editable) {
    if (IsValidCell(m_downCell) && !IsFixedCell(m_downCell.row, m_downCell.col)) {
      SetFocus();
      SetCapture();
      // Keeps the focus off the headings. With one fixed column, a double click in column 0 has
      // m_downCell in column 1, so it passes the test above, and the focus goes to max(0, 1) = 1.
      SetFocusCell(std::max(cell.row, m_fixedRowCount), std::max(cell.col, m_fixedColumnCount));
      m_mouseMode = GridMousePendingEdit;
    }
    return;
  }
  cell = CellAtPoint(point, TRUE);
  if (!IsValidCell(cell) || cell.row < m_fixedRowCount || cell.col > m_fixedColumnCount) return;
  OnEditCell(cell.row, cell.col, VK_LBUTTON);
  m_focusCell = m_downCell;  // without repainting or notifying
  NotifyParent(cell.row, cell.col, GRID_NM_DBLCLK);
}

void CGridCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
  m_mouseMode = GridMouseSelectRows;
  m_downPoint = point;
  m_downCell = CellAtPoint(point, TRUE);
  if (m_downCell.row == 0 || !IsValidCell(m_downCell)) return;
  m_selectionStart = (nFlags & MK_SHIFT) ? m_focusCell : m_downCell;
  SetFocus();
  if (m_downCell == m_focusCell) {
    m_mouseMode = GridMousePendingEdit;
  } else {
    SetFocusCell(-1, -1);
    TrackSelection(m_downCell);
  }
  // Set before the menu opens, since the parent may ask for the cell through GetRightClickCell
  // when it handles the chosen command.
  m_rightClickCell = m_downCell;
  ShowPresetMenu(point);
}

void CGridCtrl::ShowPresetMenu(CPoint) {
  CPoint screen;
  ::GetCursorPos(&screen);
  // The text is set again at each opening, so the item follows a change of g_bChinese. The menu
  // belongs to the parent, which therefore gets the command.
  m_presetMenu.ModifyMenu(ID_MACHINE_PRESET_DELETE, MF_BYCOMMAND | MF_STRING, ID_MACHINE_PRESET_DELETE,
                          g_bChinese ? kDeletePresetCn : kDeletePresetEn);
  m_presetMenu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, GetParent());
  // No right-button release reaches the grid: the press is over once the menu has
  // closed, so the keys and double clicks work again.
  m_mouseMode = GridMouseIdle;
}

// With whole-row selection a heading click sorts, if sorting is enabled; otherwise it selects the
// column, or everything when the cell is also in a fixed column.
void CGridCtrl::OnFixedRowClick(GRID_CELL_ID cell) {
  if (!IsValidCell(cell)) return;
  if (m_wholeRowSelection) {
    if (!m_sortOnHeaderClick) return;
    HCURSOR old = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // A repeated click turns the order round and a new column starts ascending: after another sort
    // column, clicking 2, 2, 3 gives 2 ascending, 2 descending, 3 ascending.
    if (cell.col == m_sortColumn) {
      m_sortAscending = !m_sortAscending;
    } else {
      m_sortAscending = TRUE;
      m_sortColumn = cell.col;
    }
    SortByText(m_sortColumn, m_sortAscending);
    Invalidate(TRUE);
    ::SetCursor(old);
    return;
  }
  m_mouseMode = cell.col < m_fixedColumnCount ? GridMouseSelectAll : GridMouseSelectColumns;
  TrackSelection(cell);
}

void CGridCtrl::OnFixedColumnClick(GRID_CELL_ID cell) {
  if (!IsValidCell(cell)) return;
  m_mouseMode = cell.row < m_fixedRowCount ? GridMouseSelectAll : GridMouseSelectRows;
  TrackSelection(cell);
}

BOOL CGridCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // The value -1 is the system setting for a page per notch; one notch is a delta of 120.
  if (m_wheelScrollLines == -1) {
    const int n = zDelta / 120;
    for (int i = 0; i < (n > 0 ? n : -n); ++i) PostMessage(WM_VSCROLL, n > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
  } else {
    // At 3 lines per notch, a delta of 120 gives 3 steps up and -120 gives 3 down. The division
    // drops fractions, so a delta of 30 gives 0 steps. Each step is posted and arrives in
    // OnVScroll.
    const int n = zDelta * m_wheelScrollLines / 120;
    for (int i = 0; i < (n > 0 ? n : -n); ++i) PostMessage(WM_VSCROLL, n > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  }
  return static_cast<BOOL>(Default());
}

void CGridCtrl::OnMouseMove(UINT, CPoint) {}
