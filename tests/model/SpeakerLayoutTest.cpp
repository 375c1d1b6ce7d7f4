// Built-in speaker layouts, the layout-1 check and the tweeter high-pass repair.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "model/DataDefine.h"
#include "model/SpeakerAssign.h"

namespace {
#include "fixtures/DefaultFixture.inc"

// Outputs count from 0 but sources from 1, as in the failure messages. "1+3" routes two sources to
// one output, both at level 100.
struct LayoutCase {
  int nLayout;
  const char* pszSlots;    // slot codes of outputs 0..11
  const char* pszSources;  // sources routed to outputs 0..11, "none" or "a+b"
};

// Transcribed from the layout table.
const LayoutCase kLayouts[] = {
    {1, "1 7 3 9 13 16 14 17 19 0 22 23", "1, 2, 1, 2, 3, 4, 3, 4, none, none, 1, 2"},
    {2, "1 7 3 9 15 18 21 0 0 0 22 23", "1, 2, 1, 2, 3, 4, 1, none, none, none, 1, 2"},
    {3, "1 7 3 9 15 18 21 0 0 0 22 23", "1, 2, 1, 2, 3, 4, 5, none, none, none, 3, 4"},
    {4, "1 7 3 9 15 18 19 20 0 0 22 23", "1, 2, 1, 2, 3, 4, 5, 2, none, none, 3, 4"},
    {5, "1 7 3 9 15 18 19 20 0 0 22 23", "1, 2, 3, 4, 5, 6, 5, 6, none, none, 3, 4"},
    {6, "1 7 2 8 3 9 13 16 14 17 22 23", "1, 2, 3, 4, 5, 6, 5, 6, 1, 2, 3, 4"},
    {7, "1 7 2 8 3 9 13 16 14 17 22 23", "1, 2, 3, 4, 5, 6, 1+3, 2+4, 3+5, 4+6, 5, 6"},
    {8, "1 7 2 8 3 9 13 16 14 17 22 23",
     "1, 2, 3, 4, 5, 6, 1+3+5, 2+4+6, 1+3+5, 2+4+6, 5, 6"},
};

// Reading stops at the first thing that is not a number, so a typo in a row shortens the list and
// is caught by the size check in the test.
std::vector<int> ParseInts(const char* psz) {
  std::istringstream in(psz);
  std::vector<int> v;
  for (int n; in >> n;)
    v.push_back(n);
  return v;
}

// Mix levels of sources 1..6 of each output.
std::vector<std::vector<int>> ParseSources(const char* psz) {
  std::vector<std::vector<int>> out;
  std::stringstream in(psz);
  std::string item;
  while (std::getline(in, item, ',')) {
    std::vector<int> levels(6, 0);
    // An output marked "none" keeps six zeros and still counts as an entry, so the later outputs
    // do not move up.
    if (item.find("none") == std::string::npos) {
      std::stringstream parts(item);
      std::string src;
      while (std::getline(parts, src, '+'))
        levels[std::stoi(src) - 1] = 100;
    }
    out.push_back(levels);
  }
  return out;
}

BYTE DefaultMix(int nOutput, int nSourceIndex) {
  // Reads the fixture bytes, not the current image, so a layout that overwrote too much cannot
  // change the expected value. Each output takes 296 bytes with its mix levels from 264: output 2,
  // source index 6 lies 592 + 264 + 6 = 862 bytes after the start of the outputs.
  return kFixtureCurrentImage[KTV_IMG_OUT + 296 * nOutput + 264 + nSourceIndex];
}

class SpeakerLayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitData();
    // The 9s make the last four bytes differ from the 0 expected later, which proves that the
    // layout call writes them.
    memset(g_SysBlock.system_spk_type + 12, 9, 4);
  }
  void ExpectSpkTypeMirrorsSlots() {
    EXPECT_EQ(0, memcmp(g_SysBlock.system_spk_type, g_SpeakerAssign.bySlotCode, 12));
    for (int i = 12; i < 16; ++i)
      EXPECT_EQ(0, g_SysBlock.system_spk_type[i]);
  }
};

