#include "app/DpiMode.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Only the logical resolution is 96; every other capability keeps its real value.
TEST(DpiMode, LogicalDpiIs96AndTheOtherCapabilitiesAreReal) {
  HDC hdc = GetDC(nullptr);
  ASSERT_NE(nullptr, hdc);
  const int bits = GetDeviceCaps(hdc, BITSPIXEL);
  const int width = GetDeviceCaps(hdc, HORZRES);
  ReleaseDC(nullptr, hdc);

  RunUnawareOfDpi();
  hdc = GetDC(nullptr);
  EXPECT_EQ(96, GetDeviceCaps(hdc, LOGPIXELSX));
  EXPECT_EQ(96, GetDeviceCaps(hdc, LOGPIXELSY));
  EXPECT_EQ(bits, GetDeviceCaps(hdc, BITSPIXEL));
  EXPECT_NE(96, GetDeviceCaps(hdc, BITSPIXEL));
  EXPECT_EQ(width, GetDeviceCaps(hdc, HORZRES));
  EXPECT_NE(96, GetDeviceCaps(hdc, HORZRES));
  ReleaseDC(nullptr, hdc);
}

}  // namespace
