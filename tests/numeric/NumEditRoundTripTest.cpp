// The text a numeric field shows for a code commits back to that code, for every code of
// every display type that takes typed text, in the set-ups the program's fields use.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "controls/logic/NumEditTypes.h"
#include "tests/numeric/EditSetup.h"

namespace {

// The name is there for the failure report alone. The setup is all that the formatting and
// committing code gets to see.
struct FieldSetup {
  const char *name;
  EditSetup edit;
};

// After the type come the lowest code, the highest code, the step, the offset and the unit. For a
// level the shown number is code * step - offset, so band gain with codes 80 to 320 runs from 80 *
// 0.1 - 20 = -12.0 to 320 * 0.1 - 20 = 12.0. The limits also set the cost of the test, since each
// code between them is formatted and committed.
const FieldSetup kFields[] = {
    {"output delay ms", {NUMTYPE_DELAY_MS, 0, 960, 0, 0, ""}},
    {"output delay cm", {NUMTYPE_DELAY_CM, 0, 960, 0, 0, ""}},
    {"output delay inch", {NUMTYPE_DELAY_INCH, 0, 960, 0, 0, ""}},
    {"centered", {NUMTYPE_CENTERED, 0, 100, 0.5, 0, ""}},
    {"band frequency", {NUMTYPE_INT, 20, 20000, 0, 0, ""}},
    {"attack", {NUMTYPE_TIME_MS, 0, 206, 0, 0, ""}},
    {"release", {NUMTYPE_INT_UNIT, 50, 5000, 0, 0, "ms"}},
    {"bandwidth", {NUMTYPE_BANDWIDTH, 0, 295, 0.01, 0, ""}},
    {"cut frequency", {NUMTYPE_FREQ, 20, 20000, 0, 0, ""}},
    {"top frequency", {NUMTYPE_FREQ_TOP, 20, 19000, 0, 0, ""}},
    {"band gain", {NUMTYPE_LEVEL, 80, 320, 0.1, 20, ""}},
    {"band Q", {NUMTYPE_Q, 0, 295, 0, 0, ""}},
    {"percent", {NUMTYPE_PERCENT, 0, 100, 1, 0, ""}},
    {"hundredths", {NUMTYPE_DEC2, 0, 100, 0.01, 100, "s"}},
    {"whole", {NUMTYPE_INT_CLAMP, 0, 100, 0, 0, ""}},
    {"long delay ms", {NUMTYPE_DELAY_LONG_MS, 0, 404854, 0, 0, ""}},
    {"long delay cm", {NUMTYPE_DELAY_CM3, 0, 400000, 0, 0, ""}},
    {"long delay feet", {NUMTYPE_DELAY_FEET, 0, 400000, 0, 0, ""}},
    {"delay ms to 60", {NUMTYPE_DELAY_MS60, 0, 960, 0, 0, ""}},
    {"release s", {NUMTYPE_SCALED_INT, 2, 30, 1, 1, "s"}},
    {"port", {NUMTYPE_SCALED_INT, 1, 65535, 1, 0, ""}},
    {"tenths", {NUMTYPE_DEC1, 0, 100, 0, 0, ""}},
    {"doubled", {NUMTYPE_INT_CLAMP_X2, 0, 100, 0, 0, ""}},
    {"output level", {NUMTYPE_LEVEL_OFF, 0, 600, 0.1, 60, ""}},
    {"noise threshold", {NUMTYPE_LEVEL_OFF, 0, 80, 1, 120, "dBu"}},
    {"noise gate", {NUMTYPE_LEVEL_OFF, 0, 100, 1, 120, ""}},
    {"limit level", {NUMTYPE_LEVEL_DBU, 0, 420, 0.1, 30, ""}},
    {"compressor level", {NUMTYPE_LEVEL_DBU, 0, 360, 0.1, 30, ""}},
    {"master level", {NUMTYPE_LEVEL_DB_OFF, 0, 66, 1, 60, ""}},
    {"mix start", {NUMTYPE_LEVEL_CLAMP, 0, 120, 1, 120, ""}},
    {"mix attenuation", {NUMTYPE_LEVEL_CLAMP, 0, 120, 1, 120, "dB"}},
    {"decibels", {NUMTYPE_INT_DB, 0, 100, 1, 0, ""}},
    {"low frequency", {NUMTYPE_FREQ_LOW, 20, 1000, 0, 0, ""}},
    {"high frequency", {NUMTYPE_FREQ_HIGH, 5000, 20000, 0, 0, ""}},
    {"threshold", {NUMTYPE_LEVEL_DBU_OFF, 0, 420, 0.1, 30, ""}},
    {"threshold volts", {NUMTYPE_VPP, 0, 420, 0.1, 30, ""}},
    {"source level", {NUMTYPE_INT_CLAMPED, 0, 60, 1, 0, ""}},
    {"phase", {NUMTYPE_PHASE, 20, 200, 1, 20, ""}},
    {"noise attenuation", {NUMTYPE_LEVEL_INV, 0, 120, 1, 120, "dB"}},
};

// Builds a fresh value for each call, because formatting may write a clamped code back into the
// value it is given.
std::string Shown(const EditSetup &e, int code) {
  NumEditValue v = Make(e, code);
  std::string text;
  NumEditFormat(v, false, text);
  return text;
}

// Where two codes share a text (a distance in whole centimetres, a voltage at the bottom of
// its range) the text is all the field can say: it must come back as the same text.
TEST(NumEditRoundTrip, EveryShownTextCommitsBackToItsCode) {
  int failedInAll = 0;
  std::ostringstream report;
  for (const FieldSetup &f : kFields) {
    const EditSetup &e = f.edit;
    // Kept in code order, so that the text of a code is found at index code - min.
    std::vector<std::string> shown;
    for (int code = e.min; code <= e.max; ++code) shown.push_back(Shown(e, code));
    // Equal texts need not belong to neighbouring codes, and adjacent_find compares neighbours
    // only, so the search runs on a sorted copy.
    std::vector<std::string> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    // A single shared text relaxes the check for the whole field. In whole centimetres this is
    // bound to happen: the 961 codes from 0 to 960 end at "692", which leaves too few whole
    // numbers to go round.
    const bool bOneTextPerCode = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    int failed = 0;
    for (int code = e.min; code <= e.max; ++code) {
      const std::string &text = shown[code - e.min];
      // Starting from a different code makes a commit that stores nothing show up as a failure.
      // For codes 0 to 960, code 0 starts from 960 and the others start from 0.
      NumEditValue v = Make(e, code == e.min ? e.max : e.min);  // the field held another code
      NumEditCommit(v, text, true);
      const bool ok = v.nValue == code || (!bOneTextPerCode && Shown(e, v.nValue) == text);
      if (ok) continue;
      // The counter goes up for each failure, but only the first three of a field are spelled out,
      // which keeps the report readable for ranges of 400000 codes.
      if (failed++ < 3) report << f.name << ": \"" << text << "\" (code " << code << ") -> " << v.nValue << "\n";
    }
    if (failed) report << f.name << ": " << failed << " of " << e.max - e.min + 1 << " codes\n";
    failedInAll += failed;
  }
  // Checked once after the last field, so one failing field does not hide the results of those
  // behind it.
  EXPECT_EQ(0, failedInAll) << report.str();
}

}  // namespace
