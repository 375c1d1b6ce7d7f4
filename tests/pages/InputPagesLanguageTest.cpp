// Both pages drawn: changed values on a clean background, the Chinese pictures and
// questions, and the off words after a language switch.
#include "tests/pages/InputPagesViewFixture.h"
#include "tests/pages/ScreenShows.h"

namespace {

// Pixels of a window's rectangle on the screen after a full repaint.
std::vector<DWORD> Pixels(HWND h) {
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(WaitFor([&] { return ScreenShowsClients({h}); }, 30000, "the display showing the window's paint"));
  RECT r;
  GetWindowRect(h, &r);
  return GrabScreen(r);
}

// The share of pixels that differ between two pictures of one size.
double ChangedShare(const std::vector<DWORD> &a, const std::vector<DWORD> &b) {
  if (a.size() != b.size() || a.empty())
    return 1.0;
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    n += a[i] != b[i];
  return static_cast<double>(n) / static_cast<double>(a.size());
}

// Values that change while a page is shown are drawn on a clean background, as after a
// full repaint, not over their old text: the delays in another unit, another input's bands.
TEST_F(InputPagesViewTest, ChangedValuesAreDrawnOnACleanBackground) {
  auto repaint = [&] {
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  };
  // What the fields painted reaches the display when this thread pumps again.
  auto waitShown = [&](const std::vector<HWND> &windows) {
    EXPECT_TRUE(WaitFor([&] { return ScreenShowsClients(windows); }, 30000, "the display showing the fields' paint"));
  };
  auto expectClean = [&](const std::vector<CWnd *> &fields, const char *pszWhat) {
    std::vector<HWND> windows;
    for (CWnd *p : fields)
      windows.push_back(p->GetSafeHwnd());
    waitShown(windows);
    const std::vector<bool> same = SameAfterRepaint(windows, [&] {
      repaint();
      waitShown(windows);
    });
    for (size_t i = 0; i < same.size(); ++i)
      EXPECT_TRUE(same[i]) << pszWhat << " " << i;
  };
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &level = m_pView->m_LevelDelayPage;
  repaint();
  Click(level.UnitButton(2));
  std::vector<CWnd *> delays;
  for (int k = 0; k < LD_DELAY_FIELDS; ++k) {
    if (level.DelayEdit(k).IsWindowVisible())
      delays.push_back(&level.DelayEdit(k));
  }
  ASSERT_FALSE(delays.empty());
  expectClean(delays, "delay field");

  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &input = m_pView->m_InputPage;
  repaint();
  Click(input.Button(IN_BTN_SOURCE0 + 3));
  std::vector<CWnd *> bands;
  for (int k = 0; k < INPUT_BAND_COUNT; ++k) {
    bands.push_back(&input.FreqEdit(k));
    bands.push_back(&input.GainEdit(k));
  }
  expectClean(bands, "band field");
}

// In Chinese both pages draw their Chinese pictures and ask their questions in Chinese.
TEST_F(InputPagesViewTest, BothPagesInChinese) {
  ASSERT_NO_FATAL_FAILURE(StartFresh());  // the pages' first pictures
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &input = m_pView->m_InputPage;
  const std::vector<DWORD> inputEn = Pixels(input.GetSafeHwnd());
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  HWND hLevel = m_pView->m_LevelDelayPage.GetSafeHwnd();
  const std::vector<DWORD> levelEn = Pixels(hLevel);
  std::vector<std::vector<DWORD>> rolesEn;  // the output strips' role pictures
  for (int n = 0; n < 8; ++n)
    rolesEn.push_back(Pixels(m_pView->m_LevelDelayPage.GetDlgItem(2696 + n)->GetSafeHwnd()));

  m_pView->ToggleLanguage(TRUE);  // the view's language switch
  ASSERT_EQ(1, g_bChinese);
  ASSERT_TRUE(m_pView->OpenInputPage());
  EXPECT_TRUE(Shot(input.GetSafeHwnd(), "input_page_cn.png"));
  ExpectAuxModeHeadingInsideItsPanel(input);
  EXPECT_GT(ChangedShare(inputEn, Pixels(input.GetSafeHwnd())), 0.01) << "the input page's Chinese picture";
  std::wstring text;
  bool bAsked = false;
  Drive([&] {
    Click(input.Button(IN_BTN_RESET_EQ));
    bAsked = AnswerBox(L"\u63d0\u793a", IDCANCEL, &text);  // 提示
  });
  EXPECT_TRUE(bAsked);
  EXPECT_EQ(L"\u662f\u5426\u91cd\u7f6e\u6240\u6709\u5747\u8861?", text);  // 是否重置所有均衡?

  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  EXPECT_FALSE(input.IsWindowVisible());
  EXPECT_TRUE(Shot(hLevel, "level_delay_page_cn.png"));
  EXPECT_GT(ChangedShare(levelEn, Pixels(hLevel)), 0.01) << "the level page's Chinese picture";
  for (int n = 0; n < 8; ++n)  // they once kept their English names
    EXPECT_GT(ChangedShare(rolesEn[n], Pixels(m_pView->m_LevelDelayPage.GetDlgItem(2696 + n)->GetSafeHwnd())), 0.05)
        << "output " << n + 1 << "'s role picture in Chinese";
}

// The master and an output level typed down to their bottom show the off word; the
// language command, chosen while the page is shown, turns it both ways.
TEST_F(InputPagesViewTest, TheLevelPagesOffWordsFollowTheLanguageSwitch) {
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  Drive([&] {
    TypeInto(page.MasterEdit(), "-60", VK_TAB);
    TypeInto(page.OutputEdit(0), "-60", VK_TAB);
  });
  ASSERT_EQ(0, m_pView->m_pKtvData->GetOutput(0)->GetLevel());
  CNumEdit *fields[] = {&page.MasterEdit(), &page.OutputEdit(0)};
  for (CNumEdit *p : fields)
    ASSERT_EQ("OFF", p->GetWindowText().str()) << p->GetDlgCtrlID();
  m_pView->SendMessage(WM_COMMAND, 729, 0);
  ASSERT_EQ(1, g_bChinese);
  for (CNumEdit *p : fields)
    EXPECT_EQ("\xE5\x85\xB3\xE9\x97\xAD", p->GetWindowText().str()) << p->GetDlgCtrlID();  // 关闭
  EXPECT_TRUE(Shot(page.GetSafeHwnd(), "level_delay_page_off_cn.png"));
  m_pView->SendMessage(WM_COMMAND, 729, 0);
  ASSERT_EQ(0, g_bChinese);
  for (CNumEdit *p : fields)
    EXPECT_EQ("OFF", p->GetWindowText().str()) << p->GetDlgCtrlID();
  EXPECT_TRUE(Shot(page.GetSafeHwnd(), "level_delay_page_off_en.png"));
}

}  // namespace
