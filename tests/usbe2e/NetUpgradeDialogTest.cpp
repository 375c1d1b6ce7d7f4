// The firmware update over Wi-Fi through its dialog, with real input, inside the test
// process: the simulator serves on loopback (the module's TCP port), the adapter list is
// a fake one holding the module's subnet, and a batch file stands in for ping.exe, so the
// test decides when the module answers pings, when it refuses connects (the server not
// running) and when a ping hangs. The view finds the module through its own watchdog.
#include "tests/usbe2e/NetUpgradeFixture.h"

#include "app/DisplayDlg.h"
#include "controls/logic/MessageBoxRules.h"
#include "link/win/Ping_Net_Thread.h"

namespace {

// The fake adapter list, counting its looks: the watchdog looks once a tick.
struct CountedAdapters {
  static std::atomic<int> &Looks() {
    static std::atomic<int> n{0};
    return n;
  }
  static BOOL Query(std::vector<NET_ADAPTER> &out) {
    ++Looks();
    return FakeAdapters::Query(out);
  }
};

// A message box's time-out held on the thread that installs this: the box's timer ticks
// are dropped there while bHold is set, so the box stays up until the user closes it.
class BoxTimeoutHold {
public:
  BoxTimeoutHold() : m_hHook(SetWindowsHookExW(WH_GETMESSAGE, &Drop, nullptr, GetCurrentThreadId())) {}
  ~BoxTimeoutHold() {
    if (m_hHook) UnhookWindowsHookEx(m_hHook);
  }
  BoxTimeoutHold(const BoxTimeoutHold &) = delete;
  BoxTimeoutHold &operator=(const BoxTimeoutHold &) = delete;
  bool Hooked() const { return m_hHook != nullptr; }
  static std::atomic<bool> bHold;

private:
  static LRESULT CALLBACK Drop(int nCode, WPARAM wParam, LPARAM lParam) {
    MSG *pMsg = reinterpret_cast<MSG *>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && bHold && pMsg->message == WM_TIMER &&
        pMsg->wParam == MSGBOX_TIMER_ID)
      pMsg->message = WM_NULL;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
  }
  HHOOK m_hHook;
};
std::atomic<bool> BoxTimeoutHold::bHold{false};

class NetUpgradeDialogTest : public NetUpgradeTest {
protected:
  // What a wait that gave up saw: the boxes, the flags and why the last connect failed.
  std::string Seen() {
    CNet_Socket &net = m_pView->m_NetSocket;
    return "boxes " + Boxes() + ", update mode " + std::to_string(g_bUpgradeMode) + ", connected " +
           std::to_string(m_pView->m_bConnected) + ", module found " + std::to_string(net.IsLinkUp()) +
           ", last connect failure '" + net.GetConnectFailure() + "', pings " + std::to_string(m_Ping.Calls());
  }
};

// The module restarts with the processor after HEXApply and is away 6 s: the update goes
// on once it is back; the bar is full before the message says so; and 5 s after the end
// the program connects and reads again by itself, the dialog still open.
TEST_F(NetUpgradeDialogTest, ModuleAwayAfterApplyThenTheProgramConnectsAgain) {
  OpenNetView(true);
  m_Server.ApplyAwayMs = 6000;
  const SimBytes file = MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 3 + 5);
  RunDialog([&](HWND hDlg) {
    drv::SetText(hDlg, 1882, ImageFile(file));
    drv::Click(hDlg, 1881);
    EXPECT_TRUE(drv::WaitUntil([&] { return BoxShown("Update successfully") && Idle(); }, kUpdateMs)) << Boxes();
    // The read's progress window stands over the dialog until the read is over.
    EXPECT_TRUE(drv::WaitUntil([&] { return NetOnline() && !IsWindowVisible(g_pDisplayDlg->GetSafeHwnd()); }, 60000))
        << Boxes();
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, 30000));
  });
  EXPECT_FALSE(BoxShown("The firmware update failed"));
  EXPECT_EQ(1, m_Server.Leaves());
  EXPECT_EQ(1, m_bBarDrawnFullAtDone);
  m_Server.WithDevice([&](CSimDevice &d) { EXPECT_EQ(FirmwareChecksum(file), d.Firmware().EndChecksum()); });
  EXPECT_TRUE(WaitNetOnline(30000));
}

