// The main view's link lost or refused: a foreign or silent processor, a wrong version or
// hello, the module gone during a read's question, and the view without a device.
#include "tests/e2e/ViewLinkFixture.h"

namespace {

TEST_F(ViewLinkTest, AWrongMajorVersionClosesTheLinkAndShowsTheRange) {
  m_Server.WithDevice([](CSimDevice &d) { d.SetVersion("VOZO-ZI2.00"); });
  ASSERT_TRUE(WaitFor([&] { return m_pCloser->Saw("PPGT-MV2.01 to PPGT-MV2.99"); }, 30000));
  EXPECT_EQ(0, m_pView->m_bConnected);
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_EQ(0, QueueCount());
  EXPECT_EQ(0, g_bDevOnline);
  EXPECT_EQ(std::string(12, ' '), std::string(g_szDevVersion, 12));
}

TEST_F(ViewLinkTest, AForeignDeviceIsClosedWithAMessage) {
  m_Server.WithDevice([](CSimDevice &d) { d.SetVersion("OTHER-X1.00"); });
  ASSERT_TRUE(WaitFor([&] { return m_pCloser->Saw("not a processor this program works with"); }, 30000));
  EXPECT_EQ(0, m_pView->m_bConnected);
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
}

TEST_F(ViewLinkTest, ASilentDeviceEndsTheLinkCleanlyAndComesBackWhenFoundAgain) {
  ASSERT_TRUE(WaitOnline());
  m_Server.WithDevice([](CSimDevice &d) { d.InjectFault(SIM_FAULT_SILENCE, 1000); });
  ASSERT_TRUE(WaitFor([&] { return m_pView->m_bConnected == 0; }, 30000));
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_EQ(0, g_bNetConnected);
  EXPECT_EQ(0, g_bDevOnline);
  EXPECT_EQ(0, g_bBusy);
  EXPECT_EQ(0, QueueCount());
  EXPECT_FALSE(m_pView->IsIoThreadAlive());
  ASSERT_TRUE(WaitFor([&] { return m_pCloser->Saw("Connection failure!"); }, 30000));

  // The module leaves the subnet and comes back answering: found and read again.
  m_Server.WithDevice([](CSimDevice &d) { d.ClearFaults(); });
  FakeAdapters::Set({});
  ASSERT_TRUE(WaitFor([&] { return m_pView->m_NetSocket.IsLinkUp() == 0; }, 30000));
  const size_t nMark = Mark();
  FakeAdapters::Set({{"127.0.0.1", "255.0.0.0"}});
  ASSERT_TRUE(WaitOnline(20000));
  std::vector<std::string> again = KeysSince(nMark);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(Sys("A2", 0, 204), again.front());
}

// The view connects only once this thread runs its messages, so the fault is in place
// before the hello goes out. Giving up takes two sends, each followed by a receive step
// and a reconnect's pause (6 s in all), and a ping for every connect: a starved machine
// needs several times that.
TEST_F(ViewLinkTest, AHelloAnsweredWithSomethingElseEndsTheLinkWithTheFailureText) {
  size_t nSeenBefore = 0;
  m_Server.WithDevice([&](CSimDevice &d) {
    nSeenBefore = d.Log().Lines().size();
    d.InjectFault(SIM_FAULT_WRONG_CHANNEL, 1000);
  });
  ASSERT_EQ(0u, nSeenBefore) << "a frame reached the simulator before its fault was set";
  ASSERT_TRUE(WaitFor([&] { return m_pCloser->Saw("Connection failure!"); }, 180000, "the link's failure box"))
      << OnlineState();
  EXPECT_EQ(0, m_pView->m_bConnected);
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_EQ(Expect({"A2 00 09 CC 00", "A2 00 09 CC 00"}), Keys(true)) << "sent twice, then given up";
}

// The module goes while the read's range question is up: the answer finds the link gone,
// and the read is dropped. The program counts as offline: a language switch draws the
// unconnected face.
TEST_F(ViewLinkTest, ALinkLostWhileTheReadsQuestionIsUpDropsTheRead) {
  ASSERT_TRUE(WaitOnline());
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  m_Server.WithDevice([](CSimDevice &d) { reinterpret_cast<DEVICE_IMAGE *>(d.Image(0))->out[0].wLevel = 640; });
  StopTheModuleWhenAsked("Data exception");
  ClickConnect();
  // Checked here, the handler that asked has returned.
  ASSERT_TRUE(WaitFor([&] { return m_pCloser->Saw("Data exception") && !m_pView->m_bConnected; }, 90000,
                      "the question and the link's end"));
  EXPECT_TRUE(m_pCloser->Saw("Connection failure!"));
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_EQ(0, g_bDevOnline);
  EXPECT_EQ(0, g_bBusy);
  EXPECT_STREQ(g_strNotConnEn.GetString(), m_pView->m_stcLink.GetWindowText().GetString());
  m_pView->ToggleLanguage(TRUE);
  EXPECT_STREQ(g_strNotConnCn.GetString(), m_pView->m_stcLink.GetWindowText().GetString());
  m_pView->ToggleLanguage(TRUE);
  EXPECT_STREQ(g_strNotConnEn.GetString(), m_pView->m_stcLink.GetWindowText().GetString());
}

// The read's own round finds nothing beyond range in the outputs, but the input page,
// open under the read, meets a music input's band gain its spin does not take and asks.
// The module goes while that question is up: the program counts as offline.
TEST_F(ViewLinkTest, ALinkLostWhileAnOpenPageAsksForTheReadLeavesTheProgramOffline) {
  ASSERT_TRUE(WaitOnline());
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  ASSERT_TRUE(m_pView->OpenInputPage());
  m_Server.WithDevice([](CSimDevice &d) {
    for (MUSIC_BLOCK &music : reinterpret_cast<DEVICE_IMAGE *>(d.Image(0))->music)
      music.band[0].wGain = 400 + 350;  // +15 dB, beyond the page's +12
  });
  StopTheModuleWhenAsked("Data exception");
  ClickConnect();
  ASSERT_TRUE(WaitFor([&] { return m_pCloser->Saw("Data exception") && !m_pView->m_bConnected; }, 90000,
                      "the question and the link's end"));
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_EQ(0, g_bDevOnline);
  EXPECT_EQ(0, g_bBusy);
}

// The view takes input again as soon as the read is done: a click on Connect at that
// moment closes the link (it was lost while the progress window waited for its tick).
TEST_F(ViewLinkTest, AClickOnConnectAsTheReadEndsIsTaken) {
  ASSERT_TRUE(WaitOnline());
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  MoveToCentre(m_pView->m_btnConnect);
  ClickConnect();
  ASSERT_TRUE(WaitFor([&] { return Online(); }, 60000, "the read done")) << OnlineState();
  const BOOL bEnabled = m_pView->IsWindowEnabled();
  LeftDown();
  LeftUp();
  EXPECT_TRUE(WaitFor([&] { return !m_pView->m_bConnected && g_nLinkType == KTV_LINK_NONE; }, 20000,
                      "the link closed by the click"))
      << "the view took input at the read's end: " << bEnabled;
}

// A connect that failed leaves no link while its box shows: the module, announced again
// while the box is up, is connected rather than refused until an announce that never comes.
TEST_F(ViewLinkTest, AModuleAnnouncedWhileAFailedConnectsBoxShowsIsConnected) {
  ASSERT_TRUE(WaitOnline());
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  m_Server.Stop();  // the module refuses connects
  const HWND hView = m_pView->GetSafeHwnd();
  std::atomic<int> nLinkInBox{-1};
  std::atomic<bool> bConnectedInBox{false};
  m_pCloser->BeforeAnswering("Connection failure!", [&] {
    nLinkInBox = g_nLinkType;
    if (!m_Server.Start())
      return;
    g_nNetPort = m_Server.Port();
    ::PostMessageW(hView, WM_NET_DEVICE_FOUND, 0, 0);
    const DWORD dwStart = GetTickCount();
    while (!m_pView->m_bConnected && GetTickCount() - dwStart < 30000)
      Sleep(10);
    bConnectedInBox = m_pView->m_bConnected != 0;
  });
  ClickConnect();
  EXPECT_EQ(KTV_LINK_NONE, nLinkInBox.load()) << "the link type while the failure box showed";
  EXPECT_TRUE(bConnectedInBox.load()) << "the module announced while the box showed was connected";
  EXPECT_TRUE(WaitOnline(30000));
}

// Every hello brings a version reply; only a link's first starts the full read, so a
// second one held back until the read is done (a reconnect's hello) reads nothing again.
TEST_F(ViewLinkTest, ALateSecondVersionReplyOfTheSameLinkReadsNothingAgain) {
  ASSERT_TRUE(WaitOnline());
  ASSERT_TRUE(WaitQuiet());
  const size_t nMark = Mark();
  m_pView->PostMessage(WM_DEVICE_VERSION, 0, 0);  // the engine's notice of the late reply
  PumpFor(0);
  EXPECT_TRUE(WaitQuiet(30000));  // a read it queued would go out before the status read
  EXPECT_EQ(std::vector<std::string>{}, KeysSince(nMark)) << "a second full read";
}

TEST_F(ViewWithoutDeviceTest, TheStatusReportTakesTheSourceAndLeavesTheInputModeAlone) {
  m_pView->m_bConnected = 1;
  g_SysBlock.pc_source_set[0] = 1;
  g_nCurSource = 1;
  g_SysBlock.pc_source_set[4] = 3;
  g_nSysItem3[14] = 2;
  g_nSysItem3[15] = 9;  // left from a longer report: not the input mode
  m_pView->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(2, g_SysBlock.pc_source_set[0]);
  EXPECT_EQ(2, g_nCurSource);
  EXPECT_EQ(3, g_SysBlock.pc_source_set[4]);
  // Another length is not the status report.
  g_nSysItem3[14] = 0;
  m_pView->SendMessage(WM_DEVICE_STATUS, 0, 14);
  EXPECT_EQ(2, g_nCurSource);
  // Right after the user picked a source, the first differing report only clears the mark.
  m_pView->m_bSourcePending = 1;
  m_pView->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(2, g_nCurSource);
  EXPECT_EQ(0, m_pView->m_bSourcePending);
  m_pView->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(0, g_nCurSource);
  // Only the four sources 0..3 are taken from the report's byte.
  for (int nBad : {4, 6, 200, 255}) {
    g_nSysItem3[14] = nBad;
    m_pView->SendMessage(WM_DEVICE_STATUS, 0, 15);
    EXPECT_EQ(0, g_nCurSource) << nBad;
    EXPECT_EQ(0, g_SysBlock.pc_source_set[0]) << nBad;
  }
  g_nSysItem3[14] = 3;
  m_pView->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(3, g_nCurSource);
  // With no link a report is ignored.
  m_pView->m_bConnected = 0;
  g_nSysItem3[14] = 1;
  m_pView->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(3, g_nCurSource);
  EXPECT_EQ(3, g_SysBlock.pc_source_set[0]);
}

TEST_F(ViewWithoutDeviceTest, AVersionReplyAfterTheUserClosedTheLinkIsIgnored) {
  BoxAnswerer boxes(GetCurrentThreadId());
  ASSERT_EQ(0, m_pView->m_bConnected);
  const int nLinkType = g_nLinkType;
  // The accepted tag: no reads are queued and the device is not taken as ready.
  std::memcpy(g_szDevVersion, "VOZO-ZI1.00", 11);  // the accepted tag
  g_bDevOnline = 0;
  m_pView->SendMessage(WM_DEVICE_VERSION, 0, 0);
  EXPECT_EQ(0, g_bDevOnline);
  EXPECT_EQ(0, QueueCount());
  EXPECT_EQ(0, g_bBusy);
  // Another product's tag: nothing is opened through the connect button, no box shows.
  std::memcpy(g_szDevVersion, "XXXXXXXXXXX", 11);
  m_pView->SendMessage(WM_DEVICE_VERSION, 0, 0);
  PumpFor(0);  // what the notice posted runs
  EXPECT_EQ(0, m_pView->m_bConnected);
  EXPECT_EQ(nLinkType, g_nLinkType);
  EXPECT_EQ(0, QueueCount());
  EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace
