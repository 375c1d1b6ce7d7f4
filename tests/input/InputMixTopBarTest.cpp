// The top bar's lists and source status, and a source level read above its range.
#include "tests/input/InputMixViewFixture.h"

namespace {

TEST_F(InputMixViewTest, TopBarListsSendTheirItemsAndTheStatusSwitchesTheSource) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  // Source AUX (list entry 2) while the mix page is shown: item 2; back to the output
  // page, and the mix page button goes.
  ShowMixPage();
  std::vector<std::string> got = Run([&] {
    SetDeviceSource(3);
    m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 2820, 2);
  });
  EXPECT_EQ(3, g_SysBlock.pc_source_set[0]);
  EXPECT_EQ(1, Count(got, Sys(2))) << ::testing::PrintToString(got);
  EXPECT_FALSE(m_pView->m_btnMixPage.IsWindowVisible());
  EXPECT_FALSE(m_pView->m_btnMixPage.GetCheck());
  EXPECT_FALSE(Mix().IsWindowVisible());
  EXPECT_TRUE(m_pView->OutputPageWnd().IsWindowVisible());
  EXPECT_FALSE(Mix().m_editLevel[0].IsWindowVisible());
  // The level field edits AUX's own byte (14): typed, then Tab.
  got = Run([&] {
    m_pView->m_edtSourceLevel.SetFocus();
    Type("23");
    Key(VK_TAB);
  });
  EXPECT_EQ(23, g_SysBlock.system_spk_type[14]);
  EXPECT_EQ(1, Count(got, Sys(7))) << ::testing::PrintToString(got);
  // Mode Phone (entry 1 = mode 2): item 2.
  got = Run([&] { m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 1310, 1); });
  EXPECT_EQ(2, g_SysBlock.pc_source_set[4]);
  EXPECT_EQ(1, Count(got, Sys(2)));
  // Layout two: items 6 and 7 and the filters of the current output, then the mix rows of
  // every output.
  got = Run([&] { m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 1311, 2); });
  EXPECT_EQ(2, g_nSpeakerLayout);
  EXPECT_GE(Count(got, Sys(6)), 1) << ::testing::PrintToString(got);
  EXPECT_GE(Count(got, Sys(7)), 1);
  EXPECT_GE(Count(got, OutKey("A1 00 04 %02X 20", g_nCurOut)), 1);
  for (int o = 0; o < KTV_OUT_COUNT; ++o)
    EXPECT_GE(Count(got, OutKey(kItem33, o)), 1) << o;
  ExpectDeviceImageEqual();
  // The processor reports another source: the bar shows it, nothing is sent for it.
  got = Run([&] {
    SetDeviceSource(kHiLevel);
    PumpUntil([&] { return g_nCurSource == kHiLevel; }, 30000);
  });
  EXPECT_EQ(kHiLevel, g_nCurSource);
  EXPECT_EQ(3, m_pView->m_cmbSource.GetCurSel());
  EXPECT_EQ(0, Count(got, Sys(2)));
}

// A source level above the range in the processor (70 for Hi.Level, byte 12) is read as
// the top: the field, the slider, the image a file is saved from and the processor all
// hold 60, which item 7 took there.
TEST_F(InputMixViewTest, ASourceLevelAboveItsRangeIsReadAsTheTopEverywhere) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  m_Server.WithDevice([](CSimDevice &d) { d.System()[CSimDevice::SYS_SPK + 12] = 70; });
  const size_t nMark = Mark();
  ClickConnect();
  ASSERT_TRUE(WaitOnline());
  ASSERT_EQ(kHiLevel, g_SysBlock.pc_source_set[0]);
  EXPECT_EQ("60", std::string(m_pView->m_edtSourceLevel.GetWindowText().GetString()));
  EXPECT_EQ(60, m_pView->m_sldSourceLevel.GetPos());
  EXPECT_EQ(60, g_SysBlock.system_spk_type[12]);
  EXPECT_GE(Count(KeysSince(nMark), Sys(7)), 1);
  ExpectDeviceImageEqual();
}

}  // namespace
