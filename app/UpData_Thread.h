// The firmware update dialog's poll: while the chosen link cannot be opened, a timer of
// the user-interface thread ticks every 500 ms; its procedure hands each tick to this
// thread, which counts it, runs the slow part of an attempt (the network's ping and
// connect) here, and hands the result to the dialog (the last time, the 21st, with its
// failure reported). What follows runs on the user-interface thread: only it starts the
// I/O thread and shows messages; a USB open is quick and runs there as a whole.
#pragma once
#include <functional>
#include <mutex>

#include "framework/MapPtrToPtr.h"
#include "framework/WinTypes.h"
#include "framework/win/WinThread.h"

class CWnd;

// Timer id -> poll thread, for the timer procedure.
extern CMapPtrToPtr g_mapUpdataTimers;

// wParam of the dialog's WM_UPGRADE_POLL_TRY: the quiet attempts, then the final one.
// lParam: 1 when this thread has opened the link for the attempt.
enum { UPGRADE_TRY_QUIET = 0, UPGRADE_TRY_FINAL = 1 };

class CUpData_Thread : public CWinThread {
  DECLARE_MESSAGE_MAP()

public:
  enum { QUIET_TRIES = 20 };
  // An interrupted attempt ends at once; a thread not gone by then is logged and left.
  enum { QUIT_WAIT_MS = 10000 };
  CUpData_Thread() = default;
  ~CUpData_Thread() override;

  // Creates and starts the thread; null when it cannot run. It deletes itself at WM_QUIT.
  static CUpData_Thread *Begin(CWnd *pOwner);
  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override { return CWinThread::ExitInstance(); }

  // On the user-interface thread, which owns the timer.
  void StartTimer(UINT nMs);
  void StopTimer();
  // Stops the timer, interrupts an attempt in progress, ends the thread and waits until
  // it has gone, dwWaitMs at most.
  void Quit(DWORD dwWaitMs = QUIT_WAIT_MS);

  void OnTimer(WPARAM nTimerId, LPARAM lTime);

  CWnd *m_pOwner = nullptr;
  // Set before the first poll. On this thread: the attempt's slow part, TRUE when it
  // opened the link. On the stopping thread: interrupt it (TRUE), then allow again.
  std::function<BOOL()> m_fnAttempt;
  std::function<void(BOOL)> m_fnInterrupt;
  int m_bResult = 0;
  UINT_PTR GetTimerId() const;

private:
  int TakeQueuedTicks(UINT_PTR nTimerId);

  // The timer and the count of its ticks change together under the lock: a tick of a
  // timer stopped or started again meanwhile does not count for the new one.
  mutable std::mutex m_lock;
  BOOL m_bTimerOn = FALSE;
  UINT_PTR m_nTimerId = 0;
  int m_nTicks = 0;
};

void CALLBACK UpdataTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIdEvent, DWORD dwTime);
