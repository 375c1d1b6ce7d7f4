/*
 * Runs whole command lines, program path included, through FindComServerSwitch, which must accept
 * '/' or '-' before the name, ignore its case and find nothing after it.
 */
#include "app/ComServerSwitch.h"

#include <gtest/gtest.h>

namespace {

struct SwitchCase {
  const char *pszCmdLine;
  ComServerSwitch expected;
};

// "/RegServerX" starts with a full switch name and must still give COMSWITCH_NONE, so a match on
// the prefix alone would fail here.
TEST(ComServerSwitch, OnlyTheWholeRestOfTheLineMatches) {
  const SwitchCase cases[] = {
    {"C:\\TK57\\TK57Editor.exe", COMSWITCH_NONE},
    {"C:\\TK57\\TK57Editor.exe /RegServer", COMSWITCH_REGSERVER},
    {"C:\\TK57\\TK57Editor.exe -regserver", COMSWITCH_REGSERVER},
    {"C:\\TK57\\TK57Editor.exe /unregserver", COMSWITCH_UNREGSERVER},
    {"C:\\TK57\\TK57Editor.exe -UNREGSERVER", COMSWITCH_UNREGSERVER},
    // Any further text, even one blank, is no switch.
    {"C:\\TK57\\TK57Editor.exe /RegServer ", COMSWITCH_NONE},
    {"C:\\TK57\\TK57Editor.exe /RegServerX", COMSWITCH_NONE},
    {"C:\\TK57\\TK57Editor.exe RegServer", COMSWITCH_NONE},
    // A '-' in the program path does not stop the scan.
    {"C:\\my-tools\\TK57Editor.exe /RegServer", COMSWITCH_REGSERVER},
    {"\"C:\\a-b\\c/d\\TK57Editor.exe\" -UnregServer", COMSWITCH_UNREGSERVER},
    {"C:\\TK57\\TK57Editor.exe preset.jssh", COMSWITCH_NONE},
    {"", COMSWITCH_NONE},
    {"/", COMSWITCH_NONE},
  };
  for (const SwitchCase &c : cases)
    EXPECT_EQ(c.expected, FindComServerSwitch(c.pszCmdLine)) << c.pszCmdLine;
  // A null line counts as no switch, just as the empty one does.
  EXPECT_EQ(COMSWITCH_NONE, FindComServerSwitch(nullptr));
}

}  // namespace
