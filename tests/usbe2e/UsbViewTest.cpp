// The view's USB side against the simulator through pipe stand-ins: discovery by the
// processor's identity and the in-use list, the automatic connection with its handshake
// and full read, an edit on the wire, bulk transfers, the connect button, devices that
// arrive or leave, and the time limits of a silent processor.
#include "tests/usbe2e/UsbViewFixture.h"

#include "app/INIT.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "tests/e2e/FrameKeys.h"

namespace {

const DWORD kOnlineMs = 60000;

TEST_F(UsbViewTest, AutoConnectTakesOnlyTheProcessorAndReadsEverything) {
  UsbStandIn &oldRelease = AddStandIn("0483:5750:0100");
  UsbStandIn &otherProduct = AddStandIn("0483:5751:0200");
  UsbStandIn &otherVendor = AddStandIn("0484:5750:0200");
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_EQ(KTV_LINK_USB, g_nLinkType);
  EXPECT_EQ(proc.pipe.Path(), std::string(g_strHidPath));
  EXPECT_EQ(1, g_arrHidPaths.GetSize());
  for (UsbStandIn *p : {&oldRelease, &otherProduct, &otherVendor})
    EXPECT_EQ(0, p->pipe.Opens());
  EXPECT_EQ(std::vector<std::string>{proc.pipe.Path()}, InUse());

  const std::vector<SimFrame> frames = proc.Frames();
  EXPECT_TRUE(StartsWithHandshake(frames));
  EXPECT_EQ(4, BlockReads(frames, KTV_CAT_MUSIC));
  EXPECT_EQ(12, BlockReads(frames, KTV_CAT_OUTPUT));
  EXPECT_EQ(0, proc.pipe.BadReports());  // every report 65 bytes
  EXPECT_EQ(0, MessageBoxesWith("failure"));
}

TEST_F(UsbViewTest, OneEditGoesOutAsOneWrite) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  // What the read sends back goes out before the edit: the level items (the factory data
  // hold other speaker codes in them than in the slots), the right outputs copied from the
  // left ones with the master muted, and the name, "Custom" since that copy.
  ASSERT_TRUE(WaitLinkQuiet(proc));
  EXPECT_EQ(KTV_OUT_COUNT, CountFrames(proc.Frames(), [](const SimFrame &f) {
              return f.IsWrite(KTV_CAT_OUTPUT) && f.nItem == 31;
            }));
  const int nBefore = proc.FrameCount();
  m_pView->m_pKtvData->GetOutput(3)->SetLevel(450);
  ASSERT_TRUE(WaitLinkQuiet(proc));
  // The level item once, and nothing else: the name is "Custom" already.
  std::vector<std::string> writes = proc.KeysSince(nBefore);
  writes.erase(std::remove_if(writes.begin(), writes.end(),
                              [](const std::string &k) { return k.compare(0, 2, "A1") != 0; }),
               writes.end());
  EXPECT_EQ(std::vector<std::string>{"A1 00 04 03 1F"}, writes);
  short nLevel = 0;
  proc.pipe.WithDevice([&](CSimDevice &d) {
    memcpy(&nLevel, d.Block(0, KTV_CAT_OUTPUT, 3) + 31 * 8 + 2, sizeof(nLevel));
  });
  EXPECT_EQ(450, nLevel);
}

TEST_F(UsbViewTest, BulkTransfersRunOverUsb) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  // All stored presets read back (96 blocks), then the current data written as preset 2.
  m_pView->QueueReadAllPresets();
  ASSERT_TRUE(WaitFor([] { return !g_bBusy; }, 30000));
  std::vector<SimFrame> frames = proc.Frames();
  EXPECT_EQ(96, CountFrames(frames, [](const SimFrame &f) {
              return f.nType == KTV_FRAME_READ && f.nPreset >= 1 && f.nPreset <= 6 &&
                     (f.nCategory == KTV_CAT_MUSIC || f.nCategory == KTV_CAT_OUTPUT);
            }));
  const int nBefore = static_cast<int>(frames.size());
  m_pView->SendPreset(2, TRUE);
  ASSERT_TRUE(WaitFor([] { return !g_bBusy; }, 30000));
  frames = proc.Frames();
  frames.erase(frames.begin(), frames.begin() + nBefore);
  EXPECT_EQ(12, CountFrames(frames, [](const SimFrame &f) { return f.IsWrite(KTV_CAT_OUTPUT) && f.nPreset == 2; }));
  EXPECT_TRUE(m_pView->m_bConnected);
  EXPECT_EQ(0, proc.pipe.BadReports());
}

