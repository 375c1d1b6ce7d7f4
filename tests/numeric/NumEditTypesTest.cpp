// The display types of the numeric edit: formatting, commit on focus loss and on-demand reading.
#include <gtest/gtest.h>

#include "controls/logic/NumEditTypes.h"
#include "tests/numeric/EditSetup.h"

namespace {

// Written as UTF-8 bytes, so the comparison does not depend on the encoding the compiler assumes
// for the source file.
const char *const kOffCn = "\xE5\x85\xB3\xE9\x97\xAD";  // 关闭

// One row of the format table: the setup, the code put into it, the language flag and the exact
// text expected, unit included.
struct FormatCase {
  EditSetup setup;
  int value;
  bool chinese;
  const char *text;
};

class NumEditFormatTest : public ::testing::TestWithParam<FormatCase> {};

// The text starts as a marker, so a call that returns true without writing anything fails. This
// matters for the balance row with code 250, which expects an empty text and not the old one.
TEST_P(NumEditFormatTest, ShowsTheCodeAsTheTypeSays) {
  const FormatCase &c = GetParam();
  NumEditValue v = Make(c.setup, c.value);
  std::string text = "unchanged";
  ASSERT_TRUE(NumEditFormat(v, c.chinese, text));
  EXPECT_EQ(c.text, text);
}

// A millisecond has 48 codes: 960 / 48 = 20.000 and 959 / 48 = 19.979. Typed text goes the other
// way and is rounded, so 0.104 * 48 = 4.992 becomes code 5.
const EditSetup kDelayMs{NUMTYPE_DELAY_MS, 0, 960, 0, 0, ""};
// Differs from the set-up above by its unit alone. The format rows expect that unit in capitals in
// English, "10.000MS", and translated when the Chinese flag is set.
const EditSetup kDelayMsUnit{NUMTYPE_DELAY_MS, 0, 960, 0, 0, "ms"};
// The same 48 codes per millisecond, shown as a distance of 34.6 cm per millisecond: code 960 is
// 20 ms, or 692 cm. Typing 100 gives 100 / 34.6 * 48 = 138.7, stored as 139.
const EditSetup kDelayCm{NUMTYPE_DELAY_CM, 0, 960, 0, 0, ""};
const EditSetup kDelayInch{NUMTYPE_DELAY_INCH, 0, 960, 0, 0, ""};
// Shown as code * 0.1 - 20, so code 200 is 0.0 and code 165 is 16.5 - 20 = -3.5. Code 0 is an
// ordinary level here, and typing OFF gives 200, the code of 0.0.
const EditSetup kEqGain{NUMTYPE_LEVEL, 0, 400, 0.1, 20, ""};
// Code 0 stands for OFF instead of -60.0 dB. Above it the usual rule holds: 540 * 0.1 - 60 = -6.0.
const EditSetup kOutLevel{NUMTYPE_LEVEL_OFF, 0, 720, 0.1, 60, ""};
// A step of 1 drops the decimal, so code 120 reads "0dBu" where the 0.1 step of kOutLevel gives
// "0.0dB". The unit given here takes the place of the default dB.
const EditSetup kSysLevel{NUMTYPE_LEVEL_OFF, 0, 120, 1, 120, "dBu"};
// Code 100 is the centre. The distance from it is the percentage and the side picks the letter: 80
// gives R_20% and 130 gives L_30%. The centre reads OFF in both languages.
const EditSetup kBalance{NUMTYPE_BALANCE, 0, 200, 1, 0, ""};
// The ratio is (code + 9) / 10: code 2 gives 1.1, code 11 gives 2.0 and code 191 gives 20.0. Code
// 1 is written "1:1", without the decimal the others carry.
const EditSetup kRatio{NUMTYPE_RATIO, 1, 191, 1, 0, ""};
// Each code above the offset is two degrees: (65 - 20) * 2 = 90. The top code 200 is therefore 360
// degrees, which is why typing 400 ends there.
const EditSetup kPhase{NUMTYPE_PHASE, 20, 200, 1, 20, ""};
// The range reaches below zero and its top code, 12, means OFF, the opposite end from kOutLevel.
// Typed voltages of zero or less end at the bottom code, -60.
const EditSetup kVpp{NUMTYPE_VPP, -60, 12, 1, 0, ""};

// Rows sit at the points where a type changes its rule. Short times count tenths from 0.3, so code
// 6 is 0.9, and from code 7 whole milliseconds, code - 6. The long delay takes 0.0104 ms a code at
// first, 100 giving 1.0400, but past code 9616 ten more codes add 0.210 and a decimal is dropped.
// The centred type measures from the middle of its range: (60 - 50) * 0.5 = 5.0. The top frequency
// shows its last code, 19000, as 20000Hz, while 500 stays 500Hz.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, NumEditFormatTest,
    ::testing::Values(
        FormatCase{kDelayMs, 960, false, "20.000"}, FormatCase{kDelayMs, 959, false, "19.979"},
        FormatCase{{NUMTYPE_DELAY_MS, 0, 500, 0, 0, ""}, 500, false, "20.000"},
        FormatCase{kDelayMsUnit, 480, false, "10.000MS"},
        FormatCase{kDelayMsUnit, 480, true, "10.000\xE6\xAF\xAB\xE7\xA7\x92"},
        FormatCase{kDelayCm, 960, false, "692"}, FormatCase{{NUMTYPE_DELAY_CM, 0, 960, 0, 0, "cm"}, 480, false, "346CM"},
        FormatCase{kDelayInch, 960, false, "273"}, FormatCase{kDelayInch, 959, false, "272"},
        FormatCase{{NUMTYPE_DELAY_INCH, 0, 960, 0, 0, "in"}, 960, true, "273\xE8\x8B\xB1\xE5\xAF\xB8"},
        FormatCase{{NUMTYPE_CENTERED, 0, 100, 0.5, 0, ""}, 60, false, "5.0"},
        FormatCase{{NUMTYPE_CENTERED, 0, 100, 0.5, 0, ""}, 0, false, "-25.0"},
        FormatCase{{NUMTYPE_INT, 20, 20000, 0, 0, ""}, 1000, false, "1000"},
        FormatCase{{NUMTYPE_TIME_MS, 0, 100, 0, 0, "ms"}, 0, false, "0.3ms"},
        FormatCase{{NUMTYPE_TIME_MS, 0, 100, 0, 0, "ms"}, 6, false, "0.9ms"},
        FormatCase{{NUMTYPE_TIME_MS, 0, 100, 0, 0, "ms"}, 7, false, "1ms"},
        FormatCase{{NUMTYPE_INT_UNIT, 0, 100, 0, 0, "ms"}, 12, false, "12ms"},
        FormatCase{{NUMTYPE_BANDWIDTH, 0, 295, 0.01, 0, ""}, 100, false, "1.05"},
        FormatCase{{NUMTYPE_FREQ, 20, 20000, 0, 0, ""}, 1000, false, "1000Hz"},
        FormatCase{{NUMTYPE_FREQ_TOP, 20, 19000, 0, 0, ""}, 19000, false, "20000Hz"},
        FormatCase{{NUMTYPE_FREQ_TOP, 20, 19000, 0, 0, ""}, 500, false, "500Hz"},
        FormatCase{kEqGain, 200, false, "0.0"}, FormatCase{kEqGain, 165, false, "-3.5"},
        FormatCase{kEqGain, 400, false, "20.0"},
        FormatCase{{NUMTYPE_Q, 0, 295, 0, 0, ""}, 0, false, "28.85"},
        FormatCase{{NUMTYPE_Q, 0, 295, 0, 0, ""}, 42, false, "3.056"},
        FormatCase{{NUMTYPE_Q, 0, 295, 0, 0, ""}, 295, false, "0.404"},
        FormatCase{{NUMTYPE_TEMPERATURE, 0, 200, 0, 0, ""}, 75, false, "25C(77F)"},
        FormatCase{{NUMTYPE_TEMPERATURE, 0, 200, 0, 0, ""}, 0, false, "-50C(-57F)"},
        FormatCase{{NUMTYPE_PERCENT, 0, 100, 1, 0, ""}, 50, false, "50%"},
        FormatCase{{NUMTYPE_PERCENT, 0, 100, 1, 0, "x"}, 50, false, "50%x"},
        FormatCase{{NUMTYPE_DEC2, 0, 500, 0, 0, "V"}, 123, false, "1.23V"},
        FormatCase{{NUMTYPE_INT_CLAMP, 0, 10, 0, 0, ""}, 12, false, "10"},
        FormatCase{{NUMTYPE_DELAY_LONG_MS, 0, 20000, 0, 0, ""}, 0, false, "0.0000"},
        FormatCase{{NUMTYPE_DELAY_LONG_MS, 0, 20000, 0, 0, ""}, 100, false, "1.0400"},
        FormatCase{{NUMTYPE_DELAY_LONG_MS, 0, 20000, 0, 0, ""}, 9616, false, "100.000"},
        FormatCase{{NUMTYPE_DELAY_LONG_MS, 0, 20000, 0, 0, ""}, 9626, false, "100.210"},
        FormatCase{{NUMTYPE_DELAY_CM3, 0, 400000, 0, 0, ""}, 1000, false, "727.440"},
        FormatCase{{NUMTYPE_DELAY_FEET, 0, 400000, 0, 0, ""}, 1000, false, "23.866"},
        FormatCase{{NUMTYPE_DELAY_MS60, 0, 960, 0, 0, ""}, 960, false, "20.000"},
        FormatCase{{NUMTYPE_SCALED_INT, 0, 100, 1, 0, "s"}, 30, false, "30s"},
        FormatCase{{NUMTYPE_DEC1, 0, 100, 0, 0, ""}, 15, false, "1.5"},
        FormatCase{{NUMTYPE_INT_CLAMP_X2, 0, 10, 0, 0, ""}, 7, false, "14"},
        FormatCase{kOutLevel, 0, false, "OFF"}, FormatCase{kOutLevel, 0, true, kOffCn},
        FormatCase{kOutLevel, 600, false, "0.0dB"}, FormatCase{kOutLevel, 540, false, "-6.0dB"},
        FormatCase{kSysLevel, 120, false, "0dBu"},
        FormatCase{{NUMTYPE_LEVEL_DBU, 0, 400, 0.1, 30, ""}, 250, false, "-5.0dBu"},
        FormatCase{{NUMTYPE_LEVEL_DB_OFF, 0, 60, 1, 60, ""}, 0, true, kOffCn},
        FormatCase{{NUMTYPE_LEVEL_DB_OFF, 0, 60, 1, 60, ""}, 50, false, "-10dB"},
        FormatCase{{NUMTYPE_LEVEL_CLAMP, 0, 120, 1, 120, ""}, 100, false, "-20dBu"},
        FormatCase{{NUMTYPE_LEVEL_CLAMP, 0, 120, 1, 120, "dB"}, 100, false, "-20dB"},
        FormatCase{{NUMTYPE_INT_DB, 0, 100, 1, 0, ""}, 10, false, "10dB"},
        FormatCase{{NUMTYPE_FREQ_LOW, 10, 1000, 0, 0, ""}, 10, false, "20Hz"},
        FormatCase{{NUMTYPE_FREQ_LOW, 10, 1000, 0, 0, ""}, 1000, false, "1000Hz"},
        FormatCase{{NUMTYPE_FREQ_LOW, 10, 1000, 0, 0, ""}, 500, false, "500Hz"},
        FormatCase{{NUMTYPE_FREQ_HIGH, 4000, 21000, 0, 0, ""}, 4000, false, "5000Hz"},
        FormatCase{{NUMTYPE_FREQ_HIGH, 4000, 21000, 0, 0, ""}, 21000, false, "20000Hz"},
        FormatCase{{NUMTYPE_LEVEL_DBU_OFF, 0, 240, 0.1, 12, ""}, 100, false, "-2.0dBu"},
        FormatCase{{NUMTYPE_LEVEL_DBU_OFF, 0, 240, 0.1, 12, ""}, 240, true, kOffCn},
        FormatCase{kBalance, 80, false, "R_20%"}, FormatCase{kBalance, 100, false, "OFF"},
        FormatCase{kBalance, 100, true, "OFF"}, FormatCase{kBalance, 130, false, "L_30%"},
        FormatCase{kBalance, 250, false, ""},
        FormatCase{kVpp, 0, false, "2.200Vpp"}, FormatCase{kVpp, 12, false, "OFF"},
        FormatCase{{NUMTYPE_INT_CLAMPED, 0, 60, 1, 0, ""}, 30, false, "30"},
        FormatCase{kPhase, 20, false, "0\xC2\xB0"}, FormatCase{kPhase, 65, false, "90\xC2\xB0"},
        FormatCase{{NUMTYPE_LEVEL_INV, 0, 120, 1, 120, ""}, 10, false, "110dBu"},
        FormatCase{{NUMTYPE_LEVEL_INV, 0, 120, 1, 120, "dB"}, 10, false, "110dB"},
        FormatCase{kRatio, 1, false, "1:1"}, FormatCase{kRatio, 2, false, "1.1:1"},
        FormatCase{kRatio, 10, false, "1.9:1"}, FormatCase{kRatio, 11, false, "2.0:1"},
        FormatCase{kRatio, 15, false, "2.4:1"}, FormatCase{kRatio, 191, false, "20.0:1"}));

