// The processor's stand-in on the device-handle side: a message-mode named pipe with one
// instance (so a second opener fails, as with a HID device opened without sharing),
// carrying 65-byte reports both ways, served on a thread of the test process by the
// simulator's protocol core. Faults of the transport itself (a late reply, reports
// that carry no frame, a device that stops reading) come on top of the simulator's.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <windows.h>

#include "tests/sim/SimDevice.h"

class CSimHidPipe {
public:
  explicit CSimHidPipe(CSimDevice &device);
  ~CSimHidPipe();
  CSimHidPipe(const CSimHidPipe &) = delete;
  CSimHidPipe &operator=(const CSimHidPipe &) = delete;

  bool Start();  // creates the pipe and serves until destroyed
  const std::string &Path() const { return m_strPath; }

  // Work on the simulator while the server thread cannot.
  void WithDevice(const std::function<void(CSimDevice &)> &fn);
  void SetReplyDelayMs(DWORD dwMs) { m_dwReplyDelayMs = dwMs; }
  // Before each reply: nCount reports without any frame, one every dwIntervalMs.
  void SetNoise(int nCount, DWORD dwIntervalMs) {
    m_nNoise = nCount;
    m_dwNoiseIntervalMs = dwIntervalMs;
  }
  void SetStalled(bool b) { m_bStalled = b; }  // stop reading from the program
  void UnplugOnNextReport() { m_bUnplug = true; }  // drop the open handle instead of answering
  void CancelUnplug() { m_bUnplug = false; }
  // The processor leaves the bus now: the open handle is dropped at the server's next wait
  // (at once when it waits for a report), and the path is served again.
  void Unplug() { SetEvent(m_hUnplug); }
  // The processor's restart after it answered HEXApply (or a factory reset, when the
  // simulator restarts after one): it leaves the bus, stays away
  // dwOffMs and comes back as a new arrival; or never comes back. With bBeforeReply it
  // leaves without answering.
  void SetApplyRestart(DWORD dwOffMs, bool bComesBack, bool bBeforeReply = false) {
    m_dwOffMs = dwOffMs;
    m_bComesBack = bComesBack;
    m_bLeaveBeforeReply = bBeforeReply;
  }
  int Restarts() const { return m_nRestarts; }

  bool HasClient() const { return m_bClient; }
  bool IsListening() const { return m_bListening; }
  int Opens() const { return m_nOpens; }
  int Reports() const { return m_nReports; }
  int BadReports() const { return m_nBadReports; }  // reports that were not 65 bytes
  // Waits at most dwMs for the server to accept a new client. After a client closed,
  // call it only once the server had seen that client (WaitClient).
  bool WaitListening(DWORD dwMs) const;
  bool WaitClient(DWORD dwMs) const;

private:
  void Run();
  bool Accept();
  void Serve();
  bool Pause(DWORD dwMs);  // false when stopping
  bool Transfer(BOOL bWrite, BYTE *pBuf, DWORD dwLen, DWORD &dwDone);

  CSimDevice &m_Device;
  std::mutex m_DeviceLock;
  std::string m_strPath;
  HANDLE m_hPipe = INVALID_HANDLE_VALUE;
  HANDLE m_hStop = nullptr;
  HANDLE m_hIoEvent = nullptr;
  HANDLE m_hUnplug = nullptr;
  std::thread m_Thread;
  std::atomic<DWORD> m_dwReplyDelayMs{0};
  std::atomic<int> m_nNoise{0};
  std::atomic<DWORD> m_dwNoiseIntervalMs{0};
  std::atomic<bool> m_bStalled{false};
  std::atomic<bool> m_bUnplug{false};
  std::atomic<bool> m_bClient{false};
  std::atomic<bool> m_bListening{false};
  std::atomic<int> m_nOpens{0};
  std::atomic<int> m_nReports{0};
  std::atomic<int> m_nBadReports{0};
  std::atomic<DWORD> m_dwOffMs{300};
  std::atomic<bool> m_bComesBack{true};
  std::atomic<bool> m_bLeaveBeforeReply{false};
  std::atomic<bool> m_bRestarting{false};
  std::atomic<int> m_nRestarts{0};
};
