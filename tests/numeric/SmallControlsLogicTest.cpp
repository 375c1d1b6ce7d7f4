// The character filters, mask outlines, tab colours and drop-list placement.
#include <gtest/gtest.h>

#include "controls/logic/DropListLayout.h"
#include "controls/logic/EditCharFilters.h"
#include "controls/logic/MaskRuns.h"
#include "controls/logic/TabLook.h"

namespace {

// The arguments after the character are the text length, whether the text already has a point, and
// the start and end of the selection. The filter needs no window, so each case can be given
// directly.
TEST(PriceEdit, DigitsOnePointAndALeadingMinus) {
  EXPECT_EQ(PRICE_CHAR_ACCEPT, PriceEditFilter('7', 2, false, 2, 2));
  EXPECT_EQ(PRICE_CHAR_ACCEPT, PriceEditFilter(8, 2, false, 2, 2));
  EXPECT_EQ(PRICE_CHAR_ACCEPT, PriceEditFilter(16, 2, false, 2, 2));
  EXPECT_EQ(PRICE_CHAR_REFUSE, PriceEditFilter('-', 2, false, 2, 2));
  EXPECT_EQ(PRICE_CHAR_ACCEPT, PriceEditFilter('-', 2, false, 0, 2));  // replaces the whole text
  EXPECT_EQ(PRICE_CHAR_ACCEPT, PriceEditFilter('-', 0, false, 0, 0));
  // The text already holds a point and nothing is selected, so a second one is refused.
  EXPECT_EQ(PRICE_CHAR_REFUSE, PriceEditFilter('.', 3, true, 3, 3));
  EXPECT_EQ(PRICE_CHAR_ACCEPT, PriceEditFilter('.', 2, false, 2, 2));
  // A point typed into an empty text asks the caller to put a zero in front, which gives "0." in
  // the edit.
  EXPECT_EQ(PRICE_CHAR_ZERO_FIRST, PriceEditFilter('.', 0, false, 0, 0));
  // The last three codes are control characters. They are refused, although code 8 is let through.
  for (unsigned ch : {unsigned('a'), unsigned('Z'), unsigned(' '), unsigned('+'), 3u, 22u, 24u})
    EXPECT_EQ(PRICE_CHAR_REFUSE, PriceEditFilter(ch, 2, false, 2, 2)) << ch;
}

TEST(PassWordEdit, LettersAndDigitsOnly) {
  for (unsigned ch : {unsigned('a'), unsigned('z'), unsigned('A'), unsigned('Z'), unsigned('0'), unsigned('9'), 8u}) EXPECT_TRUE(PassWordEditAccepts(ch)) << ch;
  // 0xB0 lies above ASCII, and code 9 shows that control characters other than 8 are refused as
  // well.
  for (unsigned ch : {unsigned('_'), unsigned('-'), unsigned(' '), unsigned('.'), 0xB0u, 9u}) EXPECT_FALSE(PassWordEditAccepts(ch)) << ch;
}

// The argument is the number of bytes before the new character. An odd count needs the space, and
// zero counts as even.
TEST(ChEnEdit, SpaceBeforeALeadByteOnAnOddLine) {
  EXPECT_TRUE(ChEnEditNeedsSpace(3));   // after "abc"
  EXPECT_FALSE(ChEnEditNeedsSpace(2));  // after "ab"
  EXPECT_FALSE(ChEnEditNeedsSpace(0));
}

TEST(MaskRuns, WhiteBorderAroundABlackShapeGivesTheShape) {
  const COLORREF W = RGB(255, 255, 255), B = RGB(0, 0, 0);
  const COLORREF mask[4 * 5] = {
      W, W, W, W, W,
      W, B, B, B, W,
      W, B, W, B, W,
      W, W, W, W, W,
  };
  // The width comes before the height. Rows 0 and 3 hold only the key colour and give no run; row
  // 2 has a hole in the middle and gives two.
  std::vector<MaskRun> runs = BuildMaskRuns(mask, 5, 4, W);
  ASSERT_EQ(3u, runs.size());
  // The right end is exclusive: the black columns 1 to 3 give 1 and 4, so the width is simply
  // right minus left.
  EXPECT_EQ(1, runs[0].nLeft); EXPECT_EQ(4, runs[0].nRight); EXPECT_EQ(1, runs[0].nRow);
  EXPECT_EQ(1, runs[1].nLeft); EXPECT_EQ(2, runs[1].nRight); EXPECT_EQ(2, runs[1].nRow);
  EXPECT_EQ(3, runs[2].nLeft); EXPECT_EQ(4, runs[2].nRight); EXPECT_EQ(2, runs[2].nRow);
}

TEST(MaskRuns, RunsReachTheRightEdgeAndAllKeyGivesNothing) {
  const COLORREF W = RGB(255, 255, 255), B = RGB(1, 2, 3);
  const COLORREF row[4] = {W, W, B, B};
  std::vector<MaskRun> runs = BuildMaskRuns(row, 4, 1, W);
  ASSERT_EQ(1u, runs.size());
  EXPECT_EQ(2, runs[0].nLeft);
  // No key pixel follows the last black one, so the end of the row must close the run, at 4, the
  // width.
  EXPECT_EQ(4, runs[0].nRight);
  const COLORREF white[4] = {W, W, W, W};
  EXPECT_TRUE(BuildMaskRuns(white, 2, 2, W).empty());
  EXPECT_TRUE(BuildMaskRuns(nullptr, 2, 2, W).empty());
}

TEST(TabLook, ColourArithmetic) {
  // Each channel is scaled and cut to a whole number, not rounded: 222 * 0.9 = 199.8 gives 199.
  EXPECT_EQ(RGB(114, 151, 199), DarkenColor(RGB(127, 168, 222), 0.9));
  EXPECT_EQ(RGB(229, 0, 0), DarkenColor(RGB(255, 0, 0), 0.9));
  EXPECT_EQ(RGB(10, 20, 30), DarkenColor(RGB(10, 20, 30), 1.5));  // taken as 1
  EXPECT_EQ(RGB(0, 0, 0), LightenColor(RGB(0, 0, 0), 1.9));
  // 200 * 1.5 = 300 is held at 255. Without the cap the value would not fit the channel's byte.
  EXPECT_EQ(RGB(255, 150, 15), LightenColor(RGB(200, 100, 10), 1.5));  // capped
  EXPECT_EQ(RGB(200, 100, 10), LightenColor(RGB(200, 100, 10), 0.5));  // taken as 1
}

TEST(TabLook, TabColoursWithAllFlags) {
  const COLORREF face = RGB(240, 240, 240);
  TabColorContext ctx{0x1F, 0, face, RGB(227, 228, 238)};
  EXPECT_EQ(RGB(0, 0, 0), TabColor(ctx, TRUE));
  EXPECT_EQ(face, TabGradientTarget(ctx, TRUE));
  // This is the blue RGB(127, 168, 222) darkened by 0.9, the same numbers as in the arithmetic
  // test.
  EXPECT_EQ(RGB(114, 151, 199), TabColor(ctx, FALSE));
  // The unselected gradient ends at 0.7 of the page colour, cut to whole numbers: 227 * 0.7 =
  // 158.9 gives 158.
  EXPECT_EQ(RGB(158, 159, 166), TabGradientTarget(ctx, FALSE));
  // The plain tab is recognised by the index last drawn, so that field must be set before its
  // colours are asked for.
  ctx.nLastDrawn = TAB_PLAIN_INDEX;
  EXPECT_EQ(RGB(227, 228, 238), TabColor(ctx, FALSE));
  EXPECT_EQ(RGB(229, 0, 0), TabTextColor(TRUE));
  EXPECT_EQ(RGB(229, 229, 229), TabTextColor(FALSE));
}

TEST(TabLook, TabColoursWithFewerFlags) {
  const COLORREF face = RGB(200, 100, 50);
  // The all-ones colour means that no page colour is set, and the face colour is used in its
  // place.
  TabColorContext flat{TABLOOK_FLAT, 0, face, (COLORREF)-1};
  EXPECT_EQ(face, TabColor(flat, TRUE));
  EXPECT_EQ(face, TabColor(flat, FALSE));  // the background, which is the face colour
  flat.crBack = RGB(1, 2, 3);
  EXPECT_EQ(RGB(1, 2, 3), TabColor(flat, FALSE));
  TabColorContext plain{0, 0, face, (COLORREF)-1};
  EXPECT_EQ(RGB(180, 90, 45), TabColor(plain, FALSE));
  TabColorContext sel{TABLOOK_SELECTION, 0, RGB(100, 100, 200), (COLORREF)-1};
  // The selected tab is lightened by 1.4: 100 becomes 140, and 200 would become 280 and is capped
  // at 255.
  EXPECT_EQ(RGB(140, 140, 255), TabColor(sel, TRUE));
}

TEST(TabLook, GradientRunsFromTopToBottom) {
  EXPECT_EQ(RGB(0, 0, 0), TabGradientBand(RGB(0, 0, 0), RGB(200, 100, 50), 0, 20));
  EXPECT_EQ(RGB(100, 50, 25), TabGradientBand(RGB(0, 0, 0), RGB(200, 100, 50), 10, 20));
  // Band 19 of 20 gets 19/20 of the way: 200 gives 190, and 50 gives 47.5, cut to 47. The last
  // band thus stops just short of the end colour.
  EXPECT_EQ(RGB(190, 95, 47), TabGradientBand(RGB(0, 0, 0), RGB(200, 100, 50), 19, 20));
  // A height of zero returns the top colour, so nothing is divided by it.
  EXPECT_EQ(RGB(7, 7, 7), TabGradientBand(RGB(7, 7, 7), RGB(9, 9, 9), 3, 0));
}

TEST(DropList, HeightFollowsTheItemsUpToTheMaximum) {
  DropRect button{100, 200, 180, 220};
  DropRect work{0, 0, 1400, 760};
  DropRect r = PlaceDropList(button, work, 80, 31, 14, DROPLIST_MAX_HEIGHT);
  // The list overlaps the button's bottom edge by one pixel, while its height is counted from that
  // edge at 220. The 31 items need 31 * 14 = 434, which is cut to the maximum of 130.
  EXPECT_EQ(219, r.top);
  EXPECT_EQ(220 + 130, r.bottom);
  EXPECT_EQ(180, r.right);
  r = PlaceDropList(button, work, 80, 5, 14, DROPLIST_MAX_HEIGHT);
  EXPECT_EQ(220 + 70, r.bottom);
  // An empty list opens at the maximum height, not at zero.
  r = PlaceDropList(button, work, 80, 0, 14, DROPLIST_MAX_HEIGHT);
  EXPECT_EQ(220 + 130, r.bottom);
}

TEST(DropList, FlipsAboveNearTheBottomOfTheWorkArea) {
  DropRect button{100, 700, 180, 720};
  DropRect work{0, 0, 1400, 760};
  // Below the button the list would end at 720 + 70 = 790, past the work area's 760, so it is
  // placed above: its bottom is at the button's top, 700, and its top 70 higher.
  DropRect r = PlaceDropList(button, work, 80, 5, 14, DROPLIST_MAX_HEIGHT);
  EXPECT_EQ(700, r.bottom);
  EXPECT_EQ(630, r.top);
  r = PlaceDropList(DropRect{100, 600, 180, 620}, work, 80, 5, 14, DROPLIST_MAX_HEIGHT);
  EXPECT_EQ(619, r.top);  // fits below
}

// A negative delta moves down the list, so the step has the opposite sign. The accumulator belongs
// to the caller and must be kept between messages.
TEST(DropList, WheelStepsOnFullNotches) {
  int acc = 0;
  EXPECT_EQ(1, DropWheelStep(acc, -120));
  EXPECT_EQ(0, acc);
  EXPECT_EQ(-1, DropWheelStep(acc, 240));  // two notches in one message: one item
  EXPECT_EQ(0, DropWheelStep(acc, -40));
  EXPECT_EQ(0, DropWheelStep(acc, -40));
  EXPECT_EQ(1, DropWheelStep(acc, -40));   // small deltas add up
  EXPECT_EQ(0, DropWheelStep(acc, 60));
  EXPECT_EQ(0, DropWheelStep(acc, -30));
  // The remainder keeps its sign, so turning back takes away from it: 60 - 30 = 30.
  EXPECT_EQ(30, acc);
}

TEST(DropList, SelectionIndexStaysInTheList) {
  EXPECT_EQ(4, DropClampIndex(99, 5));
  EXPECT_EQ(0, DropClampIndex(-3, 5));
  EXPECT_EQ(0, DropClampIndex(3, 0));  // an empty list
}

}  // namespace