TEST(NumEditFormat, RawTypesAndUnknownTypesLeaveTheText) {
  // The last two numbers, 99 and -1, check that a type the formatter does not know is treated like
  // a raw one: it returns false and does not touch the caller's text.
  for (int type : {35, 36, 37, 39, 41, 99, -1}) {
    NumEditValue v;
    v.nType = type;
    v.nMax = 100;
    v.nValue = 5;
    std::string text = "kept";
    EXPECT_FALSE(NumEditFormat(v, false, text)) << type;
    EXPECT_EQ("kept", text) << type;
  }
}

// Formatting is not read-only for these types. A code outside the range is replaced in the value
// itself, so a caller that reads nValue after formatting sees the limit and not the code it had
// set.
TEST(NumEditFormat, ClampingTypesStoreTheClampedCode) {
  // Each code lies outside its range, some above and some below: 130 against a maximum of 120, -70
  // against a minimum of -60.
  struct { EditSetup s; int value; int stored; } cases[] = {
      {{NUMTYPE_LEVEL_CLAMP, 0, 120, 1, 120, ""}, 130, 120},
      {kVpp, -70, -60},
      {{NUMTYPE_INT_CLAMPED, 0, 60, 1, 0, ""}, 99, 60},
      {kPhase, 5, 20},
      {{NUMTYPE_LEVEL_INV, 0, 120, 1, 120, ""}, -4, 0},
  };
  for (auto &c : cases) {
    NumEditValue v = Make(c.s, c.value);
    std::string text;
    NumEditFormat(v, false, text);
    EXPECT_EQ(c.stored, v.nValue) << c.s.type;
  }
}