TEST_F(UsbViewTest, APathHeldByAnotherCopyIsSkipped) {
  UsbStandIn &first = AddStandIn();
  UsbStandIn &second = AddStandIn();
  RegisterInUse(first.pipe.Path());
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_EQ(second.pipe.Path(), std::string(g_strHidPath));
  EXPECT_EQ(0, first.pipe.Opens());
  EXPECT_EQ(2u, InUse().size());
}

TEST_F(UsbViewTest, AScanWithoutProcessorEmptiesTheInUseList) {
  UsbStandIn &other = AddStandIn("0483:5750:0201");
  RegisterInUse("\\\\?\\hid#vid_0483&pid_5750#stale");
  OpenView();
  ASSERT_TRUE(WaitFor([] { return InUse().empty(); }, 30000));
  ASSERT_TRUE(WaitAutoConnectTried());
  EXPECT_FALSE(m_pView->m_bConnected);
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_EQ(0, other.pipe.Opens());
  EXPECT_EQ(0u, CTestHooks::MessageBoxTexts().size()) << MessageBoxList();  // the automatic connection says nothing
}

TEST_F(UsbViewTest, ConnectButtonClosesTheLinkAndOpensTheOneFreeProcessor) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);
  EXPECT_FALSE(m_pView->m_bConnected);
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_FALSE(g_bDevOnline);
  EXPECT_TRUE(InUse().empty());
  EXPECT_EQ(proc.pipe.Path(), std::string(g_strHidPath));  // kept for the next connect
  ASSERT_TRUE(WaitFor([&] { return !proc.pipe.HasClient(); }, 30000));
  ASSERT_TRUE(proc.pipe.WaitListening(2000));

  proc.pipe.WithDevice([](CSimDevice &d) { d.Log().Clear(); });
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // one processor: no popup
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_TRUE(StartsWithHandshake(proc.Frames()));
  EXPECT_EQ(2, proc.pipe.Opens());
}

// The simulator's own image links left and right outputs; outputs 4 and 5 are a pair of
// tweeters. Output 4 holds a high-pass slope beyond the filter's codes: the first read
// brings it into range (one question), keeps the tweeter's high-pass on and copies output
// 4 onto 5. A read of the same processor again then writes nothing back: no filter, no
// band, no block, no master-output mute. (Before, output 4 showed its slope as off while
// the processor kept the code, and every read wrote output 5 twice with the master muted;
// and now and then the change scanner sent a band that the read was still loading.)
TEST_F(UsbViewTest, AReadAgainOfTheSameProcessorWritesNothing) {
  UsbStandIn &proc = AddStandIn();
  proc.pipe.WithDevice([](CSimDevice &d) {
    reinterpret_cast<DEVICE_IMAGE *>(d.Image(0))->out[4].xover.byHpfSlope = 14;
  });
  CTestHooks::AnswerMessageBox("Data exception", IDNO);
  // Once the link is quiet: the writes since the log was last cleared, but for the group
  // name, which every read ends with: those it counts.
  int nNameWrites = 0;
  auto quietWrites = [&] {
    std::vector<std::string> writes;
    EXPECT_TRUE(WaitLinkQuiet(proc, 20000));
    nNameWrites = 0;
    for (const std::string &key : proc.KeysSince(0)) {
      if (key == "A1 00 09 00 00")
        ++nNameWrites;
      else if (key.compare(0, 2, "A1") == 0)
        writes.push_back(key);
    }
    return writes;
  };
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_FALSE(quietWrites().empty()) << "the first read repairs and copies";
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // close
  ASSERT_TRUE(WaitFor([&] { return !proc.pipe.HasClient() && proc.pipe.IsListening(); }, 30000));
  proc.pipe.WithDevice([](CSimDevice &d) { d.Log().Clear(); });
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // open and read again
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_EQ(std::vector<std::string>(), quietWrites());
  EXPECT_EQ(1, nNameWrites) << "the name once, not at each speaker-code reply";
  proc.pipe.WithDevice([](CSimDevice &d) {
    const DEVICE_IMAGE *pDev = reinterpret_cast<const DEVICE_IMAGE *>(d.Image(0));
    EXPECT_EQ(7, pDev->out[4].xover.byHpfSlope) << "the tweeter's high-pass on, not off";
    EXPECT_EQ(0, memcmp(&pDev->out[4].xover, &pDev->out[5].xover, sizeof(XOVER_ITEM)));
  });
}

