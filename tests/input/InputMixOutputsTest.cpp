// The output whose mix the page shows, and the strips' route toggles in the source list.
#include "tests/input/InputMixViewFixture.h"

namespace {

// With the mix page on screen, choosing another output by its strip's title shows that
// output's levels, on a clean background, and a level typed then goes to that output.
TEST_F(InputMixViewTest, ChoosingAnotherOutputShowsAndEditsItsMix) {
  Open(false);
  for (int k = 1; k <= 6; ++k) {
    Out(0)->SetMixLevel(k, static_cast<BYTE>(10 * k));
    Out(3)->SetMixLevel(k, static_cast<BYTE>(95 - 7 * k));
  }
  Mix().LoadCurrentOutput();
  ShowMixPage();
  Repaint();
  Click(m_pView->m_OutStrips[3].m_btnTitle);
  ASSERT_EQ(3, g_nCurOut);
  EXPECT_TRUE(PumpUntilHolds("the page showing output 4's levels", [&] {
    for (int k = 1; k <= 6; ++k)
      if (Out(3)->GetMixLevel(k) != Mix().m_editLevel[k - 1].GetValue())
        return false;
    return true;
  }));
  std::vector<HWND> levels;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(static_cast<int>(Out(3)->GetMixLevel(k)), Mix().m_editLevel[k - 1].GetValue()) << "source " << k;
    levels.push_back(Mix().m_editLevel[k - 1].GetSafeHwnd());
  }
  const std::vector<bool> same = SameAfterRepaint(levels, [&] { Repaint(); });
  for (size_t i = 0; i < same.size(); ++i)
    EXPECT_TRUE(same[i]) << "source " << i + 1;
  Click(Mix().m_editLevel[1]);
  Type("44");
  Key(VK_TAB);
  EXPECT_TRUE(PumpUntilHolds("source 2 of output 4 at 44", [&] { return Out(3)->GetMixLevel(2) == 44; }));
  EXPECT_EQ(44, static_cast<int>(Out(3)->GetMixLevel(2)));
  EXPECT_EQ(20, static_cast<int>(Out(0)->GetMixLevel(2)));
}

// The strips' route toggles 1..8 are the Hi.Level inputs: the source list shows them
// with Hi.Level only, and a toggle of a shown strip switches its output's source at the
// processor, off and back on.
TEST_F(InputMixViewTest, TheSourceListShowsTheStripsRouteTogglesOnlyForHiLevel) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  auto routesShown = [&](bool bShown) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      for (int k = 0; k < 8; ++k)
        EXPECT_EQ(bShown, m_pView->m_OutStrips[i].m_btnRoute[k].IsWindowVisible() != 0) << "strip " << i << " toggle " << k + 1;
  };
  // List entry -> source type; the processor's status reports the source chosen.
  const struct {
    int nEntry, nSource;
  } choices[] = {{2, 3}, {0, 0}, {1, 2}};  // AUX, S/PDIF, Phone
  for (const auto &c : choices) {
    SetDeviceSource(c.nSource);
    Run([&] { m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 2820, c.nEntry); });
    routesShown(false);
  }
  SetDeviceSource(kHiLevel);
  Run([&] { m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 2820, 3); });
  routesShown(true);

  ASSERT_EQ(0, g_nCurOut);
  Click(m_pView->m_OutStrips[0].m_btnTitle);  // the current output's title: the window takes the clicks
  COutRoute_Dlg &strip = m_pView->m_OutStrips[5];
  const int nLevel = Out(5)->GetMixLevel(3);
  const bool bOn = nLevel != 0;
  ASSERT_EQ(bOn, strip.GetRoute(3) != 0);
  std::vector<std::string> got = Run([&] {
    Click(strip.m_btnRoute[2]);
  });
  EXPECT_EQ(!bOn, strip.GetRoute(3) != 0);
  EXPECT_EQ(!bOn, Out(5)->GetMixLevel(3) != 0);
  EXPECT_GE(Count(got, OutKey(kItem33, 5)), 1) << ::testing::PrintToString(got);
  PastDoubleClickTime();
  got = Run([&] { Click(strip.m_btnRoute[2]); });
  EXPECT_EQ(bOn, strip.GetRoute(3) != 0);
  EXPECT_EQ(bOn, Out(5)->GetMixLevel(3) != 0);
  EXPECT_GE(Count(got, OutKey(kItem33, 5)), 1) << ::testing::PrintToString(got);
  m_Server.WithDevice([&](CSimDevice &d) {
    EXPECT_EQ(0, memcmp(d.Block(0, KTV_CAT_OUTPUT, 5), &g_CurImage.out[5], sizeof(OUT_BLOCK)));
  });
}

}  // namespace
