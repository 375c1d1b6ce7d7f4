// Step rules of the numeric spin.
#include <gtest/gtest.h>

#include "controls/logic/NumEditTypes.h"
#include "controls/logic/NumSpinSteps.h"

namespace {

TEST(NumSpinArrow, RatioStepsByOneUpToTenAndByFiveAbove) {
  struct { int current, delta, expected; } cases[] = {
      {10, 1, 11}, {10, -1, 9}, {11, 1, 16}, {11, -1, 6}, {15, 1, 20}, {1, -1, 0}, {0, -1, -5}, {7, 0, 7}, {3, 4, 4},
  };
  for (auto &c : cases)
    EXPECT_EQ(c.expected, NumSpinArrowValue(NUMTYPE_RATIO, c.current, c.delta)) << c.current << " " << c.delta;
  // The spin itself keeps a ratio at code 1 when it steps down (NumControls.ArrowKeysStepRatios).
}

TEST(NumSpinArrow, OtherTypesStepByTheDelta) {
  EXPECT_EQ(13, NumSpinArrowValue(NUMTYPE_LEVEL, 10, 3));
  EXPECT_EQ(9, NumSpinArrowValue(NUMTYPE_FREQ, 10, -1));
}

TEST(NumSpinGrid, OnlyTheFrequencyTypesSnap) {
  EXPECT_TRUE(NumSpinIsGridType(NUMTYPE_INT));
  EXPECT_TRUE(NumSpinIsGridType(NUMTYPE_FREQ));
  EXPECT_TRUE(NumSpinIsGridType(NUMTYPE_FREQ_TOP));
  EXPECT_FALSE(NumSpinIsGridType(NUMTYPE_FREQ_LOW));
  EXPECT_FALSE(NumSpinIsGridType(NUMTYPE_RATIO));
}

TEST(NumSpinGrid, StepsToTheNeighbouringGridPoints) {
  struct { int position, buddy, min, max, expected; } cases[] = {
      {1001, 1000, 20, 20000, 1030},   // up from 1000 Hz
      {999, 1000, 20, 20000, 972},     // down from 1000 Hz
      {1031, 1030, 20, 20000, 1060},
      {20000, 20000, 20, 20000, 20000},  // at the top the clamped step equals the value: no move
      {20001, 20000, 20, 30000, 20000},  // above the grid: its last point
      {20, 21, 10, 20000, 20},         // down to grid point 1, 20 Hz
      {19, 20, 10, 20000, 10},         // below point 1: the minimum of the range
      {19, 20, 20, 20000, 20},
      {21, 20, 20, 20000, 21},         // up from 20: next point 21.5 as whole hertz
      {19601, 19585, 20, 19800, 19800},  // capped at the maximum
  };
  for (auto &c : cases)
    EXPECT_EQ(c.expected, NumSpinSnapToGrid(c.position, c.buddy, c.min, c.max)) << c.position << " " << c.buddy;
}

TEST(NumSpinDelay, MillisecondsKeepTheStepOtherTypesLeaveTheBuddy) {
  int position = 11;
  EXPECT_TRUE(NumSpinDelayPosition(NUMTYPE_DELAY_MS, 10, 1, position));
  EXPECT_EQ(11, position);
  EXPECT_FALSE(NumSpinDelayPosition(NUMTYPE_LEVEL, 10, 1, position));
  EXPECT_EQ(11, position);
}

TEST(NumSpinDelay, DistanceUnitsStepWholeCentimetresAndInches) {
  struct { int type, before, delta, expected; } cases[] = {
      {NUMTYPE_DELAY_CM, 0, 1, 1},     {NUMTYPE_DELAY_CM, 1, 1, 3},       {NUMTYPE_DELAY_CM, 958, 1, 959},
      {NUMTYPE_DELAY_CM, 959, 1, 960}, {NUMTYPE_DELAY_INCH, 0, 1, 4},     {NUMTYPE_DELAY_INCH, 2, 1, 7},
      {NUMTYPE_DELAY_INCH, 958, 1, 960}, {NUMTYPE_DELAY_INCH, 960, -1, 957},
  };
  for (auto &c : cases) {
    int position = -1;
    EXPECT_TRUE(NumSpinDelayPosition(c.type, c.before, c.delta, position));
    EXPECT_EQ(c.expected, position) << c.type << " " << c.before << " " << c.delta;
  }
}

}  // namespace
