// The level and delay page: levels, mutes, delays and the link groups, at the processor.
#include "tests/pages/InputPagesViewFixture.h"

namespace {

// Under the master slider the page's background is its panel's fill across the whole
// slider: the slider once ran past the panel's border into the Input group.
void ExpectMasterSliderInsideItsPanel(CLevel_Delay_Dlg &page) {
  const DWORD kPanelFill = 0xd2d5e0;
  CWnd *pSlider = page.GetDlgItem(2570);
  ASSERT_NE(nullptr, pSlider);
  CRect rc;
  pSlider->GetWindowRect(&rc);
  pSlider->ShowWindow(SW_HIDE);
  page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::vector<DWORD> under = GrabScreen(rc);
  pSlider->ShowWindow(SW_SHOW);
  const int y = rc.Height() / 2;
  int nOther = 0, nFirst = -1;
  for (int x = 0; x < rc.Width(); ++x) {
    if ((under[static_cast<size_t>(y) * rc.Width() + x] & 0xFFFFFF) != kPanelFill) {
      ++nOther;
      if (nFirst < 0)
        nFirst = x;
    }
  }
  EXPECT_EQ(0, nOther) << "the slider (" << rc.Width() << " pixels) leaves its panel at pixel " << nFirst;
}

TEST_F(InputPagesViewTest, LevelDelayPageLevelsMutesDelaysAndLinks) {
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  ASSERT_TRUE(page.IsWindowVisible());
  EXPECT_EQ(&page, g_pLevelDelayDlg);
  EXPECT_EQ(40, page.MasterEdit().GetValue());
  EXPECT_EQ(502, page.OutputEdit(2).GetValue());
  EXPECT_FALSE(page.OnButton(2).GetCheck());
  // Shared and unused fields: output 7 (15) and output 8 (18) have fields 9 and 11;
  // outputs 10 and 11 none.
  EXPECT_EQ(nullptr, page.Slot(10).pEdit);
  EXPECT_EQ(&page.DelayEdit(0), page.Slot(0).pEdit);
  EXPECT_EQ(0, page.DelaySpin(0).GetUserData());
  EXPECT_EQ(48 * 4, page.DelaySpin(5).GetPos()) << "front right woofer on output 4";
  EXPECT_TRUE(::IsWindowVisible(page.LinkButton(6802)->GetSafeHwnd())) << "front left: tweeter and woofer";
  EXPECT_TRUE(::IsWindowVisible(page.LinkButton(6800)->GetSafeHwnd()) == FALSE);
  EXPECT_TRUE(::IsWindowVisible(page.LinkButton(6804)->GetSafeHwnd())) << "front right: three ways";
  // Icons of the codes in use are shown beside their fields, the others hidden.
  EXPECT_EQ(6052, page.Icon(19).GetDlgCtrlID());
  EXPECT_TRUE(page.GetDlgItem(6052)->IsWindowVisible()) << "centre tweeter";
  EXPECT_TRUE(page.GetDlgItem(6060)->IsWindowVisible()) << "rear right full";
  EXPECT_FALSE(page.GetDlgItem(6058)->IsWindowVisible()) << "rear right tweeter: not in the layout";
  EXPECT_TRUE(Shot(page.GetSafeHwnd(), "level_delay_page_en.png"));
  ExpectMasterSliderInsideItsPanel(page);

  const DWORD dwUi = GetCurrentThreadId();
  int nAfterMaster = 0, nAfterOutput7 = 0;
  std::vector<std::string> got = Drive([&] {
    TypeInto(page.MasterEdit(), "-10", VK_TAB);
    nAfterMaster = GetDlgCtrlID(FocusOf(dwUi));
    TypeInto(page.OutputEdit(7), "-9.3", VK_RETURN);  // Enter moves on like Tab
    nAfterOutput7 = GetDlgCtrlID(FocusOf(dwUi));
    TypeInto(page.OutputEdit(0), "-20", VK_TAB);
    Click(page.OnButton(2));
    Click(page.PhaseButton(1));
    Click(page.UnitButton(2));
  });
  short nMaster = 0;
  memcpy(&nMaster, &g_SysBlock.system_data[0], sizeof(nMaster));
  EXPECT_EQ(50, nMaster);
  EXPECT_EQ(3000, nAfterMaster) << "Tab: the first music level";
  EXPECT_EQ(2568, nAfterOutput7) << "from the last field back to the master";
  CKTV_Data *pData = m_pView->m_pKtvData;
  EXPECT_EQ(400, pData->GetOutput(0)->GetLevel());
  EXPECT_EQ(1, pData->GetOutput(2)->GetOn());
  EXPECT_EQ(1, pData->GetOutput(1)->GetPhase());
  EXPECT_EQ(2, g_nDelayUnit);
  EXPECT_EQ(NUMTYPE_DELAY_CM, page.DelayEdit(0).GetDisplayType());
  EXPECT_EQ(48, pData->GetOutput(1)->GetDelay()) << "a unit changes only the texts";
  EXPECT_TRUE(Contains(got, "A1 00 09 05 00")) << "system_data";
  EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const std::string &k) {
    return k.rfind("A1 00 04 ", 0) == 0 && k.substr(k.size() - 2) == "1F";
  })) << "an output's level item";

  // The front-left link: its fields turn read-only and one step of output 0 moves output 1
  // by one whole centimetre too.
  const int nBefore1 = pData->GetOutput(1)->GetDelay();
  const int nBefore0 = pData->GetOutput(0)->GetDelay();
  got = Drive([&] {
    Click(*page.LinkButton(6802));
    StepDelayUp(page.DelayEdit(0));  // a read-only field steps through its button
  });
  EXPECT_TRUE(WaitFor([&] { return pData->GetOutput(0)->GetDelay() != nBefore0; }, 10000));
  EXPECT_TRUE(WaitQuiet());
  EXPECT_EQ(1, g_SpeakerGroups.nFrontLeftState);
  EXPECT_TRUE(page.DelayEdit(0).GetStyle() & ES_READONLY);
  EXPECT_EQ(StepDelayCm(nBefore0, 1), pData->GetOutput(0)->GetDelay());
  EXPECT_EQ(StepDelayCm(nBefore1, 1), pData->GetOutput(1)->GetDelay());
  EXPECT_TRUE(page.Icon(1).GetCheck()) << "output 0 selected";
  ExpectDeviceEqualsProgram();

  // A source button of the page: AUX2 (strip 4) leaves none of the four pictures checked.
  got = Drive([&] {
    Click(page.SourceButton(4));
    // The pointer over output 4's phase button selects output 4 (front right midrange).
    const POINT pt = CentreOf(page.PhaseButton(3).GetSafeHwnd());
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x, pt.y);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x + 2, pt.y);
  });  // the moves are queued: the view takes them in the pump after the script
  EXPECT_EQ(3, page.CurrentOutput());
  EXPECT_TRUE(page.Icon(8).GetCheck());
  EXPECT_EQ(4, g_nCurSource);
  EXPECT_EQ(4, g_SysBlock.pc_source_set[0]);
  for (int k = 0; k < 4; ++k)
    EXPECT_FALSE(page.SourceButton(k).GetCheck()) << k;
  EXPECT_TRUE(page.SourceButton(4).GetCheck());
  EXPECT_FALSE(page.MusicEdit(4).IsWindowEnabled()) << "no music input behind AUX2";
  EXPECT_TRUE(Contains(got, "A1 00 09 02 00"));
}

