// The twelve output strips show their outputs, select by title and position, paint no more
// than a read asks, refuse stray indices, and the frame keeps its title.
#include "tests/pages/OutputStripsFixture.h"

CMVR512App theApp;

TEST_F(OutputStripsTest, TwelveStripsShowTheirOutputsAndSelectByTitleAndPosition) {
  COutputDlg &page = Page();
  for (int lang = 0; lang < 2; ++lang) {
    for (int i = 0; i < 12; ++i) {
      COutRoute_Dlg &s = m_pView->m_OutStrips[i];
      ASSERT_TRUE(s.IsWindowVisible()) << i;
      EXPECT_EQ(SpeakerCaption(g_SpeakerAssign.bySlotCode[i]), Text(s.m_btnSpeaker)) << i;
      EXPECT_EQ(i == g_nCurOut, s.GetTitleCheck() != 0) << i;
      CRect rc;
      s.GetWindowRect(&rc);
      EXPECT_EQ(103, rc.Width());
    }
    ExpectCaptionRoom(lang ? "Chinese" : "English");
    SaveShot(lang ? "output_strips_cn.png" : "output_strips_en.png");
    if (!lang) {
      m_pView->ToggleLanguage(TRUE);
      PumpOnce();
    }
  }
  m_pView->ToggleLanguage(TRUE);
  PumpOnce();

  // The title of strip 6 makes output 6 current: the page, the titles and the frame follow.
  Click(m_pView->m_OutStrips[6].m_btnTitle);
  EXPECT_TRUE(WaitFor([] { return g_nCurOut == 6; }, 30000, "output 6 current"));
  EXPECT_EQ("CH7", Text(page.m_Title));
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(i == 6, m_pView->m_OutStrips[i].GetTitleCheck() != 0) << i;
  const int k6 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[6], FALSE);
  EXPECT_TRUE(page.m_SpeakerBtn[k6].GetCheck());
  // The green frame is drawn around the current strip only.
  EXPECT_EQ(RGB(14, 181, 42), ScreenPixel(m_pView->m_OutStrips[6], 0, 40));
  EXPECT_NE(RGB(14, 181, 42), ScreenPixel(m_pView->m_OutStrips[5], 0, 40));

  // A position button on the page makes the output that holds its code current.
  const int k3 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[3], FALSE);
  ASSERT_TRUE(page.m_SpeakerBtn[k3].IsWindowVisible());
  Click(page.m_SpeakerBtn[k3]);
  EXPECT_EQ(3, g_nCurOut);
  EXPECT_TRUE(m_pView->m_OutStrips[3].GetTitleCheck());
  EXPECT_FALSE(m_pView->m_OutStrips[6].GetTitleCheck());
  EXPECT_FALSE(page.m_SpeakerBtn[k6].GetCheck());
  EXPECT_TRUE(page.m_SpeakerBtn[k3].GetCheck());

  // On/off of a strip: item 31 of that output with the output off, then on again.
  const size_t nMark = Mark();
  Click(m_pView->m_OutStrips[9].m_btnOn);
  EXPECT_EQ(0, Out(9)->GetOn());
  EXPECT_FALSE(m_pView->m_OutStrips[9].GetOutputOn());
  ASSERT_TRUE(WaitQuiet());
  Click(m_pView->m_OutStrips[9].m_btnOn);
  EXPECT_EQ(1, Out(9)->GetOn());
  ASSERT_TRUE(WaitQuiet());
  const std::vector<std::string> keys = KeysSince(nMark);
  EXPECT_EQ(2, Count(keys, OutKey(9, kItemOn)));
  ExpectImagesEqual();
}

