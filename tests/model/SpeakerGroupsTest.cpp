// Speaker groups from the slot codes, the input-mode tables and the channel group.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "model/ChannelGroup.h"
#include "model/InputModes.h"
#include "model/SpeakerAssign.h"
#include "model/SpeakerGroups.h"

namespace {

// Outputs beyond the list get 0, and entries past the twelfth are ignored. Only the slot codes
// change; the groups stay as they were until Rebuild runs.
void SetSlots(const std::vector<int>& codes) {
  for (int k = 0; k < 12; ++k)
    g_SpeakerAssign.bySlotCode[k] = static_cast<BYTE>(k < static_cast<int>(codes.size()) ? codes[k] : 0);
}

// Outputs listed as members; -1 elsewhere.
std::vector<int> Members(const int* p) {
  std::vector<int> v;
  for (int k = 0; k < 12; ++k) {
    // A member array is indexed by output and holds the output's own number, so {0, -1, 2} means
    // outputs 0 and 2. A wrong number is reported, yet the output is still listed.
    if (p[k] != -1) {
      EXPECT_EQ(k, p[k]);
      v.push_back(k);
    }
  }
  return v;
}

TEST(SpeakerGroupsTest, StartUpCodes) {
  SetSlots({3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24});
  CSpeakerGroups& g = g_SpeakerGroups;
  g.Rebuild();
  EXPECT_EQ((std::vector<int>{0, 2, 4}), Members(g.nFrontLeftMember));
  // Codes are kept in output order, not sorted: outputs 0, 2 and 4 hold 3, 2 and 1. Three members
  // give 4 ways.
  EXPECT_EQ((std::vector<int>{3, 2, 1}), std::vector<int>(g.nFrontLeftCode, g.nFrontLeftCode + 3));
  EXPECT_EQ(0, g.nFrontLeftState);
  EXPECT_EQ(4, g.nFrontLeftWays);
  EXPECT_EQ((std::vector<int>{1, 3, 5}), Members(g.nFrontRightMember));
  EXPECT_EQ((std::vector<int>{9, 8, 7}),
            std::vector<int>(g.nFrontRightCode, g.nFrontRightCode + 3));
  EXPECT_EQ(0, g.nFrontRightState);
  EXPECT_EQ(4, g.nFrontRightWays);
  EXPECT_EQ((std::vector<int>{6, 8}), Members(g.nRearLeftMember));
  EXPECT_EQ((std::vector<int>{7, 9}), Members(g.nRearRightMember));
  EXPECT_EQ(0, g.nRearLeftState);
  EXPECT_EQ(0, g.nRearRightState);
  // Outputs 10 and 11 hold 21 and 24, which belong to no group, so the centre and subwoofer groups
  // stay empty with state -1.
  EXPECT_TRUE(Members(g.nCentreMember).empty());
  EXPECT_TRUE(Members(g.nSubMember).empty());
  EXPECT_EQ(-1, g.nCentreState);
  EXPECT_EQ(-1, g.nSubState);
}

struct FrontCase {
  std::vector<int> codes;  // slot codes from output 0
  int nLeftState, nLeftWays, nRightState, nRightWays;
};

// Ways comes from the mix of two members: 1 for a tweeter with a midrange or mid-woofer, 2 for a
// tweeter with a woofer, 3 for two members without a tweeter. Three members give 4. Slot order
// makes no difference, as {1, 3} and {3, 1} show, and mid-tweeter 4 does not count as a tweeter:
// {4, 5} gives 3.
TEST(SpeakerGroupsTest, FrontWays) {
  const FrontCase kCases[] = {
      {{1, 3}, 0, 2, -1, -1},            // tweeter and woofer
      {{3, 1}, 0, 2, -1, -1},
      {{1, 2}, 0, 1, -1, -1},            // tweeter and midrange
      {{1, 5}, 0, 1, -1, -1},
      {{2, 3}, 0, 3, -1, -1},            // no tweeter
      {{4, 5}, 0, 3, -1, -1},
      {{1, 2, 3}, 0, 4, -1, -1},
      {{1}, -1, -1, -1, -1},             // one member
      {{1, 2, 3, 4}, -1, -1, -1, -1},    // four members: left as reset
      {{7, 9, 1}, -1, -1, 0, 2},
      {{7, 8}, -1, -1, 0, 1},
      {{8, 9}, -1, -1, 0, 3},
      {{6, 12, 0}, -1, -1, -1, -1},      // full range belongs to no group
  };
  for (const FrontCase& c : kCases) {
    SetSlots(c.codes);
    // All rows share one object, so Rebuild has to drop the previous result first. The row {1}
    // follows {1, 2, 3} and must go from state 0 back to -1.
    g_SpeakerGroups.Rebuild();
    std::ostringstream name;
    for (int code : c.codes)
      name << code << ' ';
    EXPECT_EQ(c.nLeftState, g_SpeakerGroups.nFrontLeftState) << name.str();
    EXPECT_EQ(c.nLeftWays, g_SpeakerGroups.nFrontLeftWays) << name.str();
    EXPECT_EQ(c.nRightState, g_SpeakerGroups.nFrontRightState) << name.str();
    EXPECT_EQ(c.nRightWays, g_SpeakerGroups.nFrontRightWays) << name.str();
  }
}

// The member array has room for all twelve outputs, but the codes stop at the first three in
// output order. The number of members can therefore exceed the number of codes kept.
TEST(SpeakerGroupsTest, FourthFrontCodeIsCountedButNotKept) {
  SetSlots({1, 2, 3, 4});
  g_SpeakerGroups.Rebuild();
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Members(g_SpeakerGroups.nFrontLeftMember));
  EXPECT_EQ((std::vector<int>{1, 2, 3}),
            std::vector<int>(g_SpeakerGroups.nFrontLeftCode, g_SpeakerGroups.nFrontLeftCode + 3));
}

