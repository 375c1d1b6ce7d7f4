// The TCP client against the simulator on loopback: connecting and its preconditions,
// a refused connection, the hello answered, every receive outcome kept apart (data,
// closed, time-out, error) with its time bound, split, merged and garbled replies, and
// a close that may be repeated.
#include <gtest/gtest.h>

#include <cstring>

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "link/win/ClientSocket.h"
#include "link/win/Net_Socket.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/SimNetServer.h"
#include "tests/sim/SimScripts.h"

namespace {

class NetSocketTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    m_strSavedAddr = g_strDevAddr;
    g_strDevAddr = "127.0.0.1";
    g_nNetPort = server.Port();
    UseFakePing(net);  // with room for a starved machine: the limits have tests of their own
    net.SetLinkUp(1);
    g_bAwaitHello = 0;
    g_szDevVersion[0] = 0;
  }
  void TearDown() override {
    net.Close();
    server.Stop();
    g_strDevAddr = m_strSavedAddr;
    g_nNetPort = NET_DEFAULT_PORT;
    g_bAwaitHello = 0;
  }

  // Writes the head request and feeds receive steps until the engine handled a frame.
  bool Exchange(int *pSteps = nullptr, DWORD dwLimitMs = 2000) {
    CSendData *pHead = engine.GetHead();
    if (!pHead || !net.Send(pHead->GetData(), pHead->GetLength())) return false;
    DWORD dwStart = GetTickCount();
    int nSteps = 0;
    while (Elapsed(dwStart) < dwLimitMs) {
      int nLength = -1;
      NET_RECV_RESULT r = net.Receive(nLength, 200);
      if (r == NET_RECV_TIMEOUT) continue;
      if (r != NET_RECV_DATA) return false;
      ++nSteps;
      if (engine.FeedNetwork(nLength)) {
        if (pSteps) *pSteps = nSteps;
        return true;
      }
    }
    return false;
  }

  CSimDevice sim{SIM_TEST_PATTERN};
  CSimNetServer server{sim};
  CNet_Socket net;
  CKTVCommand engine;
  CString m_strSavedAddr;
};

TEST_F(NetSocketTest, HelloAndVersionAnswered) {
  sim.SetVersion("VOZO-ZI1.05");
  ASSERT_TRUE(net.Connect());
  EXPECT_TRUE(net.IsOpen());
  QueueHandshake(engine);
  ASSERT_TRUE(Exchange());
  EXPECT_EQ(0, g_bAwaitHello);
  EXPECT_EQ(1, engine.GetQueueCount());
  ASSERT_TRUE(Exchange());
  EXPECT_STREQ("VOZO-ZI1.05", g_szDevVersion);
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_EQ(1, server.Accepted());
}

// Each refusal names its step, a failed ping with its end and output (a ping of the
// watchdog's may follow it at once); a connect that connects clears the last one.
TEST_F(NetSocketTest, ConnectNeedsTheLinkFlagAndAFreshPing) {
  struct {
    int bLinkUp;
    const char *pszPing;
    BOOL bExpected;
    const char *pszFailure, *pszSaid;
  } kCases[] = {{0, FAKE_PING_REPLY, FALSE, "no module found", ""},
                {1, FAKE_PING_LOST, FALSE, "no answer to the ping (its ping: its program ended after ", "timed out"},
                {1, FAKE_PING_REPLY, TRUE, "", ""}};
  for (const auto &c : kCases) {
    net.SetLinkUp(c.bLinkUp);
    net.SetPingCommand(c.pszPing);
    EXPECT_EQ(c.bExpected, net.Connect()) << c.bLinkUp << " " << c.pszPing;
    EXPECT_EQ(c.bExpected, net.IsOpen());
    const std::string strFailure = net.GetConnectFailure();
    EXPECT_EQ(0u, strFailure.find(c.pszFailure)) << strFailure;
    EXPECT_EQ(*c.pszFailure == 0, strFailure.empty()) << strFailure;
    EXPECT_NE(std::string::npos, strFailure.find(c.pszSaid)) << strFailure;
    net.Close();
  }
  EXPECT_TRUE(PumpMessagesUntil([&] { return server.Accepted() == 1; }, 1000));
}

TEST_F(NetSocketTest, RefusedConnectLeavesNothingOpenAndCloseIsIdempotent) {
  // A port nobody listens on: bind one, note it, close it.
  CSimDevice other{SIM_TEST_PATTERN};
  CSimNetServer closed(other);
  ASSERT_TRUE(closed.Start());
  int nDeadPort = closed.Port();
  closed.Stop();
  g_nNetPort = nDeadPort;
  NET_SOCKET_LIMITS limits = g_NetSocketLimits;
  limits.nConnect = kFarMs;  // a refusal is seen at once, not at the connect limit
  net.SetLimits(limits);
  DWORD dwStart = GetTickCount();
  EXPECT_FALSE(net.Connect());
  EXPECT_LT(Elapsed(dwStart), kEndedMs);
  EXPECT_FALSE(net.IsOpen());
  EXPECT_EQ("connect refused (socket error 10061)", net.GetConnectFailure());
  // The callers close again after a failed connect; neither close may end another
  // user's socket library (the simulator's listener lives in this process too).
  EXPECT_TRUE(net.Close());
  EXPECT_TRUE(net.Close());
  g_nNetPort = server.Port();
  ASSERT_TRUE(net.Connect());
  QueueHandshake(engine);
  EXPECT_TRUE(Exchange());
  // Connecting while open replaces the link instead of leaking it.
  ASSERT_TRUE(net.Connect());
  EXPECT_TRUE(Exchange());
  EXPECT_TRUE(net.Close());
  EXPECT_TRUE(net.Close());
  EXPECT_FALSE(net.IsOpen());
}

