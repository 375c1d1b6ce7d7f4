// CWinThread: a thread, either a worker running one function or a thread with
// its own message loop and message map (ON_THREAD_MESSAGE for messages posted to
// the thread itself).
#pragma once
#include "framework/win/CmdTarget.h"

class CWnd;
typedef UINT(__cdecl *AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
  DECLARE_MESSAGE_MAP()

 public:
  CWinThread() = default;
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
      : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam) {}
  ~CWinThread() override;

  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = TRUE;  // the object deletes itself when the thread ends
  CWnd *m_pMainWnd = nullptr;

  operator HANDLE() const { return m_hThread; }
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0);
  // Starts a thread with a message loop and returns once its message queue exists, as a
  // thread message posted before that is lost (WM_QUIT included); FALSE when it cannot run.
  // The wait has a limit (logged when hit) far above a busy machine's thread start.
  enum { QUEUE_WAIT_MS = 60000 };
  BOOL CreateThreadWithQueue(int nPriority = THREAD_PRIORITY_NORMAL);
  DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
  DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
  BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
  }

  virtual BOOL InitInstance() { return FALSE; }
  virtual int ExitInstance() { return m_nExitCode; }
  // The message loop; returns the exit code of WM_QUIT.
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG *pMsg);
  virtual BOOL OnIdle(LONG lCount);
  // Takes one message and handles it; FALSE on WM_QUIT.
  BOOL PumpMessage();

  static CWinThread *GetCurrent();
  // Makes pThread the object of the calling thread (the application's main thread).
  static void SetCurrent(CWinThread *pThread);

 protected:
  int m_nExitCode = 0;

 private:
  static DWORD WINAPI ThreadEntry(LPVOID pThis);
  AFX_THREADPROC m_pfnThreadProc = nullptr;
  LPVOID m_pThreadParams = nullptr;
  HANDLE m_hQueueReady = nullptr;  // set by the thread once its queue exists
};

// Starts a worker; the returned object deletes itself when the worker ends unless
// the caller clears m_bAutoDelete before resuming it (CREATE_SUSPENDED).
CWinThread *AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0);
// Takes and handles one message of the calling thread (for modal loops); FALSE on
// WM_QUIT, which is posted again for the outer loop.
BOOL AfxPumpMessage();
