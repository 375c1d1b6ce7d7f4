/*
 * Checks the arithmetic and the choices behind the skinned controls as plain functions, with no
 * window created. The button cases pick face slots from state flags, the slider cases convert
 * between values, positions and pixels, and the lamp and gradient cases turn a level or a range
 * into what is lit or filled. Each test builds its own inputs, so the tests can run in any order.
 */
#include "controls/logic/BitButtonFace.h"
#include "controls/logic/GradientMath.h"
#include "controls/logic/LampBar.h"
#include "controls/logic/SliderMath.h"

#include <gtest/gtest.h>

// ---- skinned button faces ----

TEST(BitButtonFace, StateTableChoosesBitmapAndTextSlots) {
  // Pressed counts only together with hover. Highlight alone changes the bitmap but leaves the
  // text in its normal slot, the one row where the two slots differ.
  struct Case {
    BOOL hover, pressed, highlighted;
    int bitmap, text;
  } cases[] = {
      {0, 0, 0, kFaceNormal, kFaceNormal},   {0, 1, 0, kFaceNormal, kFaceNormal},   // a press off the button
      {0, 0, 1, kFaceHighlight, kFaceNormal}, {1, 0, 1, kFaceHover, kFaceHover},     // hover beats highlight
      {1, 0, 0, kFaceHover, kFaceHover},     {1, 1, 0, kFacePressed, kFacePressed},
  };
  // The checked flag is only passed through: both rounds expect the same slots from the same
  // table.
  for (BOOL checked : {FALSE, TRUE}) {
    for (const Case &c : cases) {
      BitButtonFace f = ChooseBitButtonFace(checked, c.hover, c.pressed, c.highlighted);
      EXPECT_EQ(f.bChecked, checked != 0);
      EXPECT_EQ(f.nBitmapSlot, c.bitmap) << c.hover << c.pressed << c.highlighted;
      EXPECT_EQ(f.nTextSlot, c.text);
    }
  }
  EXPECT_EQ(ChooseDisabledBitmap(TRUE), 1);
  EXPECT_EQ(ChooseDisabledBitmap(FALSE), 0);
}

TEST(BitButtonFace, KindAndAlignmentFromTemplateStyle) {
  EXPECT_EQ(BitButtonKind(0x0), 0);  // push button
  EXPECT_EQ(BitButtonKind(0x1), 0);  // default push button
  EXPECT_EQ(BitButtonKind(0x3), 2);  // auto check box
  EXPECT_EQ(BitButtonKind(0x7), 2);  // group box passes the same test
  EXPECT_EQ(BitButtonKind(0xB), 2);  // already owner-drawn
  EXPECT_EQ(BitButtonKind(0x9), 4);  // auto radio button
  EXPECT_EQ(BitButtonTextAlign(0x000), 1);
  EXPECT_EQ(BitButtonTextAlign(0x100), 0);
  EXPECT_EQ(BitButtonTextAlign(0x200), 2);
  // Both alignment bits together mean centre in the Windows button styles, the same result as no
  // bits at all.
  EXPECT_EQ(BitButtonTextAlign(0x300), 1);
  // A checked id of 0 counts as not set and falls back to the unchecked one.
  EXPECT_EQ(CheckedOrUnchecked(0, 17), 17u);
  EXPECT_EQ(CheckedOrUnchecked(5, 17), 5u);
}

// ---- slider ----

TEST(SliderMath, ValueModes) {
  // Each row is read in both directions. Mode 10 has position = 320 - value, so 200 gives 120, and
  // 330 gives -10 because nothing is clamped here. Modes 0 and 7 count down from the maximum, 33
  // keeps the value, and 34 takes off 20.
  struct Case {
    int mode, max, value, pos;
  } cases[] = {
      {10, 240, 200, 120}, {10, 240, 320, 0},   {10, 240, 80, 240}, {10, 240, 330, -10},
      {0, 60, 60, 0},      {0, 60, 0, 60},      {33, 100, 42, 42},  {34, 180, 20, 0},
      {34, 19980, 120, 100}, {7, 100, 30, 70},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(SliderValueToPos(c.mode, c.max, c.value), c.pos) << c.mode << " " << c.value;
    EXPECT_EQ(SliderPosToValue(c.mode, c.max, c.pos), c.value) << c.mode << " " << c.pos;
  }
}

