// How a slider's channel picture fills a slider of another size.
#include <gtest/gtest.h>

#include "controls/logic/SliderMath.h"

namespace {

// Every target line is covered once, in order, from lines of the picture.
void ExpectCovers(const ChannelSpan *spans, int n, int nSource, int nTarget) {
  int next = 0;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(next, spans[i].nStart) << i;
    EXPECT_GT(spans[i].nLength, 0) << i;
    EXPECT_GE(spans[i].nSourceStart, 0) << i;
    EXPECT_LE(spans[i].nSourceStart + spans[i].nSourceLength, nSource) << i;
    next = spans[i].nStart + spans[i].nLength;
  }
  EXPECT_EQ(nTarget, next);
}

TEST(ChannelFit, AlongTheAxisTheEndsKeepTheirArt) {
  ChannelSpan s[3];
  ASSERT_EQ(1, ChannelSpansAlong(94, 94, s));  // the usual case: the picture as it is
  ExpectCovers(s, 1, 94, 94);
  ASSERT_EQ(3, ChannelSpansAlong(40, 94, s));  // longer: one line repeated between the ends
  ExpectCovers(s, 3, 40, 94);
  EXPECT_EQ(0, s[0].nSourceStart);
  EXPECT_EQ(20, s[0].nLength);
  EXPECT_EQ(1, s[1].nSourceLength);
  EXPECT_EQ(19, s[1].nSourceStart) << "not the middle line, where a centre mark may stand";
  EXPECT_EQ(20, s[2].nSourceStart);
  EXPECT_EQ(74, s[2].nStart);
  ASSERT_EQ(2, ChannelSpansAlong(100, 41, s));  // shorter: the middle is cropped
  ExpectCovers(s, 2, 100, 41);
  EXPECT_EQ(79, s[1].nSourceStart);
  EXPECT_EQ(0, ChannelSpansAlong(0, 10, s));
  EXPECT_EQ(0, ChannelSpansAlong(10, 0, s));
}

TEST(ChannelFit, AcrossTheAxisThePictureKeepsItsPlace) {
  ChannelSpan s[3];
  ASSERT_EQ(2, ChannelSpansAcross(22, 23, s));
  ExpectCovers(s, 2, 22, 23);
  EXPECT_EQ(0, s[0].nSourceStart);
  EXPECT_EQ(21, s[1].nSourceStart);  // the last line fills what is left
  ASSERT_EQ(1, ChannelSpansAcross(24, 23, s));
  ExpectCovers(s, 1, 24, 23);
  ASSERT_EQ(1, ChannelSpansAcross(1, 1, s));
  ExpectCovers(s, 1, 1, 1);
}

}  // namespace
