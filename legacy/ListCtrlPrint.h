// Prints a report list as a ruled table: page header with the page number, column heads,
// the rows that fit, and a footer; the list's column widths are scaled to the paper.
#pragma once
#include "framework/win/Font.h"
#include "framework/win/ListCtrl.h"
#include "legacy/PrinterJob.h"

class CListCtrlPrint : public CPrinterJob {
 public:
  CListCtrlPrint();
  ~CListCtrlPrint() override;

  void OnPrint(CDC *pDC, CPrintInfo *pInfo) override;
  void OnEndPrinting(CDC *pDC, CPrintInfo *pInfo) override;
  void OnBeginPrinting(CDC *pDC, CPrintInfo *pInfo) override;
  bool OnPreparePrinting(CPrintInfo *pInfo, bool bPrintPreview = false) override;

  int GetRowsPerPage() const { return m_nRowsPerPage; }
  const int *GetColumnPositions() const { return m_pColPos; }

  CRect m_rcMarginMM{10, 10, 10, 10};  // left, top, right, bottom
  CFont m_fontRow, m_fontHeader, m_fontFooter;
  CSize m_szRow{0, 0};
  int *m_pColPos = nullptr;
  int *m_pColFormat = nullptr;
  char **m_pColTitle = nullptr;
  int m_nRowsPerPage = 1;
  int m_nColumns = 0;
  int m_nRows = 0;
  CListCtrl *m_pList = nullptr;
  CString m_strHeader, m_strFooter, m_strPageFormat;
  CString m_strHeaderFont = "Arial", m_strFooterFont = "Times New Roman", m_strRowFont = "Arial";
  int m_nHeaderFontSize = 12, m_nFooterFontSize = 6, m_nRowFontSize = 8;
  int m_nFooterHeight = 0;
  // The page orientation the Print dialog offers first (DMORIENT_*); 0: the printer's own.
  short m_nOrientation = 0;

 protected:
  void ApplyMargins(CDC *pDC, CRect &rc) const;
  // Each returns the height it took (drawn only with bDraw).
  int PrintPageHeader(CDC *pDC, CRect rc, UINT nPage, UINT nPages, BOOL bDraw);
  int PrintColumnHeads(CDC *pDC, CRect rc, BOOL bDraw);
  int PrintPageFooter(CDC *pDC, CRect rc, BOOL bDraw);
  void PrintRows(CDC *pDC, CRect &rc, UINT nPage);

 private:
  UINT Alignment(int nColumn) const;
  void FreeColumns();
};
