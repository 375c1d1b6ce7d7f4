// The simulator's side of the protocol: what it answers, what it stores, what it logs,
// and how each injected fault shapes the reply.
#include <gtest/gtest.h>

#include <cstring>

#include "link/KTVFrame.h"
#include "model/DataDefine.h"
#include "tests/sim/SimDevice.h"
#include "tests/sim/SimRequests.h"

using namespace sim_requests;

TEST(SimDevice, AnswersHelloVersionAndSystemReads) {
  CSimDevice sim{SIM_TEST_PATTERN};
  sim.SetVersion("VOZO-ZI1.05");
  SimBytes hello = Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_SYSTEM, KTV_SYS_HELLO, 0));
  // The whole frame is compared, header and checksum included. The length is passed as 1 because
  // the payload is a single zero byte, which a string length would not count.
  EXPECT_EQ(CSimDevice::MakeFrame(KTV_REPLY_DATA, 0, 9, 204, 0, (const uint8_t *)"\0", 1), hello);
  SimBytes ver = Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_SYSTEM, KTV_SYS_VERSION, 0));
  // A frame is three 5E bytes, nine single header bytes and two length bytes, so the payload
  // starts at index 14; the checksum and the closing AA are the last two bytes.
  EXPECT_EQ("VOZO-ZI1.05", std::string(ver.begin() + 14, ver.end() - 2));
  SimBytes name = Ask(sim, Request(KTV_FRAME_READ, 3, KTV_CAT_SYSTEM, KTV_SYS_GROUP_NAME, 0));
  EXPECT_EQ(0, memcmp(&name[14], "STORED-3", 8));
  SimBytes status = Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_SYSTEM, KTV_SYS_STATUS, 0));
  EXPECT_EQ(15u, PayloadOf(status).size());
}

TEST(SimDevice, BlockWritesAndReadsRoundTrip) {
  CSimDevice sim{SIM_TEST_PATTERN};
  SimBytes block(296);
  // The cast wraps: index 255 gives 0 and index 256 gives 255 again, so the last 40 of the 296
  // bytes repeat the first 40.
  for (size_t i = 0; i < block.size(); ++i) block[i] = (uint8_t)(255 - i);
  SimBytes ack = Ask(sim, Request(KTV_FRAME_WRITE, 2, KTV_CAT_OUTPUT, 7, 0, block));
  EXPECT_EQ(KTV_REPLY_ACK, ack[4]);
  // KTV_READ_STORED in the item place reads preset 2's own copy. Item 0 with a preset number would
  // recall the preset instead.
  SimBytes back = Ask(sim, Request(KTV_FRAME_READ, 2, KTV_CAT_OUTPUT, 7, KTV_READ_STORED));
  EXPECT_EQ(block, PayloadOf(back));
  // An item write lands in the current data at 8 x item.
  SimBytes item = {1, 2, 3, 4, 5, 6, 7, 8};
  Ask(sim, Request(KTV_FRAME_WRITE, 0, KTV_CAT_MUSIC, 1, 31, item));
  // Item 31 starts at 31 x 8 = 248 and ends at byte 255, inside the 288-byte music block.
  EXPECT_EQ(0, memcmp(sim.Block(0, KTV_CAT_MUSIC, 1) + 248, item.data(), 8));
}

TEST(SimDevice, RecallCopiesTheStoredPresetIntoTheCurrentData) {
  CSimDevice sim{SIM_TEST_PATTERN};
  // This read has a side effect: item 0 with preset 4 loads that preset into the current data
  // before the block is answered. Channel 11 is the last of the 12 outputs.
  SimBytes r = Ask(sim, Request(KTV_FRAME_READ, 4, KTV_CAT_OUTPUT, 11, 0));
  EXPECT_EQ(0, memcmp(sim.Block(0, KTV_CAT_OUTPUT, 11), sim.Block(4, KTV_CAT_OUTPUT, 11), 296));
  EXPECT_EQ(0, memcmp(&r[14], sim.Block(4, KTV_CAT_OUTPUT, 11), 296));
  EXPECT_EQ(4, sim.System()[CSimDevice::SYS_CUR_PRESET]);
}

