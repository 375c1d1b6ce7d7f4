// What the program holds of the system stays flat over a long session: connect and
// disconnect cycles by the connect button over the USB stand-in and over TCP (the
// simulator on loopback, found by the view's own watchdog), and firmware updates through
// the update dialog, leave the process's handle count, working set and thread count
// where they were after a first round had warmed the caches up. Every second cycle waits
// for the full read; the others disconnect as soon as the version is accepted, in the
// middle of the read.
//   TK57_RESOURCE_CYCLES=n   connect cycles per link (default 50; scripts/bench.sh: 1000)
//   TK57_RESOURCE_UPDATES=n  firmware updates (default 4; scripts/bench.sh: 20)
//   TK57_RESOURCE_EVERY_READ=1  every cycle waits for the full read
//   TK57_RESOURCE_REPORT=n   the figures after every n cycles too, on the output
#include "tests/usbe2e/UpgradeFixture.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>

#include "tests/bench/BenchLine.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/SimNetServer.h"
#include "tests/usbe2e/PingStandIn.h"

namespace {

const int kWarmUpRounds = 3;
// Slack for what the system itself keeps, measured with four copies of this program at
// once: open handles moved by one either way, the working set by 0.3 MB at most. A leak of
// one handle, or of 512 kB, a round is above it even over the 4 firmware updates.
const DWORD kHandleSlack = 2;
const double kWorkingSetSlackMb = 1.0;
const DWORD kSettleMs = 30000;

int EnvCount(const char *pszName, int nDefault) {
  const char *psz = getenv(pszName);
  return psz && *psz ? atoi(psz) : nDefault;
}

struct ProcessFigures {
  DWORD nHandles = 0;
  bool bHandlesProbed = false;  // the system gave no count: the open handles were counted
  double dWorkingSetMb = 0;
  int nThreads = 0;
};

// Wine answers GetProcessHandleCount with 0: every handle value it may have given out is
// asked for its flags instead, which succeeds for the open ones only.
DWORD ProbeOpenHandles() {
  const ULONG_PTR kLastValue = 0x40000;
  DWORD n = 0, dwFlags = 0;
  for (ULONG_PTR v = 4; v < kLastValue; v += 4)
    n += GetHandleInformation(reinterpret_cast<HANDLE>(v), &dwFlags) ? 1 : 0;
  return n;
}

ProcessFigures Measure() {
  ProcessFigures f;
  if (!GetProcessHandleCount(GetCurrentProcess(), &f.nHandles) || f.nHandles == 0) {
    f.nHandles = ProbeOpenHandles();
    f.bHandlesProbed = true;
  }
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  if (GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc)))
    f.dWorkingSetMb = pmc.WorkingSetSize / 1048576.0;
  f.nThreads = ThreadCount();
  return f;
}

// A count's change with its sign.
std::string BenchDelta(DWORD nBefore, DWORD nAfter) {
  const long long n = static_cast<long long>(nAfter) - static_cast<long long>(nBefore);
  return (n >= 0 ? "+" : "") + std::to_string(n);
}

class ResourceTest : public UpgradeTest {
protected:
  void TearDown() override {
    UpgradeTest::TearDown();
    m_Server.Stop();
    g_strDevAddr = "10.10.100.254";
    g_nNetPort = NET_DEFAULT_PORT;
  }

  bool Connected() { return m_pView->m_bConnected && g_bDevOnline; }
  bool Online() { return Connected() && !g_bBusy; }

  // The simulators log every frame for the tests: that is the test's memory, not the
  // program's, and goes before each round.
  void ClearSimulatorLogs() {
    if (m_pUsb)
      m_pUsb->pipe.WithDevice([](CSimDevice &d) { d.Log().Clear(); });
    m_Server.WithDevice([](CSimDevice &d) { d.Log().Clear(); });
  }

