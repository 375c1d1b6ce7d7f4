// Typing in the page's numeric fields: every way of committing a value, a click into a
// field being typed, and the keys that walk the fields.
#include "tests/pages/OutputPageFixture.h"

namespace {

// What is typed in the level field and in output 1's position delay is what the field
// shows, the output holds and the processor gets, whichever way the text is committed: Enter,
// Tab, a click elsewhere, or a step by the arrow key or the wheel from the typed value. A
// text with no number gives way to the stored value, and only a step sends anything then.
TEST_F(OutputPageTest, EveryWayOfCommittingATypedLevelOrDelayShowsAndSendsTheSameValue) {
  COutputDlg &page = Page();
  m_pFrame->SetForegroundWindow();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  const int k0 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[0], FALSE);
  ASSERT_GE(k0, 0);
  enum Key { kEnter, kTab, kClickAway, kArrow, kWheel };
  const char *const keyNames[] = {"Enter", "Tab", "click elsewhere", "arrow", "wheel"};
  const bool bLevel = true, bDelay = false;
  struct Case {
    bool bLevel;
    const char *pszTyped;  // "" empties the field
    Key key;
    int nCode;
    const char *pszShown;
  } cases[] = {
      {bLevel, "-40.2", kEnter, 198, "-40.2dB"}, {bLevel, "-41.7", kTab, 183, "-41.7dB"},
      {bLevel, "-42.2", kClickAway, 178, "-42.2dB"}, {bLevel, "-43.7", kArrow, 164, "-43.6dB"},
      {bLevel, "-44.2", kWheel, 159, "-44.1dB"}, {bLevel, "-", kEnter, 159, "-44.1dB"},
      {bLevel, "", kTab, 159, "-44.1dB"}, {bLevel, "-", kClickAway, 159, "-44.1dB"},
      {bLevel, "", kArrow, 160, "-44.0dB"}, {bLevel, "-", kWheel, 161, "-43.9dB"},
      {bDelay, "0.104", kEnter, 5, "0.104"}, {bDelay, "0.083", kTab, 4, "0.083"},
      {bDelay, "0.208", kClickAway, 10, "0.208"}, {bDelay, "0.250", kArrow, 13, "0.271"},
      {bDelay, "0.292", kWheel, 15, "0.313"}, {bDelay, "-", kEnter, 15, "0.313"},
      {bDelay, "", kTab, 15, "0.313"}, {bDelay, "", kClickAway, 15, "0.313"},
      {bDelay, "-", kArrow, 16, "0.333"}, {bDelay, "", kWheel, 17, "0.354"},
  };
  int nSide = 0;
  for (const Case &c : cases) {
    CNumEdit &edit = c.bLevel ? page.m_LevelEdit : page.m_SpeakerDelayEdit[k0];
    const int nBefore = c.bLevel ? Out(0)->GetLevel() : Out(0)->GetDelay();
    std::string what = std::string(c.bLevel ? "level" : "delay") + " '" + c.pszTyped + "' " + keyNames[c.key];
    // A click on the field selects its text (Esc first leaves a field still focused); the
    // clicks alternate sides, so none is a double-click.
    if (::GetFocus() == edit.GetSafeHwnd()) {
      KeyPress(VK_ESCAPE);
      PumpOnce();
    }
    CRect rc;
    edit.GetClientRect(&rc);
    nSide = !nSide;
    MoveTo(edit, nSide ? rc.Width() / 4 : rc.Width() * 3 / 4, rc.Height() / 2);
    LeftDown();
    LeftUp();
    PumpOnce();
    ASSERT_EQ(edit.GetSafeHwnd(), ::GetFocus()) << what;
    if (!*c.pszTyped)
      KeyPress(VK_DELETE);
    for (const char *p = c.pszTyped; *p; ++p)
      KeyPress(static_cast<WORD>(VkKeyScanA(*p) & 0xFF));
    PumpOnce();
    ASSERT_EQ(c.pszTyped, Text(edit)) << what;
    ASSERT_TRUE(WaitQuiet());
    const size_t nMark = Mark();
    switch (c.key) {
      case kEnter: KeyPress(VK_RETURN); break;
      case kTab: KeyPress(VK_TAB); break;
      case kClickAway: Click(m_pView->m_edtSourceLevel); break;
      case kArrow: KeyPress(VK_UP); break;
      case kWheel: SendMouse(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA); break;
    }
    ASSERT_TRUE(WaitQuiet()) << what;  // its first pump takes the key, click or wheel
    EXPECT_EQ(c.pszShown, Text(edit)) << what;
    EXPECT_EQ(c.nCode, c.bLevel ? Out(0)->GetLevel() : Out(0)->GetDelay()) << what;
    if (c.bLevel) {
      EXPECT_EQ(c.nCode, page.m_LevelSlider.GetPos()) << what;
    }
    m_Server.WithDevice([&](CSimDevice &d) {
      const OUT_BLOCK *pOut = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, 0));
      EXPECT_EQ(c.nCode, c.bLevel ? pOut->wLevel : pOut->wDelay) << what;
    });
    const std::vector<std::string> sent = KeysSince(nMark);
    EXPECT_EQ(c.nCode == nBefore, sent.empty()) << what << ": " << ::testing::PrintToString(sent);
  }
  SaveShot("output_page_committed_level_delay.png");
  ExpectImagesEqual();
}

