// A print job outside any document view: runs the print dialog, the printer device
// context and the page loop, and calls its virtual steps as a view's printing does.
#pragma once
#include "framework/String.h"
#include "framework/win/DC.h"
#include "framework/win/PrintInfo.h"

class CPrinterJob {
 public:
  CPrinterJob();
  virtual ~CPrinterJob();

  virtual void DoPrint();
  virtual void OnPrint(CDC *pDC, CPrintInfo *pInfo);
  virtual void OnEndPrinting(CDC *pDC, CPrintInfo *pInfo);
  virtual void OnBeginPrinting(CDC *pDC, CPrintInfo *pInfo);
  virtual bool OnPreparePrinting(CPrintInfo *pInfo, bool bPrintPreview = false);

  bool DoPreparePrinting(CPrintInfo *pInfo);
  void OnPrepareDC(CDC *pDC, CPrintInfo *pInfo);
  static BOOL CALLBACK AbortProc(HDC hDC, int nCode);

  CString m_strTitle;

 private:
  // The print-to-file path, or FALSE when the user cancelled.
  BOOL ChooseOutputFile(CString &strPath);
  static void SetDrawRect(CDC &dc, CPrintInfo &info);
};