TEST(SimDevice, SaveDeleteAndFactoryReset) {
  CSimDevice sim{SIM_TEST_PATTERN};
  SimBytes name(16, ' ');
  memcpy(name.data(), "MY SONG", 7);
  name[15] = 0;
  Ask(sim, Request(KTV_FRAME_WRITE, 5, KTV_CAT_SYSTEM, KTV_SYS_GROUP_NAME, 0, name));
  EXPECT_EQ(0, memcmp(sim.Image(5), "MY SONG", 7));
  // Deleting is a name write too: 15 spaces and a NUL are stored over the old name, with no
  // request of its own.
  SimBytes blank(16, ' ');
  blank[15] = 0;
  Ask(sim, Request(KTV_FRAME_WRITE, 5, KTV_CAT_SYSTEM, KTV_SYS_GROUP_NAME, 0, blank));
  EXPECT_EQ(0, memcmp(sim.Image(5), blank.data(), 16));
  Ask(sim, Request(KTV_FRAME_WRITE, 0, KTV_CAT_SYSTEM, KTV_SYS_FACTORY_RESET, 0, SimBytes(8, 0)));
  // The reset has to undo the blank name above, so finding the pattern's own name again shows that
  // the stored presets are refilled as well.
  EXPECT_EQ(0, memcmp(sim.Image(5), "STORED-5", 8));
}

// A simulator out of the box is a processor as the program itself starts: flat output
// bands at the third-octave frequencies, the factory filters, levels and routing, the
// factory system block. The tests' pattern only when asked for; a factory reset request
// brings back the contents chosen.
TEST(SimDevice, HoldsTheProgramsFactoryDataUnlessThePatternIsAsked) {
  CSimDevice sim{SIM_FACTORY_DEFAULTS};
  for (int o = 0; o < 12; ++o) {
    SimBytes cur = PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_OUTPUT, o, 0)));
    // An ASSERT, because the memcpy below reads sizeof(OUT_BLOCK) bytes and must not run on a
    // shorter reply.
    ASSERT_EQ(sizeof(OUT_BLOCK), cur.size());
    OUT_BLOCK out;
    memcpy(&out, cur.data(), sizeof(out));
    for (int b = 0; b < KTV_OUT_BANDS; ++b) {
      EXPECT_EQ(g_nIsoFreq[b], out.band[b].wFreq) << "output " << o << " band " << b;
      EXPECT_EQ(KTV_GAIN_CODE_0DB, out.band[b].wGain) << "output " << o << " band " << b;
      EXPECT_EQ(0, out.band[b].byKind) << "output " << o << " band " << b;
    }
    EXPECT_EQ(0, memcmp(&g_DefOutBlock[o], cur.data(), cur.size())) << "output " << o;
    SimBytes stored = PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 3, KTV_CAT_OUTPUT, o, KTV_READ_STORED)));
    EXPECT_EQ(cur, stored) << "output " << o;
  }
  // The comparisons below need the model's globals in their start-up state; the simulator answers
  // from its own image, so both sides are separate copies.
  InitData();
  EXPECT_EQ(0, memcmp(sim.Image(0), &g_CurImage, sizeof(DEVICE_IMAGE)));
  EXPECT_EQ(0, memcmp(sim.System(), &g_SysBlock, sizeof(SYSTEM_BLOCK)));
  SimBytes source = PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_SYSTEM, KTV_SYS_SOURCE_SET, 0)));
  EXPECT_EQ(SimBytes(g_SysBlock.pc_source_set, g_SysBlock.pc_source_set + 8), source);

  // Output 4 is overwritten with sevens first, so that the reset has something to undo.
  Ask(sim, Request(KTV_FRAME_WRITE, 0, KTV_CAT_OUTPUT, 4, 0, SimBytes(296, 7)));
  Ask(sim, Request(KTV_FRAME_WRITE, 0, KTV_CAT_SYSTEM, KTV_SYS_FACTORY_RESET, 0, SimBytes(8, 0)));
  EXPECT_EQ(0, memcmp(sim.Block(0, KTV_CAT_OUTPUT, 4), &g_DefOutBlock[4], sizeof(OUT_BLOCK)));

  CSimDevice pattern{SIM_TEST_PATTERN};
  EXPECT_EQ(0, memcmp(pattern.Image(0), "CURRENT", 7));
  // Without this difference the last check would also pass if SetContents did nothing.
  EXPECT_NE(0, memcmp(pattern.Block(0, KTV_CAT_OUTPUT, 0), &g_DefOutBlock[0], sizeof(OUT_BLOCK)));
  // SetContents refills the images itself, so no reset request is sent here.
  pattern.SetContents(SIM_FACTORY_DEFAULTS);
  EXPECT_EQ(0, memcmp(pattern.Image(0), &g_CurImage, sizeof(DEVICE_IMAGE)));
}

