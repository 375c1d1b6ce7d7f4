// The watchdog's probes and ticks: the subnet rule, the adapter walk, the ping probe
// through a child process (reply, lost, hanging, refused input, a start held back, cut
// short), one tick at a time (found, lost, found again; no ping outside the subnet) and
// the thread with its timer (one timer however often it is started, stopped ticks, the
// thread's end).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/WaitLimit.h"
#include "model/PrivateMessages.h"
#include "link/LinkGlobals.h"
#include "link/win/Net_Socket.h"
#include "link/win/Ping_Net_Thread.h"
#include "tests/net/HeldPingStandIn.h"
#include "tests/net/NetTestSupport.h"

namespace {

// Every poll starts with the adapter query: the count of queries is the count of polls.
std::atomic<int> g_nPolls{0};
BOOL CountingQuery(std::vector<NET_ADAPTER> &out) {
  ++g_nPolls;
  return FakeAdapters::Query(out);
}

// An event the test sets, closed at the end of the scope.
struct ManualEvent {
  HANDLE h = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ~ManualEvent() { CloseHandle(h); }
};

TEST(NetSubnet, RuleComparesOnlyFullMaskOctets) {
  struct {
    const char *pszAddr, *pszMask, *pszDev;
    BOOL bExpected;
  } kCases[] = {
      {"10.10.100.100", "255.255.255.0", "10.10.100.254", TRUE},
      {"192.168.1.5", "255.255.255.0", "192.168.2.5", FALSE},
      {"192.168.1.5", "255.255.0.0", "192.168.77.1", TRUE},
      {"192.168.1.5", "255.255.0.0", "192.169.1.5", FALSE},
      {"192.168.1.5", "255.255.255.128", "192.168.1.200", TRUE},  // the partial octet is ignored
      {"192.168.1.5", "0.0.0.0", "192.168.1.5", FALSE},           // no full octet: never
      {"0.0.0.0", "0.0.0.0", "10.10.100.254", FALSE},             // an adapter without address
      {"10.10.100.100", "255.255.255.0", "", FALSE},
      {"10.10.100.100", "255.255.255.0", "module", FALSE},
      {"", "255.255.255.0", "10.10.100.254", FALSE},
  };
  for (const auto &c : kCases)
    EXPECT_EQ(c.bExpected, CNet_Socket::IsInSubnet(c.pszAddr, c.pszMask, c.pszDev))
        << c.pszAddr << "/" << c.pszMask << " " << c.pszDev;
}

namespace {

// The system's process start, failing its first g_nFailFirst calls with g_dwStartError.
std::atomic<int> g_nStarts{0};
int g_nFailFirst = 0;
DWORD g_dwStartError = 0;
BOOL FailingStart(char *pszLine, STARTUPINFOA *pStart, PROCESS_INFORMATION *pProcess) {
  if (g_nStarts++ < g_nFailFirst) {
    SetLastError(g_dwStartError);
    return FALSE;
  }
  return CreateProcessA(nullptr, pszLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr, pStart, pProcess);
}

}  // namespace

class WatchdogTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_strSavedAddr = g_strDevAddr;
    g_strDevAddr = "127.0.0.1";
    FakeAdapters::Set({});
    CNet_Socket::SetAdapterQuery(&FakeAdapters::Query);
    net.SetNotifyTarget(&view);
    net.SetLimits(TestLimits());
    net.SetPingCommand(FAKE_PING_REPLY);
    LinkState().EndModuleRestart();
  }
  void TearDown() override {
    net.StopWatchdog(FALSE);
    CNet_Socket::SetAdapterQuery(nullptr);
    CNet_Socket::SetProcessStart(nullptr);
    g_strDevAddr = m_strSavedAddr;
    LinkState().EndModuleRestart();
  }
  // No pause after a tick. Starting a program under Wine on two busy cores took more than
  // the 3 s the ping has in the field; the tests give it a slow machine's time.
  static NET_SOCKET_LIMITS TestLimits() {
    NET_SOCKET_LIMITS limits = g_NetSocketLimits;
    limits.nTickPause = 0;
    limits.nPing = kSlowMachineProbeMs;
    return limits;
  }
  static void InSubnet() { FakeAdapters::Set({{"192.168.1.5", "255.255.255.0"}, {"127.0.0.2", "255.0.0.0"}}); }
  static void OutOfSubnet() { FakeAdapters::Set({{"192.168.1.5", "255.255.255.0"}}); }

  CNet_Socket net;
  CLockedMsgTarget view;
  CString m_strSavedAddr;
};

