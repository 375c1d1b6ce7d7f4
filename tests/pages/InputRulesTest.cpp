// The input pages' rules: the music input a source shows, the AUX-mode fallback, the mix
// source that a new source or mode no longer allows, the input buttons and music strips
// closing up, the keyboard cycles, the speaker slots and the linked delay steps.
#include <gtest/gtest.h>

#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/InputModes.h"
#include "pages/input/InputPageRules.h"
#include "pages/output/LevelDelayRules.h"

namespace {

// Sources 0..5 in an input set or layout 0..3: S/PDIF is fitted in 2 and 3, Phone in 1 and
// 3; the others are always there. The fitted ones close up into the first places, in
// source order; the others are hidden (-1).
void ExpectClosedUp(const int nPlace[6], int nSet, const char *pszWhat) {
  const bool bFitted[6] = {nSet >= 2, true, nSet == 1 || nSet == 3, true, true, true};
  int nNext = 0;
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(bFitted[i] ? nNext++ : -1, nPlace[i]) << pszWhat << " " << nSet << ", source " << i;
}

}  // namespace

TEST(InputSourceRules, EverySourceShowsOneOfTheFourMusicInputs) {
  const int kCases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {-1, 0}};
  for (const auto &c : kCases)
    EXPECT_EQ(c[1], MusicInputOfSource(c[0])) << "source " << c[0];
  // AUX2, AUX3 and none show an equaliser that is not theirs.
  for (int nSource = -1; nSource <= 7; ++nSource)
    EXPECT_EQ(nSource >= 0 && nSource <= 3, SourceOwnsEq(nSource)) << "source " << nSource;
}

TEST(InputSourceRules, AuxModeFallsBackToAux1WhereTheSourceHasNoPlace) {
  // mode, source -> source
  const int kCases[][3] = {{0, 4, 4}, {0, 5, 5}, {0, 6, 6}, {1, 3, 3}, {1, 4, 4}, {1, 5, 3}, {1, 6, 3},
                           {1, 0, 0}, {2, 3, 3}, {2, 4, 3}, {2, 5, 3}, {2, 6, 3}, {2, 2, 2}, {3, 5, 5}};
  for (const auto &c : kCases)
    EXPECT_EQ(c[2], AuxModeSource(c[0], c[1])) << "mode " << c[0] << " source " << c[1];
}

TEST(InputSourceRules, MixSourceNotAllowedByTheNewSourceOrModeBecomesOff) {
  // source, AUX mode, mix source before -> kept, byte sent
  struct Case {
    int nSource, nMode, nMix;
    bool bKept;
    int nByte;
  } const kCases[] = {
      {0, 0, 1, true, 1},     {1, 0, 1, false, 0xFF}, {1, 0, 2, true, 2},  {2, 0, 3, false, 0xFF},
      {5, 0, 4, true, 4},     {4, 1, 3, true, 3},     {4, 1, 1, false, 0xFF}, {3, 1, 4, true, 4},  {3, 2, 4, false, 0xFF},
      {0, 2, 6, true, 0xFF},  {2, 2, 1, true, 1},     {3, 2, 0, true, 0},
  };
  for (const Case &c : kCases) {
    g_InputModes.Init();
    g_InputModes.nMode = c.nMix;
    g_SysBlock.pc_source_set[4] = MixSourceByte(c.nMix);
    const bool bKept = KeepMixSourceAllowed(c.nSource, c.nMode);
    EXPECT_EQ(c.bKept, bKept) << c.nSource << "/" << c.nMode << "/" << c.nMix;
    EXPECT_EQ(c.nByte, g_SysBlock.pc_source_set[4]) << c.nSource << "/" << c.nMode << "/" << c.nMix;
    EXPECT_EQ(1, g_InputModes.nModeRow[6]) << "OFF is always allowed";
    if (c.nSource < KTV_INPUT_MODES) {
      EXPECT_EQ(0, g_InputModes.nModeRow[c.nSource]) << "a source never mixes with itself";
    }
  }
}

TEST(InputSourceRules, InputButtonsCloseUpPerInputSet) {
  int n[6];
  for (int set = 0; set < 4; ++set) {
    ASSERT_TRUE(InputButtonSlots(set, n));
    ExpectClosedUp(n, set, "input set");
  }
  EXPECT_FALSE(InputButtonSlots(4, n));
  EXPECT_FALSE(InputButtonSlots(-1, n));
}

