/*
 * Runs a print job from dialog to finished document, leaving the content to virtual methods.
 * DoPrint calls OnPreparePrinting, which shows the dialog, then OnBeginPrinting, where a derived
 * class can set the real page count. For each page it calls OnPrepareDC and OnPrint, and it closes
 * with OnEndPrinting. The CPrintInfo passed along carries the page range, the current page and the
 * drawing area between these steps.
 */
#include "legacy/PrinterJob.h"

#include "framework/TextConv.h"
#include "framework/win/FileDialog.h"
#include "framework/win/WinApp.h"
#include "framework/win/WinThread.h"
#include "framework/win/Wnd.h"

#include <string>

CPrinterJob::CPrinterJob() : m_strTitle("Untitled") {}

CPrinterJob::~CPrinterJob() = default;

// The base job prints nothing; CListCtrlPrint draws the pages.
void CPrinterJob::OnPrint(CDC *, CPrintInfo *) {}
void CPrinterJob::OnEndPrinting(CDC *, CPrintInfo *) {}
void CPrinterJob::OnBeginPrinting(CDC *, CPrintInfo *) {}

bool CPrinterJob::OnPreparePrinting(CPrintInfo *pInfo, bool bPrintPreview) {
  return bPrintPreview ? true : DoPreparePrinting(pInfo);
}

bool CPrinterJob::DoPreparePrinting(CPrintInfo *pInfo) {
  if (pInfo->GetMinPage() > pInfo->GetMaxPage()) pInfo->SetMaxPage(pInfo->GetMinPage());
  PRINTDLGW &pd = pInfo->m_pPD->m_pd;
  pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
  pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
  CWinApp *pApp = AfxGetApp();
  const INT_PTR nResult = pApp ? pApp->DoPrintDialog(pInfo->m_pPD) : pInfo->m_pPD->DoModal();
  return nResult == IDOK && pInfo->m_pPD->GetPrinterDC() != nullptr;
}

void CPrinterJob::OnPrepareDC(CDC *, CPrintInfo *pInfo) {
  // A maximum of 0xFFFF means the page count was never set; such a job stops after page 1.
  pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CALLBACK CPrinterJob::AbortProc(HDC, int) {
  MSG msg;
  // Keeps the program's windows responsive while printing. The message is only peeked at here
  // because AfxPumpMessage fetches it itself; when that reports the end of the message loop, the
  // job is cancelled.
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
    if (!AfxPumpMessage()) return FALSE;
  return TRUE;
}

BOOL CPrinterJob::ChooseOutputFile(CString &strPath) {
  CFileDialog dlg(FALSE, "prn", "Output.prn", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Printer Files (*.prn)|*.prn|All Files (*.*)|*.*||");
  static const wchar_t kTitle[] = L"Print to File";
  dlg.m_ofn.lpstrTitle = kTitle;
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.GetPathName();
  return TRUE;
}

void CPrinterJob::SetDrawRect(CDC &dc, CPrintInfo &info) {
  // The page size arrives in pixels and is converted to logical units, so it must be redone
  // whenever OnPrepareDC may have changed the mapping.
  info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  dc.DPtoLP(&info.m_rectDraw);
}

void CPrinterJob::DoPrint() {
  CPrintInfo info;
  if (!info.m_pPD) return;
  if (!OnPreparePrinting(&info, false)) return;

  CString strOutput;
  std::wstring output;
  if (info.m_pPD->PrintToFile()) {
    if (!ChooseOutputFile(strOutput)) return;
    output = Utf8ToWide(strOutput);
  }
  // doc keeps bare pointers into title and output, so both strings must live until StartDocW has
  // returned.
  const std::wstring title = Utf8ToWide(m_strTitle);
  DOCINFOW doc{};
  doc.cbSize = 20;  // the size of the record's first version: name and output only
  doc.lpszDocName = title.c_str();
  doc.lpszOutput = output.empty() ? nullptr : output.c_str();

  CDC dc;
  dc.Attach(info.m_pPD->GetPrinterDC());
  dc.m_bPrinting = TRUE;
  SetDrawRect(dc, info);
  OnBeginPrinting(&dc, &info);
  ::SetAbortProc(dc.GetSafeHdc(), &CPrinterJob::AbortProc);

  CWnd *pMain = AfxGetMainWnd();
  if (::StartDocW(dc.GetSafeHdc(), &doc) <= 0) {
    if (pMain) pMain->EnableWindow(TRUE);
    // OnBeginPrinting has already run, so its counterpart is called even though no document was
    // started.
    OnEndPrinting(&dc, &info);
    dc.Detach();
    return;
  }
  UINT nEnd = info.GetToPage(), nStart = info.GetFromPage();
  // The limits are applied only now because OnBeginPrinting may have lowered the maximum after the
  // dialog closed: a request up to page 9 of a 2-page list ends at 2.
  if (nEnd < info.GetMinPage()) nEnd = info.GetMinPage();
  if (nEnd > info.GetMaxPage()) nEnd = info.GetMaxPage();
  if (nStart < info.GetMinPage()) nStart = info.GetMinPage();
  if (nStart > info.GetMaxPage()) nStart = info.GetMaxPage();
  // A start after the end prints backwards: from 5 to 3 the step is -1 and the loop stops on
  // reaching 2.
  const int nStep = nEnd >= nStart ? 1 : -1;
  const UINT nStop = nEnd == 0xFFFF ? 0xFFFF : nEnd + nStep;

  BOOL bError = FALSE;
  for (info.m_nCurPage = nStart; info.m_nCurPage != nStop; info.m_nCurPage += nStep) {
    OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    SetDrawRect(dc, info);
    if (::StartPage(dc.GetSafeHdc()) <= 0) {
      bError = TRUE;
      break;
    }
    OnPrepareDC(&dc, &info);
    // Saving and restoring the state keeps fonts and modes set by OnPrint from reaching the next
    // page.
    const int nSaved = dc.SaveDC();
    OnPrint(&dc, &info);
    if (::EndPage(dc.GetSafeHdc()) <= 0 || !AbortProc(dc.GetSafeHdc(), 0)) {
      dc.RestoreDC(nSaved);
      bError = TRUE;
      break;
    }
    dc.RestoreDC(nSaved);
  }
  if (bError)
    ::AbortDoc(dc.GetSafeHdc());
  else
    ::EndDoc(dc.GetSafeHdc());
  if (pMain) pMain->EnableWindow(TRUE);
  OnEndPrinting(&dc, &info);
  // The handle came from the dialog; detaching keeps the CDC destructor from deleting it.
  dc.Detach();
}