TEST_F(UsbViewTest, ConnectButtonWithNothingToOpenSaysSo) {
  OpenView();
  ASSERT_TRUE(WaitAutoConnectTried());
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);
  EXPECT_EQ(1, MessageBoxesWith("No connection can be opened"));
  EXPECT_FALSE(m_pView->m_bConnected);
}

TEST_F(UsbViewTest, AnArrivingProcessorIsConnectedAndOtherDevicesAreNot) {
  UsbStandIn &proc = AddStandIn("", false);  // listed, but not there yet
  UsbStandIn &other = AddStandIn("046d:c077:0200");
  OpenView();
  ASSERT_TRUE(WaitAutoConnectTried());  // it found nothing to open
  EXPECT_FALSE(m_pView->m_bConnected);
  EXPECT_EQ(0u, CTestHooks::MessageBoxTexts().size()) << MessageBoxList();

  EXPECT_EQ(TRUE, SendDeviceChange(DBT_DEVICEARRIVAL, other.pipe.Path()));
  PumpFor(0);  // the notice was handled as it was sent
  EXPECT_EQ(0, other.pipe.Opens());
  EXPECT_FALSE(m_pView->m_bConnected);

  Serve(proc);
  EXPECT_EQ(TRUE, SendDeviceChange(DBT_DEVICEARRIVAL, proc.pipe.Path()));
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_EQ(std::vector<std::string>{proc.pipe.Path()}, InUse());
  // A second arrival while connected is ignored.
  SendDeviceChange(DBT_DEVICEARRIVAL, proc.pipe.Path());
  EXPECT_EQ(1, proc.pipe.Opens());
}

TEST_F(UsbViewTest, RemovalDropsOnlyTheOpenProcessor) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));

  // A mouse leaves: the link goes on exchanging frames.
  EXPECT_EQ(TRUE, SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, "\\\\?\\hid#vid_046d&pid_c077#7&1a2b&0&0000#{4d1e55b2}"));
  const int nFrames = proc.FrameCount();
  ASSERT_TRUE(WaitFor([&] { return proc.FrameCount() > nFrames + 2; }, 30000));
  EXPECT_TRUE(m_pView->m_bConnected);
  EXPECT_EQ(1, proc.pipe.Opens());

  // The processor leaves (the system's path may differ in case).
  CString strUpper(proc.pipe.Path().c_str());
  strUpper.MakeUpper();
  EXPECT_EQ(TRUE, SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, strUpper.GetString()));
  EXPECT_FALSE(m_pView->m_bConnected);
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_TRUE(g_strHidPath.IsEmpty());
  EXPECT_TRUE(InUse().empty());
  EXPECT_EQ(1, MessageBoxesWith("Connection failure!"));
}

// A failure of a link closed since, still queued (the I/O thread may post one in each
// cycle until it is stopped), does not end the link that the processor's arrival opened
// in the meantime.
TEST_F(UsbViewTest, AFailureOfAClosedLinkLeavesTheNextLinkUp) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  const int nFirstLink = m_pView->m_nLinkGeneration;
  EXPECT_EQ(TRUE, SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, proc.pipe.Path()));
  ASSERT_FALSE(m_pView->m_bConnected);
  m_pView->PostMessage(WM_LINK_FAILED, static_cast<WPARAM>(nFirstLink), 0);
  ASSERT_TRUE(proc.pipe.WaitListening(30000));
  EXPECT_EQ(TRUE, SendDeviceChange(DBT_DEVICEARRIVAL, proc.pipe.Path()));
  ASSERT_TRUE(m_pView->m_bConnected);
  PumpFor(0);  // the queued copy
  EXPECT_TRUE(m_pView->m_bConnected);
  EXPECT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_EQ(2, proc.pipe.Opens());
}

