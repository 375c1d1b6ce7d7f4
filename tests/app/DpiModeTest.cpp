#include "app/DpiMode.h"

#include <windows.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Run twice: in the test prefix (96 dots per inch already) and in a copy set to 144 dots
// per inch (TK57_SYSTEM_DPI=144), where only the call makes the answer 96.
TEST(DpiMode, EveryCapabilityQueryOfTheProcessAnswers96) {
  HDC hdc = GetDC(nullptr);
  ASSERT_NE(nullptr, hdc);
  const int nSystemDpi = GetDeviceCaps(hdc, LOGPIXELSY);
  ReleaseDC(nullptr, hdc);
  if (const char *psz = std::getenv("TK57_SYSTEM_DPI")) {
    ASSERT_EQ(std::atoi(psz), nSystemDpi);  // the prefix is what the run says
  }

  RunUnawareOfDpi();
  hdc = GetDC(nullptr);
  for (int nIndex : {LOGPIXELSX, LOGPIXELSY, BITSPIXEL, HORZRES, VERTRES})
    EXPECT_EQ(96, GetDeviceCaps(hdc, nIndex)) << nIndex;
  ReleaseDC(nullptr, hdc);
  // Fonts given in points come out at 96 dots per inch: 12 pt are 16 pixels.
  EXPECT_EQ(-16, -MulDiv(12, GetDeviceCaps(nullptr, LOGPIXELSY), 72));
}

}  // namespace
