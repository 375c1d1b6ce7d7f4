/*
 * Draws the cells of a report list in column and cell colours, and passes heading texts, alignment
 * codes and gradient settings to the header control it subclasses. The colour setters only change
 * entries in four vectors and do not repaint. When the list asks its parent for a row, the request
 * comes back through OnChildNotify to DrawItem, where the Lookup methods read those vectors. The
 * row height takes the same route to MeasureItem. InsertColumn builds the alignment string that
 * DrawItem later indexes by column.
 */
#include "legacy/ListCtrlCl.h"

#include "controls/SharedGdi.h"
#include "framework/TextConv.h"
#include "framework/win/DC.h"
#include "model/Globals.h"

IMPLEMENT_DYNAMIC(CListCtrlCl, CWnd)

BEGIN_MESSAGE_MAP(CListCtrlCl, CListCtrl)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CListCtrlCl::~CListCtrlCl() = default;

// The owner-draw style has to be on the window before any row is painted, or DrawItem is not asked
// for. A list without a header control stops at the early return, and m_Header then stays
// unattached.
void CListCtrlCl::PreSubclassWindow() {
  ModifyStyle(0, LVS_OWNERDRAWFIXED);
  CListCtrl::PreSubclassWindow();
  HWND hHeader = GetHeaderCtrl();
  if (!hHeader) return;
  ::SetWindowLongPtrW(hHeader, GWL_STYLE, ::GetWindowLongPtrW(hHeader, GWL_STYLE) | HDS_HOTTRACK);
  ::SetWindowPos(hHeader, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  m_Header.SubclassWindow(hHeader);
}

int CListCtrlCl::HeaderItemCount() const {
  HWND hHeader = GetHeaderCtrl();
  return hHeader ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// Heading and alignment code are appended in call order, whatever nCol says, while DrawItem reads
// the code at the column's index. Columns must therefore be inserted from left to right. Left,
// right and centred columns in turn give the string "021".
int CListCtrlCl::InsertColumn(int nCol, const char *lpszHeading, int nFormat, int nWidth, int nSubItem) {
  m_Header.m_HChar.Add(lpszHeading ? lpszHeading : "");
  m_Header.m_Format += nFormat == LVCFMT_LEFT ? '0' : (nFormat == LVCFMT_RIGHT ? '2' : '1');
  return CListCtrl::InsertColumn(nCol, lpszHeading, nFormat, nWidth, nSubItem);
}

BOOL CListCtrlCl::ClearColumnHeadings() {
  m_Header.m_HChar.RemoveAll();
  return 1;
}

// A list of fixed owner-drawn rows asks for their height only when its window moves.
void CListCtrlCl::SetRowHeight(int nHeight) {
  // The height must be stored before the message below goes out, because MeasureItem reads it
  // while that message is being handled. The message repeats the current size, so the window
  // itself does not change.
  m_nRowHeight = nHeight;
  CRect rc;
  GetWindowRect(&rc);
  WINDOWPOS wp{};
  wp.hwnd = m_hWnd;
  wp.cx = rc.Width();
  wp.cy = rc.Height();
  wp.flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

// At 0, the initial value, the height the list proposed stays as it is.
void CListCtrlCl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (m_nRowHeight > 0) lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nRowHeight);
}

// The parent reflects both owner-draw messages to the list. Returning TRUE marks them as handled,
// so the parent does no work of its own on them.
BOOL CListCtrlCl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  } else if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  } else {
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
  }
  if (pResult) *pResult = TRUE;
  return TRUE;
}

BOOL CListCtrlCl::SetTextColor(COLORREF clr) {
  m_clrText = clr;
  return 1;
}

void CListCtrlCl::SetColumnBkColor(int nColumn, COLORREF clr) { m_ColumnBk.push_back({0, nColumn, clr}); }

// Clears every cell entry first, including those that SetRowBkColor added for whole rows.
void CListCtrlCl::SetItemBkColor(int nColumn, int nRow, COLORREF clr) {
  m_ItemBk.clear();
  m_ItemBk.push_back({nRow, nColumn, clr});
}

// Old entries for the same cell are erased before the new one is added. Lookup stops at the first
// match, so an older colour left in front would hide the new one.
void CListCtrlCl::AddItemBkColor(int nColumn, int nRow, COLORREF clr) {
  for (auto it = m_ItemBk.begin(); it != m_ItemBk.end();)
    it = it->nRow == nRow && it->nColumn == nColumn ? m_ItemBk.erase(it) : it + 1;
  m_ItemBk.push_back({nRow, nColumn, clr});
}

// A row colour is stored as one cell entry per existing column, so the columns must be inserted
// first; with none, nothing is stored. A cell that already has an entry keeps its earlier colour.
void CListCtrlCl::SetRowBkColor(int nRow, COLORREF clr) {
  for (int i = 0, n = HeaderItemCount(); i < n; ++i) m_ItemBk.push_back({nRow, i, clr});
}

void CListCtrlCl::SetColumnTextColor(int nColumn, COLORREF clr) { m_ColumnText.push_back({0, nColumn, clr}); }

void CListCtrlCl::SetItemTextColor(int nColumn, int nRow, COLORREF clr) {
  m_ItemText.clear();
  m_ItemText.push_back({nRow, nColumn, clr});
}