TEST_F(SpeakerLayoutTest, LayoutsOneToEightRewriteSlotsAndSourcesOneToSix) {
  for (const LayoutCase& c : kLayouts) {
    // The framework runs SetUp once per test, so it is repeated here. Otherwise sources or slots
    // left by the previous layout could hide one that this layout fails to write.
    SetUp();
    ApplySpeakerLayout(c.nLayout);
    SCOPED_TRACE("layout " + std::to_string(c.nLayout));
    std::vector<int> slots = ParseInts(c.pszSlots);
    std::vector<std::vector<int>> sources = ParseSources(c.pszSources);
    // Stops before the loop below would read past the end of a short list.
    ASSERT_EQ(12u, slots.size());
    ASSERT_EQ(12u, sources.size());
    for (int o = 0; o < 12; ++o) {
      EXPECT_EQ(slots[o], g_SpeakerAssign.bySlotCode[o]) << "output " << o;
      for (int s = 0; s < 6; ++s)
        EXPECT_EQ(sources[o][s], g_CurImage.out[o].byMix[s]) << "output " << o << " source " << s + 1;
      // Sources 7 to 16 must keep their default levels, as these layouts rewrite the first six
      // alone.
      for (int s = 6; s < 16; ++s)
        EXPECT_EQ(DefaultMix(o, s), g_CurImage.out[o].byMix[s]) << "output " << o << " source " << s + 1;
    }
    ExpectSpkTypeMirrorsSlots();
  }
}

TEST_F(SpeakerLayoutTest, LayoutZeroRestoresFactorySlotsAndSourcesOneToEight) {
  // Moves the slots away from the factory codes first, so the restore has something to undo.
  ApplySpeakerLayout(7);
  // 33 is none of the levels expected below (0, 50, 100). Any of sources 1 to 8 left unwritten
  // shows up as 33, and sources 9 to 16 must still have it.
  for (int o = 0; o < 12; ++o)
    memset(g_CurImage.out[o].byMix, 33, 16);
  ApplySpeakerLayout(0);
  EXPECT_EQ(0, memcmp(&g_SpeakerAssignDefault, &g_SpeakerAssign, sizeof(SPEAKER_ASSIGN)));
  const BYTE kSlots[12] = {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24};
  EXPECT_EQ(0, memcmp(kSlots, g_SpeakerAssign.bySlotCode, 12));
  // outputs 0, 2, 4 source 1; 1, 3, 5 source 2; 6, 8 source 3; 7, 9 source 4;
  // 10 sources 1 and 2 at 50; 11 sources 1 and 2 at 100.
  const int kExpected[12][8] = {
      {100, 0, 0, 0, 0, 0, 0, 0}, {0, 100, 0, 0, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0, 0, 0},
      {0, 100, 0, 0, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0, 0, 0}, {0, 100, 0, 0, 0, 0, 0, 0},
      {0, 0, 100, 0, 0, 0, 0, 0}, {0, 0, 0, 100, 0, 0, 0, 0}, {0, 0, 100, 0, 0, 0, 0, 0},
      {0, 0, 0, 100, 0, 0, 0, 0}, {50, 50, 0, 0, 0, 0, 0, 0}, {100, 100, 0, 0, 0, 0, 0, 0}};
  for (int o = 0; o < 12; ++o) {
    for (int s = 0; s < 8; ++s)
      EXPECT_EQ(kExpected[o][s], g_CurImage.out[o].byMix[s]) << "output " << o;
    for (int s = 8; s < 16; ++s)
      EXPECT_EQ(33, g_CurImage.out[o].byMix[s]) << "output " << o;
  }
  ExpectSpkTypeMirrorsSlots();
}

