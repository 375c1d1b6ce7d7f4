/*
 * Prints the list in two passes over the same helpers: OnBeginPrinting calls them with bDraw false
 * to learn the heights, and OnPrint calls them with bDraw true for each page. OnPreparePrinting
 * must run first, as it copies headings, formats and widths out of the header control.
 * OnBeginPrinting then turns the widths into column edges in place and derives the rows per page
 * and the page count. The row size, fonts, edges and footer height it leaves in the members are
 * what OnPrint draws with.
 */
#include "legacy/ListCtrlPrint.h"

#include "framework/TextConv.h"
#include "framework/win/HeaderCtrl.h"
#include "legacy/ListPrintLayout.h"

#include <cstring>

namespace {
const int kTitleChars = 128;

// Draws only the left and top edge. The right edge comes from the neighbouring cell or the line
// that ends the row, and the bottom edge from the row below or the closing line in PrintRows.
void CellEdges(CDC *pDC, int left, int top, int right, int bottom) {
  pDC->MoveTo(left, bottom);
  pDC->LineTo(left, top);
  pDC->LineTo(right, top);
}
}  // namespace

CListCtrlPrint::CListCtrlPrint() = default;

CListCtrlPrint::~CListCtrlPrint() { FreeColumns(); }

void CListCtrlPrint::FreeColumns() {
  if (m_nColumns != 0 && m_pColTitle)
    for (int i = 0; i < m_nColumns; ++i) delete[] m_pColTitle[i];
  delete[] m_pColTitle;
  delete[] m_pColPos;
  delete[] m_pColFormat;
  m_pColTitle = nullptr;
  m_pColPos = nullptr;
  m_pColFormat = nullptr;
}