TEST(SliderMath, PixelsAndPositionsOfAVerticalTrack) {
  // 160 high, thumb 12, margins 4 and 6: usable 138 pixels for 0..240.
  SliderAxis a{160, 12, 4, 6, 0, 240};
  EXPECT_EQ(a.Usable(), 138);
  // Position 0 lies at the top margin plus half the thumb, 4 + 6 = 10; the middle position 120 is
  // half of the 138 pixels further, 10 + 69 = 79.
  EXPECT_EQ(a.PositionToPixel(0), 10);
  EXPECT_EQ(a.PositionToPixel(240), 148);
  EXPECT_EQ(a.PositionToPixel(120), 79);
  EXPECT_EQ(a.PixelToPosition(10), 0);
  EXPECT_EQ(a.PixelToPosition(148), 240);
  // A round trip cannot be exact: 240 positions share 138 pixels, about 1.7 positions to a pixel,
  // hence the tolerance of 2.
  for (int p = 0; p <= 240; p += 7) EXPECT_NEAR(a.PixelToPosition(a.PositionToPixel(p)), p, 2);
  // Pointer targets stay on the track; vertical clamps the upper bound first.
  EXPECT_EQ(a.TargetPixel(0, 0, true), 10);
  EXPECT_EQ(a.TargetPixel(500, 0, true), 148);
  // The second argument is taken off the pointer's pixel: 80 - 3 = 77.
  EXPECT_EQ(a.TargetPixel(80, 3, true), 77);
  EXPECT_EQ(a.TargetPixel(500, 0, false), 148);
}

TEST(SliderMath, FrequencyModesMapGridIndices) {
  EXPECT_EQ(SliderFreqIndexToPos(1, 240, 100, 7), 140);
  EXPECT_EQ(SliderFreqIndexToPos(2, 48, 200, 7), 40);
  EXPECT_EQ(SliderFreqIndexToPos(10, 240, 100, 7), 7);  // other modes keep the position
  int p = 136;
  // The position is passed by reference and may be moved. The index belongs to the moved position:
  // 240 - 135 = 105, where mode 0 leaves 136 alone and gives 240 - 136 = 104.
  EXPECT_EQ(SliderPosToFreqIndex(1, 240, p), 105);
  EXPECT_EQ(p, 135);  // mode 1 moves 136 to 135
  p = 40;
  EXPECT_EQ(SliderPosToFreqIndex(2, 48, p), 200);
  p = 136;
  EXPECT_EQ(SliderPosToFreqIndex(0, 240, p), 104);
  EXPECT_EQ(p, 136);
}

TEST(SliderMath, KeysAndWheel) {
  int next = 0;
  // The virtual key codes are Page Up, Page Down, Home, End, Up and Down in this order. A page
  // moves by the 13 passed in and an arrow by 1.
  EXPECT_TRUE(SliderKeyStep(0x21, 50, 13, 0, 100, next));
  EXPECT_EQ(next, 37);
  EXPECT_TRUE(SliderKeyStep(0x22, 50, 13, 0, 100, next));
  EXPECT_EQ(next, 63);
  EXPECT_TRUE(SliderKeyStep(0x24, 50, 13, 0, 100, next));
  EXPECT_EQ(next, 0);
  EXPECT_TRUE(SliderKeyStep(0x23, 50, 13, 0, 100, next));
  EXPECT_EQ(next, 100);
  EXPECT_TRUE(SliderKeyStep(0x26, 0, 13, 0, 100, next));
  // The step itself may leave the range, so the result is clamped before it is compared.
  EXPECT_EQ(SliderClamp(next, 0, 100), 0);  // Up at the top stays there
  EXPECT_TRUE(SliderKeyStep(0x28, 5, 13, 0, 100, next));
  EXPECT_EQ(next, 6);
  // False tells that the key is not one the slider handles.
  EXPECT_FALSE(SliderKeyStep('A', 5, 13, 0, 100, next));
  EXPECT_EQ(SliderWheelStep(120, true), -1);
  EXPECT_EQ(SliderWheelStep(120, false), 1);
  EXPECT_EQ(SliderWheelStep(-120, true), 1);
  // Only a delta of exactly one notch, 120 either way, moves the slider; a double or half notch
  // gives 0.
  EXPECT_EQ(SliderWheelStep(240, true), 0);
  EXPECT_EQ(SliderWheelStep(60, false), 0);
}