TEST_F(WatchdogTest, AdapterWalkFindsAnyAdapterInTheSubnet) {
  EXPECT_FALSE(net.FindAdapter());  // no adapter at all
  OutOfSubnet();
  EXPECT_FALSE(net.FindAdapter());
  InSubnet();
  EXPECT_TRUE(net.FindAdapter());  // the second one
  EXPECT_TRUE(net.CheckSubnet());
  EXPECT_TRUE(net.IsNetworkAvailable());
  CNet_Socket::SetAdapterQuery([](std::vector<NET_ADAPTER> &) -> BOOL { return FALSE; });
  EXPECT_FALSE(net.FindAdapter());
}

TEST_F(WatchdogTest, PingProbeReadsTheChildsOutput) {
  EXPECT_TRUE(net.Ping());
  EXPECT_NE(nullptr, strstr(net.GetPingOutput(), "Reply from 127.0.0.1"));
  net.SetPingCommand(FAKE_PING_LOST);
  EXPECT_FALSE(net.Ping());
  EXPECT_NE(nullptr, strstr(net.GetPingOutput(), "timed out"));
  net.SetPingCommand("no-such-program-here.exe %s");
  EXPECT_FALSE(net.Ping());
  // The end's account tells a program that never started from one that said nothing.
  EXPECT_EQ(0u, net.GetPingEnd().find("its program did not start")) << net.GetPingEnd();
  EXPECT_NE(std::string::npos, net.GetPingEnd().find("(code 2)")) << net.GetPingEnd();  // file not found
  net.SetPingCommand("cmd.exe /c exit 3 %s");  // ends without a word
  NET_SOCKET_LIMITS limits = TestLimits();
  limits.nPing = kFarMs;
  net.SetLimits(limits);
  DWORD dwStart = GetTickCount();
  EXPECT_FALSE(net.Ping());
  EXPECT_LT(Elapsed(dwStart), kEndedMs) << "waited for the limit";
  EXPECT_EQ(0u, net.GetPingEnd().find("its program ended after ")) << net.GetPingEnd();
  EXPECT_NE(std::string::npos, net.GetPingEnd().find("(code 3)")) << net.GetPingEnd();
}

TEST_F(WatchdogTest, PingRefusesAnythingButADottedAddress) {
  for (const char *pszAddr : {"", "module", "127.0.0.1 & echo TTL=", "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18"}) {
    g_strDevAddr = pszAddr;
    EXPECT_FALSE(net.Ping()) << pszAddr;
  }
  // A command line that would fill all 80 characters is refused too.
  g_strDevAddr = "127.0.0.1";
  net.SetPingCommand("cmd.exe /c echo TTL=64 ..................................................... %s");
  EXPECT_FALSE(net.Ping());
}

