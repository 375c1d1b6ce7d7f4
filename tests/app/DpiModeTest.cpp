#include "app/DpiMode.h"

#include <windows.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// The compiler may keep the system entry's address across a call in one function, so the
// queries go through a function of their own, which reads the import table each time,
// as the program's functions do after start-up.
__attribute__((noinline)) int Caps(HDC hdc, int nIndex) { return GetDeviceCaps(hdc, nIndex); }

// Run twice: in the test prefix (96 dots per inch already) and in a copy set to 144 dots
// per inch (TK57_SYSTEM_DPI=144), where only the call makes the resolution read 96.
// Printing, with a printer's own resolution and paper, is checked by the printing tests,
// which make the same call.
TEST(DpiMode, TheScreensResolutionReads96AndEveryOtherAnswerStaysTrue) {
  HDC hdc = GetDC(nullptr);
  ASSERT_NE(nullptr, hdc);
  const int nSystemDpi = Caps(hdc, LOGPIXELSY);
  const int indices[] = {BITSPIXEL, HORZRES, VERTRES, PLANES, TECHNOLOGY, HORZSIZE};
  int before[6] = {};
  for (int i = 0; i < 6; ++i) before[i] = Caps(hdc, indices[i]);
  ReleaseDC(nullptr, hdc);
  if (const char *psz = std::getenv("TK57_SYSTEM_DPI")) {
    ASSERT_EQ(std::atoi(psz), nSystemDpi);  // the prefix is what the run says
  }

  RunUnawareOfDpi();
  RunUnawareOfDpi();  // a second call changes nothing
  hdc = GetDC(nullptr);
  HDC hMem = CreateCompatibleDC(hdc);
  for (HDC h : {hdc, hMem}) {
    EXPECT_EQ(96, Caps(h, LOGPIXELSX));
    EXPECT_EQ(96, Caps(h, LOGPIXELSY));
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(before[i], Caps(hdc, indices[i])) << "index " << indices[i];
  EXPECT_NE(96, Caps(hdc, BITSPIXEL));
  DeleteDC(hMem);
  ReleaseDC(nullptr, hdc);
  // Fonts given in points come out at 96 dots per inch: 12 pt are 16 pixels.
  EXPECT_EQ(-16, -MulDiv(12, Caps(nullptr, LOGPIXELSY), 72));
}

}  // namespace
