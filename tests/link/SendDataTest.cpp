// A request cut into 65-byte HID reports, its send cursor, and the queue around it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/SendData.h"

namespace {

CSendData *MakeRequest(int n) {
  BYTE *p = new BYTE[n];
  for (int i = 0; i < n; ++i) p[i] = (BYTE)(i + 1);
  CSendData *r = new CSendData;
  r->SetData(p);
  r->SetLength(n);
  return r;
}

TEST(SendData, FrameOf24BytesFitsOneReport) {
  CSendData *r = MakeRequest(24);
  BYTE report[65];
  memset(report, 0xEE, sizeof(report));
  ASSERT_TRUE(r->NextHidReport(report));
  EXPECT_EQ(0, report[0]);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(i + 1, report[1 + i]);
  for (int i = 25; i < 65; ++i) EXPECT_EQ(0, report[i]);
  memset(report, 0xEE, sizeof(report));
  EXPECT_FALSE(r->NextHidReport(report));
  EXPECT_EQ(0xEE, report[0]);  // nothing changed
  delete r;
}

TEST(SendData, OutputBlockFrameTakesFiveReportsAndRewindStartsOver) {
  CSendData *r = MakeRequest(312);
  BYTE report[65];
  std::vector<BYTE> sent;
  int nReports = 0;
  while (r->NextHidReport(report)) {
    ++nReports;
    sent.insert(sent.end(), report + 1, report + 65);
  }
  EXPECT_EQ(5, nReports);
  ASSERT_EQ(320u, sent.size());
  for (int i = 0; i < 312; ++i) ASSERT_EQ((BYTE)(i + 1), sent[(size_t)i]);
  for (int i = 312; i < 320; ++i) EXPECT_EQ(0, sent[(size_t)i]);  // the fifth: 56 bytes + 8 zeros
  r->Rewind();
  ASSERT_TRUE(r->NextHidReport(report));
  EXPECT_EQ(1, report[1]);
  delete r;
}

TEST(SendData, GlobalReportBufferAndEndFlagsFollowTheLinkType) {
  CSendData *r = MakeRequest(24);
  r->SetEndOfRead(TRUE);
  r->SetEndOfWrite(TRUE);
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  EXPECT_TRUE(r->HasMore());
  EXPECT_FALSE(r->GetEndOfRead());   // not yet sent
  EXPECT_FALSE(r->GetEndOfWrite());
  ASSERT_TRUE(r->NextHidReport());
  EXPECT_EQ(1, g_byHidOutReport[1]);
  EXPECT_FALSE(r->HasMore());
  EXPECT_TRUE(r->GetEndOfRead());
  EXPECT_TRUE(r->GetEndOfWrite());
  r->Rewind();
  LinkState().ChooseLinkType(KTV_LINK_NET);
  r->SetMore(FALSE);
  EXPECT_FALSE(r->HasMore());
  EXPECT_TRUE(r->GetEndOfRead());
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  delete r;
}

TEST(RequestQueue, FirstInFirstOutAndEmptyCases) {
  CKTVCommand engine;
  EXPECT_EQ(nullptr, engine.GetHead());
  engine.ClearQueue();  // on an empty queue: only the assembler is reset
  EXPECT_EQ(0, engine.GetQueueCount());
  engine.AddRequest(nullptr);
  EXPECT_EQ(0, engine.GetQueueCount());
  CSendData *a = MakeRequest(24), *b = MakeRequest(32);
  engine.AddRequest(a);
  engine.AddRequest(b);
  EXPECT_EQ(a, engine.GetHead());
  g_nCommStatus[5] = 1;
  engine.RemoveHead();
  EXPECT_EQ(0, g_nCommStatus[5]);  // removing the head clears the receive status
  EXPECT_EQ(b, engine.GetHead());
  engine.AddRequest(MakeRequest(24));
  engine.ClearQueue();
  EXPECT_EQ(0, engine.GetQueueCount());
}

// The serial port's thread holds the request it was handed; wherever the queue lets a
// request go (the head removed, the queue cleared, the engine gone) that hold ends too.
TEST(RequestQueue, ARequestThatDiesIsNoLongerTheSerialRequest) {
  for (int nWay = 0; nWay < 3; ++nWay) {
    auto engine = std::make_unique<CKTVCommand>();
    engine->AddRequest(MakeRequest(24));
    g_pSerialRequest = engine->GetHead();  // as the serial hand-over sets it
    if (nWay == 0) engine->RemoveHead();
    if (nWay == 1) engine->ClearQueue();
    engine.reset();
    EXPECT_EQ(nullptr, g_pSerialRequest) << nWay;
    g_pSerialRequest = nullptr;
  }
}

// A request that says when it goes.
class CCountedRequest : public CSendData {
 public:
  explicit CCountedRequest(int *pDeleted) : m_pDeleted(pDeleted) {}
  ~CCountedRequest() override { ++*m_pDeleted; }

 private:
  int *m_pDeleted;
};

TEST(RequestQueue, TheEngineDeletesWhatItRemovesClearsOrStillHolds) {
  int nDeleted = 0;
  {
    CKTVCommand engine;
    for (int i = 0; i < 4; ++i) engine.AddRequest(new CCountedRequest(&nDeleted));
    engine.RemoveHead();
    EXPECT_EQ(1, nDeleted);
    engine.ClearQueue();
    EXPECT_EQ(4, nDeleted);
    engine.AddRequest(new CCountedRequest(&nDeleted));  // still queued when the engine goes
    EXPECT_EQ(4, nDeleted);
  }
  EXPECT_EQ(5, nDeleted);
}

}  // namespace
