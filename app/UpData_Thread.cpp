#include "app/UpData_Thread.h"

#include "model/PrivateMessages.h"
#include "framework/WaitLimit.h"
#include "framework/win/Wnd.h"

CMapPtrToPtr g_mapUpdataTimers;

BEGIN_MESSAGE_MAP(CUpData_Thread, CWinThread)
  ON_THREAD_MESSAGE(WM_TIMER, OnTimer)
END_MESSAGE_MAP()

CUpData_Thread::~CUpData_Thread() = default;

CUpData_Thread *CUpData_Thread::Begin(CWnd *pOwner) {
  CUpData_Thread *pThread = new CUpData_Thread;
  pThread->m_pOwner = pOwner;
  if (!pThread->CreateThreadWithQueue()) {
    delete pThread;
    return nullptr;
  }
  return pThread;
}

UINT_PTR CUpData_Thread::GetTimerId() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nTimerId;
}

void CUpData_Thread::StartTimer(UINT nMs) {
  StopTimer();  // at most one poll timer
  std::lock_guard<std::mutex> lock(m_lock);
  m_nTicks = 0;
  const UINT_PTR nId = ::SetTimer(nullptr, 0, nMs, &UpdataTimerProc);
  if (!nId) return;
  m_nTimerId = nId;
  g_mapUpdataTimers.SetAt(reinterpret_cast<void *>(nId), this);
  m_bTimerOn = TRUE;
}

void CUpData_Thread::StopTimer() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_bTimerOn) return;
  m_bTimerOn = FALSE;
  const UINT_PTR nId = m_nTimerId;
  m_nTimerId = 0;
  ::KillTimer(nullptr, nId);
  g_mapUpdataTimers.RemoveKey(reinterpret_cast<void *>(nId));
}

void CUpData_Thread::Quit(DWORD dwWaitMs) {
  StopTimer();
  // The object deletes itself once its loop has seen WM_QUIT: what is needed after the
  // wait is taken first, and the object is touched no more.
  const std::function<void(BOOL)> fnInterrupt = m_fnInterrupt;
  if (fnInterrupt) fnInterrupt(TRUE);
  HANDLE hThread = nullptr;
  ::DuplicateHandle(::GetCurrentProcess(), m_hThread, ::GetCurrentProcess(), &hThread, SYNCHRONIZE, FALSE, 0);
  if (::PostThreadMessageW(m_nThreadID, WM_QUIT, 0, 0) && hThread &&
      ::WaitForSingleObject(hThread, dwWaitMs) == WAIT_TIMEOUT)
    CWaitLimit::Hit("the update poll's thread to end", dwWaitMs);
  if (fnInterrupt) fnInterrupt(FALSE);
  if (hThread) ::CloseHandle(hThread);
}

// Counts the tick, runs the attempt's slow part and hands the result to the dialog; a
// tick of a stopped timer is ignored.
void CUpData_Thread::OnTimer(WPARAM nTimerId, LPARAM) {
  WPARAM nKind = UPGRADE_TRY_QUIET;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_bTimerOn || nTimerId != m_nTimerId || !m_pOwner || m_nTicks > QUIET_TRIES) return;
    nKind = m_nTicks == QUIET_TRIES ? UPGRADE_TRY_FINAL : UPGRADE_TRY_QUIET;
  }
  const BOOL bOpened = m_fnAttempt ? m_fnAttempt() : FALSE;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (nTimerId == m_nTimerId) {
      ++m_nTicks;
      // Ticks that came while the attempt ran still count: the 21st attempt stays ~10.5 s
      // after the start however long each attempt takes.
      if (nKind == UPGRADE_TRY_QUIET) {
        m_nTicks += TakeQueuedTicks(nTimerId);
        if (m_nTicks > QUIET_TRIES) m_nTicks = QUIET_TRIES;
      }
    }
  }
  ::PostMessageW(m_pOwner->GetSafeHwnd(), WM_UPGRADE_POLL_TRY, nKind, bOpened);
}

int CUpData_Thread::TakeQueuedTicks(UINT_PTR nTimerId) {
  int n = 0;
  MSG msg;
  while (::PeekMessageW(&msg, reinterpret_cast<HWND>(-1), WM_TIMER, WM_TIMER, PM_REMOVE))
    n += msg.wParam == nTimerId ? 1 : 0;
  return n;
}

void CALLBACK UpdataTimerProc(HWND, UINT, UINT_PTR nIdEvent, DWORD dwTime) {
  void *pThread = nullptr;
  if (!g_mapUpdataTimers.Lookup(reinterpret_cast<void *>(nIdEvent), pThread) || !pThread) return;
  static_cast<CUpData_Thread *>(pThread)->PostThreadMessage(WM_TIMER, nIdEvent, dwTime);
}