// The module drops the link between the program's write and its reply, at each command
// in turn: the program connects again and sends the request again; HEXEnd's reply is not
// awaited again, and that update ends as sent but not confirmed. Never a hang.
TEST_F(NetUpgradeDialogTest, ModuleDroppingTheLinkBeforeAReplyNeverHangs) {
  OpenNetView(true);
  m_Server.CloseOnSilence = true;
  struct Case {
    int nCommand;
    SimFwForm form;
    const char *pszEnd;
    int nSent;  // requests of the command the module took: one of them again after the drop
  } cases[] = {{KTV_FW_HEX_APPLY, SIM_FW_MCU_ONLY, "Update successfully", 2},
               {KTV_FW_DSP_REQUEST, SIM_FW_DSP_ONLY, "Update successfully", 2},
               {KTV_FW_HEX_DATA, SIM_FW_MCU_ONLY, "Update successfully", 4},
               {KTV_FW_HEX_END, SIM_FW_MCU_ONLY, "Update sent, not confirmed", 1}};
  RunDialog([&](HWND hDlg) {
    for (const Case &c : cases) {
      SCOPED_TRACE(c.nCommand);
      ClearBoxes();
      const int nAccepted = m_Server.Accepted();
      m_Server.WithDevice([&](CSimDevice &d) {
        d.Firmware().Clear();
        d.Firmware().SetFault(c.nCommand, 1, CSimFirmware::FW_SILENT);
      });
      drv::SetText(hDlg, 1882, ImageFile(MakeFirmwareFile(c.form, 4 + 48 * 3)));
      drv::Click(hDlg, 1881);
      EXPECT_TRUE(drv::WaitUntil([&] { return BoxShown(c.pszEnd) && Idle(); }, kUpdateMs)) << Seen();
      EXPECT_FALSE(BoxShown("The firmware update failed")) << Seen();
      m_Server.WithDevice([&](CSimDevice &d) { EXPECT_EQ(c.nSent, d.Firmware().Count(c.nCommand)); });
      // The update's connect, and one after the drop (HEXEnd's ends the update instead).
      EXPECT_LE(nAccepted + (c.nCommand == KTV_FW_HEX_END ? 1 : 2), m_Server.Accepted());
      // The program connects and reads again by itself before the next update.
      EXPECT_TRUE(drv::WaitUntil([&] { return NetOnline() && !IsWindowVisible(g_pDisplayDlg->GetSafeHwnd()); }, kWaitMs))
          << Seen();
    }
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
}

// Against a module that answers at once, the transfer runs at full speed and the user's
// own clicks are taken: Quit asks, No closes the question and the transfer goes on, Quit
// and Yes end it.
TEST_F(NetUpgradeDialogTest, RealClicksAnswerDuringAFastTransfer) {
  TransferEndGate gate;
  ASSERT_NO_FATAL_FAILURE(OpenForFastUpdate(gate));
  RunDialog([&](HWND hDlg) {
    StartFastUpdate(hDlg);
    QuitWithClicksDuringTransfer(hDlg, [&] { return DspPieces(); }, gate);
  });
  m_pView->m_NetUpgrade.SetAfterWrite(nullptr);
  EXPECT_TRUE(BoxShown(kQuitQuestion)) << Boxes();
  EXPECT_TRUE(BoxShown("The firmware update failed!")) << Boxes();
  EXPECT_EQ(0, g_bUpgradeMode);
  m_Server.WithDevice([](CSimDevice &d) { EXPECT_FALSE(d.Firmware().Finished()); });
}

// A module answers pings before it takes connects (it is still starting): the program
// tries again as the watchdog announces the module again, and connects once it takes
// them; the refused attempts show no failure.
TEST_F(NetUpgradeDialogTest, ModuleThatRefusesTheFirstConnectIsConnectedOnceItTakesThem) {
  OpenViewWithModule(false);
  // Ping, the connect's own ping, refused; the third ping comes only from the watchdog
  // looking again.
  ASSERT_TRUE(WaitFor([&] { return m_Ping.Calls() >= 3; }, 60000)) << m_Ping.Calls() << " pings " << Boxes();
  ASSERT_TRUE(m_Server.Start("127.0.0.1", g_nNetPort));
  EXPECT_TRUE(WaitNetOnline(60000)) << Boxes();
  EXPECT_FALSE(BoxShown(g_strWifiFailEn.GetString())) << Boxes();
}

// The dialog opened and closed without an update leaves the link as the user left it: the
// program does not connect by itself after it, and one press of Connect connects at once.
TEST_F(NetUpgradeDialogTest, ClosingTheDialogWithoutAnUpdateLeavesTheLinkAsTheUserLeftIt) {
  OpenNetView(true);
  PressConnect();
  ASSERT_TRUE(WaitFor([&] { return !m_pView->m_bConnected && g_nLinkType == KTV_LINK_NONE; }, 30000));
  CNet_Socket::SetAdapterQuery(&CountedAdapters::Query);
  RunDialog([&](HWND hDlg) {
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, 30000));
  });
  const int nAccepted = m_Server.Accepted();
  const int nLooks = CountedAdapters::Looks();
  // Two ticks of the watchdog: time for it to find the module and for the view to connect.
  ASSERT_TRUE(WaitFor([&] { return CountedAdapters::Looks() >= nLooks + 2; }, 30000));
  PumpFor(0);  // what the ticks posted runs
  EXPECT_EQ(0, m_pView->m_bConnected) << "connected by itself";
  EXPECT_EQ(nAccepted, m_Server.Accepted());
  PressConnect();
  EXPECT_TRUE(WaitNetOnline(60000)) << Boxes();
  EXPECT_EQ(nAccepted + 1, m_Server.Accepted());
  EXPECT_FALSE(BoxShown("No connection can be opened")) << Boxes();
}

