// The output page shows every output of the processor in both languages, with the strip
// of the current output marked.
#include "tests/pages/OutputPageFixture.h"

CMVR512App theApp;

namespace {

// Only the current output's strip has its title checked and the green frame on screen.
void ExpectCurrentStrip(int nCurrent) {
  const COLORREF kFrame = RGB(14, 181, 42);
  HDC hdc = ::GetDC(nullptr);
  for (int i = 0; i < STRIP_COUNT; ++i) {
    COutRoute_Dlg &s = g_pView->m_OutStrips[i];
    CRect rc;
    s.GetWindowRect(&rc);
    const COLORREF left = ::GetPixel(hdc, rc.left, rc.top + rc.Height() / 2);
    EXPECT_EQ(i == nCurrent, left == kFrame) << "strip " << i + 1 << "'s frame " << std::hex << left;
    EXPECT_EQ(i == nCurrent, s.m_btnTitle.GetCheck() != FALSE) << "strip " << i + 1 << "'s title";
  }
  ::ReleaseDC(nullptr, hdc);
}

TEST_F(OutputPageTest, ThePageShowsEveryOutputOfTheDeviceInBothLanguages) {
  COutputDlg &page = Page();
  ASSERT_TRUE(page.IsWindowVisible()) << "the output page is the first page";
  ExpectPageShows(page, Out(0), 0);
  for (int n : {7, 11, 3, 0}) {  // as a strip selects an output
    page.SelectOutput(n);
    EXPECT_EQ(n, g_nCurOut);
    ExpectPageShows(page, Out(n), n);
  }
  // The lists of the filters as the user sees them.
  EXPECT_EQ(FILTER_SLOPE_COUNT, page.m_HpfSlopeCmb.GetCount());
  EXPECT_EQ(FILTER_FAMILY_COUNT, page.m_LpfFamilyCmb.GetCount());
  EXPECT_EQ(31, page.m_HpfIsoCmb.GetCount());
  EXPECT_EQ("1", Text(page.m_BandLabel[0]));
  EXPECT_EQ("31", Text(page.m_BandLabel[30]));
  SaveShot("output_page_en.png");
  ExpectCurrentStrip(0);

  // The language switch keeps every selection.
  page.m_HpfFamilyCmb.SetCurSel(2);
  page.m_LpfSlopeCmb.SetCurSel(8);
  m_pView->ToggleLanguage(TRUE);
  PumpOnce();
  EXPECT_EQ(2, page.m_HpfFamilyCmb.GetCurSel());
  EXPECT_EQ(8, page.m_LpfSlopeCmb.GetCurSel());
  EXPECT_EQ("关闭", Text(page.m_LpfSlopeCmb));
  for (int u = 0; u < 3; ++u)  // the position delays' unit buttons once stayed "Ms", "Cm", "Inch"
    EXPECT_EQ(g_DelayUnitsCn[u], Text(page.m_UnitBtn[u]));
  Click(m_pView->OutStrip(3).m_btnTitle);  // output 4 becomes current as the user picks it
  EXPECT_EQ(3, g_nCurOut);
  SaveShot("output_page_cn.png");
  ExpectPageShows(page, Out(3), 3);
  ExpectCurrentStrip(3);
  m_pView->ToggleLanguage(TRUE);
}

// The output level and the gain strip's master level turned off by typing their bottom
// show the off word of the language in force after a switch, both ways.
TEST_F(OutputPageTest, TheOffLevelsFollowTheLanguageSwitch) {
  COutputDlg &page = Page();
  CNumEdit &master = m_pView->m_GainStrip.m_editLevel;
  Type(page.m_LevelEdit, "-60");
  Type(master, "-60");
  ASSERT_EQ(0, Out(0)->GetLevel());
  ASSERT_EQ("OFF", Text(page.m_LevelEdit));
  ASSERT_EQ("OFF", Text(master));
  m_pView->ToggleLanguage(TRUE);
  PumpOnce();
  EXPECT_EQ("关闭", Text(page.m_LevelEdit));
  EXPECT_EQ("关闭", Text(master));
  SaveShot("output_page_off_levels_cn.png");
  m_pView->ToggleLanguage(TRUE);
  PumpOnce();
  EXPECT_EQ("OFF", Text(page.m_LevelEdit));
  EXPECT_EQ("OFF", Text(master));
}

}  // namespace
