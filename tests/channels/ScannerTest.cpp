// The change scanner: one request per call, in its fixed order, the idle read otherwise.
#include "ChannelTestUtil.h"

#include "model/PrivateMessages.h"
#include "link/KTVFrame.h"
#include "framework/MsgTarget.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>

namespace {

class CountingTarget : public CMsgTarget {
public:
  void PostMsg(UINT nMsg, WPARAM, LPARAM) override { posted.push_back(nMsg); }
  LRESULT SendMsg(UINT, WPARAM, LPARAM) override { return 0; }
  std::vector<UINT> posted;
};

typedef std::tuple<int, int, int> Address;  // category, channel, item (system: 9, item, 0)

class ScannerTest : public ModelStateTest {
protected:
  void SetUp() override {
    ModelStateTest::SetUp();
    m_pSet.reset(new CKTV_Data);
    // The current data already say "Custom", so the name check stays quiet.
    StringToFixed(g_CurImage.szName, KTV_NAME_SIZE, "Custom");
    g_SysBlock.cur_password_data[0] = 0;
    CKTV_Data::SetGroupName("Custom");
    CKTV_Data::SetMsgTarget(&m_target);
    g_bDevOnline = 1;
  }
  void TearDown() override {
    CKTV_Data::SetMsgTarget(nullptr);
    m_pSet.reset();
    ModelStateTest::TearDown();
  }
  Frame Next() { return Decode(m_pSet->SendNextChange()); }
  Address NextAddress() {
    Frame f = Next();
    return Address(f.nCategory, f.nChannel, f.nItem);
  }
  static bool IsIdle(const Frame &f) {
    return f.nType == KTV_FRAME_READ && f.nCategory == KTV_CAT_SYSTEM && f.nChannel == KTV_SYS_STATUS &&
           f.nItem == 0 && f.nLength == 24 && f.payload == std::vector<BYTE>(8, 0);
  }
  std::unique_ptr<CKTV_Data> m_pSet;
  CountingTarget m_target;
};

TEST_F(ScannerTest, NothingPendingGivesTheIdleStatusRead) {
  EXPECT_TRUE(IsIdle(Next()));
  EXPECT_TRUE(IsIdle(Next()));
  EXPECT_TRUE(m_target.posted.empty());
}

TEST_F(ScannerTest, EverythingPendingGoesOutInTheFixedOrderOnePerCall) {
  CKTV_OutData *out4 = m_pSet->GetOutput(4);
  CMusic_InData *music2 = m_pSet->GetMusic(2);
  // Marked in an order unlike the scanner's.
  out4->GetBand(3)->SetGainCode(250);
  out4->SetMixLevel12(7);
  out4->SetMixLevel2(7);
  out4->GetHPF()->SetFamily(2, TRUE);
  out4->SetLimitRelease(3);
  out4->SetOn(0);
  out4->SetName("Sub");
  music2->GetBand(5)->SetGainCode(230);
  music2->SetGateThreshold(50);
  music2->SetLevel(200);
  g_bSendGroupName = 1;
  g_bSendSourceSet = 1;
  g_bSendSystemData = 1;

  const Address expected[] = {
      {9, 5, 0}, {9, 2, 0}, {9, 0, 0},                       // system items
      {3, 2, 31}, {3, 2, 33}, {3, 2, 5},                     // music 2: level, gate, band 5
      {4, 4, 36}, {4, 4, 31}, {4, 4, 35}, {4, 4, 32},        // output 4: name, level, limiter, filters
      {4, 4, 33}, {4, 4, 34}, {4, 4, 3},                     // mix rows, band 3
  };
  for (const Address &a : expected)
    EXPECT_EQ(NextAddress(), a);
  EXPECT_TRUE(IsIdle(Next()));
  EXPECT_EQ(g_bCheckGroupName, 1);
  EXPECT_EQ(g_CurImage.out[4].byOn, 0);  // copied into the image on the way
}

// The idle link asks before every status read; a walk that found nothing is not repeated
// until a flag is raised, so each kind of edit made after such a walk must still go out.
TEST_F(ScannerTest, EachKindOfEditAfterAnIdleWalkGoesOut) {
  CKTV_OutData *out6 = m_pSet->GetOutput(6);
  CMusic_InData *music1 = m_pSet->GetMusic(1);
  const struct {
    std::function<void()> edit;
    Address sent;
  } cases[] = {
      {[&] { music1->SetLevel(150); }, {3, 1, 31}},
      {[&] { music1->SetGateThreshold(40); }, {3, 1, 33}},
      {[&] { music1->GetBand(2)->SetGainCode(260); }, {3, 1, 2}},
      {[&] { out6->SetName("Fill"); }, {4, 6, 36}},
      {[&] { out6->SetLevel(90); }, {4, 6, 31}},
      {[&] { out6->SetLimitRelease(5); }, {4, 6, 35}},
      {[&] { out6->GetLPF()->SetSlope(3, TRUE); }, {4, 6, 32}},
      {[&] { out6->SetMixLevel1(4); }, {4, 6, 33}},
      {[&] { out6->SetMixLevel12(4); }, {4, 6, 34}},
      {[&] { out6->GetBand(30)->SetGainCode(180); }, {4, 6, 30}},
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(IsIdle(Next()));
    ASSERT_TRUE(IsIdle(Next()));
    c.edit();
    EXPECT_EQ(NextAddress(), c.sent);
  }
  EXPECT_TRUE(IsIdle(Next()));
}

TEST_F(ScannerTest, ScanOrderPutsTheMixRowsBeforeTheFilters) {
  for (int order : {0, 1}) {
    g_nScanOrder = order;
    CKTV_OutData *out0 = m_pSet->GetOutput(0);
    out0->GetLPF()->SetSlope(4, TRUE);
    out0->SetMixLevel1(static_cast<BYTE>(order + 10));
    int first = order == 0 ? 32 : 33, second = order == 0 ? 33 : 32;
    EXPECT_EQ(NextAddress(), Address(4, 0, first));
    EXPECT_EQ(NextAddress(), Address(4, 0, second));
    EXPECT_TRUE(IsIdle(Next()));
  }
}

TEST_F(ScannerTest, EditsWhileTheDeviceIsNotReadyAreNotSent) {
  g_bDevOnline = 0;
  m_pSet->GetOutput(2)->SetLevel(100);
  m_pSet->GetOutput(2)->SetMixLevel3(1);
  m_pSet->GetOutput(2)->GetBand(8)->SetGainCode(300);
  m_pSet->GetMusic(0)->SetGateThreshold(9);
  m_pSet->GetMusic(0)->GetBand(0)->SetFreq(5000, TRUE);
  g_bDevOnline = 1;
  EXPECT_TRUE(IsIdle(Next()));
}

TEST_F(ScannerTest, AFarBandMoveGoesOutInOctaveSteps) {
  CFilter *band = m_pSet->GetOutput(7)->GetBand(17);
  ASSERT_EQ(band->GetFreq(), 1000);
  band->SetFreq(100, TRUE);
  std::vector<int> sent;
  for (int i = 0; i < 5; i++) {
    Frame f = Next();
    EXPECT_EQ(Address(f.nCategory, f.nChannel, f.nItem), Address(4, 7, 17));
    sent.push_back(PayloadWord(f, 0));
  }
  EXPECT_EQ(sent, (std::vector<int>{500, 250, 125, 100, 100}));
  EXPECT_TRUE(IsIdle(Next()));
}

TEST_F(ScannerTest, ClearingAllFlagsKeepsAPendingOutputName) {
  m_pSet->GetOutput(2)->SetName("Rear");
  m_pSet->GetOutput(2)->SetLevel(10);
  m_pSet->GetMusic(1)->SetLevel(10);
  m_pSet->GetOutput(3)->GetBand(0)->SetGainCode(210);
  g_bSendSourceSet = 1;
  m_pSet->SetAllChanged(FALSE);
  EXPECT_EQ(NextAddress(), Address(4, 2, 36));
  EXPECT_TRUE(IsIdle(Next()));
}

TEST_F(ScannerTest, DataThatLeftAStoredPresetBecomeCustom) {
  StringToFixed(g_CurImage.szName, KTV_NAME_SIZE, "Preset A");
  g_SysBlock.cur_password_data[0] = 3;
  CKTV_Data::SetGroupName("Preset A");
  m_pSet->GetOutput(0)->SetDelay(5);
  EXPECT_EQ(NextAddress(), Address(4, 0, 31));

  // One write carries the new name, the shown name and preset number 0 together.
  Frame f = Next();
  EXPECT_EQ(Address(f.nCategory, f.nChannel, f.nItem), Address(9, 0, 0));
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(f.payload.data())), "Custom");
  EXPECT_EQ(FixedToString(g_CurImage.szName, KTV_NAME_SIZE), "Custom");
  EXPECT_EQ(g_SysBlock.cur_password_data[0], 0);
  EXPECT_EQ(CKTV_Data::GetGroupName(), "Custom");
  EXPECT_EQ(m_target.posted, (std::vector<UINT>{WM_PRESET_NAME_CHANGED}));
  // Later edits leave the name alone: it has not changed again.
  EXPECT_TRUE(IsIdle(Next()));
  m_pSet->GetOutput(0)->SetDelay(6);
  EXPECT_EQ(NextAddress(), Address(4, 0, 31));
  EXPECT_TRUE(IsIdle(Next()));
  EXPECT_EQ(m_target.posted.size(), 1u);

  // Any one part of the name state that leaves "Custom" is the next change: one write.
  for (int part = 0; part < 3; ++part) {
    if (part == 0)
      StringToFixed(g_CurImage.szName, KTV_NAME_SIZE, "Preset B");
    else if (part == 1)
      g_SysBlock.cur_password_data[0] = 2;
    else
      CKTV_Data::SetGroupName("Preset B");
    EXPECT_EQ(NextAddress(), Address(9, 0, 0)) << part;
    EXPECT_TRUE(IsIdle(Next())) << part;
  }
}

