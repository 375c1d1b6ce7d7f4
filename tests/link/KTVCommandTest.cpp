// The command engine: frames assembled from any split of the stream, bad ones dropped,
// replies stored and announced, the head removed, resent or kept as the reply says.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "tests/link/HexBytes.h"
#include "tests/link/RecordingTargets.h"
#include "tests/sim/SimDevice.h"

namespace {

SimBytes Reply(int type, int preset, int category, int channel, int item, const SimBytes &payload = {}) {
  return CSimDevice::MakeFrame(type, preset, category, channel, item, payload.data(), payload.size());
}

// Byte i is i * 3 + seed, cut to 8 bits: Pattern(15, 1) ends in 14 * 3 + 1 = 43. A seed one higher
// changes every byte, so data left by an earlier reply cannot pass for the new.
SimBytes Pattern(size_t n, int seed) {
  SimBytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = (uint8_t)(i * 3 + (size_t)seed);
  return b;
}

// The status post's clock stands still unless a test moves it.
DWORD g_dwEngineNow = 0;
DWORD EngineClock() { return g_dwEngineNow; }

// gtest builds a new fixture object for each test, so engine and recorders start fresh, but the
// globals the engine writes outlive them and have to be cleared by hand.
class Engine : public ::testing::Test {
protected:
  void SetUp() override {
    LinkState().SetClock(&EngineClock);
    memset(&g_CurImage, 0, sizeof(g_CurImage));
    memset(g_PresetImage, 0, sizeof(g_PresetImage));
    memset(&g_SysBlock, 0, sizeof(g_SysBlock));
    memset(g_nCommStatus, 0, sizeof(g_nCommStatus));
    g_bAwaitHello = 0;
    g_bDeviceNeedsUpdate = 0;
    LinkState().BeginUpgrade();  // no finished update of an earlier test
    LinkState().EndUpgrade();
    g_bFwSecondPart = 0;
    // A status post still marked pending by an earlier test would hold back this test's first
    // WM_DEVICE_STATUS.
    LinkState().EndStatusPost();
    g_nCurSource = 0;
    g_bChinese = 0;
    LinkState().ChooseLinkType(KTV_LINK_USB);
    engine.SetOwner(&owner);
    engine.SetTransferProgress(&xfer);
    engine.SetLog(&log);
    // Makes the owner try g_csSend from a second thread at each message; TearDown then demands
    // that no try failed.
    owner.checkLock = true;
  }
  void TearDown() override {
    LinkState().SetLink(KTV_LINK_NONE, FALSE);
    LinkState().SetClock(nullptr);
    EXPECT_EQ(0, owner.lockHeld);  // no message while the engine held g_csSend
  }

  // The request stays in the engine's queue. The returned pointer is for setting it up or
  // comparing it with the head, and must not be used once a reply has removed the request.
  CSendData *QueueRead(int item = KTV_SYS_STATUS) {
    CSendData *p = BuildSystemRead(item, 0);
    engine.AddRequest(p);
    return p;
  }
  // TRUE tells that a reply was accepted, not that the head is gone: an empty data reply gives
  // TRUE and leaves it queued. A demand to retry gives FALSE.
  BOOL Feed(const SimBytes &b) { return engine.FeedBytes(b.data(), (int)b.size()); }