  // One press of the connect button that closes the link, one that opens it again.
  bool Cycle(int nCycle, const std::function<bool()> &ready) {
    ClearSimulatorLogs();
    m_pView->OnConnectButton();
    if (!WaitFor([&] { return !m_pView->m_bConnected && !m_pView->IsIoThreadAlive(); }, 30000)) {
      ADD_FAILURE() << "cycle " << nCycle << ": the link did not close";
      return false;
    }
    if (m_pUsb && !m_pUsb->pipe.WaitListening(30000)) {
      ADD_FAILURE() << "cycle " << nCycle << ": the stand-in did not listen again";
      return false;
    }
    m_pView->OnConnectButton();
    const bool bFullRead = nCycle % 2 == 0 || EnvCount("TK57_RESOURCE_EVERY_READ", 0) != 0;
    if (!WaitFor([&] { return ready() && (bFullRead ? Online() : Connected()); }, 60000)) {
      ADD_FAILURE() << "cycle " << nCycle << ": no connection" << (bFullRead ? " and read" : "") << Boxes()
                    << (m_pUsb ? std::string()
                               : "; " + LinkDiagnosis(m_pView->m_NetSocket, m_Server) + "; the stand-in ran " +
                                     std::to_string(m_Ping.Calls()) + " times");
      return false;
    }
    return true;
  }

  // After the rounds, the threads they started have ended (waited for), and the figures
  // are compared with those taken after the warm-up.
  void Compare(const char *pszWhat, int nRounds, const ProcessFigures &before) {
    WaitFor([&] { return ThreadCount() <= before.nThreads; }, kSettleMs);
    const ProcessFigures after = Measure();
    printf("%s, %d rounds: handles %lu -> %lu%s, working set %.1f -> %.1f MB, threads %d -> %d\n", pszWhat,
           nRounds, static_cast<unsigned long>(before.nHandles), static_cast<unsigned long>(after.nHandles),
           after.bHandlesProbed ? " (GetProcessHandleCount gives 0 here: open handle values counted)" : "",
           before.dWorkingSetMb, after.dWorkingSetMb, before.nThreads, after.nThreads);
    const std::string strWhat = std::string(pszWhat) + ", " + std::to_string(nRounds) + " rounds: ";
    BenchLine(strWhat + (after.bHandlesProbed ? "open handles (probed)" : "handle count"), BenchDelta(before.nHandles, after.nHandles), "-",
              "target +0 (slack " + std::to_string(kHandleSlack) + "), from " + std::to_string(before.nHandles));
    BenchLine(strWhat + "working set", BenchNumber(after.dWorkingSetMb - before.dWorkingSetMb, "MB", 1), "-",
              "target +0 (slack " + BenchNumber(kWorkingSetSlackMb, "MB", 0) + "), from " +
                  BenchNumber(before.dWorkingSetMb, "MB", 1));
    BenchLine(strWhat + "threads", std::to_string(after.nThreads - before.nThreads), "-",
              "target 0, from " + std::to_string(before.nThreads));
    EXPECT_LE(after.nHandles, before.nHandles + kHandleSlack) << pszWhat;
    EXPECT_LE(after.dWorkingSetMb, before.dWorkingSetMb + kWorkingSetSlackMb) << pszWhat;
    EXPECT_EQ(before.nThreads, after.nThreads) << pszWhat << ": a thread was left behind";
  }