// The run's limit counts from the program's first output; a start that gives none has a
// limit of its own.
TEST_F(WatchdogTest, HangingPingIsEndedAtItsLimits) {
  HeldPingStandIn held;  // never released
  struct {
    std::string strCommand;
    int nPingStart, nPing;
    const char *pszOutput;
  } kCases[] = {
      {"cmd.exe /c pause %s", 500, 500, ""},  // waits on its input, which never comes
      {held.Command("quiet"), 500, kSlowMachineProbeMs, ""},
      {held.Command("talks"), kSlowMachineProbeMs, 500, "Pinging 127.0.0.1"},
  };
  for (const auto &c : kCases) {
    NET_SOCKET_LIMITS limits = g_NetSocketLimits;
    limits.nPingStart = c.nPingStart;
    limits.nPing = c.nPing;
    net.SetLimits(limits);
    net.SetPingCommand(c.strCommand.c_str());
    DWORD dwStart = GetTickCount();
    EXPECT_FALSE(net.Ping()) << c.strCommand;
    EXPECT_GE(Elapsed(dwStart), 450u) << c.strCommand;
    EXPECT_LT(Elapsed(dwStart), kEndedMs) << c.strCommand << ": the hanging program was not ended";
    EXPECT_NE(nullptr, strstr(net.GetPingOutput(), c.pszOutput)) << c.strCommand << ": " << net.GetPingOutput();
  }
}

// On a busy PC the ping program may start later than its whole run's limit; the module's
// reply then still counts. The stand-in is held until that limit has passed.
TEST_F(WatchdogTest, PingWhoseStartIsHeldBackStillFindsTheModule) {
  NET_SOCKET_LIMITS limits = g_NetSocketLimits;
  limits.nPing = 300;
  net.SetLimits(limits);
  HeldPingStandIn held;
  net.SetPingCommand(held.Command("quiet").c_str());
  std::atomic<int> nResult{-1};
  std::thread pinger([&] { nResult = net.Ping(); });
  const bool bStarted = held.WaitStarted(kSlowMachineProbeMs);
  Sleep(5 * limits.nPing);  // the start takes longer than the run's limit
  const int nWhileHeld = nResult;
  held.Release();
  pinger.join();
  ASSERT_TRUE(bStarted) << "the stand-in did not start";
  EXPECT_EQ(-1, nWhileHeld) << "the probe gave up on a start held back";
  EXPECT_EQ(1, nResult) << net.GetPingOutput();
  EXPECT_NE(nullptr, strstr(net.GetPingOutput(), "Reply from 127.0.0.1"));
}

// A start the system failed for a passing cause (under Wine, a new process that ended
// before it was set up) says nothing about the module: it is made again within the start's
// limit. A program that is not there fails at once; a start that keeps failing, at the limit.
TEST_F(WatchdogTest, AStartTheSystemFailedForAPassingCauseIsMadeAgain) {
  struct {
    int nFailFirst;
    DWORD dwError;
    int nPingStart;
    BOOL bResult;
    int nStarts;
  } kCases[] = {
      {2, ERROR_INTERNAL_ERROR, kSlowMachineProbeMs, TRUE, 3},
      {1, ERROR_NOT_ENOUGH_MEMORY, kSlowMachineProbeMs, TRUE, 2},
      {1, ERROR_FILE_NOT_FOUND, kSlowMachineProbeMs, FALSE, 1},
      {1 << 30, ERROR_INTERNAL_ERROR, 1000, FALSE, 0},  // 0: as many as fit in its limit
  };
  CNet_Socket::SetProcessStart(&FailingStart);
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.dwError);
    g_nStarts = 0;
    g_nFailFirst = c.nFailFirst;
    g_dwStartError = c.dwError;
    NET_SOCKET_LIMITS limits = TestLimits();
    limits.nPingStart = c.nPingStart;
    net.SetLimits(limits);
    const DWORD dwStart = GetTickCount();
    EXPECT_EQ(c.bResult, net.Ping()) << net.GetPingEnd();
    if (c.nStarts) {
      EXPECT_EQ(c.nStarts, g_nStarts.load());
    }
    if (!c.bResult) {
      EXPECT_EQ(0u, net.GetPingEnd().find("its program did not start")) << net.GetPingEnd();
      EXPECT_NE(std::string::npos, net.GetPingEnd().find("(code " + std::to_string(c.dwError) + ")"))
          << net.GetPingEnd();
    }
    if (!c.nStarts) {
      EXPECT_GE(Elapsed(dwStart), static_cast<DWORD>(c.nPingStart));
      EXPECT_LT(Elapsed(dwStart), kEndedMs);
      EXPECT_GT(g_nStarts.load(), 1);
    }
  }
}