  CKTVCommand engine;
  CRecordingMsgTarget owner;
  CRecordingProgress xfer;
  CRecordingLog log;
};

TEST_F(Engine, FindsTheFrameStartOnlyAfterExactlyThreePreambleBytes) {
  SimBytes ack = Reply(KTV_REPLY_ACK, 0, 9, 3, 0);
  SimBytes four = HexBytes("5E 5E 5E 5E");
  // Skipping the ack's own three preamble bytes leaves exactly four before the EE. The start must
  // not be found by looking only at the last three.
  four.insert(four.end(), ack.begin() + 3, ack.end());  // 5E 5E 5E 5E EE ...
  QueueRead();
  EXPECT_FALSE(Feed(four));
  EXPECT_EQ(1, engine.GetQueueCount());
  EXPECT_EQ(1, g_nCommStatus[10]);  // a preamble byte was seen
  SimBytes lead = HexBytes("00");
  // A stray byte of another value in front does no harm, and the refused frame before it must not
  // keep the hunt from starting again.
  lead.insert(lead.end(), ack.begin(), ack.end());       // 00 5E 5E 5E EE ...
  EXPECT_TRUE(Feed(lead));
  EXPECT_EQ(0, engine.GetQueueCount());
}

// A frame with 8 payload bytes is 24 bytes long, so the two cut points give 25 * 26 / 2 = 325
// splits into three pieces. Both loops include the ends, so pieces of zero bytes are fed as well.
TEST_F(Engine, AssemblesAReplyFromEverySplitOfTheStream) {
  SimBytes reply = Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_SOURCE_SET, 0, Pattern(8, 5));
  for (size_t i = 0; i <= reply.size(); ++i) {
    for (size_t j = i; j <= reply.size(); ++j) {
      QueueRead(KTV_SYS_SOURCE_SET);
      // Cleared each time, or the bytes stored by the previous split would satisfy the comparison
      // below.
      memset(g_SysBlock.pc_source_set, 0, 8);
      BOOL a = engine.FeedBytes(reply.data(), (int)i);
      BOOL b = engine.FeedBytes(reply.data() + i, (int)(j - i));
      BOOL c = engine.FeedBytes(reply.data() + j, (int)(reply.size() - j));
      // Exactly one of the three calls may report the reply, whichever piece completes it. With i
      // = j = 24 that is the first call, and the two empty ones after it must return FALSE.
      ASSERT_EQ(1, (int)a + (int)b + (int)c) << i << "," << j;
      ASSERT_EQ(0, engine.GetQueueCount());
      ASSERT_EQ(0, memcmp(g_SysBlock.pc_source_set, Pattern(8, 5).data(), 8));
    }
  }
}

TEST_F(Engine, GarbageBeforeAReplyIsSkipped) {
  CSimDevice sim{SIM_TEST_PATTERN};
  sim.InjectFault(SIM_FAULT_GARBAGE);
  // The simulator takes wire bytes, so the request is framed by hand, with the eight zero payload
  // bytes that the read builders send too.
  SimBytes req = Reply(KTV_FRAME_READ, 0, KTV_CAT_SYSTEM, KTV_SYS_STATUS, 0, SimBytes(8, 0));
  std::vector<SimBytes> out = sim.Receive(req.data(), req.size());
  ASSERT_EQ(1u, out.size());
  QueueRead();
  EXPECT_TRUE(Feed(out[0]));
  EXPECT_EQ(0, engine.GetQueueCount());
}

TEST_F(Engine, ReplyInAPaddedUsbReportIsHandledOnce) {
  LinkState().SetUsbOpen(TRUE);
  QueueRead();
  // The second request is there to expose double handling: an ack taken twice would leave the
  // queue empty instead of at one.
  QueueRead();
  SimBytes ack = Reply(KTV_REPLY_ACK, 0, 9, 3, 0);
  memset(g_byHidInReport, 0, sizeof(g_byHidInReport));
  // The frame starts at byte 1 of the 65-byte report, behind the report's first byte. This ack has
  // no payload and takes 16 bytes, so the other 48 stay zero as padding.
  memcpy(g_byHidInReport + 1, ack.data(), ack.size());
  EXPECT_TRUE(engine.FeedUsb(65));
  EXPECT_EQ(1, engine.GetQueueCount());
  EXPECT_EQ(0, g_byHidInReport[1]);  // the report was consumed
  EXPECT_FALSE(engine.FeedUsb(65));  // zeros only
  EXPECT_EQ(1, engine.GetQueueCount());
  LinkState().SetUsbOpen(FALSE);
  EXPECT_TRUE(engine.FeedUsb(65));   // closed device: nothing parsed
}

TEST_F(Engine, BadChecksumIsDroppedAndTheNextGoodFrameIsTaken) {
  QueueRead();
  SimBytes bad = Reply(KTV_REPLY_ACK, 0, 9, 3, 0);
  // The last two bytes of a frame are the checksum and the end byte. This breaks the first of
  // them, badEnd below the second, and both are counted in nBadFrames and logged.
  bad[bad.size() - 2] ^= 0xFF;
  EXPECT_FALSE(Feed(bad));
  EXPECT_EQ(1, g_nCommStatus[5]);
  EXPECT_EQ(1, engine.GetQueueCount());
  SimBytes badEnd = Reply(KTV_REPLY_ACK, 0, 9, 3, 0);
  badEnd.back() = 0xAB;
  EXPECT_FALSE(Feed(badEnd));
  EXPECT_EQ(2, engine.GetStats().nBadFrames);
  // Neither bad frame may leave a partial state behind that would swallow this good one.
  EXPECT_TRUE(Feed(Reply(KTV_REPLY_ACK, 0, 9, 3, 0)));
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_EQ(2u, log.lines.size());
}