// The level page's source choice reaches the hidden input page by its sync message; the
// master mute keeps the level; a speaker link toggled back makes its fields editable again.
TEST_F(InputPagesViewTest, LevelPageSourceMasterMuteAndALinkToggledBack) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &input = m_pView->m_InputPage;
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &level = m_pView->m_LevelDelayPage;
  std::vector<std::string> got = Drive([&] {
    Click(level.SourceButton(2));
    Click(level.MasterButton());
    Click(*level.LinkButton(6810));
    Sleep(GetDoubleClickTime() + 100);  // at least this long between the clicks: not a double click
    Click(*level.LinkButton(6810));
  });
  EXPECT_EQ(2, g_nCurSource);
  for (int s = 0; s < INPUT_SOURCE_COUNT; ++s)
    EXPECT_EQ(s == 2, input.Button(IN_BTN_SOURCE0 + s).GetCheck() != 0) << "input button " << s;
  EXPECT_EQ(m_pView->m_pKtvData->GetMusic(2), input.CurrentInput());
  EXPECT_EQ(0, g_SysBlock.system_data[6]);
  EXPECT_FALSE(level.MasterButton().GetCheck());
  EXPECT_EQ(40, level.MasterEdit().GetValue()) << "a mute keeps the level";
  EXPECT_EQ(0, g_SpeakerGroups.nCentreState);
  EXPECT_FALSE(level.LinkButton(6810)->GetCheck());
  EXPECT_FALSE(level.DelayEdit(6).GetStyle() & ES_READONLY);
  EXPECT_FALSE(level.DelayEdit(7).GetStyle() & ES_READONLY);
  EXPECT_TRUE(Contains(got, "A1 00 09 05 00")) << "system_data";
  ExpectDeviceEqualsProgram();
}

