// The grid model: counts and cells, focus and selection, the key table, notifications,
// editing starts, sorting and the cell search.
#include "tests/grid/FakeGrid.h"

#include <gtest/gtest.h>

namespace {

using Note = CFakeGrid::Note;

// The machine-preset manager's shape: 7 rows, 2 columns, one fixed row and column.
struct PresetGrid : CFakeGrid {
  // Rows 1 to 6 of column 1 are the only normal cells. The grid is 200 by 140 and the client area
  // 400 by 300, so nothing scrolls unless a test changes the client area.
  PresetGrid() : CFakeGrid(7, 2, 1, 1) {
    SetSizes(20, 100);
    Fill();
  }
};

TEST(GridModel, CountsKeepEveryRowAndColumnFilled) {
  CFakeGrid g(7, 2, 1, 1);
  EXPECT_EQ(7, g.GetRowCount());
  EXPECT_EQ(2, g.GetColumnCount());
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_NE(nullptr, g.GetCell(r, c));
  // Outside the grid, reading a cell gives null, reading a text gives an empty string and writing
  // returns FALSE; none of them adds a row.
  EXPECT_EQ(nullptr, g.GetCell(7, 0));
  EXPECT_EQ(nullptr, g.GetCell(-1, 0));
  EXPECT_EQ("", g.GetItemText(-1, 0));
  EXPECT_FALSE(g.SetItemText(7, 0, "x"));

  g.SetItemFormat(6, 1, 0x25);
  ASSERT_TRUE(g.SetRowCount(9));
  EXPECT_EQ(0x25u, g.GetItemFormat(7, 1));  // new rows take the format of the row above
  EXPECT_EQ(0x25u, g.GetItemFormat(8, 1));
  EXPECT_EQ(g.GetDefaultRowHeight(), g.GetRowHeight(8));

  // Row 8 is the last of nine, so cutting the count to eight removes exactly the focused row.
  g.SetFocusCell(8, 1);
  ASSERT_TRUE(g.SetRowCount(8));
  EXPECT_EQ(GRID_CELL_ID(), g.GetFocusCell());  // its row went away
  // A fixed count can't exceed its total: with no columns left, the one fixed column goes too, and
  // the same holds for rows below.
  ASSERT_TRUE(g.SetColumnCount(0));
  EXPECT_EQ(0, g.GetFixedColumnCount());
  ASSERT_TRUE(g.SetRowCount(0));
  EXPECT_EQ(0, g.GetFixedRowCount());

  CFakeGrid h(2, 2, 0, 0);
  ASSERT_TRUE(h.SetFixedRowCount(4));  // raises the row count first
  EXPECT_EQ(4, h.GetRowCount());
}

TEST(GridModel, InsertAndDeleteRowsAndColumns) {
  CFakeGrid g(0, 0, 0, 0);
  EXPECT_EQ(0, g.InsertColumn("No."));
  EXPECT_EQ(1, g.InsertColumn("Name"));
  EXPECT_EQ(1, g.GetRowCount());  // the first column made row 0
  EXPECT_EQ("Name", g.GetItemText(0, 1));
  // The column takes the width measured for its heading: four characters of 7 in the fake font.
  EXPECT_EQ(7 * 4, g.GetColumnWidth(1));
  EXPECT_EQ(1, g.InsertColumn("Mid", 0x25, 1));
  EXPECT_EQ("Mid", g.GetItemText(0, 1));
  EXPECT_EQ("Name", g.GetItemText(0, 2));
  // There are three columns, so position 3 is just past the end. An explicit position there is
  // refused; appending is done by leaving the position out.
  EXPECT_EQ(-1, g.InsertColumn("x", 0, 3));

  EXPECT_EQ(1, g.InsertRow("1"));
  EXPECT_EQ(2, g.InsertRow("2"));
  // Inserting at 1 pushes the later rows down: the texts in column 0 are now "No.", "0", "1", "2".
  EXPECT_EQ(1, g.InsertRow("0", 1));
  EXPECT_EQ("0", g.GetItemText(1, 0));
  EXPECT_EQ("2", g.GetItemText(3, 0));
  EXPECT_EQ(0x25u, g.GetItemFormat(2, 1));  // formats come from the row above

  g.SetFixedRowCount(1);
  g.SetFixedColumnCount(2);
  // The focus is on the last cell of a 4 by 3 grid, so both deletions below shift or remove its
  // position.
  g.SetFocusCell(3, 2);
  EXPECT_TRUE(g.DeleteRow(1));
  // Column 0 is one of two fixed columns, so deleting it also lowers the fixed count to 1. The
  // deleted row 1 is a normal one and leaves the fixed row count alone.
  EXPECT_TRUE(g.DeleteColumn(0));
  EXPECT_EQ(1, g.GetFixedColumnCount());
  EXPECT_FALSE(g.DeleteRow(9));
  EXPECT_FALSE(g.DeleteColumn(-1));
  EXPECT_EQ(3, g.GetRowCount());
  EXPECT_EQ(2, g.GetColumnCount());
  EXPECT_TRUE(g.DeleteNonFixedRows());
  EXPECT_EQ(1, g.GetRowCount());
  EXPECT_TRUE(g.DeleteAllItems());
  // One sum checks four counts; none of them can be negative, so zero means all are zero.
  EXPECT_EQ(0, g.GetRowCount() + g.GetColumnCount() + g.GetFixedRowCount() + g.GetFixedColumnCount());
}

TEST(GridModel, ItemsStatesAndModifiedMarks) {
  CFakeGrid g(4, 4, 1, 1);
  ASSERT_TRUE(g.SetItemText(1, 1, "abc"));
  // The second text reads the same as the main text until it is given one of its own.
  EXPECT_EQ("abc", g.GetItemSecondText(1, 1));
  g.SetItemSecondText(1, 1, "second");
  g.EmptyCell(g.GetCell(1, 1), 1, 1);
  EXPECT_EQ("", g.GetItemText(1, 1));
  EXPECT_EQ("second", g.GetItemSecondText(1, 1));  // EmptyCell leaves the second text

  g.SetItemState(2, 3, GRID_CELL_SELECTED);
  EXPECT_TRUE(g.IsInSelectionMap(2, 3));
  // The key holds the column in the high word and the row in the low word.
  EXPECT_EQ(0x00030002u, CGridModel::CellKey(2, 3));
  g.SetItemState(2, 3, 0);
  EXPECT_FALSE(g.IsInSelectionMap(2, 3));
  GRID_ITEM item;
  item.row = 2;
  item.col = 2;
  item.mask = GRID_MASK_STATE;
  item.state = GRID_CELL_SELECTED;
  // Only the fields named in the mask are written. Code that needs the selection map to follow the
  // state has to use SetItemState instead.
  EXPECT_TRUE(g.SetItem(&item));
  EXPECT_EQ(GRID_CELL_SELECTED, g.GetItemState(2, 2));
  EXPECT_FALSE(g.IsInSelectionMap(2, 2));  // SetItem bypasses the map
  item.row = 9;
  EXPECT_FALSE(g.SetItem(&item));
  EXPECT_FALSE(g.SetItem(nullptr));

  // Row 0 and column 0 are cells like any other; -1 (not given) is the whole grid.
  g.SetModified(TRUE, 0, 3);
  EXPECT_TRUE(g.GetModified(0, 3));
  EXPECT_FALSE(g.GetModified(1, 3));
  g.SetModified(TRUE, 2, 0);
  EXPECT_TRUE(g.GetModified(2, 0));
  EXPECT_FALSE(g.GetModified(0, 0));
  // Without a cell, the question is about the grid's own flag, which marking a single cell also
  // sets.
  EXPECT_TRUE(g.GetModified());
  g.SetModified(FALSE, 0, 3);
  EXPECT_FALSE(g.GetModified(0, 3));
  EXPECT_TRUE(g.GetModified()) << "a cell's mark off leaves the grid's";
  g.SetModified(TRUE, 1, 3);
  EXPECT_TRUE(g.GetModified(1, 3));
  g.SetModified(FALSE);
  EXPECT_FALSE(g.GetModified(1, 3));  // clearing the grid flag clears every cell
}

TEST(GridModel, StretchSpreadsTheRemainderOverTheFirstColumns) {
  // Spare width 7 over three columns is 2 each with 1 left for the first: 103, 102, 102. With -7
  // the columns shrink the same way to 97, 98, 98, so the total matches the client width in both
  // directions.
  for (int spare : {7, -7}) {
    CFakeGrid g(1, 3, 0, 0);
    g.SetSizes(10, 100);
    g.client = CRect(0, 0, 300 + spare, 100);
    g.StretchColumnsToWindow();
    const int step = spare > 0 ? 1 : -1;
    EXPECT_EQ(100 + 3 * step, g.GetColumnWidth(0));
    EXPECT_EQ(100 + 2 * step, g.GetColumnWidth(1));
    EXPECT_EQ(100 + 2 * step, g.GetColumnWidth(2));
  }
}

TEST(GridFocus, OwnerFocusNotifiesBothSidesAndMarksTheCell) {
  PresetGrid g;
  g.SetFocusCell(1, 1);
  g.SetFocusCell(2, 1);
  // The first call reports only the new cell. The second reports the cell losing the focus as
  // CHANGING before it reports the new one as CHANGED.
  const std::vector<Note> expected = {{1, 1, GRID_LVN_ITEMCHANGED}, {1, 1, GRID_LVN_ITEMCHANGING},
                                      {2, 1, GRID_LVN_ITEMCHANGED}};
  EXPECT_EQ(expected, g.notes);
  EXPECT_EQ(GRID_CELL_FOCUSED, g.GetItemState(2, 1));
  EXPECT_EQ(0u, g.GetItemState(1, 1));
  g.notes.clear();
  g.SetFocusCell(2, 1);  // the same cell again: no notification
  EXPECT_TRUE(g.notes.empty());

  // With editing off the focus cell's state becomes exactly "selected".
  g.SetItemState(3, 1, GRID_CELL_READ_ONLY | GRID_CELL_MODIFIED);
  g.AllowEditing(FALSE);
  g.SetFocusCell(3, 1);
  EXPECT_EQ(GRID_CELL_SELECTED, g.GetItemState(3, 1));
}

TEST(GridSelection, RangesReplaceAndMergeTheEarlierSelection) {
  PresetGrid g;
  g.SetSelectedRange(1, 1, 2, 1);
  // Without this step the second range would simply replace the first, since merging uses the
  // remembered selection and not the current one.
  g.RememberSelection();
  g.SetSelectedRange(4, 1, 5, 1);
  EXPECT_EQ(4u, g.GetSelectedCount());  // merged with the remembered rows
  // The bounds enclose the selection but do not promise that it is solid: row 3 lies inside them
  // and is not selected.
  EXPECT_EQ(GRID_CELL_RANGE(1, 1, 5, 1), g.GetSelectionBounds());

  g.SetOneRowSelection(TRUE);  // no merging in one-row mode
  g.SetSelectedRange(4, 1, 4, 1);
  EXPECT_EQ(1u, g.GetSelectedCount());
  // A range of -1 selects nothing and clears what was selected.
  g.SetSelectedRange(-1, -1, -1, -1);
  EXPECT_EQ(0u, g.GetSelectedCount());
  // An empty selection gives inverted bounds: the minimum is left at the row and column counts, 7
  // and 2, and the maximum at -1. A loop from minimum to maximum then runs zero times.
  EXPECT_EQ(GRID_CELL_RANGE(7, 2, -1, -1), g.GetSelectionBounds());

  g.EnableSelection(FALSE);
  // With selection disabled the call leaves the selection empty.
  g.SelectEveryCell();
  EXPECT_EQ(0u, g.GetSelectedCount());
  g.EnableSelection(TRUE);
  g.SelectEveryCell();
  EXPECT_EQ(6u, g.GetSelectedCount());  // the non-fixed cells
}

TEST(GridSelection, WholeRowWithOneRowSelectsOnlyThePressedRow) {
  PresetGrid g;
  g.SetWholeRowSelection(TRUE);
  g.SetOneRowSelection(TRUE);
  g.SetFocusCell(2, 1);
  g.OnKeyDown(GridKey::Down, 1, 0);
  // Row 2 had the focus before the key, yet only row 3 is selected. Column 1 is the only normal
  // column, so the whole row is a single cell here.
  EXPECT_EQ(GRID_CELL_RANGE(3, 1, 3, 1), g.GetSelectionBounds());
}

// One row of the key table: where the focus starts, which key is pressed with or without Shift,
// and where the focus must end.
struct KeyCase {
  const char *name;
  GRID_CELL_ID from;
  UINT key;
  bool shift;
  GRID_CELL_ID to;
};

TEST(GridKeys, MovesAndWraps) {
  // Column 1 is both the first and the last normal column, so Left and Right have nowhere to go
  // and each Tab changes the row. All rows fit the client area, so the page keys jump straight to
  // the last or first normal row.
  const KeyCase cases[] = {
      {"down wraps to row 1", {6, 1}, GridKey::Down, false, {1, 1}},
      {"down", {2, 1}, GridKey::Down, false, {3, 1}},
      {"up wraps to the last row", {1, 1}, GridKey::Up, false, {6, 1}},
      {"right stops at the last column", {3, 1}, GridKey::Right, false, {3, 1}},
      {"left stops at the first normal column", {3, 1}, GridKey::Left, false, {3, 1}},
      {"tab at the end goes to row 1", {6, 1}, GridKey::Tab, false, {1, 1}},
      {"tab to the next row", {3, 1}, GridKey::Tab, false, {4, 1}},
      {"shift tab to the previous row", {3, 1}, GridKey::Tab, true, {2, 1}},
      {"shift tab at the first cell stays", {1, 1}, GridKey::Tab, true, {1, 1}},
      {"page down when nothing scrolls", {2, 1}, GridKey::Next, false, {6, 1}},
      {"page up when nothing scrolls", {5, 1}, GridKey::Prior, false, {1, 1}},
      {"home keeps the column", {5, 1}, GridKey::Home, false, {1, 1}},
      {"end keeps the column", {2, 1}, GridKey::End, false, {6, 1}},
  };
  for (const KeyCase &k : cases) {
    // A fresh grid for each case keeps the focus, selection and scroll position of one key press
    // out of the next.
    PresetGrid g;
    g.SetFocusCell(k.from.row, k.from.col);
    g.shift = k.shift;
    g.OnKeyDown(k.key, 1, 0);
    EXPECT_EQ(k.to, g.GetFocusCell()) << k.name;
  }
}

// Down and Tab at the end go round to the first normal row, whatever the fixed rows.
TEST(GridKeys, WrapsToTheFirstNormalRow) {
  // The grid is 5 by 3. With two fixed rows and no fixed column, Tab from the last cell (4,2) goes
  // to (2,0); with one fixed column and no fixed row it goes to (0,1).
  struct Case {
    int nFixedRows, nFixedColumns;
    GRID_CELL_ID from;
    UINT key;
    GRID_CELL_ID to;
  } cases[] = {
      {2, 0, {4, 1}, GridKey::Down, {2, 1}}, {2, 0, {4, 2}, GridKey::Tab, {2, 0}},
      {0, 0, {4, 1}, GridKey::Down, {0, 1}}, {0, 0, {4, 2}, GridKey::Tab, {0, 0}},
      {0, 1, {4, 2}, GridKey::Tab, {0, 1}},  {2, 0, {2, 1}, GridKey::Up, {4, 1}},
  };
  for (const Case &c : cases) {
    CFakeGrid g(5, 3, c.nFixedRows, c.nFixedColumns);
    g.SetSizes(20, 100);
    g.SetFocusCell(c.from.row, c.from.col);
    g.OnKeyDown(c.key, 1, 0);
    EXPECT_EQ(c.to, g.GetFocusCell()) << c.nFixedRows << " fixed rows, key " << c.key;
  }
}

TEST(GridKeys, KeyboardMoveSelectsTheNewCellWithoutMarkingIt) {
  PresetGrid g;
  g.SetFocusCell(2, 1);
  // Drops the notifications of the set-up move, so that only those of the key press are compared.
  g.notes.clear();
  g.OnKeyDown(GridKey::Down, 1, 0);
  const std::vector<Note> expected = {{2, 1, GRID_LVN_ITEMCHANGING}};  // no ITEMCHANGED
  EXPECT_EQ(expected, g.notes);
  // A move by key leaves the cell selected without the focused bit, whereas SetFocusCell with
  // editing on sets that bit.
  EXPECT_EQ(GRID_CELL_SELECTED, g.GetItemState(3, 1));
  EXPECT_EQ(GRID_CELL_RANGE(3, 1, 3, 1), g.GetSelectionBounds());

  // Tab gets the default handling too; Shift+Tab only when it did not move.
  g.events.clear();
  g.OnKeyDown(GridKey::Tab, 1, 0);
  // The focus moves from row 3 to row 4 here, so the default handling comes in addition to the
  // move.
  EXPECT_EQ(1, std::count(g.events.begin(), g.events.end(), "default"));
}

TEST(GridKeys, ScrollsTheNewFocusCellIntoView) {
  CFakeGrid g(20, 2, 1, 1);
  g.SetSizes(20, 100);
  g.client = CRect(0, 0, 200, 100);  // the header and four rows
  g.UpdateScrollBars();
  // Rows 1 to 4 are in sight, so row 4 is the last one that needs no scrolling and the next Down
  // must scroll.
  g.SetFocusCell(4, 1);
  g.OnKeyDown(GridKey::Down, 1, 0);
  EXPECT_EQ(GRID_CELL_ID(5, 1), g.GetFocusCell());
  // Only some scrolling is required; the exact distance is not part of the check.
  EXPECT_GT(g.GetFirstScrolledCell().row, 1);
  EXPECT_TRUE(g.IsCellVisible(5, 1));

  g.SetFocusCell(19, 1);
  g.OnKeyDown(GridKey::Down, 1, 0);  // round to row 1, which is then in sight
  EXPECT_EQ(GRID_CELL_ID(1, 1), g.GetFocusCell());
  EXPECT_TRUE(g.IsCellVisible(1, 1));
  // Up from the first normal row wraps across the whole grid, so the view has to travel from the
  // top to the bottom in one key press.
  g.OnKeyDown(GridKey::Up, 1, 0);  // and round to the last row
  EXPECT_TRUE(g.IsCellVisible(19, 1));
  g.OnKeyDown(GridKey::Home, 1, 0);
  g.OnKeyDown(GridKey::Next, 1, 0);  // a page down moves by the rows scrolled
  EXPECT_EQ(g.GetFirstScrolledCell().row, g.GetFocusCell().row);  // row 1 + the rows scrolled
  EXPECT_GT(g.GetFocusCell().row, 1);
  g.OnKeyDown(GridKey::Home, 1, 0);
  EXPECT_EQ(GRID_CELL_ID(1, 1), g.GetFocusCell());
  // Home brings back the scroll position as well as the focus cell.
  EXPECT_EQ(0, g.pos[GridScroll::Vert]);
}

TEST(GridKeys, DeleteEmptiesAndReportsUnlessReadOnly) {
  PresetGrid g;
  g.AllowEditing(FALSE);  // the manager's set-up: Delete still works
  g.SetFocusCell(2, 1);
  g.notes.clear();
  // Delete empties the text, marks the cell modified and sends one DELETEITEM, although
  // AllowEditing is off.
  g.OnKeyDown(GridKey::Delete, 1, 0);
  EXPECT_EQ("", g.GetItemText(2, 1));
  EXPECT_TRUE(g.GetModified(2, 1));
  EXPECT_EQ((std::vector<Note>{{2, 1, GRID_LVN_DELETEITEM}}), g.notes);

  PresetGrid h;
  h.SetFocusCell(2, 1);
  // Editing stays on in this grid, so it is the cell's own read-only bit that stops Delete. The
  // text stays and the owner is told nothing.
  h.SetItemState(2, 1, GRID_CELL_READ_ONLY);
  h.notes.clear();
  h.OnKeyDown(GridKey::Delete, 1, 0);
  EXPECT_EQ("2:1", h.GetItemText(2, 1));
  EXPECT_TRUE(h.notes.empty());
}

TEST(GridKeys, ControlShortcutsAndNoFocusCell) {
  PresetGrid g;
  // Control counts as held for the rest of the test, so the letters below are shortcuts.
  g.control = true;
  g.OnKeyDown('C', 1, 0);  // no focus cell: default handling only
  EXPECT_EQ((std::vector<std::string>{"default"}), g.events);
  g.SetFocusCell(1, 1);
  g.events.clear();
  // Each shortcut does its own work first and then still gets the default handling, which gives
  // the pairs in the expected log.
  g.OnKeyDown('C', 1, 0);
  g.OnKeyDown('V', 1, 0);
  g.OnKeyDown('X', 1, 0);
  EXPECT_EQ((std::vector<std::string>{"copy", "default", "paste", "default", "cut", "default"}), g.events);
  g.OnKeyDown('A', 1, 0);
  EXPECT_EQ(6u, g.GetSelectedCount());
}

TEST(GridKeys, BusyMouseModeOnlyScrolls) {
  PresetGrid g;
  g.SetFocusCell(2, 1);
  // Stands for a row selection by mouse still under way. In that state a key must not move the
  // focus away from the cell.
  g.SetMode(GridMouseSelectRows);
  g.OnKeyDown(GridKey::Down, 1, 0);
  EXPECT_EQ(GRID_CELL_ID(2, 1), g.GetFocusCell());
  // The key press above may have logged scroll steps, so the log is emptied before the character
  // is tried.
  g.events.clear();
  g.OnChar('a', 1, 0);
  EXPECT_EQ((std::vector<std::string>{"default"}), g.events);  // no editor
}

TEST(GridEditing, TypingOpensAnEditorOnlyWhereEditingIsAllowed) {
  PresetGrid g;
  // The centred format is what shows up as style 1 in the editor request below; a cell without it
  // gives style 0.
  g.SetItemFormat(2, 1, GridText::Center);
  g.SetFocusCell(2, 1);
  g.OnChar('A', 1, 0);
  ASSERT_EQ(2u, g.events.size());
  // The typed character is handed on as the first key, 65 for 'A', together with the cell's
  // present text.
  EXPECT_EQ("edit 2,1 '2:1' key 65 style 1", g.events[0]);
  EXPECT_EQ(GRID_LVN_BEGINLABELEDIT, g.notes.back().code);

  g.events.clear();
  g.OnChar(GridKey::Tab, 1, 0);  // Tab moves, it does not edit
  g.SetItemState(2, 1, GRID_CELL_READ_ONLY);
  g.OnChar('B', 1, 0);
  g.AllowEditing(FALSE);
  g.OnChar('C', 1, 0);
  // Tab, a read-only cell and a grid with editing off each give one default handling. The total of
  // three events shows that no editor was opened.
  EXPECT_EQ(3, std::count(g.events.begin(), g.events.end(), "default"));
  EXPECT_EQ(3u, g.events.size());
}

TEST(GridEditing, EndOfEditStoresAndContinuesWithNavigationKeys) {
  PresetGrid g;
  g.SetFocusCell(2, 1);
  g.notes.clear();
  // The text is stored and the owner told before the focus moves on, so the ENDLABELEDIT names the
  // edited cell (2,1) and not the next one.
  g.OnEndEdit(2, 1, "new", GridKey::Down);
  EXPECT_EQ("new", g.GetItemText(2, 1));
  EXPECT_TRUE(g.GetModified(2, 1));
  EXPECT_EQ((Note{2, 1, GRID_LVN_ENDLABELEDIT}), g.notes.front());
  EXPECT_EQ(GRID_CELL_ID(3, 1), g.GetFocusCell());
  // The next editor opens as after Tab (text selected): key 40, Down, would also be '('.
  EXPECT_EQ("edit 3,1 '3:1' key 9 style 0", g.events.back());

  PresetGrid h;
  h.SetFocusCell(2, 1);
  // Storing a text equal to the old one does not mark the cell as modified, and Return opens no
  // further editor.
  h.OnEndEdit(2, 1, "2:1", GridKey::Return);  // unchanged text, Enter: store and notify only
  EXPECT_FALSE(h.GetModified(2, 1));
  EXPECT_EQ(GRID_CELL_ID(2, 1), h.GetFocusCell());
  EXPECT_TRUE(h.events.empty());
}

TEST(GridGeometry, HitTestsAndVisibility) {
  CFakeGrid g(20, 6, 1, 1);
  g.SetSizes(20, 50);
  g.client = CRect(0, 0, 200, 100);
  g.UpdateScrollBars();
  EXPECT_EQ(GRID_CELL_ID(0, 0), g.CellAtPoint(CPoint(10, 10)));
  // Columns are 50 wide and rows 20 high: x 160 falls in column 3 (150 to 199) and y 45 in row 2
  // (40 to 59).
  EXPECT_EQ(GRID_CELL_ID(2, 3), g.CellAtPoint(CPoint(160, 45)));
  EXPECT_EQ(-1, g.CellAtPoint(CPoint(-1, 10)).col);
  // FALSE leaves out the fixed cells, so a point in the heading corner belongs to no cell.
  EXPECT_EQ(-1, g.CellAtPoint(CPoint(10, 10), FALSE).col);
  // Twenty rows of 20 end at 400, so y 1000 is below the last row.
  EXPECT_EQ(-1, g.CellAtPoint(CPoint(10, 1000)).row);

  g.events.clear();
  g.EnsureVisible(2, 2);
  EXPECT_TRUE(g.events.empty());  // already shown
  g.EnsureVisible(10, 1);
  EXPECT_TRUE(g.IsCellVisible(10, 1));
  EXPECT_FALSE(g.IsCellVisible(1, 1));
  EXPECT_EQ(GRID_CELL_ID(0, 0), g.CellAtPoint(CPoint(10, 10)));  // fixed cells stay put
  CRect r;
  // A normal cell scrolled out of view has no bounds, and the call says so by returning FALSE.
  EXPECT_FALSE(g.GetCellBounds(1, 1, r));

  // Written straight into the field to get past the limit that SendScroll applies; the model has
  // to limit the row by itself.
  g.pos[GridScroll::Vert] = 100000;  // never past the last row
  EXPECT_EQ(19, g.GetFirstScrolledCell().row);
}

TEST(GridGeometry, NothingScrollsWhenEverythingFits) {
  PresetGrid g;
  g.client = CRect(0, 0, 800, 600);
  g.UpdateScrollBars();
  // The rows take 140 of the 600 available, so even a jump to the bottom must stay at position 0.
  for (UINT code : {GridScroll::LineDown, GridScroll::PageDown, GridScroll::Bottom})
    EXPECT_EQ(0, g.ScrollTarget(GridScroll::Vert, code, 0, 0));
}

TEST(GridSort, SortsRowsAndKeepsHeadingsAndHeights) {
  PresetGrid g;
  const char *names[] = {"pear", "apple", "fig", "apple", "kiwi", "date"};
  for (int r = 1; r <= 6; ++r) {
    g.SetItemText(r, 1, names[r - 1]);
    // Each row gets its own height, 11 to 16, so a height identifies the row it came from after
    // sorting.
    g.SetRowHeight(r, 10 + r);
  }
  g.SetItemText(0, 1, "Name");
  ASSERT_TRUE(g.SortByText(1, TRUE));
  const char *sorted[] = {"apple", "apple", "date", "fig", "kiwi", "pear"};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(sorted[r - 1], g.GetItemText(r, 1));
  EXPECT_EQ("Name", g.GetItemText(0, 1));
  EXPECT_EQ(11, g.GetRowHeight(6));  // pear's height came with it
  // Sorting moves whole rows: pear began in row 1, so its column 0 text "1:0" is now in row 6. The
  // order of the two equal "apple" rows is not checked.
  EXPECT_EQ("1:0", g.GetItemText(6, 0));
  ASSERT_TRUE(g.SortByText(1, FALSE));
  EXPECT_EQ("pear", g.GetItemText(1, 1));
  EXPECT_EQ("apple", g.GetItemText(6, 1));
  // The grid has columns 0 and 1 only, so sorting by column 2 is refused.
  EXPECT_FALSE(g.SortByText(2, TRUE));

  CFakeGrid one(2, 2, 1, 1);
  EXPECT_FALSE(one.SortByText(1, TRUE));  // one normal row
}

TEST(GridSort, SortsByTheCallersComparison) {
  PresetGrid g;
  const LPARAM values[] = {5, 3, 9, 1, 7, 2};
  // The texts stay in their "r:c" order; only the item data is out of order, so the result can
  // come only from the comparison.
  for (int r = 1; r <= 6; ++r) g.SetItemData(r, 1, values[r - 1]);
  // A negative result puts a first. The values are below ten, so the difference fits an int; for
  // wide LPARAM values the cast could lose the sign.
  auto compare = [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); };
  ASSERT_TRUE(g.SortByCompare(compare, 1, TRUE, 0));
  for (int r = 2; r <= 6; ++r) EXPECT_LT(g.GetItemData(r - 1, 1), g.GetItemData(r, 1));
}

