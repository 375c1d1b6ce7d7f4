// Every builder against golden frames written out field by field:
//   preamble | start | type addr preset cat chan item extra res | length | payload | XOR | end
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "tests/link/HexBytes.h"

namespace {

// Compares the frames made by the request builders byte for byte with golden frames. Each test
// puts values into the global images, calls a builder and hands the result to Expect, which also
// checks the pointers the builder publishes, or inspects the bytes itself. A frame is 16 bytes
// longer than its payload, its length field has the low byte first, and its checksum is the XOR
// from the type byte to the end of the payload. The builders read global state, so the fixture
// resets it before and after each test.
std::vector<uint8_t> Bytes(CSendData *p) {
  return p ? std::vector<uint8_t>(p->GetData(), p->GetData() + p->GetLength()) : std::vector<uint8_t>();
}

class RequestBuilders : public ::testing::Test {
protected:
  void SetUp() override {
    memset(&g_CurImage, 0, sizeof(g_CurImage));
    memset(g_PresetImage, 0, sizeof(g_PresetImage));
    memset(&g_SysBlock, 0, sizeof(g_SysBlock));
    // Outputs are linked when their group numbers are equal, so a different number for each leaves
    // all of them single.
    for (int i = 0; i < KTV_OUT_COUNT; ++i) g_nOutLinkGroup[i] = 100 + i;  // nobody linked
    g_bDataLocked = 0;
    g_bUnlockPending = 0;
    g_bCheckGroupName = 0;
    g_strLockPassword = "";
  }
  // Leaves no lock, password or link group behind for other tests in the same program.
  void TearDown() override { SetUp(); }