// Outputs 0 and 1 gathered into a link group with their strips' badges: a level or an
// on/off change of one on the level page moves the other, as on the output page.
TEST_F(InputPagesViewTest, LevelAndOnOffFollowTheLinkGroup) {
  auto badge = [&](int ch, WPARAM action) {
    m_pView->m_OutStrips[ch].SendMessage(WM_BITBTN_MOUSE, action, 0);
    PumpFor(0);  // what it posted, taken before the next
  };
  badge(0, WM_LBUTTONDBLCLK);  // a new group, output 0 selected
  badge(1, WM_LBUTTONDOWN);    // output 1 joins it
  ASSERT_TRUE(WaitQuiet());
  ASSERT_EQ(g_nOutLinkGroup[0], g_nOutLinkGroup[1]);
  ASSERT_NE(g_nOutLinkGroup[0], g_nOutLinkGroup[2]);
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  CKTV_Data *pData = m_pView->m_pKtvData;
  const int nLevel0 = pData->GetOutput(0)->GetLevel(), nLevel1 = pData->GetOutput(1)->GetLevel();
  const int nLevel2 = pData->GetOutput(2)->GetLevel();

  Drive([&] { TypeInto(page.OutputEdit(0), "-20", VK_TAB); });
  EXPECT_EQ(400, pData->GetOutput(0)->GetLevel());
  EXPECT_EQ(nLevel1 + 400 - nLevel0, pData->GetOutput(1)->GetLevel()) << "the same change";
  EXPECT_EQ(pData->GetOutput(1)->GetLevel(), page.OutputEdit(1).GetValue());
  EXPECT_EQ(nLevel2, pData->GetOutput(2)->GetLevel()) << "not in the group";

  Drive([&] { Click(page.OnButton(0)); });
  EXPECT_EQ(0, pData->GetOutput(0)->GetOn());
  EXPECT_EQ(0, pData->GetOutput(1)->GetOn());
  EXPECT_FALSE(page.OnButton(1).GetCheck());
  EXPECT_EQ(1, pData->GetOutput(3)->GetOn()) << "not in the group";
  ExpectDeviceEqualsProgram();
}

// The processor mixes S/PDIF into Hi.Level.
class InputPagesMixTest : public InputPagesViewTest {
 protected:
  void SeedMore(SYSTEM_BLOCK &sys, DEVICE_IMAGE &) override { sys.pc_source_set[4] = 0; }
};

// Opened alone, before the input page ever was, the level page still turns off a mix
// source that the new source would mix with itself.
TEST_F(InputPagesMixTest, LevelPageAloneTurnsOffAMixSourceOfTheSourceItself) {
  ASSERT_EQ(0, g_InputModes.nMode) << "the processor's mix source, as read";
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  Drive([&] { Click(page.SourceButton(0)); });
  EXPECT_EQ(0, g_nCurSource);
  EXPECT_EQ(KTV_INPUT_MODE_NONE, g_InputModes.nMode);
  EXPECT_EQ(0xFF, g_SysBlock.pc_source_set[4]);
  ExpectDeviceEqualsProgram();
}

// Front left of three speakers; codes 2 and 4 (outputs 1 and 2) share one delay field.
const BYTE kSharedLayout[KTV_OUT_COUNT] = {1, 2, 4, 7, 8, 19, 20, 15, 18, 24, 0, 0};

class InputPagesSharedFieldTest : public InputPagesViewTest {
 protected:
  const BYTE *Layout() const override { return kSharedLayout; }
};

// Linked, each member moves one step from its own delay, whichever field was stepped and
// whichever output a shared field shows.
TEST_F(InputPagesSharedFieldTest, LinkedStepsMoveEachMemberFromItsOwnDelay) {
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  CKTV_Data *pData = m_pView->m_pKtvData;
  ASSERT_EQ(page.Slot(1).pEdit, page.Slot(2).pEdit) << "outputs 1 and 2 share a field";
  ASSERT_EQ(2, page.Slot(1).pSpin->GetUserData()) << "the shared field shows output 2";
  CBtnPng *pLink = nullptr;
  for (int id = 6800; id <= 6803; ++id) {
    if (::IsWindowVisible(page.LinkButton(id)->GetSafeHwnd()))
      pLink = page.LinkButton(id);
  }
  ASSERT_NE(nullptr, pLink) << "the front-left link";
  auto delays = [&] {
    return std::vector<int>{pData->GetOutput(0)->GetDelay(), pData->GetOutput(1)->GetDelay(),
                            pData->GetOutput(2)->GetDelay()};
  };
  ASSERT_EQ((std::vector<int>{0, 48, 96}), delays());

  Drive([&] {
    Click(*pLink);
    StepDelayUp(page.DelayEdit(0));  // output 0's field, in ms: 1/48 ms a step
  });
  EXPECT_TRUE(WaitFor([&] { return delays()[0] != 0; }, 10000));
  EXPECT_TRUE(WaitQuiet());
  EXPECT_EQ((std::vector<int>{1, 49, 97}), delays());
  EXPECT_EQ(97, page.DelaySpin(1).GetPos()) << "the shared field still shows output 2";

  Drive([&] { StepDelayUp(page.DelayEdit(1)); });  // the shared field: output 2 steps
  EXPECT_TRUE(WaitFor([&] { return delays()[2] != 97; }, 10000));
  EXPECT_TRUE(WaitQuiet());
  EXPECT_EQ((std::vector<int>{2, 50, 98}), delays()) << "one step each, not two for output 1";
  ExpectDeviceEqualsProgram();
}

}  // namespace