TEST_F(SpeakerLayoutTest, UnknownLayoutsOnlyMirrorTheSlots) {
  for (int n : {9, 100, -1}) {
    SetUp();
    // Factory code here is 3, so a 5 that survives shows that the slot table was not restored, and
    // the mirror must carry the changed code.
    g_SpeakerAssign.bySlotCode[0] = 5;
    DEVICE_IMAGE before = g_CurImage;
    ApplySpeakerLayout(n);
    EXPECT_EQ(5, g_SpeakerAssign.bySlotCode[0]);
    EXPECT_EQ(0, memcmp(&before, &g_CurImage, sizeof(before))) << n;
    ExpectSpkTypeMirrorsSlots();
  }
}

TEST_F(SpeakerLayoutTest, DefaultLayoutIsLayoutOne) {
  EXPECT_FALSE(IsDefaultSpeakerLayout());  // factory slot codes are not layout 1
  ApplySpeakerLayout(1);
  EXPECT_TRUE(IsDefaultSpeakerLayout());
  // Layout 1 routes source 2 to output 3 at 100, so this one level breaks the match while the
  // slots still fit.
  g_CurImage.out[3].byMix[1] = 0;  // source 2 of output 3
  EXPECT_FALSE(IsDefaultSpeakerLayout());
  // Puts the level of output 3 back; without it the next check would be FALSE whatever output 10
  // holds. There 50 stands in place of 100, so a source that is routed at the wrong level counts
  // as a difference.
  ApplySpeakerLayout(1);
  g_CurImage.out[10].byMix[0] = 50;  // source 1 of output 10
  EXPECT_FALSE(IsDefaultSpeakerLayout());
}

struct TweeterCase {
  int nSlotCode;
  WORD wHpf, wLpf;
  BYTE byHpfSlope;
  WORD wHpfAfter, wLpfAfter;
  BYTE byHpfSlopeAfter;
};

// The order of the repairs matters. In the first row the low-pass of 15 lies above the old
// high-pass of 10 but below the raised 20, so it must be compared after the raise to become 20000.
// With 300 and 200 the high-pass stays and just the low-pass is reset. Slope 8 becomes 7 on
// tweeters, while codes 3, 0 and 21 keep all three values.
TEST(TweeterHighPassTest, RepairsOnlyTweeterOutputs) {
  const TweeterCase kCases[] = {
      {1, 10, 15, 2, 20, 20000, 2},     // high-pass raised, low-pass below it reset
      {7, 10, 500, 2, 20, 500, 2},      // low-pass above 20 Hz stays
      {13, 20, 10, 2, 20, 20000, 2},    // a low-pass below the high-pass is reset
      {13, 300, 200, 2, 300, 20000, 2},
      {16, 1000, 20000, 8, 1000, 20000, 7},  // an off high-pass becomes the steepest
      {19, 0, 0, 8, 20, 20000, 7},
      {3, 10, 15, 8, 10, 15, 8},        // woofer: untouched
      {0, 10, 15, 8, 10, 15, 8},
      {21, 10, 15, 8, 10, 15, 8},
  };
  for (const TweeterCase& c : kCases) {
    InitData();
    // Giving all twelve outputs the same values shows that the repair goes by the slot code and
    // reaches the last output.
    for (int o = 0; o < 12; ++o) {
      g_SpeakerAssign.bySlotCode[o] = static_cast<BYTE>(c.nSlotCode);
      g_CurImage.out[o].xover.wHpfFreq = c.wHpf;
      g_CurImage.out[o].xover.wLpfFreq = c.wLpf;
      g_CurImage.out[o].xover.byHpfSlope = c.byHpfSlope;
    }
    EnforceTweeterHighPass();
    for (int o = 0; o < 12; ++o) {
      const XOVER_ITEM& x = g_CurImage.out[o].xover;
      EXPECT_EQ(c.wHpfAfter, x.wHpfFreq) << "code " << c.nSlotCode;
      EXPECT_EQ(c.wLpfAfter, x.wLpfFreq) << "code " << c.nSlotCode;
      EXPECT_EQ(c.byHpfSlopeAfter, x.byHpfSlope) << "code " << c.nSlotCode;
    }
  }
}

}  // namespace
