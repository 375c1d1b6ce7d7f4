// The page's hidden controls, reached by the messages they send: the choice strip's faces,
// the hidden fields and spins, and the mix-page button with the pairs' on states.
#include "tests/pages/OutputStripsFixture.h"

// A bitmap's colours, without the byte GDI leaves free.
std::vector<DWORD> Pixels(HBITMAP bmp, int w, int h) {
  std::vector<DWORD> px = BitmapPixels(bmp, w, h);
  for (DWORD &p : px)
    p &= 0xFFFFFF;
  return px;
}

// Whether a button draws a bitmap of the program's resources, pixel for pixel, at the
// bitmap's size. The button may be hidden: it draws into a bitmap of the test's.
bool DrawsBitmap(CWnd &button, UINT nId) {
  HBITMAP face = ::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nId));
  BITMAP info{};
  if (!face || !::GetObjectW(face, sizeof(info), &info))
    return false;
  const int w = info.bmWidth, h = info.bmHeight;
  const std::vector<DWORD> want = Pixels(face, w, h);
  ::DeleteObject(face);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP drawn = ::CreateCompatibleBitmap(screen, w, h);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, drawn);
  // A button takes its face's size when it first draws, and a shown one is drawn again
  // after that: the second drawing is what the user would see.
  for (int i = 0; i < 2; ++i)
    button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  const bool bSame = Pixels(drawn, w, h) == want;
  ::DeleteObject(drawn);
  RECT rc;
  button.GetClientRect(&rc);
  return bSame && rc.right == w && rc.bottom == h;
}

// The page keeps its choice strip hidden; its buttons still take the language's faces.
TEST_F(OutputStripsTest, TheChoiceStripKeepsOneUnitAcrossLanguages) {
  COutputDlg &page = Page();
  CDelayDlg &strip = page.m_DelayChoice;
  ASSERT_TRUE(::IsWindow(strip.GetSafeHwnd()));
  // The chosen button draws its chosen face, the others their plain one, in the language
  // shown.
  auto expectFaces = [&](int nChosen, const char *pszWhen) {
    static const UINT kChosen[2][3] = {{4322, 4325, 4328}, {4332, 4335, 4338}};
    static const UINT kPlain[2][3] = {{4320, 4323, 4326}, {4330, 4333, 4336}};
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(k == nChosen ? 1 : 0, strip.GetChoice(k)) << pszWhen << ": choice " << k;
      const UINT nId = (k == nChosen ? kChosen : kPlain)[g_bChinese ? 1 : 0][k - 1];
      EXPECT_TRUE(DrawsBitmap(strip.m_btnChoice[k - 1], nId)) << pszWhen << ": button " << k << " draws " << nId;
    }
  };
  expectFaces(1, "at the start");
  strip.SendMessage(WM_COMMAND, MAKEWPARAM(2820, BN_CLICKED), 0);
  PumpOnce();
  EXPECT_EQ(NUMTYPE_DELAY_CM, page.m_DelayEdit.GetDisplayType()) << "the page took entry 2";
  expectFaces(2, "after the choice");
  m_pView->ToggleLanguage(TRUE);
  PumpOnce();
  ASSERT_TRUE(g_bChinese);
  expectFaces(2, "in Chinese");
  m_pView->ToggleLanguage(TRUE);
  PumpOnce();
  ASSERT_FALSE(g_bChinese);
  expectFaces(2, "in English again");
  EXPECT_EQ(NUMTYPE_DELAY_CM, page.m_DelayEdit.GetDisplayType());
  // The page ignores entries other than 1..3.
  page.SendMessage(WM_CHOICE_STRIP_CHANGED, 0, 7);
  EXPECT_EQ(NUMTYPE_DELAY_CM, page.m_DelayEdit.GetDisplayType());
}

