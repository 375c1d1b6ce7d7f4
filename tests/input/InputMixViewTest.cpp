// Mix edits by every path, quick clicks and bursts, and the route toggles: what the user does
// on the mix page reaches the channel objects, the image and the processor.
#include "tests/input/InputMixViewFixture.h"

CMVR512App theApp;

ULONG_PTR InputMixViewTest::s_gdiplus = 0;

namespace {

// The tests that connect come first: a view that stayed offline leaves link state behind
// that slows the next connection.
TEST_F(InputMixViewTest, MixEditsOfEveryPathReachObjectImageAndProcessor) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  std::vector<std::string> got = Run([&] { ShowMixPage(); });
  EXPECT_FALSE(m_pView->OutputPageWnd().IsWindowVisible());
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(Mix().m_editLevel[k].IsWindowVisible()) << k;
  EXPECT_FALSE(Mix().m_editLevel[6].IsWindowVisible());

  int before[16];
  for (int k = 0; k < 16; ++k)
    before[k] = Out(0)->GetMixLevel(k + 1);
  const int nStep9 = before[8] > 0 ? -1 : +1;
  got = Run([&] {
    // Slider of source 1: three key steps to the left from where the click left it.
    Click(Mix().m_sliderLevel[0]);
    const int nAfterClick = Mix().m_sliderLevel[0].GetPos();
    PressKeys({VK_LEFT, VK_LEFT, VK_LEFT});
    EXPECT_EQ(nAfterClick - 3, Mix().m_sliderLevel[0].GetPos());
    EXPECT_EQ(nAfterClick - 3, Out(0)->GetMixLevel(1));
    // Plus of source 2 three times, minus of source 3 once.
    for (int i = 0; i < 3; ++i)
      ClickAt(Mix().m_btnUp[1], 4 + 7 * i, 4 + 7 * i);
    Click(Mix().m_btnDown[2]);
    // Typing into source 4's edit; the focus moving on applies it.
    Click(Mix().m_editLevel[3]);
    Type("37");
    Key(VK_TAB);
    EXPECT_EQ(Mix().m_editLevel[4].GetSafeHwnd(), Focused());
    // Enter applies too (source 5), and "150" is taken as the top of the range.
    Type("150");
    Key(VK_RETURN);
    // The spin of source 6 (hidden) by the arrow key in its edit.
    Click(Mix().m_editLevel[5]);
    PressKeys({VK_UP, VK_UP});
    // Source 9 (row 2 of the mix, hidden on the page) through its plus button's command.
    PressButton(nStep9 < 0 ? g_MixSourceIds[8].nDown : g_MixSourceIds[8].nUp);
  });
  CKTV_OutData *pOut = Out(0);
  EXPECT_EQ(std::min(100, before[1] + 3), pOut->GetMixLevel(2));
  EXPECT_EQ(std::max(0, before[2] - 1), pOut->GetMixLevel(3));
  EXPECT_EQ(37, pOut->GetMixLevel(4));
  EXPECT_EQ(std::min(100, before[5] + 2), pOut->GetMixLevel(6));
  EXPECT_EQ(before[8] + nStep9, pOut->GetMixLevel(9));
  EXPECT_EQ(100, pOut->GetMixLevel(5));
  EXPECT_EQ(Mix().m_spinLevel[5].GetPos(), pOut->GetMixLevel(6));
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(pOut->GetMixLevel(k), g_CurImage.out[0].byMix[k - 1]) << "source " << k;
    EXPECT_EQ(pOut->GetMixLevel(k), Mix().m_editLevel[k - 1].GetValue()) << "source " << k;
  }
  EXPECT_GE(Count(got, OutKey(kItem33, 0)), 1) << ::testing::PrintToString(got);
  EXPECT_GE(Count(got, OutKey(kItem34, 0)), 1) << ::testing::PrintToString(got);
  ExpectDeviceImageEqual();
  Screenshot("inputmix_page_en.png");
  // The button again: back to the output page.
  Click(m_pView->m_btnMixPage);
  EXPECT_FALSE(m_pView->m_btnMixPage.GetCheck());
  EXPECT_FALSE(Mix().IsWindowVisible());
  EXPECT_TRUE(m_pView->OutputPageWnd().IsWindowVisible());
}

