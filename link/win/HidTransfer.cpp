/*
 * Runs one overlapped read or write at a time: a start call hands buffer and event to the system,
 * and Wait collects the outcome or cancels. m_bPending marks that the system may still use the
 * memory, and Release deletes only while it is clear. Each successful start therefore needs a Wait
 * before Release.
 */
#include "link/win/HidTransfer.h"

#include <cstring>

CHidTransfer *CHidTransfer::Create(HANDLE hDevice) {
  // Manual reset: the event stays set after a wait, so each start clears it first.
  HANDLE hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!hEvent) return nullptr;
  return new CHidTransfer(hDevice, hEvent);
}

void CHidTransfer::Release(CHidTransfer *p) {
  if (p && !p->m_bPending) delete p;
}

CHidTransfer::CHidTransfer(HANDLE hDevice, HANDLE hEvent) : m_hDevice(hDevice) {
  memset(&m_ov, 0, sizeof(m_ov));
  m_ov.hEvent = hEvent;
  memset(m_byReport, 0, sizeof(m_byReport));
}

CHidTransfer::~CHidTransfer() { CloseHandle(m_ov.hEvent); }

BOOL CHidTransfer::Started(BOOL bResult) {
  if (bResult) {  // finished at once; the event is set and the count is collected by Wait
    m_bPending = TRUE;
    return TRUE;
  }
  m_dwError = GetLastError();
  m_bPending = m_dwError == ERROR_IO_PENDING;
  return m_bPending;
}

BOOL CHidTransfer::StartRead() {
  memset(m_byReport, 0, sizeof(m_byReport));
  ResetEvent(m_ov.hEvent);
  return Started(ReadFile(m_hDevice, m_byReport, sizeof(m_byReport), nullptr, &m_ov));
}

BOOL CHidTransfer::StartWrite(const BYTE *pReport) {
  // The copy lets the caller reuse its report while the write is still running.
  memcpy(m_byReport, pReport, sizeof(m_byReport));
  ResetEvent(m_ov.hEvent);
  return Started(WriteFile(m_hDevice, m_byReport, sizeof(m_byReport), nullptr, &m_ov));
}

CHidTransfer::Result CHidTransfer::Collect() {
  m_bPending = FALSE;
  if (GetOverlappedResult(m_hDevice, &m_ov, &m_dwBytes, FALSE)) {
    m_dwError = 0;
    return DONE;
  }
  m_dwError = GetLastError();
  if (m_dwError == ERROR_IO_INCOMPLETE) {  // the event lied; keep the memory
    m_bPending = TRUE;
    return FAILED;
  }
  return m_dwError == ERROR_OPERATION_ABORTED ? TIMED_OUT : FAILED;
}

CHidTransfer::Result CHidTransfer::CancelAndCollect() {
  CancelIoEx(m_hDevice, &m_ov);
  if (WaitForSingleObject(m_ov.hEvent, CANCEL_WAIT_MS) != WAIT_OBJECT_0) return TIMED_OUT;  // stays pending
  Result r = Collect();
  // After the cancel, any other failure counts as a time-out; only a transfer still incomplete
  // stays FAILED.
  return r == FAILED && m_dwError != ERROR_IO_INCOMPLETE ? TIMED_OUT : r;
}

CHidTransfer::Result CHidTransfer::Wait(DWORD dwMs) {
  if (!m_bPending) return FAILED;
  switch (WaitForSingleObject(m_ov.hEvent, dwMs)) {
    case WAIT_OBJECT_0: return Collect();
    case WAIT_TIMEOUT: return CancelAndCollect();
    default:
      m_dwError = GetLastError();
      // Even when the wait itself fails, the transfer is cancelled so that its memory can be
      // released.
      CancelAndCollect();
      return FAILED;
  }
}
