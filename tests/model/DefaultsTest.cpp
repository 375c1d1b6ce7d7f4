// The image and the system block after start-up, byte for byte against the fixture that
// fixtures/make_default_fixture.py writes from the hand-written default tables.
#include <gtest/gtest.h>

#include <cstring>

#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/ChannelGroup.h"
#include "model/InputModes.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerAssign.h"

namespace {
#include "fixtures/DefaultFixture.inc"

// Index of the first differing byte, or -1.
int FirstDifference(const void* a, const void* b, size_t n) {
  // Bytes are compared as unsigned and the offset is returned, so a failed test prints where in
  // the structure the first mismatch lies; -1 cannot be mistaken for an offset.
  const unsigned char* pa = static_cast<const unsigned char*>(a);
  const unsigned char* pb = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < n; ++i) {
    if (pa[i] != pb[i])
      return static_cast<int>(i);
  }
  return -1;
}

class DefaultsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Dirty everything first: the defaults must not rely on zeroed storage.
    memset(&g_CurImage, 0xA5, sizeof(g_CurImage));
    memset(g_PresetImage, 0x5A, sizeof(g_PresetImage));
    memset(&g_SysBlock, 0x77, sizeof(g_SysBlock));
    InitData();
  }
};

TEST_F(DefaultsTest, CurrentImageMatchesFixture) {
  // The comparison reads as many bytes as the live structure has, so a fixture of another size
  // must stop the build. Any padding is compared too, which means InitData has to set it as well.
  static_assert(sizeof(kFixtureCurrentImage) == sizeof(DEVICE_IMAGE), "fixture size");
  EXPECT_EQ(-1, FirstDifference(&g_CurImage, kFixtureCurrentImage, sizeof(g_CurImage)));
}

TEST_F(DefaultsTest, StoredPresetsMatchFixture) {
  // The stored presets all start from one shared image, which has its own fixture, separate from
  // the current image's.
  for (int p = 0; p < KTV_PRESET_COUNT; ++p) {
    EXPECT_EQ(-1, FirstDifference(&g_PresetImage[p], kFixtureStoredImage, sizeof(DEVICE_IMAGE)))
        << "stored preset " << p + 1;
  }
}

TEST_F(DefaultsTest, SystemBlockMatchesFixture) {
  static_assert(sizeof(kFixtureSystemBlock) == sizeof(SYSTEM_BLOCK), "fixture size");
  EXPECT_EQ(-1, FirstDifference(&g_SysBlock, kFixtureSystemBlock, sizeof(g_SysBlock)));
}

TEST_F(DefaultsTest, DefaultOutputTableIsTheImagesOutputs) {
  // KTV_IMG_OUT is the offset of the outputs within the image, so the default table is checked
  // against that slice of the same fixture.
  EXPECT_EQ(-1, FirstDifference(g_DefOutBlock, kFixtureCurrentImage + KTV_IMG_OUT,
                                sizeof(OUT_BLOCK) * KTV_OUT_COUNT));
  // Output 0 carries an unlocked lock record.
  const LOCK_ITEM& lock = g_CurImage.out[0].lock;
  EXPECT_EQ(KTV_LOCK_MARKER_OFF, lock.byMarker);
  EXPECT_EQ(0, lock.byLinked);
  // The password of an unlocked record is five spaces and a terminator; memcmp takes in the
  // terminator as the sixth byte.
  EXPECT_EQ(0, memcmp(lock.szPassword, "     \0", 6));
}

TEST_F(DefaultsTest, SharedStateAfterStartUp) {
  EXPECT_EQ(1, g_nPage);
  EXPECT_EQ(0, g_nCurOut);
  EXPECT_EQ(1, g_nCurSource);
  EXPECT_EQ(0, g_nSubMode);
  const int kReadItems[7] = {0, 52, 2, 5, 6, 7, 4};
  EXPECT_EQ(0, memcmp(kReadItems, g_nSysReadItems, sizeof(kReadItems)));
  EXPECT_EQ(KTV_INPUT_MODE_NONE, g_InputModes.nMode);
  const BYTE kSlots[12] = {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24};
  // The twelve codes are the same in the live and the saved table: the rules change states and
  // leave these codes alone.
  EXPECT_EQ(0, memcmp(kSlots, g_SpeakerAssign.bySlotCode, 12));
  // The saved copy is taken before the rules run: every state available.
  EXPECT_EQ(0, memcmp(kSlots, g_SpeakerAssignDefault.bySlotCode, 12));
  for (BYTE state : g_SpeakerAssignDefault.byState)
    EXPECT_EQ(SPK_AVAILABLE, state);
  // The rules then ran on the live table.
  EXPECT_EQ(SPK_CHOSEN, g_SpeakerAssign.byState[1]);
  EXPECT_EQ(SPK_UNAVAILABLE, g_SpeakerAssign.byState[4]);
  for (const SPEAKER_PAIR& pair : g_SpeakerPair)
    EXPECT_EQ(0, pair.nFlag);
}

// The values written first all differ from the start-up state, so a reset dropped from InitData
// shows up here even if the storage happened to start at zero. The page and the group id do not go
// back to 0 but to 1 and -1.
TEST(StartUpStateTest, InitDataClearsWhatEarlierRunsLeft) {
  g_bOutLinked = 1;
  g_bOutAllUnassigned = 1;
  LinkState().SetNetOpen(TRUE);
  g_nUsbLinkState[2] = 9;
  g_bCurveShow[7] = 1;
  g_ChannelGroup.nGroupId = 4;
  g_nSysItem3[14] = 3;
  g_SpeakerPair[2].nFlag = 1;
  g_nPage = 2;
  g_nCurOut = 11;
  InitData();
  EXPECT_EQ(0, g_bOutLinked);
  EXPECT_EQ(0, g_bOutAllUnassigned);
  EXPECT_EQ(0, g_bNetConnected);
  EXPECT_EQ(0, g_nUsbLinkState[2]);
  EXPECT_EQ(0, g_bCurveShow[7]);
  EXPECT_EQ(-1, g_ChannelGroup.nGroupId);
  EXPECT_EQ(0, g_nSysItem3[14]);
  EXPECT_EQ(0, g_SpeakerPair[2].nFlag);
  EXPECT_EQ(1, g_nPage);
  EXPECT_EQ(0, g_nCurOut);
  // Speaker groups of the start-up codes: three-way front sides.
  EXPECT_EQ(4, g_SpeakerGroups.nFrontLeftWays);
  EXPECT_EQ(4, g_SpeakerGroups.nFrontRightWays);
}

TEST(PresetImageTest, PresetNumbersSelectImagesAndOthersNone) {
  // 0 selects the working image and 1 to 6 the stored ones at index number - 1. Other numbers give
  // null, so callers must check the result before using it.
  EXPECT_EQ(&g_CurImage, GetPresetImage(0));
  EXPECT_EQ(&g_PresetImage[0], GetPresetImage(1));
  EXPECT_EQ(&g_PresetImage[5], GetPresetImage(6));
  EXPECT_EQ(nullptr, GetPresetImage(7));
  EXPECT_EQ(nullptr, GetPresetImage(-1));
  EXPECT_EQ(nullptr, GetPresetImage(255));
}

}  // namespace