// A tick's ping waiting for its program's start ends at once on the interrupt and on the
// timer's stop, and says nothing about the module: the flag and the announce asked for stay.
TEST_F(WatchdogTest, HeldPingIsCutByTheInterruptAndByTheTimersStop) {
  InSubnet();
  std::atomic<BYTE> bTimerOn{1};
  ASSERT_EQ(1, net.PollLink(&bTimerOn));
  for (const bool bInterrupt : {true, false}) {
    const char *pszCut = bInterrupt ? "the interrupt" : "the timer's stop";
    HeldPingStandIn held;  // never released
    net.SetPingCommand(held.Command("quiet").c_str());
    net.Rediscover();
    const int nFound = view.Count(WM_NET_DEVICE_FOUND);
    std::thread tick([&] { net.PollLink(&bTimerOn); });
    const bool bStarted = held.WaitStarted(kSlowMachineProbeMs);
    const DWORD dwCut = GetTickCount();
    if (bInterrupt)
      net.InterruptConnect(TRUE);
    else
      bTimerOn = 0;
    tick.join();
    const DWORD dwTaken = Elapsed(dwCut);
    net.InterruptConnect(FALSE);
    bTimerOn = 1;
    ASSERT_TRUE(bStarted) << "the stand-in did not start";
    EXPECT_LT(dwTaken, 10000u) << pszCut << " left the ping to its start's limit";
    EXPECT_EQ(1, net.IsLinkUp()) << pszCut;
    EXPECT_EQ(nFound, view.Count(WM_NET_DEVICE_FOUND)) << pszCut;
    net.SetPingCommand(FAKE_PING_REPLY);
    EXPECT_EQ(1, net.PollLink(&bTimerOn));
    EXPECT_EQ(nFound + 1, view.Count(WM_NET_DEVICE_FOUND)) << pszCut << ": the announce asked for was lost";
  }
}

TEST_F(WatchdogTest, TicksFindLoseAndFindAgain) {
  std::atomic<BYTE> bTimerOn{1};
  // Outside the subnet nothing is pinged.
  OutOfSubnet();
  EXPECT_EQ(0, net.PollLink(&bTimerOn));
  EXPECT_STREQ("", net.GetPingOutput());
  EXPECT_EQ(0, view.Count(WM_NET_DEVICE_FOUND));
  // In the subnet but silent.
  InSubnet();
  net.SetPingCommand(FAKE_PING_LOST);
  EXPECT_EQ(0, net.PollLink(&bTimerOn));
  EXPECT_EQ(0, view.Count(WM_NET_DEVICE_FOUND));
  // Found: one message; later ticks keep the flag without pinging.
  net.SetPingCommand(FAKE_PING_REPLY);
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  EXPECT_EQ(1, view.Count(WM_NET_DEVICE_FOUND));
  net.SetPingCommand(FAKE_PING_LOST);
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  EXPECT_EQ(1, view.Count(WM_NET_DEVICE_FOUND));
  // Lost with the subnet.
  OutOfSubnet();
  EXPECT_EQ(0, net.PollLink(&bTimerOn));
  // Found again.
  InSubnet();
  net.SetPingCommand(FAKE_PING_REPLY);
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  EXPECT_EQ(2, view.Count(WM_NET_DEVICE_FOUND));
}

// The view connects as soon as the announcement reaches it, and the connect asks for the
// link flag: the flag is up before the message goes, however late the watchdog's thread
// runs again.
TEST_F(WatchdogTest, FlagIsUpWhenTheModuleIsAnnounced) {
  class FlagAtAnnouncement : public CMsgTarget {
  public:
    explicit FlagAtAnnouncement(CNet_Socket &net) : m_net(net) {}
    void PostMsg(UINT nMsg, WPARAM, LPARAM) override {
      if (nMsg == WM_NET_DEVICE_FOUND) flags.push_back(m_net.IsLinkUp());
    }
    LRESULT SendMsg(UINT, WPARAM, LPARAM) override { return 0; }
    std::vector<int> flags;

  private:
    CNet_Socket &m_net;
  } receiver(net);
  net.SetNotifyTarget(&receiver);
  InSubnet();
  std::atomic<BYTE> bTimerOn{1};
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  net.Rediscover();  // as after a firmware update
  LinkState().FinishUpgrade();
  NET_SOCKET_LIMITS limits = TestLimits();
  limits.nUpgradeWait = 0;
  net.SetLimits(limits);
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  EXPECT_EQ((std::vector<int>{1, 1}), receiver.flags);
}

