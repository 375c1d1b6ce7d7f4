#include "link/win/SerialPort.h"

#include <cstring>
#include <vector>

#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "framework/TextConv.h"
#include "framework/WaitLimit.h"
#include "framework/win/SentMessageWait.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "framework/MsgTarget.h"
#include "link/SendData.h"

namespace {

enum { EVT_SHUTDOWN, EVT_WRITE, EVT_IO, EVT_RESUME };
enum { RX_SENT = 0, RX_FRAME_DONE = 1, RX_BAD_FRAME = 5, RX_EMPTY_POLLS = 12 };
const DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;
const DWORD kWatchMask = EV_RXCHAR | EV_CTS | EV_DSR;
const DWORD kQueueSize = 10000;
const DWORD kTimeoutMs = 1000;
const int kMaxTries = 3;
const int kEmptyPollsPerTry = 50;
const DWORD kFirmwareWaitMs = 5000;
const DWORD kBulkEndWaitMs = 2000;
const DWORD kRequestWaitMs = 500;
const DWORD kApplyPauseMs = 4000;  // the processor restarts into its loader after HEXApply
const DWORD kWritePauseMs = 10;
const DWORD kCloseStepMs = 50;
const DWORD kCancelWaitMs = 1000;
const UINT kThreadExitCode = 100;

int EmptyPolls() { return g_nCommStatus[RX_EMPTY_POLLS] | (g_nCommStatus[RX_EMPTY_POLLS + 1] << 8); }
void SetEmptyPolls(int n) {
  g_nCommStatus[RX_EMPTY_POLLS] = static_cast<BYTE>(n & 0xFF);
  g_nCommStatus[RX_EMPTY_POLLS + 1] = static_cast<BYTE>(n >> 8);
}

// One overlapped transfer of the port, finished before its record goes.
BOOL Transfer(HANDLE hComm, BOOL bWrite, void *pBuf, DWORD dwLen, DWORD &dwDone) {
  OVERLAPPED ov = {};
  ov.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!ov.hEvent) return FALSE;
  dwDone = 0;
  BOOL bOk = bWrite ? ::WriteFile(hComm, pBuf, dwLen, &dwDone, &ov) : ::ReadFile(hComm, pBuf, dwLen, &dwDone, &ov);
  if (!bOk && ::GetLastError() == ERROR_IO_PENDING) bOk = ::GetOverlappedResult(hComm, &ov, &dwDone, TRUE);
  ::CloseHandle(ov.hEvent);
  return bOk;
}

}  // namespace

CSerialPort::CSerialPort() = default;

// The port is closed only by ClosePort.
CSerialPort::~CSerialPort() { delete[] m_pWriteBuffer; }

CString CSerialPort::FormatSettings(UINT nBaud, char chParity, UINT nDataBits, UINT nStopBits) {
  CString s;
  s.Format("baud=%u parity=%c data=%u stop=%u", nBaud, chParity, nDataBits, nStopBits);
  return s;
}

void CSerialPort::CloseEvent(HANDLE &h) {
  if (h) ::CloseHandle(h);
  h = nullptr;
}