// A click inside a field being typed lets the page read it: the field shows at once what the
// band took (3.33 dB is 3.3, 25000 Hz is 20000), and the Tab after it has nothing left to send.
TEST_F(OutputPageTest, AClickInAFieldBeingTypedShowsWhatTheBandTook) {
  COutputDlg &page = Page();
  m_pFrame->SetForegroundWindow();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  CFilter *pBand = Out(0)->GetBand(5);
  struct Case {
    CNumEdit &edit;
    const char *pszTyped;
    const char *pszShown;
    int nWant;
    bool bGain;
  } cases[] = {{page.m_BandGainEdit[5], "3.33", "3.3", 233, true},
               {page.m_BandFreqEdit[5], "25000", "20000", 20000, false}};
  for (const Case &c : cases) {
    CRect rc;
    c.edit.GetClientRect(&rc);
    MoveTo(c.edit, rc.Width() / 4, rc.Height() / 2);
    LeftDown();
    LeftUp();
    PumpOnce();
    for (const char *p = c.pszTyped; *p; ++p)
      KeyPress(static_cast<WORD>(VkKeyScanA(*p) & 0xFF));
    PumpOnce();
    ASSERT_EQ(c.pszTyped, Text(c.edit));
    ASSERT_TRUE(WaitQuiet());
    size_t nMark = Mark();
    MoveTo(c.edit, rc.Width() * 3 / 4, rc.Height() / 2);  // inside, away from the first click
    LeftDown();
    LeftUp();
    ASSERT_TRUE(WaitQuiet());
    EXPECT_EQ(c.pszShown, Text(c.edit)) << c.pszTyped;
    EXPECT_EQ(c.nWant, c.bGain ? pBand->GetGainCode() : pBand->GetFreq()) << c.pszTyped;
    EXPECT_FALSE(KeysSince(nMark).empty()) << c.pszTyped;
    nMark = Mark();
    KeyPress(VK_TAB);
    ASSERT_TRUE(WaitQuiet());
    EXPECT_EQ(c.pszShown, Text(c.edit)) << c.pszTyped;
    EXPECT_EQ(std::vector<std::string>(), KeysSince(nMark)) << c.pszTyped;
  }
  ExpectImagesEqual();
}

