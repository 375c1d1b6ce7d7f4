// CGridCtrl: the grid window. A child window of text cells with fixed heading rows and
// columns that stay while the other cells scroll under them. The cells, the focus, the
// selection and the key rules are the model's (CGridModel); this half paints, scrolls,
// answers the mouse, edits in place, talks to the clipboard and OLE drag and drop, and
// prints. Dialog templates place a custom control of class "TkGridWindow" and bind it
// with DDX_GridControl.
#pragma once

#include "controls/TitleTip.h"
#include "framework/win/Font.h"
#include "framework/win/Menu.h"
#include "framework/win/Wnd.h"
#include "grid/GridModel.h"
#include "grid/win/GridDropTarget.h"

#include <commctrl.h>
#include <ctime>
#include <objidl.h>

class CDataExchange;
class CCmdUI;

// What WM_NOTIFY carries from the grid to its owner.
struct GRID_NOTIFY {
  NMHDR hdr;
  int row;
  int col;
};

// What an in-place editor sends the grid when it ends.
struct GRID_EDIT_NOTIFY {
  NMHDR hdr;
  GRID_ITEM item;
};

// The standard edit commands the grid answers.
#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_SELECT_ALL 0xE12A
#endif

// The machine-preset commands of the grid's popup menu (handled by its parent).
constexpr UINT ID_MACHINE_PRESET_SAVE_AS = 713;
constexpr UINT ID_MACHINE_PRESET_LOAD = 714;
constexpr UINT ID_MACHINE_PRESET_DELETE = 715;

class CGridCtrl : public CWnd, public CGridModel {
  DECLARE_DYNCREATE(CGridCtrl)
  DECLARE_MESSAGE_MAP()

 public:
  CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
  ~CGridCtrl() override;