TEST_F(Engine, OversizedLengthIsRejectedWithoutOverrunAndTheHuntGoesOn) {
  QueueRead();
  // Declares 0xFFFF payload bytes, then 1000 bytes of noise, then a good frame.
  SimBytes stream = HexBytes("5E5E5E EE 53 01 00 04 00 77 00 00 FFFF");
  SimBytes noise(1000, 0x11);
  // A parser that believed the length would wait for 65535 bytes and take the noise and the good
  // ack for payload. The header has to be refused as soon as its length is known.
  stream.insert(stream.end(), noise.begin(), noise.end());
  SimBytes ack = Reply(KTV_REPLY_ACK, 0, 9, 3, 0);
  stream.insert(stream.end(), ack.begin(), ack.end());
  EXPECT_TRUE(Feed(stream));
  EXPECT_EQ(1, engine.GetStats().nRejected);
  EXPECT_EQ(0, engine.GetQueueCount());
  // A preamble hidden in the rejected header is found too.
  QueueRead();
  SimBytes nested = HexBytes("5E5E5E EE 53 5E 5E 5E");
  // Eight bytes are followed by the ack without its preamble, which puts a second frame start at
  // byte 5, inside the first header.
  nested.insert(nested.end(), ack.begin() + 3, ack.end());  // ... EE 51 ...: a 13-byte header in total
  nested.resize(13 + 3);
  // Bytes 12 and 13 are the outer header's length field, now 0xFFFF, and at the same time the
  // inner header's category and channel.
  nested[12] = 0xFF;
  nested[13] = 0xFF;  // its own length field is huge as well
  EXPECT_FALSE(Feed(nested));
  // If the inner start was taken, this ack first completes that header: its second and third 5E
  // land in the length field as 0x5E5E, or 24158, which is too long again. The hunt must then go
  // back far enough to find the ack itself.
  EXPECT_TRUE(Feed(ack));
  EXPECT_EQ(0, engine.GetQueueCount());
}

TEST_F(Engine, AckRemovesRetryResendsAndMarks) {
  CSendData *head = QueueRead();
  BYTE report[65];
  // Taking one report moves the head's cursor on, so the 0 expected after the retry shows a real
  // rewind and not a cursor that was never moved.
  ASSERT_TRUE(head->NextHidReport(report));
  EXPECT_FALSE(Feed(Reply(KTV_REPLY_RETRY, 0, 9, 3, 0)));
  ASSERT_EQ(head, engine.GetHead());
  EXPECT_TRUE(head->GetRetryMark());
  EXPECT_EQ(0, head->GetCursor());  // the whole frame goes out again
  EXPECT_TRUE(Feed(Reply(KTV_REPLY_ACK, 0, 9, 3, 0)));
  EXPECT_EQ(nullptr, engine.GetHead());
  // A plain request is acknowledged silently; only requests with a result message, a transfer mark
  // or a firmware command report something.
  EXPECT_TRUE(owner.msgs.empty());
}

TEST_F(Engine, RepliesThatAnswerNoRequestAreDropped) {
  // The queue is empty for these three. Even a well-formed block, ack or retry has no request to
  // act on and must change nothing.
  EXPECT_FALSE(Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_OUTPUT, 11, KTV_READ_STORED, Pattern(296, 1))));
  EXPECT_FALSE(Feed(Reply(KTV_REPLY_ACK, 0, 9, 3, 0)));
  EXPECT_FALSE(Feed(Reply(KTV_REPLY_RETRY, 0, 9, 3, 0)));
  // A late block for output 3 while the head asks for output 4, or for another item.
  CSendData *head = BuildBlockRead(0, KTV_CAT_OUTPUT, 4, TRUE, TRUE);
  engine.AddRequest(head);
  EXPECT_FALSE(Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_OUTPUT, 3, KTV_READ_STORED, Pattern(296, 1))));
  EXPECT_FALSE(Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, 40, 0, Pattern(8, 1))));
  EXPECT_EQ(head, engine.GetHead());
  // All five are counted and logged as unmatched. Pattern(296, 1) starts with 1, so the zero wFreq
  // values below prove that neither output block was copied.
  EXPECT_EQ(5, engine.GetStats().nUnmatched);
  EXPECT_EQ(0, g_CurImage.out[11].band[0].wFreq);
  EXPECT_EQ(0, g_CurImage.out[3].band[0].wFreq);
  EXPECT_TRUE(owner.msgs.empty());
  EXPECT_EQ(5u, log.lines.size());
}

