// Conversions between device codes, display values, pixels, name fields and distances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "model/ChannelCurve.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"

namespace {

TEST(FreqGridTest, EndsAndOrder) {
  EXPECT_DOUBLE_EQ(19.7, g_dFreqGrid[0]);
  EXPECT_DOUBLE_EQ(1000, g_dFreqGrid[136]);
  EXPECT_DOUBLE_EQ(5000, g_dFreqGrid[192]);
  EXPECT_DOUBLE_EQ(20000, g_dFreqGrid[240]);
  for (int i = 1; i < KTV_FREQ_GRID_SIZE; ++i)
    EXPECT_LT(g_dFreqGrid[i - 1], g_dFreqGrid[i]) << i;
}

// Outside the grid the index is clamped to 0 or 240, and a tie goes to the upper point: 1014.9 is
// 14.9 from 1000 and 15.1 from 1030, so it stays at 136.
TEST(FreqGridTest, NearestIndex) {
  struct { double f; int index; } const kCases[] = {
      {0, 0}, {-5, 0}, {19.7, 0}, {19.9, 0},
      {20, 1},        // midway between 19.7 and 20.3: the upper point
      {20.3, 1}, {1000, 136},
      {1015, 137},    // midway between 1000 and 1030
      {1014.9, 136}, {19585, 239}, {19793, 240}, {20000, 240}, {20001, 240}, {1e9, 240},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(c.index, FreqToGridIndex(c.f)) << c.f;
}

TEST(QTableTest, KnownStepsAndFormula) {
  EXPECT_DOUBLE_EQ(28.852, g_dQTable[0]);
  EXPECT_DOUBLE_EQ(3.056, g_dQTable[42]);
  EXPECT_DOUBLE_EQ(1.414, g_dQTable[95]);
  EXPECT_DOUBLE_EQ(0.404, g_dQTable[295]);
  // Step i is a bandwidth of 0.05 + 0.01 * i octaves and p the ratio of its band edges: i = 95 is
  // one octave, so p = 2 and Q = 1.414. The table keeps three decimals, hence a tolerance of half
  // the last digit.
  for (int i = 0; i < KTV_Q_TABLE_SIZE; ++i) {
    double p = std::pow(2.0, 0.05 + 0.01 * i);
    EXPECT_NEAR(std::sqrt(p) / (p - 1), g_dQTable[i], 0.0005 + 1e-9) << i;
  }
}

// The result is the first step whose Q is not above the input, not the nearest one: 28.0 lies
// closer to 28.852 at step 0 than to about 24.04 at step 1, yet it gives 1. Input below the last
// entry ends at 295.
TEST(QTableTest, StepOfQ) {
  struct { double q; int step; } const kCases[] = {
      {100, 0}, {28.852, 0}, {28.0, 1}, {3.056, 42}, {3.05, 43}, {1.414, 95},
      {0.406, 294}, {0.404, 295},
      {0.1, 295}, {-1, 295},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(c.step, QToBandwidthStep(c.q)) << c.q;
  EXPECT_DOUBLE_EQ(3.056, BandwidthStepToQ(42));
  // Steps outside the table stay inside it.
  EXPECT_DOUBLE_EQ(g_dQTable[0], BandwidthStepToQ(-7));
  EXPECT_DOUBLE_EQ(g_dQTable[295], BandwidthStepToQ(296));
  EXPECT_DOUBLE_EQ(g_dQTable[295], BandwidthStepToQ(65535));
}

TEST(GraphPixelsTest, AxesAndRoundTrips) {
  // The graph spans 24 dB from +12 at the top, so a height of 240 gives 10 pixels per dB and y
  // grows as the level falls.
  EXPECT_EQ(0, DbToGraphY(12, 240));
  EXPECT_EQ(120, DbToGraphY(0, 240));
  EXPECT_EQ(240, DbToGraphY(-12, 240));
  EXPECT_EQ(5, DbToGraphY(11.5, 240));     // 5.0 + 0.5 truncated
  EXPECT_DOUBLE_EQ(5.0, DbToGraphYf(11.5, 240));
  // x is log10(f / 20) times the decade width, a third of the graph width, because 20 Hz to 20 kHz
  // covers three decades. That division is an integer one, so widths 600 and 601 agree.
  EXPECT_EQ(0, FreqToGraphX(20, 600));
  EXPECT_EQ(99, FreqToGraphX(63, 600));      // 99.67 truncated
  EXPECT_EQ(99, FreqToGraphX(63, 601));      // the decade width is 601 / 3 = 200 pixels
  EXPECT_NEAR(599.6, FreqToGraphXf(19900, 600), 0.05);
  EXPECT_LT(FreqToGraphX(0, 600), 0);        // no logarithm of zero: far left
  // The inverse returns the level moved half a dB away from zero, with 0 dB itself counted as
  // negative: row 120 is 0 dB and gives -0.5. Cutting off the fraction yields 12, 0 and -12 for
  // these three rows.
  EXPECT_DOUBLE_EQ(12.5, GraphYToDb(0, 240));
  EXPECT_DOUBLE_EQ(-12.5, GraphYToDb(240, 240));
  EXPECT_DOUBLE_EQ(-0.5, GraphYToDb(120, 240));
  EXPECT_DOUBLE_EQ(0.0, GraphYToDb(10, 0));
  for (int w : {300, 600, 903}) {
    EXPECT_EQ(20, GraphXToFreq(0, w)) << w;
    EXPECT_EQ(20000, GraphXToFreq(w, w)) << w;
  }
  EXPECT_EQ(20, GraphXToFreq(-50, 600));
  EXPECT_EQ(20000, GraphXToFreq(5000, 600));
  EXPECT_EQ(200, GraphXToFreq(200, 600));
  EXPECT_EQ(20, GraphXToFreq(1, 2));  // no decade width
}

// Graphs of several widths lay out their curves in turn (the output and input pages, the
// small curves): each gets the columns of its own width, the first time and every time.
TEST(GraphPixelsTest, CurveColumnsFollowTheGraphsWidth) {
  // 600 and 903 come back after another width, which would expose columns kept from the previous
  // call. Width 1 has a decade width of 1 / 3 = 0 and must still match the plain conversion.
  for (int w : {600, 903, 600, 1, 903}) {
    CPoint points[EQ_GRID_POINTS];
    EQ_POINTF pointsF[EQ_GRID_POINTS];
    LayOutCurve(w, 200, points);
    LayOutCurveX(w, pointsF);
    for (int i = 0; i < EQ_GRID_POINTS; i++) {
      ASSERT_EQ(FreqToGraphX(g_dFreqGrid[i], w) + EQ_GRAPH_LEFT, points[i].x) << "width " << w << " point " << i;
      ASSERT_EQ(100, points[i].y);
      ASSERT_EQ(static_cast<float>(FreqToGraphXf(g_dFreqGrid[i], w) + EQ_GRAPH_LEFT), pointsF[i].X) << w << " " << i;
    }
  }
}

struct DelayCase {
  int nSteps, nDir, nExpected;
};

TEST(DelayStepTest, Centimetres) {
  const DelayCase kCases[] = {
      {958, 1, 959}, {959, 1, 960}, {0, 1, 1}, {1, 1, 3},
      {960, 1, 960}, {0, -1, 0}, {1, -1, 0}, {960, -1, 959},
      {5000, 1, 960}, {-3, -1, 0},  // out-of-range input is clamped first
  };
  for (const DelayCase& c : kCases)
    EXPECT_EQ(c.nExpected, StepDelayCm(c.nSteps, c.nDir)) << c.nSteps << " " << c.nDir;
}

// Inch moves cover three to five steps in these cases unless a limit cuts them short: 958 has only
// two steps left and stops at 960.
TEST(DelayStepTest, Inches) {
  const DelayCase kCases[] = {
      {0, 1, 4}, {2, 1, 7}, {958, 1, 960}, {960, -1, 957},
      {960, 1, 960}, {0, -1, 0}, {4, -1, 0},
  };
  for (const DelayCase& c : kCases)
    EXPECT_EQ(c.nExpected, StepDelayInch(c.nSteps, c.nDir)) << c.nSteps << " " << c.nDir;
}

TEST(DelayStepTest, EveryStepMovesAndStaysInRange) {
  for (int s = 0; s <= KTV_DELAY_MAX; ++s) {
    int up = StepDelayCm(s, 1), down = StepDelayCm(s, -1);
    EXPECT_TRUE(s == KTV_DELAY_MAX ? up == s : up > s) << s;
    EXPECT_TRUE(s == 0 ? down == 0 : down < s) << s;
    EXPECT_LE(up, KTV_DELAY_MAX);
    EXPECT_GE(down, 0);
    int upInch = StepDelayInch(s, 1), downInch = StepDelayInch(s, -1);
    EXPECT_GE(upInch, s) << s;
    EXPECT_LE(downInch, s) << s;
    EXPECT_LE(upInch, KTV_DELAY_MAX);
    EXPECT_GE(downInch, 0);
  }
}

// With direction 0 a search could not reach a different value, so the input must come straight
// back.
TEST(DelayStepTest, ZeroDirectionReturnsTheStepInsteadOfLooping) {
  EXPECT_EQ(100, StepDelayCm(100, 0));
  EXPECT_EQ(100, StepDelayInch(100, 0));
}

TEST(DelayTextTest, StepsToText) {
  // Up to step 476 a step is 0.021 ms, so 476 gives 9.996. From 477, shown as 11.0, a step adds 1
  // ms: 960 is 11 + 483 = 494.
  struct { int steps; const char* text; } const kCases[] = {
      {0, "0.000ms"}, {48, "1.008ms"}, {476, "9.996ms"}, {477, "11.0ms"}, {960, "494.0ms"},
  };
  for (const auto& c : kCases) {
    CString out;
    EXPECT_STREQ(c.text, DelayStepsToText(out, c.steps)) << c.steps;
    EXPECT_STREQ(c.text, out);
  }
}

// Codes ending in 1 stay, and the others here move to the 6 of their own ten: 12 and 17 both give
// 16, and 20 gives 26 although 21 is closer. 0 stays 0, and codes above 191 are cut to 191.
TEST(RatioCodeTest, Snapping) {
  struct { int code, snapped; } const kCases[] = {
      {0, 0}, {1, 1}, {11, 11}, {12, 16}, {15, 16}, {16, 16}, {17, 16}, {20, 26},
      {21, 21}, {26, 26}, {27, 26}, {186, 186}, {191, 191}, {192, 191}, {200, 191}, {1000, 191},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.snapped, SnapRatioCode(c.code)) << c.code;
    EXPECT_EQ(c.snapped, SnapRatioCode2(c.code)) << c.code;
  }
}

class FixedFieldTest : public ::testing::Test {
protected:
  // The message hook is a plain function pointer, so Capture and the string it fills have to be
  // static; SetUp empties the string between tests.
  static std::string s_strMessage;
  static void Capture(const char* psz) { s_strMessage = psz; }
  void SetUp() override {
    s_strMessage.clear();
    g_pfnModelMessage = Capture;
    g_bChinese = 0;
  }
  void TearDown() override { g_pfnModelMessage = nullptr; }
};
std::string FixedFieldTest::s_strMessage;

TEST_F(FixedFieldTest, FieldToText) {
  // Spaces are trimmed at both ends and kept inside. FixedToString leaves out the last byte, so
  // the Z is lost and the two spaces before it become trailing; FixedToStringN reads all eight
  // bytes.
  const char kField[8] = {' ', 'A', 'b', ' ', 'c', ' ', ' ', 'Z'};
  EXPECT_STREQ("Ab c", FixedToString(kField, 8));        // byte 7 is the terminator's place
  EXPECT_STREQ("Ab c  Z", FixedToStringN(kField, 8));
  const char kNul[8] = {'x', 'y', 0, 'q', 'q', 'q', 'q', 'q'};
  EXPECT_STREQ("xy", FixedToStringN(kNul, 8));
  const char kFull[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
  EXPECT_STREQ("12345678", FixedToStringN(kFull, 8));
  EXPECT_STREQ("1234567", FixedToString(kFull, 8));
  EXPECT_STREQ("", FixedToString(kFull, 0));
  EXPECT_STREQ("", FixedToStringN(nullptr, 8));
}

// A field of n bytes takes at most n - 1 bytes of text, since the terminator must fit. Refused
// text is reported through the hook and leaves the field as it was, which the # fill makes
// visible.
TEST_F(FixedFieldTest, TextToFieldLengthRule) {
  char field[16];
  memset(field, '#', sizeof(field));
  EXPECT_FALSE(StringToFixed(field, 16, "0123456789ABCDEF"));  // 16 characters
  EXPECT_EQ("Char len error!", s_strMessage);
  for (char c : field)
    EXPECT_EQ('#', c);

  s_strMessage.clear();
  EXPECT_TRUE(StringToFixed(field, 16, "0123456789ABCDE"));  // 15 characters
  EXPECT_EQ(0, memcmp(field, "0123456789ABCDE", 15));
  EXPECT_EQ(0, field[15]);
  EXPECT_TRUE(s_strMessage.empty());

  EXPECT_TRUE(StringToFixed(field, 16, "ab"));
  for (int i = 2; i < 16; ++i)
    EXPECT_EQ(0, field[i]);

  g_bChinese = 1;
  EXPECT_FALSE(StringToFixed(field, 4, "abcd"));
  EXPECT_EQ("字符长度错误!", s_strMessage);
}

// Padded fields may be filled to the last byte. The flag selects spaces or zeros for the unused
// bytes, and text that is too long leaves the previous contents in place.
TEST_F(FixedFieldTest, PaddedFields) {
  char field[8];
  EXPECT_TRUE(StringToFixedPad(field, 8, "12345678", TRUE));  // no terminator needed
  EXPECT_EQ(0, memcmp(field, "12345678", 8));
  EXPECT_TRUE(StringToFixedPad(field, 8, "ab", TRUE));
  EXPECT_EQ(0, memcmp(field, "ab      ", 8));
  EXPECT_TRUE(StringToFixedPad(field, 8, "ab", FALSE));
  EXPECT_EQ(0, memcmp(field, "ab\0\0\0\0\0\0", 8));
  EXPECT_FALSE(StringToFixedPad(field, 8, "123456789", TRUE));
  EXPECT_EQ("Char len error!", s_strMessage);
  EXPECT_EQ(0, memcmp(field, "ab\0\0\0\0\0\0", 8));
}

TEST_F(FixedFieldTest, NamesAreGbkInTheField) {
  char field[5];
  memset(field, '#', sizeof(field));
  // The length rule counts bytes after conversion: these two characters make four GBK bytes,
  // though they would be six in UTF-8.
  EXPECT_TRUE(StringToFixed(field, 5, "中文"));  // four GBK bytes fit before the terminator
  EXPECT_EQ(0, memcmp(field, "\xD6\xD0\xCE\xC4\0", 5));
  EXPECT_STREQ("中文", FixedToString(field, 5));
  EXPECT_FALSE(StringToFixed(field, 4, "中文"));
  EXPECT_EQ(0, memcmp(field, "\xD6\xD0\xCE\xC4\0", 5));
}

TEST_F(FixedFieldTest, BlankText) {
  EXPECT_TRUE(IsBlankString(""));
  EXPECT_TRUE(IsBlankString("    "));
  EXPECT_FALSE(IsBlankString("  a "));
}

TEST(PresetNameTest, OwnPresetIsIgnored) {
  InitData();
  StringToFixed(g_PresetImage[2].szName, 16, "Party");
  char name[16] = {};
  memcpy(name, "Party", 5);
  EXPECT_TRUE(IsPresetNameUsed(0, name, TRUE, 13));
  EXPECT_FALSE(IsPresetNameUsed(2, name, TRUE, 13));  // renaming preset 3 to its own name
  memcpy(name, "Other", 5);
  EXPECT_FALSE(IsPresetNameUsed(0, name, TRUE, 13));
  // A length beyond the name field compares only the field.
  memcpy(name, "Party", 5);
  EXPECT_TRUE(IsPresetNameUsed(0, name, TRUE, 1000));
  // Comparing zero bytes would match every name, so length 0 has to mean that the name is not
  // used.
  EXPECT_FALSE(IsPresetNameUsed(0, name, TRUE, 0));
}

TEST(SourceFlagTest, BitsOfTheFlagByte) {
  InitData();  // the flag byte starts at 3
  EXPECT_EQ(3, GetSourceFlags());
  EXPECT_EQ(1, GetSourceFlag1());
  EXPECT_EQ(1, SetSourceFlag1(FALSE));
  EXPECT_EQ(0, GetSourceFlag1());
  EXPECT_EQ(0, SetSourceFlag0(FALSE));
  EXPECT_EQ(2, SetSourceFlag1(TRUE));
  EXPECT_EQ(3, SetSourceFlag0(TRUE));
  // Setting a flag leaves the other bits alone, so 0xF0 becomes 0xF2. GetSourceFlag1 shifts
  // without a mask and gives 0xF2 >> 1 = 0x79, so it is a plain 0 or 1 only while the upper bits
  // are clear.
  g_SysBlock.pc_source_set[2] = 0xF0;
  EXPECT_EQ(0xF2, SetSourceFlag1(TRUE));
  EXPECT_EQ(0x79, GetSourceFlag1());
}

TEST(LinkStateTest, ResetsClearTheirWords) {
  LinkState().SetNetOpen(TRUE);
  g_nUsbLinkState[1] = 5;
  ResetNetLinkState();
  EXPECT_EQ(0, g_bNetConnected);
  EXPECT_EQ(5, g_nUsbLinkState[1]);
  ResetLinkStateWords();
  EXPECT_EQ(0, g_nUsbLinkState[1]);
  g_HexRecord.wAddress = 0x1234;
  g_HexRecord.byType = 4;
  ResetHexRecordState();
  EXPECT_EQ(0, g_HexRecord.wAddress);
  EXPECT_EQ(0, g_HexRecord.byType);
}

}  // namespace