  static constexpr const char *kClassName = "TkGridWindow";
  static BOOL RegisterGridClass();
  BOOL Create(const RECT &rect, CWnd *pParentWnd, UINT nID, DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
  BOOL SubclassWindow(HWND hWnd);
  void PreSubclassWindow() override;

  // ---- colours and switches ----
  void SetCellTextColour(COLORREF c) { m_textColour = c; }
  COLORREF GetCellTextColour() const { return m_textColour; }
  void SetCellBackColour(COLORREF c) { m_textBackColour = c; }
  COLORREF GetCellBackColour() const { return m_textBackColour; }
  void SetOutsideColour(COLORREF c) { m_backColour = c; }
  COLORREF GetOutsideColour() const { return m_backColour; }
  void SetHeadingTextColour(COLORREF c) { m_fixedTextColour = c; }
  COLORREF GetHeadingTextColour() const { return m_fixedTextColour; }
  void SetHeadingBackColour(COLORREF c) { m_fixedBackColour = c; }
  COLORREF GetHeadingBackColour() const { return m_fixedBackColour; }
  void SetGridLineColour(COLORREF c) { m_gridLineColour = c; }
  GRID_CELL_ID GetRightClickCell() const { return m_rightClickCell; }
  CMenu &GetPresetMenu() { return m_presetMenu; }
  void EnableRedraw(BOOL bAllow, BOOL bResetScrollBars = FALSE);
  static int GetWheelScrollLines();

  // ---- painting and geometry ----
  using CGridModel::RepaintCell;
  BOOL RepaintCell(int row, int col, CDC *pDC);
  BOOL RepaintRow(int row);
  BOOL RepaintColumn(int col);
  BOOL GetCellTextBounds(int row, int col, CRect &rect) const;
  virtual void OnDraw(CDC *pDC);
  virtual BOOL DrawFixedCell(CDC *pDC, int row, int col, CRect rect, BOOL bEraseBk = FALSE);
  virtual BOOL DrawCell(CDC *pDC, int row, int col, CRect rect, BOOL bEraseBk = FALSE);
  virtual CSize GetCellExtent(int row, int col, CDC *pDC) const;
  virtual HIMAGELIST CreateDragImage(CPoint *pHotSpot);

  // ---- clipboard and drag and drop ----
  // The selection's text as a data object (CF_UNICODETEXT and CF_TEXT); the caller
  // owns the reference. Null with no selection.
  virtual IDataObject *CopyTextFromGrid();
  virtual BOOL PasteTextToGrid(GRID_CELL_ID start, IDataObject *pDataObject);
  void OnEditCopy() override;
  void OnEditCut() override;
  void OnEditPaste() override;
  void OnEditSelectAll() override;
  void OnUpdateEditCopy(CCmdUI *pCmdUI);
  void OnUpdateEditCut(CCmdUI *pCmdUI);
  void OnUpdateEditPaste(CCmdUI *pCmdUI);
  void OnUpdateEditSelectAll(CCmdUI *pCmdUI);
  void StartDragging();
  DROPEFFECT OnDragEnter(IDataObject *pDataObject, DWORD keyState, CPoint point);
  DROPEFFECT OnDragOver(IDataObject *pDataObject, DWORD keyState, CPoint point);
  void OnDragLeave();
  BOOL OnDrop(IDataObject *pDataObject, DROPEFFECT effect, CPoint point);
  // Reads the text of a data object (CF_UNICODETEXT first, else CF_TEXT); FALSE when none.
  static BOOL ReadDataText(IDataObject *pDataObject, CString &text);

  // ---- mouse ----
  virtual void OnFixedColumnClick(GRID_CELL_ID cell);
  virtual void OnFixedRowClick(GRID_CELL_ID cell);

  // ---- editing ----
  void CreateInPlaceEditControl(const CRect &rect, DWORD style, UINT nID, int row, int col, const char *text,
                                UINT nFirstKey) override;

  // ---- printing ----
  // Asks for a printer and prints every page.
  BOOL Print();
  // Prints every page on a printer's context; FALSE when nothing was printed.
  BOOL PrintOn(HDC hPrinterDC);
  virtual void OnBeginPrinting(CDC *pDC);
  virtual void OnPrint(CDC *pDC);
  virtual void OnEndPrinting(CDC *pDC);
  virtual void PrintColumnHeadings(CDC *pDC);
  virtual void PrintHeader(CDC *pDC);
  virtual void PrintFooter(CDC *pDC);
  int GetPrintPageCount() const { return m_printLastPage; }
  // The footer's date and time ("%c" of the local time); empty for a time without one.
  static CString FooterTimeText(std::time_t when);
  static constexpr UINT kAppTitleString = 57344;

  // ---- the model's hooks ----
  BOOL HasWindow() const override { return m_hWnd != nullptr; }
  BOOL RepaintCell(int row, int col) override { return RepaintCell(row, col, nullptr); }
  BOOL InvalidateCell(const GRID_CELL_ID &cell) override;
  void InvalidateGrid() override;
  LRESULT NotifyParent(int row, int col, int code) override;
  void UpdateScrollBars() override;
  void SendScroll(int bar, UINT code) override;
  int GetScrollPosition(int bar) const override;
  void SetScrollPosition(int bar, int pos) override;
  CRect GetClientArea() const override;
  BOOL IsKeyHeld(UINT vk) const override;
  void DefaultKeyHandling() override;
  BOOL MeasureText(const CString &text, BOOL bBold, CSize &size) const override;
  BOOL MeasureCell(int row, int col, CSize &size) const override;
  void ReportFileError(const char *path) override;

 protected:
  void OnPaint();
  void OnDestroy();
  BOOL OnEraseBkgnd(CDC *pDC);
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd *pScrollBar);
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd *pScrollBar);
  void OnSize(UINT nType, int cx, int cy);
  void OnTimer(UINT_PTR nIDEvent);
  void OnSysColorChange();
  void OnCaptureChanged(CWnd *pWnd);
  LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  UINT OnGetDlgCode();
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnInPlaceEditEnded(NMHDR *pNMHDR, LRESULT *pResult);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);

 private:
  void ApplyFont(HFONT hFont);
  void FillBackground(CDC *pDC);
  void DrawGridLines(CDC *pDC, const GRID_CELL_ID &top, const GRID_CELL_RANGE &visible, const CRect &covered);
  void Scroll(int bar, UINT code);
  void ShowPresetMenu(CPoint point);
  void BuildPresetMenu();
  void RememberSystemColours();
  BOOL PutOnClipboard(const CString &text);
  void PrintRows(CDC *pDC, int firstRow, int lastRow, int bottomLimit, BOOL bFixed);
  int FirstRowOfPage(int page) const;

  COLORREF m_sysColours[4] = {};
  BOOL m_offscreenPaint = TRUE;
  BOOL m_titleTipsEnabled = TRUE;
  CMenu m_presetMenu;
  CFont m_font;
  CFont m_printerFont;
  HIMAGELIST m_imageList = nullptr;
  CPoint m_downPoint;
  CPoint m_lastMousePoint;
  GRID_CELL_ID m_downCell;
  GRID_CELL_ID m_rightClickCell;
  UINT_PTR m_autoScrollTimer = 0;
  int m_wheelScrollLines = 3;
  CTitleTip m_titleTip;
  BOOL m_oleInitialised = FALSE;
  GRID_CELL_ID m_dragOverCell;
  CGridDropTarget m_dropTarget;
  CSize m_printCharSize;
  int m_printPageHeight = 0;
  CSize m_printLogicalSize;
  CSize m_printPaperSize;
  CRect m_printRect;  // the drawing rectangle of the part being printed
  int m_printPage = 0;
  int m_printLastPage = 0;
};

// Binds the dialog's "TkGridWindow" control nIDC to the grid (once).
void DDX_GridControl(CDataExchange *pDX, int nIDC, CGridCtrl &rControl);