TEST_F(Engine, BlockRepliesLandWhereItemAndPresetSay) {
  // Stored presets count from 1, so preset 3 belongs in g_PresetImage[2]. Output 11 is the last
  // one, and its block announces the end of a read: for preset 6 that of all presets, for preset 0
  // that of the current image, for preset 3 nothing.
  struct {
    int preset, item;
    BYTE *dest;
    std::vector<RecordedMsg> msgs;
  } cases[] = {
      {3, KTV_READ_STORED, (BYTE *)&g_PresetImage[2].out[11], {}},
      {6, KTV_READ_STORED, (BYTE *)&g_PresetImage[5].out[11], {{WM_ALL_PRESETS_RECEIVED, 6, 0, false}}},
      {0, KTV_READ_STORED, (BYTE *)&g_CurImage.out[11], {{WM_PRESET_RECEIVED, 0, 0, false}}},
      {4, 0, (BYTE *)&g_CurImage.out[11], {{WM_PRESET_RECEIVED, 4, 0, false}}},
  };
  int seed = 0;
  for (auto &c : cases) {
    owner.msgs.clear();
    // Item 0 with a preset number asks for that preset as the current image. The flag makes the
    // request carry the same item as the reply fed below, without which the reply would not match.
    engine.AddRequest(BuildBlockRead(c.preset, KTV_CAT_OUTPUT, 11, c.item == 0, TRUE));
    SimBytes block = Pattern(296, ++seed);
    EXPECT_TRUE(Feed(Reply(KTV_REPLY_DATA, c.preset, KTV_CAT_OUTPUT, 11, c.item, block)));
    EXPECT_EQ(0, memcmp(c.dest, block.data(), 296)) << c.preset;
    EXPECT_EQ(c.msgs, owner.msgs) << c.preset;
    EXPECT_EQ(0, engine.GetQueueCount());
  }
  engine.AddRequest(BuildBlockRead(0, KTV_CAT_MUSIC, 3, TRUE, TRUE));
  SimBytes music = Pattern(288, 9);
  EXPECT_TRUE(Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_MUSIC, 3, KTV_READ_STORED, music)));
  EXPECT_EQ(0, memcmp(&g_CurImage.music[3], music.data(), 288));
}

TEST_F(Engine, RepliesOutsideTheImageAreDroppedBeforeAnyCopy) {
  // A snapshot of the image, compared at the end to show that no refused reply wrote into it.
  DEVICE_IMAGE before;
  memcpy(&before, &g_CurImage, sizeof(before));
  struct { int preset, category, channel, item; } cases[] = {
      {0, KTV_CAT_OUTPUT, 12, KTV_READ_STORED}, {0, KTV_CAT_OUTPUT, 255, 0},
      {0, KTV_CAT_MUSIC, 4, KTV_READ_STORED}, {7, KTV_CAT_OUTPUT, 0, KTV_READ_STORED},
      {200, KTV_CAT_MUSIC, 0, KTV_READ_STORED}, {7, KTV_CAT_SYSTEM, KTV_SYS_GROUP_NAME, 0}};
  for (auto c : cases) {
    engine.ClearQueue();
    // The request names the same impossible address as the reply, so the reply passes the match
    // with the head and only the range check can stop it. That is why nOutOfRange is the counter
    // that must reach 6.
    engine.AddRequest(c.category == KTV_CAT_SYSTEM ? BuildSystemRead(c.channel, c.preset)
                                                   : BuildBlockRead(c.preset, c.category, c.channel, FALSE, TRUE));
    EXPECT_FALSE(Feed(Reply(KTV_REPLY_DATA, c.preset, c.category, c.channel, c.item, Pattern(296, 3))));
    EXPECT_EQ(1, engine.GetQueueCount());  // the head waits for a proper reply
  }
  EXPECT_EQ(6, engine.GetStats().nOutOfRange);
  EXPECT_EQ(0, memcmp(&before, &g_CurImage, sizeof(before)));
  EXPECT_TRUE(owner.msgs.empty());
}