// A module whose connect failed is announced again a few times, not for ever; found anew
// after its subnet went, it gets its retries again.
TEST_F(WatchdogTest, ModuleWhoseConnectFailedIsAnnouncedAgainAFewTimes) {
  InSubnet();
  std::atomic<BYTE> bTimerOn{1};
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  for (int i = 0; i < NET_ANNOUNCE_RETRIES + 2; ++i) {  // the view's connect fails each time
    net.AnnounceAgain();
    EXPECT_EQ(1, net.PollLink(&bTimerOn));
  }
  EXPECT_EQ(1 + NET_ANNOUNCE_RETRIES, view.Count(WM_NET_DEVICE_FOUND));
  EXPECT_FALSE(net.CanAnnounceAgain());
  OutOfSubnet();
  EXPECT_EQ(0, net.PollLink(&bTimerOn));
  InSubnet();
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  EXPECT_EQ(2 + NET_ANNOUNCE_RETRIES, view.Count(WM_NET_DEVICE_FOUND));
  EXPECT_TRUE(net.CanAnnounceAgain());
}

TEST_F(WatchdogTest, StoppedTimerLeavesTheFlagAlone) {
  const std::atomic<BYTE> bTimerOff{0};
  InSubnet();
  EXPECT_EQ(0, net.PollLink(&bTimerOff));
  EXPECT_EQ(0, view.Count(WM_NET_DEVICE_FOUND));
  net.SetLinkUp(1);
  OutOfSubnet();
  EXPECT_EQ(1, net.PollLink(&bTimerOff));
}

TEST_F(WatchdogTest, ModuleIsAnnouncedOnlyAfterAWaitFollowingAFirmwareUpdate) {
  NET_SOCKET_LIMITS limits = TestLimits();
  limits.nUpgradeWait = 400;
  net.SetLimits(limits);
  InSubnet();
  LinkState().FinishUpgrade();
  std::atomic<BYTE> bTimerOn{1};
  DWORD dwStart = GetTickCount();
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  EXPECT_GE(Elapsed(dwStart), 350u);
  EXPECT_EQ(1, view.Count(WM_NET_DEVICE_FOUND));
  EXPECT_EQ(0, LinkState().ModuleRestarting());
  // The update's end stays for the I/O thread that reads it: cleared here, a second end
  // of the same update would close the next link.
  EXPECT_EQ(1, g_bUpgradeFinished);
}

TEST_F(WatchdogTest, WaitAfterAFirmwareUpdateEndsWhenTheTimerStops) {
  NET_SOCKET_LIMITS limits = TestLimits();
  limits.nUpgradeWait = kFarMs;
  net.SetLimits(limits);
  InSubnet();
  LinkState().FinishUpgrade();
  std::atomic<BYTE> bTimerOn{1};
  // Stopped once the module has answered, in the wait (a stop during the ping cuts that).
  std::atomic<DWORD> dwStopped{0};
  std::thread stopper([&] {
    PumpMessagesUntil([&] { return strstr(net.GetPingOutput(), "TTL=") != nullptr; }, kSlowMachineProbeMs);
    dwStopped = GetTickCount();
    bTimerOn = 0;
  });
  net.PollLink(&bTimerOn);
  const DWORD dwAfterStop = Elapsed(dwStopped);
  stopper.join();
  EXPECT_LT(dwAfterStop, kEndedMs) << "waited the whole wait";
  EXPECT_EQ(0, view.Count(WM_NET_DEVICE_FOUND));
  EXPECT_EQ(1, net.IsLinkUp()) << "the module answered its ping";
  // The announcement comes with the timer's next run.
  limits = TestLimits();
  limits.nUpgradeWait = 0;
  net.SetLimits(limits);
  bTimerOn = 1;
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  EXPECT_EQ(1, view.Count(WM_NET_DEVICE_FOUND));
}