// Quick clicks through the display on every control that steps or toggles a value: an
// owner-drawn button reports the second press of a quick pair as a double click, and it
// counts as much as the first.
TEST_F(InputMixViewTest, EveryQuickClickOnAStepOrToggleCounts) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  m_pPresses = std::make_unique<finder::PressCounter>();
  ASSERT_TRUE(m_pPresses->Installed());
  ShowMixPage();
  // Source 2 first: Tab takes the focus on to the next field, where a click would not
  // select the text to type over.
  ASSERT_NO_FATAL_FAILURE(TypeLevel(2, 50));
  ASSERT_NO_FATAL_FAILURE(TypeLevel(1, 50));
  COutRoute_Dlg &strip = m_pView->m_OutStrips[0];
  COutputDlg &page = m_pView->m_OutputPage;
  const ClickCounter mixPage[] = {
      {"minus of Hi.Level1", [&]() -> CWnd & { return Mix().m_btnDown[0]; }, [&] { return int{Out(0)->GetMixLevel(1)}; }, -1,
       [&] { return static_cast<CWnd *>(&Mix().m_editLevel[0]); }},
      {"plus of Hi.Level2", [&]() -> CWnd & { return Mix().m_btnUp[1]; }, [&] { return int{Out(0)->GetMixLevel(2)}; }, +1,
       [&] { return static_cast<CWnd *>(&Mix().m_editLevel[1]); }},
      {"the gain strip's mute", [&]() -> CWnd & { return m_pView->m_GainStrip.m_btnMute; },
       [&] { return int{g_SysBlock.system_data[6]}; }, 0, nullptr},
      {"output 1's on", [&]() -> CWnd & { return strip.m_btnOn; }, [&] { return int{strip.GetOutputOn()}; }, 0, nullptr},
  };
  for (const ClickCounter &c : mixPage)
    ExpectEveryClickCounts(c);
  ASSERT_TRUE(QuickClicks(m_pView->m_btnMixPage, 1));
  ASSERT_TRUE(page.IsWindowVisible());
  const ClickCounter outputPage[] = {
      {"the polarity", [&]() -> CWnd & { return page.m_PolarityBtn; }, [&] { return int{Out(0)->GetPhase()}; }, 0, nullptr},
      {"the pair delay link", [&]() -> CWnd & { return page.m_PairLinkBtn; }, [&] { return int{g_bPairDelayLink}; }, 0,
       nullptr},
      {"output 2's curve", [&]() -> CWnd & { return page.m_ChannelLine.Toggle(1); }, [&] { return int{g_bCurveShow[1]}; }, 0,
       nullptr},
  };
  for (const ClickCounter &c : outputPage)
    ExpectEveryClickCounts(c);
}

TEST_F(InputMixViewTest, ABurstOfEditsOnSeveralSourcesAndOutputsEndsEqualAtTheProcessor) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ShowMixPage();
  Run([&] {
    for (int o : {0, 5, 11}) {
      g_nCurOut = o;
      Mix().LoadCurrentOutput();
      // Commands of different sources with no pause: each level must land in its own byte.
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 16; ++k)
          PressButton(g_MixSourceIds[k].nUp);
      PressButton(g_MixSourceIds[2].nDown);
      Pump(5);
    }
  });
  for (int o : {0, 5, 11})
    for (int k = 1; k <= 16; ++k)
      EXPECT_EQ(Out(o)->GetMixLevel(k), g_CurImage.out[o].byMix[k - 1]) << o << " " << k;
  ExpectDeviceImageEqual();
}

