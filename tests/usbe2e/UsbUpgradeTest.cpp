// The firmware update through its dialog over the USB stand-in, driven with real mouse
// input from a thread of the test while the view's thread runs the modal dialog: full,
// DSP-only and MCU-only updates end as the file's bytes in the simulator's flash; bad
// files send nothing; cancel, a time-out, a resend demand and a processor that does not
// come back end cleanly with their messages; with two processors the update stays on
// the one it started on.
#include "tests/usbe2e/UpgradeFixture.h"

#include <mutex>
#include <string>
#include <vector>

#include "app/UpData_Thread.h"
#include "app/UpgradeDlg.h"
#include "framework/WaitLimit.h"

namespace {

class UsbUpgradeTest : public UpgradeTest {};

TEST_F(UsbUpgradeTest, DspMcuDspOnlyAndMcuOnlyUpdatesEndInTheFlash) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  m_pView->CloseLink();  // Update closes it too; the count is taken without its thread
  const int nThreads = ThreadCount();
  const SimFwForm forms[] = {SIM_FW_DSP_MCU, SIM_FW_DSP_ONLY, SIM_FW_MCU_ONLY};
  RunDialog([&](HWND hDlg) {
    for (SimFwForm form : forms) {
      const SimBytes file = MakeFirmwareFile(form, 4 + 48 * 5 + 7, static_cast<uint8_t>(form + 3));
      UpdateAndWait(hDlg, proc, ImageFile(file), form != SIM_FW_MCU_ONLY);
      proc.pipe.WithDevice([&](CSimDevice &d) {
        const CSimFirmware &fw = d.Firmware();
        if (form != SIM_FW_MCU_ONLY) {
          EXPECT_TRUE(fw.DspFlash() == FirmwareDspPart(file)) << form;
        }
        const SimBytes mcu = FirmwareMcuPart(file);
        ASSERT_GE(fw.McuFlash().size(), mcu.size());
        EXPECT_TRUE(std::equal(mcu.begin(), mcu.end(), fw.McuFlash().begin())) << form;
        EXPECT_EQ(FirmwareChecksum(file), fw.EndChecksum()) << form;
      });
    }
    drv::Click(hDlg, 1891);  // idle: closes without a question
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  EXPECT_TRUE(BoxShown("Update successfully"));
  EXPECT_EQ(1, m_bBarDrawnFullAtDone);  // the bar is full before the message says so
  EXPECT_EQ(3, proc.pipe.Restarts());  // each update's HEXApply restarted the processor
  ExpectCleanEnd();
  EXPECT_TRUE(drv::WaitUntil([&] { return ThreadCount() == nThreads; }, kWaitMs))  // poll and I/O threads gone
      << nThreads << " " << ThreadCount();
}

// A file that cannot be used is found out before the link is taken: the user keeps the
// link as it was (the same handle, the same read), and the processor sees nothing.
TEST_F(UsbUpgradeTest, BadFilesSayUpdateFileErrorAndLeaveTheLinkAsItWas) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  const int nOpens = proc.pipe.Opens();
  struct { SimFwForm form; size_t nMcu; } bad[] = {
      {SIM_FW_EMPTY, 0}, {SIM_FW_SHORT_DSP, 0}, {SIM_FW_MCU_NO_BYTES, 0}, {SIM_FW_MCU_TOO_SHORT, 2},
      {SIM_FW_LOWER_TAG, 60}, {SIM_FW_LONG_NO_DSP, 60}, {SIM_FW_DSP_MCU_SHORT, 3}};
  std::vector<std::string> files;
  for (const auto &c : bad) files.push_back(ImageFile(MakeFirmwareFile(c.form, c.nMcu), "tk57_bad.bin"));
  files.push_back(testing::TempDir() + "tk57_missing.bin");
  files.push_back("");  // no file at all
  auto linkAsItWas = [&] {
    return m_pView->m_bConnected && g_nLinkType == KTV_LINK_USB && g_bDevOnline && !g_bUpgradeMode &&
           !g_bUpgradePolling && m_pView->IsIoThreadAlive() && proc.pipe.Opens() == nOpens;
  };
  RunDialog([&](HWND hDlg) {
    for (size_t i = 0; i < files.size(); ++i) {
      ClearBoxes();
      drv::SetText(hDlg, 1882, files[i]);
      drv::Click(hDlg, 1881);
      EXPECT_TRUE(WaitBox("Update file error!", kWaitMs)) << i << " " << Boxes();
      EXPECT_TRUE(linkAsItWas()) << i;
      EXPECT_EQ("[Update file error!]", Boxes()) << i;
    }
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  EXPECT_TRUE(linkAsItWas());
  proc.pipe.WithDevice([](CSimDevice &d) {
    EXPECT_TRUE(d.Firmware().Commands().empty());
    EXPECT_EQ(0, d.Firmware().WakePairs());
  });
}

// Each fault ends the transfer with its message; the dialog stays and is idle again.
TEST_F(UsbUpgradeTest, TimeOutResendDemandAndNoComeBackEndCleanly) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  m_pView->CloseLink();  // Update closes it too; the count is taken without its thread
  const int nThreads = ThreadCount();
  const std::string strFile = ImageFile(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 4));
  const std::function<void(UsbStandIn &)> faults[] = {
      [](UsbStandIn &s) { s.pipe.WithDevice([](CSimDevice &d) { d.Firmware().SetFault(56, 2, CSimFirmware::FW_SILENT); }); },
      [](UsbStandIn &s) { s.pipe.WithDevice([](CSimDevice &d) { d.Firmware().SetFault(56, 2, CSimFirmware::FW_RETRY); }); },
      // HEXApply unanswered: silent while open, or the read breaks and the system never
      // says the device left. Neither is the loader's restart.
      [](UsbStandIn &s) { s.pipe.WithDevice([](CSimDevice &d) { d.Firmware().SetFault(54, 1, CSimFirmware::FW_SILENT); }); },
      [](UsbStandIn &s) { s.pipe.SetApplyRestart(200, true, true); },
      [this](UsbStandIn &s) {
        USB_UPGRADE_LIMITS limits = kTestLimits;
        limits.dwComeBackMs = 2000;  // it never comes back: no need to wait long for that
        m_pView->m_UsbUpgrade.SetLimits(limits);
        s.pipe.SetApplyRestart(200, false);
      },
  };
  RunDialog([&](HWND hDlg) {
    for (const auto &fault : faults) {
      ClearBoxes();
      proc.pipe.WithDevice([](CSimDevice &d) { d.Firmware().Clear(); });
      fault(proc);
      drv::SetText(hDlg, 1882, strFile);
      drv::Click(hDlg, 1881);
      EXPECT_TRUE(WaitBox("The firmware update failed", kWaitMs));
      EXPECT_TRUE(drv::WaitUntil([&] { return Idle(); }, kWaitMs));
      EXPECT_EQ("The firmware update failed", drv::GetText(hDlg, 1886));
      proc.pipe.WithDevice([](CSimDevice &d) { EXPECT_FALSE(d.Firmware().Finished()); });
    }
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  ExpectCleanEnd();
  EXPECT_FALSE(BoxShown("Update successfully"));
  EXPECT_EQ(nThreads, ThreadCount());
}

TEST_F(UsbUpgradeTest, CancelDuringTheTransferClosesTheLinkAndTheDialog) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  m_pView->CloseLink();  // Update closes it too; the count is taken without its thread
  const int nThreads = ThreadCount();
  const std::string strFile = ImageFile(MakeFirmwareFile(SIM_FW_DSP_MCU, 100));
  // Paced so that the whole image takes many seconds: the two cancel clicks must land
  // while it is still on its way, however slowly the machine answers them.
  proc.pipe.SetReplyDelayMs(2);
  RunDialog([&](HWND hDlg) {
    drv::SetText(hDlg, 1882, strFile);
    drv::Click(hDlg, 1881);
    EXPECT_TRUE(drv::WaitUntil([&] {
      int n = 0;
      proc.pipe.WithDevice([&](CSimDevice &d) { n = d.Firmware().Count(KTV_FW_DSP_DATA); });
      return n > 50;
    }, kWaitMs));
    auto dataSent = [&] {
      int n = 0;
      proc.pipe.WithDevice([&](CSimDevice &d) { n = d.Firmware().Count(KTV_FW_DSP_DATA); });
      return n;
    };
    m_nYesNo = IDNO;  // No: the transfer goes on undisturbed
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(WaitBox(kQuitQuestion, kWaitMs));
    const int nAfterNo = dataSent();
    EXPECT_TRUE(drv::WaitUntil([&] { return dataSent() > nAfterNo + 100; }, kWaitMs));
    EXPECT_TRUE(IsWindowVisible(hDlg));
    EXPECT_EQ(1, g_bUpgradeMode);
    m_nYesNo = IDYES;
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  EXPECT_TRUE(BoxShown(kQuitQuestion));
  EXPECT_TRUE(BoxShown("The firmware update failed!"));
  ExpectCleanEnd();
  EXPECT_EQ(nThreads, ThreadCount());
  proc.pipe.WithDevice([](CSimDevice &d) { EXPECT_FALSE(d.Firmware().Finished()); });
}

// The main window told to close during a transfer (by the taskbar, or another program)
// ends the update dialog through its own cancel: the question first. Told no, the transfer
// and the program go on; told yes, the link closes as a cancel closes it, then the program ends.
TEST_F(UsbUpgradeTest, ClosingTheMainWindowDuringTheTransferGoesThroughTheDialogsCancel) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  const std::string strFile = ImageFile(MakeFirmwareFile(SIM_FW_DSP_MCU, 100));
  const std::string strQuestion = kQuitQuestion;
  proc.pipe.SetReplyDelayMs(2);  // the image takes many seconds
  auto dataSent = [&] {
    int n = 0;
    proc.pipe.WithDevice([&](CSimDevice &d) { n = d.Firmware().Count(KTV_FW_DSP_DATA); });
    return n;
  };
  const HWND hFrame = m_hFrame;
  RunDialog([&](HWND hDlg) {
    drv::SetText(hDlg, 1882, strFile);
    drv::Click(hDlg, 1881);
    EXPECT_TRUE(drv::WaitUntil([&] { return dataSent() > 50; }, kWaitMs));
    m_nYesNo = IDNO;
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitBox(strQuestion, kWaitMs)) << Boxes();
    const int nAfterNo = dataSent();
    EXPECT_TRUE(drv::WaitUntil([&] { return dataSent() > nAfterNo + 100; }, kWaitMs));
    EXPECT_TRUE(IsWindowVisible(hDlg));
    EXPECT_TRUE(IsWindowVisible(hFrame));
    EXPECT_EQ(1, g_bUpgradeMode);
    m_nYesNo = IDYES;
    ClearBoxes();
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  EXPECT_TRUE(BoxShown(strQuestion)) << Boxes();
  EXPECT_TRUE(BoxShown("The firmware update failed!")) << Boxes();
  EXPECT_EQ(0, g_bUpgradeMode);
  EXPECT_FALSE(m_pView->IsIoThreadAlive());
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(hFrame); }, kWaitMs, "the main window gone"));
  proc.pipe.WithDevice([](CSimDevice &d) { EXPECT_FALSE(d.Firmware().Finished()); });
}

// The processor leaves before its reply to HEXApply, and the system says so: it is its
// restart; the update goes on once the same device is back.
TEST_F(UsbUpgradeTest, ProcessorLeavingBeforeTheApplyReplyIsWaitedFor) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  proc.pipe.SetApplyRestart(500, true, true);
  const SimBytes file = MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3);
  RunDialog([&](HWND hDlg) {
    std::thread notice([&] {  // the removal notice, as the system sends it once the device is off the bus
      if (drv::WaitUntil([&] { return proc.pipe.Restarts() == 1; }, kWaitMs))
        SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, proc.pipe.Path());
    });
    UpdateAndWait(hDlg, proc, ImageFile(file));
    notice.join();
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  proc.pipe.WithDevice([&](CSimDevice &d) { EXPECT_EQ(FirmwareChecksum(file), d.Firmware().EndChecksum()); });
  EXPECT_EQ(1, proc.pipe.Restarts());
}