TEST_F(Engine, SystemItemsAreStoredAndAnnounced) {
  // Runs one full exchange for a system item and insists that the reply removed its request. With
  // preset 0 the name goes to the current image, with 1 and up to the stored one.
  auto sys = [&](int item, int preset, const SimBytes &payload) {
    engine.AddRequest(BuildSystemRead(item, preset));
    EXPECT_TRUE(Feed(Reply(KTV_REPLY_DATA, preset, KTV_CAT_SYSTEM, item, 0, payload)));
    EXPECT_EQ(0, engine.GetQueueCount()) << item;
  };
  // Filling with 'x' makes it visible which of the 16 bytes a name reply leaves alone.
  memset(g_CurImage.szName, 'x', 16);
  sys(KTV_SYS_GROUP_NAME, 0, SimBytes(16, 'A'));
  // Of 16 received letters 13 are kept, bytes 13 and 14 become zero and byte 15 is not touched.
  EXPECT_EQ(std::string(13, 'A') + std::string(2, '\0') + "x", std::string(g_CurImage.szName, 16));
  sys(KTV_SYS_GROUP_NAME, 2, SimBytes(16, 'B'));
  EXPECT_EQ(0, memcmp(g_PresetImage[1].szName, "BBBBBBBBBBBBB\0\0", 15));
  sys(KTV_SYS_GROUP_NAME, 0, SimBytes({'S', 'H', 'O', 'R', 'T'}));  // a short reply: the rest cleared
  EXPECT_EQ(std::string("SHORT") + std::string(10, '\0') + "x", std::string(g_CurImage.szName, 16));

  g_SysBlock.cur_password_data[0] = 9;
  memcpy(g_CurImage.szName, "KEEP", 4);
  // Preset number 0 is stored but names no stored preset, so the current name stays.
  sys(KTV_SYS_CUR_PRESET, 0, SimBytes(1, 0));
  EXPECT_EQ(0, g_SysBlock.cur_password_data[0]);
  EXPECT_EQ(0, memcmp(g_CurImage.szName, "KEEP", 4));
  // Number 2 also copies the name of stored preset 2 into the current image. It is the row of B's
  // received above, so this step depends on the earlier one.
  sys(KTV_SYS_CUR_PRESET, 0, SimBytes(1, 2));
  EXPECT_EQ(0, memcmp(g_CurImage.szName, "BBBBBBBBBBBBB", 13));
  EXPECT_EQ(2, g_SysBlock.cur_password_data[0]);

  sys(KTV_SYS_SYSTEM_DATA, 0, HexBytes("3C 00 00 28 00 00 01 00"));
  // The value 0x28, or 40, arrives in byte 3 of the reply and is kept at index 7, where the reply
  // itself has 0.
  EXPECT_EQ(40, g_SysBlock.system_data[7]);
  sys(KTV_SYS_SOURCE_SET, 0, HexBytes("02 01 03 00 FF 00 00 02"));
  EXPECT_EQ(2, g_SysBlock.pc_source_set[0]);
  // None of the items so far wakes a window; those below do, in the order listed in expected.
  EXPECT_TRUE(owner.msgs.empty());

  sys(KTV_SYS_STATUS, 0, Pattern(15, 1));
  EXPECT_EQ(Pattern(15, 1)[14], g_nSysItem3[14]);
  // Eleven characters and the terminating zero fill the 12 bytes of g_szDevVersion exactly.
  sys(KTV_SYS_VERSION, 0, SimBytes({'V', 'O', 'Z', 'O', '-', 'Z', 'I', '1', '.', '0', '5'}));
  EXPECT_STREQ("VOZO-ZI1.05", g_szDevVersion);
  sys(KTV_SYS_SPK_TYPE_A, 0, Pattern(8, 1));
  sys(KTV_SYS_SPK_TYPE_B, 0, Pattern(8, 2));
  // The two speaker-type replies share one array, with the second half starting at byte 8.
  EXPECT_EQ(0, memcmp(g_SysBlock.system_spk_type + 8, Pattern(8, 2).data(), 8));
  sys(KTV_SYS_SOUND_DELAY, 0, Pattern(98, 4));
  EXPECT_EQ(0, memcmp(g_SysBlock.sound_delay_field, Pattern(98, 4).data(), 98));
  // The status post carries the payload length, 15, in lParam. The speaker-type items are sent,
  // with 0 or 1 for the half that arrived, while the sound delay is only posted.
  std::vector<RecordedMsg> expected = {
      {WM_DEVICE_STATUS, 0, 15, false}, {WM_DEVICE_VERSION, 0, 0, false},
      {WM_ROUTING_RECEIVED, 0, 0, true}, {WM_ROUTING_RECEIVED, 1, 0, true},
      {WM_ROUTING_RECEIVED, 0, 0, false}};
  EXPECT_EQ(expected, owner.msgs);
}

