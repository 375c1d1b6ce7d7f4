// The I/O thread's network transaction against the simulator on loopback: the
// handshake, the change scanner's turn, a reply that never comes (sent twice, then the
// link fails once), a peer that closes, the transaction limit, and the Wi-Fi module
// reset request. Long pauses go through the sleep seam and are recorded.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/PrivateMessages.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "link/win/NetLink.h"
#include "link/win/Net_Socket.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/SimNetServer.h"
#include "tests/sim/SimScripts.h"

namespace {

class NetLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    m_strSavedAddr = g_strDevAddr;
    g_strDevAddr = "127.0.0.1";
    g_nNetPort = server.Port();
    FakeAdapters::Set({{"127.0.0.2", "255.0.0.0"}});
    CNet_Socket::SetAdapterQuery(&FakeAdapters::Query);
    UseFakePing(net);  // with room for a starved machine: the limits have tests of their own
    net.SetLinkUp(1);
    link.SetOwner(&view);
    link.SetConnectedFlag(&m_bConnected);
    link.SetSleep([this](DWORD dw) { sleeps.push_back(dw); });
    g_bAwaitHello = 0;
    LinkState().SetNetOpen(TRUE);
    ASSERT_TRUE(net.Connect());
  }
  void TearDown() override {
    net.Close();
    server.Stop();
    CNet_Socket::SetAdapterQuery(nullptr);
    g_strDevAddr = m_strSavedAddr;
    g_nNetPort = NET_DEFAULT_PORT;
    LinkState().SetNetOpen(FALSE);
    g_bAwaitHello = 0;
  }
  int FramesSeen() {
    int n = 0;
    server.WithDevice([&](CSimDevice &d) { n = d.FramesReceived(); });
    return n;
  }

  CSimDevice sim{SIM_TEST_PATTERN};
  CSimNetServer server{sim};
  CNet_Socket net;
  CKTVCommand engine;
  CNetLink link{engine, net};
  CLockedMsgTarget view;
  std::vector<DWORD> sleeps;
  std::atomic<int> m_bConnected{1};
  CString m_strSavedAddr;
};

TEST_F(NetLinkTest, HandshakeOverTheLink) {
  sim.SetVersion("VOZO-ZI1.05");
  QueueHandshake(engine);
  EXPECT_TRUE(link.NetTransact());
  EXPECT_TRUE(link.NetTransact());
  EXPECT_STREQ("VOZO-ZI1.05", g_szDevVersion);
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_GT(link.GetRxLength(), 0);
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
}

TEST_F(NetLinkTest, EmptyQueueAsksTheChangeScannerAndSendsNothing) {
  int nAsked = 0;
  link.SetChangeSource([&]() -> CSendData * {
    ++nAsked;
    return BuildSystemRead(KTV_SYS_VERSION, 0);
  });
  EXPECT_FALSE(link.NetTransact());
  EXPECT_EQ(1, nAsked);
  EXPECT_EQ(1, engine.GetQueueCount());
  EXPECT_TRUE(link.NetTransact());  // the next cycle sends it
  EXPECT_EQ(1, nAsked);
  EXPECT_EQ(0, engine.GetQueueCount());
}

// The idle status read waits a cycle in the queue; an edit made meanwhile does not wait
// behind it, and with nothing changed the read goes out alone.
TEST_F(NetLinkTest, AnEditMadeWhileTheIdleReadWaitsGoesOutBeforeIt) {
  int nAsked = 0;
  link.SetChangeSource([&]() -> CSendData * {
    return ++nAsked == 2 ? BuildSystemRead(KTV_SYS_VERSION, 0) : BuildItemRequest(KTV_CAT_STATUS, 0, 0);
  });
  sim.SetVersion("VOZO-ZI1.07");
  memset(g_szDevVersion, 0, 11);
  EXPECT_FALSE(link.NetTransact());  // queues the idle read
  ASSERT_TRUE(engine.HoldsOnlyIdleRead());
  EXPECT_TRUE(link.NetTransact());  // the edit, asked for before the read went out
  EXPECT_STREQ("VOZO-ZI1.07", g_szDevVersion);
  ASSERT_TRUE(engine.HoldsOnlyIdleRead());
  EXPECT_TRUE(link.NetTransact());  // then the read; the scanner's new idle read is dropped
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_EQ(3, nAsked);
}

TEST_F(NetLinkTest, UnansweredRequestGoesOutTwiceThenTheLinkFailsOnce) {
  server.WithDevice([](CSimDevice &d) { d.InjectFault(SIM_FAULT_SILENCE, 10); });
  NET_TIME_LIMITS limits = g_NetTimeLimits;
  limits.nTransactionSec = kFarMs / 1000;  // far from the receive step, so a busy machine cannot blur them
  link.SetTimeLimits(limits);
  QueueHandshake(engine);
  DWORD dwStart = GetTickCount();
  EXPECT_FALSE(link.NetTransact());  // 1 s without data, subnet present: reconnect
  EXPECT_LT(Elapsed(dwStart), kEndedMs) << "after the receive step, not the transaction limit";
  EXPECT_EQ(std::vector<DWORD>{2000}, sleeps);
  EXPECT_TRUE(net.IsOpen());
  EXPECT_FALSE(link.NetTransact());  // the second send, the same again
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
  EXPECT_FALSE(link.NetTransact());  // the third attempt is not sent
  EXPECT_FALSE(link.NetTransact());
  EXPECT_EQ(1, view.Count(WM_LINK_FAILED));
  EXPECT_EQ(0, view.LastLParam(WM_LINK_FAILED));
  EXPECT_EQ(0, g_bNetConnected);
  EXPECT_TRUE(PumpMessagesUntil([&] { return FramesSeen() == 2; }, 1000));
  EXPECT_TRUE(PumpMessagesUntil([&] { return server.Accepted() == 3; }, 1000));
}