// The shown preset name is shared with the device I/O thread: it changes only under the
// send lock, so a writer waits while a scan is running.
TEST_F(ScannerTest, PresetNameChangesOnlyUnderTheSendLock) {
  std::atomic<bool> written(false);
  g_csSend.Lock();
  std::thread writer([&] {
    CKTV_Data::SetGroupName("Live");
    written = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(written);
  g_csSend.Unlock();
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(CKTV_Data::GetGroupName(), "Live");
}

TEST_F(ScannerTest, OutputTableMakesEveryOutputItsOwnGroup) {
  g_CurImage.out[0].lock.byLinked = 1;
  m_pSet->BuildOutputTable();
  EXPECT_EQ(g_bOutLinked, 1);
  for (int i = 0; i < KTV_OUT_COUNT; i++) {
    EXPECT_EQ(g_nOutLinkGroup[i], i);
    EXPECT_EQ(g_pOutData[i], m_pSet->GetOutput(i));
  }
  // Linked limiters: only outputs of the same group follow.
  g_nOutLinkGroup[5] = g_nOutLinkGroup[2];
  m_pSet->GetOutput(2)->SetLimitThreshold(111);
  EXPECT_EQ(m_pSet->GetOutput(5)->GetLimitThreshold(), 111);
  EXPECT_TRUE(m_pSet->GetOutput(5)->IsLimitChanged());
  EXPECT_NE(m_pSet->GetOutput(6)->GetLimitThreshold(), 111);
}

}  // namespace