// ---- lamp bar ----

TEST(LampBar, LevelCodesLightLampsAndFlags) {
  bool lamps[kLampCount];
  // Starting with every lamp lit shows that a code also puts lamps out.
  for (bool &b : lamps) b = true;
  ApplyLevelCode(0x55, lamps);
  // The low four bits are a count, 5 here, for the first nine lamps. Bits 4, 5 and 6 switch lamps
  // 9, 10 and 11, so the 5 in the high half lights 9 and 11.
  const bool want55[kLampCount] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1};
  for (int i = 0; i < kLampCount; ++i) EXPECT_EQ(lamps[i], want55[i]) << i;
  // This depends on the call before it: the five lamps still lit are those of 0x55.
  ApplyLevelCode(0x0C, lamps);  // count 12 keeps the level lamps, flags go out
  for (int i = 0; i < kLampCount; ++i) EXPECT_EQ(lamps[i], i < 5) << i;
  ApplyLevelCode(0x29, lamps);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(lamps[i]);
  EXPECT_TRUE(lamps[10]);
  ApplyLevelCode(0x00, lamps);
  for (bool b : lamps) EXPECT_FALSE(b);
}

TEST(LampBar, LampRectanglesOfA140PixelBar) {
  // The pitch is 140 / 12 = 11 whole pixels, one of them left as a gap. A bar 12 wide has a pitch
  // of 1, which leaves a lamp no width.
  for (int i = 0; i < kLampCount; ++i) {
    LampSpan s = LampRect(i, 140, 20);
    EXPECT_EQ(s.nLeft, i * 11);
    EXPECT_EQ(s.nRight - s.nLeft, 10);
    EXPECT_EQ(s.nTop, 1);
    EXPECT_EQ(s.nBottom, 20);
  }
  EXPECT_EQ(LampRect(11, 140, 20).nRight, 131);  // columns 131..139 stay background
  EXPECT_EQ(LampRect(3, 12, 20).nRight - LampRect(3, 12, 20).nLeft, 0);
}

// ---- gradient progress bar ----

TEST(GradientMath, PercentTextAndFilledLength) {
  // Only the full bar drops the decimals; 100 of 110 is 90.909 and is rounded to 90.91.
  EXPECT_STREQ(ProgressPercentText(110, 0, 110), "100 %");
  EXPECT_STREQ(ProgressPercentText(55, 0, 110), "50.00 %");
  EXPECT_STREQ(ProgressPercentText(100, 0, 110), "90.91 %");
  EXPECT_STREQ(ProgressPercentText(1, 0, 3), "33.33 %");
  EXPECT_EQ(ProgressFilledLength(55, 110, 200), 100);
  EXPECT_EQ(ProgressFilledLength(110, 110, 200), 200);
  EXPECT_EQ(ProgressFilledLength(1, 3, 100), 33);
}

TEST(GradientMath, BandsRunFromRedTowardBlue) {
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  // There is one band for each step of the widest channel difference, 255. Band i has red 255 - i
  // and blue i, so the last band, 254, stops one step short of pure blue.
  EXPECT_EQ(GradientBandCount(red, blue), 255);
  EXPECT_EQ(GradientBandColour(red, blue, 0), RGB(255, 0, 0));
  EXPECT_EQ(GradientBandColour(red, blue, 254), RGB(1, 0, 254));
  EXPECT_EQ(GradientBandColour(red, blue, 100), RGB(155, 0, 100));
  int n = 0, f = 0;
  GradientBandEdges(0, 255, 272, n, f);  // band size 1.0667
  EXPECT_EQ(n, 0);
  EXPECT_EQ(f, 1);
  GradientBandEdges(2, 255, 272, n, f);
  // Band 2 ends at 3 x 1.0667 = 3.2, which becomes pixel 3; the last band must end exactly at 272
  // to fill the bar.
  EXPECT_EQ(f, 3);
  GradientBandEdges(254, 255, 272, n, f);
  EXPECT_EQ(f, 272);
}
