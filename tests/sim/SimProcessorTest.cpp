// The simulator that run.sh starts plays the processor as a user meets it: what the
// program writes is what it then reports, in its status and in reads, through the
// protocol alone. It holds the program's factory data, as tk57sim does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "link/KTVFrame.h"
#include "model/DataDefine.h"
#include "model/KTVAddress.h"
#include "tests/sim/SimDevice.h"
#include "tests/sim/SimRequests.h"

using namespace sim_requests;

namespace {

const int kAux = 3;

SimBytes ReadSystem(CSimDevice &sim, int item, int preset = 0) {
  return PayloadOf(Ask(sim, Request(KTV_FRAME_READ, preset, KTV_CAT_SYSTEM, item, 0)));
}

int StatusSource(CSimDevice &sim) { return ReadSystem(sim, KTV_SYS_STATUS).at(KTV_STATUS_SOURCE); }

bool Acked(CSimDevice &sim, const SimBytes &req) { return Ask(sim, req).at(4) == KTV_REPLY_ACK; }

SimBytes WriteSystem(int item, const SimBytes &payload, int preset = 0) {
  return Request(KTV_FRAME_WRITE, preset, KTV_CAT_SYSTEM, item, 0, payload);
}

// A name as the program writes it: up to 15 characters and a NUL.
SimBytes Name16(const char *psz) {
  SimBytes name(16, 0);
  memcpy(name.data(), psz, std::min<size_t>(strlen(psz), 15));
  return name;
}

// The 13 characters and two NULs a name read answers.
SimBytes NameReply(const char *psz) {
  SimBytes name(15, 0);
  memcpy(name.data(), psz, std::min<size_t>(strlen(psz), 13));
  return name;
}

SimBytes Item(std::initializer_list<uint8_t> bytes) {
  SimBytes b(bytes);
  b.resize(8, 0);
  return b;
}

}  // namespace

// Each setting a user changes, written as the program writes it, read back as the program
// reads it.
TEST(SimProcessor, WhatIsWrittenIsWhatItReports) {
  CSimDevice sim{SIM_FACTORY_DEFAULTS};
  ASSERT_EQ(1, StatusSource(sim)) << "out of the box: Hi.Level";
  const SimBytes source = Item({kAux, 0, 3, 0, 2, 0, 0, 2});  // AUX, mode Phone
  const SimBytes master = Item({0x20, 0x00, 0, 0x37, 0, 0, 1, 0});
  const SimBytes levels = Item({0, 0, 0, 0, 41, 42, 23, 44});  // bytes 12..15 of item 7
  const SimBytes outLevel = Item({1, 0, 0x2C, 0x01, 0, 0, 0, 7});
  // Output 0's lock record ("!", link flag, the password scrambled) and a scrambled block.
  const SimBytes lockRecord = Item({'!', 1, 'a' ^ 0xC5, 'b' ^ 0xC5, 'c' ^ 0xC5, '1' ^ 0xC5, '2' ^ 0xC5, '3' ^ 0xC5});
  SimBytes scrambled(sizeof(OUT_BLOCK));
  for (size_t i = 0; i < scrambled.size(); ++i) scrambled[i] = (uint8_t)(i ^ 0xC5);
  struct Case {
    const char *pszWhat;
    SimBytes write;
    std::function<SimBytes()> read;
    SimBytes want;
  } cases[] = {
      {"source and mode", WriteSystem(KTV_SYS_SOURCE_SET, source), [&] { return ReadSystem(sim, KTV_SYS_SOURCE_SET); }, source},
      {"status source", SimBytes(), [&] { return SimBytes{(uint8_t)StatusSource(sim)}; }, SimBytes{kAux}},
      {"master level", WriteSystem(KTV_SYS_SYSTEM_DATA, master), [&] { return ReadSystem(sim, KTV_SYS_SYSTEM_DATA); }, master},
      {"source levels", WriteSystem(KTV_SYS_SPK_TYPE_B, levels), [&] { return ReadSystem(sim, KTV_SYS_SPK_TYPE_B); }, levels},
      {"output level", Request(KTV_FRAME_WRITE, 0, KTV_CAT_OUTPUT, 5, 31, outLevel),
       [&] {
         SimBytes b = PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_OUTPUT, 5, KTV_READ_STORED)));
         return SimBytes(b.begin() + 248, b.begin() + 256);
       },
       outLevel},
      {"current name", WriteSystem(KTV_SYS_GROUP_NAME, Name16("LIVE TONIGHT 24")),
       [&] { return ReadSystem(sim, KTV_SYS_GROUP_NAME); }, NameReply("LIVE TONIGHT 24")},
      {"stored name", WriteSystem(KTV_SYS_GROUP_NAME, Name16("DUET"), 3),
       [&] { return ReadSystem(sim, KTV_SYS_GROUP_NAME, 3); }, NameReply("DUET")},
      {"lock record", Request(KTV_FRAME_WRITE, 0, KTV_CAT_OUTPUT, 0, 36, lockRecord),
       [&] {
         SimBytes b = PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_OUTPUT, 0, KTV_READ_STORED)));
         return SimBytes(b.begin() + 288, b.end());
       },
       lockRecord},
      {"locked output", Request(KTV_FRAME_WRITE, 0, KTV_CAT_OUTPUT, 7, 0, scrambled),
       [&] { return PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_OUTPUT, 7, KTV_READ_STORED))); }, scrambled},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pszWhat);
    if (!c.write.empty()) {
      ASSERT_TRUE(Acked(sim, c.write));
    }
    EXPECT_EQ(c.want, c.read());
  }
  // The status keeps the source through the program's idle reads and a mode change.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(kAux, StatusSource(sim));
  SimBytes modeOnly = source;
  modeOnly[4] = 1;
  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_SOURCE_SET, modeOnly)));
  EXPECT_EQ(kAux, StatusSource(sim));
  EXPECT_EQ(1, ReadSystem(sim, KTV_SYS_SOURCE_SET).at(4));
}

