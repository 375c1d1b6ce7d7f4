// Reads of values beyond the page's controls: the question they ask, what the processor
// gets, the window closed while it is up, and a refused value reported once.
#include "tests/pages/OutputPageFixture.h"

namespace {

// The processor holds codes beyond the page's controls: output 0's level +4 dB (640),
// a band of output 5 at +18 dB, a mix level of output 3 at 150, a high-pass slope of
// output 1, a low-pass family of output 2 and a band kind of output 6 that the filters
// have not.
void SeedOutOfRange(CSimDevice &d) {
  DEVICE_IMAGE *pCur = reinterpret_cast<DEVICE_IMAGE *>(d.Image(0));
  pCur->out[0].wLevel = 640;
  pCur->out[5].band[2].wGain = 780;
  pCur->out[3].byMix[1] = 150;
  pCur->out[1].xover.byHpfSlope = 14;
  pCur->out[2].xover.byLpfFamily = 7;
  pCur->out[6].band[4].byKind = 9;
}

class OutputPageOutOfRangeTest : public OutputPageTest, public ::testing::WithParamInterface<bool> {
protected:
  OutputPageOutOfRangeTest() { m_bAnswerYes = GetParam(); }
  void SeedDevice() override {
    OutputPageTest::SeedDevice();
    SeedOutOfRange(m_Device);
  }
};

// The read asks once, whatever the answer; the program takes the nearest allowed codes
// and the processor gets them, so the screen, the data a file is saved from and the
// processor agree. Yes (restore) also reports the range error once.
TEST_P(OutputPageOutOfRangeTest, AReadAsksOnceAndTheProcessorGetsWhatTheScreenShows) {
  COutputDlg &page = Page();
  ASSERT_EQ(1u, m_ReadBoxes.size()) << ::testing::PrintToString(m_ReadBoxes);
  EXPECT_NE(std::string::npos, m_ReadBoxes[0].find(CNumSpin::s_szRangeQuestionEn));
  ASSERT_EQ(0, g_nCurOut);
  EXPECT_EQ("0.0dB", Text(page.m_LevelEdit));
  EXPECT_EQ(600, Out(0)->GetLevel());
  EXPECT_EQ(320, Out(5)->GetBand(2)->GetGainCode());
  EXPECT_EQ(100, Out(3)->GetMixLevel(2));
  page.SelectOutput(5);
  PumpOnce();  // a box would be up within the call, or by what it posted
  EXPECT_EQ("12.0", Text(page.m_BandGainEdit[2]));
  EXPECT_TRUE(m_pBoxes->Texts().empty()) << "asked once per read";
  ASSERT_TRUE(WaitQuiet());
  m_pView->m_pKtvData->SaveToImage();  // what a file is written from
  ExpectImagesEqual();
  const std::vector<std::string> keys = KeysSince(0);
  EXPECT_EQ(GetParam() ? 1 : 0, std::count(keys.begin(), keys.end(), std::string("A1 00 09 62 00")));
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, OutputPageOutOfRangeTest, ::testing::Bool());

class OutputPageCloseOnQuestionTest : public OutputPageTest {
protected:
  OutputPageCloseOnQuestionTest() { m_bCloseOnBox = true; }
  void SeedDevice() override {
    OutputPageTest::SeedDevice();
    SeedOutOfRange(m_Device);
  }
};

// The main window closed while the read's question is up: the question goes, the window
// goes, the program's loop is told to end, and the processor keeps its image untouched.
TEST_F(OutputPageCloseOnQuestionTest, ClosingTheWindowWhileTheQuestionIsUpEndsTheProgram) {
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(m_hFrame); }, 60000)) << "the main window closes";
  EXPECT_EQ(1u, m_pBoxes->Texts().size());
  EXPECT_EQ(nullptr, theApp.m_pMainWnd) << "the program's loop ends";
  m_Server.WithDevice([&](CSimDevice &d) {
    const DEVICE_IMAGE *pCur = reinterpret_cast<const DEVICE_IMAGE *>(d.Image(0));
    EXPECT_EQ(640, pCur->out[0].wLevel);
    EXPECT_EQ(780, pCur->out[5].band[2].wGain);
  });
}

class OutputPageFarGainTest : public OutputPageTest {
protected:
  void SeedDevice() override {
    OutputPageTest::SeedDevice();
    reinterpret_cast<DEVICE_IMAGE *>(m_Device.Image(0))->out[0].band[2].wGain = 780;
  }
};