// A processor that takes the factory reset answers and restarts: it leaves USB, and the
// system's removal notice reaches the view before the view has handled the posted
// answer (held here: nothing is pumped from the reset until the removal is handled).
// That is said as the restart it is, neither as no answer nor as a failed connection,
// and the processor is read again when it is back.
TEST_F(UsbViewTest, ARemovalAfterTheResetWasTakenIsARestart) {
  UsbStandIn &proc = AddStandIn();
  proc.pipe.WithDevice([](CSimDevice &d) { d.SetRestartsAfterReset(true); });
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  ASSERT_TRUE(WaitLinkQuiet(proc));
  const int nMark = proc.FrameCount();
  CTestHooks::AnswerDialog(CINIT::IDD, IDOK);  // the question, answered OK
  m_pView->SendMessage(WM_COMMAND, ID_SYSTEM_FACTORY_RESET, 0);
  const HWND hView = m_pView->GetSafeHwnd();
  bool bPosted = false;
  for (DWORD t0 = GetTickCount(); !bPosted && GetTickCount() - t0 < 60000; Sleep(5)) {
    MSG msg;
    bPosted = PeekMessageW(&msg, hView, WM_FACTORY_RESET_RESULT, WM_FACTORY_RESET_RESULT, PM_NOREMOVE) != FALSE;
  }
  ASSERT_TRUE(bPosted) << "gave up after 60 s waiting for the reset's answer in the view's queue";
  for (DWORD t0 = GetTickCount(); proc.pipe.Restarts() == 0 && GetTickCount() - t0 < 60000;)
    Sleep(5);
  ASSERT_EQ(1, proc.pipe.Restarts()) << "the processor left USB after its answer";
  SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, proc.pipe.Path());
  EXPECT_FALSE(m_pView->m_bConnected);
  ASSERT_TRUE(WaitFor([&] { return MessageBoxesWith("is restarting") > 0 || MessageBoxesWith("did not answer") > 0; },
                      30000, "the reset's message"));
  ASSERT_TRUE(WaitFor([&] { return !m_pView->IsIoThreadAlive(); }, 30000, "the I/O thread ended"));
  PumpFor(0);  // whatever it posted runs now
  EXPECT_EQ(1, MessageBoxesWith("The processor restored its factory settings and is restarting. It is read again "
                                "when it is back."))
      << MessageBoxList();
  EXPECT_EQ(0, MessageBoxesWith("did not answer")) << MessageBoxList();
  EXPECT_EQ(0, MessageBoxesWith("Connection failure!")) << MessageBoxList();

  // Back: found as any processor that arrives, and read again.
  ASSERT_TRUE(proc.pipe.WaitListening(60000));
  SendDeviceChange(DBT_DEVICEARRIVAL, proc.pipe.Path());
  ASSERT_TRUE(WaitOnline(60000));
  const std::vector<std::string> keys = proc.KeysSince(nMark);
  EXPECT_EQ(1, std::count(keys.begin(), keys.end(), std::string("A1 00 09 60 00"))) << "the reset, once";
  EXPECT_EQ(12, BlockReads(proc.Frames(), KTV_CAT_OUTPUT) - 12) << "the outputs read again";
}

TEST_F(UsbViewTest, ASilentProcessorEndsTheLinkAfterTheReportWait) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  proc.pipe.SetStalled(true);
  LARGE_INTEGER t0, t1;
  QueryPerformanceCounter(&t0);
  // The wait only proves that the link ends; a wait never ends early, so the lower bound
  // holds however busy the machine.
  ASSERT_TRUE(WaitFor([this] { return !m_pView->m_bConnected; }, 60000)) << "the link's end";
  QueryPerformanceCounter(&t1);
  const double dSeconds = double(t1.QuadPart - t0.QuadPart) / double(g_liPerfFreq.QuadPart);
  EXPECT_GT(dSeconds, 1.9);  // the 2000 ms wait for a report
  ASSERT_TRUE(WaitFor([&] { return !m_pView->IsIoThreadAlive(); }, 30000, "the I/O thread ended"));
  PumpFor(0);  // whatever it posted runs now
  EXPECT_EQ(1, MessageBoxesWith("Connection failure!"));  // once, whatever else was posted
  EXPECT_TRUE(InUse().empty());
  EXPECT_EQ(0, m_pView->m_Command.GetQueueCount());
}

}  // namespace