// Asked to look again (after an update, or after a connect that failed) the watchdog pings
// the module with its flag still up, so that a connect meanwhile is not refused; only a
// ping that fails clears the flag.
TEST_F(WatchdogTest, LookingAgainKeepsTheFlagUntilAPingFails) {
  InSubnet();
  std::atomic<BYTE> bTimerOn{1};
  ASSERT_EQ(1, net.PollLink(&bTimerOn));
  NET_SOCKET_LIMITS limits = g_NetSocketLimits;
  limits.nTickPause = 0;
  limits.nPing = 1500;
  net.SetLimits(limits);
  net.SetPingCommand("cmd.exe /c pause %s");  // waits on its input until the limit ends it
  net.Rediscover();
  std::thread tick([&] { net.PollLink(&bTimerOn); });
  const bool bPinging = PumpMessagesUntil([&] { return net.GetPingOutput()[0] == 0; }, 10000);  // cleared as it starts
  const int nFlagDuringPing = net.IsLinkUp();
  tick.join();
  EXPECT_TRUE(bPinging);
  EXPECT_EQ(1, nFlagDuringPing);
  EXPECT_EQ(0, net.IsLinkUp()) << "the ping failed";
  EXPECT_EQ(1, view.Count(WM_NET_DEVICE_FOUND));
}

// A ping cut short by the interrupt (a connect being given up) says nothing about the
// module: an announce asked for while the flag is up is made by the next tick.
TEST_F(WatchdogTest, AnAnnounceAskedForOutlivesAnInterruptedPing) {
  InSubnet();
  std::atomic<BYTE> bTimerOn{1};
  ASSERT_EQ(1, net.PollLink(&bTimerOn));
  net.SetPingCommand("cmd.exe /c pause %s");  // waits on its input until the interrupt ends it
  net.Rediscover();
  std::thread tick([&] { net.PollLink(&bTimerOn); });
  const bool bPinging = PumpMessagesUntil([&] { return net.GetPingOutput()[0] == 0; }, 10000);  // cleared as it starts
  net.InterruptConnect(TRUE);
  tick.join();
  net.InterruptConnect(FALSE);
  ASSERT_TRUE(bPinging);
  EXPECT_EQ(1, net.IsLinkUp());
  EXPECT_EQ(1, view.Count(WM_NET_DEVICE_FOUND));
  net.SetPingCommand(FAKE_PING_REPLY);
  EXPECT_EQ(1, net.PollLink(&bTimerOn));
  EXPECT_EQ(2, view.Count(WM_NET_DEVICE_FOUND)) << "the announce asked for was lost";
}

