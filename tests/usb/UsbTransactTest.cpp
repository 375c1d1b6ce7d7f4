// Transactions against the simulator through the pipe stand-in: the handshake, a block
// read and a block write in 65-byte reports, the change scanner's turn, and the time
// limits per report and per transaction (and the long ones of requests that wait long).
#include <windows.h>
#include <gtest/gtest.h>


#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "tests/sim/SimScripts.h"
#include "tests/usb/UsbLinkFixture.h"

namespace {

double SecondsSince(const LARGE_INTEGER &liStart) {
  LARGE_INTEGER liNow;
  QueryPerformanceCounter(&liNow);
  return double(liNow.QuadPart - liStart.QuadPart) / double(g_liPerfFreq.QuadPart);
}

class UsbTransact : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(b.Connect()); }
  CUsbSimBench b;
};

TEST_F(UsbTransact, HandshakeBlockReadAndWriteTravelIn65ByteReports) {
  b.pipe.WithDevice([](CSimDevice &d) { d.SetVersion("VOZO-ZI1.05"); });
  QueueHandshake(b.engine);
  ASSERT_TRUE(b.RunUntilEmpty());
  EXPECT_STREQ("VOZO-ZI1.05", g_szDevVersion);
  EXPECT_EQ(0, g_bAwaitHello);
  ASSERT_FALSE(b.owner.msgs.empty());
  EXPECT_EQ(WM_DEVICE_VERSION, b.owner.msgs[0].nMsg);

  // A block read: the reply spans five input reports.
  b.engine.AddRequest(BuildBlockRead(0, KTV_CAT_OUTPUT, 3, TRUE, TRUE));
  ASSERT_TRUE(b.RunUntilEmpty());
  b.pipe.WithDevice([](CSimDevice &d) {
    EXPECT_EQ(0, memcmp(&g_CurImage.out[3], d.Block(0, KTV_CAT_OUTPUT, 3), CSimDevice::OUT_SIZE));
  });

  // A block write: the request spans several output reports.
  for (int i = 0; i < CSimDevice::OUT_SIZE; ++i) reinterpret_cast<BYTE *>(&g_CurImage.out[5])[i] = BYTE(i * 7);
  CSendData *pWrite = BuildBlockRequest(0, KTV_CAT_OUTPUT, 5, TRUE, FALSE);
  ASSERT_NE(nullptr, pWrite);
  const int nWriteReports = (pWrite->GetLength() + 63) / 64;
  EXPECT_GT(nWriteReports, 1);
  b.engine.AddRequest(pWrite);
  ASSERT_TRUE(b.RunUntilEmpty());
  b.pipe.WithDevice([](CSimDevice &d) {
    EXPECT_EQ(0, memcmp(&g_CurImage.out[5], d.Block(0, KTV_CAT_OUTPUT, 5), BlockWriteSize(KTV_CAT_OUTPUT)));
    EXPECT_EQ(4, d.FramesReceived());
  });
  EXPECT_EQ(3 + nWriteReports, b.pipe.Reports());
  EXPECT_EQ(0, b.pipe.BadReports());
  EXPECT_EQ(0, b.LinkFailures());
}

TEST_F(UsbTransact, WithNothingQueuedTheChangeScannerGivesTheNextRequest) {
  int nCalls = 0;
  b.link.SetChangeSource([&]() {
    ++nCalls;
    return BuildSystemRead(KTV_SYS_STATUS, 0);
  });
  EXPECT_FALSE(b.link.UsbTransact());  // queued, not yet written
  EXPECT_EQ(1, nCalls);
  EXPECT_EQ(1, b.engine.GetQueueCount());
  EXPECT_EQ(0, b.pipe.Reports());
  EXPECT_TRUE(b.link.UsbTransact());
  EXPECT_EQ(2, nCalls);  // asked again before the idle read goes out; its own idle read is dropped
  EXPECT_EQ(0, b.engine.GetQueueCount());
  EXPECT_EQ(1, b.pipe.Reports());
}

TEST_F(UsbTransact, ARefusalEndsTheTransactionAndTheHeadGoesOutAgain) {
  b.link.SetTimeLimits({300, 0.5, 1500, 2.0});
  b.pipe.WithDevice([](CSimDevice &d) { d.InjectFault(SIM_FAULT_RETRY, 1); });
  b.engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  LARGE_INTEGER liStart;
  QueryPerformanceCounter(&liStart);
  EXPECT_TRUE(b.link.UsbTransact());  // "R": over at once, the head stays
  EXPECT_LT(SecondsSince(liStart), 0.25);
  EXPECT_EQ(1, b.engine.GetQueueCount());
  EXPECT_TRUE(b.link.UsbTransact());  // the same frame again, answered now
  EXPECT_EQ(0, b.engine.GetQueueCount());
  EXPECT_EQ(2, b.pipe.Reports());
  b.pipe.WithDevice([](CSimDevice &d) { EXPECT_EQ(2, d.FramesReceived()); });
  EXPECT_EQ(0, b.LinkFailures());
}