// A panel switch the tests play with SetStatus is reported until the program sends a
// source; a simulator asked for a fixed status keeps it.
TEST(SimProcessor, TheStatusFollowsTheSourceSentUnlessTurnedOff) {
  CSimDevice sim{SIM_FACTORY_DEFAULTS};
  uint8_t status[CSimDevice::STATUS_SIZE] = {};
  status[KTV_STATUS_SOURCE] = 2;
  sim.SetStatus(status, sizeof(status));
  EXPECT_EQ(2, StatusSource(sim));
  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_SOURCE_SET, Item({0, 0, 3, 0, 0xFF}))));
  EXPECT_EQ(0, StatusSource(sim));
  sim.SetStatusFollowsSource(false);
  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_SOURCE_SET, Item({kAux, 0, 3, 0, 0xFF}))));
  EXPECT_EQ(0, StatusSource(sim));
}

// A preset stored as the program stores it (transfer control, name, blocks of preset p)
// is what the stored reads then give, the current data untouched; recalled (a read of item
// 0 of preset p), it becomes the current data, its name the current name and p the current
// preset.
TEST(SimProcessor, AStoredPresetIsKeptAndRecalled) {
  CSimDevice sim{SIM_FACTORY_DEFAULTS};
  const int p = 4;
  const SimBytes current = PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_OUTPUT, 2, KTV_READ_STORED)));
  SimBytes out(sizeof(OUT_BLOCK)), music(sizeof(MUSIC_BLOCK));
  for (size_t i = 0; i < out.size(); ++i) out[i] = (uint8_t)(i * 3 + 1);
  for (size_t i = 0; i < music.size(); ++i) music[i] = (uint8_t)(i * 5 + 2);
  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_TRANSFER_CTL, Item({1, p}))));
  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_GROUP_NAME, Name16("PARTY"), p)));
  ASSERT_TRUE(Acked(sim, Request(KTV_FRAME_WRITE, p, KTV_CAT_OUTPUT, 2, 0, out)));
  ASSERT_TRUE(Acked(sim, Request(KTV_FRAME_WRITE, p, KTV_CAT_MUSIC, 1, 0, music)));
  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_TRANSFER_CTL, Item({0, p}))));

  EXPECT_EQ(out, PayloadOf(Ask(sim, Request(KTV_FRAME_READ, p, KTV_CAT_OUTPUT, 2, KTV_READ_STORED))));
  EXPECT_EQ(music, PayloadOf(Ask(sim, Request(KTV_FRAME_READ, p, KTV_CAT_MUSIC, 1, KTV_READ_STORED))));
  EXPECT_EQ(NameReply("PARTY"), ReadSystem(sim, KTV_SYS_GROUP_NAME, p));
  EXPECT_EQ(current, PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_OUTPUT, 2, KTV_READ_STORED))));

  EXPECT_EQ(out, PayloadOf(Ask(sim, Request(KTV_FRAME_READ, p, KTV_CAT_OUTPUT, 2, 0))));
  EXPECT_EQ(music, PayloadOf(Ask(sim, Request(KTV_FRAME_READ, p, KTV_CAT_MUSIC, 1, 0))));
  EXPECT_EQ(out, PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_OUTPUT, 2, KTV_READ_STORED))));
  EXPECT_EQ(music, PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_MUSIC, 1, KTV_READ_STORED))));
  EXPECT_EQ(NameReply("PARTY"), ReadSystem(sim, KTV_SYS_GROUP_NAME));
  EXPECT_EQ(SimBytes{p}, ReadSystem(sim, KTV_SYS_CUR_PRESET));
}

// A factory reset brings back the program's factory data everywhere, the status's source
// with it.
TEST(SimProcessor, AFactoryResetBringsBackTheFactoryDataAndSource) {
  CSimDevice sim{SIM_FACTORY_DEFAULTS};
  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_SOURCE_SET, Item({kAux, 0, 3, 0, 2}))));
  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_SPK_TYPE_B, Item({0, 0, 0, 0, 9, 9, 9, 9}))));
  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_GROUP_NAME, Name16("MINE"), 2)));
  ASSERT_TRUE(Acked(sim, Request(KTV_FRAME_WRITE, 0, KTV_CAT_OUTPUT, 9, 0, SimBytes(sizeof(OUT_BLOCK), 7))));
  ASSERT_EQ(kAux, StatusSource(sim));

  ASSERT_TRUE(Acked(sim, WriteSystem(KTV_SYS_FACTORY_RESET, SimBytes(8, 0))));
  InitData();
  EXPECT_EQ(g_SysBlock.pc_source_set[0], StatusSource(sim));
  EXPECT_EQ(SimBytes(g_SysBlock.pc_source_set, g_SysBlock.pc_source_set + 8), ReadSystem(sim, KTV_SYS_SOURCE_SET));
  EXPECT_EQ(SimBytes(g_SysBlock.system_spk_type + 8, g_SysBlock.system_spk_type + 16), ReadSystem(sim, KTV_SYS_SPK_TYPE_B));
  EXPECT_EQ(NameReply(GetPresetImage(2)->szName), ReadSystem(sim, KTV_SYS_GROUP_NAME, 2));
  const uint8_t *def = reinterpret_cast<const uint8_t *>(&g_DefOutBlock[9]);
  EXPECT_EQ(SimBytes(def, def + sizeof(OUT_BLOCK)),
            PayloadOf(Ask(sim, Request(KTV_FRAME_READ, 0, KTV_CAT_OUTPUT, 9, KTV_READ_STORED))));
}
