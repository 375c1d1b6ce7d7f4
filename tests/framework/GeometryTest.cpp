/*
 * Points, sizes and rectangles are checked by value, with each result computed by hand. Several
 * tests keep changing one object, so later expectations depend on the steps before them.
 * Rectangles include their left and top edges but not the right and bottom ones, and this rule
 * also decides what counts as empty or overlapping.
 */
#include "framework/Point.h"
#include "framework/Rect.h"
#include "framework/Size.h"

#include <gtest/gtest.h>

namespace {

TEST(CPointCSize, ArithmeticMixesPointsAndSizes) {
  CPoint p(3, 4);
  p += CSize(1, 1);
  EXPECT_EQ(p, CPoint(4, 5));
  // The difference of two points is a size, while a point plus a size is a point again.
  EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
  EXPECT_EQ(p + CSize(-4, -5), CPoint(0, 0));
  EXPECT_EQ(-p, CPoint(-4, -5));
  p.Offset(10, 0);
  EXPECT_EQ(p.x, 14);
  CSize s(2, 3);
  s += CSize(1, 1);
  EXPECT_EQ(s, CSize(3, 4));
  EXPECT_EQ(s - CSize(3, 4), CSize());
  POINT raw = p;
  EXPECT_EQ(raw.y, 5);
}

TEST(CRect, MeasuresAndHitTestsWithExclusiveEdges) {
  CRect r(10, 20, 110, 70);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 50);
  EXPECT_EQ(r.Size(), CSize(100, 50));
  EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
  EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
  EXPECT_EQ(r.BottomRight(), CPoint(110, 70));
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(10, 70)));
  EXPECT_FALSE(r.IsRectEmpty());
  // A width of zero is enough to be empty, even with a height of 4; a null rectangle has all four
  // values zero.
  EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
  EXPECT_TRUE(CRect().IsRectNull());
  LPCRECT raw = r;
  EXPECT_EQ(raw->bottom, 70);
}

TEST(CRect, MovesAndResizes) {
  CRect r(0, 0, 10, 10);
  r.OffsetRect(5, 6);
  EXPECT_EQ(r, CRect(5, 6, 15, 16));
  r.InflateRect(1, 2);
  EXPECT_EQ(r, CRect(4, 4, 16, 18));
  // Each side has its own amount: 4+1, 4+2, 16-3 and 18-4.
  r.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(5, 6, 13, 14));
  r.MoveToXY(0, 0);
  EXPECT_EQ(r, CRect(0, 0, 8, 8));
  r.SetRect(9, 8, 1, 2);
  r.NormalizeRect();
  EXPECT_EQ(r, CRect(1, 2, 9, 8));
  EXPECT_EQ(r + CPoint(1, 1), CRect(2, 3, 10, 9));
  EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

TEST(CRect, SetOperationsFollowWin32) {
  CRect out;
  EXPECT_TRUE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
  EXPECT_EQ(out, CRect(5, 5, 10, 10));
  // The rectangles touch at x = 10, which the first one excludes, so they share nothing and the
  // result is zeroed.
  EXPECT_FALSE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
  EXPECT_TRUE(out.IsRectNull());
  EXPECT_TRUE(out.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 7)));
  EXPECT_EQ(out, CRect(0, 0, 6, 7));
  // An empty rectangle adds nothing to a union; otherwise its corner at 0,0 would stretch the
  // result.
  EXPECT_TRUE(out.UnionRect(CRect(), CRect(2, 2, 3, 3)));
  EXPECT_EQ(out, CRect(2, 2, 3, 3));
  EXPECT_FALSE(out.UnionRect(CRect(), CRect(4, 4, 4, 9)));
  EXPECT_TRUE(out.IsRectNull());
  CRect a(0, 0, 4, 4);
  a &= CRect(2, 2, 8, 8);
  EXPECT_EQ(a, CRect(2, 2, 4, 4));
}

}  // namespace