void CListCtrlCl::SetRowTextColor(int nRow, COLORREF clr) {
  for (int i = 0, n = HeaderItemCount(); i < n; ++i) m_ItemText.push_back({nRow, i, clr});
}

// The first entry that matches decides: later ones for the same column or cell are
// never reached.
BOOL CListCtrlCl::Lookup(const std::vector<ColorEntry> &list, int nColumn, int nRow, bool bCell, COLORREF &clr) {
  // With bCell false the row is ignored, which is why column entries can carry row 0. On a miss
  // clr is left untouched, and DrawItem relies on that to keep its default colour.
  for (const ColorEntry &e : list)
    if (e.nColumn == nColumn && (!bCell || e.nRow == nRow)) {
      clr = e.clr;
      return TRUE;
    }
  return FALSE;
}

BOOL CListCtrlCl::LookupColumnBkColor(int nColumn, COLORREF &clr) const { return Lookup(m_ColumnBk, nColumn, 0, false, clr); }
BOOL CListCtrlCl::LookupColumnTextColor(int nColumn, COLORREF &clr) const {
  return Lookup(m_ColumnText, nColumn, 0, false, clr);
}
BOOL CListCtrlCl::LookupItemBkColor(int nColumn, int nRow, COLORREF &clr) const {
  return Lookup(m_ItemBk, nColumn, nRow, true, clr);
}
BOOL CListCtrlCl::LookupItemTextColor(int nColumn, int nRow, COLORREF &clr) const {
  return Lookup(m_ItemText, nColumn, nRow, true, clr);
}

void CListCtrlCl::SetHeaderBkGradient(int r, int g, int b, int nStep) {
  m_Header.m_R = r;
  m_Header.m_G = g;
  m_Header.m_B = b;
  m_Header.m_Gradient = nStep;
}

void CListCtrlCl::SetHeaderHeightFactor(float fFactor) { m_Header.m_fHeight = fFactor; }

void CListCtrlCl::SetHeaderTextColor(COLORREF clr) { m_Header.m_color = clr; }

BOOL CListCtrlCl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  const NMHDR *pHdr = reinterpret_cast<const NMHDR *>(lParam);
  // A result of 1 makes the header refuse the drag. Both codes are tested because the header sends
  // the ANSI or the Unicode form depending on its notification format.
  if (pHdr && (pHdr->code == HDN_BEGINTRACKA || pHdr->code == HDN_BEGINTRACKW)) {
    if (pResult) *pResult = 1;
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, pResult);
}

void CListCtrlCl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_TAB:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
      return;
    default:
      CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CListCtrlCl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC *pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const int nRow = static_cast<int>(lpDrawItemStruct->itemID);
  const COLORREF clrListBk = static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
  // The loop has no column count; it ends when LVM_GETCOLUMNW fails for the first index past the
  // last column.
  for (int i = 0;; ++i) {
    LVCOLUMNW col{};
    col.mask = LVCF_FMT | LVCF_WIDTH;
    if (!SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col))) break;
    RECT rcLabel{};
    // The message takes its input through the rectangle: the column index goes in top, the wanted
    // part in left. Both are overwritten with the result.
    rcLabel.top = i;
    rcLabel.left = LVIR_LABEL;
    if (!SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rcLabel))) continue;
    CString strText = GetItemText(nRow, i);
    if (strText.GetLength() > 255) strText = strText.Left(255);  // a 256-character buffer
    CRect rcFill(rcLabel);
    if (i == 0) rcFill.left -= 2;
    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
      pDC->FillSolidRect(&rcFill, ::GetSysColor(COLOR_HIGHLIGHT));
      pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      // Each later fill covers the one before, so a cell colour beats a column colour and that
      // beats the list background. The text colour follows the same order, starting from
      // m_clrText. A selected row skips all of this and uses the system highlight colours.
      COLORREF clr = clrListBk;
      pDC->FillSolidRect(&rcFill, clr);
      if (LookupColumnBkColor(i, clr)) pDC->FillSolidRect(&rcFill, clr);
      if (LookupItemBkColor(i, nRow, clr)) pDC->FillSolidRect(&rcFill, clr);
      COLORREF clrText = m_clrText;
      LookupColumnTextColor(i, clrText);
      LookupItemTextColor(i, nRow, clrText);
      pDC->SetTextColor(clrText);
    }
    pDC->SelectStockObject(DEFAULT_GUI_FONT);
    const char code = i < m_Header.m_Format.GetLength() ? m_Header.m_Format[i] : '1';
    const UINT nAlign = code == '0' ? DT_LEFT : (code == '2' ? DT_RIGHT : DT_CENTER);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    CRect rcText(rcLabel);
    // Moves the text down by half the spare height: a row of 40 with a tmHeight of 16 gives an
    // offset of 12.
    const int nOffset = (rcText.Height() - tm.tmHeight) / 2;
    rcText.top += nOffset;
    rcText.bottom += nOffset;
    pDC->SelectObject(g_bChinese ? &g_fontArial16Bold : &g_fontArial16b);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, &rcText, nAlign);
    // Takes the shared Arial font out of the device context, so that the global object does not
    // stay selected after the cell is drawn.
    pDC->SelectStockObject(SYSTEM_FONT);
  }
}
