// The phase panel in both languages.
#include "tests/app/MenuCommandsFixture.h"

namespace {

// The phase panel as a strip would hold it (nothing opens it in use): its caption and
// picture in both languages, the slider messages it swallows, Enter and Esc that leave it
// open, and its refresh from the output's limiter times.
TEST_F(MenuCommandsTest, PhasePanelInBothLanguages) {
  ASSERT_TRUE(WaitIdle());  // the read's progress window would take the clicks
  CKTV_OutData *pOut = m_pView->m_pKtvData->GetOutput(2);
  pOut->SetPhase(1);
  pOut->SetLimitAttack(90);
  pOut->SetLimitRelease(5000);
  for (int bChinese : {0, 1}) {
    g_bChinese = bChinese;
    CPhaseSettingDlg dlg(m_pView);
    dlg.m_nOutput = 2;
    dlg.m_pOutput = pOut;
    dlg.m_strSpeakerName = bChinese ? "左前高音" : "Front L tweeter";
    ASSERT_TRUE(dlg.Create(CPhaseSettingDlg::IDD, m_pView));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dlg.GetSafeHwnd(); }, 30000, "the panel in front"));
    HWND h = dlg.GetSafeHwnd();
    EXPECT_EQ(bChinese ? "相位设置" : "Sets of Phase", TextOf(h));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDOK)) || IsWindowVisible(GetDlgItem(h, IDCANCEL)));
    EXPECT_EQ(1, dlg.SendMessage(WM_USER + 9425, 0, 0));
    EXPECT_EQ(1, dlg.SendMessage(WM_USER + 9426, 0, 0));
    // The refresh puts the output's limiter attack and release on the two sliders.
    pOut->SetLimitAttack(static_cast<short>(120 + bChinese));
    pOut->SetLimitRelease(static_cast<short>(8000 + bChinese));
    dlg.Refresh();
    PumpFor(0);
    auto *pAttack = static_cast<CBitmapSlider *>(dlg.GetDlgItem(2850));
    auto *pRelease = static_cast<CBitmapSlider *>(dlg.GetDlgItem(2854));
    ASSERT_TRUE(pAttack && pRelease);
    EXPECT_EQ(120 + bChinese, pAttack->GetPos());
    EXPECT_EQ(8000 + bChinese, pRelease->GetPos());
    SaveWindowShot(h, bChinese ? "phase_panel_cn.bmp" : "phase_panel_en.bmp");
    Key(VK_RETURN, 0);
    Key(VK_ESCAPE, 0);
    PumpFor(0);  // keys sent by this thread are queued at once: they run here
    EXPECT_TRUE(IsWindow(h) && IsWindowVisible(h)) << "Enter and Esc leave the panel open";
    dlg.DestroyWindow();
  }
  g_bChinese = 0;
}

}  // namespace
