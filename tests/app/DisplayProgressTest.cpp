/*
 * Steps CDisplayProgress without a window: OnTick gets the busy flag, the bar position and its
 * upper end, and returns what to show. A display starts with BeginShow, preceded by
 * BeginFactoryDefault for the factory mode. Reset brings back the normal mode.
 */
#include "app/DisplayProgress.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayProgress, NormalModeBlinksWhileBusyAndHidesAtTheFirstIdleTick) {
  CDisplayProgress p;
  p.BeginShow(1);
  DisplayTick t = p.OnTick(TRUE, 5, 100);
  EXPECT_TRUE(t.bSetColour);
  EXPECT_EQ(CDisplayProgress::TEXT_RED, t.crText);
  EXPECT_EQ(-1, t.nBarPos);  // the engine moves the bar in this mode
  EXPECT_FALSE(t.bHide);
  EXPECT_EQ(CDisplayProgress::TEXT_BLUE, p.OnTick(TRUE, 5, 100).crText);

  t = p.OnTick(FALSE, 5, 100);
  EXPECT_TRUE(t.bHide);
  EXPECT_EQ(DISPTEXT_END_OF_TRANSFER, t.eText);
}

TEST(DisplayProgress, AlreadyIdleHidesOnTheFirstTick) {
  CDisplayProgress p;
  p.BeginShow(0);
  EXPECT_TRUE(p.OnTick(FALSE, 0, 100).bHide);
}

TEST(DisplayProgress, FactoryModeCreepsToTwoShortThenJumpsAndHidesOnTheTwelfthTick) {
  CDisplayProgress p;
  p.BeginFactoryDefault();
  p.BeginShow(1);
  const int upper = CDisplayProgress::FACTORY_RANGE;
  int bar = 0;
  // The returned position goes back in as the current one; after 200 busy ticks it must be 108,
  // two short of the 110 the first idle tick jumps to.
  for (int i = 0; i < 200; ++i) {
    DisplayTick t = p.OnTick(TRUE, bar, upper);
    ASSERT_FALSE(t.bHide);
    bar = t.nBarPos;
  }
  EXPECT_EQ(108, bar);

  DisplayTick jump = p.OnTick(FALSE, bar, upper);
  EXPECT_EQ(110, jump.nBarPos);
  EXPECT_FALSE(jump.bHide);
  int ticks = 0;
  DisplayTick t;
  // The jump tick above is not counted, and the cap of 50 ends the loop if no tick hides the
  // window.
  do {
    t = p.OnTick(FALSE, 110, upper);
    ++ticks;
  } while (!t.bHide && ticks < 50);
  EXPECT_EQ(12, ticks);
  EXPECT_EQ(DISPTEXT_FACTORY_SUCCESS, t.eText);
}

TEST(DisplayProgress, ResetClearsModeAndOwner) {
  CDisplayProgress p;
  p.BeginFactoryDefault();
  p.BeginShow(1);
  p.Reset();
  EXPECT_EQ(0, p.m_bFactoryMode);
  EXPECT_EQ(0, p.m_nOwnerKind);
  EXPECT_EQ(0, p.m_nBlink);
  EXPECT_EQ(DISPTEXT_END_OF_TRANSFER, p.OnTick(FALSE, 0, 100).eText);
}

}  // namespace