namespace {

// A processor that keeps talking without ever completing its reply.
TEST_F(UsbViewTest, AChattyProcessorEndsTheLinkAtTheTransactionLimit) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  proc.pipe.SetNoise(20, 300);  // a report without a frame every 300 ms before each reply
  LARGE_INTEGER t0, t1;
  QueryPerformanceCounter(&t0);
  // Each reply comes after 6 s of noise: without its limit the link would go on for ever,
  // so its end within the wait is the limit's; the lower bound holds however busy the
  // machine.
  ASSERT_TRUE(WaitFor([this] { return !m_pView->m_bConnected; }, 60000)) << "the link's end";
  QueryPerformanceCounter(&t1);
  const double dSeconds = double(t1.QuadPart - t0.QuadPart) / double(g_liPerfFreq.QuadPart);
  EXPECT_GT(dSeconds, 2.9);  // the 3 s of one transaction, tested after each report
  ASSERT_TRUE(WaitFor([&] { return !m_pView->IsIoThreadAlive(); }, 30000, "the I/O thread ended"));
  PumpFor(0);  // whatever it posted runs now
  EXPECT_EQ(1, MessageBoxesWith("Connection failure!"));
}

TEST_F(UsbViewTest, MenuItemUsbOpensAProcessorOrLeavesNoLinkType) {
  OpenView();  // nothing attached
  ASSERT_TRUE(WaitAutoConnectTried());
  m_pView->SendMessage(WM_COMMAND, 732, 0);
  EXPECT_EQ(1, MessageBoxesWith("Connection failure!"));
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_FALSE(m_pView->m_bConnected);
}

TEST_F(UsbViewTest, MenuItemUsbOpensTheFreeProcessor) {
  UsbStandIn &proc = AddStandIn("", false);
  OpenView();
  ASSERT_TRUE(WaitAutoConnectTried());  // not there at start
  Serve(proc);
  m_pView->SendMessage(WM_COMMAND, 732, 0);
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_EQ(KTV_LINK_USB, g_nLinkType);
  EXPECT_EQ(g_strConnEn, m_pView->m_stcLink.GetWindowText());
  EXPECT_EQ(0u, CTestHooks::MessageBoxTexts().size()) << MessageBoxList();
}

// One free processor and the network module found: the connection menu, "USB" and "WIFI".
TEST_F(UsbViewTest, OneProcessorAndTheNetworkOfferTheConnectionMenu) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // close
  ASSERT_TRUE(WaitFor([&] { return !proc.pipe.HasClient() && proc.pipe.IsListening(); }, 30000));
  // The module counts as found; its watchdog (which would ping and clear that) is ended.
  m_pView->m_NetSocket.StopWatchdog(FALSE);
  m_pView->m_NetSocket.SetLinkUp(1);
  {
    CPopupProbe probe(0);  // "USB"
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);
    probe.Join();
    EXPECT_EQ((std::vector<std::string>{"USB", "WIFI"}), probe.m_Texts);
    EXPECT_EQ((std::vector<UINT>{732, 733}), probe.m_Ids);
  }
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_EQ(2, proc.pipe.Opens());
  m_pView->m_NetSocket.SetLinkUp(0);
}

// Several free processors: one entry each, then the module's address when it is there;
// the entry picked opens that processor.
TEST_F(UsbViewTest, SeveralProcessorsOfferOneEntryEach) {
  UsbStandIn &first = AddStandIn();
  UsbStandIn &second = AddStandIn();
  UsbStandIn &third = AddStandIn();
  RegisterInUse(third.pipe.Path());  // another copy has it
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // close the first
  ASSERT_TRUE(WaitFor([&] { return !first.pipe.HasClient() && first.pipe.IsListening(); }, 30000));

  // The module counts as found; its watchdog (which would ping and clear that) is ended.
  m_pView->m_NetSocket.StopWatchdog(FALSE);
  m_pView->m_NetSocket.SetLinkUp(1);
  {
    CPopupProbe probe;  // cancelled
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);
    probe.Join();
    EXPECT_EQ((std::vector<std::string>{"USB1", "USB2", std::string(g_strDevAddr)}), probe.m_Texts);
    EXPECT_EQ((std::vector<UINT>{6600, 6601, 733}), probe.m_Ids);
  }
  m_pView->m_NetSocket.SetLinkUp(0);
  ASSERT_TRUE(WaitFor([&] { return !m_pView->m_bConnected; }, 30000, "the view offline"));
  EXPECT_FALSE(m_pView->m_bConnected);
  {
    CPopupProbe probe(1);  // "USB2"
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);
    probe.Join();
    EXPECT_EQ((std::vector<std::string>{"USB1", "USB2"}), probe.m_Texts);
  }
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_EQ(second.pipe.Path(), std::string(g_strHidPath));
  EXPECT_EQ(0, third.pipe.Opens());
}

