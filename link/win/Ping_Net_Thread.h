// The network watchdog: a thread with its own message loop that runs one tick of its
// link object (CNet_Socket::PollLink) per WM_TIMER. The timer belongs to the thread
// that starts it (the user-interface thread); its procedure only posts WM_TIMER to the
// watchdog, so the ticks' pings and pauses never block the windows.
// Start, tick and stop change one state under one lock: a tick is admitted only while the
// timer is on, and a stop returns once an admitted tick has ended (or its limit is hit,
// which is logged), so no poll runs after a stop.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "framework/WinTypes.h"
#include "framework/MapPtrToPtr.h"
#include "framework/win/WinThread.h"

class CNet_Socket;

// Timer id -> watchdog thread, for the timer procedure.
extern CMapPtrToPtr g_mapWatchdogTimers;

class CPing_Net_Thread : public CWinThread {
  DECLARE_MESSAGE_MAP()

public:
  // A tick's ping runs out within its own limit (3 s in the field); the stop waits longer.
  enum { STOP_WAIT_MS = 10000 };

  CPing_Net_Thread() = default;
  ~CPing_Net_Thread() override;

  // Creates and starts the thread; null when it cannot run. The thread deletes itself
  // when it ends (WM_QUIT).
  static CPing_Net_Thread *Begin();

  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override { return CWinThread::ExitInstance(); }

  // Both on the thread that owns the timer. StartTimer does nothing while it runs; it
  // polls pOwner.
  void StartTimer(CNet_Socket *pOwner, UINT nMs);
  void StopTimer();
  // Stops the timer, posts WM_QUIT and waits (bounded) until the thread has gone.
  void Quit(DWORD dwWaitMs);

  void OnTimer(WPARAM nTimerId, LPARAM lTime);

  BOOL IsTimerOn() const { return m_bTimerOn; }
  UINT_PTR GetTimerId() const;
  // Tests: how long a stop waits for a tick, and a step run on this thread once a tick has
  // been admitted, before its poll.
  void SetStopWait(DWORD dwMs);
  void SetTickAdmittedHook(std::function<void()> fnHook);

private:
  mutable std::mutex m_lock;
  std::condition_variable m_tickEnded;
  CNet_Socket *m_pOwner = nullptr;
  // Read without the lock by the poll's pauses, which end early once it is off.
  std::atomic<BYTE> m_bTimerOn{0};
  bool m_bInTick = false;
  UINT_PTR m_nTimerId = 0;  // a thread timer's id is pointer-wide
  DWORD m_dwStopWaitMs = STOP_WAIT_MS;
  std::function<void()> m_fnTickAdmitted;
};

void CALLBACK WatchdogTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIdEvent, DWORD dwTime);