TEST(NumEditFormat, QCodeOutsideTheTableDoesNotReadPastIt) {
  // Higher codes mean a lower Q, so code 400 gets the text of the last code, 295, and code -3 gets
  // that of code 0.
  NumEditValue v = Make({NUMTYPE_Q, 0, 295, 0, 0, ""}, 400);
  std::string text;
  ASSERT_TRUE(NumEditFormat(v, false, text));
  EXPECT_EQ("0.404", text);
  v.nValue = -3;
  ASSERT_TRUE(NumEditFormat(v, false, text));
  EXPECT_EQ("28.85", text);
}

// Short names that keep the table rows narrow. In the rows below, both NONE and REFUSED leave the
// starting code as it was. STORED does not promise a change: kVpp starting at 0 and given "2.2" is
// stored as 0 again.
const NumCommitResult kNone = NUMCOMMIT_NONE;
const NumCommitResult kStored = NUMCOMMIT_STORED;
const NumCommitResult kRefused = NUMCOMMIT_REFUSED;

// The value is the code expected after the commit, so rows that store nothing repeat the start
// code there. The modified flag is handed to the commit as its last argument, and with it false
// many types do not look at the text.
struct CommitCase {
  EditSetup setup;
  int start;
  const char *text;
  bool modified;
  NumCommitResult result;
  int value;
};

