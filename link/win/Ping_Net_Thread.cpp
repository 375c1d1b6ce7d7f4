#include "link/win/Ping_Net_Thread.h"

#include <chrono>

#include "framework/WaitLimit.h"
#include "link/win/Net_Socket.h"

CMapPtrToPtr g_mapWatchdogTimers;

BEGIN_MESSAGE_MAP(CPing_Net_Thread, CWinThread)
  ON_THREAD_MESSAGE(WM_TIMER, OnTimer)
END_MESSAGE_MAP()

CPing_Net_Thread::~CPing_Net_Thread() {
  // Quit stops the timer first; only a thread ended some other way gets here with it on,
  // and its timer can be killed only by the thread that started it.
  m_bTimerOn = 0;
}

CPing_Net_Thread *CPing_Net_Thread::Begin() {
  CPing_Net_Thread *pThread = new CPing_Net_Thread;
  if (!pThread->CreateThreadWithQueue()) {
    delete pThread;
    return nullptr;
  }
  return pThread;
}

UINT_PTR CPing_Net_Thread::GetTimerId() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nTimerId;
}

void CPing_Net_Thread::SetStopWait(DWORD dwMs) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_dwStopWaitMs = dwMs;
}

void CPing_Net_Thread::SetTickAdmittedHook(std::function<void()> fnHook) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_fnTickAdmitted = std::move(fnHook);
}

void CPing_Net_Thread::StartTimer(CNet_Socket *pOwner, UINT nMs) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_bTimerOn) return;  // one system timer per watchdog
  const UINT_PTR nId = ::SetTimer(nullptr, 0, nMs, &WatchdogTimerProc);
  if (!nId) return;
  m_pOwner = pOwner;
  m_nTimerId = nId;
  g_mapWatchdogTimers.SetAt(reinterpret_cast<void *>(nId), this);
  m_bTimerOn = 1;
}

void CPing_Net_Thread::StopTimer() {
  std::unique_lock<std::mutex> lock(m_lock);
  if (m_bTimerOn) {
    m_bTimerOn = 0;  // a tick's pauses end early; a ping already begun runs out
    const UINT_PTR nId = m_nTimerId;
    m_nTimerId = 0;
    g_mapWatchdogTimers.RemoveKey(reinterpret_cast<void *>(nId));
    ::KillTimer(nullptr, nId);
  }
  const DWORD dwLimit = m_dwStopWaitMs;
  if (!m_tickEnded.wait_for(lock, std::chrono::milliseconds(dwLimit), [this] { return !m_bInTick; }))
    CWaitLimit::Hit("the watchdog's tick to end", dwLimit);
}

void CPing_Net_Thread::Quit(DWORD dwWaitMs) {
  StopTimer();  // a timer left behind would post to a deleted object
  HANDLE hThread = nullptr;
  ::DuplicateHandle(::GetCurrentProcess(), m_hThread, ::GetCurrentProcess(), &hThread, SYNCHRONIZE, FALSE, 0);
  // The object deletes itself once the loop has seen WM_QUIT; touch it no more.
  if (::PostThreadMessageW(m_nThreadID, WM_QUIT, 0, 0) && hThread &&
      ::WaitForSingleObject(hThread, dwWaitMs) == WAIT_TIMEOUT)
    CWaitLimit::Hit("the watchdog's thread to end", dwWaitMs);
  if (hThread) ::CloseHandle(hThread);
}

void CPing_Net_Thread::OnTimer(WPARAM nTimerId, LPARAM) {
  CNet_Socket *pOwner = nullptr;
  std::function<void()> fnAdmitted;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_bTimerOn || nTimerId != m_nTimerId || !m_pOwner) return;
    m_bInTick = true;
    pOwner = m_pOwner;
    fnAdmitted = m_fnTickAdmitted;
  }
  if (fnAdmitted) fnAdmitted();
  pOwner->PollLink(&m_bTimerOn);
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bInTick = false;
  }
  m_tickEnded.notify_all();
  // Ticks that arrived meanwhile would only run the same test again at once.
  MSG msg;
  while (::PeekMessageW(&msg, reinterpret_cast<HWND>(-1), WM_TIMER, WM_TIMER, PM_REMOVE)) {
  }
}

void CALLBACK WatchdogTimerProc(HWND, UINT, UINT_PTR nIdEvent, DWORD dwTime) {
  void *pThread = nullptr;
  if (g_mapWatchdogTimers.IsEmpty() ||
      !g_mapWatchdogTimers.Lookup(reinterpret_cast<void *>(nIdEvent), pThread) || !pThread)
    return;
  static_cast<CPing_Net_Thread *>(pThread)->PostThreadMessage(WM_TIMER, nIdEvent, dwTime);
}
