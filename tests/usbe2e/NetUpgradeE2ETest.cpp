// The firmware update over Wi-Fi through its dialog, with real input: the host simulator
// stands in for the module at 10.10.100.254:8899 in the project's namespace
// (scripts/e2e-upgrade-net.sh runs this program); the view finds it through the adapter
// list and ping as it finds a real one. After each update the simulator writes its flash
// to the files named by TK57_FLASH_BASE, which must hold the image's bytes. After the
// HEXApply of the three updates the simulator is off the network for 0, 3 and 6 s (the
// script's --apply-away), as a module that restarts with the processor; after each
// update the program connects again by itself.
#include "tests/usbe2e/UpgradeFixture.h"

#include <cstdlib>
#include <fstream>

#include "app/DisplayDlg.h"

namespace {

class NetUpgradeE2E : public UpgradeTest {};

SimBytes ReadFileBytes(const std::string &strPath) {
  std::ifstream in(strPath, std::ios::binary);
  return SimBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(NetUpgradeE2E, UpdatesOverWifiEndInTheFlash) {
  const char *pszBase = getenv("TK57_FLASH_BASE");
  ASSERT_TRUE(getenv("TK57_NET_E2E") && pszBase) << "needs the namespace: scripts/e2e-upgrade-net.sh runs this";
  const std::string strBase = pszBase;
  CNet_Socket::SetAdapterQuery(nullptr);  // the namespace's own network, where the module is
  OpenView();
  ASSERT_TRUE(WaitFor([this] { return g_nLinkType == KTV_LINK_NET && g_bDevOnline && !g_bBusy; }, 40000));
  const SimFwForm forms[] = {SIM_FW_DSP_MCU, SIM_FW_DSP_ONLY, SIM_FW_MCU_ONLY};
  RunDialog([&](HWND hDlg) {
    for (SimFwForm form : forms) {
      const SimBytes file = MakeFirmwareFile(form, 4 + 48 * 6 + 11, static_cast<uint8_t>(form + 9));
      remove((strBase + ".end").c_str());
      ClearBoxes();
      // The watchdog announces the module again 5 s after an update, and the program
      // connects and reads as after start-up (its progress window over the dialog meanwhile).
      EXPECT_TRUE(drv::WaitUntil([&] {
        return g_nLinkType == KTV_LINK_NET && g_bDevOnline && !g_bBusy && !IsWindowVisible(g_pDisplayDlg->GetSafeHwnd());
      }, 40000)) << form;
      drv::SetText(hDlg, 1882, ImageFile(file));
      const DWORD dwStart = GetTickCount();
      drv::Click(hDlg, 1881);
      bool bProgramming = false;
      EXPECT_TRUE(drv::WaitUntil([&] {
        bProgramming = bProgramming || drv::GetText(hDlg, 1886).find("Programming") != std::string::npos;
        return BoxShown("Update successfully") && Idle();
      }, kUpdateMs)) << form << Boxes();
      EXPECT_TRUE(bProgramming || form == SIM_FW_MCU_ONLY);
      printf("update %d over Wi-Fi: %lu ms\n", form, static_cast<unsigned long>(GetTickCount() - dwStart));
      EXPECT_EQ("Update successfully", drv::GetText(hDlg, 1886));
      const SimBytes end = ReadFileBytes(strBase + ".end");
      EXPECT_EQ(std::to_string(FirmwareChecksum(file)) + "\n", std::string(end.begin(), end.end()));
      if (form != SIM_FW_MCU_ONLY) {
        EXPECT_TRUE(ReadFileBytes(strBase + ".dsp") == FirmwareDspPart(file)) << form;
      }
      const SimBytes mcu = FirmwareMcuPart(file), flash = ReadFileBytes(strBase + ".mcu");
      ASSERT_GE(flash.size(), mcu.size());
      EXPECT_TRUE(std::equal(mcu.begin(), mcu.end(), flash.begin())) << form;
    }
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, 3000));
  });
  EXPECT_FALSE(m_pView->IsIoThreadAlive() && g_bUpgradeMode);
}

}  // namespace