TEST_F(NetSocketTest, NoReplyIsATimeOutWithinItsBound) {
  server.WithDevice([](CSimDevice &d) { d.InjectFault(SIM_FAULT_SILENCE); });
  ASSERT_TRUE(net.Connect());
  QueueHandshake(engine);
  ASSERT_TRUE(net.Send(engine.GetHead()->GetData(), engine.GetHead()->GetLength()));
  int nLength = -1;
  DWORD dwStart = GetTickCount();
  EXPECT_EQ(NET_RECV_TIMEOUT, net.Receive(nLength, 300));
  DWORD dwTook = Elapsed(dwStart);
  EXPECT_EQ(0, nLength);
  // A time-out never ends early, so the lower bounds hold however busy the machine.
  EXPECT_GE(dwTook, 250u);
  EXPECT_LT(dwTook, kEndedMs);
  // The default step waits the socket's 1000 ms receive time-out.
  dwStart = GetTickCount();
  EXPECT_EQ(NET_RECV_TIMEOUT, net.Receive(nLength));
  EXPECT_GE(Elapsed(dwStart), 900u);
  EXPECT_LT(Elapsed(dwStart), kEndedMs);
}

TEST_F(NetSocketTest, PeerClosingIsNotData) {
  server.CloseOnRequest = true;
  ASSERT_TRUE(net.Connect());
  QueueHandshake(engine);
  ASSERT_TRUE(net.Send(engine.GetHead()->GetData(), engine.GetHead()->GetLength()));
  int nLength = -1;
  DWORD dwStart = GetTickCount();
  EXPECT_EQ(NET_RECV_CLOSED, net.Receive(nLength, kFarMs));
  EXPECT_EQ(0, nLength);
  EXPECT_LT(Elapsed(dwStart), kEndedMs) << "the close was not seen before the receive limit";
  // Nothing reaches the engine from a closed connection.
  EXPECT_FALSE(engine.FeedNetwork(nLength));
}

TEST_F(NetSocketTest, PeerClosingRightAfterAccept) {
  server.CloseOnAccept = true;
  ASSERT_TRUE(net.Connect());
  int nLength = -1;
  EXPECT_EQ(NET_RECV_CLOSED, net.Receive(nLength, 2000));
  EXPECT_EQ(0, nLength);
}

TEST_F(NetSocketTest, ClosedLinkNeitherSendsNorReceives) {
  int nLength = -1;
  const BYTE byFrame[4] = {0x5E, 0x5E, 0x5E, 0xEE};
  EXPECT_FALSE(net.Send(byFrame, 4));
  EXPECT_EQ(NET_RECV_ERROR, net.Receive(nLength, 100));
  EXPECT_EQ(0, nLength);
  EXPECT_EQ(NET_RECV_ERROR, net.ReceiveShort(nLength, 100));
  EXPECT_FALSE(net.SetReceiveTimeout(500));
  ASSERT_TRUE(net.Connect());
  EXPECT_FALSE(net.Send(byFrame, 0));
  EXPECT_TRUE(net.SetReceiveTimeout(1000));
}

TEST_F(NetSocketTest, SplitMergedAndGarbledRepliesAreAssembled) {
  struct {
    SimFault fault;
    bool bMerge;
    int nMinSteps;
  } kCases[] = {
      {SIM_FAULT_SPLIT, false, 2},    // the reply in several deliveries, the preamble split too
      {SIM_FAULT_SPLIT, true, 1},     // the same pieces arriving together
      {SIM_FAULT_DOUBLE, false, 1},   // the reply twice in one delivery
      {SIM_FAULT_GARBAGE, false, 1},  // false preamble starts before the reply
  };
  ASSERT_TRUE(net.Connect());
  for (const auto &c : kCases) {
    server.MergeDeliveries = c.bMerge;
    server.WithDevice([&](CSimDevice &d) { d.InjectFault(c.fault); });
    QueueHandshake(engine);
    int nSteps = 0;
    ASSERT_TRUE(Exchange(&nSteps)) << c.fault;
    EXPECT_GE(nSteps, c.nMinSteps) << c.fault;
    // The next request is answered normally: nothing of the odd reply is left over.
    server.WithDevice([](CSimDevice &d) { d.SetVersion("VOZO-ZI1.05"); });
    ASSERT_TRUE(Exchange()) << c.fault;
    EXPECT_STREQ("VOZO-ZI1.05", g_szDevVersion);
    EXPECT_EQ(0, engine.GetQueueCount());
    g_szDevVersion[0] = 0;
  }
}

TEST_F(NetSocketTest, ShortReceiveTakesAtMostSixteenBytes) {
  ASSERT_TRUE(net.Connect());
  QueueHandshake(engine);
  ASSERT_TRUE(net.Send(engine.GetHead()->GetData(), engine.GetHead()->GetLength()));
  int nLength = -1;
  ASSERT_EQ(NET_RECV_DATA, net.ReceiveShort(nLength, 2000));
  EXPECT_GT(nLength, 0);
  EXPECT_LE(nLength, NET_RX_SHORT);
  EXPECT_EQ(0x5E, g_byNetRxBuf[0]);
}

TEST(ClientSocket, NeverOpenedSocketClosesQuietly) {
  CKTVCommand engine;
  CClientSocket socket;
  socket.SetCommand(&engine);
  EXPECT_FALSE(socket.IsOpen());
  socket.Close();
  socket.Close();
  socket.OnReceive(0);  // no socket: nothing read, nothing fed
  EXPECT_EQ(0, engine.GetStats().nFrames);
  socket.StartTimeout();
  EXPECT_FALSE(socket.IsTimedOut());
  socket.StopTimeout();
  EXPECT_EQ(0, socket.Send("x", 1));
}

}  // namespace
