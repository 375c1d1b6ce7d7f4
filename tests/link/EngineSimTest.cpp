// The engine against the simulator through a fake transport: the handshake and the
// full read land byte for byte in the image, over USB reports and TCP deliveries, and
// stay correct whatever faults the processor's side injects.
#include <gtest/gtest.h>

#include <cstring>

#include "model/PrivateMessages.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "tests/link/RecordingTargets.h"
#include "tests/sim/SimLink.h"
#include "tests/sim/SimScripts.h"

namespace {

// Runs the real engine against a simulated device and compares the program's global images with
// the device's memory. Each test queues requests, lets a CSimLink carry them and the replies until
// the queue is empty, and then checks images, messages and counters. The images and link state are
// globals shared by the tests, so SetUp clears the images and flags, and TearDown drops the link.
// Every test runs once per link mode.
class EngineSim : public ::testing::TestWithParam<CSimLink::Mode> {
protected:
  void SetUp() override {
    // Zeroed so that a match with the device can only come from data read in this test.
    memset(&g_CurImage, 0, sizeof(g_CurImage));
    memset(g_PresetImage, 0, sizeof(g_PresetImage));
    memset(&g_SysBlock, 0, sizeof(g_SysBlock));
    g_bAwaitHello = 0;
    g_bDeviceNeedsUpdate = 0;
    LinkState().SetUsbOpen(TRUE);
    LinkState().ChooseLinkType(GetParam() == CSimLink::USB ? KTV_LINK_USB : KTV_LINK_NET);
    engine.SetOwner(&owner);
    engine.SetTransferProgress(&xfer);
  }
  void TearDown() override {
    LinkState().SetUsbOpen(FALSE);
    LinkState().SetLink(KTV_LINK_NONE, FALSE);
  }

  // Compares what a full read should fill: the current image, the preset names and three system
  // blocks. Block 0 is the current image on the device.
  void ExpectImageMatchesDevice() {
    for (int ch = 0; ch < KTV_MUSIC_COUNT; ++ch)
      EXPECT_EQ(0, memcmp(&g_CurImage.music[ch], sim.Block(0, KTV_CAT_MUSIC, ch), 288)) << ch;
    for (int ch = 0; ch < KTV_OUT_COUNT; ++ch)
      EXPECT_EQ(0, memcmp(&g_CurImage.out[ch], sim.Block(0, KTV_CAT_OUTPUT, ch), 296)) << ch;
    // Presets count from 1 on the device but from 0 in g_PresetImage. A name is 13 characters,
    // with the terminating zero at index 13.
    for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
      EXPECT_EQ(std::string((char *)sim.Image(p), 13), std::string(g_PresetImage[p - 1].szName, 13)) << p;
      EXPECT_EQ(0, g_PresetImage[p - 1].szName[13]);
    }
    EXPECT_EQ(0, memcmp(g_SysBlock.pc_source_set, sim.System() + CSimDevice::SYS_SOURCE, 8));
    EXPECT_EQ(0, memcmp(g_SysBlock.system_spk_type, sim.System() + CSimDevice::SYS_SPK, 16));
    EXPECT_EQ(0, memcmp(g_SysBlock.system_data, sim.System() + CSimDevice::SYS_DATA, 7));
  }

  CKTVCommand engine;
  CSimDevice sim{SIM_TEST_PATTERN};
  CRecordingMsgTarget owner;
  CRecordingProgress xfer;
};

TEST_P(EngineSim, HandshakeAndFullRead) {
  CSimLink link(engine, sim, GetParam());
  sim.SetVersion("VOZO-ZI1.05");
  QueueHandshake(engine);
  ASSERT_TRUE(link.RunUntilEmpty());
  EXPECT_STREQ("VOZO-ZI1.05", g_szDevVersion);
  EXPECT_EQ(0, g_bAwaitHello);
  QueueFullRead(engine);
  EXPECT_EQ(28, engine.GetQueueCount());
  ASSERT_TRUE(link.RunUntilEmpty());
  EXPECT_EQ(0, link.Timeouts());
  // Two handshake frames and the 28 of the full read, so nothing was sent twice.
  EXPECT_EQ(30, sim.FramesReceived());
  ExpectImageMatchesDevice();
  EXPECT_EQ(27, xfer.pos);
  std::vector<RecordedMsg> tail = {{WM_TRANSFER_PROGRESS, 0, 0, false}, {WM_PRESET_RECEIVED, 0, 0, false}};
  // Guards the end() - 2 below, which needs at least two messages.
  ASSERT_GE(owner.msgs.size(), 2u);
  EXPECT_EQ(tail, std::vector<RecordedMsg>(owner.msgs.end() - 2, owner.msgs.end()));
  EXPECT_EQ((RecordedMsg{WM_DEVICE_VERSION, 0, 0, false}), owner.msgs[0]);
  // The transcript shows what the program sent, one frame per line.
  ASSERT_EQ(30u, sim.Log().Lines().size());
  // The byte before the closing AA is the XOR of the bytes from A2 on, zeros aside: A2 ^ 01 ^ 09 ^
  // CC ^ 08 = 6E. The same sum gives D3 in the last frame.
  EXPECT_EQ("5E5E5E EE A2 01 00 09 CC 00 00 00 0800 0000000000000000 6E AA", sim.Log().Lines()[0]);
  EXPECT_EQ("5E5E5E EE A2 01 00 04 0B 77 00 00 0800 0000000000000000 D3 AA", sim.Log().Lines()[29]);
}

