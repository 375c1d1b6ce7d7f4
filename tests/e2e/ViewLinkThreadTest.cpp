// The main view's I/O thread: stopping it while it sends to the view, after it suspended
// itself or when its wait fails, its pause between idle cycles and the watchdog's timer.
#include "tests/e2e/ViewLinkFixture.h"

#include "framework/WaitLimit.h"

namespace {

TEST_F(ViewLinkTest, TheCloseButtonStopsTheThreadBeforeTheDialogsGo) {
  ASSERT_TRUE(WaitOnline());
  // A bulk read in flight: the I/O thread is writing the progress bars while we close.
  m_pView->QueueReadAllPresets();
  PumpFor(20);
  ::SendMessageW(m_pView->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(2773, BN_CLICKED),
                 reinterpret_cast<LPARAM>(m_pView->GetDlgItem(2773)->GetSafeHwnd()));
  EXPECT_TRUE(WaitFor([&] { return !g_pDisplayDlg && !g_pXferProgress && !::IsWindow(m_hFrame); }, 30000,
                      "the dialogs and the window gone"))
      << g_pDisplayDlg << " " << g_pXferProgress << " " << ::IsWindow(m_hFrame);
}

TEST_F(ViewLinkTest, StoppingWhileTheThreadSendsToTheViewDoesNotDeadlock) {
  ASSERT_TRUE(WaitOnline());
  // The speaker codes come back by a message the I/O thread sends and waits for; stop the
  // thread while such reads are in flight (they are part of a full read).
  for (int i = 0; i < 5; ++i) {
    {
      CSingleLock lock(&g_csSend, TRUE);
      m_pView->RequestDeviceInfo(TRUE);
    }
    PumpFor(static_cast<DWORD>(3 * i));
    const DWORD start = GetTickCount();
    m_pView->StopIoThread(FALSE);
    EXPECT_LT(GetTickCount() - start, 30000u) << "the stop took that long: the thread and the view waited for each other";
    EXPECT_FALSE(m_pView->IsIoThreadAlive());
    m_pView->m_Command.ClearQueue();
    m_pView->StartIoThread();
  }
}

// One of the I/O thread's events is no handle it can wait on (as after a stray close of
// a reused handle value elsewhere in the process): the thread ends rather than spin on its
// failed wait, the link ends as a failed one, and the next connect works as before.
TEST_F(ViewLinkTest, AnEventOfTheThreadGoneStillLetsTheLinkClose) {
  ASSERT_TRUE(WaitOnline());
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  m_pView->m_IoThread.m_fnMakeEvent = [](int i) {
    return i == 1 ? CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr)
                  : CreateEventW(nullptr, TRUE, FALSE, nullptr);
  };
  ClickConnect();
  m_pView->m_IoThread.m_fnMakeEvent = nullptr;
  ASSERT_NE(nullptr, m_pView->IoThreadHandle()) << "the connect started no I/O thread";
  HANDLE hThread = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), m_pView->IoThreadHandle(), GetCurrentProcess(), &hThread,
                              SYNCHRONIZE, FALSE, 0));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hThread, 30000)) << "the I/O thread still runs after 30 s";
  CloseHandle(hThread);
  EXPECT_TRUE(WaitFor([&] { return !m_pView->m_bConnected && g_nLinkType == KTV_LINK_NONE; }, 30000,
                      "the failed link closed"));
  EXPECT_FALSE(m_pView->IsIoThreadAlive());
  ClickConnect();
  EXPECT_TRUE(WaitOnline()) << "connected again with the thread's own events";
}

struct Rescue {
  HANDLE hThread = nullptr;
  HANDLE hDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

// Only when the stop hangs: resumes the thread so that the test ends and can fail.
DWORD WINAPI ResumeLater(LPVOID p) {
  auto *r = static_cast<Rescue *>(p);
  if (WaitForSingleObject(r->hDone, 30000) == WAIT_TIMEOUT) {
    while (ResumeThread(r->hThread) > 1) {
    }
  }
  return 0;
}

TEST_F(ViewWithoutDeviceTest, StopEndsAThreadThatSuspendedItselfAfterTheCheck) {
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  ASSERT_TRUE(m_pView->CreateIoThread());
  m_pView->ResumeIoThread();
  ASSERT_TRUE(WaitFor([&] { return m_pView->IsIoThreadAlive() != 0; }, 30000, "the I/O thread running"));
  // Suspended while the view still takes it for running: the moment of the race.
  m_pView->SuspendIoThread();
  Rescue rescue;
  DuplicateHandle(GetCurrentProcess(), m_pView->IoThreadHandle(), GetCurrentProcess(), &rescue.hThread, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  HANDLE hRescue = CreateThread(nullptr, 0, ResumeLater, &rescue, 0, nullptr);
  const DWORD start = GetTickCount();
  EXPECT_TRUE(m_pView->StopIoThread(TRUE));
  EXPECT_LT(GetTickCount() - start, 30000u) << "the stop ended only when the rescue resumed the thread";
  SetEvent(rescue.hDone);
  WaitForSingleObject(hRescue, 30000);
  CloseHandle(hRescue);
  CloseHandle(rescue.hThread);
  CloseHandle(rescue.hDone);
  EXPECT_EQ(nullptr, m_pView->IoThreadHandle());
}

// A stop whose thread does not end within its limit says so and returns: the thread,
// held in a firmware step by an event of the test, is told to stop and keeps its handle
// and events, which it still waits on; the next start waits for it again and starts a
// thread of its own.
TEST_F(ViewWithoutDeviceTest, AStopThatReachesItsLimitIsLoggedAndLeavesTheThreadItsEvents) {
  HANDLE hEntered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE hRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const std::function<BOOL()> fnStep = m_pView->m_fnUsbUpgradeStep;
  m_pView->m_fnUsbUpgradeStep = [&] {
    SetEvent(hEntered);
    WaitForSingleObject(hRelease, INFINITE);
    return TRUE;
  };
  std::vector<std::string> lines;
  CWaitLimit::SetSink([&](const std::string &strLine) { lines.push_back(strLine); });
  // Only when the stop has no limit: the step lets go, so that the test ends and fails.
  std::thread rescue([&] {
    if (WaitForSingleObject(hRelease, 30000) == WAIT_TIMEOUT)
      SetEvent(hRelease);
  });
  LinkState().ChooseLinkType(KTV_LINK_USB);
  LinkState().BeginUpgrade();
  m_pView->StartIoThread();
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hEntered, 30000)) << "the thread never reached its firmware step";

