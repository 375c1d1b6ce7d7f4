// The main view's link to the simulator: the handshake, the full read, edits, retries and
// bulk transfers, as the simulator's frame log shows them.
#include "tests/e2e/ViewLinkFixture.h"

// The application object, as Main.cpp makes it for the program.
CMVR512App theApp;

namespace {

TEST_F(ViewLinkTest, WatchdogFindsTheDeviceAndTheFullReadFillsImageAndChannels) {
  ASSERT_TRUE(WaitOnline()) << "connected " << m_pView->m_bConnected << " online " << g_bDevOnline;
  // Hello, version, then the 28 reads of the full read in the order given.
  std::vector<std::string> want = {Sys("A2", 0, 204), Sys("A2", 0, 4)};
  for (int p = 1; p <= 6; ++p)
    want.push_back(Sys("A2", p, 0));
  for (int item : {0, 52, 2, 5, 6, 7})
    want.push_back(Sys("A2", 0, item));
  AddBlocks(want, "A2", 0, 0x77);
  std::vector<std::string> got = Keys();
  got.resize(std::min(got.size(), want.size()));
  EXPECT_EQ(want, got);
  EXPECT_EQ(27, m_pView->m_nTransferCount);
  EXPECT_EQ(0, g_bAwaitHello);
  EXPECT_STREQ("VOZO-ZI1.05", std::string(g_szDevVersion, 11).c_str());
  EXPECT_TRUE(WaitFor([] { return !g_pDisplayDlg->IsWindowVisible(); }, 1000)) << "the progress dialog closes";
  EXPECT_EQ(500 + 37 * 4, g_CurImage.out[4].band[3].wFreq);
  std::string texts;
  for (HWND h = ::GetWindow(g_pDisplayDlg->GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    char sz[128] = {};
    ::GetWindowTextA(h, sz, sizeof(sz));
    texts += sz + std::string("|");
  }
  EXPECT_NE(std::string::npos, texts.find("End of data transmission|")) << texts;

  // The program's image is the simulator's, and the channel objects hold it.
  m_Server.WithDevice([&](CSimDevice &d) {
    const BYTE *pDev = d.Image(0);
    const BYTE *pMine = reinterpret_cast<const BYTE *>(&g_CurImage);
    EXPECT_EQ(0, memcmp(pDev + CSimDevice::MUSIC_OFS, pMine + CSimDevice::MUSIC_OFS,
                        CSimDevice::IMAGE_SIZE - CSimDevice::MUSIC_OFS));
    EXPECT_EQ(0, memcmp(pDev, pMine, 13)) << "the current name";
    for (int p = 1; p <= 6; ++p)
      EXPECT_EQ(0, memcmp(d.Image(p), g_PresetImage[p - 1].szName, 13)) << p;
    EXPECT_EQ(0, memcmp(d.System() + CSimDevice::SYS_SOURCE, g_SysBlock.pc_source_set, 8));
    EXPECT_EQ(0, memcmp(d.System() + CSimDevice::SYS_SPK, g_SysBlock.system_spk_type, 16));
  });
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    CKTV_OutData *pOut = m_pView->m_pKtvData->GetOutput(i);
    ASSERT_NE(nullptr, pOut);
    EXPECT_EQ(g_CurImage.out[i].byOn, pOut->GetOn()) << i;
    EXPECT_EQ(g_CurImage.out[i].band[3].wFreq, pOut->GetBand(3)->GetFreq()) << i;
  }
  // Idle: the status is read, nothing else goes out.
  const size_t nMark = Mark();
  EXPECT_TRUE(WaitFor([&] { return Keys(true).size() > nMark + 5; }, 30000, "six status reads"));
  EXPECT_TRUE(KeysSince(nMark).empty());
}

// A processor whose left and right outputs are linked and differ: the read copies each
// left output onto its partner once, the master output muted around the blocks. Read
// again, the partners are equal: nothing goes back and the master output stays on.
TEST_F(ViewLinkTest, ALinkedPairIsCopiedOnceAndAReadAgainWritesNothingBack) {
  ASSERT_TRUE(WaitOnline());
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  BYTE byMaster = 0;
  m_Server.WithDevice([&](CSimDevice &d) {
    byMaster = d.System()[CSimDevice::SYS_DATA + 6];
    DEVICE_IMAGE *pCur = reinterpret_cast<DEVICE_IMAGE *>(d.Image(0));
    reinterpret_cast<BYTE *>(pCur)[KTV_IMG_LOCK + 1] = 1;
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      pCur->out[i].band[8].wGain = static_cast<WORD>(500 + 9 * i);
  });
  size_t nMark = Mark();
  ClickConnect();
  ASSERT_TRUE(WaitOnline());
  ASSERT_EQ(1, g_bOutLinked);
  std::vector<std::string> want = {Sys("A1", 0, KTV_SYS_SYSTEM_DATA)};
  std::vector<int> targets;
  for (const SPEAKER_PAIR &pair : g_SpeakerPair) {
    if (pair.nFlag)
      targets.push_back(pair.nSlotB);
  }
  ASSERT_FALSE(targets.empty()) << "the device's speaker codes make pairs";
  std::sort(targets.begin(), targets.end());
  for (int t : targets)
    want.push_back(Key("A1", 0, KTV_CAT_OUTPUT, t, 0));
  want.push_back(Sys("A1", 0, KTV_SYS_SYSTEM_DATA));
  auto writesSince = [&](size_t n) {
    std::vector<std::string> v;
    for (const std::string &k : WithoutNameWrites(KeysSince(n))) {
      if (k.compare(0, 2, "A1") == 0)
        v.push_back(k);
    }
    return v;
  };
  EXPECT_EQ(want, writesSince(nMark));
  m_Server.WithDevice([&](CSimDevice &d) {
    const DEVICE_IMAGE *pDev = reinterpret_cast<const DEVICE_IMAGE *>(d.Image(0));
    for (const SPEAKER_PAIR &pair : g_SpeakerPair) {
      if (pair.nFlag) {
        EXPECT_EQ(pDev->out[pair.nSlotA].band[8].wGain, pDev->out[pair.nSlotB].band[8].wGain) << pair.nSlotB;
      }
    }
    EXPECT_EQ(byMaster, d.System()[CSimDevice::SYS_DATA + 6]) << "the master output as it was";
  });

  ASSERT_NO_FATAL_FAILURE(CloseLink());
  nMark = Mark();
  ClickConnect();
  ASSERT_TRUE(WaitOnline());
  EXPECT_EQ(std::vector<std::string>(), writesSince(nMark));
}

TEST_F(ViewLinkTest, AnEditIsOneWriteAndAFarBandMoveGoesInOctaveSteps) {
  ASSERT_TRUE(WaitOnline());
  CKTV_OutData *pOut = m_pView->m_pKtvData->GetOutput(4);
  // The first edit of the data read from a named preset also renames it "Custom".
  std::vector<std::string> got = Run([&] { pOut->SetLevel(static_cast<short>(pOut->GetLevel() - 30)); });
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ("A1 00 04 04 1F", got[0]);
  EXPECT_EQ(WithoutNameWrites(got), Expect({"A1 00 04 04 1F"}));
  EXPECT_STREQ("Custom", g_CurImage.szName);
  got = Run([&] { pOut->SetLevel(static_cast<short>(pOut->GetLevel() + 7)); });
  EXPECT_EQ(Expect({"A1 00 04 04 1F"}), got);
  m_Server.WithDevice([&](CSimDevice &d) {
    EXPECT_EQ(0, memcmp(d.Block(0, KTV_CAT_OUTPUT, 4), &g_CurImage.out[4], sizeof(OUT_BLOCK)));
  });

  // Band 2 of output 1 from its place to 16 times the frequency: one octave per send.
  CFilter *pBand = m_pView->m_pKtvData->GetOutput(1)->GetBand(2);
  const int nFrom = pBand->GetFreq();
  const int nTo = nFrom * 16 > 20000 ? 20000 : nFrom * 16;
  const size_t nMark = Mark();
  pBand->SetFreq(nTo, TRUE);
  ASSERT_TRUE(WaitQuiet());
  std::vector<std::string> lines;
  m_Server.WithDevice([&](CSimDevice &d) { lines = d.Log().Lines(); });
  std::vector<int> freqs;
  for (size_t i = nMark; i < lines.size(); ++i) {
    if (FrameKey(lines[i]) == "A1 00 04 01 02")
      freqs.push_back(FramePayloadWord(lines[i], 0));
  }
  // Octave steps up to the target, then the target once more as the flag clears.
  ASSERT_GE(freqs.size(), 5u);
  int nPrev = nFrom;
  for (size_t i = 0; i + 1 < freqs.size(); ++i) {
    EXPECT_GT(freqs[i], nPrev) << i;
    EXPECT_LE(freqs[i], nPrev * 2 + 1) << "more than an octave in one send";
    nPrev = freqs[i];
  }
  EXPECT_EQ(nTo, freqs[freqs.size() - 2]);
  EXPECT_EQ(nTo, freqs.back());
}

TEST_F(ViewLinkTest, ARetryReplySendsTheRequestAgain) {
  ASSERT_TRUE(WaitOnline());
  CKTV_OutData *pOut = m_pView->m_pKtvData->GetOutput(7);
  pOut->SetLevel(static_cast<short>(pOut->GetLevel() - 10));  // the name becomes "Custom" once
  ASSERT_TRUE(WaitQuiet());
  size_t nMark = 0;
  {
    // Holding the send lock stops the I/O thread at its next queue step; whatever it had
    // in flight has been answered meanwhile, so the "R" meets the next frame that goes.
    CSingleLock lock(&g_csSend, TRUE);
    Sleep(100);
    nMark = Keys(true).size();
    m_Server.WithDevice([](CSimDevice &d) { d.InjectFault(SIM_FAULT_RETRY, 1); });
    pOut->SetLevel(static_cast<short>(pOut->GetLevel() - 10));
  }
  const std::string kEdit = "A1 00 04 07 1F";
  // The answer "R" costs a receive time-out and a reconnect before the frame goes again.
  ASSERT_TRUE(WaitFor([&] {
    std::vector<std::string> k = Keys(true);
    return k.size() >= nMark + 2 && std::count(k.begin() + nMark, k.end(), kEdit) >= 1 + (k[nMark] == kEdit);
  }, 15000)) << ::testing::PrintToString(KeysSince(nMark)) << " connected " << m_pView->m_bConnected;
  ASSERT_TRUE(WaitQuiet());
  // The frame that was answered "R" is the next one to go again.
  std::vector<std::string> all = Keys(true);
  ASSERT_GE(all.size(), nMark + 2);
  EXPECT_EQ(all[nMark], all[nMark + 1]);
  EXPECT_EQ(1 + (all[nMark] == kEdit), std::count(all.begin() + nMark, all.end(), kEdit));
  EXPECT_TRUE(m_pView->m_bConnected);
  m_Server.WithDevice([&](CSimDevice &d) {
    EXPECT_EQ(0, memcmp(d.Block(0, KTV_CAT_OUTPUT, 7), &g_CurImage.out[7], sizeof(OUT_BLOCK)));
  });
}

TEST_F(ViewLinkTest, BulkTransfersQueueTheSequencesOfTheDevice) {
  ASSERT_TRUE(WaitOnline());
  // A stored preset into the current data: master off, 16 recalls, the name, master on.
  std::vector<std::string> want = {Sys("A1", 0, 5)};
  AddBlocks(want, "A2", 3, 0);
  want.push_back(Sys("A1", 0, 0));
  want.push_back(Sys("A1", 0, 5));
  // Then each level item that held another speaker code than its output's slot goes back
  // with the slot's, so that the processor's two copies agree.
  m_Server.WithDevice([&](CSimDevice &d) {
    const DEVICE_IMAGE *pStored = reinterpret_cast<const DEVICE_IMAGE *>(d.Image(3));
    for (int k = 0; k < KTV_OUT_COUNT; ++k)
      if (pStored->out[k].bySpkCode != g_SpeakerAssign.bySlotCode[k])
        want.push_back(Key("A1", 0, KTV_CAT_OUTPUT, k, 31));
  });
  std::vector<std::string> got = Run([&] { m_pView->ReadPreset(3); });
  EXPECT_EQ(want, got);
  ASSERT_TRUE(WaitFor([] { return g_bDevOnline == 1; }, 3000));
  EXPECT_EQ(3, g_nLoadedPreset);

  // All stored presets: 96 reads of stored data.
  want.clear();
  for (int p = 1; p <= 6; ++p)
    AddBlocks(want, "A2", p, 0x77);
  got = Run([&] { m_pView->QueueReadAllPresets(); });
  EXPECT_EQ(want, got);
  EXPECT_EQ(96, m_pView->m_nTransferCount);  // indices 0..95, range 0..96
  EXPECT_EQ(96, m_pView->m_prgTransfer.GetUpper());
  m_Server.WithDevice([&](CSimDevice &d) {
    for (int p = 1; p <= 6; ++p)
      EXPECT_EQ(0, memcmp(d.Image(p) + CSimDevice::MUSIC_OFS, reinterpret_cast<BYTE *>(&g_PresetImage[p - 1]) +
                                                                   CSimDevice::MUSIC_OFS,
                          CSimDevice::IMAGE_SIZE - CSimDevice::MUSIC_OFS))
          << p;
  });

  // The current data as preset 2, with its name.
  want = {Sys("A1", 0, 97), Sys("A1", 2, 0), Sys("A1", 0, 2), Sys("A1", 0, 6), Sys("A1", 0, 7),
          Sys("A1", 0, 0),  Sys("A1", 0, 52)};
  AddBlocks(want, "A1", 2, 0);
  want.push_back(Sys("A1", 0, 97));
  got = Run([&] { m_pView->SendPreset(2, TRUE); });
  EXPECT_EQ(want, got);
  EXPECT_EQ(21, m_pView->m_nTransferCount) << "three uncounted items keep their places";
  m_Server.WithDevice([&](CSimDevice &d) {
    EXPECT_EQ(0, memcmp(d.Image(2) + CSimDevice::MUSIC_OFS, reinterpret_cast<BYTE *>(&g_CurImage) + CSimDevice::MUSIC_OFS,
                        CSimDevice::IMAGE_SIZE - CSimDevice::MUSIC_OFS));
    EXPECT_EQ(0, d.System()[CSimDevice::SYS_TRANSFER]) << "the end bracket came last";
  });
  // Without the name: master off and on around the transfer instead.
  want = {Sys("A1", 0, 5), Sys("A1", 0, 97), Sys("A1", 4, 0), Sys("A1", 0, 2), Sys("A1", 0, 6), Sys("A1", 0, 7)};
  AddBlocks(want, "A1", 4, 0);
  want.push_back(Sys("A1", 0, 97));
  want.push_back(Sys("A1", 0, 5));
  EXPECT_EQ(want, Run([&] { m_pView->SendPreset(4, FALSE); }));

  // All seven images.
  want = {Sys("A1", 0, 5), Sys("A1", 0, 97), Sys("A1", 0, 6), Sys("A1", 0, 7)};
  AddBlocks(want, "A1", 0, 0);
  for (int p = 1; p <= 6; ++p) {
    want.push_back(Sys("A1", 0, 97));
    want.push_back(Sys("A1", 0, 97));
    want.push_back(Sys("A1", p, 0));
    AddBlocks(want, "A1", p, 0);
  }
  want.push_back(Sys("A1", 0, 97));
  want.push_back(Sys("A1", 0, 2));
  want.push_back(Sys("A1", 0, 5));
  EXPECT_EQ(want, Run([&] { m_pView->SendAllPresets(); }));

  // One output again, muted around its block; a device command.
  EXPECT_EQ(Expect({"A1 00 04 05 1F", "A1 00 04 05 00", "A1 00 04 05 1F"}),
            WithoutTrailingNameWrites(Run([&] { m_pView->ResendOutput(5); })));
  EXPECT_EQ(Expect({"A1 00 09 60 00"}), Run([&] { m_pView->SendCommand(KTV_SYS_FACTORY_RESET, 0); }));
  EXPECT_EQ(Expect({"A1 00 09 00 00", "A1 00 09 34 00"}), Run([&] { m_pView->SendPresetName(0); }));
  EXPECT_FALSE(g_pDisplayDlg->IsWindowVisible() && g_bBusy);
}

// A name reply carries 13 characters and two NULs. A longer name, given by another tool,
// is shown as far as it came and never written back, so the processor keeps it whole; nor
// is a name of exactly 13 characters, which may be the head of a longer one. A shorter
// name, which came whole, goes back after the read as before.
TEST_F(ViewLinkTest, ANameTheReadMayHaveCutIsNotWrittenBack) {
  struct Case {
    const char *pszOnDevice;
    const char *pszShown;
    bool bWrittenBack;
  };
  const Case kCases[] = {
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLM", false},
      {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM", false},
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL", true},
  };
  ASSERT_TRUE(WaitOnline());
  for (const Case &c : kCases) {
    ASSERT_NO_FATAL_FAILURE(CloseLink());
    m_Server.WithDevice([&](CSimDevice &d) {
      memset(d.Image(0), 0, KTV_NAME_SIZE);
      memcpy(d.Image(0), c.pszOnDevice, strlen(c.pszOnDevice));
    });
    const size_t nMark = Mark();
    ClickConnect();
    ASSERT_TRUE(WaitOnline()) << c.pszOnDevice;
    ASSERT_TRUE(WaitQuiet()) << c.pszOnDevice;
    const std::vector<std::string> keys = KeysSince(nMark);
    EXPECT_EQ(c.bWrittenBack, std::count(keys.begin(), keys.end(), Sys("A1", 0, KTV_SYS_GROUP_NAME)) == 1)
        << c.pszOnDevice << ": " << ::testing::PrintToString(keys);
    m_Server.WithDevice([&](CSimDevice &d) {
      EXPECT_EQ(std::string(c.pszOnDevice), std::string(reinterpret_cast<const char *>(d.Image(0)))) << "on the processor";
    });
    EXPECT_EQ(std::string(c.pszShown), std::string(g_CurImage.szName, strnlen(g_CurImage.szName, KTV_NAME_SIZE)));
  }
}

// Run by hand (scripts/bench.sh runs it): $TK57_WINE view_link_tests.exe --gtest_also_run_disabled_tests --gtest_filter=*Bench*
TEST_F(ViewLinkTest, DISABLED_BenchFullReadAndEditLatency) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  auto now = [&f] {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * t.QuadPart / f.QuadPart;
  };
  g_nLoadedPreset = -1;  // WM_PRESET_RECEIVED sets it to the preset read (0)
  ASSERT_TRUE(WaitFor([&] { return m_pView->m_bConnected == 1; }, 30000));
  double t0 = now();
  ASSERT_TRUE(WaitFor([&] { return g_nLoadedPreset == 0; }, 30000));
  printf("full read: %.1f ms from connection to WM_PRESET_RECEIVED (automatic connection)\n", now() - t0);
  ASSERT_TRUE(WaitQuiet());

  // Closed and opened again: the handshake and the full read each time.
  // The connect itself (the ping and the TCP connect, inside ConnectNetwork) is timed apart
  // from the read, which ends when the refreshed data are shown (g_bBusy cleared last).
  std::vector<double> reads, floors, connects;
  for (int r = 0; r < 10; ++r) {
    m_pView->CloseLink();
    g_nLoadedPreset = -1;
    t0 = now();
    ASSERT_TRUE(m_pView->ConnectNetwork());
    const double tConnected = now();
    connects.push_back(tConnected - t0);
    ASSERT_TRUE(WaitFor([&] { return g_nLoadedPreset == 0 && !g_bBusy; }, 30000));
    reads.push_back(now() - tConnected);
    ASSERT_TRUE(WaitQuiet());
    // What 28 requests cost at least: one pause of the I/O thread each.
    t0 = now();
    for (int i = 0; i < 28; ++i)
      Sleep(CViewIoThread::CYCLE_PAUSE_MS);
    floors.push_back(now() - t0);
  }

  CKTV_OutData *pOut = m_pView->m_pKtvData->GetOutput(2);
  std::vector<double> ms;
  for (int i = 0; i < 1000; ++i) {
    size_t nBefore = 0;
    m_Server.WithDevice([&](CSimDevice &d) { nBefore = d.Log().Lines().size(); });
    const double a = now();
    pOut->SetLevel(static_cast<short>(300 + (i % 2) * 10));
    bool bSeen = false;
    while (!bSeen) {
      m_Server.WithDevice([&](CSimDevice &d) {
        const auto &lines = d.Log().Lines();
        for (size_t k = nBefore; k < lines.size() && !bSeen; ++k)
          bSeen = FrameKey(lines[k]) == "A1 00 04 02 1F";
      });
      if (!bSeen)
        Sleep(1);
    }
    ms.push_back(now() - a);
  }
  double dRead, dRead99, dFloor, dFloor99, dEdit, dEdit99, dConnect, dConnect99;
  BenchPercentiles(connects, &dConnect, &dConnect99);
  BenchPercentiles(reads, &dRead, &dRead99);
  BenchPercentiles(floors, &dFloor, &dFloor99);
  BenchPercentiles(ms, &dEdit, &dEdit99);
  printf("full read, connected to data shown: median %.1f ms, 99th %.1f ms (10 reads); 28-request pacing "
         "floor %.1f ms\n", dRead, dRead99, dFloor);
  printf("setter to write frame at the simulator: median %.2f ms, 99th %.2f ms, worst %.2f ms (1000 edits)\n", dEdit,
         dEdit99, *std::max_element(ms.begin(), ms.end()));
  printf("the connect itself (ping and TCP): median %.1f ms, 99th %.1f ms\n", dConnect, dConnect99);
  BenchLine("full read over TCP (view, connected to data)", BenchNumber(dRead, "ms"), BenchNumber(dRead99, "ms"),
            "pacing floor " + BenchNumber(dFloor, "ms"));
  BenchLine("connect over TCP (ping and TCP, apart from the read)", BenchNumber(dConnect, "ms"),
            BenchNumber(dConnect99, "ms"), "-");
  BenchLine("edit to wire over TCP (setter to write frame)", BenchNumber(dEdit, "ms"), BenchNumber(dEdit99, "ms"),
            "-");
}

}  // namespace
