// What the page shows at its first showing and after a read with a refused level.
#include "tests/input/InputMixViewFixture.h"

namespace {

// The page's window waits for its first showing. What came before it (the read, a route
// toggle of the strips, a switch of the language) is what it shows then; its tips keep the
// language of start-up.
TEST_F(InputMixViewTest, TheFirstShowingShowsWhatCameBeforeIt) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  EXPECT_EQ(nullptr, Mix().GetSafeHwnd()) << "made before it was shown";
  const BOOL bStartChinese = g_bChinese;
  m_pView->ToggleLanguage(TRUE);
  ASSERT_TRUE(PumpTimerTicks(1, kQuietTimerMs));  // what the switch left for later has run
  const bool bOn = Out(0)->GetMixLevel(1) != 0;
  Run([&] { Click(m_pView->m_OutStrips[0].m_btnRoute[0]); });
  ASSERT_EQ(!bOn, Out(0)->GetMixLevel(1) != 0);
  ShowMixPage();
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(Out(0)->GetMixLevel(k), Mix().m_editLevel[k - 1].GetValue()) << "source " << k;
    EXPECT_EQ(Out(0)->GetMixLevel(k), Mix().m_sliderLevel[k - 1].GetPos()) << "source " << k;
    EXPECT_EQ(k <= MIX_SHOWN_SOURCES, Mix().m_editLevel[k - 1].IsWindowVisible() != 0) << "source " << k;
  }
  EXPECT_EQ(MixSourceName(1, bStartChinese), TipText(Mix().m_tip, Mix().m_editLevel[0]));
  Screenshot(bStartChinese ? "inputmix_first_shown_en.png" : "inputmix_first_shown_cn.png");
  m_pView->ToggleLanguage(TRUE);
}

// The end of a read whose data hold a mix level the page refuses and a master word of
// 0x8000: the refusal is reported once, and the refresh still reaches the gain strip and
// the strips; the master word is clamped like any other level above the top.
TEST_F(InputMixViewTest, AReadWithARefusedLevelStillRefreshesTheStripsAndTheGainStrip) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ASSERT_EQ(0, g_nCurOut);
  const bool bRoute = g_CurImage.out[7].byMix[0] != 0;
  {
    CSingleLock lock(&g_csSend, TRUE);  // as the I/O thread's read leaves the data
    g_CurImage.out[0].byMix[8] = 150;   // source 9 of the shown output
    g_CurImage.out[7].byMix[0] = bRoute ? 0 : 80;
    g_SysBlock.system_data[0] = 0x00;
    g_SysBlock.system_data[1] = 0x80;
  }
  CTestHooks::AnswerMessageBox("Data exception", IDYES);
  const std::vector<std::string> got = Run([&] { m_pView->SendMessage(WM_PRESET_RECEIVED, 0, 0); });
  EXPECT_GE(Count(got, Sys(KTV_SYS_RANGE_ERROR)), 1) << "the range report" << ::testing::PrintToString(got);
  ShowMixPage();
  EXPECT_EQ(100, Mix().m_editLevel[8].GetValue());
  EXPECT_EQ(!bRoute, m_pView->m_OutStrips[7].GetRoute(1) != 0) << "the strips followed the read";
  EXPECT_EQ(60, g_SysBlock.system_data[0] | (g_SysBlock.system_data[1] << 8));
  EXPECT_EQ(60, m_pView->m_GainStrip.GetSliderPos());
}

}  // namespace