// The page's hidden fields, reached by their WM_COMMAND as the fields and spins send it: a
// value is stored on the current output, a value a spin refuses is reported to the device
// (item 98) and not stored. A delay spin's step moves a linked speaker group with it.
TEST_F(OutputStripsTest, HiddenFieldsStoreOrReportAndDelayStepsMoveALinkedGroup) {
  COutputDlg &page = Page();
  g_nCurOut = 3;
  page.LoadCurrentOutput();
  CKTV_OutData *pCur = Out(3);
  pCur->SetOn(0);
  theApp.m_nLinkTable1[3] = 0;
  ASSERT_TRUE(WaitQuiet());
  const std::string kRangeReport = "A1 00 09 62 00";
  struct Case {
    const char *pszName;
    int nId;                          // the control that reports
    std::function<void()> set;        // what the user left in the field or spin
    std::function<int()> stored;      // where the value goes
    int nWant;                        // stored value afterwards
    bool bRefused;
  } cases[] = {
      {"angle field", IDC_PHASE_ANGLE, [&] { page.m_PhaseAngleEdit.SetValue(110); },
       [&] { return pCur->GetLimitAttack(); }, 110, false},
      {"angle spin", IDC_PHASE_ANGLE_SPIN, [&] { page.m_PhaseAngleSpin.SetPos(150); },
       [&] { return pCur->GetLimitAttack(); }, 150, false},
      {"frequency field", IDC_PHASE_FREQ, [&] { page.m_PhaseFreqEdit.SetValue(1000); },
       [&] { return pCur->GetLimitRelease(); }, 1000, false},
      {"frequency spin", IDC_PHASE_FREQ_SPIN, [&] { page.m_PhaseFreqSpin.SetPos(2000); },
       [&] { return pCur->GetLimitRelease(); }, 2000, false},
      {"second level, output off", IDC_ALT_LEVEL, [&] { page.m_AltLevelEdit.SetValue(420); },
       [&] { return pCur->GetLevel(); }, 420, false},
      {"delay in ms", IDC_DELAY_UNIT_EDIT, [&] { page.m_DelayUnitEdit[0].SetValue(480); },
       [&] { return pCur->GetDelay(); }, 480, false},
      {"delay spin in cm", IDC_DELAY_UNIT_SPIN + 1, [&] { page.m_DelayUnitSpin[1].SetPos(240); },
       [&] { return pCur->GetDelay(); }, 240, false},
      // A field that takes more than its spin: the spin refuses (the user agrees to restore).
      {"angle beyond its spin", IDC_PHASE_ANGLE,
       [&] {
         page.m_PhaseAngleEdit.SetRange(0, 400);
         page.m_PhaseAngleEdit.SetValue(300);
       },
       [&] { return pCur->GetLimitAttack(); }, 150, true},
      // The inch field takes more than the other units' spins.
      {"delay beyond the other units' spins", IDC_DELAY_UNIT_EDIT + 2,
       [&] {
         page.m_DelayUnitEdit[2].SetRange(0, 2000);
         page.m_DelayUnitEdit[2].SetValue(1500);
       },
       [&] { return pCur->GetDelay(); }, 240, true},
  };
  m_pBoxes->AnswerYes(true);
  for (const Case &c : cases) {
    const size_t nMark = Mark();
    c.set();
    page.SendMessage(WM_COMMAND, MAKEWPARAM(c.nId, 0), 0);
    PumpOnce();
    EXPECT_EQ(c.nWant, c.stored()) << c.pszName;
    if (c.bRefused) {
      ASSERT_TRUE(WaitQuiet()) << c.pszName;
      EXPECT_EQ(1, Count(KeysSince(nMark), kRangeReport)) << c.pszName;
    }
  }
  page.m_PhaseAngleEdit.SetRange(20, 200);
  page.m_DelayUnitEdit[2].SetRange(0, 960);
  EXPECT_EQ(1, pCur->GetOn()) << "the second level switched the output on";
  EXPECT_EQ(1, Edited(3));

  // Steps of the three delay spins over the front left group (outputs 0, 2 and 4), current
  // output 0: linked (state 1) the members take the same step in the spin's unit, clamped;
  // formed (0) or not formed (-1) only the current output moves.
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  const auto step = [](int nUnit, int d, int n) {
    const int v = nUnit == 0 ? d + n : nUnit == 1 ? StepDelayCm(d, n) : StepDelayInch(d, n);
    return std::min(960, std::max(0, v));
  };
  struct StepCase {
    int nState;
    int nUnit;  // spin 4013 + unit; -1: a position spin reports the step
    int nDelta;
    short d0, d2, d4;
  } steps[] = {
      {1, 0, 1, 100, 500, 700},  {1, 1, 1, 100, 500, 700},  {1, 2, -1, 100, 500, 700},
      {1, 0, 1, 300, 960, 200},  {1, 2, -1, 300, 400, 0},   {1, -1, 1, 100, 500, 700},
      {0, 1, 1, 100, 500, 700},  {-1, 2, 1, 100, 500, 700},
  };
  for (const StepCase &c : steps) {
    g_SpeakerGroups.nFrontLeftState = c.nState;
    Out(0)->SetDelay(c.d0);
    Out(2)->SetDelay(c.d2);
    Out(4)->SetDelay(c.d4);
    short before[12];
    for (int i = 0; i < 12; ++i)
      before[i] = Out(i)->GetDelay();
    std::ostringstream name;
    name << "state " << c.nState << " unit " << c.nUnit << " step " << c.nDelta;
    if (c.nUnit >= 0) {
      for (CNumSpin &spin : page.m_DelayUnitSpin)
        spin.SetPos(c.d0);
      page.m_DelayUnitSpin[c.nUnit].Step(c.nDelta);
    } else {
      page.PostMessage(WM_NUMSPIN_DELAYSTEP, IDC_SPEAKER_DELAY_SPIN, c.nDelta);
    }
    PumpOnce();
    const bool bLinked = c.nState == 1 && c.nUnit >= 0;
    EXPECT_EQ(c.nUnit >= 0 ? step(c.nUnit, c.d0, c.nDelta) : c.d0, Out(0)->GetDelay()) << name.str();
    EXPECT_EQ(bLinked ? step(c.nUnit, c.d2, c.nDelta) : c.d2, Out(2)->GetDelay()) << name.str();
    EXPECT_EQ(bLinked ? step(c.nUnit, c.d4, c.nDelta) : c.d4, Out(4)->GetDelay()) << name.str();
    for (int i : {1, 3, 5, 6, 7, 8, 9, 10, 11})
      EXPECT_EQ(before[i], Out(i)->GetDelay()) << name.str() << " output " << i;
  }
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// The hidden mix-page button, the pairs' on states and the selection after a file load.
TEST_F(OutputStripsTest, MixPageButtonPairOnStatesAndTheSelectionAfterALoad) {
  COutputDlg &page = Page();
  page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MIX_PAGE, BN_CLICKED), 0);
  PumpOnce();
  EXPECT_EQ(2, g_nPage);
  EXPECT_TRUE(m_pView->m_btnPage[2].GetCheck());
  EXPECT_FALSE(page.IsWindowVisible());
  m_pView->SelectPage(1, TRUE);
  PumpOnce();

  // Pairs 0/1 and 4/5 are used; 2/3 is not; a pair naming no output is skipped.
  for (SPEAKER_PAIR &p : g_SpeakerPair)
    p = {0, 0, 0};
  g_SpeakerPair[0] = {0, 1, 1};
  g_SpeakerPair[1] = {2, 3, 0};
  g_SpeakerPair[2] = {4, 5, 1};
  g_SpeakerPair[3] = {12, 3, 1};
  for (int i = 0; i < 6; ++i)
    Out(i)->SetOn(static_cast<BYTE>(i == 1 || i == 2 || i == 4));
  ASSERT_TRUE(WaitQuiet());
  // The on states copied between the pairs are the page's own records, which nothing
  // shows or sends: the outputs and the processor keep theirs, in any direction.
  const size_t nMark = Mark();
  for (int nDirection : {0, 1, 2}) {
    page.CopyPairOnStates(nDirection);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(i == 1 || i == 2 || i == 4, Out(i)->GetOn() != 0) << "direction " << nDirection << " output " << i;
  }
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(KeysSince(nMark).empty()) << "nothing is sent";
  ExpectImagesEqual();

  // The first output with a code becomes current only while the link view is on and the
  // current output has no code; without any code the link view and its button go off.
  const SPEAKER_ASSIGN saved = g_SpeakerAssign;
  struct SelectCase {
    int bLinkView;
    int nCur;
    std::vector<int> uncoded;
    int nWantCur;
    int bWantLinkView;
  } selects[] = {
      {0, 5, {0, 5}, 5, 0},
      {1, 5, {0, 5}, 1, 1},
      {1, 3, {0}, 3, 1},
      {1, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, 0},
  };
  for (const SelectCase &c : selects) {
    g_SpeakerAssign = saved;
    for (int i : c.uncoded)
      g_SpeakerAssign.bySlotCode[i] = 0;
    g_bLinkLRView = c.bLinkView;
    page.m_DelayChoice.m_btnLock.SetCheck(TRUE);
    g_nCurOut = c.nCur;
    page.LoadCurrentOutput();
    page.SelectAssignedOutput();
    std::ostringstream name;
    name << "link view " << c.bLinkView << " current " << c.nCur << " uncoded " << c.uncoded.size();
    EXPECT_EQ(c.nWantCur, g_nCurOut) << name.str();
    EXPECT_EQ("CH" + std::to_string(c.nWantCur + 1), Text(page.m_Title)) << name.str();
    EXPECT_EQ(c.bWantLinkView, g_bLinkLRView) << name.str();
    EXPECT_EQ(c.bLinkView && !c.bWantLinkView, !page.m_DelayChoice.m_btnLock.GetCheck()) << name.str();
  }
  g_SpeakerAssign = saved;
  g_bLinkLRView = 0;
}