TEST(SpeakerGroupsTest, OtherGroupsAndStrangeCodes) {
  // Outputs 6 and 7 hold codes past the table, and 15, 18, 21 and 24 belong to no group; none of
  // them may disturb the counts. Codes 13 and 16 are each alone on their side, and one member is
  // too few for state 0.
  SetSlots({19, 20, 22, 23, 13, 16, 200, 255, 15, 18, 21, 24});
  g_SpeakerGroups.Rebuild();
  EXPECT_EQ((std::vector<int>{0, 1}), Members(g_SpeakerGroups.nCentreMember));
  EXPECT_EQ(0, g_SpeakerGroups.nCentreState);
  EXPECT_EQ((std::vector<int>{2, 3}), Members(g_SpeakerGroups.nSubMember));
  EXPECT_EQ(0, g_SpeakerGroups.nSubState);
  EXPECT_EQ(-1, g_SpeakerGroups.nRearLeftState);   // one member
  EXPECT_EQ(-1, g_SpeakerGroups.nRearRightState);
}

// Below two members the state becomes -1, for two or three it becomes 0, and from four on it is
// not written at all. The starting 7 is a value the method never sets itself, so seeing it
// afterwards proves nothing was written.
TEST(SpeakerGroupsTest, GroupStateByCount) {
  CSpeakerGroups g;
  const struct { unsigned count; int before, after; } kCases[] = {
      {0, 7, -1}, {1, 7, -1}, {2, 7, 0}, {3, 7, 0}, {4, 7, 7}, {12, -1, -1},
  };
  for (const auto& c : kCases) {
    int state = c.before;
    g.SetGroupState(c.count, &state);
    EXPECT_EQ(c.after, state) << c.count;
  }
}

// Each code finds its group's state and members; full range, mono subwoofer, none and
// codes beyond the table find none.
TEST(SpeakerGroupsTest, GroupOfCode) {
  // The lookup depends on the code alone, so no Rebuild is needed. The test compares addresses:
  // the caller gets pointers into the object itself and sees later changes through them.
  CSpeakerGroups& g = g_SpeakerGroups;
  const struct {
    std::vector<int> codes;
    const int* pState;
    const int* pMembers;
  } kGroups[] = {
      {{19, 20}, &g.nCentreState, g.nCentreMember},
      {{1, 2, 3, 4, 5}, &g.nFrontLeftState, g.nFrontLeftMember},
      {{7, 8, 9, 10, 11}, &g.nFrontRightState, g.nFrontRightMember},
      {{13, 14}, &g.nRearLeftState, g.nRearLeftMember},
      {{16, 17}, &g.nRearRightState, g.nRearRightMember},
      {{22, 23}, &g.nSubState, g.nSubMember},
  };
  for (const auto& grp : kGroups) {
    for (int code : grp.codes) {
      int* pState = nullptr;
      const int* pMembers = nullptr;
      // Stops the test on failure, since the pointers would not be filled in.
      ASSERT_TRUE(g.GroupOfCode(code, &pState, &pMembers)) << code;
      EXPECT_EQ(grp.pState, pState) << code;
      EXPECT_EQ(grp.pMembers, pMembers) << code;
    }
  }
  for (int code : {0, 6, 12, 15, 18, 21, 24, 25, -1, 255}) {
    // Starts as null so that the check below shows a failed lookup leaves it alone.
    int* pState = nullptr;
    const int* pMembers = nullptr;
    EXPECT_FALSE(g.GroupOfCode(code, &pState, &pMembers)) << code;
    EXPECT_EQ(nullptr, pState) << code;
  }
}

