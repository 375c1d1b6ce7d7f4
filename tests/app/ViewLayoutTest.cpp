/*
 * Checks the main view's table of control places against the layout constants without making a
 * window. The shown places must fit the visible area and keep clear of the gain strip, the channel
 * strips and each other, and the skinned buttons must have entries in the table.
 */
#include "app/ViewLayout.h"
#include "app/ViewSkins.h"

#include <gtest/gtest.h>

namespace {

struct Box { int l, t, r, b; };

Box BoxOf(const ViewCtrlPlace &p) { return Box{p.x, p.y, p.x + p.cx, p.y + p.cy}; }
// The comparisons are strict, so boxes that only share an edge stand apart: a right edge of 10
// beside a left edge of 10 is no overlap.
bool Overlap(const Box &a, const Box &b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }

TEST(ViewLayout, ShownControlsStayInsideTheVisibleViewAndApart) {
  const Box visible{VIEW_BKG_X, MAIN_FRAME_CUT, VIEW_BKG_X + VIEW_BKG_CX, MAIN_FRAME_CY - MAIN_FRAME_CUT};
  const Box gain{GAIN_STRIP_X, GAIN_STRIP_Y, GAIN_STRIP_X + GAIN_STRIP_CX, GAIN_STRIP_Y + GAIN_STRIP_CY};
  const Box strips{StripLeft(0), STRIP_Y, StripLeft(STRIP_COUNT - 1) + STRIP_CX, STRIP_Y + STRIP_CY};
  for (int i = 0; i < g_nViewCtrlPlaces; ++i) {
    const ViewCtrlPlace &a = g_ViewCtrlPlaces[i];
    if (!a.bShown)
      continue;
    Box ba = BoxOf(a);
    EXPECT_TRUE(ba.l >= visible.l && ba.t >= visible.t && ba.r <= visible.r && ba.b <= visible.b) << a.nId;
    EXPECT_FALSE(Overlap(ba, gain)) << a.nId;
    // Control 1368 is held to a tighter rule after the loop: its top may not lie above the strips'
    // bottom edge.
    if (a.nId != 1368) {
      EXPECT_FALSE(Overlap(ba, strips)) << a.nId;
    }
    // Starting at i + 1 compares a pair once and no control with itself.
    for (int j = i + 1; j < g_nViewCtrlPlaces; ++j) {
      if (g_ViewCtrlPlaces[j].bShown) {
        EXPECT_FALSE(Overlap(ba, BoxOf(g_ViewCtrlPlaces[j]))) << a.nId << " and " << g_ViewCtrlPlaces[j].nId;
      }
    }
  }
  const ViewCtrlPlace *pages = FindViewCtrlPlace(1368);
  ASSERT_NE(nullptr, pages);
  EXPECT_GE(pages->y, STRIP_Y + STRIP_CY);
}

TEST(ViewLayout, StripsStandWhereTheyBelong) {
  // The step is not constant, so the left edges are spelled out: 5 to 112 is 107, 112 to 218 is
  // 106.
  const int expected[STRIP_COUNT] = {5, 112, 218, 324, 431, 537, 643, 749, 855, 961, 1068, 1174};
  for (int i = 0; i < STRIP_COUNT; ++i)
    EXPECT_EQ(expected[i], StripLeft(i)) << i;
}

TEST(ViewLayout, EverySkinnedButtonHasAPlace) {
  for (int i = 0; i < g_nViewSkins; ++i)
    EXPECT_NE(nullptr, FindViewCtrlPlace(g_ViewSkins[i].nCtrlId)) << g_ViewSkins[i].nCtrlId;
  EXPECT_NE(nullptr, FindViewCtrlPlace(g_ConnectSkinOnline.nCtrlId));
}

}  // namespace
