// Small operations of the shared state.
#include <gtest/gtest.h>

#include "model/Globals.h"

namespace {

// Radix 16 pads to four digits and does not cut longer values: 10 gives 000A and 65536 keeps its
// five digits. The other radixes here get no padding.
TEST(GlobalsTest, IntegerText) {
  struct { int value, radix; const char* text; } const kCases[] = {
      {10, 16, "000A"}, {4660, 16, "1234"}, {255, 10, "255"}, {65536, 16, "10000"},
      {0, 16, "0000"}, {-5, 10, "-5"}, {255, 2, "11111111"}, {0xABCD, 16, "ABCD"},
  };
  for (const auto& c : kCases)
    EXPECT_STREQ(c.text, FormatIntText(c.value, c.radix)) << c.value << " " << c.radix;
}

TEST(GlobalsTest, CounterSeconds) {
  g_liPerfFreq.QuadPart = 3579545;
  LARGE_INTEGER counter;
  counter.QuadPart = 3579545;
  EXPECT_STREQ("延时(秒)=1.000000 ", FormatCounterSeconds(&counter));
  // The integer half is 1789772, which gives about 0.49999986 seconds and rounds to 0.500000 at
  // six decimals.
  counter.QuadPart = 3579545 / 2;
  EXPECT_STREQ("延时(秒)=0.500000 ", FormatCounterSeconds(&counter));
  g_liPerfFreq.QuadPart = 0;  // not read yet: no division by zero
  EXPECT_STREQ("延时(秒)=0.000000 ", FormatCounterSeconds(&counter));
}

TEST(GlobalsTest, LanguageFromLocale) {
  // 0x804 is the locale of mainland China and the one here that selects Chinese texts; 0x404, the
  // Taiwan locale, does not. The id is stored in either case.
  const struct { DWORD lcid; int chinese; } kCases[] = {
      {0x804, 1}, {0x404, 0}, {0x409, 0}, {0, 0},
  };
  for (const auto& c : kCases) {
    SetLanguageFromLocale(c.lcid);
    EXPECT_EQ(c.chinese, g_bChinese) << c.lcid;
    EXPECT_EQ(c.lcid, g_nSystemLcid);
  }
  g_bChinese = 0;
}

TEST(GlobalsTest, ClearRxFlagsZeroesTheStatus) {
  for (BYTE& b : g_nCommStatus)
    b = 0xFF;
  ClearRxFlags();
  for (BYTE b : g_nCommStatus)
    EXPECT_EQ(0, b);
}

TEST(GlobalsTest, ColoursAndTexts) {
  EXPECT_EQ(0xFFFF0000u, g_clrOut1);
  EXPECT_EQ(0x640032FFu, g_clrOut12);
  // The names count outputs from 1 and the table from 0, so output 12 is entry 11.
  EXPECT_EQ(g_clrOut12, g_clrOutput[11]);
  EXPECT_EQ(0xDCFF0000u, g_clrEffect);
  EXPECT_STREQ(".jsah|*.jsah||", g_strAllFilter);
  EXPECT_STREQ("rq3507", g_strSetPassword);
}

}  // namespace
