// The firmware transfer over the network against the simulator's loader on loopback:
// an update to its end, HEXEnd awaited and reported unconfirmed when no reply comes, a
// silent processor bounded by the command's time-out, and a module that never comes
// back ending the update after a bounded number of reconnects; a module that restarts
// with the processor after HEXApply waited for within its bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/PrivateMessages.h"
#include "link/FirmwareImage.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/win/NetUpgradeLink.h"
#include "link/win/Net_Socket.h"
#include "tests/link/RecordingTargets.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/SimNetServer.h"
#include "tests/sim/SimFirmwareFiles.h"

namespace {

const NET_UPGRADE_LIMITS kFast = {300, 50, 50, 50, 2000, 3, 2000, 50};

class NetUpgradeLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    m_strSavedAddr = g_strDevAddr;
    g_strDevAddr = "127.0.0.1";
    g_nNetPort = server.Port();
    FakeAdapters::Set({{"127.0.0.2", "255.0.0.0"}});
    CNet_Socket::SetAdapterQuery(&FakeAdapters::Query);
    net.SetLinkUp(1);
    engine.SetOwner(&view);
    engine.SetUpgradeProgress(&progress, &tip);
    link.SetOwner(&view);
    link.SetStatusText(&tip);
    link.SetLimits(kFast);
    LinkState().BeginUpgrade();
    ASSERT_TRUE(net.Connect());
  }
  void TearDown() override {
    net.Close();
    server.Stop();
    CNet_Socket::SetAdapterQuery(nullptr);
    g_strDevAddr = m_strSavedAddr;
    g_nNetPort = NET_DEFAULT_PORT;
    LinkState().EndUpgrade();
    g_bFwSecondPart = 0;
  }
  void Load(const SimBytes &file) {
    ASSERT_EQ(CFirmwareImage::FW_LOADED, image.LoadBytes(file.data(), file.size()));
    progress.upper = image.GetTotal();
    LinkState().BeginUpgrade();  // as the view starts each update
    link.Begin();
  }
  // Transactions until the update finished or the link failed; says how many it ran.
  int Run(int nMax = 400) {
    int i = 0;
    for (; i < nMax && !g_bUpgradeFinished && view.Count(WM_LINK_FAILED) == 0; ++i)
      link.NetUpgradeTransact();
    return i;
  }

  CSimDevice sim{SIM_TEST_PATTERN};
  CSimNetServer server{sim};
  CNet_Socket net;
  CKTVCommand engine;
  CFirmwareImage image;
  CNetUpgradeLink link{engine, net, image};
  CLockedMsgTarget view;
  CRecordingProgress progress;
  CRecordingText tip;
  CString m_strSavedAddr;
};

TEST_F(NetUpgradeLinkTest, McuImageEndsInTheFlashAndHexEndIsConfirmed) {
  const SimBytes file = MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 7 + 5);
  Load(file);
  Run();
  ASSERT_EQ(1, view.Count(WM_FIRMWARE_UPDATE_DONE));
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
  EXPECT_EQ("Update successfully", tip.texts.back());
  server.WithDevice([&](CSimDevice &d) {
    EXPECT_TRUE(d.Firmware().Awake());
    const SimBytes mcu = FirmwareMcuPart(file);
    EXPECT_TRUE(std::equal(mcu.begin(), mcu.end(), d.Firmware().McuFlash().begin()));
    EXPECT_EQ(FirmwareChecksum(file), d.Firmware().EndChecksum());
  });
}

TEST_F(NetUpgradeLinkTest, HexEndWithoutReplyIsReportedUnconfirmedAfterTwoSeconds) {
  Load(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48));
  server.WithDevice([](CSimDevice &d) { d.Firmware().SetFault(KTV_FW_HEX_END, 1, CSimFirmware::FW_SILENT); });
  DWORD dwStart = 0;
  for (int i = 0; i < 20 && !g_bUpgradeFinished; ++i) {
    if (engine.GetHeadCommand() == KTV_FW_HEX_END || (engine.GetQueueCount() == 0 && image.McuBytesLeft() == 0))
      dwStart = dwStart ? dwStart : GetTickCount();
    link.NetUpgradeTransact();
  }
  ASSERT_EQ(1, g_bUpgradeFinished);
  EXPECT_GE(Elapsed(dwStart) + 50, 2000u);  // a wait never ends early
  EXPECT_LT(Elapsed(dwStart), kEndedMs);
  EXPECT_EQ(1, view.Count(WM_FIRMWARE_UPDATE_DONE));
  EXPECT_EQ("Update sent, not confirmed", tip.texts.back());
  EXPECT_EQ(0, engine.GetQueueCount());
}

