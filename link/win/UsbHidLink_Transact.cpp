// The transaction of the device I/O thread: the head request out as output reports, the
// reply in from input reports. Every transfer has its own buffer and is finished or
// cancelled before its memory goes; every result is checked; a failure posts
// WM_LINK_FAILED once and ends the step.
#include "link/win/UsbHidLink.h"

#include <cstring>

#include "framework/SingleLock.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/SendData.h"
#include "link/win/HidTransfer.h"

void CUsbHidLink::StartClock() { QueryPerformanceCounter(&g_liTxStart); }

double CUsbHidLink::ElapsedSeconds() {
  LARGE_INTEGER liNow, liFreq = g_liPerfFreq;
  QueryPerformanceCounter(&liNow);
  if (liFreq.QuadPart <= 0) QueryPerformanceFrequency(&liFreq);
  return static_cast<double>(liNow.QuadPart - g_liTxStart.QuadPart) / static_cast<double>(liFreq.QuadPart);
}

BOOL CUsbHidLink::UsbTransact() {
  StartClock();
  m_Command.TakeRetryDemand();  // only a refusal of this transaction's frame counts
  if (!UsbWrite()) return FALSE;
  return UsbRead();
}

// With nothing queued the change scanner gives the next request (a change or the idle
// status read); it goes out in the next cycle. TRUE when the queue was empty.
BOOL CUsbHidLink::QueueNextChange() {
  CSingleLock lock(&g_csSend, TRUE);
  if (m_Command.GetQueueCount() != 0) {
    // An edit made while the idle status read waited for its cycle goes out first.
    if (m_fnNextChange && m_Command.HoldsOnlyIdleRead()) m_Command.PutChangeFirst(m_fnNextChange());
    return FALSE;
  }
  if (m_fnNextChange) m_Command.AddRequest(m_fnNextChange());
  return TRUE;
}

BOOL CUsbHidLink::UsbWrite() {
  if (m_hHidWrite == INVALID_HANDLE_VALUE) {
    if (OpenHidDevice())
      m_Command.RewindHead();  // the whole head goes out again in the next cycle
    else
      PostLinkFailed();
    return FALSE;
  }
  if (!g_bUsbOpen) return FALSE;
  if (QueueNextChange()) return FALSE;
  // Each transaction writes the whole head: after a refusal ("R") and after a reply that
  // did not remove it (one that came before the hello) it goes out again.
  m_Command.RewindHead();
  for (;;) {
    BYTE byReport[KTV_HID_REPORT_SIZE];
    BOOL bLong;
    {
      CSingleLock lock(&g_csSend, TRUE);
      CSendData *pHead = m_Command.GetHead();
      if (!pHead) return FALSE;
      if (!pHead->NextHidReport(byReport)) return TRUE;
      bLong = pHead->HasLongWait();
    }
    if (!WriteReport(byReport, bLong ? m_Limits.dwLongReportMs : m_Limits.dwReportMs)) {
      if (g_bUsbOpen) PostLinkFailed();
      return FALSE;
    }
    if (!g_bUsbOpen) return FALSE;
  }
}

BOOL CUsbHidLink::WriteReport(const BYTE *pReport, DWORD dwMs) {
  if (!IsHandleOpen()) return FALSE;
  CHidTransfer *pXfer = CHidTransfer::Create(m_hHidWrite);
  if (!pXfer) return FALSE;
  BOOL bOk = pXfer->StartWrite(pReport) && pXfer->Wait(dwMs) == CHidTransfer::DONE &&
             pXfer->Bytes() == KTV_HID_REPORT_SIZE;
  CHidTransfer::Release(pXfer);
  return bOk;
}

BOOL CUsbHidLink::ReadReport(BYTE *pReport, DWORD dwMs, BOOL &bTimedOut) {
  bTimedOut = FALSE;
  if (!IsHandleOpen()) return FALSE;
  CHidTransfer *pXfer = CHidTransfer::Create(m_hHidRead);
  if (!pXfer) return FALSE;
  CHidTransfer::Result r = pXfer->StartRead() ? pXfer->Wait(dwMs) : CHidTransfer::FAILED;
  if (r == CHidTransfer::DONE) memcpy(pReport, pXfer->Report(), KTV_HID_REPORT_SIZE);
  bTimedOut = r == CHidTransfer::TIMED_OUT;
  CHidTransfer::Release(pXfer);
  return r == CHidTransfer::DONE;
}

BOOL CUsbHidLink::FeedUsbReport(int nLength) { return m_Command.FeedUsb(nLength); }

// A silent device is caught by the wait for each report, a device that talks without
// completing a reply by the transaction limit, tested after each report.
BOOL CUsbHidLink::UsbRead() {
  BOOL bLong;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *pHead = m_Command.GetHead();
    bLong = pHead && pHead->HasLongWait();
  }
  const DWORD dwReportMs = bLong ? m_Limits.dwLongReportMs : m_Limits.dwReportMs;
  const double dLimit = bLong ? m_Limits.dLongTransactionSec : m_Limits.dTransactionSec;
  for (;;) {
    if (!g_bUsbOpen) return FALSE;
    BYTE byReport[KTV_HID_REPORT_SIZE];
    BOOL bTimedOut;
    if (!ReadReport(byReport, dwReportMs, bTimedOut)) {
      if (bTimedOut) Purge(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
      if (g_bUsbOpen) PostLinkFailed();
      return FALSE;
    }
    memcpy(g_byHidInReport, byReport, sizeof(byReport));
    if (FeedUsbReport(KTV_HID_REPORT_SIZE)) return TRUE;
    if (m_Command.TakeRetryDemand()) return TRUE;  // refused: the next cycle resends
    if (ElapsedSeconds() > dLimit) {
      Sleep(10);
      if (g_bUsbOpen) PostLinkFailed();
      return FALSE;
    }
  }
}