TEST(InputNavigation, CyclesOverTheShownBands) {
  struct Case {
    int nId;
    bool bGeq;
    int nNext, nPrev;
  } const kCases[] = {
      {3550, false, 3551, 3664}, {3564, false, 3600, 3563}, {3600, false, 3601, 3564},
      {3614, false, 3650, 3613}, {3650, false, 3651, 3614}, {3664, false, 3550, 3663},
      {3650, true, 3651, 3664},  {3664, true, 3650, 3663},  {3550, true, 0, 0},
      {3565, false, 0, 0},       {3915, false, 0, 0},
  };
  for (const Case &c : kCases) {
    EXPECT_EQ(c.nNext, InputNavNext(c.nId, c.bGeq)) << c.nId << (c.bGeq ? " G.EQ" : " P.EQ");
    EXPECT_EQ(c.nPrev, InputNavPrevious(c.nId, c.bGeq)) << c.nId << (c.bGeq ? " G.EQ" : " P.EQ");
  }
  const int kCommit[][2] = {{3550, 3600}, {3607, 3657}, {3657, 3558}, {3664, 3550}, {3614, 3664}, {3565, 0}};
  for (const auto &c : kCommit)
    EXPECT_EQ(c[1], InputCommitNext(c[0])) << c[0];
  // Both cycles visit every edit once.
  for (bool bGeq : {false, true}) {
    int id = bGeq ? 3650 : 3550, n = 0;
    do {
      id = InputNavNext(id, bGeq);
      ++n;
    } while (id != (bGeq ? 3650 : 3550) && n < 100);
    EXPECT_EQ(bGeq ? 15 : 45, n);
  }
}

TEST(LevelDelayRules, SpeakerCodesBindTheirFieldsAndIcons) {
  const int kCases[][3] = {{1, 0, 6040}, {2, 1, 6041}, {6, 1, 6045}, {9, 5, 6048}, {13, 8, 6055},
                           {18, 11, 6060}, {19, 6, 6052}, {21, 7, 6054}, {24, 14, 6063}};
  for (const auto &c : kCases) {
    const LD_SPEAKER_SLOT *p = SpeakerSlotOfCode(c[0]);
    ASSERT_NE(nullptr, p) << c[0];
    EXPECT_EQ(c[1], p->nField) << c[0];
    EXPECT_EQ(c[2], p->nIcon) << c[0];
  }
  EXPECT_EQ(nullptr, SpeakerSlotOfCode(0));
  EXPECT_EQ(nullptr, SpeakerSlotOfCode(25));
  for (int k = 0; k < LD_DELAY_FIELDS; ++k)
    EXPECT_EQ(k, DelayFieldOfId(DelayFieldId(k)));
  EXPECT_EQ(-1, DelayFieldOfId(6002));
  EXPECT_EQ(2568, NavIdAt(0));
  EXPECT_EQ(61451, NavIdAt(9));
  EXPECT_EQ(3037, NavIdAt(29));
}

TEST(LevelDelayRules, MusicStripsCloseUpPerInputLayout) {
  int n[6];
  for (int m = 0; m < 4; ++m) {
    ASSERT_TRUE(MusicStripPlaces(m, n));
    // S/PDIF, where fitted, keeps the first place: it is not moved.
    if (m >= 2) {
      EXPECT_EQ(-2, n[0]) << "layout " << m;
      n[0] = 0;
    }
    ExpectClosedUp(n, m, "input layout");
  }
  EXPECT_FALSE(MusicStripPlaces(4, n));
}

TEST(LevelDelayRules, LinkedDelayStepsOneUnitOfTheShownUnit) {
  struct Case {
    int nDelay, nStep, nType, nExpected;
  } const kCases[] = {
      {100, 1, 0, 101},  {100, -1, 0, 99},  {960, 1, 0, 960}, {0, -1, 0, 0},   {959, 5, 0, 960},
      {0, 1, 2, 4},      {2, 1, 2, 7},      {960, 1, 2, 960}, {4, -1, 2, 0},   {960, 1, 1, 960},
      {0, -1, 1, 0},     {500, 1, 5, 500},  {500, -1, 25, 500},
  };
  for (const Case &c : kCases)
    EXPECT_EQ(c.nExpected, LinkedDelayStep(c.nDelay, c.nStep, c.nType))
        << c.nDelay << " " << c.nStep << " type " << c.nType;
}