// Cancelling a poll leaves no link type behind: the module that then comes back is found,
// connected and read as after start-up.
TEST_F(NetUpgradeDialogTest, CancelDuringThePollThenTheModuleComesBackAndIsRead) {
  OpenNetView(false);
  RunDialog([&](HWND hDlg) {
    StartPoll(hDlg);
    m_Ping.Set("on", false);  // the module goes altogether
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, 30000));
  });
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  ClearBoxes();
  ASSERT_TRUE(m_Server.Start("127.0.0.1", g_nNetPort));
  m_Ping.Set("on", true);
  EXPECT_TRUE(WaitNetOnline(60000)) << Boxes();
  m_Server.WithDevice([](CSimDevice &d) { EXPECT_TRUE(d.Firmware().Commands().empty()); });
}

// A cancelled update leaves nothing of it set while its failure box shows, and the
// watchdog runs again: the module announced while the box is up gets a normal link, whose
// hello is answered and whose reads follow, before the user has closed the box.
TEST_F(NetUpgradeDialogTest, AModuleAnnouncedWhileACancelledUpdatesBoxShowsIsConnectedAndRead) {
  OpenNetView(true);
  const char *const kCancelled = "The firmware update failed!";
  CTestHooks::SetMessageBoxAnswer([this, kCancelled](const CString &text, UINT nType) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Boxes.push_back(text.GetString());
    if (text == kCancelled) return 0;  // shown, and closed by the user below
    return (nType & 0xF) == MB_YESNO ? IDYES : IDOK;
  });
  const HWND hView = m_pView->GetSafeHwnd();
  const DWORD dwUi = GetCurrentThreadId();
  // The box closes itself after two seconds; a busy machine may take longer to step the
  // link: its time-out waits until the steps were seen, then the user closes it.
  BoxTimeoutHold hold;
  ASSERT_TRUE(hold.Hooked());
  BoxTimeoutHold::bHold = true;
  RunDialog([&](HWND hDlg) {
    m_Server.WithDevice([](CSimDevice &d) { d.Firmware().Clear(); });
    drv::SetText(hDlg, 1882, ImageFile(MakeFirmwareFile(SIM_FW_DSP_MCU, 100)));
    drv::Click(hDlg, 1881);
    ASSERT_TRUE(drv::WaitUntil([&] {
      int n = 0;
      m_Server.WithDevice([&](CSimDevice &d) { n = d.Firmware().Count(KTV_FW_DSP_DATA); });
      return n > 20;
    }, kWaitMs)) << "the transfer under way " << Boxes();
    ClickShown(GetDlgItem(hDlg, 1891));  // Quit, answered Yes
    HWND hBox = nullptr;
    ASSERT_TRUE(drv::WaitUntil([&] { return (hBox = finder::ShownDialogWith(finder::OfThread(dwUi), IDOK, hDlg)); },
                               kWaitMs)) << "the cancel's failure box " << Boxes();
    EXPECT_EQ(0, g_bUpgradeMode);
    EXPECT_EQ(0, g_bUpgradeCancel);
    EXPECT_EQ(0, g_bUpgradePolling);
    EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
    CPing_Net_Thread *pWatchdog = m_pView->m_NetSocket.GetWatchdog();
    EXPECT_TRUE(pWatchdog && pWatchdog->GetTimerId() != 0) << "the watchdog's timer";
    size_t nMark = 0;
    m_Server.WithDevice([&](CSimDevice &d) { nMark = d.Log().Lines().size(); });
    ::PostMessageW(hView, WM_NET_DEVICE_FOUND, 0, 0);
    // The hello answered, and the requests after it sent.
    std::vector<std::string> keys;
    const bool bStepped = drv::WaitUntil([&] {
      std::vector<std::string> lines;
      m_Server.WithDevice([&](CSimDevice &d) { lines = d.Log().Lines(); });
      if (lines.size() < nMark)
        return false;
      keys = FrameKeys(std::vector<std::string>(lines.begin() + nMark, lines.end()), false);
      return keys.size() >= 2 && keys[0] == "A2 00 09 CC 00" && keys[1] != keys[0];
    }, kWaitMs);
    EXPECT_TRUE(bStepped) << "the link's hello and its next request, with the box up; sent " << keys.size()
                          << (keys.empty() ? "" : ", first " + keys[0]);
    EXPECT_TRUE(IsWindowVisible(hBox)) << "the box closed before the link stepped";
    BoxTimeoutHold::bHold = false;
    ClickShown(GetDlgItem(hBox, IDOK));
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  BoxTimeoutHold::bHold = false;
  EXPECT_TRUE(BoxShown(kCancelled)) << Boxes();
  EXPECT_TRUE(WaitNetOnline(60000)) << Boxes();
}

// An attempt of the poll whose ping hangs runs off the dialog's thread: Cancel closes the
// dialog while the probe still hangs (its limit, ten minutes, is far off), and the hanging
// probe is ended.
TEST_F(NetUpgradeDialogTest, CancelAnswersWhileAnAttemptHangs) {
  const int kPingLimitMs = 600000;
  OpenNetView(false, kPingLimitMs);
  bool bGone = false;
  RunDialog([&](HWND hDlg) {
    StartPoll(hDlg);
    m_Ping.Set("hang", true);
    EXPECT_TRUE(drv::WaitUntil([&] { return m_Ping.Has("hung"); }, 60000)) << "an attempt's probe hanging";
    drv::Click(hDlg, 1891);
    bGone = drv::WaitGone(hDlg, 60000);
    m_Ping.Set("hang", false);  // the watchdog pings again after the dialog
  });
  EXPECT_TRUE(bGone) << "the dialog stayed while an attempt's probe hung (60 s; the probe's limit is "
                     << kPingLimitMs / 1000 << " s)";
  ExpectCleanEnd();
}

// With the attempts on the poll thread the poll keeps its bound: 20 quiet attempts, then
// the 21st reports its failure, 21 ticks of 500 ms after the start. A timer never ticks
// early, so the failure cannot come sooner however busy the machine; the wait for it only
// proves that the poll ends.
TEST_F(NetUpgradeDialogTest, PollGivesUpAfterItsTwentyFirstAttempt) {
  OpenNetView(false);
  ClearBoxes();
  DWORD dwElapsed = 0;
  RunDialog([&](HWND hDlg) {
    drv::SetText(hDlg, 1882, ImageFile(MakeFirmwareFile(SIM_FW_MCU_ONLY, 60)));
    const DWORD dwStart = GetTickCount();
    drv::Click(hDlg, 1881);
    EXPECT_TRUE(WaitBox("The firmware update failed", 120000)) << Boxes();
    dwElapsed = GetTickCount() - dwStart;
    EXPECT_EQ("The firmware update failed", drv::GetText(hDlg, 1886));
    EXPECT_TRUE(Idle());
    drv::Click(hDlg, 1891);
    EXPECT_TRUE(drv::WaitGone(hDlg, 30000));
  });
  EXPECT_GE(dwElapsed, 10000u) << "the failure came before the 21st tick";
  EXPECT_TRUE(BoxShown(g_strWifiFailEn.GetString()));
}

}  // namespace