TEST_F(Engine, OneStatusReportIsPendingAtATime) {
  auto status = [&](int nFill) {
    engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
    EXPECT_TRUE(Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_STATUS, 0, Pattern(15, nFill))));
  };
  status(1);
  status(2);
  status(3);
  // The newest values are stored; only the first report was posted.
  EXPECT_EQ(Pattern(15, 3)[14], g_nSysItem3[14]);
  // Three reports, one message: a post stays pending until EndStatusPost is called, and the ones
  // between only refresh the stored values.
  std::vector<RecordedMsg> one = {{WM_DEVICE_STATUS, 0, 15, false}};
  EXPECT_EQ(one, owner.msgs);
  LinkState().EndStatusPost();  // the view's handler has run
  status(4);
  EXPECT_EQ(2u, owner.msgs.size());
  // What the view would ignore wakes it not: the source it shows, another length.
  LinkState().EndStatusPost();
  // Byte 14 of a status payload is the input source, here 14 * 3 + 5 = 47. When it equals
  // g_nCurSource there is nothing new to show and no message is posted.
  g_nCurSource = Pattern(15, 5)[14];
  status(5);
  engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  EXPECT_TRUE(Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_STATUS, 0, Pattern(14, 6))));
  EXPECT_EQ(2u, owner.msgs.size());
  EXPECT_EQ(Pattern(14, 6)[3], g_nSysItem3[3]);  // stored all the same
  // A post that never reached the view's handler is followed by another after a while,
  // or the input source would never be shown again.
  g_nCurSource = 0;
  LinkState().EndStatusPost();
  status(7);
  ASSERT_EQ(3u, owner.msgs.size());
  // One millisecond short of the limit the old post still counts as pending. The report at this
  // moment must not restart the wait, or the next one, a millisecond later, would be held back
  // too.
  g_dwEngineNow += CLinkState::kStatusRepostMs - 1;
  status(8);
  EXPECT_EQ(3u, owner.msgs.size());
  g_dwEngineNow += 1;
  status(9);
  EXPECT_EQ(4u, owner.msgs.size());
  g_nCurSource = 0;
}

TEST_F(Engine, TheViewMayQueueWhileHandlingTheSentRoutingMessage) {
  // The view's handler queues requests under g_csSend from the user-interface thread.
  owner.onSend = [&] {
    // A second thread is needed because a Windows critical section lets its own holder in again.
    // If the engine held g_csSend while sending, AddRequest would block and the join would never
    // end.
    std::thread t([&] { engine.AddRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_A, 0)); });
    t.join();
  };
  QueueRead(KTV_SYS_SPK_TYPE_A);
  EXPECT_TRUE(Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_SPK_TYPE_A, 0, Pattern(8, 1))));
  // The answered read is gone; the one left is the request the handler queued.
  EXPECT_EQ(1, engine.GetQueueCount());
}

TEST_F(Engine, HandshakeWaitsForTheHelloOnly) {
  g_bAwaitHello = 1;
  QueueRead(KTV_SYS_HELLO);
  // While g_bAwaitHello is set, a hello with payload 1 and a version reply both leave the request
  // and the flag alone. Only the hello with payload 0 ends the wait.
  Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_HELLO, 0, {1}));
  Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_VERSION, 0, Pattern(11, 1)));
  EXPECT_EQ(1, engine.GetQueueCount());
  EXPECT_EQ(1, g_bAwaitHello);
  EXPECT_TRUE(Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_HELLO, 0, {0})));
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_EQ(0, g_bAwaitHello);
}

TEST_F(Engine, EmptyDataReplyMeansTheFirmwareNeedsAnUpdate) {
  QueueRead();
  EXPECT_TRUE(Feed(Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_STATUS, 0)));
  EXPECT_EQ(1, g_bDeviceNeedsUpdate);
  // The reply is accepted, yet the head stays queued; the flag and the message are its only
  // effects.
  EXPECT_EQ(1, engine.GetQueueCount());
  ASSERT_EQ(1u, owner.msgs.size());
  EXPECT_EQ((UINT)WM_DEVICE_NEEDS_UPDATE, owner.msgs[0].nMsg);
}

// The long wait is a matter of time limits only: such a request asks for no message and,
// refused, goes out again as any other.
TEST_F(Engine, LongWaitAloneReportsNothingAndIsSentAgain) {
  CRecordingMsgTarget view;
  // The view gets its own recorder, so a message meant for one window but delivered to the other
  // is noticed.
  engine.SetViewTarget(&view);
  CSendData *p = QueueRead();
  p->SetLongWait(TRUE);
  EXPECT_FALSE(Feed(Reply(KTV_REPLY_RETRY, 0, 9, 65, 0)));
  EXPECT_EQ(p, engine.GetHead());
  EXPECT_TRUE(p->GetRetryMark());
  EXPECT_TRUE(view.msgs.empty());
  EXPECT_TRUE(owner.msgs.empty());
}

