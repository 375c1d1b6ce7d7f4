// The mix parameters, copy, paste and the equaliser reset, as the simulator receives them.
#include "tests/app/MenuCommandsFixture.h"

namespace {

// The mix parameters typed with real keys: the three source-set rows go out at once with
// item 2, the noise threshold with item 5 through the scanner, both seen in the simulator.
TEST_F(MenuCommandsTest, MixParametersReachTheSimulator) {
  ASSERT_TRUE(WaitIdle());
  const DWORD dwUi = GetCurrentThreadId();
  std::vector<std::string> shown;
  std::string refreshed;
  const HWND hView = m_pView->GetSafeHwnd();
  auto typeInto = [&](HWND hDlg, int nEdit, const char *psz) { TypeIntoField(dwUi, hDlg, nEdit, psz); };
  {
    WindowDriver driver(FindDialog{dwUi, 2821}, [&](HWND h) {
      shown = {TextOf(h), TextOf(GetDlgItem(h, 2821)), TextOf(GetDlgItem(h, 2820)), TextOf(GetDlgItem(h, 2819)),
               TextOf(GetDlgItem(h, 2818))};
      typeInto(h, 2821, "-20");
      typeInto(h, 2820, "30");
      typeInto(h, 2819, "45");  // above the range: 30 s
      typeInto(h, 2818, "-70");
      shown.push_back(IsWindowVisible(h) ? "open" : "closed");
      // Data read from the processor while the dialog is open show at once.
      g_SysBlock.pc_source_set[7] = 12;
      SendMessageW(hView, WM_PRESET_RECEIVED, 0, 0);
      refreshed = TextOf(GetDlgItem(h, 2819));
      g_SysBlock.pc_source_set[7] = 30;
      SendMessageW(hView, WM_PRESET_RECEIVED, 0, 0);
      ExpectLabelsLevelWithEdits(h, "English");
      SaveWindowShot(h, "mix_parameters_en.bmp");
      PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    m_pView->SendMessage(WM_COMMAND, 728, 0);
    driver.Join();
  }
  EXPECT_EQ(nullptr, g_pMixDlg);
  ASSERT_EQ(6u, shown.size());
  EXPECT_EQ("Mix parameter settings", shown[0]);
  EXPECT_EQ("open", shown[5]) << "Enter keeps the dialog open";
  EXPECT_EQ("12s", refreshed);
  EXPECT_EQ(100, g_SysBlock.pc_source_set[5]);
  EXPECT_EQ(90, g_SysBlock.pc_source_set[6]);
  EXPECT_EQ(30, g_SysBlock.pc_source_set[7]);
  EXPECT_EQ(50, g_SysBlock.system_data[3]);
  EXPECT_EQ(50, g_SysBlock.system_data[7]);
  ASSERT_TRUE(WaitFor([&] { return DeviceSystem(CSimDevice::SYS_SOURCE + 5) == 100; }, 30000));
  EXPECT_EQ(90, DeviceSystem(CSimDevice::SYS_SOURCE + 6));
  EXPECT_EQ(30, DeviceSystem(CSimDevice::SYS_SOURCE + 7));
  ASSERT_TRUE(WaitFor([&] { return DeviceSystem(CSimDevice::SYS_DATA + 3) == 50; }, 30000));
  EXPECT_EQ(50, DeviceSystem(CSimDevice::SYS_DATA + 7));

  // Shown values: edges of the rows, and the noise threshold's "OFF", in Chinese.
  g_SysBlock.pc_source_set[5] = 0;
  g_SysBlock.pc_source_set[6] = 0;
  g_SysBlock.pc_source_set[7] = 2;
  g_SysBlock.system_data[3] = 0;
  g_bChinese = 1;
  {
    WindowDriver driver(FindDialog{dwUi, 2821}, [&](HWND h) {
      shown = {TextOf(h), TextOf(GetDlgItem(h, 2821)), TextOf(GetDlgItem(h, 2820)), TextOf(GetDlgItem(h, 2819)),
               TextOf(GetDlgItem(h, 2818))};
      ExpectLabelsLevelWithEdits(h, "Chinese");
      SaveWindowShot(h, "mix_parameters_cn.bmp");
      PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    m_pView->SendMessage(WM_COMMAND, 728, 0);
    driver.Join();
  }
  g_bChinese = 0;
  ASSERT_EQ(5u, shown.size());
  EXPECT_EQ("混音参数设置", shown[0]);
  EXPECT_EQ("-120dBu", shown[1]);
  EXPECT_EQ("120dB", shown[2]);
  EXPECT_EQ("2s", shown[3]);
  EXPECT_EQ("关闭", shown[4]);
}

TEST_F(MenuCommandsTest, CopyPasteAndEqResetReachTheSimulator) {
  ASSERT_TRUE(WaitIdle());
  CKTV_Data *pData = m_pView->m_pKtvData;
  const int kMaster = CSimDevice::SYS_DATA + 6;
  const BYTE byMasterOn = DeviceSystem(kMaster);

  // Copy: output 6 takes output 3's bands.
  pData->GetOutput(2)->GetBand(4)->ResetBand(1234);
  m_pView->CopyOutputChannel(2, 5);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(1234, DeviceOutput(m_Server, 5).band[4].wFreq);
  const OUT_BLOCK copied = DeviceOutput(m_Server, 5);
  EXPECT_EQ(0, memcmp(&g_CurImage.out[5], &copied, sizeof copied));

  // Paste onto a tweeter (any of the five codes): a high-pass that is off gets the
  // steepest slope, one that is on keeps its own; onto a woofer: as copied. (The filters
  // hold nothing below 20 Hz, so the paste never meets a lower high-pass.)
  struct Case { BYTE byCode; XOVER_ITEM from; WORD wHpf, wLpf; BYTE bySlope; } cases[] = {
      {1, {80, 0, KTV_HPF_SLOPE_OFF, 1000, 0, 3}, 80, 1000, 7},
      {7, {200, 0, KTV_HPF_SLOPE_OFF, 5000, 0, 3}, 200, 5000, 7},
      {13, {20, 0, KTV_HPF_SLOPE_OFF, 15000, 0, 3}, 20, 15000, 7},
      {16, {20, 0, 3, 20000, 0, 3}, 20, 20000, 3},
      {19, {2000, 0, KTV_HPF_SLOPE_OFF, 20000, 0, 3}, 2000, 20000, 7},
      {3, {80, 0, KTV_HPF_SLOPE_OFF, 1000, 0, 3}, 80, 1000, KTV_HPF_SLOPE_OFF},
  };
  const BYTE bySlotCode = g_SpeakerAssign.bySlotCode[5];
  for (const Case &c : cases) {
    pData->GetOutput(5)->SetSpeakerCode(c.byCode);  // the output's code and its slot's agree
    g_SpeakerAssign.bySlotCode[5] = c.byCode;
    pData->GetOutput(2)->LoadFiltersFromImage(&c.from);
    XOVER_ITEM loaded{};
    pData->GetOutput(2)->GetFilters(&loaded);
    ASSERT_EQ(0, memcmp(&c.from, &loaded, sizeof loaded)) << "code " << int(c.byCode) << ": the source holds the case";
    m_pView->PasteOutputChannel(2, 5);
    ASSERT_TRUE(WaitIdle());
    const XOVER_ITEM got = DeviceOutput(m_Server, 5).xover;
    EXPECT_EQ(c.wHpf, got.wHpfFreq) << "code " << int(c.byCode);
    EXPECT_EQ(c.wLpf, got.wLpfFreq) << "code " << int(c.byCode);
    EXPECT_EQ(c.bySlope, got.byHpfSlope) << "code " << int(c.byCode);
    EXPECT_EQ(byMasterOn, DeviceSystem(kMaster)) << "the master is on again after the paste";
  }
  g_SpeakerAssign.bySlotCode[5] = bySlotCode;

  // Equaliser reset of output 3 in a group with output 8: both reset, output 5 not.
  for (int j : {2, 7, 4})
    pData->GetOutput(j)->GetBand(10)->ResetBand(777);
  for (int j = 0; j < KTV_OUT_COUNT; ++j)
    g_nOutLinkGroup[j] = j;
  g_nOutLinkGroup[7] = 2;
  g_nCurOut = 2;
  m_pView->ResetOutputEq();
  ASSERT_TRUE(WaitIdle());
  for (int b = 0; b < KTV_OUT_BANDS; ++b) {
    EXPECT_EQ(g_nIsoFreq[b], DeviceOutput(m_Server, 2).band[b].wFreq) << "band " << b;
    EXPECT_EQ(g_nIsoFreq[b], DeviceOutput(m_Server, 7).band[b].wFreq) << "band " << b;
  }
  EXPECT_EQ(777, pData->GetOutput(4)->GetBand(10)->GetFreq());
  EXPECT_EQ(byMasterOn, DeviceSystem(kMaster));

  // Offline a copy changes only the channel objects: the image keeps what the processor
  // holds, and nothing more waits to go out.
  GoOffline();
  pData->GetOutput(0)->GetBand(0)->ResetBand(4321);
  const OUT_BLOCK before = g_CurImage.out[1];
  const int nQueued = m_pView->m_Command.GetQueueCount();
  m_pView->CopyOutputChannel(0, 1);
  EXPECT_EQ(4321, pData->GetOutput(1)->GetBand(0)->GetFreq());
  EXPECT_EQ(0, memcmp(&before, &g_CurImage.out[1], sizeof before));
  EXPECT_EQ(nQueued, m_pView->m_Command.GetQueueCount());
}

}  // namespace