TEST(InputModesTest, InitAndTables) {
  CInputModes& m = g_InputModes;
  m.Init();
  EXPECT_EQ(6, m.nMode);
  // The starting row is the same as row 0 of table 0: modes 1..6 available, mode 0 not.
  EXPECT_EQ((std::vector<int>{0, 1, 1, 1, 1, 1, 1}), std::vector<int>(m.nModeRow, m.nModeRow + 7));
  // Transcribed rows, modes 0..6.
  const char* const kTable0[] = {"0111111", "1011001", "1100111", "1100111", "1011011", "1011101"};
  const char* const kTable1[] = {"0111101", "1010001", "1100101", "1000101", "1011001"};
  const char* const kTable2[] = {"0111001", "1010001", "1100001", "1000001"};
  // The position in the string is the mode; 1 means the mode is available in that row.
  auto row = [](const int* p) {
    std::string s;
    for (int i = 0; i < 7; ++i)
      s += static_cast<char>('0' + p[i]);
    return s;
  };
  for (int r = 0; r < 6; ++r)
    EXPECT_EQ(kTable0[r], row(m.nTable0[r])) << r;
  for (int r = 0; r < 5; ++r)
    EXPECT_EQ(kTable1[r], row(m.nTable1[r])) << r;
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(kTable2[r], row(m.nTable2[r])) << r;
}

TEST(InputModesTest, SelectMode) {
  CInputModes& m = g_InputModes;
  m.Init();
  m.nMode = 1;
  // Row 3 of table 1 is 1000101. Mode 1 has a 0 there, so the call returns FALSE and falls back to
  // mode 6, yet the row is still copied. Mode 4 has a 1 and is kept.
  EXPECT_FALSE(m.SelectMode(3, 1));
  EXPECT_EQ(6, m.nMode);
  EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 1, 0, 1}), std::vector<int>(m.nModeRow, m.nModeRow + 7));
  m.nMode = 4;
  EXPECT_TRUE(m.SelectMode(3, 1));
  EXPECT_EQ(4, m.nMode);
  m.nMode = 6;  // none is always available
  // The last column is 1 in each row of the three tables, so falling back to 6 can never land on a
  // mode that is unavailable.
  EXPECT_TRUE(m.SelectMode(0, 2));
  EXPECT_EQ(6, m.nMode);
}

TEST(InputModesTest, SelectModeChecksItsIndexes) {
  CInputModes& m = g_InputModes;
  m.Init();
  m.nMode = 2;
  // The first three pairs are one row past the end of each table, which have 6, 5 and 4 rows.
  // Unlike a refused mode, a bad index changes neither the mode nor the row.
  for (const auto& rt : {std::make_pair(6, 0), std::make_pair(5, 1), std::make_pair(4, 2),
                         std::make_pair(-1, 0), std::make_pair(0, 3), std::make_pair(0, -1)}) {
    EXPECT_FALSE(m.SelectMode(rt.first, rt.second)) << rt.first << " " << rt.second;
    EXPECT_EQ(2, m.nMode);
    EXPECT_EQ((std::vector<int>{0, 1, 1, 1, 1, 1, 1}), std::vector<int>(m.nModeRow, m.nModeRow + 7));
  }
  m.nMode = 255;  // a mode byte of "none" straight from the device
  // 255 would index far past the seven columns, so it has to be caught before the row is read; it
  // ends as mode 6.
  EXPECT_FALSE(m.SelectMode(0, 0));
  EXPECT_EQ(6, m.nMode);
}

TEST(ChannelGroupTest, Reset) {
  // Both fields are set first, so a Reset that did nothing would fail.
  g_ChannelGroup.nGroupId = 3;
  g_ChannelGroup.bMember[5] = 1;
  g_ChannelGroup.Reset();
  EXPECT_EQ(-1, g_ChannelGroup.nGroupId);
  for (int b : g_ChannelGroup.bMember)
    EXPECT_EQ(0, b);
}

}  // namespace