class NumEditCommitTest : public ::testing::TestWithParam<CommitCase> {};

TEST_P(NumEditCommitTest, StoresWhatTheTypeAccepts) {
  const CommitCase &c = GetParam();
  NumEditValue v = Make(c.setup, c.start);
  // A wrong result does not end the test here, so the code left in the value is checked and
  // reported as well.
  EXPECT_EQ(c.result, NumEditCommit(v, c.text, c.modified));
  EXPECT_EQ(c.value, v.nValue);
}

// The code is the frequency itself in Hz, so 1500 is stored as 1500 and 25000 is held at 20000.
// The word OFF gives NONE for this type, while other text without a number is refused.
const EditSetup kFreq{NUMTYPE_FREQ, 20, 20000, 0, 0, ""};
// The short range brings the upper limit within easy reach. Typing 5 gives 5 + 6 = 11, 0.6 gives
// code 3 by the tenths rule, and 50 is held at 20.
const EditSetup kTime{NUMTYPE_TIME_MS, 0, 20, 0, 0, "ms"};

INSTANTIATE_TEST_SUITE_P(
    AllTypes, NumEditCommitTest,
    ::testing::Values(
        // Milliseconds: rounded to the nearest step, as the distances are.
        CommitCase{kDelayMs, 0, "0.104", true, kStored, 5}, CommitCase{kDelayMs, 0, "25", true, kStored, 960},
        CommitCase{kDelayMs, 7, "-1", true, kStored, 0}, CommitCase{kDelayMs, 7, "5", false, kNone, 7},
        CommitCase{kDelayMs, 7, "20", true, kStored, 960},
        CommitCase{{NUMTYPE_DELAY_MS, 0, 500, 0, 0, ""}, 7, "15", true, kStored, 500},
        CommitCase{{NUMTYPE_DELAY_MS60, 0, 960, 0, 0, ""}, 7, "40", true, kStored, 960},
        CommitCase{kDelayCm, 0, "100", true, kStored, 139}, CommitCase{kDelayCm, 0, "2000", true, kStored, 960},
        CommitCase{kDelayCm, 5, "-10", true, kStored, 0},
        CommitCase{kDelayInch, 0, "100", true, kStored, 352}, CommitCase{kDelayInch, 0, "500", true, kStored, 960},
        CommitCase{{NUMTYPE_CENTERED, 0, 100, 0.5, 0, ""}, 0, "5", true, kStored, 60},
        CommitCase{{NUMTYPE_CENTERED, 0, 100, 0.5, 0, ""}, 0, "100", true, kStored, 100},
        CommitCase{{NUMTYPE_CENTERED, 0, 100, 0.5, 0, ""}, 50, "-100", true, kStored, 0},
        CommitCase{{NUMTYPE_CENTERED, 0, 100, 0.5, 0, ""}, 50, "5", false, kNone, 50},
        // Frequencies read the text even when it was not modified.
        CommitCase{kFreq, 1000, "1500", false, kStored, 1500}, CommitCase{kFreq, 1000, "25000", true, kStored, 20000},
        CommitCase{kFreq, 1000, "OFF", true, kNone, 1000},
        CommitCase{{NUMTYPE_FREQ_LOW, 20, 1000, 0, 0, ""}, 100, "5", false, kStored, 20},
        CommitCase{{NUMTYPE_FREQ_HIGH, 5000, 20000, 0, 0, ""}, 6000, "OFF", true, kRefused, 6000},
        CommitCase{kTime, 3, "0.95", true, kStored, 3}, CommitCase{kTime, 3, "5", true, kStored, 11},
        CommitCase{kTime, 3, "0.1", true, kStored, 0}, CommitCase{kTime, 3, "50", true, kStored, 20},
        CommitCase{kTime, 3, "5", false, kNone, 3}, CommitCase{kTime, 0, "0.6", true, kStored, 3},
        CommitCase{{NUMTYPE_INT_UNIT, 0, 20, 0, 0, ""}, 3, "30", true, kStored, 20},
        CommitCase{{NUMTYPE_BANDWIDTH, 0, 295, 0.01, 0, ""}, 0, "0.15", true, kStored, 10},
        CommitCase{{NUMTYPE_BANDWIDTH, 0, 295, 0.01, 0, ""}, 0, "5", true, kStored, 295},
        CommitCase{kEqGain, 200, "-3.5", true, kStored, 165}, CommitCase{kEqGain, 100, "OFF", true, kStored, 200},
        CommitCase{kEqGain, 100, "50", true, kStored, 400}, CommitCase{kEqGain, 100, "-3.5", false, kNone, 100},
        CommitCase{kOutLevel, 300, "OFF", true, kStored, 0}, CommitCase{kOutLevel, 300, kOffCn, true, kStored, 0},
        CommitCase{kOutLevel, 300, "-6", true, kStored, 540}, CommitCase{kOutLevel, 300, "-40.2", true, kStored, 198},
        CommitCase{kOutLevel, 300, "-40.25", true, kStored, 197},  // between steps: the lower one
        CommitCase{{NUMTYPE_LEVEL_DB_OFF, 0, 66, 1, 60, ""}, 0, "-5.7", true, kStored, 54},
        CommitCase{{NUMTYPE_LEVEL_DBU, 0, 400, 0.1, 30, ""}, 0, "OFF", true, kStored, 400},
        CommitCase{{NUMTYPE_LEVEL_DB_OFF, 0, 60, 1, 60, ""}, 30, "OFF", true, kStored, 0},
        CommitCase{{NUMTYPE_LEVEL_DBU_OFF, 0, 240, 0.1, 12, ""}, 0, "OFF", true, kStored, 240},
        CommitCase{{NUMTYPE_LEVEL_INV, 0, 120, 1, 120, ""}, 0, "110", true, kStored, 10},
        CommitCase{{NUMTYPE_LEVEL_INV, 0, 120, 1, 120, ""}, 50, "200", true, kStored, 0},
        CommitCase{{NUMTYPE_Q, 0, 295, 0, 0, ""}, 0, "3.056", true, kStored, 42},
        CommitCase{{NUMTYPE_Q, 0, 295, 0, 0, ""}, 9, "100", true, kStored, 0},
        CommitCase{{NUMTYPE_Q, 0, 295, 0, 0, ""}, 0, "0.1", true, kStored, 295},
        CommitCase{{NUMTYPE_Q, 0, 295, 0, 0, ""}, 5, "28.85", true, kStored, 0},
        CommitCase{{NUMTYPE_Q, 0, 295, 0, 0, ""}, 0, "10.30", true, kStored, 9},
        CommitCase{{NUMTYPE_Q, 0, 295, 0, 0, ""}, 0, "26", true, kStored, 1},  // nearest: 24.04
        CommitCase{{NUMTYPE_PERCENT, 0, 100, 1, 0, ""}, 0, "150", true, kStored, 100},
        CommitCase{{NUMTYPE_DEC2, 0, 500, 0, 0, ""}, 0, "1.23", true, kStored, 123},
        CommitCase{{NUMTYPE_DEC1, 0, 100, 0, 0, ""}, 0, "99", true, kStored, 100},
        CommitCase{{NUMTYPE_INT_CLAMP, 0, 10, 0, 0, ""}, 0, "7.9", true, kStored, 7},
        CommitCase{{NUMTYPE_INT_CLAMP_X2, 0, 10, 0, 0, ""}, 0, "15", true, kStored, 7},
        CommitCase{{NUMTYPE_DELAY_LONG_MS, 0, 20000, 0, 0, ""}, 5, "1.04", true, kStored, 100},
        CommitCase{{NUMTYPE_DELAY_LONG_MS, 0, 20000, 0, 0, ""}, 5, "100.21", true, kStored, 9626},
        CommitCase{{NUMTYPE_DELAY_LONG_MS, 0, 20000, 0, 0, ""}, 5, "9000", true, kStored, 20000},
        CommitCase{{NUMTYPE_DELAY_CM3, 0, 400000, 0, 0, ""}, 0, "727.44", true, kStored, 1000},
        CommitCase{{NUMTYPE_DELAY_FEET, 0, 400000, 0, 0, ""}, 0, "23.866", true, kStored, 1000},
        CommitCase{kVpp, 0, "2.2", true, kStored, 0}, CommitCase{kVpp, 0, "OFF", true, kStored, 12},
        CommitCase{kVpp, 0, "0", true, kStored, -60}, CommitCase{kVpp, 0, "-5", true, kStored, -60},
        CommitCase{{NUMTYPE_INT_CLAMPED, 0, 60, 1, 0, ""}, 0, "99", true, kStored, 60},
        CommitCase{{NUMTYPE_INT_CLAMPED, 0, 60, 1, 0, ""}, 5, "99", false, kNone, 5},
        CommitCase{kPhase, 20, "90", true, kStored, 65}, CommitCase{kPhase, 20, "400", true, kStored, 200},
        // Shown values that typed text does not set: the stored one is shown again.
        CommitCase{{NUMTYPE_TEMPERATURE, 0, 200, 0, 0, ""}, 75, "30", true, kRefused, 75},
        CommitCase{kBalance, 100, "30", true, kRefused, 100}, CommitCase{kRatio, 5, "3", true, kRefused, 5},
        CommitCase{kRatio, 5, "3", false, kNone, 5},
        CommitCase{{NUMTYPE_RAW35, 0, 100, 0, 0, ""}, 5, "3", true, kNone, 5}));

