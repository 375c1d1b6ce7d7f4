// The speaker layout a read shows, and the remap question and button that empty or restore
// the speaker map at the processor.
#include "tests/app/MenuCommandsFixture.h"
#include "tests/controls/XServer.h"

namespace {

// After each read the top bar's layout list shows the layout the processor's data carry:
// "One" for data of layout 1, "Default" for any other, without a language switch.
TEST_F(MenuCommandsTest, AReadShowsTheSpeakerLayoutOfItsData) {
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ("Default", std::string(m_pView->m_cmbLayout.GetWindowText().GetString()));
  // What the processor holds: its factory data, then layout 1's, made by the program's own
  // layout rule on a copy of its data.
  struct Read {
    DEVICE_IMAGE image;
    SYSTEM_BLOCK system;
    const char *pszShown;
    int nEntry;
  };
  std::vector<Read> reads(2);
  m_Server.WithDevice([&](CSimDevice &d) {
    memcpy(&reads[1].image, d.Image(0), sizeof(DEVICE_IMAGE));
    memcpy(&reads[1].system, d.System(), sizeof(SYSTEM_BLOCK));
  });
  {
    CSingleLock lock(&g_csSend, TRUE);
    const DEVICE_IMAGE image = g_CurImage;
    const SYSTEM_BLOCK system = g_SysBlock;
    const SPEAKER_ASSIGN assign = g_SpeakerAssign;
    ApplySpeakerLayout(1);
    reads[0].image = g_CurImage;
    reads[0].system = g_SysBlock;
    g_CurImage = image;
    g_SysBlock = system;
    g_SpeakerAssign = assign;
  }
  reads[0].pszShown = "One";
  reads[0].nEntry = 1;
  reads[1].pszShown = "Default";
  reads[1].nEntry = 0;
  for (const Read &r : reads) {
    ASSERT_NO_FATAL_FAILURE(CloseLink());
    m_Server.WithDevice([&](CSimDevice &d) {
      memcpy(d.Image(0), &r.image, sizeof(DEVICE_IMAGE));
      memcpy(d.System(), &r.system, sizeof(SYSTEM_BLOCK));
    });
    ASSERT_NO_FATAL_FAILURE(ConnectView());
    EXPECT_EQ(r.pszShown, std::string(m_pView->m_cmbLayout.GetWindowText().GetString()));
    EXPECT_EQ(r.nEntry, m_pView->m_cmbLayout.GetCurSel());
  }
}

// The remap question: Enter empties, its second button restores the defaults, Esc and the
// close box do nothing; the texts follow the language.
TEST_F(MenuCommandsTest, RemapQuestionAnswersAndTexts) {
  ASSERT_TRUE(WaitIdle());  // the read's progress window would take the clicks
  const DWORD dwUi = GetCurrentThreadId();
  struct Case { int bChinese; std::function<void(HWND)> answer; int nResult; const char *pszShot; } cases[] = {
      {0, [](HWND) { Key(VK_RETURN, 0); }, CReMap_Dlg::RESULT_EMPTY, "remap_en.bmp"},
      {0, [](HWND h) { ClickNow(GetDlgItem(h, 2768)); }, CReMap_Dlg::RESULT_DEFAULT, ""},
      {0, [](HWND) { Key(VK_ESCAPE, 0); }, CReMap_Dlg::RESULT_NONE, ""},
      {1, [](HWND h) { PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, CReMap_Dlg::RESULT_NONE, "remap_cn.bmp"},
  };
  for (const Case &c : cases) {
    g_bChinese = c.bChinese;
    std::vector<std::string> texts;
    WindowDriver driver(FindDialog{dwUi, 2769}, [&](HWND h) {
      texts = {TextOf(h), TextOf(GetDlgItem(h, 1)), TextOf(GetDlgItem(h, 2768)), TextOf(GetDlgItem(h, 2)),
               TextOf(GetDlgItem(h, 2769))};
      if (*c.pszShot)
        SaveWindowShot(h, c.pszShot);
      SetForegroundWindow(h);
      Sleep(50);
      c.answer(h);
    });
    CReMap_Dlg dlg(m_pView);
    dlg.DoModal();
    driver.Join();
    EXPECT_EQ(c.nResult, dlg.m_nResult);
    const std::vector<std::string> want =
        c.bChinese ? std::vector<std::string>{"提示", "清空", "默认", "取消", "输出配置清空或恢复默认"}
                   : std::vector<std::string>{"Prompting", "Emptied", "Default", "Cancel",
                                              "The output map emptied or restore default"};
    EXPECT_EQ(want, texts);
  }
  g_bChinese = 0;
}

// The remap button with a real click, its question answered per case: Cancel changes
// nothing; "Emptied" and "Default" reach the processor as items 6 and 7, each output's
// crossover follows its new code, and the left/right link is taken down (the lock record's
// link byte goes out as 0). While the data are locked the button refuses.
TEST_F(MenuCommandsTest, RemapButtonEmptiesOrRestoresTheSpeakerMap) {
  ASSERT_TRUE(WaitIdle());
  CKTV_Data *pData = m_pView->m_pKtvData;
  const BYTE kDefaults[KTV_OUT_COUNT] = {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24};
  auto deviceCodes = [&] {
    std::vector<int> v;
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      v.push_back(DeviceSystem(CSimDevice::SYS_SPK + i));
    return v;
  };
  auto deviceLinkByte = [&] {
    BYTE b = 0;
    m_Server.WithDevice([&](CSimDevice &d) { b = d.Image(0)[KTV_IMG_LOCK + 1]; });
    return b;
  };
  auto sameFilters = [](const XOVER_ITEM &a, const XOVER_ITEM &b) { return memcmp(&a, &b, sizeof a) == 0; };
  // Linked as a stored link would leave it, on both sides.
  auto link = [&] {
    g_bOutLinked = 1;
    g_CurImage.out[0].lock.byLinked = 1;
    g_nOutLinkGroup[1] = 0;
    m_Server.WithDevice([&](CSimDevice &d) { d.Image(0)[KTV_IMG_LOCK + 1] = 1; });
  };
  int nAnswer = CReMap_Dlg::RESULT_NONE;
  auto press = [&] {
    CTestHooks::Reset();
    AnswerDialogs([&](CDialog *pDlg, UINT nId) -> INT_PTR {
      if (nId != CReMap_Dlg::IDD)
        return IDCANCEL;
      static_cast<CReMap_Dlg *>(pDlg)->m_nResult = nAnswer;
      return nAnswer ? IDOK : IDCANCEL;
    });
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    // Through the X server, where the display shows the frame: a click Wine alone is given
    // for a button the pointer already rests on can go unseen.
    const HWND hButton = m_pView->GetDlgItem(4702)->GetSafeHwnd();
    std::string why;
    ASSERT_TRUE(xserver::ClickOn(hButton, xserver::CentreOf(hButton), &why)) << "the remap button not shown: " << why;
    ASSERT_TRUE(WaitFor([&] { return Opened(CReMap_Dlg::IDD) || Saw("encrypting"); }, 30000,
                        "the remap dialog or the encryption box opened by the click"));
  };

  link();
  nAnswer = CReMap_Dlg::RESULT_NONE;
  press();
  EXPECT_TRUE(Opened(CReMap_Dlg::IDD));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(1, g_bOutLinked) << "Cancel changes nothing";
  EXPECT_EQ(0, g_nOutLinkGroup[1]);
  EXPECT_EQ(std::vector<int>(kDefaults, kDefaults + KTV_OUT_COUNT), deviceCodes());

  nAnswer = CReMap_Dlg::RESULT_EMPTY;
  press();
  ASSERT_TRUE(WaitFor([&] { return deviceCodes() == std::vector<int>(KTV_OUT_COUNT, 0); }, 30000))
      << ::testing::PrintToString(deviceCodes()) << " local " << int(g_SysBlock.system_spk_type[0]) << " "
      << int(g_SysBlock.system_spk_type[4]) << " scan " << g_nScanOrder;
  ASSERT_TRUE(WaitFor([&] { return deviceLinkByte() == 0; }, 30000));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(1, g_nScanOrder);
  EXPECT_EQ(0, g_bOutLinked);
  EXPECT_EQ(0, g_bLinkLRView);
  EXPECT_FALSE(m_pView->m_btnLinkLR.GetCheck());
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    EXPECT_EQ(i, g_nOutLinkGroup[i]);
    EXPECT_EQ(0, pData->GetOutput(i)->GetSpeakerCode());
  }
  ASSERT_TRUE(WaitQuiet()) << "a jump of a filter frequency goes out an octave a pass";
  XOVER_ITEM emptied{};
  pData->GetOutput(4)->GetFilters(&emptied);
  ASSERT_TRUE(WaitFor([&] { return sameFilters(DeviceOutput(m_Server, 4).xover, emptied); }, 30000));

  link();
  nAnswer = CReMap_Dlg::RESULT_DEFAULT;
  press();
  ASSERT_TRUE(WaitFor([&] { return deviceCodes() == std::vector<int>(kDefaults, kDefaults + KTV_OUT_COUNT); }, 30000));
  ASSERT_TRUE(WaitFor([&] { return deviceLinkByte() == 0; }, 30000));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(0, g_nScanOrder);
  EXPECT_EQ(1, g_nOutLinkGroup[1]);
  ASSERT_TRUE(WaitQuiet()) << "a jump of a filter frequency goes out an octave a pass";
  XOVER_ITEM restored{};
  pData->GetOutput(4)->GetFilters(&restored);
  EXPECT_FALSE(sameFilters(emptied, restored)) << "output 5 is a tweeter again";
  EXPECT_GE(restored.wHpfFreq, 20);
  ASSERT_TRUE(WaitFor([&] { return sameFilters(DeviceOutput(m_Server, 4).xover, restored); }, 30000));
  // Each output's position button is shown again, and it mixes its code's default sources.
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    const int k = COutputDlg::SpeakerPosition(kDefaults[i], FALSE);
    ASSERT_GE(k, 0) << "code " << int(kDefaults[i]);
    EXPECT_TRUE(m_pView->m_OutputPage.m_SpeakerBtn[k].IsWindowVisible()) << "output " << i + 1;
    BYTE byLevels[MIX_SOURCE_COUNT];
    DefaultMixLevels(kDefaults[i], byLevels);
    for (int src = 1; src <= MIX_SOURCE_COUNT; ++src)
      EXPECT_EQ(byLevels[src - 1], pData->GetOutput(i)->GetMixLevel(src)) << "output " << i + 1 << " source " << src;
  }

  // Locked: the message, no question, nothing changed.
  g_bDataLocked = 1;
  nAnswer = CReMap_Dlg::RESULT_EMPTY;
  press();
  g_bDataLocked = 0;
  EXPECT_TRUE(Saw("The data is encrypting!"));
  EXPECT_FALSE(Opened(CReMap_Dlg::IDD));
  ASSERT_TRUE(WaitQuiet());  // what the press sent has gone out
  EXPECT_EQ(std::vector<int>(kDefaults, kDefaults + KTV_OUT_COUNT), deviceCodes());
}

}  // namespace
