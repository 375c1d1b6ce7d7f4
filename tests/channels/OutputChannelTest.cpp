// Output channel behaviours beyond the image: speaker codes, flags, texts; and the
// equaliser lists the builders make.
#include "ChannelTestUtil.h"

#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"
#include "model/KTV_OutData.h"

namespace {

// Drives one output channel through its setters and reads back the change flags, filter elements,
// request frames and display texts that result. The fixture builds the equaliser before giving the
// channel its number. Flags depend on the global g_bDevOnline, so tests that look at them set it
// before editing. The last two tests need no channel: they check the element lists and the flat
// curve made by CKTVEQ alone.
class OutputChannelTest : public ModelStateTest {
protected:
  void SetUp() override {
    ModelStateTest::SetUp();
    m_out.InitEQ(30, 32, 9, 20, 20000);
    m_out.SetChannel(7);
  }
  CKTV_OutData m_out;
};

TEST_F(OutputChannelTest, SpeakerCodesChooseTheHighPassRuleAndDefaults) {
  g_bDevOnline = 1;
  // The plain setter changes the high-pass rule (13 gives 11, 14 gives 12) but marks nothing. The
  // crossover variant below also writes default corners and slopes, and marks the filter for
  // sending.
  m_out.SetSpeakerCode(13);
  EXPECT_EQ(m_out.GetHPF()->GetChannelKind(), 11);
  m_out.SetSpeakerCode(14);
  EXPECT_EQ(m_out.GetHPF()->GetChannelKind(), 12);
  EXPECT_FALSE(m_out.IsLevelChanged());
  EXPECT_FALSE(m_out.GetHPF()->IsDirty());

  m_out.SetSpeakerCodeAndCrossover(7);  // a tweeter: Bessel 48 dB/oct from 2200 Hz
  EXPECT_EQ(m_out.GetSpeakerCode(), 7);
  EXPECT_EQ(m_out.GetHPF()->GetFreq(), 2200);
  EXPECT_EQ(m_out.GetHPF()->GetFamily(), 1);
  EXPECT_EQ(m_out.GetHPF()->GetSlope(), 7);
  EXPECT_TRUE(m_out.GetHPF()->IsDirty());
  EXPECT_EQ(m_out.GetHPF()->GetStepFreq(), 20);  // more than an octave: stepped by the scanner
  m_out.SetSpeakerCodeAndCrossover(23);
  EXPECT_EQ(m_out.GetLPF()->GetFreq(), 150);
  // Slope n stands for 6 * (n + 1) dB per octave, so 3 is 24 dB and the tweeter's 7 is 48 dB.
  EXPECT_EQ(m_out.GetLPF()->GetSlope(), 3);
}

TEST_F(OutputChannelTest, SendFiltersSendsTheTargetAndEndsTheStepping) {
  g_bDevOnline = 1;
  m_out.GetHPF()->SetFreq(160, TRUE);  // three octaves above 20 Hz
  ASSERT_EQ(m_out.GetHPF()->GetStepFreq(), 20);
  // The request carries the target 160 at once instead of the first octave step, 40. The sent
  // value must then catch up too, or the scanner would later step through frequencies already
  // passed.
  Frame f = Decode(m_out.SendFilters());
  EXPECT_EQ(f.nItem, 32);
  EXPECT_EQ(PayloadWord(f, 0), 160);
  EXPECT_FALSE(m_out.GetHPF()->IsDirty());
  EXPECT_EQ(m_out.GetHPF()->GetStepFreq(), 160);
}

TEST_F(OutputChannelTest, SettersMarkOnlyRealChangesAndClearingKeepsSteppingBands) {
  g_bDevOnline = 1;
  m_out.SetMixLevel5(100);  // the stored value
  EXPECT_FALSE(m_out.IsMixRow1Changed());
  m_out.SetMixLevel5(90);
  EXPECT_TRUE(m_out.IsMixRow1Changed());
  m_out.SetLimitRelease(20);  // unchanged: no flag
  EXPECT_FALSE(m_out.IsLimitChanged());

  g_bDevOnline = 0;
  m_out.SetLevelChanged(TRUE);
  m_out.SetOn(0);  // an edit while the device is not ready clears an earlier mark
  EXPECT_FALSE(m_out.IsLevelChanged());

  g_bDevOnline = 1;
  m_out.SetName("Side");
  m_out.GetBand(17)->SetFreq(100, TRUE);
  m_out.GetBand(3)->SetGainCode(250);
  // Clearing spares a pending name and a band still on its way to a far frequency. Band 3 has only
  // a gain edit and no steps left, so its mark goes, as does the mix row's.
  m_out.SetAllChanged(FALSE);
  EXPECT_TRUE(m_out.IsNameChanged());
  EXPECT_TRUE(m_out.GetBand(17)->IsDirty());
  EXPECT_FALSE(m_out.GetBand(3)->IsDirty());
  EXPECT_FALSE(m_out.IsMixRow1Changed());
}

TEST_F(OutputChannelTest, Texts) {
  struct {
    short attack;
    const char *text;
  } attacks[] = {{6, "0.9ms"}, {7, "1ms"}, {0, "0.3ms"}};
  for (auto &a : attacks) {
    m_out.SetLimit(420, a.attack, 20);
    EXPECT_EQ(m_out.FormatLimitAttackText(), a.text);
  }
  // Release 20 has no text and gives an empty string; release 4 is shown as a multiple of the
  // attack time.
  EXPECT_EQ(m_out.FormatLimitReleaseText(), "");
  m_out.SetLimit(420, 20, 4);
  EXPECT_EQ(m_out.FormatLimitReleaseText(), "Atk * 16");
  EXPECT_EQ(m_out.FormatLimitThresholdText(), "12.0dBu");
  // Delay counts tenths of a millisecond, so 99 and 100 lie on either side of the change to two
  // digits.
  m_out.SetDelay(99);
  EXPECT_EQ(m_out.FormatDelayText(), "9.9ms");
  m_out.SetDelay(100);
  EXPECT_EQ(m_out.FormatDelayText(), "10.0ms");
  // Level counts tenths of a dB up from -60 dB: 545 gives 54.5 - 60 = -5.5.
  m_out.SetLevel(0);
  EXPECT_EQ(m_out.FormatLevelText(), "-60.0dB");
  m_out.SetLevel(545);
  EXPECT_EQ(m_out.FormatLevelText(), "-5.5dB");
  EXPECT_EQ(m_out.FormatInRatioText(), "50%:50%");
  g_bChinese = 1;
  EXPECT_EQ(m_out.FormatPhaseText(), "正相");
}

TEST(EqualiserLists, BuildersMakeTheChannelsElements) {
  // A plain TEST has no fixture to prepare globals, so the device state is fixed here; otherwise a
  // value left by an earlier test could affect the marks checked at the end.
  g_bDevOnline = 0;
  CKTVEQ mic, music;
  mic.BuildMicBands(8, 10, 20000);
  ASSERT_EQ(mic.GetCount(), 11);
  EXPECT_EQ(mic.GetFilter(0)->GetKind(), EQ_KIND_LOW_SHELF);
  EXPECT_EQ(mic.GetFilter(0)->GetFreq(), 20);
  EXPECT_EQ(mic.GetFilter(8)->GetKind(), EQ_KIND_HIGH_SHELF);
  EXPECT_EQ(mic.GetFilter(8)->GetFreq(), 1035);
  EXPECT_EQ(mic.GetHPF(), 9);
  // Elements 9 and 10 share index 10, so the index cannot serve as a position in the list.
  EXPECT_EQ(mic.GetFilter(9)->GetIndex(), 10);
  EXPECT_EQ(mic.GetFilter(10)->GetIndex(), 10);
  EXPECT_EQ(mic.GetFilter(10)->GetFamily(), EQ_FAMILY_BUTTERWORTH);
  music.BuildMusicBands(30, 32, 20000);
  ASSERT_EQ(music.GetCount(), 33);
  // Frequencies do not rise along the whole list: element 14 is at 20000 Hz and the next falls
  // back to 630.
  EXPECT_EQ(music.GetFilter(14)->GetFreq(), 20000);
  EXPECT_EQ(music.GetFilter(15)->GetFreq(), 630);
  for (int i = 0; i < music.GetCount(); i++)
    EXPECT_FALSE(music.GetFilter(i)->IsDirty());
}

TEST(EqualiserLists, AFlatChannelCurveSitsOnTheZeroRow) {
  CKTVEQ eq;
  eq.BuildOutputBands(30, 32, 12, 20, 20000);
  eq.SetGraphRect(CRect(0, 0, 600, 300));
  eq.CalcCurve();
  for (int i = 0; i < EQ_GRID_POINTS; i++) {
    EXPECT_EQ(eq.GetCurve()[i].y, 160);
    EXPECT_FLOAT_EQ(eq.GetCurveF()[i].Y, 160.0f);
  }
  // +12 dB is row 0 before the 10 pixel offset. 0 dB lies halfway down the 300 pixel height, at
  // 150, which with the offset gives the 160 expected above.
  EXPECT_EQ(DbToGraphY(12, 300) + 10, 10);
}

}  // namespace