TEST_F(NetLinkTest, NoReplyWithTheSubnetGoneEndsTheLink) {
  server.WithDevice([](CSimDevice &d) { d.InjectFault(SIM_FAULT_SILENCE); });
  FakeAdapters::Set({{"192.168.1.5", "255.255.255.0"}});
  QueueHandshake(engine);
  link.NetTransact();
  EXPECT_EQ(1, view.Count(WM_LINK_FAILED));
  EXPECT_EQ(0, view.LastLParam(WM_LINK_FAILED));
  EXPECT_TRUE(sleeps.empty());
}

TEST_F(NetLinkTest, PeerClosingReconnectsAtOnce) {
  server.CloseOnRequest = true;
  NET_TIME_LIMITS limits = g_NetTimeLimits;
  limits.nTransactionSec = 2 * kFarMs / 1000;
  limits.nRecvStepMs = kFarMs;  // a time-out would take this long; a closed peer is seen at once
  link.SetTimeLimits(limits);
  QueueHandshake(engine);
  DWORD dwStart = GetTickCount();
  EXPECT_FALSE(link.NetTransact());
  EXPECT_LT(Elapsed(dwStart), kEndedMs) << "not after the receive time-out";
  EXPECT_EQ(std::vector<DWORD>{2000}, sleeps);
  server.CloseOnRequest = false;
  EXPECT_TRUE(PumpMessagesUntil([&] { return server.Accepted() == 2; }, 1000));
  EXPECT_TRUE(link.NetTransact());  // the head goes out again on the new connection
  EXPECT_EQ(1, engine.GetQueueCount());
}

TEST_F(NetLinkTest, TransactionLimitBoundsATricklingReply) {
  NET_TIME_LIMITS limits = g_NetTimeLimits;
  limits.nTransactionSec = 1;
  limits.nRecvStepMs = 5000;  // longer than the limit: a piece late on a slow machine is no time-out
  link.SetTimeLimits(limits);
  server.DeliveryGapMs = 700;
  server.WithDevice([](CSimDevice &d) { d.InjectFault(SIM_FAULT_SPLIT); });
  FakeAdapters::Set({});
  QueueHandshake(engine);
  DWORD dwStart = GetTickCount();
  EXPECT_FALSE(link.NetTransact());
  EXPECT_LT(Elapsed(dwStart), 1600u);
  EXPECT_EQ(1, view.Count(WM_LINK_FAILED));
  EXPECT_EQ(2, view.LastLParam(WM_LINK_FAILED));
}

TEST_F(NetLinkTest, TransactionLimitWhileDisconnectingDoesNothing) {
  NET_TIME_LIMITS limits = g_NetTimeLimits;
  limits.nTransactionSec = 1;
  limits.nRecvStepMs = 5000;  // longer than the limit: a piece late on a slow machine is no time-out
  link.SetTimeLimits(limits);
  server.DeliveryGapMs = 700;
  server.WithDevice([](CSimDevice &d) { d.InjectFault(SIM_FAULT_SPLIT); });
  m_bConnected = 0;
  QueueHandshake(engine);
  EXPECT_FALSE(link.NetTransact());
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
  EXPECT_TRUE(sleeps.empty());
}

TEST_F(NetLinkTest, WifiResetRequestWaitsThenReportsWithoutReading) {
  CSendData *pReset = BuildSystemRead(KTV_SYS_VERSION, 0);
  pReset->SetLongWait(TRUE);
  pReset->SetResultMessage(WM_WIFI_RESET_RESULT);
  engine.AddRequest(pReset);
  g_bBusy = 1;
  EXPECT_FALSE(link.NetTransact());
  EXPECT_EQ((std::vector<DWORD>{30000, 4000}), sleeps);
  EXPECT_EQ(0, g_bBusy);
  EXPECT_EQ(1, view.Count(WM_WIFI_RESET_RESULT));
  EXPECT_EQ(0, view.LastLParam(WM_WIFI_RESET_RESULT));
  EXPECT_EQ(0, engine.GetQueueCount());
}

TEST_F(NetLinkTest, FirmwareFramesAreNotSentHere) {
  CSendData *pFw = BuildSystemRead(KTV_SYS_VERSION, 0);
  pFw->SetCommand(54);
  engine.AddRequest(pFw);
  EXPECT_FALSE(link.NetTransact());
  EXPECT_EQ(0, pFw->GetTries());
  EXPECT_EQ(1, engine.GetQueueCount());
}

}  // namespace