  // Builds, checks the golden frame and that the builder published what it made.
  void Expect(CSendData *pRaw, const char *golden) {
    // Takes ownership, so the request is freed at the end of the check and the published pointers
    // must not be followed after that.
    std::unique_ptr<CSendData> p(pRaw);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(HexBytes(golden), Bytes(p.get()));
    EXPECT_EQ(p.get(), g_pBuildRequest);
    EXPECT_EQ(p->GetData(), g_pBuildFrame);
  }
};

TEST_F(RequestBuilders, ItemWriteCarriesTheLinkFlagOnlyForLinkedItems) {
  OUT_BLOCK &o = g_CurImage.out[3];
  o.byOn = 1;
  o.wLevel = 600;
  o.wDelay = 48;
  o.bySpkCode = 11;
  o.band[30] = {20000, 600, 42, 0, 0};
  // Output 3 is now linked with output 5. Only the second frame has 1 in the byte after the item:
  // band items are shared between linked outputs, item 31 is not.
  g_nOutLinkGroup[5] = g_nOutLinkGroup[3];
  Expect(BuildItemRequest(KTV_CAT_OUTPUT, 3, 31),
         "5E5E5E EE | A1 01 00 04 03 1F 00 00 | 0800 | 01 00 58 02 30 00 00 0B | D0 | AA");
  // Words go out low byte first: 20000 is 0x4E20 and appears as 20 4E.
  Expect(BuildItemRequest(KTV_CAT_OUTPUT, 3, 30),
         "5E5E5E EE | A1 01 00 04 03 1E 01 00 | 0800 | 20 4E 58 02 2A 00 00 00 | AE | AA");
}

TEST_F(RequestBuilders, LockedItemWritesKeepOnlyTheLockRecordOfOutputZeroPlain) {
  g_bDataLocked = 1;
  memcpy(&g_CurImage.out[0].lock, "!\x01" "123456", 8);
  memcpy(g_CurImage.out[4].szName, "SUB\0\0\0\0\0", 8);
  // Marker and link byte stay plain while the password is scrambled by XOR with C5: '1' is 0x31
  // and goes out as F4.
  Expect(BuildItemRequest(KTV_CAT_OUTPUT, 0, 36),
         "5E5E5E EE | A1 01 00 04 00 24 00 00 | 0800 | 21 01 F4 F7 F6 F1 F0 F3 | AF | AA");
  // Another output's name item is all scrambled, as its block write is.
  Expect(BuildItemRequest(KTV_CAT_OUTPUT, 4, 36),
         "5E5E5E EE | A1 01 00 04 04 24 00 00 | 0800 | 96 90 87 C5 C5 C5 C5 C5 | C8 | AA");
}

TEST_F(RequestBuilders, LockedBlockWritesScrambleAndCarryThePassword) {
  g_bDataLocked = 1;
  g_strLockPassword = "654321";
  g_CurImage.out[0].lock.byLinked = 1;
  Expect(BuildBlockRequest(0, KTV_CAT_OUTPUT, 1, TRUE, TRUE),
         "5E5E5E EE | A1 01 00 04 01 00 00 00 | 2801 | C5*296 | 8C | AA");
  // The lock record is the last 8 of the 296 bytes. Its marker 21 and the password come from the
  // builder, as the image holds neither; only the link byte 01 was set here.
  Expect(BuildBlockRequest(0, KTV_CAT_OUTPUT, 0, TRUE, TRUE),
         "5E5E5E EE | A1 01 00 04 00 00 00 00 | 2801 | C5*288 21 01 F3 F0 F1 F6 F7 F4 | AA | AA");
  EXPECT_EQ(1, g_bCheckGroupName);
}

TEST_F(RequestBuilders, UnlockAndStoredBlocksTravelPlain) {
  g_CurImage.out[0].lock.byMarker = '!';
  g_bUnlockPending = 1;
  // While an unlock is pending the marker '!' (21) leaves as 20 and nothing is scrambled.
  Expect(BuildBlockRequest(0, KTV_CAT_OUTPUT, 0, TRUE, TRUE),
         "5E5E5E EE | A1 01 00 04 00 00 00 00 | 2801 | 00*288 20 00*7 | AD | AA");
  // A stored preset goes as stored, even while locked.
  g_bDataLocked = 1;
  g_PresetImage[1].out[2].byOn = 1;
  std::unique_ptr<CSendData> p(BuildBlockRequest(2, KTV_CAT_OUTPUT, 2, FALSE, TRUE));
  ASSERT_EQ(312, p->GetLength());
  EXPECT_EQ(2, p->GetData()[KTV_OFS_PRESET]);
  // The 31 bands of 8 bytes come first, so byOn lies at 31 * 8 = 248. Finding 1 there and 0 at the
  // start shows that the block is plain.
  EXPECT_EQ(1, p->GetData()[KTV_OFS_PAYLOAD + 248]);
  EXPECT_EQ(0, p->GetData()[KTV_OFS_PAYLOAD]);
}

TEST_F(RequestBuilders, BlockWriteLengthsPerCategory) {
  struct { int category, channel, n; } cases[] = {
      {KTV_CAT_MIC, 0, 128}, {KTV_CAT_EFFECT, 0, 112}, {KTV_CAT_MUSIC, 3, 304}, {KTV_CAT_OUTPUT, 11, 312}};
  for (auto c : cases) {
    std::unique_ptr<CSendData> p(BuildBlockRequest(0, c.category, c.channel, TRUE, TRUE));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(c.n, p->GetLength());
    // The length field must describe the payload alone: 312 bytes of frame hold 296 of it.
    EXPECT_EQ(c.n - 16, FramePayloadLength(p->GetData()));
    EXPECT_EQ(FrameChecksum(p->GetData(), c.n), p->GetData()[c.n - 2]);
  }
  EXPECT_EQ(nullptr, BuildBlockRequest(0, KTV_CAT_OUTPUT, 12, TRUE, TRUE));
  EXPECT_EQ(nullptr, BuildBlockRequest(7, KTV_CAT_MUSIC, 0, FALSE, TRUE));
  // Items of an output run from 0 to 36, since 37 * 8 = 296 fills the block.
  EXPECT_EQ(nullptr, BuildItemRequest(KTV_CAT_OUTPUT, 0, 37));
}

TEST_F(RequestBuilders, ReadsAndTheStatusPoll) {
  // The status poll ignores the channel and item given: 5 and 9 do not appear in the frame.
  Expect(BuildItemRequest(KTV_CAT_STATUS, 5, 9),
         "5E5E5E EE | A2 01 00 09 03 00 00 00 | 0800 | 00*8 | A1 | AA");
  // With the flag set, preset 3 is read with item 0, as a load into the current image; without it
  // the item is 77 and the stored copy is meant.
  Expect(BuildBlockRead(3, KTV_CAT_OUTPUT, 11, TRUE, TRUE),
         "5E5E5E EE | A2 01 03 04 0B 00 00 00 | 0800 | 00*8 | A7 | AA");
  Expect(BuildBlockRead(3, KTV_CAT_OUTPUT, 11, FALSE, TRUE),
         "5E5E5E EE | A2 01 03 04 0B 77 00 00 | 0800 | 00*8 | D0 | AA");
  // Preset 0 has no stored copy to choose, so the item is KTV_READ_STORED even with the flag set.
  std::unique_ptr<CSendData> cur(BuildBlockRead(0, KTV_CAT_MUSIC, 0, TRUE, TRUE));
  EXPECT_EQ(KTV_READ_STORED, cur->GetData()[KTV_OFS_ITEM]);
  std::unique_ptr<CSendData> hello(BuildSystemRead(KTV_SYS_HELLO, 0));
  EXPECT_EQ(HexBytes("5E5E5E EE A2 01 00 09 CC 00 00 00 0800 00*8 6E AA"), Bytes(hello.get()));
}

TEST_F(RequestBuilders, SystemWrites) {
  memcpy(g_SysBlock.system_data, "\x3C\x00\x00\x37\x00\x00\x01\x00", 8);
  Expect(BuildSystemRequest(KTV_SYS_SYSTEM_DATA, 0),
         "5E5E5E EE | A1 01 00 09 05 00 00 00 | 0800 | 3C 00 00 00 00 00 01 00 | 99 | AA");
  EXPECT_EQ(0x37, g_SysBlock.system_data[3]);  // only the frame carries 0

  // Sixteen characters without a terminator: the first 15 are sent and the last byte is forced to
  // zero, so the X is lost.
  memcpy(g_CurImage.szName, "HELLO WORLD 123X", 16);
  Expect(BuildSystemRequest(KTV_SYS_GROUP_NAME, 0),
         "5E5E5E EE | A1 01 00 09 00 00 00 00 | 1000 | 48454C4C4F20574F524C4420313233 00 | 89 | AA");

  g_SysBlock.cur_password_data[0] = 3;
  Expect(BuildSystemRequest(KTV_SYS_CUR_PRESET, 0), "5E5E5E EE | A1 01 00 09 34 00 00 00 | 0100 | 03 | 9F | AA");

  // Only the low byte of the number fits, so 0x105 goes out as 05.
  g_nLoadedPreset = 0x105;
  Expect(BuildSystemRequest(KTV_SYS_RANGE_ERROR, 0),
         "5E5E5E EE | A1 01 00 09 62 00 00 00 | 0800 | 05 00*7 | C6 | AA");
  // SetUp does not reset this one.
  g_nLoadedPreset = 0;
}

TEST_F(RequestBuilders, SystemWriteLengthsAndSources) {
  for (int i = 0; i < 98; ++i) g_SysBlock.sound_delay_field[i] = (BYTE)i;
  memcpy(g_PresetImage[3].szName, "FOURTH", 6);
  struct { int item, preset, n; } cases[] = {
      {KTV_SYS_SOURCE_SET, 0, 24}, {KTV_SYS_SPK_TYPE_A, 0, 24}, {KTV_SYS_SPK_TYPE_B, 0, 24},
      {KTV_SYS_SOUND_DELAY, 0, 114}, {KTV_SYS_WIFI_DEFAULTS, 0, 24}, {KTV_SYS_FACTORY_RESET, 0, 24},
      {KTV_SYS_TRANSFER_CTL, 4, 24}, {KTV_SYS_GROUP_NAME, 4, 32}};
  for (auto c : cases) {
    std::unique_ptr<CSendData> p(BuildSystemRequest(c.item, c.preset));
    ASSERT_NE(nullptr, p) << c.item;
    EXPECT_EQ(c.n, p->GetLength()) << c.item;
    EXPECT_EQ(c.preset, p->GetData()[KTV_OFS_PRESET]);
  }
  std::unique_ptr<CSendData> delay(BuildSystemRequest(KTV_SYS_SOUND_DELAY, 0));
  EXPECT_EQ(0, memcmp(delay->GetData() + KTV_OFS_PAYLOAD, g_SysBlock.sound_delay_field, 98));
  std::unique_ptr<CSendData> name(BuildSystemRequest(KTV_SYS_GROUP_NAME, 4));
  // Preset 4 takes its name from g_PresetImage[3].
  EXPECT_EQ(0, memcmp(name->GetData() + KTV_OFS_PAYLOAD, "FOURTH", 6));
  // Read-only and unknown items have no write.
  EXPECT_EQ(nullptr, BuildSystemRequest(KTV_SYS_VERSION, 0));
  EXPECT_EQ(nullptr, BuildSystemRequest(200, 0));
}

TEST_F(RequestBuilders, ARefusingBuilderLeavesNoPointerToTheLastRequest) {
  const std::function<CSendData *()> kRefused[] = {
      [] { return BuildItemRequest(KTV_CAT_OUTPUT, 12, 0); },
      [] { return BuildItemRequest(KTV_CAT_OUTPUT, 0, 37); },
      [] { return BuildBlockRequest(0, KTV_CAT_MUSIC, 4, TRUE, TRUE); },
      [] { return BuildBlockRequest(9, KTV_CAT_OUTPUT, 0, FALSE, TRUE); },
      [] { return BuildSystemRequest(200, 0); },
  };
  int n = 0;
  for (const auto &build : kRefused) {
    // This request is freed at the end of each round. If a refusing builder kept the published
    // pointers, they would point to freed memory.
    std::unique_ptr<CSendData> last(BuildSystemRead(KTV_SYS_STATUS, 0));
    ASSERT_EQ(last.get(), g_pBuildRequest);
    EXPECT_EQ(nullptr, build()) << n;
    EXPECT_EQ(nullptr, g_pBuildRequest) << n;
    EXPECT_EQ(nullptr, g_pBuildFrame) << n;
    ++n;
  }
}

TEST_F(RequestBuilders, IsOutputLinkedLooksAtEveryOtherOutput) {
  EXPECT_EQ(0, IsOutputLinked(0));
  // The link counts from both sides, and from the first output to the last.
  g_nOutLinkGroup[11] = g_nOutLinkGroup[0];
  EXPECT_EQ(1, IsOutputLinked(0));
  EXPECT_EQ(1, IsOutputLinked(11));
  EXPECT_EQ(0, IsOutputLinked(5));
}

}  // namespace
