// The firmware update dialog's poll: while the chosen link cannot be opened, a timer of
// the user-interface thread ticks every 500 ms; its procedure hands each tick to this
// thread, which counts it and asks the dialog to try now (the last time, the 21st,
// with its failure reported). The attempt itself runs on the user-interface thread:
// only it opens links, starts the I/O thread and shows messages.
#pragma once
#include "framework/MapPtrToPtr.h"
#include "framework/WinTypes.h"
#include "framework/win/WinThread.h"

class CWnd;

// Timer id -> poll thread, for the timer procedure.
extern CMapPtrToPtr g_mapUpdataTimers;

// wParam of the dialog's WM_UPGRADE_POLL_TRY: the quiet attempts, then the final one.
enum { UPGRADE_TRY_QUIET = 0, UPGRADE_TRY_FINAL = 1 };

class CUpData_Thread : public CWinThread {
  DECLARE_MESSAGE_MAP()

public:
  enum { QUIET_TRIES = 20 };
  CUpData_Thread();
  ~CUpData_Thread() override;

  // Creates and starts the thread; null when it cannot run. It deletes itself at WM_QUIT.
  static CUpData_Thread *Begin(CWnd *pOwner);
  BOOL InitInstance() override;
  int ExitInstance() override { return CWinThread::ExitInstance(); }

  // On the user-interface thread, which owns the timer.
  void StartTimer(UINT nMs);
  void StopTimer();
  // Stops the timer, ends the thread and waits until it has gone.
  void Quit();

  void OnTimer(WPARAM nTimerId, LPARAM lTime);

  CWnd *m_pOwner = nullptr;
  volatile BYTE m_bTimerOn = 0;
  volatile UINT m_nTimerId = 0;
  int m_nTicks = 0;
  int m_bResult = 0;

private:
  HANDLE m_hReady = nullptr;
};

void CALLBACK UpdataTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIdEvent, DWORD dwTime);
