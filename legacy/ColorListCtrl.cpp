/*
 * Keeps colour records beside the list's rows and looks them up when the control asks, through
 * custom draw, how to paint a cell. Records name rows by index, so deleting rows through this
 * class also updates the records. Changes to the records end in an immediate repaint.
 */
#include "legacy/ColorListCtrl.h"

BEGIN_MESSAGE_MAP(CColorListCtrl, CListCtrl)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

CColorListCtrl::~CColorListCtrl() { m_Colors.RemoveAll(); }

void CColorListCtrl::RepaintNow() {
  if (!m_hWnd) return;
  Invalidate(TRUE);
  UpdateWindow();
}

void CColorListCtrl::SetCellColor(int nRow, int nColumn, COLORREF clrText, COLORREF clrBack) {
  CELL_COLOR c;
  c.nRow = nRow;
  c.nColumn = nColumn;
  c.clrText = clrText;
  c.clrBack = clrBack;
  // Appended even if the cell already has a record; the older one stays in the array, so
  // GetColorCount can exceed the number of coloured cells.
  m_Colors.Add(c);
  RepaintNow();
}

void CColorListCtrl::SetRowColor(int nRow, COLORREF clrText, COLORREF clrBack) {
  HWND hHeader = GetHeaderCtrl();
  if (!hHeader) return;
  // The columns must exist by now, as one added later gets no record from this call.
  const int nColumns = static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < nColumns; ++i) SetCellColor(nRow, i, clrText, clrBack);
}

void CColorListCtrl::ClearColors() {
  m_Colors.RemoveAll();
  RepaintNow();
}

BOOL CColorListCtrl::DeleteAllItems() {
  const BOOL bResult = CListCtrl::DeleteAllItems();
  ClearColors();
  return bResult;
}

BOOL CColorListCtrl::DeleteItem(int nRow) {
  if (!SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nRow))) return FALSE;
  // The rows below move up one, and their colours with them.
  for (int i = static_cast<int>(m_Colors.GetSize()) - 1; i >= 0; --i) {
    // Going backwards keeps RemoveAt from shifting an unvisited record past the index. Deleting
    // row 2 drops its records and turns row 5 into row 4.
    if (m_Colors[i].nRow == nRow)
      m_Colors.RemoveAt(i);
    else if (m_Colors[i].nRow > nRow)
      --m_Colors[i].nRow;
  }
  RepaintNow();
  return TRUE;
}

void CColorListCtrl::CellColors(int nRow, int nColumn, COLORREF &clrText, COLORREF &clrBack) const {
  clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  clrBack = ::GetSysColor(COLOR_WINDOW);
  // No early exit: a later match overwrites an earlier one.
  for (int i = 0; i < m_Colors.GetSize(); ++i) {
    const CELL_COLOR &c = m_Colors[i];
    if (c.nRow == nRow && c.nColumn == nColumn) {
      clrText = c.clrText;
      clrBack = c.clrBack;
    }
  }
}

void CColorListCtrl::OnCustomDraw(NMHDR *pNMHDR, LRESULT *pResult) {
  NMLVCUSTOMDRAW *pDraw = reinterpret_cast<NMLVCUSTOMDRAW *>(pNMHDR);
  switch (pDraw->nmcd.dwDrawStage) {
    // Each stage has to request the next, or the control would never send the subitem stage where
    // the colours are set.
    case CDDS_PREPAINT:
      *pResult = CDRF_NOTIFYITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT:
      *pResult = CDRF_NOTIFYSUBITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      CellColors(static_cast<int>(pDraw->nmcd.dwItemSpec), pDraw->iSubItem, pDraw->clrText, pDraw->clrTextBk);
      *pResult = CDRF_DODEFAULT;
      break;
    default:
      *pResult = 0;
      break;
  }
}

BOOL CColorListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  const NMHDR *pHdr = reinterpret_cast<const NMHDR *>(lParam);
  // A result of 1 cancels the drag.
  if (pHdr && (pHdr->code == HDN_BEGINTRACKW || pHdr->code == HDN_BEGINTRACKA)) {
    if (pResult) *pResult = 1;
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, pResult);
}