  void RunCycles(const char *pszWhat, const std::function<bool()> &ready) {
    const int nCycles = EnvCount("TK57_RESOURCE_CYCLES", 50);
    for (int i = 0; i < kWarmUpRounds; ++i)
      ASSERT_TRUE(Cycle(i, ready));
    const ProcessFigures before = Measure();
    const int nReport = EnvCount("TK57_RESOURCE_REPORT", 0);
    for (int i = 0; i < nCycles; ++i) {
      ASSERT_TRUE(Cycle(i, ready));
      if (nReport > 0 && (i + 1) % nReport == 0) {
        const ProcessFigures now = Measure();
        printf("%s, %d cycles: handles %lu -> %lu, working set %.1f -> %.1f MB, threads %d -> %d\n", pszWhat, i + 1,
               static_cast<unsigned long>(before.nHandles), static_cast<unsigned long>(now.nHandles),
               before.dWorkingSetMb, now.dWorkingSetMb, before.nThreads, now.nThreads);
        fflush(stdout);
      }
    }
    ASSERT_TRUE(WaitFor([&] { return Online(); }, 60000)) << "the last read";
    ClearSimulatorLogs();
    Compare(pszWhat, nCycles, before);
  }

  CSimDevice m_Device{SIM_TEST_PATTERN};
  CSimNetServer m_Server{m_Device};
  PingStandIn m_Ping;
  UsbStandIn *m_pUsb = nullptr;
};

TEST_F(ResourceTest, UsbConnectCyclesLeaveHandlesMemoryAndThreadsFlat) {
  m_pUsb = &AddStandIn();
  OpenReadyView();
  ASSERT_FALSE(HasFatalFailure());
  RunCycles("USB connect cycles", [] { return g_nLinkType == KTV_LINK_USB; });
}

TEST_F(ResourceTest, TcpConnectCyclesLeaveHandlesMemoryAndThreadsFlat) {
  g_strDevAddr = "127.0.0.1";
  FakeAdapters::Set({{"127.0.0.1", "255.0.0.0"}});
  m_Server.DeliveryGapMs = 0;
  ASSERT_TRUE(m_Server.Start());
  g_nNetPort = m_Server.Port();
  CNet_Socket::SetAdapterQuery(&FakeAdapters::Query);
  m_Ping.Set("on", true);
  OpenView();  // no USB processor: the watchdog finds the module and the view connects
  m_pView->m_NetSocket.SetPingCommand(m_Ping.Command().c_str());
  GiveSocketRoom(m_pView->m_NetSocket);  // the ping stand-in is a program: slow to start on a busy machine
  GiveLinkRoom(m_pView->m_NetLink);  // cycles, not the link's time limits, are under test
  ASSERT_TRUE(WaitFor([&] { return Online() && g_nLinkType == KTV_LINK_NET; }, 60000)) << Boxes();
  RunCycles("TCP connect cycles", [] { return g_nLinkType == KTV_LINK_NET; });
}

TEST_F(ResourceTest, FirmwareUpdatesLeaveHandlesMemoryAndThreadsFlat) {
  const int nUpdates = EnvCount("TK57_RESOURCE_UPDATES", 4);
  UsbStandIn &proc = AddStandIn();
  m_pUsb = &proc;
  OpenReadyView();
  ASSERT_FALSE(HasFatalFailure());
  const SimBytes file = MakeFirmwareFile(SIM_FW_DSP_MCU, 4 + 48 * 5 + 7, 9);
  const std::string strFile = ImageFile(file);
  auto updates = [&](int n) {
    RunDialog([&](HWND hDlg) {
      for (int i = 0; i < n && !HasFailure(); ++i) {
        ClearSimulatorLogs();
        UpdateAndWait(hDlg, proc, strFile, true);
      }
      drv::Click(hDlg, 1891);
      EXPECT_TRUE(drv::WaitGone(hDlg, 30000));
    });
    // The program reconnects after an update when the processor is back: not measured.
    WaitFor([&] { return Idle() || Online(); }, 30000);
  };
  updates(1);
  ASSERT_FALSE(HasFailure()) << Boxes();
  m_pView->CloseLink();
  ClearSimulatorLogs();
  const ProcessFigures before = Measure();
  updates(nUpdates);
  ASSERT_FALSE(HasFailure()) << Boxes();
  m_pView->CloseLink();
  ExpectCleanEnd();
  ClearSimulatorLogs();
  Compare("firmware updates", nUpdates, before);
}

}  // namespace