TEST_P(EngineSim, FullReadSurvivesEveryFault) {
  CSimLink link(engine, sim, GetParam());
  QueueFullRead(engine);
  SimFault faults[] = {SIM_FAULT_SPLIT, SIM_FAULT_GARBAGE, SIM_FAULT_DOUBLE, SIM_FAULT_RETRY,
                       SIM_FAULT_BAD_CHECKSUM, SIM_FAULT_SILENCE, SIM_FAULT_WRONG_CHANNEL,
                       SIM_FAULT_WRONG_PRESET, SIM_FAULT_OVERSIZED};
  // Each fault hits one reply; the harness resends after each lost one.
  for (SimFault f : faults) sim.InjectFault(f);
  ASSERT_TRUE(link.RunUntilEmpty());
  ExpectImageMatchesDevice();
  const KTV_LINK_STATS &s = engine.GetStats();
  EXPECT_EQ(1, s.nBadFrames);
  EXPECT_EQ(1, s.nRejected);
  EXPECT_GE(s.nOutOfRange, 1);
  // None of these nine faults may be taken for a demand to update; the empty payload in the last
  // test is.
  EXPECT_EQ(0, g_bDeviceNeedsUpdate);
}

TEST_P(EngineSim, RecallOfAStoredPresetFillsTheCurrentImage) {
  CSimLink link(engine, sim, GetParam());
  // Reads blocks of stored preset 4, yet the data must land in g_CurImage, as in a recall.
  for (int ch = 0; ch < KTV_OUT_COUNT; ++ch) engine.AddRequest(BuildBlockRead(4, KTV_CAT_OUTPUT, ch, TRUE, TRUE));
  ASSERT_TRUE(link.RunUntilEmpty());
  for (int ch = 0; ch < KTV_OUT_COUNT; ++ch)
    EXPECT_EQ(0, memcmp(&g_CurImage.out[ch], sim.Block(4, KTV_CAT_OUTPUT, ch), 296));
  // One message for the whole series, not one per channel, with the preset number as its first
  // parameter.
  ASSERT_EQ(1u, owner.msgs.size());
  EXPECT_EQ((RecordedMsg{WM_PRESET_RECEIVED, 4, 0, false}), owner.msgs[0]);
}

TEST_P(EngineSim, WritesReachTheDeviceAndEmptyPayloadAsksForAnUpdate) {
  CSimLink link(engine, sim, GetParam());
  // A pattern that differs from byte to byte, so a shifted or cut block would not compare equal.
  // It repeats after 256 bytes.
  for (int i = 0; i < 296; ++i) reinterpret_cast<BYTE *>(&g_CurImage.out[6])[i] = (BYTE)(i ^ 0x5A);
  // The whole block goes to stored preset 3, while the item request after it changes the device's
  // current image, block 0.
  engine.AddRequest(BuildBlockRequest(3, KTV_CAT_OUTPUT, 6, TRUE, TRUE));
  engine.AddRequest(BuildItemRequest(KTV_CAT_OUTPUT, 6, 31));
  ASSERT_TRUE(link.RunUntilEmpty());
  EXPECT_EQ(0, memcmp(sim.Block(3, KTV_CAT_OUTPUT, 6), &g_CurImage.out[6], 296));
  // Items are 8 bytes each, so item 31 starts at 31 * 8 = 248, where byOn lies.
  EXPECT_EQ(0, memcmp(sim.Block(0, KTV_CAT_OUTPUT, 6) + 248, &g_CurImage.out[6].byOn, 8));
  sim.InjectFault(SIM_FAULT_EMPTY_PAYLOAD);
  engine.AddRequest(BuildItemRequest(KTV_CAT_STATUS, 0, 0));
  // A single exchange and not RunUntilEmpty, because the request stays at the head of the queue
  // after an empty reply, as the count of 1 shows.
  EXPECT_TRUE(link.Transact());
  EXPECT_EQ(1, g_bDeviceNeedsUpdate);
  EXPECT_EQ(1, engine.GetQueueCount());
}

INSTANTIATE_TEST_SUITE_P(Links, EngineSim, ::testing::Values(CSimLink::USB, CSimLink::NET),
                         [](const ::testing::TestParamInfo<CSimLink::Mode> &i) {
                           // Becomes the end of the test name, as in
                           // Links/EngineSim.HandshakeAndFullRead/Usb.
                           return std::string(i.param == CSimLink::USB ? "Usb" : "Net");
                         });

}  // namespace
