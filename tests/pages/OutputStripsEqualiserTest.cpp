// Polarity, the position fields' units and the equaliser: the GEQ/PEQ switch and the resets
// of the link group, as the processor receives them and the band rows show them.
#include "tests/pages/OutputStripsFixture.h"

// Polarity, the units of the position fields and the GEQ/PEQ switch with its equaliser
// reset of the link group, inside the master mute, as the processor receives them.
TEST_F(OutputStripsTest, PolarityUnitsAndTheEqualiserModeAtTheDevice) {
  COutputDlg &page = Page();
  g_nCurOut = 2;
  page.LoadCurrentOutput();
  const int p = Out(2)->GetPhase();
  size_t nMark = Mark();
  // Two clicks before the link takes the change are one write of the last state, so each
  // click waits for its write at the processor.
  for (int nClick = 1; nClick <= 2; ++nClick) {
    const int nWant = nClick == 1 ? !p : p;
    Click(page.m_PolarityBtn);
    ASSERT_TRUE(WaitFor([&] { return Out(2)->GetPhase() == nWant; }, 30000, "the click taken by the page"));
    EXPECT_EQ(nWant, page.m_PolarityBtn.GetCheck() != 0) << "click " << nClick;
    EXPECT_TRUE(WaitFor([&] { return Count(KeysSince(nMark), OutKey(2, kItemOn)) == nClick && DevicePhase(2) == nWant; },
                        30000, "the click's write of output 2's on item at the processor"))
        << "click " << nClick << ": writes " << Count(KeysSince(nMark), OutKey(2, kItemOn)) << ", phase there "
        << DevicePhase(2);
  }
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(2, Count(KeysSince(nMark), OutKey(2, kItemOn)));

  // Units: the text changes, not the value.
  const int k = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[2], FALSE);
  const int nSteps = page.m_SpeakerDelaySpin[k].GetPos();
  const std::string ms = Text(page.m_SpeakerDelayEdit[k]);
  Click(page.m_UnitBtn[2]);
  EXPECT_EQ(3, g_nSpkDelayUnit);
  EXPECT_TRUE(page.m_UnitBtn[2].GetCheck());
  EXPECT_FALSE(page.m_UnitBtn[0].GetCheck());
  EXPECT_EQ(NUMTYPE_DELAY_INCH, page.m_SpeakerDelayEdit[0].GetDisplayType()) << "every field, shown or not";
  if (nSteps != 0) {
    EXPECT_NE(ms, Text(page.m_SpeakerDelayEdit[k]));
  }
  Click(page.m_UnitBtn[0]);
  EXPECT_EQ(ms, Text(page.m_SpeakerDelayEdit[k]));
  EXPECT_EQ(nSteps, page.m_SpeakerDelaySpin[k].GetPos());

  // GEQ/PEQ: No changes nothing; Yes switches, resets the bands of 2 and its group (3).
  g_nOutLinkGroup[3] = g_nOutLinkGroup[2];
  const BOOL bGeq = page.m_GeqModeBtn.GetCheck();
  m_pBoxes->AnswerYes(false);
  m_pBoxes->Clear();
  Click(page.m_GeqModeBtn);
  ASSERT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the mode question answered"));
  ASSERT_EQ(1u, m_pBoxes->Texts().size());
  EXPECT_EQ(bGeq, page.m_GeqModeBtn.GetCheck());
  EXPECT_EQ(bGeq, Out(2)->GetFreqLock() != 0);
  m_pBoxes->AnswerYes(true);
  m_pBoxes->Clear();
  ASSERT_TRUE(WaitQuiet());
  const BYTE byLock4 = Out(4)->GetFreqLock();
  nMark = Mark();
  Click(page.m_GeqModeBtn);
  ASSERT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the mode question answered"));
  ASSERT_EQ(1u, m_pBoxes->Texts().size());
  EXPECT_NE(std::string::npos, m_pBoxes->Texts()[0].find(bGeq ? "G.EQ Mode convert to P.EQ" : "P.EQ Mode convert to G.EQ"));
  EXPECT_EQ(!bGeq, page.m_GeqModeBtn.GetCheck() != 0);
  EXPECT_EQ(!bGeq, Out(2)->GetFreqLock() != 0);
  EXPECT_EQ(!bGeq, Out(3)->GetFreqLock() != 0) << "the link group shares the mode";
  EXPECT_EQ(byLock4, Out(4)->GetFreqLock()) << "not of the group";
  for (int o : {2, 3}) {
    EXPECT_EQ(g_nIsoFreq[3], Out(o)->GetBand(3)->GetFreq()) << o;
    EXPECT_EQ(200, Out(o)->GetBand(5)->GetGainCode()) << o;
  }
  EXPECT_NE(g_nIsoFreq[3], Out(4)->GetBand(3)->GetFreq()) << "not of the group";
  ASSERT_TRUE(WaitQuiet());
  std::vector<std::string> keys = KeysSince(nMark);
  ASSERT_GE(keys.size(), 4u);
  // The master output (system item 5) off, both blocks, the master output back.
  const std::string master = "A1 00 09 05 00";
  const auto mute = std::find(keys.begin(), keys.end(), master);
  const auto b2 = std::find(keys.begin(), keys.end(), OutKey(2, 0));
  const auto b3 = std::find(keys.begin(), keys.end(), OutKey(3, 0));
  const auto unmute = mute == keys.end() ? keys.end() : std::find(mute + 1, keys.end(), master);
  EXPECT_TRUE(mute < b2 && b2 < b3 && b3 < unmute && unmute != keys.end());
  ExpectImagesEqual();

  // The reset button: No keeps a band, Yes resets it.
  Out(2)->GetBand(6)->SetGainCode(260);
  m_pBoxes->AnswerYes(false);
  const size_t nAsked = m_pBoxes->Texts().size();
  Click(page.m_ResetEqBtn);
  ASSERT_TRUE(WaitFor([&] { return m_pBoxes->Texts().size() > nAsked; }, 30000, "the reset question answered No"));
  EXPECT_EQ(260, Out(2)->GetBand(6)->GetGainCode());
  m_pBoxes->AnswerYes(true);
  m_pBoxes->Clear();
  PumpFor(GetDoubleClickTime() + 100);  // at least this long between the clicks: not a double click
  Click(page.m_ResetEqBtn);
  ASSERT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the reset question answered Yes"));
  EXPECT_NE(std::string::npos, m_pBoxes->Texts().empty() ? std::string::npos : m_pBoxes->Texts()[0].find("reset All EQ"));
  EXPECT_EQ(200, Out(2)->GetBand(6)->GetGainCode());
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// Both ways of resetting the equaliser (the reset button, and the switch between graphic
// and parametric bands) leave the band rows showing the reset bands, as the processor has
// them: the seeded gains (+2 dB and up in band 5, -2 dB in band 8) and band 3's frequency
// are gone from the fields and the sliders.
TEST_F(OutputStripsTest, AnEqualiserResetShowsTheResetBandsInTheRows) {
  COutputDlg &page = Page();
  ASSERT_EQ(0, g_nCurOut);
  const std::string flat = Text(page.m_BandGainEdit[0]);
  const int nFlatThumb = page.m_BandGainSlider[0].GetPos();
  CXPButton *buttons[] = {&page.m_ResetEqBtn, &page.m_GeqModeBtn};
  for (CXPButton *pButton : buttons) {
    SCOPED_TRACE(pButton == &page.m_ResetEqBtn ? "reset button" : "mode switch");
    // A read of the seed gives the rows the processor's bands back.
    ASSERT_NO_FATAL_FAILURE(CloseLink());
    SeedDevice();
    ClickConnect();
    ASSERT_TRUE(WaitOnline());
    ASSERT_NE(flat, Text(page.m_BandGainEdit[5]));
    ASSERT_NE(nFlatThumb, page.m_BandGainSlider[8].GetPos());
    m_pBoxes->AnswerYes(true);
    m_pBoxes->Clear();
    PumpFor(GetDoubleClickTime() + 100);  // at least this long between the clicks: not a double click
    Click(*pButton);
    ASSERT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the question"));
    ASSERT_TRUE(WaitQuiet());
    for (int b = 0; b < KTV_OUT_BANDS; ++b) {
      EXPECT_EQ(flat, Text(page.m_BandGainEdit[b])) << "band " << b;
      EXPECT_EQ(nFlatThumb, page.m_BandGainSlider[b].GetPos()) << "band " << b;
      EXPECT_EQ(g_nIsoFreq[b], page.m_BandFreqSpin[b].GetPos()) << "band " << b;
    }
    m_Server.WithDevice([&](CSimDevice &d) {
      const OUT_BLOCK *pOut = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, 0));
      EXPECT_EQ(KTV_GAIN_CODE_0DB, pOut->band[5].wGain);
      EXPECT_EQ(g_nIsoFreq[3], pOut->band[3].wFreq);
    });
    ExpectImagesEqual();
  }
  SaveShot("output_page_after_eq_reset.png");
}
