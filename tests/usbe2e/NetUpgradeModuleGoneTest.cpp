// The Wi-Fi module leaves during an update and never comes back, before HEXApply (in the
// wake) and after it (in the DSP part, and at the restart the update waits for): the
// update ends with its message within its bound, and leaves no link and no I/O thread
// behind.
#include "tests/usbe2e/NetUpgradeFixture.h"

namespace {

// The wait for the module's restart after HEXApply, kept short for the test.
const DWORD kComeBackMs = 6000;
// Past its bound a starved machine may still need time to post and show the failure: the
// room is far above that, and still tells an update that ends from one that waits on.
const DWORD kSlackMs = 45000;

class NetUpgradeModuleGoneTest : public NetUpgradeTest {
protected:
  int Count(int nCommand) {
    int n = 0;
    m_Server.WithDevice([&](CSimDevice &d) { n = d.Firmware().Count(nCommand); });
    return n;
  }
  // The module off the network for good: no ping answers, no connects.
  void ModuleGoes() {
    m_Ping.Set("on", false);
    m_Server.Stop();
  }
  // Update with the file; bGone waits for the moment the module leaves and takes it away.
  // Returns the time from that moment to the failure's message.
  DWORD UpdateUntilTheModuleIsGone(const SimBytes &file, const std::function<void()> &gone) {
    DWORD dwElapsed = 0;
    RunDialog([&](HWND hDlg) {
      m_Server.WithDevice([](CSimDevice &d) { d.Firmware().Clear(); });
      drv::SetText(hDlg, 1882, ImageFile(file));
      drv::Click(hDlg, 1881);
      gone();
      const DWORD dwGone = GetTickCount();
      EXPECT_TRUE(WaitBox("The firmware update failed", kWaitMs + kComeBackMs + kSlackMs)) << Boxes();
      dwElapsed = GetTickCount() - dwGone;
      EXPECT_TRUE(drv::WaitUntil([&] { return Idle(); }, kWaitMs));
      EXPECT_EQ("The firmware update failed", drv::GetText(hDlg, 1886));
      drv::Click(hDlg, 1891);
      EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
    });
    printf("the update ended %lu ms after the module left\n", static_cast<unsigned long>(dwElapsed));
    EXPECT_FALSE(m_pView->IsIoThreadAlive());
    EXPECT_EQ(0, g_bUpgradeMode);
    EXPECT_FALSE(BoxShown("Update successfully"));
    m_Server.WithDevice([](CSimDevice &d) { EXPECT_FALSE(d.Firmware().Finished()); });
    return dwElapsed;
  }
  void OpenWithShortComeBack() {
    OpenNetView(true);
    NET_UPGRADE_LIMITS limits = g_NetUpgradeLimits;
    limits.dwComeBackMs = kComeBackMs;
    m_pView->m_NetUpgrade.SetLimits(limits);
  }
};

// Gone while the wake reports go out, before HEXApply: the connects it is given fail,
// and the update ends.
TEST_F(NetUpgradeModuleGoneTest, ModuleGoneBeforeHexApplyEndsTheUpdate) {
  OpenWithShortComeBack();
  const DWORD dwElapsed = UpdateUntilTheModuleIsGone(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3), [&] {
    EXPECT_TRUE(drv::WaitUntil([&] {
      int n = 0;
      m_Server.WithDevice([&](CSimDevice &d) { n = d.Firmware().WakePairs(); });
      return n > 0;
    }, kWaitMs));
    ModuleGoes();
  });
  EXPECT_EQ(0, Count(KTV_FW_HEX_APPLY));
  // The bound is the program's own: its wake resend and the reconnects it allows itself.
  const NET_UPGRADE_LIMITS &l = g_NetUpgradeLimits;
  EXPECT_LT(dwElapsed, l.dwWakeResendMs + l.nMaxReconnects * l.dwRetryMs + kSlackMs);
}

// Gone in the DSP part, after HEXApply without a restart: the update gives it as long as
// a restart from the apply, then ends.
TEST_F(NetUpgradeModuleGoneTest, ModuleGoneInTheDspPartEndsTheUpdate) {
  OpenWithShortComeBack();
  const DWORD dwElapsed = UpdateUntilTheModuleIsGone(MakeFirmwareFile(SIM_FW_DSP_MCU, 4 + 48 * 3), [&] {
    EXPECT_TRUE(drv::WaitUntil([&] { return Count(KTV_FW_DSP_DATA) > 2; }, kWaitMs));
    ModuleGoes();
  });
  EXPECT_EQ(1, Count(KTV_FW_HEX_APPLY));
  EXPECT_LT(dwElapsed, kComeBackMs + kSlackMs);
}

// Gone with the restart after HEXApply: the update waits for it as long as a restart
// takes, then ends.
TEST_F(NetUpgradeModuleGoneTest, ModuleGoneAfterHexApplyEndsTheUpdateAfterTheRestartsWait) {
  OpenWithShortComeBack();
  m_Server.ApplyAwayMs = 600000;  // leaves once HEXApply is answered
  const DWORD dwElapsed = UpdateUntilTheModuleIsGone(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3), [&] {
    EXPECT_TRUE(drv::WaitUntil([&] { return m_Server.Leaves() == 1; }, kWaitMs));
    ModuleGoes();
  });
  EXPECT_EQ(1, Count(KTV_FW_HEX_APPLY));
  EXPECT_EQ(0, Count(KTV_FW_HEX_START));
  EXPECT_GE(dwElapsed + 1000, kComeBackMs);  // waited for the restart
  EXPECT_LT(dwElapsed, kComeBackMs + kSlackMs);
}

}  // namespace
