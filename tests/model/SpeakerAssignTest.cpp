// The select rules that start-up applies to the slot codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DataDefine.h"
#include "model/SpeakerAssign.h"

namespace {

// States of codes 0..24 as one digit each.
std::string States() {
  // The position in the string is the code, so the index of a mismatch names the code that went
  // wrong. One digit is enough because the expected states are 1 (unavailable), 2 (chosen) and 3
  // (available).
  std::string s;
  for (int c = 0; c < SPK_CODE_COUNT; ++c)
    s += static_cast<char>('0' + g_SpeakerAssign.byState[c]);
  return s;
}

// Writes the slot codes but not the states: after this call the states are still 3 from the reset,
// and a test that wants them to follow the slots has to call ApplySpeakerSlots itself. The
// reference to an array of 12 rejects longer lists at compile time.
void ResetWithSlots(const BYTE (&codes)[12]) {
  ResetSpeakerTable();
  for (int i = 0; i < 12; ++i)
    g_SpeakerAssign.bySlotCode[i] = codes[i];
}

TEST(SpeakerAssignTest, ResetMakesEveryByteAvailable) {
  ResetSpeakerTable();
  // Reading the struct as raw bytes covers the slot codes as well as the states. After a reset
  // each slot therefore reads 3, which is also the front left woofer's code, so a reset table does
  // not mean "nothing assigned".
  const BYTE* p = reinterpret_cast<const BYTE*>(&g_SpeakerAssign);
  for (size_t i = 0; i < sizeof(SPEAKER_ASSIGN); ++i)
    EXPECT_EQ(SPK_AVAILABLE, p[i]) << i;
}

struct SelectCase {
  const char* pszName;
  std::vector<int> codes;  // selected in order on a reset table
  const char* pszStates;   // codes 0..24
};

// Each row shows what one selection blocks. Code 6 (front left full) sets itself to 2 and codes
// 1..5 and 7..11 to 1, while 12, the full range on the right, stays 3. So a full range on one side
// also rules out the split drivers on the other.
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
    // Blocks add up from one selection to the next, so without this reset a row would also show
    // what the earlier rows had blocked.
    ResetSpeakerTable();
    for (int code : c.codes)
      SelectSpeakerCode(code, 0);
    EXPECT_EQ(c.pszStates, States()) << c.pszName;
  }
}

// The blocks here are the union of the single rules: tweeter 1 blocks 4, 6, 10 and 12, woofer 3
// blocks 5, 6, 11 and 12. Rear codes 13 and 14 rule out 15 and 18, centre full 21 rules out 19 and
// 20, and mono subwoofer 24 rules out 22 and 23. Code 0 stays 3 because no output holds it.
TEST(SpeakerAssignTest, StartUpSlots) {
  ResetWithSlots({3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24});
  ApplySpeakerSlots();
  // chosen: 1 2 3 7 8 9 13 14 16 17 21 24; unavailable: 4 5 6 10 11 12 15 18 19 20 22 23
  EXPECT_EQ("3222111222111221221112112", States());
}

TEST(SpeakerAssignTest, ApplySkipsCodesAboveTheTable) {
  // 25 is the first code past the table. The nine zeros between the bad codes are what turns state
  // 0 into 2; the three bad codes leave no mark.
  ResetWithSlots({99, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25});
  ApplySpeakerSlots();
  EXPECT_EQ("2333333333333333333333333", States());
}

TEST(SpeakerAssignTest, TweeterCodes) {
  // Running to 29 also covers codes past the table, which must answer FALSE. The mid-tweeters 4
  // and 10 do not count as tweeters.
  for (int c = 0; c < 30; ++c)
    EXPECT_EQ(c == 1 || c == 7 || c == 13 || c == 16 || c == 19, IsTweeterCode(c) != FALSE) << c;
}

