// The keys that move the focus among the level fields.
#include "tests/input/InputMixViewFixture.h"

namespace {

TEST_F(InputMixViewTest, FocusChainOfTheLevelFieldsWithRealKeys) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  Click(m_pView->m_edtSourceLevel);  // the window takes the keys
  // The output page's level edit and the gain edit of its last band.
  CWnd &page = m_pView->OutputPageWnd();
  ASSERT_TRUE(page.IsWindowVisible());
  HWND h2827 = ::GetDlgItem(page.GetSafeHwnd(), 2827);
  HWND h5030 = ::GetDlgItem(page.GetSafeHwnd(), 5030);
  ASSERT_TRUE(::IsWindowVisible(h2827) && ::IsWindowVisible(h5030));
  HWND hSource = m_pView->m_edtSourceLevel.GetSafeHwnd();
  HWND hGain = m_pView->m_GainStrip.m_editLevel.GetSafeHwnd();
  struct Step {
    HWND hFrom;
    WORD vk;
    HWND hTo;
  } steps[] = {{hSource, VK_TAB, hGain},   {hGain, VK_TAB, h2827},  {hGain, VK_LEFT, hSource},
               {hSource, VK_LEFT, h5030},  {hSource, VK_RETURN, hGain}, {hGain, VK_RIGHT, h2827},
               {hGain, VK_RETURN, h2827}};
  for (const Step &s : steps) {
    ::SetFocus(s.hFrom);
    PumpOnce();
    ASSERT_EQ(s.hFrom, Focused());
    KeyPress(s.vk);
    EXPECT_TRUE(PumpUntil([&] { return Focused() == s.hTo; }, 30000)) << "key " << s.vk;
  }
  // The mix page's edits: Tab and Right on, Left back, around the end.
  ShowMixPage();
  ::SetFocus(Mix().m_editLevel[0].GetSafeHwnd());
  KeyPress(VK_TAB);
  EXPECT_TRUE(PumpUntil([&] { return Focused() == Mix().m_editLevel[1].GetSafeHwnd(); }, 30000));
  KeyPress(VK_LEFT);
  EXPECT_TRUE(PumpUntil([&] { return Focused() == Mix().m_editLevel[0].GetSafeHwnd(); }, 30000));
}

// Tab, Right and Left through the display go round the six edits the page shows: from
// source 6 on to source 1, from source 1 back to source 6, never into the hidden rows.
TEST_F(InputMixViewTest, KeysMoveTheFocusOnlyAmongTheEditsShown) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ShowMixPage();
  HWND hFirst = Mix().m_editLevel[0].GetSafeHwnd(), hSixth = Mix().m_editLevel[5].GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(hSixth));
  ASSERT_FALSE(Mix().m_editLevel[6].IsWindowVisible());
  std::string why;
  ASSERT_TRUE(xserver::ClickOn(m_hFrame, xserver::CentreOf(hSixth), &why)) << why;
  ASSERT_TRUE(PumpUntil([&] { return Focused() == hSixth; }, 30000)) << "the click gave source 6 the focus";
  const struct {
    HWND hFrom;
    const char *pszKey;
    HWND hTo;
  } steps[] = {{hSixth, "Tab", hFirst}, {hFirst, "Left", hSixth}, {hSixth, "Right", hFirst}};
  for (const auto &s : steps) {
    ASSERT_EQ(s.hFrom, Focused());
    ASSERT_TRUE(xserver::Key(s.pszKey));
    EXPECT_TRUE(PumpUntil([&] { return Focused() == s.hTo; }, 30000))
        << s.pszKey << " moved the focus to source " << MixSourceOfEdit(::GetDlgCtrlID(Focused()));
  }
}

}  // namespace