// No number at all is refused by every type that reads one: the field shows its code again
// and nothing goes out, where a 0 would be the top of a level's range.
TEST(NumEditCommit, TextWithNoNumberIsRefused) {
  const EditSetup setups[] = {kDelayMs,  kDelayCm, kDelayInch, kEqGain, kOutLevel, kSysLevel, kFreq,
                              kTime,     kPhase,   kVpp,       {NUMTYPE_Q, 0, 295, 0, 0, ""},
                              {NUMTYPE_LEVEL_DB_OFF, 0, 66, 1, 60, ""},
                              {NUMTYPE_INT_CLAMPED, 0, 60, 1, 0, ""},
                              {NUMTYPE_DELAY_LONG_MS, 0, 20000, 0, 0, ""}};
  for (const EditSetup &s : setups) {
    // A sign or a point without digits is not a number, and a unit alone is what remains once the
    // digits are deleted. "nan" is listed because the standard library's strtod accepts it as a
    // number.
    for (const char *text : {"", "-", "+", ".", "-.", "dB", "abc", "nan", " "}) {
      // The start code is one that a misread 0 would not produce: 0 would give code 0 for
      // kDelayMs, 20 for kFreq and 600 for kOutLevel. A text wrongly taken as 0 therefore shows up
      // in the stored code too.
      NumEditValue v = Make(s, s.min + 1);
      EXPECT_EQ(kRefused, NumEditCommit(v, text, true)) << s.type << " '" << text << "'";
      EXPECT_EQ(s.min + 1, v.nValue) << s.type << " '" << text << "'";
    }
  }
}

