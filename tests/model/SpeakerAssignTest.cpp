// The select rules that start-up applies to the slot codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/SpeakerAssign.h"

namespace {

// States of codes 0..24 as one digit each.
std::string States() {
  std::string s;
  for (int c = 0; c < SPK_CODE_COUNT; ++c)
    s += static_cast<char>('0' + g_SpeakerAssign.byState[c]);
  return s;
}

void ResetWithSlots(const BYTE (&codes)[12]) {
  ResetSpeakerTable();
  for (int i = 0; i < 12; ++i)
    g_SpeakerAssign.bySlotCode[i] = codes[i];
}

TEST(SpeakerAssignTest, ResetMakesEveryByteAvailable) {
  ResetSpeakerTable();
  const BYTE* p = reinterpret_cast<const BYTE*>(&g_SpeakerAssign);
  for (size_t i = 0; i < sizeof(SPEAKER_ASSIGN); ++i)
    EXPECT_EQ(SPK_AVAILABLE, p[i]) << i;
}

struct SelectCase {
  const char* pszName;
  std::vector<int> codes;  // selected in order on a reset table
  const char* pszStates;   // codes 0..24
};

TEST(SpeakerAssignTest, SelectRules) {
  //                                         0         1         2
  //                                         0123456789012345678901234
  const SelectCase kCases[] = {
      {"front left tweeter", {1}, "3233131333131333333333333"},
      {"front left full", {6}, "3111112111113333333333333"},
      {"front left midrange", {2}, "3323111333111333333333333"},
      {"front left woofer", {3}, "3332311333311333333333333"},
      {"front left mid-tweeter", {4}, "3113211113311333333333333"},
      {"front left mid-woofer", {5}, "3311121311131333333333333"},
      {"front right tweeter", {7}, "3333131233131333333333333"},
      {"rear left tweeter", {13}, "3333333333333231331333333"},
      {"rear right full", {18}, "3333333333333113112333333"},
      {"centre tweeter", {19}, "3333333333333333333231333"},
      {"centre full", {21}, "3333333333333333333112333"},
      {"mono subwoofer", {24}, "3333333333333333333333112"},
      {"right subwoofer", {23}, "3333333333333333333333321"},
      {"none", {0}, "2333333333333333333333333"},
      {"out of range", {25, 200}, "3333333333333333333333333"},
  };
  for (const SelectCase& c : kCases) {
    ResetSpeakerTable();
    for (int code : c.codes)
      SelectSpeakerCode(code, 0);
    EXPECT_EQ(c.pszStates, States()) << c.pszName;
  }
}

TEST(SpeakerAssignTest, StartUpSlots) {
  ResetWithSlots({3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24});
  ApplySpeakerSlots();
  // chosen: 1 2 3 7 8 9 13 14 16 17 21 24; unavailable: 4 5 6 10 11 12 15 18 19 20 22 23
  EXPECT_EQ("3222111222111221221112112", States());
}

TEST(SpeakerAssignTest, ApplySkipsCodesAboveTheTable) {
  ResetWithSlots({99, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25});
  ApplySpeakerSlots();
  EXPECT_EQ("2333333333333333333333333", States());
}

TEST(SpeakerAssignTest, TweeterCodes) {
  for (int c = 0; c < 30; ++c)
    EXPECT_EQ(c == 1 || c == 7 || c == 13 || c == 16 || c == 19, IsTweeterCode(c) != FALSE) << c;
}

}  // namespace
