// The equaliser operations every channel offers (bypass, all-off, filter stepping, frequency
// lock) and the display texts the input channels share, on each channel class.
#include "ChannelTestUtil.h"

#include "model/Effect_Data.h"
#include "model/Filter.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

#include <functional>
#include <string>
#include <utility>

namespace {

// One channel under test, seen through the members all of them have.
struct Channel {
  // Label for SCOPED_TRACE, so that a failure inside a loop over the channels tells which one it
  // came from.
  std::string strName;
  CKTVEQ *pEQ;
  int nBypassed;  // elements SetAllBypass and UpdateAllOff cover, from element 0
  std::function<void(BOOL)> SetAllBypass;
  std::function<BOOL()> UpdateAllOff;
  std::function<BOOL()> TakeFilterChange;
  std::function<CFilter *()> GetHPF;
  std::function<CFilter *()> GetLPF;
};

// The lambdas hold the channel by reference and pEQ is a raw pointer into it, so a Channel must
// not outlive the object it wraps. Here the wrapped objects are fixture members, which last for
// the whole test.
template <typename T> Channel Wrap(const char *pszName, T &c, int nBypassed) {
  return {pszName,
          c.GetEQ(),
          nBypassed,
          [&c](BOOL b) { c.SetAllBypass(b); },
          [&c] { return c.UpdateAllOff(); },
          [&c] { return c.TakeFilterChange(); },
          [&c] { return c.GetHPF(); },
          [&c] { return c.GetLPF(); }};
}

class ChannelEqualiserTest : public ModelStateTest {
protected:
  void SetUp() override {
    ModelStateTest::SetUp();
    // The first two arguments fit the indexes of the last band and of the last element: 30 and 32
    // for 33 elements, 8 and 10 for the microphone's 11. The last two elements are the high-pass
    // and low-pass filters. The effect gets no InitEQ call here and is used as constructed.
    m_out.InitEQ(30, 32, 12, 20, 20000);
    m_music.InitEQ(30, 32);
    m_mic.InitEQ(8, 10);
  }
  std::vector<Channel> Channels() {
    // The counts are bands plus two filters: 31 + 2 = 33, 9 + 2 = 11 and 3 + 2 = 5. The music
    // input's 31 stops short of its filters, though its equaliser has 33 elements as well.
    return {Wrap("output", m_out, 33), Wrap("music", m_music, 31), Wrap("mic", m_mic, 11),
            Wrap("effect", m_effect, 5)};
  }
  CKTV_OutData m_out;
  CMusic_InData m_music;
  CMIC_InData m_mic;
  CEffect_Data m_effect;
};

TEST_F(ChannelEqualiserTest, BypassCoversTheBandsOfAMusicInputAndEveryElementElsewhere) {
  for (Channel &c : Channels()) {
    SCOPED_TRACE(c.strName);
    c.SetAllBypass(TRUE);
    // Runs past the covered elements on purpose: on the music input, elements 31 and 32 must still
    // be in circuit.
    for (int i = 0; i < c.pEQ->GetCount(); i++)
      EXPECT_EQ(c.pEQ->GetFilter(i)->IsBypassed() != 0, i < c.nBypassed) << "element " << i;
    EXPECT_TRUE(c.UpdateAllOff());
    c.SetAllBypass(FALSE);
    for (int i = 0; i < c.pEQ->GetCount(); i++)
      EXPECT_FALSE(c.pEQ->GetFilter(i)->IsBypassed()) << "element " << i;
  }
}

TEST_F(ChannelEqualiserTest, AllOffLooksAtTheCoveredElementsOnly) {
  for (Channel &c : Channels()) {
    SCOPED_TRACE(c.strName);
    // Every band bypassed, the filters as built.
    for (int i = 0; i < c.pEQ->GetCount() - 2; i++)
      c.pEQ->GetFilter(i)->SetAllBypass(TRUE);
    // Read before the call under test, because the channels that cover their filters must give
    // this same answer once the bands are bypassed.
    BOOL bFiltersOff = c.GetHPF()->IsOff() && c.GetLPF()->IsOff();
    // For the music input 31 equals 33 - 2, so the bypassed bands settle it and TRUE is due. For
    // the output 33 differs from 31, so the state of its filters decides.
    EXPECT_EQ(c.UpdateAllOff(), c.nBypassed == c.pEQ->GetCount() - 2 ? TRUE : bFiltersOff);
    // One band in use spoils it on every channel.
    c.pEQ->GetFilter(0)->SetAllBypass(FALSE);
    // Lifting the bypass is not enough, since a flat band (code 200) counts as off too. Code 300
    // is +10 dB.
    c.pEQ->GetFilter(0)->SetGainCode(300);
    EXPECT_FALSE(c.UpdateAllOff());
  }
}

TEST_F(ChannelEqualiserTest, TakeFilterChangeStepsOnlyAMarkedFilter) {
  for (Channel &c : Channels()) {
    SCOPED_TRACE(c.strName);
    // Both marks are cleared first, so that the FALSE below cannot be spoilt by a mark left from
    // setting up.
    c.GetHPF()->SetDirty(FALSE);
    c.GetLPF()->SetDirty(FALSE);
    EXPECT_FALSE(c.TakeFilterChange());
    c.GetLPF()->SetDirty(TRUE);
    EXPECT_TRUE(c.TakeFilterChange());
    EXPECT_FALSE(c.GetLPF()->IsDirty());
    // With both filters marked, a single call has to serve the two of them: neither may stay
    // marked afterwards.
    c.GetHPF()->SetDirty(TRUE);
    c.GetLPF()->SetDirty(TRUE);
    EXPECT_TRUE(c.TakeFilterChange());
    EXPECT_FALSE(c.GetHPF()->IsDirty());
    EXPECT_FALSE(c.GetLPF()->IsDirty());
  }
}

TEST_F(ChannelEqualiserTest, FrequencyLockReachesTheBandsAndNotTheFilters) {
  m_out.SetFreqLock(1);
  m_music.SetFreqLock(1);
  for (CKTVEQ *pEQ : {m_out.GetEQ(), m_music.GetEQ()}) {
    for (int i = 0; i < pEQ->GetCount(); i++)
      EXPECT_EQ(pEQ->GetFilter(i)->IsFreqLocked() != 0, i < pEQ->GetCount() - 2) << "element " << i;
  }
}

TEST_F(ChannelEqualiserTest, InputChannelsShareTheirTexts) {
  m_music.SetPhase(1);
  m_mic.SetPhase(1);
  // The delay text is not one linear scale: 99 reads as 9.9 ms, while 150 reads as 60.0 ms and not
  // 15.0.
  m_music.SetDelay(150);
  m_mic.SetDelay(99);
  // Threshold 0 has a word of its own, OFF, where 45 gives a figure in dBu.
  m_music.SetGateThreshold(0);
  m_mic.SetGateThreshold(45);
  // Both expected texts fit (value - 300) / 10: 305 gives 0.5 and 0 gives -30.0.
  m_music.SetItem34Word(305);
  m_mic.SetItem12Word(0);
  m_music.SetLevel(75);
  m_mic.SetVolume(480);
  // Only the music input is switched off; the microphone's On text comes from its initial state.
  m_music.SetOn(0);
  EXPECT_EQ(m_music.FormatPhaseText(), "Pol-");
  EXPECT_EQ(m_mic.FormatPhaseText(), "Pol-");
  EXPECT_EQ(m_music.FormatDelayText(), "60.0ms");
  EXPECT_EQ(m_mic.FormatDelayText(), "9.9ms");
  EXPECT_EQ(m_music.FormatGateText(), "OFF");
  EXPECT_EQ(m_mic.FormatGateText(), "-75.0dBu");
  EXPECT_EQ(m_music.FormatItem34WordText(), "0.5");
  EXPECT_EQ(m_mic.FormatItem12WordText(), "-30.0");
  EXPECT_EQ(m_music.FormatLevelText(), "-5dB");
  EXPECT_EQ(m_mic.FormatVolumeText(), "400dB");
  EXPECT_EQ(m_music.FormatOnText(), "OFF");
  EXPECT_EQ(m_mic.FormatOnText(), "On");
  // The language is looked up when a text is formatted, so the phase set earlier now reads in
  // Chinese. SetUp puts the flag back to 0 for the next test.
  g_bChinese = 1;
  EXPECT_EQ(m_music.FormatPhaseText(), "反相");
  m_mic.SetPhase(0);
  EXPECT_EQ(m_mic.FormatPhaseText(), "正相");
}

TEST_F(ChannelEqualiserTest, EffectTextsByValue) {
  const int a[5] = {150, 7, 33, 68, 5};
  const int b[6] = {18, 50, 3, 40, 0, 120};
  for (int i = 0; i < 5; i++)
    m_effect.SetA(i, a[i]);
  for (int i = 0; i < 6; i++)
    m_effect.SetB(i, b[i]);
  // The texts are formatted while this array is built, so the values must be set before it. Some
  // are converted: A0 shows 150 as L_50%, A1 doubles 7 to 14 ms, and B0 counts tenths of a second,
  // 18 giving 1.8s.
  const std::pair<CString, const char *> cases[] = {
      {m_effect.FormatA0Text(), "L_50%"}, {m_effect.FormatA1Text(), "14ms"}, {m_effect.FormatA2Text(), "33%"},
      {m_effect.FormatA3Text(), "68%"},   {m_effect.FormatA4Text(), "5"},    {m_effect.FormatB0Text(), "1.8s"},
      {m_effect.FormatB1Text(), "50%"},   {m_effect.FormatB2Text(), "3"},    {m_effect.FormatB3Text(), "40%"},
      {m_effect.FormatB4Text(), "0%"},    {m_effect.FormatB5Text(), "120ms"},
  };
  for (const auto &c : cases)
    EXPECT_STREQ(c.first, c.second);
}

}  // namespace