TEST(GridSearch, FindsByStateInEachDirection) {
  CFakeGrid g(5, 5, 1, 1);
  g.SetItemState(1, 3, GRID_CELL_MODIFIED);
  g.SetItemState(3, 1, GRID_CELL_SELECTED);
  g.SetItemState(3, 0, GRID_CELL_SELECTED);  // fixed: never found going left
  EXPECT_EQ(GRID_CELL_ID(3, 1), g.FindNextCell(GRID_CELL_ID(1, 4), GRID_CELL_SELECTED | 0xE00));
  EXPECT_EQ(GRID_CELL_ID(3, 1), g.FindNextCell(GRID_CELL_ID(1, 1), GRID_CELL_SELECTED | GRID_NEXT_BELOW));
  // The search runs from column 4 leftwards along row 3 and stops at the nearest match, column 1.
  EXPECT_EQ(GRID_CELL_ID(3, 1), g.FindNextCell(GRID_CELL_ID(3, 4), GRID_CELL_SELECTED | GRID_NEXT_LEFT));
  // The start cell is selected itself but does not count, and left of it is only the fixed cell
  // (3,0). Finding nothing gives the default cell id.
  EXPECT_EQ(GRID_CELL_ID(), g.FindNextCell(GRID_CELL_ID(3, 1), GRID_CELL_SELECTED | GRID_NEXT_LEFT));
  EXPECT_EQ(GRID_CELL_ID(1, 3), g.FindNextCell(GRID_CELL_ID(4, 3), GRID_CELL_MODIFIED | GRID_NEXT_ABOVE));
  EXPECT_EQ(GRID_CELL_ID(1, 3), g.FindNextCell(GRID_CELL_ID(1, 1), GRID_CELL_MODIFIED | GRID_NEXT_RIGHT));
  EXPECT_EQ(GRID_CELL_ID(1, 3), g.FindNextCell(GRID_CELL_ID(0, 0), GRID_CELL_MODIFIED | 0xA00));
  // A search needs both a direction and a state bit; if either is lacking it finds nothing.
  EXPECT_EQ(GRID_CELL_ID(), g.FindNextCell(GRID_CELL_ID(1, 1), GRID_CELL_MODIFIED));  // no direction
  EXPECT_EQ(GRID_CELL_ID(), g.FindNextCell(GRID_CELL_ID(1, 1), GRID_NEXT_RIGHT));      // no state bit
}

}  // namespace
