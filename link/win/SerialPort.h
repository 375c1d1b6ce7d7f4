// The serial transport: the device frames over a COM port at 57600 bits per second,
// 8 data bits, no parity, 1 stop bit. The port has a thread of its own that writes the
// current request (handed over by the I/O side, HandOver), reads the reply byte by byte
// into the command engine, sends again on a bad or missing reply, and reports a broken
// link (WM_LINK_FAILED, lParam 3) after the third failed try.
//
// Threads: InitPort, StartMonitoring and ClosePort on the user-interface thread; HandOver
// on the device I/O side; the rest on the port's thread. The lock guards each operation
// on the port handle.
#pragma once
#include <atomic>

#include <functional>

#include "framework/CriticalSection.h"
#include "framework/String.h"
#include "framework/WinTypes.h"

class CKTVCommand;
class CMsgTarget;
class CSendData;
class CWnd;

class CSerialPort {
public:
  CSerialPort();
  virtual ~CSerialPort();
  CSerialPort(const CSerialPort &) = delete;
  CSerialPort &operator=(const CSerialPort &) = delete;

  BOOL InitPort(CWnd *pOwner, const char *pszPort, UINT nBaud = 57600, char chParity = 'N', UINT nDataBits = 8,
                UINT nStopBits = 1, DWORD dwEvents = EV_RXCHAR | EV_CTS, UINT nBufferSize = 512);
  // A stop waits this long for the port's thread: its longest step (a write, the pause
  // after HEXApply, a reply's wait) takes a few seconds.
  enum { STOP_WAIT_MS = 60000 };

  BOOL StartMonitoring();
  BOOL RestartMonitoring();
  BOOL StopMonitoring();
  // FALSE when the port's thread did not end within its limit (logged): the port stays
  // open for it, its stop asked.
  BOOL ClosePort();
  void ShutdownPort();
  void WriteToPort(const char *pszText);
  DCB GetDCB() const { return m_dcb; }
  DWORD GetCommEvents() const { return m_dwCommEvents; }
  DWORD GetWriteBufferSize() const { return m_nWriteBufferSize; }
  void SetThreadEvent(int n);
  BOOL IsOpen() const { return m_hComm != nullptr; }
  BOOL IsThreadAlive() const { return m_bThreadAlive; }

  // The engine that takes the bytes, and the window that hears of a broken link.
  void SetEngine(CKTVCommand *pEngine) { m_pEngine = pEngine; }
  void SetFailureTarget(CMsgTarget *pTarget) { m_pFailTarget = pTarget; }
  // Where configuration failures are shown (a message box without owner by default).
  void SetErrorReporter(std::function<void(const char *)> fn) { m_fnReportError = std::move(fn); }
  // Tests: how long a stop waits for the port's thread.
  void SetStopWait(DWORD dwMs) { m_dwStopWaitMs = dwMs; }

  // The I/O side: the request goes to the port's thread; TRUE once its reply is in (or a
  // resend demand), FALSE after dwLimitMs or when hAbort is set. After FALSE the thread
  // no longer holds the request.
  BOOL HandOver(CSendData *pRequest, HANDLE hAbort, DWORD dwLimitMs);

  // "baud=%d parity=%c data=%d stop=%d"
  static CString FormatSettings(UINT nBaud, char chParity, UINT nDataBits, UINT nStopBits);

private:
  static UINT CommThread(LPVOID pParam);
  static DWORD WINAPI ThreadEntry(LPVOID pParam);
  void WriteStep();
  void ReceiveStep(COMSTAT &comstat);
  void OnWaitTimeout();
  void ProcessErrorMessage(const char *pszCall);
  void ClosePortOnError();
  DWORD WaitLimitMs() const;
  void CloseEvent(HANDLE &h);
  BOOL StopThread();
  void EndPendingWait();
  static void SetRequest(CSendData *pRequest);
  int Tries() const;
  BOOL CountTry();  // FALSE (and the link ends) after the third

  BOOL m_bStop = FALSE;
  DWORD m_dwStopWaitMs = STOP_WAIT_MS;
  HANDLE m_hThread = nullptr;
  CCriticalSection m_csComm;
  std::atomic<BOOL> m_bThreadAlive{FALSE};
  HANDLE m_hShutdownEvent = nullptr;
  HANDLE m_hComm = nullptr;
  HANDLE m_hWriteEvent = nullptr;
  HANDLE m_hResumeEvent = nullptr;
  OVERLAPPED m_ov = {};
  DWORD m_dwEventMask = 0;       // written by the pending comm-event wait, so it outlives the thread
  BOOL m_bWaitPending = FALSE;   // the thread's own
  COMMTIMEOUTS m_CommTimeouts = {};
  DCB m_dcb = {};
  CWnd *m_pOwner = nullptr;
  CString m_strPort;
  BYTE *m_pWriteBuffer = nullptr;
  DWORD m_dwCommEvents = 0;
  DWORD m_nWriteBufferSize = 0;

  CKTVCommand *m_pEngine = nullptr;
  CMsgTarget *m_pFailTarget = nullptr;
  std::function<void(const char *)> m_fnReportError;
};
