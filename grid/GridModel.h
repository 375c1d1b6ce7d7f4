// CGridModel: the grid without its window. Cells, rows and columns with their sizes,
// the focus cell and the selection, the key rules, sorting, the cell search, text
// files and clipboard text. Everything that needs a window (painting, scroll bars,
// the owner, measuring text, the clipboard itself) goes through the virtual hooks at
// the end, which do nothing here; the grid window (CGridCtrl) supplies them.
#pragma once

#include "framework/Rect.h"
#include "grid/GridCellData.h"
#include "grid/GridTypes.h"

#include <map>
#include <vector>

// The function type taken by SortByCompare and SortByCompareRange.
typedef int (*GRID_COMPARE_FUNC)(LPARAM first, LPARAM second, LPARAM userData);

// The counts, the two size vectors and the cell table describe the same grid and must change
// together: m_rows and m_rowHeights have one entry per row, m_columnWidths and each row of cells
// one per column. Code that alters them has to keep the fixed counts, the focus cell and the
// selection map in agreement as well, as the insert and delete methods do.
class CGridModel {
 public:
  // Fixed counts above the totals enlarge the grid: (1, 1, 2, 0) gives two rows, both fixed.
  CGridModel(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
  // The destructor deletes the cells without calling EmptyCell. A derived class whose override
  // must see each cell has to call DeleteAllItems in its own destructor, where the override still
  // runs.
  virtual ~CGridModel();
  // The cells are held by plain pointers and deleted by the grid, so a copy would delete them a
  // second time.
  CGridModel(const CGridModel &) = delete;
  CGridModel &operator=(const CGridModel &) = delete;

  // ---- counts, rows and columns ----
  int GetRowCount() const { return m_rowCount; }
  int GetColumnCount() const { return m_columnCount; }
  int GetFixedRowCount() const { return m_fixedRowCount; }
  int GetFixedColumnCount() const { return m_fixedColumnCount; }
  // Shrinking deletes from the end, and cells that remain keep their contents.
  BOOL SetRowCount(int nRows);
  BOOL SetColumnCount(int nCols);
  BOOL SetFixedRowCount(int nFixedRows);
  BOOL SetFixedColumnCount(int nFixedCols);
  // Returns the index of the new column, or -1 if nColumn is not below the column count. The
  // default -1 appends.
  int InsertColumn(const char *heading, UINT format = GridText::Center | GridText::VCenter | GridText::SingleLine,
                   int nColumn = -1);
  int InsertRow(const char *heading, int nRow = -1);
  BOOL DeleteColumn(int nColumn);
  BOOL DeleteRow(int nRow);
  // Keeps the fixed rows and all columns, while DeleteAllItems removes the headings too and sets
  // every count to 0.
  BOOL DeleteNonFixedRows();
  BOOL DeleteAllItems();

  // ---- cells and items ----
  BOOL IsValidCell(int row, int col) const;
  BOOL IsValidCell(const GRID_CELL_ID &cell) const { return IsValidCell(cell.row, cell.col); }
  BOOL IsValidRange(const GRID_CELL_RANGE &range) const;
  // Does no range check: the fixed counts are never negative, so an index of -1 counts as fixed.
  // Test with IsValidCell first where that matters.
  BOOL IsFixedCell(int row, int col) const { return row < m_fixedRowCount || col < m_fixedColumnCount; }
  CGridCellData *GetCell(int row, int col) const;
  // Hands the cell over to the grid, which deletes it later, so it must come from new. Whoever
  // replaces a cell has to take care of the old one.
  BOOL SetCell(int row, int col, CGridCellData *pCell);
  // An override must return a cell made with new, since the grid deletes it. It is called after
  // the count was raised and before the slot is filled, so GetCell still gives null for that
  // position.
  virtual CGridCellData *CreateCell(int row, int col);
  // The grid deletes the cell right after this call when it shrinks, so an override must not
  // delete it. It should also call this version, which takes the cell out of the selection map.
  virtual void EmptyCell(CGridCellData *pCell, int row, int col);
  virtual BOOL SetItem(const GRID_ITEM *pItem);
  BOOL GetItem(GRID_ITEM *pItem) const;
  // Also overwrites the second text, and repaints the grid if there is a window.
  virtual BOOL SetItemText(int row, int col, const char *text);
  virtual CString GetItemText(int row, int col) const;
  // Leaves the main text alone and asks for no repaint.
  BOOL SetItemSecondText(int row, int col, const char *text);
  CString GetItemSecondText(int row, int col) const;
  BOOL SetItemData(int row, int col, LPARAM lParam);
  LPARAM GetItemData(int row, int col) const;
  BOOL SetItemImage(int row, int col, int image);
  int GetItemImage(int row, int col) const;
  // The way to change the selected bit, because it updates the selection map along with the cell.
  BOOL SetItemState(int row, int col, UINT state);
  UINT GetItemState(int row, int col) const;
  BOOL SetItemFormat(int row, int col, UINT format);
  UINT GetItemFormat(int row, int col) const;
  BOOL SetItemBackColour(int row, int col, COLORREF colour);
  COLORREF GetItemBackColour(int row, int col) const;
  BOOL SetItemTextColour(int row, int col, COLORREF colour);
  COLORREF GetItemTextColour(int row, int col) const;
  BOOL SetItemFont(int row, int col, const GRID_LOGFONT *pFont);
  const GRID_LOGFONT *GetItemFont(int row, int col) const;
  // The read-only bit of a cell can only forbid editing; with the grid's switch off, no cell is
  // editable.
  BOOL IsCellEditable(int row, int col) const;
  BOOL IsCellEditable(const GRID_CELL_ID &cell) const { return IsCellEditable(cell.row, cell.col); }

  // ---- sizes ----
  int GetRowHeight(int row) const;
  int GetColumnWidth(int col) const;
  BOOL SetRowHeight(int row, int height);
  BOOL SetColumnWidth(int col, int width);
  int GetTotalWidth() const;
  int GetTotalHeight() const;
  int GetFixedRowsHeight() const;
  int GetFixedColumnsWidth() const;
  BOOL AutoSizeColumn(int col);
  BOOL AutoSizeRow(int row);
  void AutoSizeColumns();
  void AutoSizeRows();
  void AutoSizeAll();
  void StretchColumnsToWindow();
  void StretchRowsToWindow();
  void StretchToWindow();

  // ---- modified marks ----
  void SetModified(BOOL bModified = TRUE, int row = -1, int col = -1);
  // Without arguments this asks about the whole grid. Both indexes must be given to ask about one
  // cell, as one negative index is enough to mean the grid.
  BOOL GetModified(int row = -1, int col = -1) const;

  // ---- focus and selection ----
  GRID_CELL_ID SetFocusCellId(GRID_CELL_ID cell);
  // SetFocusCell(-1, -1) takes the focus away; the methods that change the counts use it so.
  GRID_CELL_ID SetFocusCell(int row, int col) { return SetFocusCellId(GRID_CELL_ID(row, col)); }
  GRID_CELL_ID GetFocusCell() const { return m_focusCell; }
  void SetSelectedRange(int r0, int c0, int r1, int c1, BOOL bRepaintNow = FALSE);
  void SetSelectedRange(const GRID_CELL_RANGE &range, BOOL bRepaintNow = FALSE) {
    SetSelectedRange(range.minRow, range.minCol, range.maxRow, range.maxCol, bRepaintNow);
  }
  GRID_CELL_RANGE GetSelectionBounds() const;
  void ClearSelection();
  void SelectEveryCell();
  void TrackSelection(GRID_CELL_ID cell);
  void ExtendColumnSelection(GRID_CELL_ID cell);
  void ExtendRowSelection(GRID_CELL_ID cell);
  void ExtendCellSelection(GRID_CELL_ID cell);
  // Taken from the selection map, so no cell has to be visited.
  size_t GetSelectedCount() const { return m_selectedCells.size(); }
  // The column fills the high 16 bits and the row the low 16: row 3, column 2 gives 0x00020003.
  // Keys are distinct while both numbers stay below 65536. A map ordered by them runs down one
  // column before it goes on to the next.
  static DWORD CellKey(int row, int col) {
    return (static_cast<DWORD>(col) << 16) | (static_cast<DWORD>(row) & 0xFFFF);
  }
  // Asks the map, not the cell's state bit; SetItemState keeps the two alike.
  BOOL IsInSelectionMap(int row, int col) const { return m_selectedCells.count(CellKey(row, col)) != 0; }

  // ---- keyboard ----
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  // An in-place editor ended: store the text and carry on with its last key.
  void OnEndEdit(int row, int col, const char *text, UINT lastKey);

  // ---- editing ----
  virtual void OnEditCell(int row, int col, UINT nFirstKey);
  virtual void OnEndEditCell(int row, int col, const char *text);

  // ---- clipboard text ----
  // The selection as lines of tab-separated fields; empty with no valid selection.
  BOOL BuildClipboardText(CString &text) const;
  // Writes pasted text into the cells from the start cell on.
  BOOL PasteText(GRID_CELL_ID start, const CString &text);
  virtual void CutSelectedText();
  static void SplitPastedLine(const CString &line, std::vector<CString> &fields);

  // ---- sorting, search and text files ----
  BOOL SortByText(int col, BOOL bAscending);
  BOOL SortByTextRange(int col, BOOL bAscending, int low, int high = -1);
  BOOL SortByCompare(GRID_COMPARE_FUNC pfnCompare, int col, BOOL bAscending, LPARAM userData);
  BOOL SortByCompareRange(GRID_COMPARE_FUNC pfnCompare, int col, BOOL bAscending, LPARAM userData, int low,
                          int high = -1);
  GRID_CELL_ID FindNextCell(GRID_CELL_ID from, UINT flags) const;
  BOOL SaveCsv(const char *path);
  BOOL LoadCsv(const char *path);

  // ---- geometry (client pixels; the scroll positions and client area come from the hooks) ----
  GRID_CELL_ID GetFirstScrolledCell() const;
  GRID_CELL_RANGE GetVisibleScrollableRange(CRect *pCovered = nullptr) const;
  GRID_CELL_RANGE GetFullyVisibleScrollableRange() const;
  GRID_CELL_ID CellAtPoint(CPoint point, BOOL bAllowFixed = TRUE) const;
  BOOL GetCellTopLeft(int row, int col, CPoint &point) const;
  BOOL GetCellBounds(int row, int col, CRect &rect) const;
  BOOL GetCellBounds(const GRID_CELL_ID &cell, CRect &rect) const { return GetCellBounds(cell.row, cell.col, rect); }
  BOOL GetRangeBounds(const GRID_CELL_RANGE &range, CRect &rect) const;
  BOOL IsOnRowEdge(CPoint point) const;
  BOOL IsOnColumnEdge(CPoint point) const;
  // Includes the fixed cells. In an empty grid the last row and column are -1, which IsValidRange
  // rejects.
  GRID_CELL_RANGE GetWholeRange() const { return GRID_CELL_RANGE(0, 0, m_rowCount - 1, m_columnCount - 1); }
  BOOL IsCellVisible(int row, int col) const;
  BOOL IsCellVisible(const GRID_CELL_ID &cell) const { return IsCellVisible(cell.row, cell.col); }
  void EnsureVisible(int row, int col);
  // The new position of a scroll step (line steps round to row or column sizes);
  // the window applies it and moves its pixels.
  int ScrollTarget(int bar, UINT code, int pos, int trackPos) const;
  // The scroll maxima for the client area: the virtual size less one where the cells
  // do not fit, else 0. FALSE when there is nothing to scroll (no area or no cells).
  BOOL ComputeScrollMaxima();
  // Returns the stored maximum without computing it anew. Any bar other than GridScroll::Vert is
  // taken as the horizontal one.
  int GetScrollMax(int bar) const { return bar == GridScroll::Vert ? m_vScrollMax : m_hScrollMax; }

  // ---- switches ----
  void AllowEditing(BOOL bEditable);
  BOOL IsEditable() const { return m_editable; }
  // This setter and the inline ones below it only store their value: the present selection stays,
  // and nothing is repainted. AllowEditing does more, as it also sets the focus cell again.
  void SetOneRowSelection(BOOL b) { m_oneRowSelection = b; }
  BOOL GetOneRowSelection() const { return m_oneRowSelection; }
  void SetWholeRowSelection(BOOL b) { m_wholeRowSelection = b; }
  BOOL GetWholeRowSelection() const { return m_wholeRowSelection; }
  void EnableSelection(BOOL b) { m_selectionEnabled = b; }
  void EnableDragAndDrop(BOOL b) { m_dragDropEnabled = b; }
  BOOL IsDragAndDropEnabled() const { return m_dragDropEnabled; }
  void AllowRowResize(BOOL b) { m_rowResizeEnabled = b; }
  void SetSortOnHeaderClick(BOOL b) { m_sortOnHeaderClick = b; }
  void SetWantsTab(BOOL b) { m_wantsTab = b; }
  void SetGridLines(int lines) { m_gridLines = lines; }
  GridMouseMode GetMouseMode() const { return m_mouseMode; }
  void SetMouseMode(GridMouseMode mode) { m_mouseMode = mode; }
  int GetMargin() const { return m_margin; }
  int GetDefaultRowHeight() const { return m_defaultRowHeight; }
  int GetDefaultColumnWidth() const { return m_defaultColumnWidth; }

  // ---- hooks the window supplies ----
  virtual BOOL HasWindow() const { return FALSE; }
  // The count setters test m_redrawEnabled itself, so overriding this method does not stop their
  // repaints.
  virtual BOOL IsRedrawEnabled() const { return m_redrawEnabled; }
  // FALSE means that nothing was painted. The casts to void only keep the compiler from warning
  // about unused parameters.
  virtual BOOL RepaintCell(int row, int col) { (void)row, (void)col; return FALSE; }
  virtual BOOL InvalidateCell(const GRID_CELL_ID &cell) { (void)cell; return FALSE; }
  // Marks the whole grid for repainting. SetItemText asks for it on each call, so an override
  // should be cheap.
  virtual void InvalidateGrid() {}
  // The 0 returned here stands for an owner that did not answer.
  virtual LRESULT NotifyParent(int row, int col, int code) { (void)row, (void)col, (void)code; return 0; }
  // The insert and delete methods call this without asking HasWindow first, so an override must
  // cope with a window that does not exist yet.
  virtual void UpdateScrollBars() {}
  virtual void SendScroll(int bar, UINT code) { (void)bar, (void)code; }
  // Position 0 means not scrolled, which is how the geometry methods see a grid without a window.
  virtual int GetScrollPosition(int bar) const { (void)bar; return 0; }
  virtual void SetScrollPosition(int bar, int pos) { (void)bar, (void)pos; }
  virtual CRect GetClientArea() const { return CRect(); }
  virtual BOOL IsKeyHeld(UINT vk) const { (void)vk; return FALSE; }
  virtual void DefaultKeyHandling() {}
  // The extent of a text in the grid font (bold: weight 600), without margins.
  virtual BOOL MeasureText(const CString &text, BOOL bBold, CSize &size) const;
  // What a cell's content needs (GetCellExtent of the window).
  virtual BOOL MeasureCell(int row, int col, CSize &size) const;
  virtual void CreateInPlaceEditControl(const CRect &rect, DWORD style, UINT nID, int row, int col,
                                        const char *text, UINT nFirstKey);
  virtual void OnEditCopy() {}
  virtual void OnEditCut() {}
  virtual void OnEditPaste() {}
  // Unlike copy, cut and paste, selecting everything needs no window, so it works here already.
  virtual void OnEditSelectAll() { SelectEveryCell(); }
  virtual void ReportFileError(const char *path) { (void)path; }

  // InsertColumn takes the width of the bold heading from this, and InsertRow the height.
  CSize GetTextExtent(const CString &text, BOOL bBold = FALSE) const;

 protected:
  void MarkFocus(const GRID_CELL_ID &cell);
  void RepaintHeadings(const GRID_CELL_ID &cell, BOOL bColumn, BOOL bRow);
  void UpdateCell(int row, int col, BOOL bRepaintNow);
  GRID_CELL_ID MoveByKey(UINT nChar, BOOL &bLineChanged);
  void ScrollAfterMove(UINT nChar, BOOL bLineChanged);
  // Only declared here, so a source file that uses it needs the definition in view as well.
  template <class Key, class KeyOf, class Compare>
  void QuickSort(int low, int high, BOOL bAscending, KeyOf keyOf, Compare compare);
  void SwapRows(int a, int b);
  int SumSizes(const std::vector<int> &sizes, int from, int to) const;

  // A COLORREF keeps blue in the high byte and red in the low one. These defaults have three equal
  // bytes, so the order shows only once another colour is set.
  COLORREF m_textColour = 0, m_textBackColour = 0xFFFFFF, m_backColour = 0x808080;
  COLORREF m_fixedTextColour = 0, m_fixedBackColour = 0xC0C0C0, m_gridLineColour = 0xC0C0C0;
  int m_gridLines = 3;
  BOOL m_editable = TRUE;
  // Set as soon as one cell is marked, and cleared only by a call for the whole grid.
  BOOL m_modified = FALSE;
  BOOL m_dragDropEnabled = FALSE;
  BOOL m_wholeRowSelection = FALSE;
  BOOL m_oneRowSelection = FALSE;
  // Looked at together with HasWindow before the count setters repaint, so many changes can be
  // made with it off and shown at once.
  BOOL m_redrawEnabled = TRUE;
  BOOL m_selectionEnabled = TRUE;
  BOOL m_sortOnHeaderClick = TRUE;
  BOOL m_wantsTab = TRUE;
  // Each fixed count lies between 0 and its total. The fixed rows and columns are the first ones,
  // so the first that scrolls has the index of the fixed count.
  int m_rowCount = 0, m_fixedRowCount = 0, m_columnCount = 0, m_fixedColumnCount = 0;
  // Runs parallel to m_rows: an entry is inserted or erased with its row.
  std::vector<int> m_rowHeights;
  std::vector<int> m_columnWidths;
  int m_margin = 0;
  // Used for columns and rows that the count setters add; the insert methods measure the heading
  // instead.
  int m_defaultColumnWidth = 30;
  int m_defaultRowHeight = 10;
  int m_vScrollMax = 0;
  int m_hScrollMax = 0;
  // Copied into each cell by CreateCell, so changing it later reaches only cells made afterwards.
  // GetItemFont also returns it for positions outside the grid.
  GRID_LOGFONT m_logFont{};
  // Indexed by row, then column. The grid owns the cells, so a pointer taken out of here has to be
  // deleted or stored again.
  std::vector<std::vector<CGridCellData *>> m_rows;
  GridMouseMode m_mouseMode = GridMouseIdle;
  GRID_CELL_ID m_selectionStart;
  GRID_CELL_ID m_focusCell;
  int m_edgeGrabRange = 3;
  BOOL m_rowResizeEnabled = TRUE;
  BOOL m_columnResizeEnabled = TRUE;
  // Holds the cells whose selected bit is set, by CellKey. The keys contain positions, so the
  // selection is cleared before rows or columns are inserted or deleted.
  std::map<DWORD, GRID_CELL_ID> m_selectedCells;
  std::map<DWORD, GRID_CELL_ID> m_previousSelection;
  BOOL m_sortAscending = TRUE;
  int m_sortColumn = -1;
};
