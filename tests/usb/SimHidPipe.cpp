/*
 * Plays a HID device to a single client at a time over an overlapped named pipe, on one server
 * thread. That thread loops in Run: Accept waits for a client, Serve exchanges reports until a
 * transfer fails or a fault ends the session, then the pipe is disconnected and offered again.
 * Test threads steer it through atomics and events, while the simulator itself is shared under
 * m_DeviceLock. Start must succeed before a client can open the path.
 */
#include "tests/usb/SimHidPipe.h"

#include <cstdio>

#include "framework/TextConv.h"

namespace {
std::atomic<int> s_nPipeSerial{0};
}

CSimHidPipe::CSimHidPipe(CSimDevice &device) : m_Device(device) {
  char szName[96];
  snprintf(szName, sizeof(szName), "\\\\.\\pipe\\tk57-hid-%lu-%d", GetCurrentProcessId(), ++s_nPipeSerial);
  m_strPath = szName;
  // Manual reset: once set, the stop ends every later wait too. The unplug event resets itself, so
  // one signal ends one transfer and the next client is served normally.
  m_hStop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  m_hIoEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  m_hUnplug = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

CSimHidPipe::~CSimHidPipe() {
  // The thread uses the pipe and the events, so it is joined before they are closed.
  SetEvent(m_hStop);
  if (m_Thread.joinable()) m_Thread.join();
  if (m_hPipe != INVALID_HANDLE_VALUE) CloseHandle(m_hPipe);
  CloseHandle(m_hIoEvent);
  CloseHandle(m_hUnplug);
  CloseHandle(m_hStop);
}

bool CSimHidPipe::Start() {
  m_hPipe = CreateNamedPipeW(Utf8ToWide(m_strPath.c_str()).c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                             PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 8192, 8192, 0, nullptr);
  if (m_hPipe == INVALID_HANDLE_VALUE) return false;
  m_Thread = std::thread([this] { Run(); });
  return true;
}

void CSimHidPipe::WithDevice(const std::function<void(CSimDevice &)> &fn) {
  std::lock_guard<std::mutex> lock(m_DeviceLock);
  fn(m_Device);
}

bool CSimHidPipe::WaitListening(DWORD dwMs) const {
  // Polls in 5 ms steps: 2000 gives at most 400 sleeps, and 0 just returns the present state.
  for (DWORD t = 0; t < dwMs && !m_bListening; t += 5) Sleep(5);
  return m_bListening;
}

bool CSimHidPipe::WaitClient(DWORD dwMs) const {
  for (DWORD t = 0; t < dwMs && !m_bClient; t += 5) Sleep(5);
  return m_bClient;
}

bool CSimHidPipe::Pause(DWORD dwMs) { return WaitForSingleObject(m_hStop, dwMs) == WAIT_TIMEOUT; }

// One overlapped transfer on the pipe; false when it failed, the server stops or the
// device is unplugged.
bool CSimHidPipe::Transfer(BOOL bWrite, BYTE *pBuf, DWORD dwLen, DWORD &dwDone) {
  OVERLAPPED ov = {};
  ov.hEvent = m_hIoEvent;
  ResetEvent(m_hIoEvent);
  BOOL bOk = bWrite ? WriteFile(m_hPipe, pBuf, dwLen, nullptr, &ov) : ReadFile(m_hPipe, pBuf, dwLen, nullptr, &ov);
  if (!bOk && GetLastError() != ERROR_IO_PENDING) return false;
  // When several are signalled the lowest index wins, so a stop or an unplug beats a transfer that
  // has just completed.
  HANDLE h[3] = {m_hStop, m_hUnplug, m_hIoEvent};
  if (WaitForMultipleObjects(3, h, FALSE, INFINITE) != WAIT_OBJECT_0 + 2) {
    CancelIoEx(m_hPipe, &ov);
    // Waits for the cancelled transfer to end, since ov and the caller's buffer are on the stack
    // and the system may write to them until then.
    GetOverlappedResult(m_hPipe, &ov, &dwDone, TRUE);
    return false;
  }
  return GetOverlappedResult(m_hPipe, &ov, &dwDone, FALSE) != FALSE;
}

bool CSimHidPipe::Accept() {
  OVERLAPPED ov = {};
  ov.hEvent = m_hIoEvent;
  ResetEvent(m_hIoEvent);
  BOOL bOk = ConnectNamedPipe(m_hPipe, &ov);
  DWORD dwErr = bOk ? 0 : GetLastError();
  if (!bOk && dwErr == ERROR_IO_PENDING) {
    m_bListening = true;  // only now can a client open the pipe
    HANDLE h[2] = {m_hStop, m_hIoEvent};
    if (WaitForMultipleObjects(2, h, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
      CancelIoEx(m_hPipe, &ov);
      DWORD dw;
      GetOverlappedResult(m_hPipe, &ov, &dw, TRUE);
      m_bListening = false;
      return false;
    }
    DWORD dw;
    bOk = GetOverlappedResult(m_hPipe, &ov, &dw, FALSE);
  } else if (!bOk && dwErr == ERROR_PIPE_CONNECTED) {
    // The client opened the pipe before ConnectNamedPipe was called: it is connected, and no event
    // will follow.
    bOk = TRUE;
  }
  m_bListening = false;
  if (bOk) {
    m_bClient = true;
    ++m_nOpens;
  }
  return bOk != FALSE;
}

void CSimHidPipe::Run() {
  while (WaitForSingleObject(m_hStop, 0) == WAIT_TIMEOUT) {
    if (Accept()) Serve();
    m_bClient = false;
    DisconnectNamedPipe(m_hPipe);
    if (m_bRestarting.exchange(false)) {
      ++m_nRestarts;
      // Nobody can connect during this pause, as Accept is not running. With INFINITE it ends only
      // at the stop, which ends the thread.
      if (!Pause(m_bComesBack ? m_dwOffMs.load() : INFINITE)) return;
    }
  }
}

// Every 65-byte output report goes to the simulator; its replies go back as input
// reports, after the delay and the noise the test asked for.
void CSimHidPipe::Serve() {
  for (;;) {
    while (m_bStalled)
      if (!Pause(5)) return;
    BYTE byReport[256];
    DWORD dwRead = 0;
    if (!Transfer(FALSE, byReport, sizeof(byReport), dwRead)) return;
    ++m_nReports;
    if (dwRead != 65) ++m_nBadReports;
    // The report is counted, but the simulator never sees it.
    if (m_bUnplug.exchange(false)) return;
    std::vector<SimBytes> reports;
    bool bRestart;
    {
      std::lock_guard<std::mutex> lock(m_DeviceLock);
      reports = CSimDevice::ToHidReports(m_Device.ReceiveReport(byReport, dwRead));
      // The single | runs both calls; || would skip the second when the first is true.
      bRestart = m_Device.Firmware().TakeApplyPending() | m_Device.TakeRestartPending();
    }
    if (bRestart) m_bRestarting = true;
    if (bRestart && m_bLeaveBeforeReply) return;
    if (reports.empty()) continue;
    // The delay comes once, then the noise: 100 ms and 3 noise reports 50 ms apart put the reply
    // at least 250 ms after the request.
    if (m_dwReplyDelayMs && !Pause(m_dwReplyDelayMs)) return;
    for (int i = 0; i < m_nNoise; ++i) {
      BYTE byNoise[65] = {};
      DWORD dw;
      if (!Pause(m_dwNoiseIntervalMs) || !Transfer(TRUE, byNoise, sizeof(byNoise), dw)) return;
    }
    for (SimBytes &r : reports) {
      DWORD dw;
      if (!Transfer(TRUE, r.data(), (DWORD)r.size(), dw)) return;
    }
    // Run disconnects the pipe after this return, and that discards whatever the client has not
    // read yet.
    if (bRestart) {
      Pause(20);  // the reply is read before the device goes
      return;
    }
  }
}