// Output 2 current, the mix page and back, a position button of the output page makes
// output 3 current, the mix page again: its edit goes to output 3, as the strips show.
TEST_F(InputMixViewTest, APositionClickThenAMixEditGoesToTheOutputTheStripsShow) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  Click(m_pView->m_OutStrips[2].m_btnTitle);
  ASSERT_EQ(2, g_nCurOut);
  ShowMixPage();
  PastDoubleClickTime();
  Click(m_pView->m_btnMixPage);
  ASSERT_TRUE(m_pView->OutputPageWnd().IsWindowVisible());
  COutputDlg &page = m_pView->m_OutputPage;
  const int k3 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[3], FALSE);
  ASSERT_GE(k3, 0);
  Click(page.m_SpeakerBtn[k3]);
  ASSERT_EQ(3, g_nCurOut);
  EXPECT_TRUE(m_pView->m_OutStrips[3].GetTitleCheck());
  PastDoubleClickTime();
  ShowMixPage();
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(static_cast<int>(Out(3)->GetMixLevel(k)), Mix().m_editLevel[k - 1].GetValue()) << "source " << k;
  const int nOut2 = Out(2)->GetMixLevel(2);
  const int nNew = Out(3)->GetMixLevel(2) == 44 ? 45 : 44;
  const std::vector<std::string> got = Run([&] {
    Click(Mix().m_editLevel[1]);
    Type(std::to_string(nNew).c_str());
    Key(VK_TAB);
  });
  EXPECT_EQ(nNew, static_cast<int>(Out(3)->GetMixLevel(2)));
  EXPECT_EQ(nOut2, static_cast<int>(Out(2)->GetMixLevel(2)));
  EXPECT_EQ(1, Count(got, OutKey(kItem33, 3))) << ::testing::PrintToString(got);
  EXPECT_EQ(0, Count(got, OutKey(kItem33, 2))) << ::testing::PrintToString(got);
  EXPECT_TRUE(m_pView->m_OutStrips[3].GetRoute(2));
  ExpectDeviceImageEqual();
}

// A strip's route toggles of the current output and the mix page's edits, in any order:
// the page shows what the processor mixes in, a switched-off source shows 0 and keeps its
// level for the next on, and a source at 0 comes on at 100.
TEST_F(InputMixViewTest, RouteTogglesAndMixEditsKeepThePageAndTheProcessorAlike) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ShowMixPage();
  COutRoute_Dlg &strip = m_pView->m_OutStrips[0];
  for (int k = 0; k < 3; ++k)
    ASSERT_TRUE(strip.m_btnRoute[k].IsWindowVisible() && strip.m_btnRoute[k].IsWindowEnabled()) << k;
  auto typeLevel = [&](int k, const char *psz) {
    Click(Mix().m_editLevel[k - 1]);
    Type(psz);
    Key(VK_TAB);
  };
  auto toggle = [&](int k) { Click(strip.m_btnRoute[k - 1]); };
  struct Step {
    const char *pszName;
    int k;
    const char *pszTyped;  // nullptr: a click on toggle k
    int nShown, nSent;     // the page's level and the output's
  } steps[] = {
      {"typed 40", 1, "40", 40, 40},
      {"off", 1, nullptr, 0, 0},
      {"on again", 1, nullptr, 40, 40},
      {"typed 70", 1, "70", 70, 70},
      {"off after the edit", 1, nullptr, 0, 0},
      {"on after the edit", 1, nullptr, 70, 70},
      {"typed 0", 3, "0", 0, 0},
      {"on from 0", 3, nullptr, 100, 100},
      {"typed 60", 2, "60", 60, 60},
      {"off", 2, nullptr, 0, 0},
      {"typed 25 while off", 2, "25", 25, 25},
      {"off after typing", 2, nullptr, 0, 0},
      {"on after typing", 2, nullptr, 25, 25},
  };
  for (const Step &st : steps) {
    if (st.pszTyped)
      typeLevel(st.k, st.pszTyped);
    else
      toggle(st.k);
    EXPECT_EQ(st.nShown, Mix().m_editLevel[st.k - 1].GetValue()) << st.pszName;
    EXPECT_EQ(st.nShown, Mix().m_sliderLevel[st.k - 1].GetPos()) << st.pszName;
    EXPECT_EQ(st.nSent, static_cast<int>(Out(0)->GetMixLevel(st.k))) << st.pszName;
    EXPECT_EQ(st.nSent != 0, strip.GetRoute(st.k) != 0) << st.pszName;
  }
  ASSERT_TRUE(WaitQuiet(30000));
  m_Server.WithDevice([&](CSimDevice &d) {
    const OUT_BLOCK *pOut = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, 0));
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(Out(0)->GetMixLevel(k), pOut->byMix[k - 1]) << "source " << k;
  });
}

}  // namespace