// Two processors: the second is chosen from the popup; while it restarts after HEXApply
// the first is free, and it is never taken in its place.
TEST_F(UsbUpgradeTest, WithTwoProcessorsTheUpdateStaysOnItsDevice) {
  UsbStandIn &first = AddStandIn();
  UsbStandIn &second = AddStandIn();
  OpenReadyView();
  second.pipe.SetApplyRestart(1500, true);
  const SimBytes file = MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3);
  const std::string strFile = ImageFile(file);
  RunDialog([&](HWND hDlg) {
    drv::SetText(hDlg, 1882, strFile);
    CPopupProbe probe(1);  // "USB2"
    drv::Click(hDlg, 1881);
    probe.Join();
    EXPECT_EQ((std::vector<std::string>{"USB1", "USB2"}), probe.m_Texts);
    EXPECT_TRUE(drv::WaitUntil([&] {
      bool bDone = false;
      second.pipe.WithDevice([&](CSimDevice &d) { bDone = d.Firmware().Finished(); });
      return bDone && Idle();
    }, kWaitMs));
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  first.pipe.WithDevice([](CSimDevice &d) { EXPECT_TRUE(d.Firmware().Commands().empty()); });
  second.pipe.WithDevice([&](CSimDevice &d) { EXPECT_EQ(FirmwareChecksum(file), d.Firmware().EndChecksum()); });
  EXPECT_EQ(1, second.pipe.Restarts());
  EXPECT_TRUE(BoxShown("Update successfully"));
}

// Both languages, looked at: the texts of the table and the dialog's own background.
TEST_F(UsbUpgradeTest, DialogInBothLanguages) {
  AddStandIn();
  OpenReadyView();
  struct { int bChinese; const char *pszTitle; const char *pszQuit; const char *pszShot; } langs[] = {
      {0, "Device Firmware Update", "Quit", "upgrade_dialog_en"},
      {1, "设备固件更新", "退出", "upgrade_dialog_cn"}};
  for (const auto &l : langs) {
    g_bChinese = l.bChinese;
    RunDialog([&](HWND hDlg) {
      wchar_t sz[128] = {};
      GetWindowTextW(hDlg, sz, 128);
      EXPECT_EQ(l.pszTitle, std::string(WideToUtf8(sz).GetString()));
      EXPECT_EQ(l.pszQuit, drv::GetText(hDlg, 1891));
      RECT rc;
      GetWindowRect(hDlg, &rc);
      EXPECT_EQ(397, rc.right - rc.left);
      EXPECT_EQ(160, rc.bottom - rc.top);
      EXPECT_TRUE(drv::SaveShot(hDlg, l.pszShot));
      // The dialog's own background, between the buttons.
      const COLORREF clrBack = drv::PixelIn(hDlg, 1881, -8, 5);
      LOGBRUSH lb = {};
      GetObjectW(g_brushDlg.GetSafeHandle(), sizeof(lb), &lb);
      EXPECT_EQ(lb.lbColor, clrBack);
      drv::Click(hDlg, 1891);
      EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
    });
  }
}

}  // namespace