// "R" is a demand to send again, for a request that reports its result as for any other:
// only "R" to its last send is the refusal, and it then leaves the queue.
TEST_F(Engine, RequestWithAResultMessageReportsToTheView) {
  CRecordingMsgTarget view;
  view.checkLock = true;
  engine.SetViewTarget(&view);
  CSendData *retried = QueueRead();
  retried->SetResultMessage(WM_WIFI_RESET_RESULT);
  EXPECT_FALSE(Feed(Reply(KTV_REPLY_RETRY, 0, 9, 65, 0)));
  EXPECT_EQ(retried, engine.GetHead()) << "one R: sent again";
  EXPECT_TRUE(retried->GetRetryMark());
  EXPECT_TRUE(view.msgs.empty());
  EXPECT_TRUE(Feed(Reply(KTV_REPLY_ACK, 0, 9, 65, 0)));
  QueueRead()->SetResultMessage(WM_WIFI_RESET_RESULT);
  CSendData *next = QueueRead();
  // Each R up to the last allowed send only marks the request for another try. The last R ends it
  // with a result, and even that call returns FALSE.
  for (int i = 0; i < CSendData::RESULT_MAX_SENDS; ++i)
    EXPECT_FALSE(Feed(Reply(KTV_REPLY_RETRY, 0, 9, 65, 0)));
  EXPECT_EQ(next, engine.GetHead());  // refused at its last send, it left the queue
  // The final R belongs to the request it removed and must not mark the one that moved up to the
  // head.
  EXPECT_FALSE(next->GetRetryMark());
  // In lParam 1 stands for accepted and 0 for refused.
  std::vector<RecordedMsg> expected = {{WM_WIFI_RESET_RESULT, 0, 1, false}, {WM_WIFI_RESET_RESULT, 0, 0, false}};
  EXPECT_EQ(expected, view.msgs);
  EXPECT_EQ(0, view.lockHeld);
  EXPECT_TRUE(owner.msgs.empty());
}

// The acceptance is done and recorded where the reply is taken, before the result is
// posted: whoever handles the closing link first can still ask for it, once.
TEST_F(Engine, AnAcceptedResultIsDoneAndRecordedBeforeItIsPosted) {
  CRecordingMsgTarget view;
  engine.SetViewTarget(&view);
  CSendData *p = QueueRead();
  p->SetResultMessage(WM_FACTORY_RESET_RESULT);
  // Starts at a value the hook cannot produce here, so a hook that never ran is not mistaken for
  // one that saw no posts.
  size_t nPostsSeenByHook = 99;
  p->SetOnAccepted([&] { nPostsSeenByHook = view.msgs.size(); });
  QueueRead();  // the next request stays
  EXPECT_FALSE(engine.TakeAccepted(WM_FACTORY_RESET_RESULT));
  EXPECT_TRUE(Feed(Reply(KTV_REPLY_ACK, 0, 9, 65, 0)));
  EXPECT_EQ(0u, nPostsSeenByHook);
  // Asking for another message must not use up the recorded acceptance.
  EXPECT_FALSE(engine.TakeAccepted(WM_WIFI_RESET_RESULT));
  EXPECT_TRUE(engine.TakeAccepted(WM_FACTORY_RESET_RESULT));
  EXPECT_FALSE(engine.TakeAccepted(WM_FACTORY_RESET_RESULT)) << "taken once";
  // Refused for good: neither done nor recorded.
  engine.ClearQueue();
  CSendData *refused = QueueRead();
  refused->SetResultMessage(WM_FACTORY_RESET_RESULT);
  bool bRan = false;
  refused->SetOnAccepted([&] { bRan = true; });
  for (int i = 0; i < CSendData::RESULT_MAX_SENDS; ++i)
    Feed(Reply(KTV_REPLY_RETRY, 0, 9, 65, 0));
  EXPECT_FALSE(bRan);
  EXPECT_FALSE(engine.TakeAccepted(WM_FACTORY_RESET_RESULT));
  EXPECT_EQ(0, engine.GetQueueCount());
}

TEST_F(Engine, BulkTransferProgress) {
  QueueRead()->SetIndex(5);
  CSendData *last = QueueRead();
  last->SetIndex(27);
  last->SetEndOfRead(TRUE);
  CSendData *write = QueueRead();
  write->SetIndex(40);
  write->SetEndOfWrite(TRUE);
  QueueRead()->SetEndOfOperation(TRUE);
  // Three requests carry an index and account for the three position changes, the last one leaving
  // 40. The fourth only marks the end of the operation, which posts a message without moving the
  // bar.
  for (int i = 0; i < 4; ++i) Feed(Reply(KTV_REPLY_ACK, 0, 9, 3, 0));
  EXPECT_EQ(40, xfer.pos);
  EXPECT_EQ(3, xfer.sets);
  std::vector<RecordedMsg> expected = {{WM_TRANSFER_PROGRESS, 0, 0, false}, {WM_TRANSFER_PROGRESS, 0, 1, false},
                                       {WM_TRANSFER_PROGRESS, 0, 0, false}};
  EXPECT_EQ(expected, owner.msgs);
}

