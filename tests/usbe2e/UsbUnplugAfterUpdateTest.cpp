// An update that ended at or after HEXApply, or during its wake, leaves nothing behind
// that changes what a later unplug means: once the program has connected again, the
// processor leaving the bus takes the view offline with the link-lost message at once,
// and the processor plugged in again is connected and read.
#include "tests/usbe2e/UpgradeFixture.h"

namespace {

// A wake far longer than any wait of the test: the Quit click lands inside it however
// slow the machine, and an update that ends within the test's wait did not wait for it.
const DWORD kLongWakeMs = 600000;

class UsbUnplugAfterUpdateTest : public UpgradeTest {
protected:
  // Update until untilEnded has seen it end; Quit closes the dialog where the end left it
  // open.
  void UpdateThatFails(UsbStandIn &proc, const std::function<void(HWND)> &untilEnded) {
    const std::string strFile = ImageFile(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3));
    RunDialog([&](HWND hDlg) {
      drv::SetText(hDlg, 1882, strFile);
      drv::Click(hDlg, 1881);
      untilEnded(hDlg);
      EXPECT_TRUE(drv::WaitUntil([&] { return Idle(); }, kWaitMs)) << Boxes();
      if (IsWindow(hDlg) && IsWindowVisible(hDlg)) drv::Click(hDlg, 1891);
      EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
    });
    proc.pipe.WithDevice([](CSimDevice &d) { EXPECT_FALSE(d.Firmware().Finished()); });
  }

  void WaitFailureBox() { EXPECT_TRUE(WaitBox("The firmware update failed", kWaitMs)) << Boxes(); }

  // The processor plugged in (again): the system's arrival notice unless the program
  // already took it back by itself after the dialog; then the full read.
  void PlugIn(UsbStandIn &proc) {
    ASSERT_TRUE(WaitFor([&] { return proc.pipe.IsListening() || m_pView->m_bConnected; }, kWaitMs));
    if (!m_pView->m_bConnected) SendDeviceChange(DBT_DEVICEARRIVAL, proc.pipe.Path());
    ASSERT_TRUE(WaitOnline(kWaitMs)) << Boxes();
    EXPECT_STREQ(g_strConnEn.GetString(), m_pView->m_stcLink.GetWindowText().GetString());
  }

  // The processor leaves the bus in normal use: it answers nothing more, and the system's
  // removal notice comes while the I/O thread may be waiting for a reply.
  void UnplugAndExpectOffline(UsbStandIn &proc) {
    ClearBoxes();
    proc.pipe.SetStalled(true);
    SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, proc.pipe.Path());
    EXPECT_FALSE(m_pView->m_bConnected);
    EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
    EXPECT_FALSE(m_pView->IsIoThreadAlive());
    EXPECT_STREQ(g_strNotConnEn.GetString(), m_pView->m_stcLink.GetWindowText().GetString());
    PumpFor(0);  // the I/O thread has ended: a failure it posted would show a second box now
    EXPECT_EQ("[" + std::string(g_strUsbFailEn.GetString()) + "]", Boxes());
    EXPECT_TRUE(InUse().empty());
    proc.pipe.SetStalled(false);  // back on the bus: the stand-in takes a new open
  }

  // After the failed update: connected again, unplugged, plugged in again.
  void ReconnectUnplugReplug(UsbStandIn &proc) {
    PlugIn(proc);
    UnplugAndExpectOffline(proc);
    PlugIn(proc);
  }
};

// The processor never answers HEXApply: the update fails at its reply limit. Each step's
// own checks (UpdateThatFails and WaitFailureBox: the failure and its box; PlugIn: the
// connect and full read; UnplugAndExpectOffline: the offline view, the one "Connection
// failure!" box, the empty in-use list) end the case at the first that fails.
TEST_F(UsbUnplugAfterUpdateTest, AfterHexApplyUnansweredAnUnplugDropsTheLink) {
  UsbStandIn &proc = AddStandIn();
  ASSERT_NO_FATAL_FAILURE(OpenReadyView());
  proc.pipe.WithDevice([](CSimDevice &d) { d.Firmware().SetFault(KTV_FW_HEX_APPLY, 1, CSimFirmware::FW_SILENT); });
  ASSERT_NO_FATAL_FAILURE(UpdateThatFails(proc, [&](HWND) { WaitFailureBox(); }));
  EXPECT_EQ(0, proc.pipe.Restarts()) << "a processor that never answered HEXApply never restarted";
  ASSERT_NO_FATAL_FAILURE(ReconnectUnplugReplug(proc));
}

// The processor leaves the bus at HEXApply (the system says so) and is away longer than
// the update waits for it; it comes back afterwards.
TEST_F(UsbUnplugAfterUpdateTest, AfterAComeBackTooLateAnUnplugDropsTheLink) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  USB_UPGRADE_LIMITS limits = kTestLimits;
  limits.dwComeBackMs = 1000;
  m_pView->m_UsbUpgrade.SetLimits(limits);
  proc.pipe.SetApplyRestart(limits.dwComeBackMs + 3000, true, true);
  std::thread notice;
  UpdateThatFails(proc, [&](HWND) {
    notice = std::thread([&] {
      if (drv::WaitUntil([&] { return proc.pipe.Restarts() == 1; }, kWaitMs))
        SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, proc.pipe.Path());
    });
    WaitFailureBox();
    notice.join();
  });
  EXPECT_EQ(1, proc.pipe.Restarts());
  ReconnectUnplugReplug(proc);
}

// Quit, answered Yes, while the wake reports go out: the update ends in its wake.
TEST_F(UsbUnplugAfterUpdateTest, AfterACancelDuringTheWakeAnUnplugDropsTheLink) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  USB_UPGRADE_LIMITS limits = kTestLimits;
  limits.dwWakeMs = kLongWakeMs;
  m_pView->m_UsbUpgrade.SetLimits(limits);
  UpdateThatFails(proc, [&](HWND hDlg) {
    EXPECT_TRUE(drv::WaitUntil([&] {
      int n = 0;
      proc.pipe.WithDevice([&](CSimDevice &d) { n = d.Firmware().WakePairs(); });
      return n > 0;
    }, kWaitMs));
    drv::Click(hDlg, 1891);
    // The cancel stops the wake: it does not wait for the wake's end.
    EXPECT_TRUE(WaitBox("The firmware update failed!", kWaitMs)) << Boxes();
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));  // the cancel closes the dialog
  });
  proc.pipe.WithDevice([](CSimDevice &d) { EXPECT_TRUE(d.Firmware().Commands().empty()); });
  ReconnectUnplugReplug(proc);
}

}  // namespace