  m_pView->m_IoThread.m_dwStopWaitMs = 200;
  const DWORD dwStart = GetTickCount();
  EXPECT_TRUE(m_pView->StopIoThread(TRUE));
  EXPECT_LT(GetTickCount() - dwStart, 20000u) << "the stop waited for the held thread";
  const HANDLE hLate = m_pView->IoThreadHandle();
  EXPECT_NE(nullptr, hLate) << "the handle of a thread still running was closed";
  if (hLate) {
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(hLate, 0)) << "the thread was not held";
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_pView->m_IoThread.m_hEvents[0], 0)) << "its exit event";
  }
  EXPECT_EQ(std::vector<std::string>{CWaitLimit::Line("the I/O thread to end", 200)}, lines);

  SetEvent(hRelease);
  rescue.join();
  m_pView->m_IoThread.m_dwStopWaitMs = CViewIoThread::STOP_WAIT_MS;
  m_pView->m_fnUsbUpgradeStep = fnStep;
  LinkState().EndUpgrade();
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  EXPECT_TRUE(m_pView->StartIoThread());
  EXPECT_TRUE(WaitFor([&] { return m_pView->IsIoThreadAlive() != 0; }, 30000, "a new I/O thread running"));
  EXPECT_TRUE(m_pView->StopIoThread(TRUE));
  EXPECT_EQ(nullptr, m_pView->IoThreadHandle());
  EXPECT_EQ(1u, lines.size()) << "a later wait reached its limit";
  CWaitLimit::SetSink(nullptr);
  CloseHandle(hEntered);
  CloseHandle(hRelease);
}

// CPU time the thread spends over dwMs of wall time.
DWORD ThreadCpuMs(HANDLE hThread, DWORD dwMs) {
  auto cpu = [hThread] {
    FILETIME c, e, k, u;
    GetThreadTimes(hThread, &c, &e, &k, &u);
    return (ULARGE_INTEGER{{k.dwLowDateTime, k.dwHighDateTime}}.QuadPart +
            ULARGE_INTEGER{{u.dwLowDateTime, u.dwHighDateTime}}.QuadPart) / 10000;
  };
  const ULONGLONG before = cpu();
  Sleep(dwMs);
  return static_cast<DWORD>(cpu() - before);
}

TEST_F(ViewWithoutDeviceTest, ACycleThatSendsNothingStillPauses) {
  CUsbHidLink *pUsb = m_pView->m_pUsbLink;
  m_pView->m_pUsbLink = nullptr;  // a USB step that returns at once with the queue empty
  m_pView->m_Command.ClearQueue();
  for (int nLink : {KTV_LINK_USB, KTV_LINK_NONE}) {
    LinkState().ChooseLinkType(nLink);
    m_pView->StartIoThread();
    EXPECT_LT(ThreadCpuMs(m_pView->IoThreadHandle(), 600), 150u) << nLink;
    m_pView->StopIoThread(TRUE);
  }
  m_pView->m_pUsbLink = pUsb;
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
}

TEST_F(ViewWithoutDeviceTest, StoppingTheThreadAgainKeepsOneWatchdogTimer) {
  CPing_Net_Thread *pWatchdog = m_pView->m_NetSocket.GetWatchdog();
  ASSERT_NE(nullptr, pWatchdog);
  const UINT_PTR nTimer = pWatchdog->GetTimerId();
  EXPECT_NE(0u, nTimer);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(m_pView->StopIoThread(TRUE));
  EXPECT_EQ(nTimer, pWatchdog->GetTimerId());
  EXPECT_EQ(1, g_mapWatchdogTimers.GetCount());
}

}  // namespace