BOOL CSerialPort::InitPort(CWnd *pOwner, const char *pszPort, UINT nBaud, char chParity, UINT nDataBits,
                           UINT nStopBits, DWORD dwEvents, UINT nBufferSize) {
  if (!StopThread()) return FALSE;  // the late thread still uses the events and the port
  for (HANDLE *ph : {&m_ov.hEvent, &m_hWriteEvent, &m_hShutdownEvent, &m_hResumeEvent}) {
    CloseEvent(*ph);
    *ph = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
  if (!g_hSerialReplyEvent) g_hSerialReplyEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  g_hSerialEvents[EVT_SHUTDOWN] = m_hShutdownEvent;
  g_hSerialEvents[EVT_WRITE] = m_hWriteEvent;
  g_hSerialEvents[EVT_IO] = m_ov.hEvent;
  g_hSerialEvents[EVT_RESUME] = m_hResumeEvent;
  m_pOwner = pOwner;
  m_strPort = pszPort ? pszPort : "";
  m_dwCommEvents = dwEvents;
  delete[] m_pWriteBuffer;
  m_nWriteBufferSize = nBufferSize;
  m_pWriteBuffer = new BYTE[nBufferSize ? nBufferSize : 1];

  CSingleLock lock(&m_csComm, TRUE);
  if (m_hComm) {
    ::CloseHandle(m_hComm);
    m_hComm = nullptr;
  }
  const CString strSettings = FormatSettings(nBaud, chParity, nDataBits, nStopBits);
  HANDLE h = ::CreateFileW(Utf8ToWide(m_strPort).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;  // no message: the caller decides
  m_hComm = h;
  m_CommTimeouts = {kTimeoutMs, kTimeoutMs, kTimeoutMs, kTimeoutMs, kTimeoutMs};
  // Configuration failures are shown; the port still opens when its queues can be set.
  if (!::SetCommTimeouts(m_hComm, &m_CommTimeouts)) {
    ProcessErrorMessage("SetCommTimeouts()");
  } else if (!::SetCommMask(m_hComm, dwEvents)) {
    ProcessErrorMessage("SetCommMask()");
  } else if (!::GetCommState(m_hComm, &m_dcb)) {
    ProcessErrorMessage("GetCommState()");
  } else {
    m_dcb.fRtsControl = RTS_CONTROL_ENABLE;
    if (!::BuildCommDCBW(Utf8ToWide(strSettings).c_str(), &m_dcb))
      ProcessErrorMessage("BuildCommDCB()");
    else if (!::SetCommState(m_hComm, &m_dcb))
      ProcessErrorMessage("SetCommState()");
  }
  if (!::SetupComm(m_hComm, kQueueSize, kQueueSize)) {
    ::CloseHandle(m_hComm);
    m_hComm = nullptr;
    return FALSE;
  }
  ::PurgeComm(m_hComm, kPurgeAll);
  return TRUE;
}

BOOL CSerialPort::StartMonitoring() {
  if (!m_hComm || m_hThread) return FALSE;
  m_bThreadAlive = TRUE;  // until the thread itself says otherwise
  m_hThread = ::CreateThread(nullptr, 0, &CSerialPort::ThreadEntry, this, 0, nullptr);
  if (!m_hThread) m_bThreadAlive = FALSE;
  return m_hThread != nullptr;
}

BOOL CSerialPort::RestartMonitoring() {
  if (m_hThread) ::ResumeThread(m_hThread);
  return TRUE;
}

BOOL CSerialPort::StopMonitoring() {
  if (m_hThread) ::SuspendThread(m_hThread);
  return TRUE;
}

// Asks the thread to end until it has, and lets go of its handle, so the port can be
// monitored again. The thread may be inside a SendMessage (the engine's
// WM_ROUTING_RECEIVED) to a window of the closing thread: the waits deliver it. A
// hand-over may park the thread again meanwhile, so every round wakes it. FALSE when it
// has not ended within the limit (logged): it keeps its handle, events and port.
BOOL CSerialPort::StopThread() {
  if (!m_hThread) return TRUE;
  const DWORD dwStart = ::GetTickCount();
  for (;;) {
    ::SetEvent(m_hShutdownEvent);
    ::SetEvent(m_hResumeEvent);
    if (WaitDeliveringSent(m_hThread, kCloseStepMs)) break;
    if (::GetTickCount() - dwStart >= m_dwStopWaitMs) {
      CWaitLimit::Hit("the serial port's thread to end", m_dwStopWaitMs);
      return FALSE;
    }
  }
  ::CloseHandle(m_hThread);
  m_hThread = nullptr;
  return TRUE;
}

BOOL CSerialPort::ClosePort() {
  if (!StopThread()) return FALSE;
  for (HANDLE *ph : {&m_ov.hEvent, &m_hWriteEvent, &m_hShutdownEvent, &m_hResumeEvent}) CloseEvent(*ph);
  memset(g_hSerialEvents, 0, sizeof(g_hSerialEvents));
  CSingleLock lock(&m_csComm, TRUE);
  if (m_hComm) ::CloseHandle(m_hComm);
  m_hComm = nullptr;
  SetRequest(nullptr);
  return TRUE;
}

void CSerialPort::ShutdownPort() {
  ClosePort();
  delete[] m_pWriteBuffer;
  m_pWriteBuffer = nullptr;
}

void CSerialPort::WriteToPort(const char *pszText) {
  if (!m_hComm || !m_pWriteBuffer || !pszText || strlen(pszText) >= m_nWriteBufferSize) return;
  memcpy(m_pWriteBuffer, pszText, strlen(pszText) + 1);
  ::SetEvent(m_hWriteEvent);
}

void CSerialPort::SetThreadEvent(int n) {
  if (n >= 0 && n < 4 && g_hSerialEvents[n]) ::SetEvent(g_hSerialEvents[n]);
}

// A hand-over that ends without a reply takes the request back: the caller may delete it,
// and the port's thread must not go on trying it.
BOOL CSerialPort::HandOver(CSendData *pRequest, HANDLE hAbort, DWORD dwLimitMs) {
  if (!m_hComm || !pRequest || !g_hSerialReplyEvent) return FALSE;
  ClearRxFlags();
  SetRequest(pRequest);
  ::ResetEvent(g_hSerialReplyEvent);
  ::SetEvent(m_hWriteEvent);
  ::SetEvent(m_hResumeEvent);
  HANDLE h[2] = {g_hSerialReplyEvent, hAbort};
  if (::WaitForMultipleObjects(hAbort ? 2 : 1, h, FALSE, dwLimitMs) == WAIT_OBJECT_0) return TRUE;
  ::ResetEvent(m_hResumeEvent);  // the thread parks until the next hand-over
  CSingleLock lock(&g_csSend, TRUE);
  if (g_pSerialRequest == pRequest) g_pSerialRequest = nullptr;
  return FALSE;
}

void CSerialPort::SetRequest(CSendData *pRequest) {
  CSingleLock lock(&g_csSend, TRUE);
  g_pSerialRequest = pRequest;
}

void CSerialPort::ProcessErrorMessage(const char *pszCall) {
  wchar_t *pMsg = nullptr;
  ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ::GetLastError(),
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&pMsg), 0, nullptr);
  CString strText;
  strText.Format("WARNING:  %s Failed with the following error: \n%s\nPort: %s\n", pszCall,
                 pMsg ? WideToUtf8(pMsg).GetString() : "", m_strPort.GetString());
  if (pMsg) ::LocalFree(pMsg);
  if (m_fnReportError)
    m_fnReportError(strText);
  else
    ::MessageBoxW(nullptr, Utf8ToWide(strText).c_str(), L"Application Error", MB_ICONSTOP);
}

