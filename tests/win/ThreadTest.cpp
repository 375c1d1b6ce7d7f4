// Workers and threads with their own message map.
#include "framework/win/Afx.h"

#include <gtest/gtest.h>

namespace {

const UINT WM_TEST_JOB = WM_APP + 3;

UINT __cdecl Worker(LPVOID pParam) {
  *static_cast<int *>(pParam) = 42;
  return 7;
}

TEST(Threads, WorkerRunsItsFunctionAndEnds) {
  int result = 0;
  // Starting suspended leaves time to clear m_bAutoDelete before the worker can end; otherwise the
  // object could delete itself while its handle is still needed below.
  CWinThread *t = AfxBeginThread(Worker, &result, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(t, nullptr);
  t->m_bAutoDelete = FALSE;
  t->ResumeThread();
  // The worker writes result without a lock, so it is read only after the thread has ended.
  ASSERT_EQ(::WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  ::GetExitCodeThread(t->m_hThread, &code);
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(result, 42);
  delete t;
}

class CJobThread : public CWinThread {
  DECLARE_MESSAGE_MAP()

 public:
  HANDLE m_hReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  int m_nSum = 0;
  int m_nExit = -1;
  ~CJobThread() override { ::CloseHandle(m_hReady); }
  BOOL InitInstance() override {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from here
    ::SetEvent(m_hReady);
    return TRUE;
  }
  int ExitInstance() override {
    // m_nExit stays -1 unless the thread gets here, so a sum in it also proves an orderly end.
    m_nExit = m_nSum;
    return CWinThread::ExitInstance();
  }

 protected:
  void OnJob(WPARAM wParam, LPARAM lParam) {
    m_nSum += static_cast<int>(wParam);
    // A nonzero lParam marks the last job; its wParam is already added when the loop is told to
    // quit.
    if (lParam) ::PostQuitMessage(0);
  }
};

BEGIN_MESSAGE_MAP(CJobThread, CWinThread)
  ON_THREAD_MESSAGE(WM_TEST_JOB, OnJob)
END_MESSAGE_MAP()

TEST(Threads, ThreadMessagesReachTheThreadsMap) {
  CJobThread t;
  // The object lives on the stack, so it must never delete itself.
  t.m_bAutoDelete = FALSE;
  ASSERT_TRUE(t.CreateThread());
  // Posting to a thread that has no message queue yet fails, hence the wait.
  ASSERT_EQ(::WaitForSingleObject(t.m_hReady, 5000), WAIT_OBJECT_0);
  t.PostThreadMessage(WM_TEST_JOB, 5, 0);
  t.PostThreadMessage(WM_TEST_JOB, 6, 1);
  ASSERT_EQ(::WaitForSingleObject(t.m_hThread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(t.m_nExit, 11);
}

// Its loop starts only when the test lets it, after the posts: they must wait in the
// queue that the start made.
class CGatedJobThread : public CJobThread {
 public:
  HANDLE m_hGo = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ~CGatedJobThread() override { ::CloseHandle(m_hGo); }
  // This override neither peeks nor sets m_hReady, so the queue has to come from
  // CreateThreadWithQueue.
  BOOL InitInstance() override { return ::WaitForSingleObject(m_hGo, 30000) == WAIT_OBJECT_0; }
};

TEST(Threads, MessagesPostedRightAfterAStartWithQueueAreKept) {
  CGatedJobThread t;
  t.m_bAutoDelete = FALSE;
  ASSERT_TRUE(t.CreateThreadWithQueue());
  EXPECT_TRUE(t.PostThreadMessage(WM_TEST_JOB, 5, 0));
  EXPECT_TRUE(t.PostThreadMessage(WM_TEST_JOB, 6, 1));
  ::SetEvent(t.m_hGo);
  ASSERT_EQ(::WaitForSingleObject(t.m_hThread, 30000), WAIT_OBJECT_0) << "the thread did not end";
  EXPECT_EQ(t.m_nExit, 11);
}

}  // namespace