// The method is to scale, add 0.5 and cut off the fraction: 7.25 becomes 72.5, then 73, then 7.3.
// For -2.7 the sum is -2.2, which is cut to -2, so callers cannot expect the nearest whole number
// below zero.
TEST(NumEditRoundDecimal, RoundsHalfUpByTruncation) {
  EXPECT_DOUBLE_EQ(3.0, NumRoundDecimal(2.5, 0));
  EXPECT_DOUBLE_EQ(2.0, NumRoundDecimal(2.4, 0));
  EXPECT_DOUBLE_EQ(7.3, NumRoundDecimal(7.25, 1));
  EXPECT_DOUBLE_EQ(-2.0, NumRoundDecimal(-2.7, 0));  // negatives truncate toward zero
  EXPECT_DOUBLE_EQ(3.0, NumRoundDecimal(2.5, -2));   // a negative count is 0
  // The same division the millisecond delay shows for code 959, which ties this helper to the
  // "19.979" in the format table.
  EXPECT_DOUBLE_EQ(19.979, NumRoundDecimal(959.0 / 48, 3));
}

// Reading stops at the first character that cannot belong to the number, so a unit behind it does
// no harm. The return value tells whether there was a number at all, and callers need it to tell
// an empty field from a typed 0.
TEST(NumEditReadNumbers, OnlyTheLeadingNumberAndNothingUndefined) {
  double x = 0;
  int n = 0;
  EXPECT_TRUE(NumReadDouble("12.5dB", x));
  EXPECT_DOUBLE_EQ(12.5, x);
  EXPECT_FALSE(NumReadDouble("dB", x));
  EXPECT_FALSE(NumReadDouble("nan", x));
  EXPECT_FALSE(NumReadDouble("-", x));
  EXPECT_TRUE(NumReadInt("42Hz", n));
  EXPECT_EQ(42, n);
  EXPECT_FALSE(NumReadInt("-", n));
  EXPECT_FALSE(NumReadInt("", n));
  // Fourteen digits do not fit an int. The reader still reports success and gives the nearest
  // limit, which lets the range check of a type hold the value as usual.
  EXPECT_TRUE(NumReadInt("99999999999999", n));
  EXPECT_EQ(2147483647, n);
  EXPECT_TRUE(NumReadInt("-99999999999999", n));
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the lowest value
  // cannot be formed by negating an int literal.
  EXPECT_EQ(-2147483647 - 1, n);
}

