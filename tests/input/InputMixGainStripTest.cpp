// The gain strip's master level and mute, clicked and typed.
#include "tests/input/InputMixViewFixture.h"

namespace {

TEST_F(InputMixViewTest, MasterLevelAndMuteGoOutAsItemFive) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  CGainDlg &gain = m_pView->m_GainStrip;
  short nBefore = 0;
  memcpy(&nBefore, g_SysBlock.system_data, 2);
  std::vector<std::string> got = Run([&] {
    Click(gain.m_sliderLevel);
    PressKeys({VK_LEFT, VK_LEFT});
  });
  short nLevel = 0;
  memcpy(&nLevel, g_SysBlock.system_data, 2);
  EXPECT_EQ(gain.GetSliderPos(), nLevel);
  EXPECT_NE(nBefore, nLevel);
  EXPECT_GE(Count(got, Sys(5)), 1) << ::testing::PrintToString(got);
  ExpectDeviceImageEqual();

  got = Run([&] { Click(gain.m_btnMute); });
  EXPECT_EQ(0, g_SysBlock.system_data[6]);
  EXPECT_TRUE(gain.m_btnMute.GetCheck());
  EXPECT_GE(Count(got, Sys(5)), 1);
  ExpectDeviceImageEqual();
  // A level change unmutes.
  got = Run([&] {
    Click(gain.m_sliderLevel);
    Key(VK_RIGHT);
  });
  EXPECT_EQ(1, g_SysBlock.system_data[6]);
  EXPECT_FALSE(gain.m_btnMute.GetCheck());
  EXPECT_GE(Count(got, Sys(5)), 1);
  ExpectDeviceImageEqual();
  // The level's text was drawn on a clean background, as after a full repaint.
  EXPECT_TRUE(SameAfterRepaint({gain.m_editLevel.GetSafeHwnd()}, [&] { Repaint(); })[0])
      << gain.m_editLevel.GetWindowText().str();
}

// A master level typed in the gain strip shows as stored whichever key commits it: -5.7
// is level 54, shown "-6dB", after Enter as after Tab. A lone sign changes and sends nothing.
TEST_F(InputMixViewTest, ATypedMasterLevelShowsAsStoredWhicheverKeyCommitsIt) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  CGainDlg &gain = m_pView->m_GainStrip;
  const struct {
    const char *pszTyped;
    WORD vk;
    int nLevel;
    const char *pszShown;
  } cases[] = {{"-5.7", VK_RETURN, 54, "-6dB"}, {"-10", VK_RETURN, 50, "-10dB"}, {"-3.2", VK_TAB, 56, "-4dB"},
               {"-", VK_RETURN, 56, "-4dB"}};
  int nSide = 0;
  for (const auto &c : cases) {
    short nBefore = 0;
    memcpy(&nBefore, g_SysBlock.system_data, 2);
    CRect rc;
    gain.m_editLevel.GetClientRect(&rc);
    nSide = !nSide;  // alternate sides: no double-click
    ClickAt(gain.m_editLevel, nSide ? rc.Width() / 4 : rc.Width() * 3 / 4, rc.Height() / 2);
    ASSERT_EQ(gain.m_editLevel.GetSafeHwnd(), Focused()) << c.pszTyped;
    const int nUps = DispatchedTotal(WM_KEYUP);
    for (const char *p = c.pszTyped; *p; ++p)
      KeyPress(static_cast<WORD>(VkKeyScanA(*p) & 0xFF));
    ASSERT_TRUE(KeyUpsTaken(nUps, static_cast<int>(strlen(c.pszTyped)))) << c.pszTyped;
    ASSERT_EQ(c.pszTyped, gain.m_editLevel.GetWindowText().str());
    std::vector<std::string> got = Run([&] { Key(c.vk); });
    short nLevel = 0;
    memcpy(&nLevel, g_SysBlock.system_data, 2);
    EXPECT_EQ(c.nLevel, nLevel) << c.pszTyped;
    EXPECT_EQ(c.pszShown, gain.m_editLevel.GetWindowText().str()) << c.pszTyped;
    EXPECT_EQ(c.nLevel, gain.GetSliderPos()) << c.pszTyped;
    EXPECT_EQ(c.nLevel != nBefore ? 1 : 0, Count(got, Sys(5))) << c.pszTyped << ::testing::PrintToString(got);
    ExpectDeviceImageEqual();
  }
}

}  // namespace