bool CListCtrlPrint::OnPreparePrinting(CPrintInfo *pInfo, bool bPrintPreview) {
  pInfo->SetMinPage(1);
  // Returning false here makes DoPrint end before any dialog or document is opened, so an empty
  // list prints nothing.
  if (!m_pList || !m_pList->GetSafeHwnd() || m_pList->GetItemCount() <= 0) return false;
  HWND hHeader = ::GetDlgItem(m_pList->GetSafeHwnd(), 0);
  const int nColumns = hHeader ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
  if (nColumns <= 0) return false;
  // Must come before m_nColumns changes, because FreeColumns uses the old count to release the old
  // headings.
  FreeColumns();
  m_nRows = m_pList->GetItemCount();
  m_nColumns = nColumns;
  m_pColPos = new int[m_nColumns + 1]();
  m_pColFormat = new int[m_nColumns]();
  m_pColTitle = new char *[m_nColumns]();
  for (int i = 0; i < m_nColumns; ++i) {
    wchar_t text[kTitleChars] = {};
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = kTitleChars;
    ::SendMessageW(hHeader, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    // Slot i + 1 holds the width of column i for now; ScaleColumns later sums the slots into
    // edges, starting from the 0 in slot 0.
    m_pColPos[i + 1] = item.cxy;
    m_pColFormat[i] = item.fmt;
    const CString strTitle = WideToUtf8(text);
    // UTF-8 may need more bytes than the heading had characters: keep the buffer of the
    // heading's size but cut at a whole character.
    m_pColTitle[i] = new char[kTitleChars * 3]();
    // The heading has at most 127 UTF-16 units of up to 3 bytes each, 381 in all, so the limit of
    // 383 is not reached. The zeroed buffer supplies the terminator.
    strncpy(m_pColTitle[i], strTitle.GetString(), kTitleChars * 3 - 1);
  }
  if (m_nOrientation) pInfo->m_pPD->PresetOrientation(m_nOrientation);
  return CPrinterJob::OnPreparePrinting(pInfo, bPrintPreview);
}

// Margins are in millimetres and HIMETRIC units are hundredths of one, hence the factor 100: 10 mm
// becomes 1000, about 236 pixels at 600 dpi.
void CListCtrlPrint::ApplyMargins(CDC *pDC, CRect &rc) const {
  CSize lt(m_rcMarginMM.left * 100, m_rcMarginMM.top * 100);
  CSize rb(m_rcMarginMM.right * 100, m_rcMarginMM.bottom * 100);
  pDC->HIMETRICtoDP(&lt);
  pDC->HIMETRICtoDP(&rb);
  rc.left += lt.cx;
  rc.top += lt.cy;
  rc.right -= rb.cx;
  rc.bottom -= rb.cy;
}

void CListCtrlPrint::OnBeginPrinting(CDC *pDC, CPrintInfo *pInfo) {
  // CreatePointFont takes tenths of a point, so size 8 is passed as 80.
  m_fontRow.CreatePointFont(m_nRowFontSize * 10, m_strRowFont, pDC);
  m_fontHeader.CreatePointFont(m_nHeaderFontSize * 10, m_strHeaderFont, pDC);
  m_fontFooter.CreatePointFont(m_nFooterFontSize * 10, m_strFooterFont, pDC);
  CFont *pOld = pDC->SelectObject(&m_fontRow);
  m_szRow = pDC->GetTextExtent(CString("X"));
  // The 4 extra units are spacing within the row. The row height must be known before
  // PrintColumnHeads and RowsPerPage use it below.
  m_szRow.cy += 4;
  pDC->SelectObject(pOld);

  CRect rc = pInfo->m_rectDraw;
  ApplyMargins(pDC, rc);
  ListPrintLayout::ScaleColumns(m_pColPos, m_nColumns, rc.Width());
  rc.top += PrintColumnHeads(pDC, rc, FALSE);
  // The page count is not known yet, so the header is measured with zeros in place of the numbers.
  rc.top += PrintPageHeader(pDC, rc, 0, 0, FALSE);
  const int nFooter = PrintPageFooter(pDC, rc, FALSE);
  rc.bottom -= nFooter;
  // PrintPageFooter uses this height to find its top edge when it draws, so OnBeginPrinting has to
  // run before the first page.
  m_nFooterHeight = nFooter + 2;
  m_nRowsPerPage = ListPrintLayout::RowsPerPage(rc.Height(), m_szRow.cy);
  pInfo->SetMaxPage(static_cast<UINT>(ListPrintLayout::PageCount(m_nRows, m_nRowsPerPage)));
}

// The list keeps nothing made for the print job.
void CListCtrlPrint::OnEndPrinting(CDC *, CPrintInfo *) {}

UINT CListCtrlPrint::Alignment(int nColumn) const {
  const int fmt = m_pColFormat ? m_pColFormat[nColumn] : 0;
  if (fmt & HDF_CENTER) return DT_CENTER;
  if (fmt & HDF_RIGHT) return DT_RIGHT;
  return DT_LEFT;
}

int CListCtrlPrint::PrintPageHeader(CDC *pDC, CRect rc, UINT nPage, UINT nPages, BOOL bDraw) {
  CFont *pOld = pDC->SelectObject(&m_fontHeader);
  int nPageWidth = 0, nHeight = 0;
  if (!m_strPageFormat.IsEmpty()) {
    CString strPage;
    // The format may use two integers at most: the page number first, then the page count.
    strPage.Format(m_strPageFormat, nPage, nPages);
    CRect r(rc.left, rc.top, rc.right, rc.top);
    pDC->DrawText(strPage, &r, DT_CALCRECT | DT_WORDBREAK | DT_RIGHT);
    nPageWidth = r.Width();
    nHeight = r.Height();
    // Measuring shrinks the rectangle to the text, which is then shifted to the right margin. On a
    // line from 100 to 1100, a text 200 wide moves from 100..300 to 900..1100, and the header text
    // below gets 100..900.
    const int dx = rc.right - r.right;
    r.left += dx;
    r.right += dx;
    if (bDraw) pDC->DrawText(strPage, &r, DT_WORDBREAK | DT_RIGHT);
  }
  if (!m_strHeader.IsEmpty()) {
    CRect r(rc.left, rc.top, rc.right - nPageWidth, rc.top);
    pDC->DrawText(m_strHeader, &r, DT_CALCRECT | DT_WORDBREAK);
    if (bDraw) pDC->DrawText(m_strHeader, &r, DT_WORDBREAK);
    if (r.Height() > nHeight) nHeight = r.Height();
  }
  pDC->SelectObject(pOld);
  return nHeight;
}

int CListCtrlPrint::PrintColumnHeads(CDC *pDC, CRect rc, BOOL bDraw) {
  if (!bDraw) return m_szRow.cy;
  CFont *pOld = pDC->SelectObject(&m_fontRow);
  const int top = rc.top, bottom = rc.top + m_szRow.cy;
  pDC->MoveTo(rc.left, top);
  pDC->LineTo(rc.right, top);
  pDC->LineTo(rc.right, bottom);
  pDC->LineTo(rc.left, bottom);
  pDC->LineTo(rc.left, top);
  for (int i = 0; i < m_nColumns; ++i) {
    CRect cell(rc.left + m_pColPos[i], top, rc.left + m_pColPos[i + 1], bottom);
    pDC->Rectangle(&cell);
    const char *psz = m_pColTitle[i] ? m_pColTitle[i] : "";
    pDC->DrawText(CString(psz), &cell, Alignment(i) | DT_VCENTER);
    CellEdges(pDC, cell.left, cell.top, cell.right, cell.bottom);
  }
  pDC->SelectObject(pOld);
  return m_szRow.cy;
}

void CListCtrlPrint::PrintRows(CDC *pDC, CRect &rc, UINT nPage) {
  CFont *pOld = pDC->SelectObject(&m_fontRow);
  // With 49 rows per page, page 2 covers rows 49 to 97, counted from 0.
  const int nFirst = static_cast<int>(nPage - 1) * m_nRowsPerPage;
  const int nLast = static_cast<int>(nPage) * m_nRowsPerPage;
  int top = rc.top;
  for (int row = nFirst; row < nLast; ++row) {
    const int bottom = top + m_szRow.cy;
    for (int i = 0; i < m_nColumns; ++i) {
      CRect cell(rc.left + m_pColPos[i], top, rc.left + m_pColPos[i + 1], bottom);
      // Rows past the end of the list get their edges but no text, so the last page shows a table
      // of full height.
      if (row < m_nRows) pDC->DrawText(m_pList->GetItemText(row, i), &cell, Alignment(i) | DT_VCENTER);
      CellEdges(pDC, cell.left, cell.top, cell.right, cell.bottom);
    }
    const int right = rc.left + m_pColPos[m_nColumns];
    pDC->MoveTo(right, top);
    pDC->LineTo(right, bottom);
    // The step of row height plus 1 must match the divisor in ListPrintLayout::RowsPerPage, or the
    // rows run into the footer.
    top += m_szRow.cy + 1;
  }
  pDC->MoveTo(rc.left, top);
  pDC->LineTo(rc.right, top);
  rc.top = top;
  pDC->SelectObject(pOld);
}

int CListCtrlPrint::PrintPageFooter(CDC *pDC, CRect rc, BOOL bDraw) {
  if (bDraw) rc.top = rc.bottom - m_nFooterHeight;
  CFont *pOld = pDC->SelectObject(&m_fontFooter);
  int nHeight = 0;
  if (!m_strFooter.IsEmpty()) {
    CRect r(rc.left, rc.top, rc.right, rc.top);
    pDC->DrawText(m_strFooter, &r, DT_CALCRECT | DT_WORDBREAK);
    // Measuring may have narrowed the rectangle, so the full width is restored before drawing.
    r.right = rc.right;
    if (bDraw) pDC->DrawText(m_strFooter, &r, DT_WORDBREAK);
    nHeight = r.Height();
  }
  pDC->SelectObject(pOld);
  return nHeight;
}

void CListCtrlPrint::OnPrint(CDC *pDC, CPrintInfo *pInfo) {
  CRect rc = pInfo->m_rectDraw;
  ApplyMargins(pDC, rc);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  rc.top += PrintPageHeader(pDC, rc, pInfo->m_nCurPage, pInfo->GetMaxPage(), TRUE);
  rc.top += PrintColumnHeads(pDC, rc, TRUE);
  PrintRows(pDC, rc, pInfo->m_nCurPage);
  // PrintRows has moved rc.top down to the end of the table, so the footer starts from a fresh
  // rectangle.
  CRect rcFooter = pInfo->m_rectDraw;
  ApplyMargins(pDC, rcFooter);
  PrintPageFooter(pDC, rcFooter, TRUE);
  pDC->SetBkMode(nOldMode);
}
