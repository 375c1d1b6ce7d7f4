// The input-mix page's source table: default mixes of the speaker positions, and the level
// messages' parameters, which must carry output, source and level intact or not at all.
#include <gtest/gtest.h>

#include <string>

#include "pages/input/MixSources.h"

namespace {

// The buffer starts uninitialised, so DefaultMixLevels has to write all its entries, zeros
// included. A level other than 100, 50 or 0 turns into '?', which matches no expected string and
// so fails the comparison.
std::string Levels(int nCode) {
  BYTE by[MIX_SOURCE_COUNT];
  DefaultMixLevels(nCode, by);
  std::string s;
  for (BYTE b : by)
    s += b == 100 ? 'F' : b == 50 ? 'H' : b == 0 ? '.' : '?';
  return s;
}

}  // namespace

TEST(MixSources, DefaultMixOfEachPositionGroup) {
  // Groups are probed at both ends, such as 1 and 6, then 7 and 12, so a boundary that shifts by
  // one code shows up. Codes 0 and 25 lie outside the groups and give silence on every source.
  struct Case {
    int nCode;
    const char *pszLevels;  // sources 1..16: F 100, H 50, . 0
  } cases[] = {
      {0, "................"},  {1, "F.......F...F.F."},  {6, "F.......F...F.F."},
      {7, ".F.......F...F.F"},  {12, ".F.......F...F.F"}, {13, "..F.......F.F.F."},
      {15, "..F.......F.F.F."}, {16, "...F.......F.F.F"}, {18, "...F.......F.F.F"},
      {19, "HH......HH..HHHH"}, {21, "HH......HH..HHHH"}, {22, "F.......F...F.F."},
      {23, ".F.......F...F.F"}, {24, "FF......FF..FFFF"}, {25, "................"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.pszLevels, Levels(c.nCode)) << "code " << c.nCode;
}

TEST(MixSources, LevelMessagesCarryOutputSourceAndLevelOrNothing) {
  MIX_SOURCE_REF ref = {-1, -1};
  int nLevel = -1;
  // The top of each range, output 11, source 16 and level 100; the call at the bottom end uses 0,
  // 1 and 0.
  ASSERT_TRUE(UnpackMixRef(PackMixRef(11, 16), 100, &ref, &nLevel));
  EXPECT_EQ(11, ref.nOutput);
  EXPECT_EQ(16, ref.nSource);
  EXPECT_EQ(100, nLevel);
  ASSERT_TRUE(UnpackMixRef(PackMixRef(0, 1), 0, &ref, &nLevel));
  EXPECT_EQ(0, ref.nOutput);
  EXPECT_EQ(1, ref.nSource);

  // Each row breaks one rule: output above 11, source outside 1 to 16, level outside 0 to 100, or
  // a bit set above the low 16 of the WPARAM.
  struct Bad {
    WPARAM w;
    LPARAM l;
  } bad[] = {{PackMixRef(12, 1), 5},  {PackMixRef(0, 0), 5},    {PackMixRef(0, 17), 5}, {PackMixRef(3, 4), 101},
             {PackMixRef(3, 4), -1},  {PackMixRef(3, 4) | 0x10000, 5}};
  for (const Bad &b : bad) {
    ref = {-1, -1};
    nLevel = -1;
    EXPECT_FALSE(UnpackMixRef(b.w, b.l, &ref, &nLevel)) << b.w << " " << b.l;
    EXPECT_EQ(-1, ref.nOutput);
    EXPECT_EQ(-1, nLevel);
  }
}

TEST(MixSources, ControlIdsFollowTheTemplateRule) {
  for (int k = 1; k <= MIX_SOURCE_COUNT; ++k) {
    const MixSourceIds &ids = g_MixSourceIds[k - 1];
    EXPECT_EQ(3300 + k - 1, ids.nEdit);
    EXPECT_EQ(2881 + k, ids.nDown);
    // The ids skip 2912: source 14 gives 2911 and source 15 gives 2913.
    EXPECT_EQ(k <= 14 ? 2897 + k : 2913 + k - 15, ids.nUp);
    // The step changes after source 10: that one is 2855, source 11 is 2858 and source 12 is 2862.
    EXPECT_EQ(k <= 10 ? 2837 + 2 * (k - 1) : 2858 + 4 * (k - 11), ids.nSlider);
    EXPECT_EQ(ids.nSlider + 1, ids.nSpin);
    EXPECT_EQ(k, MixSourceOfSlider(ids.nSlider));
    EXPECT_EQ(k, MixSourceOfSpin(ids.nSpin));
    EXPECT_EQ(k, MixSourceOfUp(ids.nUp));
  }
  EXPECT_EQ(0, MixSourceOfSlider(2930));  // a hidden twin is no level slider
  EXPECT_STREQ("Bluetooth-R", MixSourceName(16, FALSE));
  EXPECT_STREQ("高电平1", MixSourceName(1, TRUE));
}