TEST_F(WatchdogTest, ThreadTimerFindsLosesAndFindsAgain) {
  CPing_Net_Thread *pWatchdog = net.GetWatchdog();
  ASSERT_NE(nullptr, pWatchdog);
  InSubnet();
  net.StartWatchdog();
  UINT_PTR nTimer = pWatchdog->GetTimerId();
  ASSERT_NE(0u, nTimer);
  // Starting it again (as every stop of the I/O thread does) keeps the one timer.
  net.StartWatchdog();
  net.StartWatchdog();
  EXPECT_EQ(nTimer, pWatchdog->GetTimerId());
  EXPECT_EQ(1, g_mapWatchdogTimers.GetCount());
  ASSERT_TRUE(PumpMessagesUntil([&] { return view.Count(WM_NET_DEVICE_FOUND) == 1; }, 5000));
  EXPECT_TRUE(PumpMessagesUntil([&] { return net.IsLinkUp() == 1; }, 2000));
  OutOfSubnet();
  ASSERT_TRUE(PumpMessagesUntil([&] { return net.IsLinkUp() == 0; }, 3000));
  InSubnet();
  ASSERT_TRUE(PumpMessagesUntil([&] { return view.Count(WM_NET_DEVICE_FOUND) == 2; }, 5000));

  // Stopped: no further ticks, the flag stays as it was.
  net.StopWatchdog(TRUE);
  EXPECT_EQ(0, pWatchdog->IsTimerOn());
  EXPECT_EQ(0, g_mapWatchdogTimers.GetCount());
  PumpMessagesUntil([&] { return net.IsLinkUp() == 1; }, 2000);
  OutOfSubnet();
  PumpMessagesUntil([] { return false; }, 1200);
  EXPECT_EQ(1, net.IsLinkUp());

  // The thread ends on request.
  HANDLE hThread = nullptr;
  DuplicateHandle(GetCurrentProcess(), pWatchdog->m_hThread, GetCurrentProcess(), &hThread, SYNCHRONIZE, FALSE, 0);
  net.StopWatchdog(FALSE);
  EXPECT_EQ(nullptr, net.GetWatchdog());
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hThread, 2000));
  CloseHandle(hThread);
  net.StartWatchdog();  // nothing left to start
}

// One tick, admitted while the timer runs, is held at its start while the stop runs: the
// stop returns only after that tick's poll, and no poll runs after the stop.
TEST_F(WatchdogTest, StopReturnsAfterTheTickItFoundAndNoPollFollows) {
  CPing_Net_Thread *pWatchdog = net.GetWatchdog();
  ASSERT_NE(nullptr, pWatchdog);
  InSubnet();
  g_nPolls = 0;
  CNet_Socket::SetAdapterQuery(&CountingQuery);
  ManualEvent admitted, release;
  pWatchdog->SetTickAdmittedHook([&] {
    SetEvent(admitted.h);
    WaitForSingleObject(release.h, 20000);
  });
  net.StartWatchdog();
  WatchdogTimerProc(nullptr, WM_TIMER, pWatchdog->GetTimerId(), 0);  // one tick, as the timer hands it on
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(admitted.h, 20000)) << "the tick did not start within 20 s";
  std::thread releaser([&] {
    Sleep(300);
    SetEvent(release.h);
  });
  net.StopWatchdog(TRUE);
  const int nPollsAtStop = g_nPolls;
  releaser.join();
  net.StopWatchdog(FALSE);  // the thread ends after all it still had to do
  EXPECT_EQ(1, nPollsAtStop) << "the stop returned before the tick it found had polled";
  EXPECT_EQ(nPollsAtStop, g_nPolls.load()) << "a poll ran after the stop";
}

// A tick that outlasts the stop's limit: the stop returns at the limit and says so.
TEST_F(WatchdogTest, StopThatReachesItsLimitLogsIt) {
  CPing_Net_Thread *pWatchdog = net.GetWatchdog();
  ASSERT_NE(nullptr, pWatchdog);
  InSubnet();
  std::mutex linesLock;
  std::vector<std::string> lines;
  CWaitLimit::SetSink([&](const std::string &strLine) {
    std::lock_guard<std::mutex> lock(linesLock);
    lines.push_back(strLine);
  });
  ManualEvent admitted, release;
  pWatchdog->SetTickAdmittedHook([&] {
    SetEvent(admitted.h);
    WaitForSingleObject(release.h, 20000);
  });
  pWatchdog->SetStopWait(200);
  net.StartWatchdog();
  WatchdogTimerProc(nullptr, WM_TIMER, pWatchdog->GetTimerId(), 0);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(admitted.h, 20000)) << "the tick did not start within 20 s";
  net.StopWatchdog(TRUE);
  SetEvent(release.h);
  net.StopWatchdog(FALSE);
  CWaitLimit::SetSink(nullptr);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("waited 200 ms for the watchdog's tick to end, limit hit", lines[0]);
}

}  // namespace