// The thread parks until the port is closed; the view closes the link on the message.
void CSerialPort::ClosePortOnError() {
  m_bStop = TRUE;
  if (m_pFailTarget) m_pFailTarget->PostMsg(WM_LINK_FAILED, 0, 3);
}

// The thread reads its request only under the send lock, where requests are deleted.
DWORD CSerialPort::WaitLimitMs() const {
  if (g_bUpgradeMode) return kFirmwareWaitMs;
  CSingleLock lock(&g_csSend, TRUE);
  CSendData *p = g_pSerialRequest;
  return p && (p->GetEndOfWrite() || p->GetEndOfRead()) ? kBulkEndWaitMs : kRequestWaitMs;
}

int CSerialPort::Tries() const {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData *p = g_pSerialRequest;
  return p ? p->GetTries() : 0;
}

BOOL CSerialPort::CountTry() {
  int nTries;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *p = g_pSerialRequest;
    if (!p) return FALSE;
    nTries = p->GetTries() + 1;
    p->SetTries(nTries);
  }
  if (nTries <= kMaxTries) return TRUE;
  ClosePortOnError();
  return FALSE;
}

DWORD WINAPI CSerialPort::ThreadEntry(LPVOID pParam) { return CommThread(pParam); }

UINT CSerialPort::CommThread(LPVOID pParam) {
  CSerialPort *port = static_cast<CSerialPort *>(pParam);
  port->m_bThreadAlive = TRUE;
  port->m_bStop = FALSE;
  if (port->m_hComm) ::PurgeComm(port->m_hComm, kPurgeAll);
  HANDLE hEvents[3] = {port->m_hShutdownEvent, port->m_hWriteEvent, port->m_ov.hEvent};
  port->m_bWaitPending = FALSE;
  for (;;) {
    if (port->m_bStop) {
      ::WaitForSingleObject(port->m_hShutdownEvent, INFINITE);
      break;
    }
    if (::WaitCommEvent(port->m_hComm, &port->m_dwEventMask, &port->m_ov)) {
      port->m_bWaitPending = FALSE;
      COMSTAT comstat = {};
      DWORD dwErrors = 0;
      {
        CSingleLock lock(&port->m_csComm, TRUE);
        ::ClearCommError(port->m_hComm, &dwErrors, &comstat);
      }
      if (comstat.cbInQue == 0) continue;
    } else {
      const DWORD dwErr = ::GetLastError();
      if (dwErr == ERROR_IO_PENDING)
        port->m_bWaitPending = TRUE;
      else if (dwErr != ERROR_INVALID_PARAMETER)  // a wait still pending from before
        port->ClosePortOnError();
    }
    if (port->m_bStop) continue;
    const BOOL bRequest = g_pSerialRequest != nullptr;
    const DWORD r = ::WaitForMultipleObjects(3, hEvents, FALSE, bRequest ? port->WaitLimitMs() : 0);
    if (r == WAIT_OBJECT_0 + EVT_SHUTDOWN) break;
    if (r == WAIT_OBJECT_0 + EVT_IO) port->m_bWaitPending = FALSE;
    if (bRequest) {
      if (r == WAIT_OBJECT_0 + EVT_IO) {
        DWORD dwMask = 0;
        ::GetCommMask(port->m_hComm, &dwMask);
        ::SetCommMask(port->m_hComm, kWatchMask);
        if ((dwMask & EV_RXCHAR) && g_nCommStatus[RX_SENT]) {
          COMSTAT comstat = {};
          port->ReceiveStep(comstat);
        }
        ::Sleep(5);
      } else if (r == WAIT_OBJECT_0 + EVT_WRITE) {
        port->WriteStep();
      } else {
        port->OnWaitTimeout();
      }
    }
    if (::WaitForSingleObject(port->m_hResumeEvent, INFINITE) != WAIT_OBJECT_0) break;
  }
  port->EndPendingWait();
  port->m_bThreadAlive = FALSE;
  return kThreadExitCode;
}

