// One overlapped transfer of one 65-byte report on the open device, with its own
// buffer, OVERLAPPED record and event. A transfer that did not finish in time is
// cancelled and collected before it goes away, so the system never writes into memory
// that has been reused. Should a cancelled transfer still not finish (a driver that
// ignores the cancel), its memory is left alone for good rather than reused.
#pragma once
#include "framework/WinTypes.h"
#include "link/SendData.h"

class CHidTransfer {
public:
  enum Result { DONE, TIMED_OUT, FAILED };

  // Null when the event cannot be created.
  static CHidTransfer *Create(HANDLE hDevice);
  // Deletes a finished transfer; one still owned by the system is left alone.
  static void Release(CHidTransfer *p);

  BOOL StartRead();
  BOOL StartWrite(const BYTE *pReport);
  // Waits at most dwMs. On time-out the transfer is cancelled and collected; one that
  // completed during the cancel counts as done.
  Result Wait(DWORD dwMs);

  BYTE *Report() { return m_byReport; }
  DWORD Bytes() const { return m_dwBytes; }
  DWORD Error() const { return m_dwError; }

private:
  explicit CHidTransfer(HANDLE hDevice, HANDLE hEvent);
  ~CHidTransfer();
  CHidTransfer(const CHidTransfer &) = delete;
  CHidTransfer &operator=(const CHidTransfer &) = delete;

  BOOL Started(BOOL bResult);
  Result Collect();
  Result CancelAndCollect();

  enum { CANCEL_WAIT_MS = 1000 };

  HANDLE m_hDevice;
  OVERLAPPED m_ov;
  BYTE m_byReport[KTV_HID_REPORT_SIZE];
  BOOL m_bPending = FALSE;
  DWORD m_dwBytes = 0;
  DWORD m_dwError = 0;
};