// Converting a double that is too large for an int is undefined in C++, so the limits have to be
// applied before the conversion. Only the range is checked here, not the exact code or the result,
// and a refusal would pass as well because both start codes lie inside their ranges.
TEST(NumEditCommit, HugeAndEndlessNumbersStayInsideTheRange) {
  for (const char *text : {"1e300", "-1e300", "inf", "-inf"}) {
    NumEditValue v = Make(kEqGain, 200);
    NumEditCommit(v, text, true);
    EXPECT_GE(v.nValue, 0) << text;
    EXPECT_LE(v.nValue, 400) << text;
    // The distance type converts through a different scale than the level above, so the same texts
    // are tried on it separately.
    v = Make(kDelayCm, 5);
    NumEditCommit(v, text, true);
    EXPECT_GE(v.nValue, 0) << text;
    EXPECT_LE(v.nValue, 960) << text;
  }
}

// The swap goes both ways and acts on the off word alone. A level such as "-6.0dB" comes back
// unchanged, and so does an off word that is already in the wanted language.
TEST(NumEditLanguage, SwapsTheOffWord) {
  EXPECT_EQ(kOffCn, NumEditSwapOffWord("OFF", true));
  EXPECT_EQ("OFF", NumEditSwapOffWord(kOffCn, false));
  EXPECT_EQ("-6.0dB", NumEditSwapOffWord("-6.0dB", true));
  EXPECT_EQ("OFF", NumEditSwapOffWord("OFF", false));
}

}  // namespace