// One step of a sequence: select or release a code.
struct Step {
  bool bSelect;
  int nCode;
  // Read for a release; RunSteps passes a plain 0 when it selects.
  int nOutput;
};
Step Sel(int c) { return {true, c, 0}; }
Step Rel(int c, int out = 0) { return {false, c, out}; }

struct RuleCase {
  const char* pszName;
  std::vector<Step> steps;
  const char* pszStates;  // codes 0..24 afterwards
};

// Does not reset the table, so the caller must. Step order matters, because a release looks at
// what is still chosen at that moment.
void RunSteps(const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.bSelect)
      SelectSpeakerCode(s.nCode, 0);
    else
      ReleaseSpeakerCode(s.nCode, s.nOutput);
  }
}

// In these rows a release leaves the table as if just the codes still held had been selected. With
// 1 and 3 chosen, releasing 1 frees 4 and 10, but 6 and 12 stay at 1 because woofer 3 blocks them
// too. Clearing everything the released code had blocked would wrongly free those two.
TEST(SpeakerAssignTest, ReleaseRules) {
  //                                                        0         1         2
  //                                                        0123456789012345678901234
  const RuleCase kCases[] = {
      {"release left full while right full held", {Sel(12), Sel(6), Rel(6)},
       "3111113111112333333333333"},
      {"then release right full", {Sel(12), Sel(6), Rel(6), Rel(12)},
       "3333333333333333333333333"},
      {"release the only tweeter", {Sel(1), Rel(1)}, "3333333333333333333333333"},
      {"release tweeter, woofer held: full stays blocked", {Sel(1), Sel(3), Rel(1)},
       "3332311333311333333333333"},
      {"release midrange, tweeter and woofer held", {Sel(1), Sel(3), Sel(2), Rel(2)},
       "3232111333111333333333333"},
      {"release mid-tweeter", {Sel(4), Rel(4)}, "3333333333333333333333333"},
      {"release mid-woofer, tweeter held", {Sel(1), Sel(5), Rel(5)},
       "3233131333131333333333333"},
      {"release rear tweeter, woofer held", {Sel(13), Sel(14), Rel(13)},
       "3333333333333321331333333"},
      {"release rear full while other rear full held", {Sel(18), Sel(15), Rel(15)},
       "3333333333333113112333333"},
      {"release centre tweeter, woofer held", {Sel(19), Sel(20), Rel(19)},
       "3333333333333333333321333"},
      {"release centre tweeter alone", {Sel(19), Rel(19)}, "3333333333333333333333333"},
      {"release centre full", {Sel(21), Rel(21)}, "3333333333333333333333333"},
      {"release left sub, right sub held", {Sel(22), Sel(23), Rel(22)},
       "3333333333333333333333321"},
      {"out of range changes nothing", {Sel(1), Rel(25), Rel(255)},
       "3233131333131333333333333"},
  };
  for (const RuleCase& c : kCases) {
    ResetSpeakerTable();
    RunSteps(c.steps);
    EXPECT_EQ(c.pszStates, States()) << c.pszName;
  }
}

TEST(SpeakerAssignTest, ReleaseNoneLooksAtTheOtherOutputs) {
  // Output 3 gives up code 0 while output 7 still holds it: 0 stays chosen.
  ResetWithSlots({1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 12});
  // State 0 is still 3 here, since the slots were written without being applied. The 2 expected
  // below is thus set by the release itself, after it finds code 0 in output 7.
  ReleaseSpeakerCode(SPK_CODE_NONE, 3);
  EXPECT_EQ(SPK_CHOSEN, g_SpeakerAssign.byState[0]);
  ResetWithSlots({1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 11, 12});
  // Slot 3 still holds 0 during the call, so the search has to leave out the output being
  // released; counting it would give 2 instead of 3.
  ReleaseSpeakerCode(SPK_CODE_NONE, 3);
  EXPECT_EQ(SPK_AVAILABLE, g_SpeakerAssign.byState[0]);
}

