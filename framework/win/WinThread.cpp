/*
 * Runs threads and their message loops. ThreadEntry stores the object in a thread-local pointer,
 * then runs either the worker function or InitInstance followed by Run, and cleans up at the end.
 * Run alternates idle work with PumpMessage, which offers a message to PreTranslateMessage before
 * it is translated and dispatched. AfxPumpMessage does the same for one message in a modal loop
 * and finds the thread's object through that pointer.
 */
#include "framework/win/WinThread.h"
#include "framework/WaitLimit.h"
#include "framework/win/TempMap.h"
#include "framework/win/Wnd.h"

namespace {
thread_local CWinThread *t_pThread = nullptr;
}

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread::~CWinThread() {
  if (m_hThread) ::CloseHandle(m_hThread);
  if (m_hQueueReady) ::CloseHandle(m_hQueueReady);
}

CWinThread *CWinThread::GetCurrent() { return t_pThread; }
void CWinThread::SetCurrent(CWinThread *pThread) { t_pThread = pThread; }

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize) {
  m_hThread = ::CreateThread(nullptr, nStackSize, &CWinThread::ThreadEntry, this,
                             dwCreateFlags, &m_nThreadID);
  return m_hThread != nullptr;
}

BOOL CWinThread::CreateThreadWithQueue(int nPriority) {
  m_hQueueReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Created suspended, so the priority is set before the thread runs any code.
  if (!m_hQueueReady || !CreateThread(CREATE_SUSPENDED))
    return FALSE;
  SetThreadPriority(nPriority);
  ResumeThread();
  // Messages posted before the queue exists are lost, a quit among them; the thread runs
  // on either way and uses this object, so it is not taken back.
  if (::WaitForSingleObject(m_hQueueReady, QUEUE_WAIT_MS) == WAIT_TIMEOUT)
    CWaitLimit::Hit("a new thread's message queue", QUEUE_WAIT_MS);
  return TRUE;
}

DWORD WINAPI CWinThread::ThreadEntry(LPVOID pv) {
  auto *self = static_cast<CWinThread *>(pv);
  t_pThread = self;
  DWORD code;
  // The peek removes nothing; it makes the system create the queue, and only then may the event
  // release the waiting creator.
  if (self->m_hQueueReady) {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    ::SetEvent(self->m_hQueueReady);
  }
  if (self->m_pfnThreadProc) {
    code = self->m_pfnThreadProc(self->m_pThreadParams);
  } else if (self->InitInstance()) {
    code = static_cast<DWORD>(self->Run());
  } else {
    code = static_cast<DWORD>(self->ExitInstance());
  }
  AfxDeleteTempMaps();
  t_pThread = nullptr;
  // The exit code is already in a local, because self and its members are gone after this.
  if (self->m_bAutoDelete) delete self;
  return code;
}

BOOL CWinThread::PreTranslateMessage(MSG *pMsg) {
  // A message without a window was posted to the thread itself, and DispatchMessage has no window
  // procedure to give it to, so it goes to the thread's own map.
  if (!pMsg->hwnd) {
    LRESULT r = 0;
    return DispatchToMap(pMsg->message, 0, 0, pMsg->wParam, pMsg->lParam, &r);
  }
  return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL CWinThread::OnIdle(LONG) {
  AfxDeleteTempMaps();
  return FALSE;
}

BOOL CWinThread::PumpMessage() {
  MSG msg;
  if (::GetMessageW(&msg, nullptr, 0, 0) <= 0) {
    m_nExitCode = static_cast<int>(msg.wParam);
    return FALSE;
  }
  if (!PreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}

int CWinThread::Run() {
  for (;;) {
    MSG peek;
    LONG idle = 0;
    // The count starts at 0 after each message and rises while OnIdle asks for more. The base
    // OnIdle returns FALSE, so it runs once and GetMessage then blocks.
    while (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idle++)) {
    }
    if (!PumpMessage()) return ExitInstance();
  }
}

CWinThread *AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags) {
  auto *t = new CWinThread(pfnThreadProc, pParam);
  if (!t->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize)) {
    delete t;
    return nullptr;
  }
  t->SetThreadPriority(nPriority);
  if (!(dwCreateFlags & CREATE_SUSPENDED)) t->ResumeThread();
  return t;
}

BOOL AfxPumpMessage() {
  MSG msg;
  if (::GetMessageW(&msg, nullptr, 0, 0) <= 0) {
    // A modal loop ends, and the quit stays for the loop around it.
    ::PostQuitMessage(static_cast<int>(msg.wParam));
    return FALSE;
  }
  CWinThread *t = CWinThread::GetCurrent();
  if (!(t ? t->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg))) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}