// The first HEXData goes unanswered twice: each wait ends at its 2000 ms, the link is
// reconnected, and the third attempt ends the update.
TEST_F(NetUpgradeLinkTest, SilentProcessorIsBoundedByTheCommandTimeOut) {
  Load(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3));
  server.WithDevice([](CSimDevice &d) {
    d.Firmware().SetFault(KTV_FW_HEX_DATA, 1, CSimFirmware::FW_SILENT);
  });
  // The second time too: the simulator counts the second request as another.
  int nSilent = 0;
  const DWORD dwStart = GetTickCount();
  for (int i = 0; i < 30 && view.Count(WM_LINK_FAILED) == 0; ++i) {
    if (engine.GetHeadCommand() == KTV_FW_HEX_DATA && nSilent++ == 1)
      server.WithDevice([](CSimDevice &d) { d.Firmware().SetFault(KTV_FW_HEX_DATA, 2, CSimFirmware::FW_SILENT); });
    link.NetUpgradeTransact();
  }
  EXPECT_EQ(1, view.Count(WM_LINK_FAILED));
  EXPECT_EQ(0, g_bUpgradeFinished);
  EXPECT_GE(server.Accepted(), 2);  // a new connection after the time-out (the last may not be counted yet)
  EXPECT_LT(Elapsed(dwStart), kEndedMs);
  server.WithDevice([](CSimDevice &d) { EXPECT_EQ(2, d.Firmware().Count(KTV_FW_HEX_DATA)); });
}

// The module's subnet stays but the module is gone: the update does not hang.
TEST_F(NetUpgradeLinkTest, ModuleThatNeverComesBackEndsTheUpdate) {
  Load(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3));
  for (int i = 0; i < 10 && engine.GetHeadCommand() != KTV_FW_HEX_START; ++i) link.NetUpgradeTransact();
  ASSERT_EQ(KTV_FW_HEX_START, engine.GetHeadCommand());
  server.Stop();
  const DWORD dwStart = GetTickCount();
  Run(20);
  EXPECT_EQ(1, view.Count(WM_LINK_FAILED));
  EXPECT_EQ(1, net.IsLinkUp());  // only the module went
  EXPECT_LT(Elapsed(dwStart), kEndedMs);
  EXPECT_EQ(0, g_bUpgradeFinished);
}

// The module restarts with the processor after HEXApply: it drops the link and refuses
// connects while it is away. The update goes on once it is back.
TEST_F(NetUpgradeLinkTest, ModuleAwayAfterHexApplyIsWaitedFor) {
  NET_UPGRADE_LIMITS limits = kFast;
  // Room for a busy machine: the module's away time runs on the simulator's thread and the
  // window on the program's, and either may wait for a core. The bound is tested below.
  limits.dwComeBackMs = 10000;
  link.SetLimits(limits);
  const SimBytes file = MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3);
  for (int nAwayMs : {0, 1500, 3000}) {
    server.ApplyAwayMs = nAwayMs;
    server.WithDevice([](CSimDevice &d) { d.Firmware().Clear(); });
    view.Clear();
    Load(file);
    const DWORD dwStart = GetTickCount();
    const int nRun = Run();
    const std::string strSeen = "away " + std::to_string(nAwayMs) + " ms: " + std::to_string(nRun) +
                                " transactions in " + std::to_string(Elapsed(dwStart)) + " ms, head " +
                                std::to_string(engine.GetHeadCommand()) + ", module found " +
                                std::to_string(net.IsLinkUp()) + ", last connect failure '" +
                                net.GetConnectFailure() + "'";
    EXPECT_EQ(1, view.Count(WM_FIRMWARE_UPDATE_DONE)) << strSeen;
    EXPECT_EQ(0, view.Count(WM_LINK_FAILED)) << strSeen;
    server.WithDevice([&](CSimDevice &d) { EXPECT_EQ(FirmwareChecksum(file), d.Firmware().EndChecksum()) << strSeen; });
  }
  EXPECT_EQ(3, server.Leaves());
}

// One that stays away longer than the processor's restart ends the update, in bounded time.
TEST_F(NetUpgradeLinkTest, ModuleAwayLongerThanARestartEndsTheUpdate) {
  NET_UPGRADE_LIMITS limits = kFast;
  limits.dwComeBackMs = 1500;
  link.SetLimits(limits);
  server.ApplyAwayMs = kFarMs;
  Load(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3));
  const DWORD dwStart = GetTickCount();
  Run();
  EXPECT_EQ(1, view.Count(WM_LINK_FAILED));
  EXPECT_EQ(0, g_bUpgradeFinished);
  EXPECT_LT(Elapsed(dwStart), kEndedMs);
  EXPECT_EQ(1, server.Leaves());
}

}  // namespace
