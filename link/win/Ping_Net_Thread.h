// The network watchdog: a thread with its own message loop that runs one tick of its
// link object (CNet_Socket::PollLink) per WM_TIMER. The timer belongs to the thread
// that starts it (the user-interface thread); its procedure only posts WM_TIMER to the
// watchdog, so the ticks' pings and pauses never block the windows.
#pragma once
#include <atomic>

#include "framework/WinTypes.h"
#include "framework/MapPtrToPtr.h"
#include "framework/win/WinThread.h"

class CNet_Socket;

// Timer id -> watchdog thread, for the timer procedure.
extern CMapPtrToPtr g_mapWatchdogTimers;

class CPing_Net_Thread : public CWinThread {
  DECLARE_MESSAGE_MAP()

public:
  CPing_Net_Thread() = default;
  ~CPing_Net_Thread() override;

  // Creates and starts the thread; null when it cannot run. The thread deletes itself
  // when it ends (WM_QUIT).
  static CPing_Net_Thread *Begin();

  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override { return CWinThread::ExitInstance(); }

  // Both on the thread that owns the timer. StartTimer does nothing while it runs.
  void StartTimer(UINT nMs);
  void StopTimer();
  // Stops the timer, posts WM_QUIT and waits (bounded) until the thread has gone.
  void Quit(DWORD dwWaitMs);

  void OnTimer(WPARAM nTimerId, LPARAM lTime);

  CNet_Socket *m_pOwner = nullptr;
  std::atomic<BYTE> m_bTimerOn{0};
  std::atomic<int> m_bInTick{0};
  UINT_PTR m_nTimerId = 0;  // a thread timer's id is pointer-wide
};

void CALLBACK WatchdogTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIdEvent, DWORD dwTime);
