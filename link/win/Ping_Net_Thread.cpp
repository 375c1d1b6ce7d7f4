#include "link/win/Ping_Net_Thread.h"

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

void CPing_Net_Thread::StartTimer(UINT nMs) {
  if (m_bTimerOn && m_nTimerId) return;  // one system timer per watchdog
  UINT_PTR nId = ::SetTimer(nullptr, 0, nMs, &WatchdogTimerProc);
  if (!nId) return;
  m_nTimerId = nId;
  g_mapWatchdogTimers.SetAt(reinterpret_cast<void *>(nId), this);
  m_bTimerOn = 1;
}

void CPing_Net_Thread::StopTimer() {
  if (!m_bTimerOn) return;
  m_bTimerOn = 0;
  UINT_PTR nId = m_nTimerId;
  m_nTimerId = 0;
  g_mapWatchdogTimers.RemoveKey(reinterpret_cast<void *>(nId));
  ::KillTimer(nullptr, nId);
  // A tick's waits end early once the timer is off; a ping already begun runs out.
  while (m_bInTick) ::Sleep(50);
}

void CPing_Net_Thread::Quit(DWORD dwWaitMs) {
  StopTimer();  // a timer left behind would post to a deleted object
  HANDLE hThread = nullptr;
  ::DuplicateHandle(::GetCurrentProcess(), m_hThread, ::GetCurrentProcess(), &hThread, SYNCHRONIZE, FALSE, 0);
  // The object deletes itself once the loop has seen WM_QUIT; touch it no more.
  if (::PostThreadMessageW(m_nThreadID, WM_QUIT, 0, 0) && hThread) ::WaitForSingleObject(hThread, dwWaitMs);
  if (hThread) ::CloseHandle(hThread);
}

void CPing_Net_Thread::OnTimer(WPARAM nTimerId, LPARAM) {
  if (nTimerId != m_nTimerId || !m_bTimerOn || !m_pOwner) return;
  m_bInTick = 1;
  m_pOwner->PollLink(&m_bTimerOn);
  m_bInTick = 0;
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