TEST(SimDevice, BadRequestsAreRefusedWithR) {
  CSimDevice sim{SIM_TEST_PATTERN};
  SimBytes req = Request(KTV_FRAME_WRITE, 0, KTV_CAT_OUTPUT, 0, 31, SimBytes(8, 1));
  // The second-last byte is the checksum; flipping one bit of it leaves the rest of the frame
  // valid, so only the checksum can cause the refusal.
  req[req.size() - 2] ^= 1;
  EXPECT_EQ(KTV_REPLY_RETRY, Ask(sim, req)[4]);
  // Outputs run from 0 to 11, so channel 12 is the first one out of range.
  EXPECT_EQ(KTV_REPLY_RETRY, Ask(sim, Request(KTV_FRAME_WRITE, 0, KTV_CAT_OUTPUT, 12, 31, SimBytes(8, 1)))[4]);
  // Item 37 would start at 37 x 8 = 296, just past the 296-byte block; item 36 is the last that
  // fits.
  EXPECT_EQ(KTV_REPLY_RETRY, Ask(sim, Request(KTV_FRAME_WRITE, 0, KTV_CAT_OUTPUT, 0, 37, SimBytes(8, 1)))[4]);
}

TEST(SimDevice, LogsEveryFrameAsGroupedHex) {
  CSimDevice sim{SIM_TEST_PATTERN};
  SimBytes req = Request(KTV_FRAME_READ, 0, KTV_CAT_SYSTEM, KTV_SYS_HELLO, 0);
  // A HID stand-in hands over 65-byte reports; the padding is not a frame.
  SimBytes report(65, 0);
  // The frame goes in from byte 1, as byte 0 is the report id. It is 24 bytes long, which leaves
  // 40 zero bytes of padding.
  memcpy(&report[1], req.data(), req.size());
  auto replies = CSimDevice::ToHidReports(sim.ReceiveReport(report.data(), report.size()));
  ASSERT_EQ(1u, replies.size());
  EXPECT_EQ(65u, replies[0].size());
  ASSERT_EQ(1u, sim.Log().Lines().size());
  // CC is channel 204 and 0800 is the length 8, low byte first. The checksum 6E is the XOR of the
  // bytes from A2 to the end of the payload.
  EXPECT_EQ("5E5E5E EE A2 01 00 09 CC 00 00 00 0800 0000000000000000 6E AA", sim.Log().Lines()[0]);
}

TEST(SimDevice, FaultsShapeTheNextReplies) {
  CSimDevice sim{SIM_TEST_PATTERN};
  SimBytes req = Request(KTV_FRAME_READ, 0, KTV_CAT_SYSTEM, KTV_SYS_SOURCE_SET, 0);
  // The undisturbed reply is the reference for every case. The request only reads, so repeating it
  // changes nothing that could alter the answer.
  SimBytes good = Ask(sim, req);
  struct { SimFault fault; size_t deliveries; } cases[] = {
      {SIM_FAULT_RETRY, 1}, {SIM_FAULT_SILENCE, 0}, {SIM_FAULT_BAD_CHECKSUM, 1}, {SIM_FAULT_GARBAGE, 1},
      {SIM_FAULT_SPLIT, 4}, {SIM_FAULT_DOUBLE, 1}, {SIM_FAULT_EMPTY_PAYLOAD, 1},
      {SIM_FAULT_WRONG_PRESET, 1}, {SIM_FAULT_WRONG_CHANNEL, 1}, {SIM_FAULT_OVERSIZED, 1}};
  for (const auto &c : cases) {
    // The default count of 1 means the fault is spent on the next reply and does not reach the
    // following case.
    sim.InjectFault(c.fault);
    auto out = sim.Receive(req.data(), req.size());
    EXPECT_EQ(c.deliveries, out.size()) << c.fault;
    SimBytes all = Joined(out);
    switch (c.fault) {
      case SIM_FAULT_RETRY: EXPECT_EQ(KTV_REPLY_RETRY, all[4]); break;
      case SIM_FAULT_BAD_CHECKSUM: EXPECT_NE(good[good.size() - 2], all[all.size() - 2]); break;
      case SIM_FAULT_GARBAGE: EXPECT_GT(all.size(), good.size()); break;
      // Splitting changes only the delivery borders: the four pieces joined must equal the normal
      // reply byte for byte.
      case SIM_FAULT_SPLIT: EXPECT_EQ(good, all); break;
      case SIM_FAULT_DOUBLE: EXPECT_EQ(2 * good.size(), all.size()); break;
      // 16 bytes is a frame without payload: 14 before it and 2 after.
      case SIM_FAULT_EMPTY_PAYLOAD: EXPECT_EQ(16u, all.size()); break;
      case SIM_FAULT_WRONG_PRESET: EXPECT_EQ(9, all[6]); break;
      case SIM_FAULT_WRONG_CHANNEL: EXPECT_EQ(40, all[8]); break;
      // The length is two bytes, low byte first, so 1000 arrives as E8 03.
      case SIM_FAULT_OVERSIZED: EXPECT_EQ(1000, all[12] | (all[13] << 8)); break;
      default: break;
    }
  }
  EXPECT_EQ(good, Ask(sim, req));  // faults are used up
}
