// The input pages' rules as tables: the music input a source shows, the AUX-mode fallback,
// the mix source that a new source or mode no longer allows, the mode bar's buttons, the
// input-button slots, the keyboard cycles, the speaker slots and the linked delay steps.
#include <gtest/gtest.h>

#include "model/Conversions.h"
#include "model/InputModes.h"
#include "pages/input/InputPageRules.h"
#include "pages/output/LevelDelayRules.h"

TEST(InputSourceRules, EverySourceShowsOneOfTheFourMusicInputs) {
  const int kCases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {-1, 0}};
  for (const auto &c : kCases)
    EXPECT_EQ(c[1], MusicInputOfSource(c[0])) << "source " << c[0];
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
    const bool bKept = g_InputModes.SelectMode(c.nSource, c.nMode) != 0;
    EXPECT_EQ(c.bKept, bKept) << c.nSource << "/" << c.nMode << "/" << c.nMix;
    EXPECT_EQ(c.nByte, MixSourceByte(g_InputModes.nMode)) << c.nSource << "/" << c.nMode << "/" << c.nMix;
    EXPECT_EQ(1, g_InputModes.nModeRow[6]) << "OFF is always allowed";
    if (c.nSource < KTV_INPUT_MODES) {
      EXPECT_EQ(0, g_InputModes.nModeRow[c.nSource]) << "a source never mixes with itself";
    }
  }
}

TEST(InputSourceRules, ModeBarButtonOfEachSourceInEachAuxMode) {
  const int kTable[7][3] = {{2705, 2705, 2705}, {2704, 2704, 2704}, {2715, 2715, 2715}, {2706, 2710, 2713},
                            {2707, 2711, 2713}, {2708, 2710, 0},    {0, 0, 0}};
  for (int s = 0; s < 7; ++s)
    for (int m = 0; m < 3; ++m)
      EXPECT_EQ(kTable[s][m], ModeBarButton(s, m)) << "source " << s << " mode " << m;
  EXPECT_EQ(0, ModeBarButton(3, 3));
  EXPECT_EQ(2705, ModeBarButton(0, 3));
}

TEST(InputSourceRules, InputButtonsCloseUpPerInputSet) {
  const int kSlots[4][6] = {{-1, 0, -1, 1, 2, 3}, {-1, 0, 1, 2, 3, 4}, {0, 1, -1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}};
  int n[6];
  for (int set = 0; set < 4; ++set) {
    ASSERT_TRUE(InputButtonSlots(set, n));
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(kSlots[set][i], n[i]) << "set " << set << " button " << i;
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

TEST(LevelDelayRules, MusicStripsPerInputLayout) {
  const int kPlaces[4][6] = {{-1, 0, -1, 1, 2, 3}, {-1, 0, 1, 2, 3, 4}, {-2, 1, -1, 2, 3, 4}, {-2, 1, 2, 3, 4, 5}};
  int n[6];
  for (int m = 0; m < 4; ++m) {
    ASSERT_TRUE(MusicStripPlaces(m, n));
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(kPlaces[m][k], n[k]) << "mode " << m << " strip " << k;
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
  // Members at different delays each move by one whole centimetre, not to one value.
  for (int d : {100, 250, 700}) {
    EXPECT_EQ(StepDelayCm(d, 1), LinkedDelayStep(d, 1, 1)) << d;
    EXPECT_GT(LinkedDelayStep(d, 1, 1), d);
    EXPECT_EQ(StepDelayCm(d, -1), LinkedDelayStep(d, -1, 1)) << d;
  }
}