namespace {

// The device cannot be opened when Update is pressed: the poll tries every 500 ms on
// the user-interface thread and takes it once it is there; one that never comes ends
// after the 21st attempt with its messages.
TEST_F(UsbUpgradeTest, PollOpensTheProcessorOnceItIsThere) {
  UsbStandIn &proc = AddStandIn("", false);  // listed, but not yet open to anyone
  OpenView();
  m_pView->m_UsbUpgrade.SetLimits(kTestLimits);
  const SimBytes file = MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 2);
  const std::string strFile = ImageFile(file);
  RunDialog([&](HWND hDlg) {
    drv::SetText(hDlg, 1882, strFile);
    drv::Click(hDlg, 1881);
    EXPECT_TRUE(drv::WaitUntil([&] { return drv::GetText(hDlg, 1886) == "Connected Usb"; }, kWaitMs));
    EXPECT_EQ(1, g_bUpgradePolling);
    drv::Click(hDlg, 1881);  // pressing Update while polling changes nothing
    Serve(proc);
    EXPECT_TRUE(drv::WaitUntil([&] {
      bool bDone = false;
      proc.pipe.WithDevice([&](CSimDevice &d) { bDone = d.Firmware().Finished(); });
      return bDone && Idle();
    }, kWaitMs));
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  proc.pipe.WithDevice([&](CSimDevice &d) { EXPECT_EQ(FirmwareChecksum(file), d.Firmware().EndChecksum()); });
  EXPECT_EQ(2, proc.pipe.Opens());  // the poll's open, then the reopen after HEXApply
}

// Cancelling a poll leaves no link type behind: the processor that then arrives is
// connected and read as after start-up.
TEST_F(UsbUpgradeTest, CancelDuringThePollThenTheProcessorArrivesAndIsRead) {
  UsbStandIn &proc = AddStandIn("", false);
  OpenView();
  const std::string strFile = ImageFile(MakeFirmwareFile(SIM_FW_MCU_ONLY, 60));
  RunDialog([&](HWND hDlg) {
    drv::SetText(hDlg, 1882, strFile);
    drv::Click(hDlg, 1881);
    EXPECT_TRUE(drv::WaitUntil([&] { return drv::GetText(hDlg, 1886) == "Connected Usb"; }, kWaitMs));
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  Serve(proc);
  SendDeviceChange(DBT_DEVICEARRIVAL, proc.pipe.Path());
  EXPECT_TRUE(WaitOnline(60000)) << Boxes();
  EXPECT_TRUE(StartsWithHandshake(proc.Frames()));
  proc.pipe.WithDevice([](CSimDevice &d) { EXPECT_TRUE(d.Firmware().Commands().empty()); });
}

// 20 quiet attempts, then the 21st reports its failure, 21 ticks of 500 ms after the
// start: a timer never ticks early, so the failure cannot come sooner however busy the
// machine; the wait for it only proves that the poll ends.
TEST_F(UsbUpgradeTest, PollGivesUpAfterItsTwentyFirstAttempt) {
  AddStandIn("", false);
  OpenView();
  m_pView->CloseLink();
  const int nThreads = ThreadCount();
  const std::string strFile = ImageFile(MakeFirmwareFile(SIM_FW_MCU_ONLY, 60));
  DWORD dwElapsed = 0;
  RunDialog([&](HWND hDlg) {
    drv::SetText(hDlg, 1882, strFile);
    const DWORD dwStart = GetTickCount();
    drv::Click(hDlg, 1881);
    EXPECT_TRUE(WaitBox("The firmware update failed!", 2 * kWaitMs));
    dwElapsed = GetTickCount() - dwStart;
    EXPECT_TRUE(drv::WaitUntil([&] { return drv::GetText(hDlg, 1886) == "The firmware update failed"; }, kWaitMs));
    EXPECT_TRUE(Idle());
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  EXPECT_GE(dwElapsed, 10000u) << "the failure came before the 21st tick";
  EXPECT_TRUE(BoxShown(g_strUsbFailEn.GetString()));
  ExpectCleanEnd();
  EXPECT_TRUE(drv::WaitUntil([&] { return ThreadCount() == nThreads; }, kWaitMs));
}

}  // namespace

namespace {

// Enter and Escape neither start an update nor close the dialog; Browse shows the file
// chosen, and remembers its folder only for the extension "bin".
TEST_F(UsbUpgradeTest, KeysDoNothingAndBrowseTakesTheChosenFile) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  std::string strChosen;
  CTestHooks::SetFileDialogAnswer([&](BOOL, CString &path) {
    path = strChosen.c_str();
    return TRUE;
  });
  strcpy(m_pView->m_szFolder, "C:\\before");
  RunDialog([&](HWND hDlg) {
    drv::SetText(hDlg, 1882, ImageFile(MakeFirmwareFile(SIM_FW_MCU_ONLY, 60)));
    for (WORD vk : {VK_RETURN, VK_ESCAPE}) {
      drv::Click(hDlg, 1882);
      drv::PressKey(vk);
    }
    // The click after the keys is handled after them: once it shows, they were.
    strChosen = "C:\\fw\\NEW.BIN";
    drv::Click(hDlg, 1883);
    EXPECT_TRUE(drv::WaitUntil([&] { return drv::GetText(hDlg, 1882) == strChosen; }, kWaitMs));
    EXPECT_TRUE(IsWindowVisible(hDlg));
    EXPECT_FALSE(g_bUpgradeMode || g_bUpgradePolling);
    EXPECT_STREQ("C:\\before", m_pView->m_szFolder);
    strChosen = "C:\\fw2\\new.bin";
    drv::Click(hDlg, 1883);
    EXPECT_TRUE(drv::WaitUntil([&] { return drv::GetText(hDlg, 1882) == strChosen; }, kWaitMs));
    EXPECT_STREQ("C:\\fw2", m_pView->m_szFolder);
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  proc.pipe.WithDevice([](CSimDevice &d) { EXPECT_TRUE(d.Firmware().Commands().empty()); });
}

// The poll thread deletes itself as it ends: its stop still lets the network's connect
// go again afterwards, through what it held before, never through the gone object.
TEST(UpgradePollThread, QuitAllowsTheConnectAgainWithoutTheGoneThread) {
  struct Capture {
    explicit Capture(std::vector<int> *p) : pCalls(p) {}
    Capture(const Capture &o) : pCalls(o.pCalls) {}
    ~Capture() { bAlive = false; }
    std::vector<int> *pCalls;
    bool bAlive = true;
  };
  std::vector<int> calls;  // each interrupt call's argument, -1 when made through a gone thread
  CUpData_Thread *pThread = CUpData_Thread::Begin(nullptr);
  ASSERT_NE(nullptr, pThread);
  pThread->m_fnInterrupt = [c = Capture(&calls)](BOOL bOn) { c.pCalls->push_back(c.bAlive ? bOn : -1); };
  pThread->Quit();
  EXPECT_EQ((std::vector<int>{TRUE, FALSE}), calls);
}

// An attempt that goes on when interrupted, held until the stop has returned: the stop
// waits its limit, says so and returns; the thread ends once the attempt lets it.
TEST(UpgradePollThread, QuitThatReachesItsLimitLogsIt) {
  std::mutex linesLock;
  std::vector<std::string> lines;
  CWaitLimit::SetSink([&](const std::string &strLine) {
    std::lock_guard<std::mutex> lock(linesLock);
    lines.push_back(strLine);
  });
  const HANDLE hInAttempt = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const HANDLE hRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  CWnd owner;  // no window: the result goes to the thread's queue
  CUpData_Thread *pThread = CUpData_Thread::Begin(&owner);
  ASSERT_NE(nullptr, pThread);
  pThread->m_fnAttempt = [&] {
    SetEvent(hInAttempt);
    WaitForSingleObject(hRelease, 20000);
    return FALSE;
  };
  HANDLE hThread = nullptr;
  DuplicateHandle(GetCurrentProcess(), pThread->m_hThread, GetCurrentProcess(), &hThread, SYNCHRONIZE, FALSE, 0);
  pThread->StartTimer(60000);
  UpdataTimerProc(nullptr, WM_TIMER, pThread->GetTimerId(), 0);  // one tick, as the timer hands it on
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hInAttempt, 20000)) << "the attempt did not start within 20 s";
  pThread->Quit(200);
  SetEvent(hRelease);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hThread, 20000)) << "the thread did not end within 20 s";
  CWaitLimit::SetSink(nullptr);
  for (HANDLE h : {hThread, hInAttempt, hRelease}) CloseHandle(h);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("waited 200 ms for the update poll's thread to end, limit hit", lines[0]);
}

}  // namespace

namespace {

// The order that hung the update, forced: the processor takes a request and leaves the
// bus while the I/O thread is still inside its write, and the system's removal notice
// is handled before the write step looks at the link again. After HEXApply that is the
// processor's restart and the update goes on; after any other request the update fails
// with its message. Nothing waits for ever.
TEST_F(UsbUpgradeTest, ProcessorLeavingWhileTheWriteIsHeldNeverHangs) {
  struct Case {
    int nCommand;
    SimFwForm form;
  } cases[] = {{KTV_FW_HEX_APPLY, SIM_FW_MCU_ONLY},
               {KTV_FW_DSP_REQUEST, SIM_FW_DSP_ONLY},
               {KTV_FW_HEX_DATA, SIM_FW_MCU_ONLY},
               {KTV_FW_HEX_END, SIM_FW_MCU_ONLY}};
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  std::atomic<int> nTarget{0};
  std::atomic<bool> bHeld{false}, bNoticeDone{false};
  std::thread notice;
  m_pView->m_UsbUpgrade.SetAfterWrite([&](int nCommand) {
    if (nCommand != nTarget || bHeld.exchange(true)) return;
    const bool bApply = nCommand == KTV_FW_HEX_APPLY;
    if (bApply) {
      EXPECT_TRUE(drv::WaitUntil([&] { return proc.pipe.Restarts() == 1; }, kWaitMs));  // off the bus
    }
    if (!bApply) {
      proc.pipe.Unplug();
      EXPECT_TRUE(proc.pipe.WaitListening(kWaitMs)) << "the stand-in kept the handle";  // off the bus
    }
    notice = std::thread([&] {
      SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, proc.pipe.Path());
      bNoticeDone = true;
    });
    // Any other command: the view, dropping the link, waits for this thread to end.
    EXPECT_TRUE(drv::WaitUntil([&] { return bApply ? bNoticeDone.load() : !g_bUsbOpen; }, kWaitMs));
  });
  RunDialog([&](HWND hDlg) {
    for (const Case &c : cases) {
      SCOPED_TRACE(c.nCommand);
      ClearBoxes();
      bHeld = false;
      bNoticeDone = false;
      nTarget = c.nCommand;
      const SimBytes file = MakeFirmwareFile(c.form, 4 + 48 * 3);
      proc.pipe.WithDevice([&](CSimDevice &d) {
        d.Firmware().Clear();
        // Unanswered: whatever the program does next comes from the removal alone.
        if (c.nCommand != KTV_FW_HEX_APPLY) d.Firmware().SetFault(c.nCommand, 1, CSimFirmware::FW_SILENT);
      });
      proc.pipe.SetApplyRestart(500, true, c.nCommand == KTV_FW_HEX_APPLY);
      drv::SetText(hDlg, 1882, ImageFile(file));
      drv::Click(hDlg, 1881);
      if (c.nCommand == KTV_FW_HEX_APPLY) {
        EXPECT_TRUE(drv::WaitUntil([&] {
          bool bDone = false;
          proc.pipe.WithDevice([&](CSimDevice &d) { bDone = d.Firmware().Finished(); });
          return bDone && Idle();
        }, kWaitMs)) << "the update hangs: " << drv::GetText(hDlg, 1886);
        proc.pipe.WithDevice([&](CSimDevice &d) { EXPECT_EQ(FirmwareChecksum(file), d.Firmware().EndChecksum()); });
        EXPECT_TRUE(WaitBox("Update successfully", kWaitMs)) << Boxes();
      } else {
        EXPECT_TRUE(WaitBox("The firmware update failed", kWaitMs)) << "the update hangs: " << Boxes();
        EXPECT_TRUE(drv::WaitUntil([&] { return Idle() && g_nLinkType == KTV_LINK_NONE; }, kWaitMs));
      }
      EXPECT_TRUE(bHeld);
      if (notice.joinable()) notice.join();
      // The stand-in takes the next update as a fresh arrival.
      EXPECT_TRUE(proc.pipe.WaitListening(kWaitMs));
    }
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  m_pView->m_UsbUpgrade.SetAfterWrite(nullptr);
  if (notice.joinable()) notice.join();
  EXPECT_EQ(4, proc.pipe.Restarts());  // one HEXApply each, the first before its reply
}

// The processor restarts at HEXApply and the update has opened it again before the
// system's notice of its leaving is handled. The order is forced: the notice is delivered
// while the I/O thread is held at the first request after the reopen. It names the device
// that left, not the one open now: the update goes on and ends well. When the reopened
// device then really leaves (the stand-in drops its handle at the next piece), its own
// notice ends the update at once, while the I/O thread is still held there.
TEST_F(UsbUpgradeTest, ALateRemovalNoticeOfTheRestartedProcessorLeavesTheUpdateGoing) {
  struct Case {
    const char *pszName;
    bool bLeavesAfter;  // the reopened device leaves once the first data piece is out
  } cases[] = {{"the late notice alone", false}, {"the late notice, then the device leaves", true}};
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  std::atomic<bool> bLeaves{false}, bLateSent{false}, bLossSent{false}, bNoticeDone{false};
  std::atomic<int> nOpenAfterLate{-1}, nOpenAfterLoss{-1};
  std::thread lateNotice, lossNotice;
  // From a thread of its own: a removal taken as the loss drops the link, which waits for
  // the I/O thread held here.
  auto deliver = [&](std::thread &notice) {
    bNoticeDone = false;
    notice = std::thread([&] {
      SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, proc.pipe.Path());
      bNoticeDone = true;
    });
    EXPECT_TRUE(drv::WaitUntil([&] { return bNoticeDone || !g_bUsbOpen; }, kWaitMs))
        << "the removal notice neither handled nor taken";
  };
  m_pView->m_UsbUpgrade.SetAfterWrite([&](int nCommand) {
    if (nCommand == KTV_FW_HEX_START && !bLateSent.exchange(true)) {
      deliver(lateNotice);
      nOpenAfterLate = g_bUsbOpen;
    } else if (nCommand == KTV_FW_HEX_DATA && bLeaves && !bLossSent.exchange(true)) {
      proc.pipe.Unplug();
      EXPECT_TRUE(proc.pipe.WaitListening(kWaitMs)) << "the stand-in kept the reopened handle";
      deliver(lossNotice);
      nOpenAfterLoss = g_bUsbOpen;
    }
  });
  const std::string strSuccess = "Update successfully", strFailed = "The firmware update failed";
  RunDialog([&](HWND hDlg) {
    for (const Case &c : cases) {
      SCOPED_TRACE(c.pszName);
      ClearBoxes();
      bLeaves = c.bLeavesAfter;
      bLateSent = false;
      bLossSent = false;
      nOpenAfterLate = -1;
      nOpenAfterLoss = -1;
      const SimBytes file = MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3);
      proc.pipe.WithDevice([](CSimDevice &d) { d.Firmware().Clear(); });
      proc.pipe.SetApplyRestart(300, true);
      drv::SetText(hDlg, 1882, ImageFile(file));
      drv::Click(hDlg, 1881);
      EXPECT_TRUE(drv::WaitUntil([&] { return (BoxShown(strSuccess) || BoxShown(strFailed)) && Idle(); }, kWaitMs))
          << "the update hangs: " << Boxes();
      EXPECT_TRUE(bLateSent);
      EXPECT_EQ(1, nOpenAfterLate) << "the notice of the device that left closed the reopened one";
      if (c.bLeavesAfter) {
        EXPECT_EQ(0, nOpenAfterLoss) << "the reopened device's own removal was not taken";
        EXPECT_EQ("[" + strFailed + "]", Boxes());
        EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
        proc.pipe.WithDevice([](CSimDevice &d) { EXPECT_FALSE(d.Firmware().Finished()); });
      } else {
        EXPECT_EQ("[" + strSuccess + "]", Boxes());
        proc.pipe.WithDevice([&](CSimDevice &d) { EXPECT_EQ(FirmwareChecksum(file), d.Firmware().EndChecksum()); });
      }
      if (lateNotice.joinable()) lateNotice.join();
      if (lossNotice.joinable()) lossNotice.join();
      EXPECT_TRUE(proc.pipe.WaitListening(kWaitMs));  // the next update finds it again
    }
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  m_pView->m_UsbUpgrade.SetAfterWrite(nullptr);
  if (lateNotice.joinable()) lateNotice.join();
  if (lossNotice.joinable()) lossNotice.join();
  EXPECT_EQ(2, proc.pipe.Restarts());
  ExpectCleanEnd();
}

// The transfer ends while the question whether to quit is up, and nobody answers it: the
// program takes the question away and tells the user how the transfer ended; the dialog
// stays with that result, usable again. The order is forced: the write of the request
// whose reply ends the transfer is held until the question is on the display. It ends
// well (HEXEnd answered) or fails (a data piece unanswered).
TEST_F(UsbUpgradeTest, TransferEndingUnderTheQuitQuestionWithdrawsIt) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  struct Case {
    int nCommand;
    bool bSilent;
    const char *pszEnd;  // the end's own message, and the status line after it
  } cases[] = {{KTV_FW_HEX_END, false, "Update successfully"},
               {KTV_FW_HEX_DATA, true, "The firmware update failed"}};
  std::atomic<int> nHoldAt{0};
  std::atomic<bool> bHeld{false}, bRelease{false};
  m_pView->m_UsbUpgrade.SetAfterWrite([&](int nCommand) {
    if (nCommand != nHoldAt || bHeld.exchange(true)) return;
    EXPECT_TRUE(drv::WaitUntil([&] { return bRelease.load(); }, kWaitMs)) << "never released";
  });
  // Each message but the question: whether the question was still on the display.
  std::atomic<int> nQuestionUnderEnd{0};
  CTestHooks::SetMessageBoxAnswer([&](const CString &text, UINT) {
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      m_Boxes.push_back(text.GetString());
    }
    if (text == kQuitQuestion) return 0;
    HWND hDlg = drv::WaitDialog(0);
    if (hDlg && QuestionOver(hDlg)) ++nQuestionUnderEnd;
    return IDOK;
  });
  RunDialog([&](HWND hDlg) {
    for (const Case &c : cases) {
      SCOPED_TRACE(c.pszEnd);
      ClearBoxes();
      nQuestionUnderEnd = 0;
      bHeld = false;
      bRelease = false;
      nHoldAt = c.nCommand;
      proc.pipe.WithDevice([&](CSimDevice &d) {
        d.Firmware().Clear();
        if (c.bSilent) d.Firmware().SetFault(c.nCommand, 1, CSimFirmware::FW_SILENT);
      });
      drv::SetText(hDlg, 1882, ImageFile(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3)));
      drv::Click(hDlg, 1881);
      ASSERT_TRUE(drv::WaitUntil([&] { return bHeld.load(); }, kWaitMs)) << Boxes();
      ClickShown(GetDlgItem(hDlg, 1891));
      HWND hBox = nullptr;
      EXPECT_TRUE(drv::WaitUntil([&] { return (hBox = QuestionOver(hDlg)) != nullptr; }, kWaitMs)) << Boxes();
      std::string strWhy;
      EXPECT_TRUE(hBox && xserver::WaitShownOnTopAt(hBox, xserver::CentreOf(GetDlgItem(hBox, IDOK)), &strWhy)) << strWhy;
      bRelease = true;
      EXPECT_TRUE(WaitBox(c.pszEnd, kWaitMs)) << Boxes();
      EXPECT_TRUE(drv::WaitUntil([&] { return !QuestionOver(hDlg); }, kWaitMs)) << "the question stays up";
      EXPECT_EQ(0, nQuestionUnderEnd) << "the end told under the question";
      EXPECT_TRUE(drv::WaitUntil([&] { return Idle() && IsWindowEnabled(hDlg); }, kWaitMs));
      EXPECT_TRUE(IsWindowVisible(hDlg));
      EXPECT_EQ(c.pszEnd, drv::GetText(hDlg, 1886));
      EXPECT_FALSE(BoxShown("The firmware update failed!")) << Boxes();  // no cancel
      if (HWND hLeft = QuestionOver(hDlg)) ClickShown(GetDlgItem(hLeft, IDCANCEL));  // answered No
      proc.pipe.WithDevice([&](CSimDevice &d) { EXPECT_EQ(!c.bSilent, d.Firmware().Finished()); });
      EXPECT_TRUE(proc.pipe.WaitListening(kWaitMs));  // the next update finds it again
    }
    drv::Click(hDlg, 1891);  // idle: closes without a question
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  m_pView->m_UsbUpgrade.SetAfterWrite(nullptr);
  ExpectCleanEnd();
}

// Progress reaches the bar as its latest value, one message (or the timer of the bar's
// period) waiting at most however many replies come while the window's thread is busy:
// posted messages go before input, and a message a reply kept the user's click waiting.
// The order is forced: the question's hook holds the window's thread while the I/O thread
// takes steps far apart, then holds the I/O thread too; the messages waiting for the bar
// are counted and handled there.
TEST_F(UsbUpgradeTest, ProgressWaitsAsOneMessageCarryingTheLatestPosition) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  std::atomic<bool> bSpaced{false}, bHold{false}, bHeld{false};
  std::atomic<int> nSteps{0};
  m_pView->m_UsbUpgrade.SetAfterWrite([&](int) {
    if (bSpaced) {
      // Further apart than any rate a bar might keep: each position alone would be posted.
      const DWORD dwEntry = GetTickCount();
      drv::WaitUntil([&] { return GetTickCount() - dwEntry >= 100; }, kWaitMs);
      ++nSteps;
    }
    if (!bHold) return;
    bHeld = true;
    EXPECT_TRUE(drv::WaitUntil([&] { return !bHold.load(); }, kWaitMs)) << "never released";
  });
  int nWaiting = -1, nShown = -1, nLatest = -2;
  CTestHooks::SetMessageBoxAnswer([&](const CString &text, UINT) {
    if (text != kQuitQuestion) return IDOK;
    const int nFrom = nSteps;
    bSpaced = true;
    EXPECT_TRUE(drv::WaitUntil([&] { return nSteps >= nFrom + 4; }, kWaitMs));
    bHold = true;
    EXPECT_TRUE(drv::WaitUntil([&] { return bHeld.load(); }, kWaitMs));
    HWND hBar = g_pUpgradeProgress->GetSafeHwnd();
    // The bar's own message, or the timer of its period that brings the next position.
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageW(&msg, hBar, WM_USER, 0x7FFF, PM_REMOVE)) taken.push_back(msg);
    while (PeekMessageW(&msg, hBar, WM_TIMER, WM_TIMER, PM_REMOVE)) taken.push_back(msg);
    for (const MSG &m : taken) DispatchMessageW(&m);
    nWaiting = static_cast<int>(taken.size());
    nShown = static_cast<int>(SendMessageW(hBar, PBM_GETPOS, 0, 0));
    nLatest = g_pUpgradeProgress->GetPos();
    bSpaced = false;
    bHold = false;
    return IDYES;
  });
  auto dataSent = [&] {
    int n = 0;
    proc.pipe.WithDevice([&](CSimDevice &d) { n = d.Firmware().Count(KTV_FW_DSP_DATA); });
    return n;
  };
  RunDialog([&](HWND hDlg) {
    proc.pipe.WithDevice([](CSimDevice &d) { d.Firmware().Clear(); });
    drv::SetText(hDlg, 1882, ImageFile(MakeFirmwareFile(SIM_FW_DSP_MCU, 100)));
    drv::Click(hDlg, 1881);
    EXPECT_TRUE(drv::WaitUntil([&] { return dataSent() > 50; }, kWaitMs));
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  m_pView->m_UsbUpgrade.SetAfterWrite(nullptr);
  EXPECT_EQ(1, nWaiting) << "messages waiting for the bar";
  EXPECT_EQ(nLatest, nShown);
  EXPECT_GT(nShown, 50);
  ExpectCleanEnd();
}

// While the stand-in answers at once and the transfer runs at full speed, the user's own
// clicks are taken: Quit asks, No closes the question and the transfer goes on, Quit and
// Yes end it.
TEST_F(UsbUpgradeTest, RealClicksAnswerDuringAFastTransfer) {
  UsbStandIn &proc = AddStandIn();
  OpenReadyView();
  ShowQuitQuestion();
  TransferEndGate gate;
  m_pView->m_UsbUpgrade.SetAfterWrite(gate.Hook());
  RunDialog([&](HWND hDlg) {
    proc.pipe.WithDevice([](CSimDevice &d) { d.Firmware().Clear(); });
    drv::SetText(hDlg, 1882, ImageFile(MakeFirmwareFile(SIM_FW_DSP_MCU, 100)));
    drv::Click(hDlg, 1881);
    QuitWithClicksDuringTransfer(hDlg, [&] {
      int n = 0;
      proc.pipe.WithDevice([&](CSimDevice &d) { n = d.Firmware().Count(KTV_FW_DSP_DATA); });
      return n;
    }, gate);
  });
  m_pView->m_UsbUpgrade.SetAfterWrite(nullptr);
  EXPECT_TRUE(BoxShown(kQuitQuestion)) << Boxes();
  EXPECT_TRUE(BoxShown("The firmware update failed!")) << Boxes();
  ExpectCleanEnd();
  proc.pipe.WithDevice([](CSimDevice &d) { EXPECT_FALSE(d.Firmware().Finished()); });
}

}  // namespace