TEST_F(UsbTransact, AReplyBeforeTheHelloLeavesTheHeadToGoOutAgain) {
  b.link.SetTimeLimits({300, 0.5, 1500, 2.0});
  g_bAwaitHello = 1;  // only the hello reply takes a request off the queue
  b.engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  for (int nCycle = 1; nCycle <= 3; ++nCycle) {
    EXPECT_TRUE(b.link.UsbTransact()) << nCycle;
    EXPECT_EQ(1, b.engine.GetQueueCount()) << nCycle;
    EXPECT_EQ(nCycle, b.pipe.Reports()) << nCycle;  // the frame went out in every cycle
  }
  EXPECT_EQ(0, b.LinkFailures());
  g_bAwaitHello = 0;
}

TEST_F(UsbTransact, ClosedFlagEndsTheStepsWithoutTraffic) {
  b.engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  LinkState().SetUsbOpen(FALSE);
  EXPECT_FALSE(b.link.UsbTransact());
  EXPECT_FALSE(b.link.UsbRead());
  EXPECT_EQ(0, b.pipe.Reports());
  EXPECT_EQ(0, b.LinkFailures());
}

TEST_F(UsbTransact, AClosedHandleIsReopenedAndTheHeadGoesOutWhole) {
  CSendData *pWrite = BuildBlockRequest(0, KTV_CAT_OUTPUT, 1, TRUE, FALSE);
  b.engine.AddRequest(pWrite);
  BYTE byReport[65];
  pWrite->NextHidReport(byReport);  // half sent when the handle went
  b.link.DisconnectUsb();
  ASSERT_TRUE(b.pipe.WaitListening(2000));
  LinkState().SetUsbOpen(TRUE);
  EXPECT_FALSE(b.link.UsbTransact());  // reopens only
  EXPECT_TRUE(b.link.IsHandleOpen());
  EXPECT_EQ(0, pWrite->GetCursor());
  EXPECT_TRUE(b.RunUntilEmpty());
  EXPECT_EQ(0, b.LinkFailures());
  // Reopening fails while another program holds the device: the link is reported failed.
  b.link.DisconnectUsb();
  ASSERT_TRUE(b.pipe.WaitListening(2000));
  HANDLE hOther = CreateFileW(Utf8ToWide(b.pipe.Path().c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hOther);
  EXPECT_FALSE(b.link.UsbWrite());
  EXPECT_EQ(1, b.LinkFailures());
  CloseHandle(hOther);
}

TEST_F(UsbTransact, ADeviceThatStopsReadingFailsTheWriteWithinItsLimit) {
  b.link.SetTimeLimits({100, 0.5, 300, 1.0});
  b.pipe.SetStalled(true);
  BYTE byReport[65] = {};
  BOOL bOk = TRUE;
  int nWritten = 0;
  LARGE_INTEGER liStart;
  while (bOk && nWritten < 400) {
    QueryPerformanceCounter(&liStart);
    bOk = b.link.WriteReport(byReport, 100);
    if (bOk) ++nWritten;
  }
  EXPECT_FALSE(bOk) << "the pipe took " << nWritten << " reports";
  EXPECT_LT(SecondsSince(liStart), 1.5);  // its own limit plus the cancel
  // The same through the write step: one failure message, the step ends.
  b.engine.AddRequest(BuildBlockRequest(0, KTV_CAT_OUTPUT, 1, TRUE, FALSE));
  EXPECT_FALSE(b.link.UsbTransact());
  EXPECT_EQ(1, b.LinkFailures());
}

// The device gone in the middle of a transaction: the failed read is reported once and
// the step ends at once, without waiting out its limit or reading again.
TEST_F(UsbTransact, ADeviceGoneMidTransactionIsReportedOnce) {
  b.pipe.UnplugOnNextReport();
  b.engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  LARGE_INTEGER liStart;
  QueryPerformanceCounter(&liStart);
  EXPECT_FALSE(b.link.UsbTransact());
  EXPECT_LT(SecondsSince(liStart), 1.0);
  EXPECT_EQ(1, b.LinkFailures());
  EXPECT_FALSE(b.link.UsbTransact());  // the write fails as well, again once
  EXPECT_EQ(2, b.LinkFailures());
}

// Scaled limits: 300 ms per report (three times the noise interval, so a loaded machine
// still ends "talks past" on the transaction limit), 0.5 s per transaction; 1500 ms and 2 s when the
// request waits long.
struct LimitCase {
  const char *name;
  DWORD dwDelayMs;      // before the reply
  int nNoise;           // reports without a frame before the reply, 100 ms apart
  SimFault fault;       // injected into the simulator when bUseFault is set
  bool bUseFault;
  bool bLongWait;
  bool bAnswered;
  double dMinSec, dMaxSec;
};

class UsbTimeLimits : public ::testing::TestWithParam<LimitCase> {
protected:
  void SetUp() override {
    ASSERT_TRUE(b.Connect());
    b.link.SetTimeLimits({300, 0.5, 1500, 2.0});
  }
  CUsbSimBench b;
};

TEST_P(UsbTimeLimits, TransactionEndsAsTheLimitsSay) {
  const LimitCase &c = GetParam();
  b.pipe.SetReplyDelayMs(c.dwDelayMs);
  b.pipe.SetNoise(c.nNoise, 100);
  if (c.bUseFault) b.pipe.WithDevice([&](CSimDevice &d) { d.InjectFault(c.fault); });
  CSendData *p = BuildSystemRead(KTV_SYS_STATUS, 0);
  p->SetLongWait(c.bLongWait);
  b.engine.AddRequest(p);
  LARGE_INTEGER liStart;
  QueryPerformanceCounter(&liStart);
  BOOL bResult = b.link.UsbTransact();
  double dSec = SecondsSince(liStart);
  EXPECT_EQ(c.bAnswered, bResult != FALSE);
  EXPECT_EQ(c.bAnswered ? 0 : 1, b.LinkFailures());  // once, never again and again
  EXPECT_EQ(c.bAnswered ? 0 : 1, b.engine.GetQueueCount());
  EXPECT_GE(dSec, c.dMinSec);
  EXPECT_LE(dSec, c.dMaxSec);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsbTimeLimits,
    ::testing::Values(
        LimitCase{"prompt", 0, 0, SIM_FAULT_SILENCE, false, false, true, 0.0, 0.5},
        LimitCase{"silent", 0, 0, SIM_FAULT_SILENCE, true, false, false, 0.2, 0.6},
        LimitCase{"late for a report", 400, 0, SIM_FAULT_SILENCE, false, false, false, 0.2, 0.6},
        LimitCase{"late, long wait", 400, 0, SIM_FAULT_SILENCE, false, true, true, 0.4, 1.1},
        LimitCase{"talks past the transaction", 0, 8, SIM_FAULT_SILENCE, false, false, false, 0.5, 1.0},
        LimitCase{"talks long, long wait", 0, 8, SIM_FAULT_SILENCE, false, true, true, 0.8, 1.9},
        LimitCase{"silent, long wait", 0, 0, SIM_FAULT_SILENCE, true, true, false, 1.5, 2.3}),
    [](const ::testing::TestParamInfo<LimitCase> &i) {
      std::string s = i.param.name;
      for (char &ch : s)
        if (!isalnum((unsigned char)ch)) ch = '_';
      return s;
    });

// The program's own limit once, unscaled: a silent device is given up after 2000 ms.
TEST_F(UsbTransact, ASilentDeviceIsGivenUpAfterTwoSeconds) {
  b.pipe.WithDevice([](CSimDevice &d) { d.InjectFault(SIM_FAULT_SILENCE); });
  b.engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  LARGE_INTEGER liStart;
  QueryPerformanceCounter(&liStart);
  EXPECT_FALSE(b.link.UsbTransact());
  double dSec = SecondsSince(liStart);
  EXPECT_GE(dSec, 2.0);
  EXPECT_LT(dSec, 2.9);
  EXPECT_EQ(1, b.LinkFailures());
}

// Every transfer releases what it made: a long-running link does not gather handles.
TEST_F(UsbTransact, ALongRunningLinkKeepsItsHandleCount) {
  b.link.SetChangeSource([]() { return BuildSystemRead(KTV_SYS_STATUS, 0); });
  for (int i = 0; i < 20; ++i) b.link.UsbTransact();
  DWORD dwBefore = 0, dwAfter = 0;
  GetProcessHandleCount(GetCurrentProcess(), &dwBefore);
  for (int i = 0; i < 400; ++i) b.link.UsbTransact();
  GetProcessHandleCount(GetCurrentProcess(), &dwAfter);
  EXPECT_LE(dwAfter, dwBefore + 2);
  EXPECT_EQ(0, b.LinkFailures());
  EXPECT_EQ(210, b.pipe.Reports());  // every other cycle asks the scanner
}

}  // namespace