// A comm-event wait left pending would complete later into a record and an event that
// are about to go: cancel it and let it finish first.
void CSerialPort::EndPendingWait() {
  if (!m_bWaitPending || !m_hComm) return;
  ::CancelIo(m_hComm);
  ::WaitForSingleObject(m_ov.hEvent, kCancelWaitMs);
  m_bWaitPending = FALSE;
}

// No reply within the wait: listen once more, send again at the second try, give up
// after the third.
void CSerialPort::OnWaitTimeout() {
  if (!CountTry()) return;
  if (!g_nCommStatus[RX_SENT]) {
    WriteStep();  // nothing has gone out yet: the current request now
    return;
  }
  if (Tries() == 2) {
    if (m_pEngine) m_pEngine->ResetReceive();
    WriteStep();
  } else {
    ::Sleep(10);
    COMSTAT comstat = {};
    ReceiveStep(comstat);
  }
}

// The frame is copied out under the send lock: the write may outlast the request.
void CSerialPort::WriteStep() {
  ::ResetEvent(m_hWriteEvent);
  std::vector<BYTE> frame;
  int nCommand = 0;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *p = g_pSerialRequest;
    if (!p || !p->GetData() || p->GetLength() <= 0) return;
    frame.assign(p->GetData(), p->GetData() + p->GetLength());
    nCommand = p->GetCommand();
  }
  BOOL bOk;
  {
    CSingleLock lock(&m_csComm, TRUE);
    ::PurgeComm(m_hComm, kPurgeAll);
    DWORD dwDone = 0;
    bOk = Transfer(m_hComm, TRUE, frame.data(), static_cast<DWORD>(frame.size()), dwDone) && dwDone == frame.size();
  }
  if (!bOk) {
    ClosePortOnError();
    return;
  }
  g_nCommStatus[RX_SENT] = 1;
  ::Sleep(nCommand == KTV_FW_HEX_APPLY ? kApplyPauseMs : kWritePauseMs);
}

// Reads what the port holds, one byte at a time into the engine, until a frame is
// handled or nothing is waiting; 50 empty looks count as a failed try.
void CSerialPort::ReceiveStep(COMSTAT &comstat) {
  for (;;) {
    DWORD dwErrors = 0;
    {
      CSingleLock lock(&m_csComm, TRUE);
      ::ClearCommError(m_hComm, &dwErrors, &comstat);
    }
    if (g_pSerialRequest) {
      if (comstat.cbInQue == 0) {
        SetEmptyPolls(EmptyPolls() + 1);
        if (EmptyPolls() >= kEmptyPollsPerTry) {
          SetEmptyPolls(0);
          if (CountTry()) ::SetEvent(m_hWriteEvent);
        }
        return;
      }
      SetEmptyPolls(0);
    } else if (comstat.cbInQue == 0) {
      return;
    }
    BYTE byData = 0;
    DWORD dwRead = 0;
    BOOL bOk;
    {
      CSingleLock lock(&m_csComm, TRUE);
      bOk = Transfer(m_hComm, FALSE, &byData, 1, dwRead);
    }
    if (!bOk) {
      ClosePortOnError();
      return;
    }
    const BOOL bHandled = dwRead == 1 && m_pEngine && m_pEngine->FeedSerial(byData);
    if (bHandled) {
      ::ResetEvent(m_hResumeEvent);
      ::SetEvent(g_hSerialReplyEvent);
      return;
    }
    if (g_nCommStatus[RX_FRAME_DONE]) {
      if (g_nCommStatus[RX_BAD_FRAME]) {
        if (m_pEngine) m_pEngine->ResetReceive();
        g_nCommStatus[RX_FRAME_DONE] = 0;
        g_nCommStatus[RX_BAD_FRAME] = 0;
        if (CountTry()) ::SetEvent(m_hWriteEvent);
        return;
      }
      ::ResetEvent(m_hResumeEvent);  // a resend demand or a dropped frame ends the wait too
      ::SetEvent(g_hSerialReplyEvent);
      return;
    }
  }
}
