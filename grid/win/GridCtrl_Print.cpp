// Printing the grid page by page with a header, the heading rows and a footer. A
// logical page is as wide as the grid plus eight characters and has the paper's
// proportions; four characters of margin stand at the left.
#include "grid/win/GridCtrl.h"

#include "framework/TextConv.h"
#include "framework/win/ModalOwner.h"
#include "framework/win/WinApp.h"

#include <commdlg.h>

#include <ctime>

namespace {
const char kSample[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";

// Given a buffer size of 0, LoadStringW returns a pointer into the loaded resource. That text need
// not end in a null, so the returned length marks its end.
CString AppTitle() {
  const wchar_t *text = nullptr;
  const int n = ::LoadStringW(AfxGetResourceHandle(), CGridCtrl::kAppTitleString, reinterpret_cast<LPWSTR>(&text), 0);
  return n > 0 ? WideToUtf8(text, static_cast<size_t>(n)) : CString();
}

// A bold copy of the printer font.
HFONT MakeBold(CFont &font) {
  LOGFONTW lf{};
  font.GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  // The caller owns this font and must select it out of the DC before deleting it.
  return ::CreateFontIndirectW(&lf);
}
}  // namespace

BOOL CGridCtrl::Print() {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof(pd);
  // PD_RETURNDC makes the dialog supply a printer DC, which this method must delete, as it must
  // free the two global blocks.
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE;
  {
    CModalOwner modal(m_hWnd);
    pd.hwndOwner = modal.Owner();
    if (!::PrintDlgW(&pd)) return FALSE;
  }
  const BOOL printed = pd.hDC && PrintOn(pd.hDC);
  if (pd.hDC) ::DeleteDC(pd.hDC);
  if (pd.hDevMode) ::GlobalFree(pd.hDevMode);
  if (pd.hDevNames) ::GlobalFree(pd.hDevNames);
  return printed;
}

BOOL CGridCtrl::PrintOn(HDC hPrinterDC) {
  CDC dc;
  dc.Attach(hPrinterDC);
  dc.m_bPrinting = TRUE;
  const std::wstring title = Utf8ToWide(AppTitle());
  DOCINFOW doc{sizeof(doc), title.c_str(), nullptr, nullptr, 0};
  if (::StartDocW(hPrinterDC, &doc) <= 0) {
    dc.Detach();
    return FALSE;
  }
  // Zero marks the page range as unset. OnBeginPrinting returns early without normal rows or a
  // window; the loop is then skipped and the document aborted.
  m_printLastPage = 0;
  OnBeginPrinting(&dc);
  // No page range (no normal rows): nothing is printed.
  BOOL ok = m_printLastPage > 0;
  for (int page = 1; ok && page <= m_printLastPage; ++page) {
    ::StartPage(hPrinterDC);
    m_printPage = page;
    OnPrint(&dc);
    ok = ::EndPage(hPrinterDC) > 0;
  }
  OnEndPrinting(&dc);
  if (ok) ::EndDoc(hPrinterDC);
  else ::AbortDoc(hPrinterDC);
  dc.Detach();
  return ok;
}

void CGridCtrl::OnBeginPrinting(CDC *pDC) {
  if (m_rowCount <= m_fixedRowCount || !m_hWnd) return;
  HDC gridDC = ::GetDC(m_hWnd);
  if (!gridDC) return;
  m_printerFont.DeleteObject();
  m_printerFont.CreateFont(-9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                           CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Times New Roman");
  // Text is measured before OnPrint sets its mapping. These sizes are the units the logical page
  // is built from, and OnPrint scales font and grid together.
  CFont *old = pDC->SelectObject(&m_printerFont);
  const CSize sample = pDC->GetTextExtent(CString(kSample, 52));
  m_printCharSize = CSize(sample.cx / 52, sample.cy);
  m_printPaperSize = CSize(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
  // For example, a grid 600 wide with characters 5 wide gives a page 640 wide; on paper of 4800 by
  // 6400 pixels its height is 640 * 6400 / 4800, rounded to 853.
  const int width = GetTotalWidth() + 8 * m_printCharSize.cx;
  m_printLogicalSize = CSize(width, ::MulDiv(width, m_printPaperSize.cy, m_printPaperSize.cx));
  // Six character heights are kept back: two for the header, one blank below it, one blank above
  // the footer and two for the footer. With a height of 853, heading rows of 20 and characters 10
  // high, 773 remain for the rows.
  m_printPageHeight = m_printLogicalSize.cy - GetFixedRowsHeight() - 6 * m_printCharSize.cy;
  int pages = 1, height = 0;
  for (int r = m_fixedRowCount; r < m_rowCount; ++r) {
    // A row that does not fit opens the next page and counts there in full. With 100 available and
    // rows of 40 the sums run 40, 80, 120, so the third row starts page 2 with a height of 40.
    height += GetRowHeight(r);
    if (height > m_printPageHeight) {
      ++pages;
      height = GetRowHeight(r);
    }
  }
  m_printLastPage = pages;
  m_printPage = 1;
  ::ReleaseDC(m_hWnd, gridDC);
  pDC->SelectObject(old);
}

// Adds up heights the same way as OnBeginPrinting; the two loops must change together, or page
// numbers and rows drift apart. Gives -1 for a page past the last.
int CGridCtrl::FirstRowOfPage(int page) const {
  int current = 1, height = 0;
  for (int r = m_fixedRowCount; r < m_rowCount; ++r) {
    if (current == page) return r;
    height += GetRowHeight(r);
    if (height > m_printPageHeight) {
      if (++current == page) return r;
      height = GetRowHeight(r);
    }
  }
  return -1;
}

// Rows laid out from logical top 0, columns side by side from 0, with the grid lines.
void CGridCtrl::PrintRows(CDC *pDC, int firstRow, int lastRow, int bottomLimit, BOOL bFixed) {
  const bool horz = m_gridLines == 1 || m_gridLines == 3, vert = m_gridLines == 2 || m_gridLines == 3;
  int top = 0;
  for (int r = firstRow; r <= lastRow && r < m_rowCount; ++r) {
    // Edges are inclusive: a row 20 high at top 0 ends at 19 and the next starts at 20.
    const int bottom = top + GetRowHeight(r) - 1;
    // A negative limit means no limit, as the heading rows use.
    if (bottomLimit >= 0 && bottom > bottomLimit) break;
    int left = 0;
    for (int c = 0; c < m_columnCount; ++c) {
      const CRect rect(left, top, left + GetColumnWidth(c) - 1, bottom);
      if (bFixed) DrawFixedCell(pDC, r, c, rect);
      else DrawCell(pDC, r, c, rect);
      if (horz) {
        // LineTo leaves out its end point, so cells after the first start one unit back, on the
        // previous cell's right edge, to close the gap.
        pDC->MoveTo(c == 0 ? rect.left : rect.left - 1, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
        if (r == firstRow) {
          pDC->MoveTo(c == 0 ? rect.left : rect.left - 1, rect.top);
          pDC->LineTo(rect.right, rect.top);
        }
      }
      if (vert) {
        pDC->MoveTo(rect.right, r == firstRow ? rect.top : rect.top - 1);
        pDC->LineTo(rect.right, rect.bottom);
        if (c == 0) {
          pDC->MoveTo(rect.left, r == firstRow ? rect.top : rect.top - 1);
          pDC->LineTo(rect.left, rect.bottom);
        }
      }
      left = rect.right + 1;
    }
    top = bottom + 1;
  }
}

void CGridCtrl::OnPrint(CDC *pDC) {
  CFont *old = pDC->SelectObject(&m_printerFont);
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(m_printLogicalSize);
  pDC->SetViewportExt(m_printPaperSize);
  const int cw = m_printCharSize.cx, ch = m_printCharSize.cy;
  // Each band of the page is drawn from logical 0, and the window origin moves it into place: a
  // negative origin shifts the drawing right and down.
  pDC->SetWindowOrg(-4 * cw, 0);
  m_printRect = CRect(0, 0, m_printLogicalSize.cx - 8 * cw, 2 * ch);
  PrintHeader(pDC);
  pDC->SetWindowOrg(-4 * cw, -3 * ch);
  m_printRect.bottom = GetFixedRowsHeight();
  PrintColumnHeadings(pDC);
  pDC->SetWindowOrg(-4 * cw, -3 * ch - GetFixedRowsHeight());
  const int first = FirstRowOfPage(m_printPage);
  if (first >= 0) {
    PrintRows(pDC, first, m_rowCount - 1, m_printPageHeight, FALSE);
    m_printRect.bottom = 2 * ch;
    pDC->SetWindowOrg(-4 * cw, 2 * ch - m_printLogicalSize.cy);
    PrintFooter(pDC);
  }
  pDC->SetWindowOrg(0, 0);
  pDC->SelectObject(old);
}

void CGridCtrl::PrintColumnHeadings(CDC *pDC) {
  CFont *old = pDC->SelectObject(&m_printerFont);
  PrintRows(pDC, 0, m_fixedRowCount - 1, -1, TRUE);
  pDC->SelectObject(old);
}

void CGridCtrl::PrintHeader(CDC *pDC) {
  HFONT bold = MakeBold(m_printerFont);
  HGDIOBJ old = ::SelectObject(pDC->GetSafeHdc(), bold);
  pDC->SetBkMode(TRANSPARENT);
  CRect rect = m_printRect;
  pDC->DrawText(AppTitle(), rect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // Climbs from the grid's parent to the nearest window with a title and centres that; if none has
  // one, the centre stays blank.
  for (HWND w = ::GetParent(m_hWnd); w; w = ::GetParent(w)) {
    CString title = CWnd::FromHandle(w)->GetWindowText();
    if (title.IsEmpty()) continue;
    pDC->DrawText(title, rect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    break;
  }
  pDC->SelectStockObject(BLACK_PEN);
  pDC->MoveTo(rect.left, rect.bottom);
  pDC->LineTo(rect.right, rect.bottom);
  ::SelectObject(pDC->GetSafeHdc(), old);
  ::DeleteObject(bold);
}

void CGridCtrl::PrintFooter(CDC *pDC) {
  CRect rect = m_printRect;
  pDC->MoveTo(rect.left, rect.top);
  pDC->LineTo(rect.right, rect.top);
  HFONT bold = MakeBold(m_printerFont);
  HGDIOBJ old = ::SelectObject(pDC->GetSafeHdc(), bold);
  pDC->SetBkMode(TRANSPARENT);
  // Half a character down clears the line above. With characters 10 high the rectangle 0 to 20
  // becomes 5 to 25, so the centred text takes 10 to 20 and ends with the page.
  rect.OffsetRect(0, m_printCharSize.cy / 2);
  CString page;
  page.Format("Page %d of %d", m_printPage, m_printLastPage);
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX;
  pDC->DrawText(page, rect, DT_LEFT | flags);
  pDC->DrawText(FooterTimeText(std::time(nullptr)), rect, DT_RIGHT | flags);
  ::SelectObject(pDC->GetSafeHdc(), old);
  ::DeleteObject(bold);
}

CString CGridCtrl::FooterTimeText(std::time_t when) {
  char text[128] = {};
  // A time the C library cannot convert prints no date rather than reading a null record.
  if (const std::tm *local = std::localtime(&when)) std::strftime(text, sizeof(text), "%c", local);
  return text;
}

void CGridCtrl::OnEndPrinting(CDC *) { m_printerFont.DeleteObject(); }