TEST_F(Engine, FirmwareProgressAndCompletion) {
  CRecordingProgress bar;
  CRecordingText tip;
  bar.upper = 10;
  bar.pos = 3;
  engine.SetUpgradeProgress(&bar, &tip);
  int commands[] = {KTV_FW_HEX_APPLY, KTV_FW_HEX_START, KTV_FW_HEX_DATA, KTV_FW_HEX_DATA, KTV_FW_HEX_END};
  for (int c : commands) {
    CSendData *r = QueueRead();
    r->SetCommand(c);
    r->SetIndex(1);
  }
  for (int i = 0; i < 5; ++i) Feed(Reply(KTV_REPLY_ACK, 0, 9, 54, 0));
  std::vector<std::string> texts = {"Firmware update begins Do not interrupt", "Programming Do not interrupt",
                                    "Update successfully"};
  EXPECT_EQ(texts, tip.texts);
  // Five acknowledged steps of 1 add up to 5 in GetSumPos, and from 3 the bar would stand at 8;
  // completion fills it to its upper end, 10. The five acks give only three texts.
  EXPECT_EQ(10, bar.pos);
  EXPECT_EQ(5, engine.GetSumPos());
  EXPECT_EQ(1, g_bUpgradeFinished);
  ASSERT_EQ(1u, owner.msgs.size());
  EXPECT_EQ((RecordedMsg{WM_FIRMWARE_UPDATE_DONE, 0, 57, false}), owner.msgs[0]);

  // While a cancel runs, neither texts nor positions are set.
  LinkState().CancelUpgrade();
  tip.texts.clear();
  CSendData *r = QueueRead();
  r->SetCommand(KTV_FW_DSP_DATA);
  r->SetIndex(1);
  Feed(Reply(KTV_REPLY_ACK, 0, 9, 59, 0));
  EXPECT_TRUE(tip.texts.empty());
  EXPECT_EQ(10, bar.pos);
}

// The update dialog goes while the link thread reports: once the view has cleared the
// targets (as the dialog's end does), no call to them is still under way or starts.
TEST_F(Engine, NoCallReachesTheUpgradeTargetsOnceTheyAreCleared) {
  // Looks at gone before and after a pause, so it counts calls that start too late and also calls
  // that were already running when the targets were cleared.
  class SlowText : public CStatusTextTarget {
  public:
    void SetStatusText(const char *) override {
      if (gone) ++late;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (gone) ++late;
    }
    std::atomic<bool> gone{false};
    std::atomic<int> late{0};
  };
  CRecordingProgress bar;
  SlowText tip;
  engine.SetUpgradeProgress(&bar, &tip);
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    while (!stop) engine.ForceUpdateEnd(TRUE);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  {
    // The lock makes clearing wait for a call in progress, which works only because the engine
    // holds the same lock around its calls to the targets.
    CSingleLock lock(&g_csUpgradeTargets, TRUE);
    engine.SetUpgradeProgress(nullptr, nullptr);
  }
  tip.gone = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  stop = true;
  // The worker must have ended before bar, tip and stop go out of scope.
  worker.join();
  EXPECT_EQ(0, tip.late.load());
}

TEST_F(Engine, WorksWithoutAnyWindowAttached) {
  // No owner, view, progress, log or upgrade target is set. The speaker-type reply would send a
  // message and the firmware end would set texts and a position, so each path must cope with a
  // missing target.
  CKTVCommand bare;
  bare.AddRequest(BuildSystemRead(KTV_SYS_SPK_TYPE_A, 0));
  bare.AddRequest(BuildSystemRead(KTV_SYS_SPK_TYPE_A, 0));
  SimBytes r = Reply(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_SPK_TYPE_A, 0, Pattern(8, 1));
  EXPECT_TRUE(bare.FeedBytes(r.data(), (int)r.size()));
  bare.GetHead()->SetCommand(KTV_FW_HEX_END);
  bare.GetHead()->SetIndex(1);
  SimBytes ack = Reply(KTV_REPLY_ACK, 0, 9, 57, 0);
  EXPECT_TRUE(bare.FeedBytes(ack.data(), (int)ack.size()));
  bare.ForceUpdateEnd();  // empty queue: nothing to remove
}

}  // namespace