// A band's gain read beyond its spin is brought to the limit at the read (one question);
// all-bypass on and off then asks only its own question and ends whole: every band back,
// the button off, the output resent, the processor holding what the page shows.
TEST_F(OutputPageFarGainTest, AllBypassRestoreAfterAGainReadBeyondItsSpinEndsWhole) {
  COutputDlg &page = Page();
  ASSERT_EQ(0, g_nCurOut);
  EXPECT_EQ(1u, m_ReadBoxes.size()) << "the read's range question";
  EXPECT_EQ(320, Out(0)->GetBand(2)->GetGainCode());
  Click(page.m_AllBypassBtn);
  ASSERT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the all-bypass question answered"));
  ASSERT_TRUE(page.m_AllBypassBtn.GetCheck());
  ASSERT_TRUE(Out(0)->GetBand(5)->IsOff());
  ASSERT_TRUE(WaitQuiet());

  m_pBoxes->Clear();
  const size_t nMark = Mark();
  Click(page.m_AllBypassBtn);
  ASSERT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the restore question answered"));
  const std::vector<std::string> texts = m_pBoxes->Texts();
  ASSERT_EQ(1u, texts.size()) << "the restore question only";
  EXPECT_NE(std::string::npos, texts[0].find("Whether Restore All EQ?"));
  EXPECT_FALSE(page.m_AllBypassBtn.GetCheck());
  for (int b : {2, 5, 8}) {
    EXPECT_FALSE(Out(0)->GetBand(b)->IsOff()) << b;
    EXPECT_FALSE(page.m_BandBypassBtn[b].GetCheck()) << b;
  }
  EXPECT_EQ("12.0", Text(page.m_BandGainEdit[2])) << "shown at the limit";
  EXPECT_EQ(320, Out(0)->GetBand(2)->GetGainCode()) << "kept as shown";
  ASSERT_TRUE(WaitQuiet());
  const std::vector<std::string> keys = KeysSince(nMark);
  EXPECT_EQ(0, std::count(keys.begin(), keys.end(), std::string("A1 00 09 62 00")));
  EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), std::string("A1 00 04 00 00"))) << "the output resent";
  ExpectImagesEqual();
}

// A value of the image that the page's controls do not take: one question, one report,
TEST_F(OutputPageTest, ARefusedValueIsReportedOnceAndTheLoadFinishes) {
  COutputDlg &page = Page();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  CKTV_OutData *p5 = Out(5);
  p5->GetBand(2)->SetGainCode(380);   // +18 dB: beyond the page's +12 dB
  p5->GetBand(9)->SetGainCode(20);    // -18 dB
  p5->GetHPF()->SetFreq(20, FALSE);
  p5->SetLevel(450);
  m_pBoxes->AnswerYes(true);
  m_pBoxes->Clear();
  ASSERT_TRUE(WaitQuiet());
  const size_t nMark = Mark();
  g_nCurOut = 5;
  EXPECT_TRUE(page.LoadCurrentOutput());
  PumpOnce();  // the question is answered within the load, or by what it posted
  EXPECT_EQ(1u, m_pBoxes->Texts().size()) << "asked once per load";
  ASSERT_TRUE(WaitQuiet());
  const std::vector<std::string> keys = KeysSince(nMark);
  EXPECT_EQ(1, std::count(keys.begin(), keys.end(), std::string("A1 00 09 62 00")))
      << ::testing::PrintToString(keys);
  // Every field after the refused one shows output 5 (the clamped bands at their limits).
  EXPECT_EQ("12.0", Text(page.m_BandGainEdit[2]));
  EXPECT_EQ("-12.0", Text(page.m_BandGainEdit[9]));
  EXPECT_EQ("CH6", Text(page.m_Title));
  EXPECT_EQ(450, page.m_LevelSpin.GetPos());
  EXPECT_EQ(450, page.m_nLastLevel[5]);
  EXPECT_EQ(p5->GetLPF()->GetFreq(), page.m_LpfFreqSpin.GetPos());
  for (int b : {0, 5, 20, 30})
    EXPECT_EQ(p5->GetBand(b)->GetFreq(), page.m_BandFreqSpin[b].GetPos()) << b;
  // An edit of a later band changes output 5 only.
  const int nOut0 = Out(0)->GetBand(20)->GetFreq();
  Type(page.m_BandFreqEdit[20], "3333");
  EXPECT_EQ(3333, p5->GetBand(20)->GetFreq());
  EXPECT_EQ(nOut0, Out(0)->GetBand(20)->GetFreq());
}

}  // namespace