// Counts the paints this thread takes from its queue for the twelve strips themselves.
class StripPaintCounter {
public:
  explicit StripPaintCounter(CMVR512View *pView) {
    for (COutRoute_Dlg &s : pView->m_OutStrips)
      s_strips.push_back(s.GetSafeHwnd());
    s_nPaints = 0;
    m_hHook = SetWindowsHookExW(WH_GETMESSAGE, &Taken, nullptr, GetCurrentThreadId());
  }
  ~StripPaintCounter() {
    UnhookWindowsHookEx(m_hHook);
    s_strips.clear();
  }
  int Count() const { return s_nPaints; }

private:
  static LRESULT CALLBACK Taken(int nCode, WPARAM wParam, LPARAM lParam) {
    const MSG *pMsg = reinterpret_cast<const MSG *>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && pMsg->message == WM_PAINT &&
        std::find(s_strips.begin(), s_strips.end(), pMsg->hwnd) != s_strips.end())
      ++s_nPaints;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
  }
  static std::vector<HWND> s_strips;
  static int s_nPaints;
  HHOOK m_hHook;
};
std::vector<HWND> StripPaintCounter::s_strips;
int StripPaintCounter::s_nPaints = 0;

// A read of the data the strips already show leaves them as they are: each strip was
// painted whole, with its ten buttons, at every read and at both routing replies.
TEST_F(OutputStripsTest, AReadOfTheDataShownPaintsTheStripsNoMore) {
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  StripPaintCounter paints(m_pView);
  ClickConnect();
  ASSERT_TRUE(WaitOnline());
  PumpOnce();  // every paint the read asked for, taken
  EXPECT_LT(paints.Count(), STRIP_COUNT) << "strip paints in a read of the same data";
}

// Stray messages with indices out of range change nothing and crash nothing.
TEST_F(OutputStripsTest, TheViewRefusesOutputsAndCodesOutOfRange) {
  const int nCur = g_nCurOut;
  SPEAKER_ASSIGN before = g_SpeakerAssign;
  const short nLevel = Out(0)->GetLevel();
  HWND hView = m_pView->GetSafeHwnd();
  const struct {
    UINT nMsg;
    WPARAM w;
    LPARAM l;
  } stray[] = {
      {WM_SELECT_CHANNEL, 12, 0},       {WM_SELECT_CHANNEL, static_cast<WPARAM>(-1), 0},
      {WM_ASSIGN_SPEAKER, 40, 3},       {WM_ASSIGN_SPEAKER, 2, 25},
      {WM_ASSIGN_SPEAKER, 2, -1},       {WM_OUTPUT_LEVEL_CHANGED, 99, 300},
      {WM_OUTPUT_DELAY_CHANGED, 12, 5}, {WM_STRIP_ON_CHANGED, 1000, 0},
      {WM_STRIP_MIX1 + 2, 13, 1},       {WM_APPLY_DEFAULT_MIX, 12, 0},
      {WM_OUTPUT_PHASE_CHANGED, static_cast<WPARAM>(-5), 1},
  };
  for (const auto &m : stray)
    ::PostMessageW(hView, m.nMsg, m.w, m.l);
  ::PostMessageW(Page().GetSafeHwnd(), WM_PASTE_CHANNEL, 0, 30);
  ::PostMessageW(Page().GetSafeHwnd(), WM_LINK_GROUPS_CHANGED, 77, 0);
  for (WPARAM e : {WPARAM(33), WPARAM(40), static_cast<WPARAM>(-2)})
    ::PostMessageW(Page().GetSafeHwnd(), WM_EQGRAPH_CHANGE, e, 0);
  PumpOnce();  // takes them all, and whatever they post
  EXPECT_EQ(nCur, g_nCurOut);
  EXPECT_EQ(0, memcmp(&before, &g_SpeakerAssign, sizeof(before)));
  EXPECT_EQ(nLevel, Out(0)->GetLevel());
  EXPECT_TRUE(::IsWindow(hView));
}

// A change of the work area puts the title back; other settings leave the window alone.
TEST_F(OutputStripsTest, AWorkAreaChangeRestoresTheTitle) {
  m_pFrame->SetWindowText("changed");
  m_pView->SendMessage(WM_SETTINGCHANGE, 5, 0);
  EXPECT_EQ("changed", Text(*m_pFrame));
  m_pView->SendMessage(WM_SETTINGCHANGE, 47, 0);
  EXPECT_EQ(std::string(g_strMachineType.GetString()), Text(*m_pFrame));
  m_pFrame->SetWindowText("changed");
  m_pView->SendMessage(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(std::string(g_strMachineType.GetString()), Text(*m_pFrame));
}