// The lowest output keeps a code and later holders drop to 0. In the third row outputs 2, 3, 5 and
// 11 are cleared. Repeated zeros are no duplicates, so the all-zero row reports FALSE.
TEST(SpeakerAssignTest, RemoveDuplicates) {
  struct Case {
    BYTE in[12];
    int nSlots;
    BYTE out[12];
    BOOL bCleared;
  };
  const Case kCases[] = {
      {{3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, TRUE},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, FALSE},
      {{1, 2, 1, 2, 5, 5, 0, 0, 0, 0, 0, 5}, 12, {1, 2, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}, TRUE},
      // Only the first eight take part: the reset value 3 of outputs 8..11 stays.
      {{3, 9, 2, 8, 1, 7, 14, 17, 3, 3, 3, 3}, 8, {3, 9, 2, 8, 1, 7, 14, 17, 3, 3, 3, 3}, FALSE},
  };
  for (const Case& c : kCases) {
    ResetWithSlots(c.in);
    // Compares with the exact TRUE or FALSE, so another non-zero result would fail here.
    EXPECT_EQ(c.bCleared, RemoveDuplicateSpeakerCodes(c.nSlots));
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(c.out[i], g_SpeakerAssign.bySlotCode[i]) << i;
  }
}

TEST(SpeakerAssignTest, AnyAssigned) {
  ResetWithSlots({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_FALSE(IsAnySpeakerAssigned());
  // A code in the last slot alone must be found, which fails if the search stops early.
  g_SpeakerAssign.bySlotCode[11] = 24;
  EXPECT_TRUE(IsAnySpeakerAssigned());
  ResetSpeakerTable();  // every slot 3
  EXPECT_TRUE(IsAnySpeakerAssigned());
}

std::string Pairs(const SPEAKER_PAIR* p) {
  std::string s;
  for (int k = 0; k < KTV_SPEAKER_PAIRS; ++k) {
    // Entries without the flag are skipped silently, so the string shows the order of the pairs
    // but not a gap between them.
    if (p[k].nFlag)
      s += "{" + std::to_string(p[k].nSlotA) + "," + std::to_string(p[k].nSlotB) + "}";
  }
  return s;
}

// The search runs forward from each output to the first later holder of the partner code. With 1,
// 7, 7 output 0 pairs with 1, and output 2 finds no later 1. With 1 and 7 alternating, outputs
// 0..10 would each find a partner and an output can sit in two pairs, but the list ends at six.
// The stereo list holds the same pairs with the left side first: codes 9 and 3 give {0,5} in one
// and {5,0} in the other.
TEST(SpeakerAssignTest, PairSearch) {
  struct Case {
    const char* pszName;
    BYTE codes[12];
    const char* pszScan;    // g_SpeakerPairScan
    const char* pszStereo;  // g_SpeakerPair, left first
  };
  const Case kCases[] = {
      {"right before left", {9, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0}, "{0,5}", "{5,0}"},
      {"defaults", {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24},
       "{0,1}{2,3}{4,5}{6,7}{8,9}", "{0,1}{2,3}{4,5}{6,7}{8,9}"},
      {"none", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24}, "", ""},
      {"subwoofers and rear full", {23, 15, 22, 18, 0, 0, 0, 0, 0, 0, 0, 0}, "{0,2}{1,3}",
       "{2,0}{1,3}"},
      {"first holder of the partner", {1, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "{0,1}", "{0,1}"},
      {"pairs after the sixth are dropped", {1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7},
       "{0,1}{1,2}{2,3}{3,4}{4,5}{5,6}", "{0,1}{2,1}{2,3}{4,3}{4,5}{6,5}"},
      {"codes above the table", {200, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "", ""},
  };
  for (const Case& c : kCases) {
    ResetWithSlots(c.codes);
    // An empty expected string means the search must return FALSE. The row "none" follows one with
    // five pairs, so flags left over from it would show up in the strings.
    EXPECT_EQ(*c.pszScan != 0, FindSpeakerPairs() != FALSE) << c.pszName;
    EXPECT_EQ(*c.pszStereo != 0, FindStereoPairs() != FALSE) << c.pszName;
    EXPECT_EQ(c.pszScan, Pairs(g_SpeakerPairScan)) << c.pszName;
    EXPECT_EQ(c.pszStereo, Pairs(g_SpeakerPair)) << c.pszName;
  }
}

TEST(SpeakerAssignTest, SidesAndPartners) {
  // Code table: side (L, R, -) and partner of codes 0..24.
  const char* kSides = "-LLLLLLRRRRRRLLLRRR---LR-";
  // Partners point at each other: six codes apart in front (1 and 7), three apart at the rear (13
  // and 16), and 22 with 23 for the subwoofers.
  const int kPartner[SPK_CODE_COUNT] = {-1, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6,
                                        16, 17, 18, 13, 14, 15, -1, -1, -1, 23, 22, -1};
  for (int c = 0; c < SPK_CODE_COUNT; ++c) {
    // GetSpeakerSide takes an output and looks up its code, while GetSpeakerPartner takes the code
    // directly; output 4 is just a carrier.
    g_SpeakerAssign.bySlotCode[4] = static_cast<BYTE>(c);
    const int nSide = GetSpeakerSide(4);
    EXPECT_EQ(kSides[c], nSide == 0 ? 'L' : nSide == 1 ? 'R' : '-') << c;
    EXPECT_EQ(kPartner[c], GetSpeakerPartner(c)) << c;
  }
  g_SpeakerAssign.bySlotCode[4] = 25;
  EXPECT_EQ(-1, GetSpeakerSide(4));
  EXPECT_EQ(-1, GetSpeakerSide(12));
  EXPECT_EQ(-1, GetSpeakerSide(-1));
}

TEST(SpeakerAssignTest, SameDriverGroup) {
  struct Case {
    BYTE a, b;
    bool bSame;
  };
  // Equal codes are not enough (6 with 6, 0 with 0), a full range never matches, and 22 with 23 is
  // refused although they are partners.
  const Case kCases[] = {{1, 5, true},   {1, 6, false},  {6, 6, false},  {1, 7, false},
                         {7, 11, true},  {13, 14, true}, {14, 15, false}, {16, 17, true},
                         {19, 20, true}, {21, 19, false}, {22, 23, false}, {0, 0, false},
                         {30, 30, false}};
  for (const Case& c : kCases) {
    ResetWithSlots({c.a, c.b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(c.bSame, IsSameDriverGroup(0, 1) != FALSE) << int(c.a) << "," << int(c.b);
  }
  EXPECT_FALSE(IsSameDriverGroup(0, 12));
}

TEST(SpeakerAssignTest, LinkedOutput) {
  // An output whose group number is its own index is linked to nothing.
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    g_nOutLinkGroup[i] = i;
  EXPECT_FALSE(HasLinkedOutput(3));
  // One changed entry links both ends: 7 now names group 3, and 3 must notice that although its
  // own entry is unchanged.
  g_nOutLinkGroup[7] = 3;
  EXPECT_TRUE(HasLinkedOutput(3));
  EXPECT_TRUE(HasLinkedOutput(7));
  EXPECT_FALSE(HasLinkedOutput(12));
  EXPECT_FALSE(HasLinkedOutput(-1));
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    g_nOutLinkGroup[i] = i;
}

TEST(SpeakerAssignTest, CaptionIdsFollowTheLanguage) {
  const int nSaved = g_bChinese;
  g_bChinese = 0;
  EXPECT_EQ(6200u, GetSpeakerCaptionId(0));
  EXPECT_EQ(6224u, GetSpeakerCaptionId(24));
  g_bChinese = 1;
  EXPECT_EQ(6312u, GetSpeakerCaptionId(12));
  EXPECT_EQ(6300u, GetSpeakerCaptionId(99));
  // The expectations above do not end the test when they fail, so the saved language is put back
  // either way.
  g_bChinese = nSaved;
}

}  // namespace