// Tab, the arrows and Enter walk the page's numeric fields: through level and the cut
// filters, the position delays in output order, the band rows of the mode in force, on to
// the view's source level field and back to the gain strip.
TEST_F(OutputPageTest, TheKeysWalkTheNumericFieldsInTheirOrder) {
  COutputDlg &page = Page();
  m_pFrame->SetForegroundWindow();
  PumpOnce();
  const int kView = -1, kStrip = -2, kStays = -3, kCommit = 13;
  auto hwndOf = [&](int nId) -> HWND {
    if (nId == kView)
      return m_pView->m_edtSourceLevel.GetSafeHwnd();
    if (nId == kStrip)
      return m_pView->m_GainStrip.GetDlgItem(2812)->GetSafeHwnd();
    return page.GetDlgItem(nId)->GetSafeHwnd();
  };
  std::vector<int> pos;
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    pos.push_back(COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[i], TRUE));
  ASSERT_EQ(0, std::count(pos.begin(), pos.end(), 0)) << "every output has a code by default";
  struct Case {
    bool bGraphic;
    int nFrom, nKey, nTo;
  } cases[] = {
      {false, 2827, VK_RIGHT, 1004}, {false, 1004, VK_RIGHT, 1005},   {false, 1005, VK_RIGHT, pos[0]},
      {false, pos[0], VK_RIGHT, pos[1]}, {false, pos[11], VK_RIGHT, 5200}, {false, 4002, VK_RIGHT, 1004},
      {false, 5229, VK_RIGHT, 5230}, {false, 5230, VK_RIGHT, 4500},   {false, 4530, VK_RIGHT, 5000},
      {false, 5030, VK_RIGHT, kView}, {false, 2817, VK_RIGHT, kStays}, {false, 5200, VK_LEFT, pos[11]},
      {false, pos[0], VK_LEFT, 1005}, {false, 1005, VK_LEFT, 1004},   {false, 1004, VK_LEFT, 2827},
      {false, 2827, VK_LEFT, kStrip}, {false, 4500, VK_LEFT, 5230},   {false, 5000, VK_LEFT, 4530},
      {false, 2817, VK_LEFT, 1005},   {false, 5203, kCommit, 4503},   {false, 4503, kCommit, 5003},
      {false, 5012, kCommit, 5213},   {false, 5030, kCommit, kView},  {false, 2807, kCommit, kStays},
      {true, pos[11], VK_RIGHT, 5000}, {true, 5029, VK_RIGHT, 5030},  {true, 5030, VK_RIGHT, kView},
      {true, 5200, VK_RIGHT, kStays}, {true, 5000, VK_LEFT, pos[11]}, {true, 4500, VK_LEFT, 1005},
  };
  for (const Case &c : cases) {
    page.m_GeqModeBtn.SetCheck(c.bGraphic);
    m_pView->SetFocus();
    if (c.nKey == kCommit)
      page.PostMessage(WM_EDIT_COMMIT, c.nFrom, 0);
    else
      page.PostMessage(WM_EDIT_NAVIGATE, c.nFrom, c.nKey);
    PumpOnce();
    const HWND hWant = c.nTo == kStays ? m_pView->GetSafeHwnd() : hwndOf(c.nTo);
    EXPECT_EQ(hWant, ::GetFocus()) << (c.bGraphic ? "graphic " : "parametric ") << c.nFrom << " key " << c.nKey
                                   << " to " << c.nTo;
  }
  // The band reached is marked; so is the cut filter whose field is reached.
  page.m_GeqModeBtn.SetCheck(FALSE);
  page.PostMessage(WM_EDIT_COMMIT, 5012, 0);
  PumpOnce();
  EXPECT_EQ(&page.m_BandLabel[13], page.m_pHotLabel);
  page.PostMessage(WM_EDIT_NAVIGATE, 1004, VK_RIGHT);
  PumpOnce();
  EXPECT_EQ(32, page.m_EqGraph.GetRedrawItem());
  page.PostMessage(WM_EDIT_NAVIGATE, 1005, VK_LEFT);
  PumpOnce();
  EXPECT_EQ(31, page.m_EqGraph.GetRedrawItem());

  // With no output assigned, the band rows follow the low-pass field directly.
  const SPEAKER_ASSIGN saved = g_SpeakerAssign;
  memset(g_SpeakerAssign.bySlotCode, 0, sizeof(g_SpeakerAssign.bySlotCode));
  page.PostMessage(WM_EDIT_NAVIGATE, 1005, VK_RIGHT);
  PumpOnce();
  EXPECT_EQ(hwndOf(5200), ::GetFocus());
  page.PostMessage(WM_EDIT_NAVIGATE, 5200, VK_LEFT);
  PumpOnce();
  EXPECT_EQ(hwndOf(1005), ::GetFocus());
  g_SpeakerAssign = saved;

  // Real keys: Tab with no field focused enters the band rows of the mode in force, Tab in
  // the last gain field goes on to the view's field, Enter in a gain field of a graphic
  // equaliser moves right.
  for (bool bGraphic : {true, false}) {
    page.m_GeqModeBtn.SetCheck(bGraphic);
    m_pView->SetFocus();
    KeyPress(VK_TAB);
    PumpOnce();
    EXPECT_EQ(hwndOf(bGraphic ? 5000 : 5200), ::GetFocus()) << bGraphic;
  }
  page.m_GeqModeBtn.SetCheck(TRUE);
  page.m_BandGainEdit[30].SetFocus();
  KeyPress(VK_TAB);
  PumpOnce();
  EXPECT_EQ(m_pView->m_edtSourceLevel.GetSafeHwnd(), ::GetFocus());
  page.m_BandGainEdit[4].SetFocus();
  KeyPress(VK_RETURN);
  PumpOnce();
  EXPECT_EQ(page.m_BandGainEdit[5].GetSafeHwnd(), ::GetFocus());

  // A pointer resting on the graph leaves it after a move.
  CRect rc;
  page.m_EqGraph.GetWindowRect(&rc);
  ::SetCursorPos(rc.CenterPoint().x, rc.CenterPoint().y);
  page.PostMessage(WM_EDIT_NAVIGATE, 5005, VK_RIGHT);
  PumpOnce();
  POINT pt;
  ::GetCursorPos(&pt);
  EXPECT_FALSE(rc.PtInRect(pt));
  page.m_GeqModeBtn.SetCheck(page.m_bGeqMode);
}

}  // namespace