TEST(StandInHidEnumTest, ListsThePathsWithTheirIdentities) {
  CStandInHidEnum e;
  EXPECT_FALSE(e.Parse(""));
  EXPECT_FALSE(e.Parse(" ; ;"));
  ASSERT_TRUE(e.Parse(" \\\\.\\pipe\\a ;\\\\.\\pipe\\b=0483:5750:0100;;\\\\.\\pipe\\c=bad"));
  CStringArray paths;
  ASSERT_TRUE(e.ListInterfaces(paths));
  ASSERT_EQ(3, paths.GetSize());
  EXPECT_EQ("\\\\.\\pipe\\a", paths[0]);
  EXPECT_EQ("\\\\.\\pipe\\b", paths[1]);
  EXPECT_EQ("\\\\.\\pipe\\c=bad", paths[2]);  // not an identity: part of the path
  HID_IDENTITY id{};
  ASSERT_TRUE(e.GetIdentity("\\\\.\\PIPE\\A", id));
  EXPECT_EQ(0x0483, id.wVendorId);
  EXPECT_EQ(0x5750, id.wProductId);
  EXPECT_EQ(0x0200, id.wVersion);
  ASSERT_TRUE(e.GetIdentity("\\\\.\\pipe\\b", id));
  EXPECT_EQ(0x0100, id.wVersion);
  EXPECT_FALSE(e.GetIdentity("\\\\.\\pipe\\x", id));
}

}  // namespace

namespace {

// An entry left behind by a copy that crashed does not lock its processor away from the
// connect button; a processor that another copy really holds stays with it.
TEST_F(UsbViewTest, AStaleEntryDoesNotLockTheProcessorAway) {
  UsbStandIn &proc = AddStandIn("", false);
  OpenView();
  ASSERT_TRUE(WaitAutoConnectTried());  // not there at start
  Serve(proc);
  RegisterInUse(proc.pipe.Path());
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  EXPECT_EQ(0u, CTestHooks::MessageBoxTexts().size()) << MessageBoxList();
  EXPECT_EQ(std::vector<std::string>{proc.pipe.Path()}, InUse());
}

TEST_F(UsbViewTest, AProcessorHeldByAnotherCopyStaysWithIt) {
  UsbStandIn &proc = AddStandIn();
  RegisterInUse(proc.pipe.Path());
  // The other copy: it holds the device open.
  HANDLE hOther = CreateFileW(Utf8ToWide(proc.pipe.Path().c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hOther);
  OpenView();
  ASSERT_TRUE(WaitAutoConnectTried());
  EXPECT_FALSE(m_pView->m_bConnected);
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);
  EXPECT_EQ(1, MessageBoxesWith("No connection can be opened"));
  EXPECT_FALSE(m_pView->m_bConnected);
  EXPECT_EQ(std::vector<std::string>{proc.pipe.Path()}, InUse());  // still the other copy's
  CloseHandle(hOther);
}

}  // namespace

namespace {

TEST_F(UsbViewTest, ReopenConnectsAgainAndRunsTheThread) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline(kOnlineMs));
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // close
  ASSERT_TRUE(WaitFor([&] { return !proc.pipe.HasClient() && proc.pipe.IsListening(); }, 30000));
  const int nFrames = proc.FrameCount();
  m_pView->SendMessage(WM_USB_REOPEN, 0, 0);
  EXPECT_TRUE(m_pView->m_bConnected);
  EXPECT_EQ(KTV_LINK_USB, g_nLinkType);
  ASSERT_TRUE(WaitFor([&] { return proc.FrameCount() > nFrames + 2; }, 30000));  // the thread runs
  EXPECT_EQ(2, proc.pipe.Opens());
}

}  // namespace
