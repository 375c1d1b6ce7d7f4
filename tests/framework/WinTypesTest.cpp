/*
 * Pins the helpers' byte order and type sizes: low byte first, red lowest in RGB.
 */
#include "framework/WinTypes.h"
#include <gtest/gtest.h>

TEST(WinTypes, ByteHelpersSplitWordsAsWindowsDoes) {
  EXPECT_EQ(LOBYTE(0x1234), 0x34);
  EXPECT_EQ(HIBYTE(0x1234), 0x12);
  EXPECT_EQ(MAKEWORD(0x34, 0x12), 0x1234);
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(sizeof(WORD), 2u);
  EXPECT_EQ(sizeof(DWORD), 4u);
}
