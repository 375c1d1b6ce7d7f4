// The delay link and the pair delay link: typed position delays, the view's delay and level
// reports, and the link modes the page and its buttons set.
#include "tests/pages/OutputStripsFixture.h"

// Typed position delays move the outputs of the delay link by the same number of steps,
// clamped; the view's delay and level reports move the link group.
TEST_F(OutputStripsTest, DelayLinkModesThroughThePositionFieldsAndTheViewsSteps) {
  COutputDlg &page = Page();
  // Outputs 0 (FL woofer) and 4 (FL tweeter) form a delay pair group; 11 is the subwoofer.
  for (int i = 0; i < 12; ++i) {
    g_nDelayLink[i] = i;
    Out(i)->SetDelay(static_cast<short>(100 + 10 * i));
  }
  g_nDelayLink[4] = 0;
  Out(5)->SetDelay(950);
  g_nCurOut = 0;
  page.RefreshPage();
  const int k0 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[0], FALSE);
  struct Case {
    int nMode;
    const char *pszTyped;  // ms
    std::vector<int> moved;
  } cases[] = {
      {0, "5", {}},
      {1, "4", {4}},
      {2, "6", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const Case &c : cases) {
    g_nDelayLinkMode = c.nMode;
    short before[12];
    for (int i = 0; i < 12; ++i)
      before[i] = Out(i)->GetDelay();
    PumpFor(GetDoubleClickTime() + 100);  // at least this long after the last click: not a double click
    Type(page.m_SpeakerDelayEdit[k0], c.pszTyped);
    const int d = Out(0)->GetDelay() - before[0];
    ASSERT_NE(0, d) << "mode " << c.nMode;
    EXPECT_EQ(atoi(c.pszTyped) * 48, Out(0)->GetDelay()) << "mode " << c.nMode;
    for (int i = 1; i < 12; ++i) {
      const bool bMoved = std::find(c.moved.begin(), c.moved.end(), i) != c.moved.end();
      const int want = bMoved ? std::min(960, std::max(0, before[i] + d)) : before[i];
      EXPECT_EQ(want, Out(i)->GetDelay()) << "mode " << c.nMode << " output " << i;
    }
  }
  EXPECT_EQ(960, Out(5)->GetDelay()) << "clamped";
  // Mode 2 with the subwoofer current: only the subwoofer moves.
  g_nDelayLinkMode = 2;
  short before[12];
  for (int i = 0; i < 12; ++i)
    before[i] = Out(i)->GetDelay();
  const int k11 = COutputDlg::SpeakerPosition(24, FALSE);
  Type(page.m_SpeakerDelayEdit[k11], "3");
  EXPECT_EQ(11, g_nCurOut);
  EXPECT_EQ(144, Out(11)->GetDelay());
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(before[i], Out(i)->GetDelay()) << i;
  EXPECT_EQ(1, Edited(11));

  // The view's delay step: a report for output 0 moves the others by the difference from
  // what the page showed, by the mode.
  struct Step {
    int nMode;
    int nDelay;
    std::vector<int> moved;
  } steps[] = {{0, 300, {}}, {1, 350, {4}}, {2, 400, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  for (const Step &st : steps) {
    g_nDelayLinkMode = st.nMode;
    for (int i = 0; i < 12; ++i)
      before[i] = Out(i)->GetDelay();
    const int d = st.nDelay - page.m_PageStrips[0].m_nLastDelay;
    m_pView->PostMessage(WM_OUTPUT_DELAY_CHANGED, 0, st.nDelay);
    PumpOnce();
    EXPECT_EQ(st.nDelay, Out(0)->GetDelay());
    for (int i = 1; i < 12; ++i) {
      const bool bMoved = std::find(st.moved.begin(), st.moved.end(), i) != st.moved.end();
      EXPECT_EQ(bMoved ? std::min(960, std::max(0, before[i] + d)) : before[i], Out(i)->GetDelay())
          << "mode " << st.nMode << " output " << i;
    }
  }
  g_nDelayLinkMode = 0;
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// The fault of the old handler: the click on the position button reloaded the page and
// put the stored delay back into the field before the typed value was read.
TEST_F(OutputStripsTest, ADelayTypedForAnotherOutputIsKept) {
  COutputDlg &page = Page();
  g_nCurOut = 0;
  page.RefreshPage();
  const int k7 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[7], FALSE);
  Click(page.m_LevelEdit);  // the window is active and a field has the focus
  page.m_SpeakerDelayEdit[k7].SetFocus();
  PumpOnce();
  page.m_SpeakerDelayEdit[k7].SetSel(0, -1);
  for (const char *p = "7"; *p; ++p)
    KeyPress(static_cast<WORD>(VkKeyScanA(*p) & 0xFF));
  PumpOnce();
  m_pView->SetFocus();
  EXPECT_TRUE(WaitFor([&] { return Out(7)->GetDelay() == 7 * 48; }, 30000, "output 7's delay"));
  EXPECT_EQ(7, g_nCurOut);
  EXPECT_EQ(7 * 48, Out(7)->GetDelay());
  EXPECT_EQ(7 * 48, page.m_SpeakerDelaySpin[k7].GetPos());
}

TEST_F(OutputStripsTest, LevelReportsMoveTheLinkGroupAndSwitchTheOutputOn) {
  COutputDlg &page = Page();
  g_nOutLinkGroup[1] = g_nOutLinkGroup[0];
  g_nOutLinkGroup[2] = g_nOutLinkGroup[0];
  Out(0)->SetLevel(500);
  Out(1)->SetLevel(595);
  Out(2)->SetLevel(10);
  Out(0)->SetOn(0);
  Out(1)->SetOn(0);
  m_pView->RefreshStrips();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  struct Case {
    int nLevel;
    int nWant1, nWant2, nWant3;
  } cases[] = {{550, 600, 60, -1}, {450, 500, 0, -1}, {450, 500, 0, -1}};
  const short n3 = Out(3)->GetLevel();
  for (const Case &c : cases) {
    m_pView->PostMessage(WM_OUTPUT_LEVEL_CHANGED, 0, c.nLevel);
    PumpOnce();
    EXPECT_EQ(c.nLevel, Out(0)->GetLevel());
    EXPECT_EQ(c.nWant1, Out(1)->GetLevel()) << c.nLevel;
    EXPECT_EQ(c.nWant2, Out(2)->GetLevel()) << c.nLevel;
    EXPECT_EQ(n3, Out(3)->GetLevel());
  }
  EXPECT_EQ(1, Out(0)->GetOn()) << "a level change switches the output on";
  EXPECT_TRUE(m_pView->m_OutStrips[0].GetOutputOn());
  EXPECT_EQ(0, Out(1)->GetOn()) << "linked outputs stay as they were";
  // The level field of the page posts the same report.
  Type(page.m_LevelEdit, "-10");
  EXPECT_EQ(500, Out(0)->GetLevel());
  EXPECT_EQ(550, Out(1)->GetLevel());
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// The delay-link buttons report to the view, which switches the pair delay link on and
// off with every report: switching it off must keep the left/right link that the lock
// record's link byte carries. A remap then resets the link mode through the page.
TEST_F(OutputStripsTest, DelayLinkReportsKeepTheLeftRightLinkAndARemapResetsTheMode) {
  COutputDlg &page = Page();
  m_pBoxes->AnswerYes(true);
  Click(m_pView->m_btnLinkLR);
  ASSERT_TRUE(WaitFor([] { return g_bOutLinked == 1 && g_CurImage.out[0].lock.byLinked == 1; }, 30000,
                      "the left/right link"));
  ASSERT_TRUE(WaitQuiet());

  // Button 2819: pair mode; its report links each right output's delay to its left one.
  Click(page.m_PairLinkBtn);
  EXPECT_TRUE(WaitFor([] { return g_nDelayLinkMode == 1 && g_bPairLinkShown == 1 && g_bPairLinkApplied == 1; },
                      30000, "the pair link on"));
  EXPECT_EQ(0, g_nDelayLink[1]) << "the front right woofer follows the front left one";
  ASSERT_TRUE(WaitQuiet());
  // Pressed again: the report switches the pair link off, the left/right link stays.
  PumpFor(GetDoubleClickTime() + 100);  // at least this long between the clicks: not a double click
  Click(page.m_PairLinkBtn);
  EXPECT_TRUE(WaitFor([] { return g_nDelayLinkMode == 0 && g_bPairLinkShown == 0; }, 30000, "the pair link off"));
  EXPECT_EQ(1, g_bOutLinked);
  EXPECT_EQ(1, g_CurImage.out[0].lock.byLinked) << "the next save or read keeps the pairs linked";
  // Button 2933: every speaker but the subwoofers; the pair delay link stays off.
  PumpFor(GetDoubleClickTime() + 100);  // at least this long between the clicks: not a double click
  Click(page.m_AllLinkBtn);
  EXPECT_TRUE(WaitFor([] { return g_nDelayLinkMode == 2; }, 30000, "the all-speaker link on"));
  EXPECT_EQ(0, g_bPairLinkShown);
  EXPECT_EQ(0, g_bPairLinkApplied);
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();

  // A remap ("Emptied", the dialog's OK) ends every link: the page's mode goes back to
  // none, no position button is left, and the lock record says unlinked.
  Click(m_pView->m_btnRemap);
  EXPECT_TRUE(WaitFor([] { return g_nDelayLinkMode == 0 && g_bOutLinked == 0; }, 30000, "every link ended by the remap"));
  EXPECT_EQ(0, g_bAllDelayLink);
  EXPECT_EQ(0, g_bPairDelayLink);
  EXPECT_EQ(0, g_bOutLinked);
  EXPECT_EQ(0, g_CurImage.out[0].lock.byLinked);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(0, g_SpeakerAssign.bySlotCode[i]) << i;
  for (int k = 0; k < SPEAKER_POSITIONS; ++k)
    EXPECT_FALSE(page.m_SpeakerBtn[k].IsWindowVisible()) << "position " << k;
  ASSERT_TRUE(WaitQuiet());
}

// The pair delay link pairs the outputs whose codes pair now: an output given "NULL" from
// its strip leaves its pair. A remap turns the page's mode off, and the view with it, so
// that the next press of the button switches the link on again.
TEST_F(OutputStripsTest, APairDelayLinkFollowsTheCodesAndTheModeOfThePage) {
  COutputDlg &page = Page();
  ASSERT_EQ(0, g_nCurOut);
  ASSERT_EQ(3, g_SpeakerAssign.bySlotCode[0]);  // front left woofer
  ASSERT_EQ(9, g_SpeakerAssign.bySlotCode[1]);  // front right woofer
  const int k0 = COutputDlg::SpeakerPosition(3, FALSE);
  // Types a delay for output 0; TRUE when output 1 moved with it, at the processor too.
  auto typedMovesOutputOne = [&](const char *pszMs) {
    const short nBefore = Out(1)->GetDelay();
    EXPECT_TRUE(WaitQuiet());
    const size_t nMark = Mark();
    PumpFor(GetDoubleClickTime() + 100);  // at least this long between the clicks: not a double click
    Type(page.m_SpeakerDelayEdit[k0], pszMs);
    EXPECT_TRUE(WaitFor([&] { return Out(0)->GetDelay() == atoi(pszMs) * 48; }, 30000, "output 0's delay"));
    EXPECT_TRUE(WaitQuiet());
    ExpectImagesEqual();
    const bool bMoved = Out(1)->GetDelay() != nBefore;
    EXPECT_EQ(bMoved, Count(KeysSince(nMark), OutKey(1, kItemOn)) > 0);
    return bMoved;
  };
  // The pair link's state once the program has taken what it was given.
  auto waitPairLink = [&](int nMode, const char *pszWhat) {
    return WaitFor([&] { return g_nDelayLinkMode == nMode && g_bPairLinkApplied == nMode; }, 30000, pszWhat);
  };

  Click(page.m_PairLinkBtn);
  ASSERT_TRUE(waitPairLink(1, "the pair link on"));
  EXPECT_TRUE(typedMovesOutputOne("4"));
  m_pView->m_OutStrips[1].SendMessage(WM_COMMAND, 4100, 0);  // "NULL"
  ASSERT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[1] == 0; }, 30000, "output 1's code cleared"));
  EXPECT_FALSE(typedMovesOutputOne("6")) << "output 1 is no partner any more";

  // A remap ("Emptied") turns the mode off; the default layout brings the codes back.
  PumpFor(GetDoubleClickTime() + 100);  // at least this long between the clicks: not a double click
  Click(m_pView->m_btnRemap);
  ASSERT_TRUE(waitPairLink(0, "the pair link off by the remap"));
  m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 1311, 0);
  ASSERT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[1] == 9; }, 30000, "the default layout's codes"));
  PumpFor(GetDoubleClickTime() + 100);  // at least this long between the clicks: not a double click
  Click(page.m_PairLinkBtn);
  ASSERT_TRUE(waitPairLink(1, "the pair link on again"));
  EXPECT_EQ(1, g_bPairLinkShown);
  EXPECT_TRUE(typedMovesOutputOne("5"));
  // Off again with the button.
  PumpFor(GetDoubleClickTime() + 100);  // at least this long between the clicks: not a double click
  Click(page.m_PairLinkBtn);
  EXPECT_TRUE(waitPairLink(0, "the pair link off by its button"));
  ASSERT_TRUE(WaitQuiet());
}
