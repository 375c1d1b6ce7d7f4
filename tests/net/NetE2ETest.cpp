// End to end through the project's network namespace: the simulator listens on the
// module's default address and port there; the system's adapter list and ping.exe must
// find it, the link connects and the handshake is answered. The subnet is then lost (the
// device address moved out of it) and found again. Runs only inside scripts/e2e-net.sh,
// which sets TK57_NET_E2E=1 once the namespace and the simulator are up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "model/PrivateMessages.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/win/NetLink.h"
#include "link/win/Net_Socket.h"
#include "tests/net/NetTestSupport.h"
#include "tests/sim/SimScripts.h"

namespace {

TEST(NetEndToEnd, WatchdogFindsTheModuleAndTheHandshakeIsAnswered) {
  const char *pszOn = getenv("TK57_NET_E2E");
  ASSERT_TRUE(pszOn && strcmp(pszOn, "1") == 0) << "needs the namespace: scripts/e2e-net.sh runs this";
  const CString strModule = g_strDevAddr;  // the module's default address
  ASSERT_STREQ("10.10.100.254", strModule.GetString());
  ASSERT_EQ(NET_DEFAULT_PORT, g_nNetPort);

  CNet_Socket net;
  CLockedMsgTarget view;
  net.SetNotifyTarget(&view);
  EXPECT_TRUE(net.FindAdapter());
  net.StartWatchdog();
  ASSERT_TRUE(PumpMessagesUntil([&] { return view.Count(WM_NET_DEVICE_FOUND) == 1; }, 15000))
      << "ping output: " << net.GetPingOutput();
  ASSERT_TRUE(PumpMessagesUntil([&] { return net.IsLinkUp() == 1; }, 3000));

  // What the view does on WM_NET_DEVICE_FOUND: connect, stop the watchdog's timer.
  ASSERT_TRUE(net.Connect());
  net.StopWatchdog(TRUE);
  CKTVCommand engine;
  CNetLink link(engine, net);
  link.SetOwner(&view);
  LinkState().SetNetOpen(TRUE);
  QueueHandshake(engine);
  EXPECT_TRUE(link.NetTransact());
  EXPECT_EQ(0, g_bAwaitHello);
  EXPECT_TRUE(link.NetTransact());
  EXPECT_NE(0, g_szDevVersion[0]);
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
  net.Close();
  LinkState().SetNetOpen(FALSE);

  // The link is closed again and the watchdog runs: the module leaves the subnet...
  net.StartWatchdog();
  g_strDevAddr = "10.10.101.254";
  ASSERT_TRUE(PumpMessagesUntil([&] { return net.IsLinkUp() == 0; }, 5000));
  // ...and comes back.
  g_strDevAddr = strModule;
  ASSERT_TRUE(PumpMessagesUntil([&] { return view.Count(WM_NET_DEVICE_FOUND) == 2; }, 15000));
  net.StopWatchdog(FALSE);
}

}  // namespace
