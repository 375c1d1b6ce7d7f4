// Dragging a point of the output page's equaliser graph with the mouse through the X
// server (press, moves and release as the hand gives them), in the main view against the
// simulator: a drag changes only what lies along the axis the pointer moved on. Each case
// checks the band, the page's fields, the simulator's data and the frames it received.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "model/Filter.h"
#include "model/KTVAddress.h"
#include "model/Music_InData.h"
#include "pages/input/InPutDlg.h"
#include "pages/input/InputPageRules.h"
#include "tests/controls/XServer.h"
#include "tests/pages/OutputViewFixture.h"

CMVR512App theApp;

namespace {

const int kBand = 5;
const int kFreq = 1000;
const int kGainCode = 249;  // +4.9 dB
const int kHighCode = 380;  // +18 dB, beyond the plot
const char kBandWrite[] = "A1 00 04 00 05";  // output 0, band 5

std::string Text(CWnd &wnd) { return std::string(wnd.GetWindowText().GetString()); }

class GraphDragTest : public OutputViewFixture {
protected:
  GraphDragTest() : OutputViewFixture("TK57EditorGraphDragTest") {}

  // Output 0's band 5 boosted at 1000 Hz, where no other band's handle lies.
  void SeedDevice() override {
    OutputViewFixture::SeedDevice();
    OUT_BLOCK &o = DeviceImage().out[0];
    o.band[kBand].wFreq = kFreq;
    o.band[kBand].wGain = static_cast<WORD>(kGainCode + 400);
  }

  CFilter *Band() { return Out(0)->GetBand(kBand); }
  CFStatic &Graph() { return Page().m_EqGraph; }
  EQ_BAND_ITEM DeviceBand() {
    EQ_BAND_ITEM item{};
    m_Server.WithDevice([&](CSimDevice &d) {
      item = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, 0))->band[kBand];
    });
    return item;
  }
  // The band's frames since nMark, as (frequency, gain code) pairs.
  std::vector<std::pair<int, int>> BandWrites(size_t nMark) {
    std::vector<std::pair<int, int>> writes;
    const std::vector<std::string> lines = Lines();
    for (size_t i = nMark; i < lines.size(); ++i)
      if (FrameKey(lines[i]) == kBandWrite)
        writes.emplace_back(FramePayloadWord(lines[i], 0), FramePayloadWord(lines[i], 2) - 400);
    return writes;
  }

  bool Xdo(const char *pszFormat, long x, long y) {
    char args[96];
    snprintf(args, sizeof args, pszFormat, x, y);
    return xserver::Xdo(args);
  }
  // A press on a band's handle, nSteps moves to (dx, dy) from it and a release, through
  // the X server; the page takes each event before the next comes. The pointer comes onto
  // the handle first, which picks the band as a hand's approach does.
  void DragHandleBy(int dx, int dy, int nSteps) { DragHandleOn(Graph(), Band(), kBand, dx, dy, nSteps); }
  void DragHandleOn(CFStatic &graph, CFilter *pBand, int nBand, int dx, int dy, int nSteps) {
    graph.Redraw(nBand);
    PumpOnce();
    POINT press = pBand->GetHandleRect().CenterPoint();
    press.x += 2;  // a hand does not press the middle
    press.y -= 1;
    graph.ClientToScreen(&press);
    std::string why;
    ASSERT_TRUE(xserver::WaitShownOnTopAt(m_hFrame, press, &why)) << why;
    ASSERT_NO_FATAL_FAILURE(MoveThroughX(press.x - 6, press.y));
    ASSERT_TRUE(Xdo("mousemove %ld %ld", press.x, press.y));
    ASSERT_TRUE(PumpUntil([&] { return pBand->IsHandleHot(); }, 30000)) << "the pointer never reached the handle";
    ASSERT_TRUE(xserver::Xdo("mousedown 1"));
    ASSERT_TRUE(PumpUntil([&] { return pBand->IsHandleDragged(); }, 30000)) << "the press never reached the graph";
    for (int i = 1; i <= nSteps; ++i)
      ASSERT_NO_FATAL_FAILURE(MoveThroughX(press.x + dx * i / nSteps, press.y + dy * i / nSteps));
    ASSERT_TRUE(xserver::Xdo("mouseup 1"));
    ASSERT_TRUE(PumpUntil([&] { return !pBand->IsHandleDragged(); }, 30000)) << "the release never reached the graph";
    ASSERT_TRUE(WaitGraphReported(graph));
    ASSERT_TRUE(WaitQuiet());
  }
  // The pointer moved through the display; the page takes the move before the next comes.
  void MoveThroughX(long x, long y) {
    ASSERT_TRUE(Xdo("mousemove %ld %ld", x, y));
    POINT now = {};
    ASSERT_TRUE(PumpUntil([&] { return ::GetCursorPos(&now) && now.x == x && now.y == y; }, 30000))
        << "the move to " << x << "," << y << " never arrived; the pointer is at " << now.x << "," << now.y;
    PumpOnce();
  }
  void ExpectFieldsShowTheBand() {
    EXPECT_EQ(Band()->GetFreq(), Page().m_BandFreqSpin[kBand].GetPos());
    EXPECT_EQ(Band()->GetGainCode(), Page().m_BandGainSpin[kBand].GetPos());
    char sz[16];
    snprintf(sz, sizeof sz, "%.1f", (Band()->GetGainCode() - 200) / 10.0);
    EXPECT_EQ(sz, Text(Page().m_BandGainEdit[kBand]));
  }
};

TEST_F(GraphDragTest, ASidewaysDragOfABoostedBandKeepsItsGainCodeExactly) {
  ASSERT_EQ(kFreq, Band()->GetFreq());
  ASSERT_EQ(kGainCode, Band()->GetGainCode());
  const size_t nMark = Mark();
  ASSERT_NO_FATAL_FAILURE(DragHandleBy(48, 0, 6));

  // The band moved with the pointer, three decades over the plot's width.
  const int nDecade = Band()->GetGraphWidth() / 3;
  ASSERT_GT(nDecade, 0);
  EXPECT_EQ(std::lround(kFreq * std::pow(10.0, 48.0 / nDecade)), Band()->GetFreq());
  EXPECT_EQ(kGainCode, Band()->GetGainCode());
  ExpectFieldsShowTheBand();
  EXPECT_EQ("4.9", Text(Page().m_BandGainEdit[kBand]));
  const EQ_BAND_ITEM at = DeviceBand();
  EXPECT_EQ(Band()->GetFreq(), at.wFreq);
  EXPECT_EQ(kGainCode + 400, at.wGain);
  const std::vector<std::pair<int, int>> writes = BandWrites(nMark);
  ASSERT_FALSE(writes.empty()) << "the move never reached the simulator";
  for (const auto &w : writes)
    EXPECT_EQ(kGainCode, w.second) << "a write at " << w.first << " Hz";
  SaveShot("graph_drag_sideways.png");
}

TEST_F(GraphDragTest, AVerticalDragKeepsTheFrequencyExactly) {
  const int nHeight = Band()->GetGraphHeight();
  ASSERT_GT(nHeight, 0);
  const size_t nMark = Mark();
  ASSERT_NO_FATAL_FAILURE(DragHandleBy(0, 30, 5));

  EXPECT_EQ(kFreq, Band()->GetFreq());
  // 24 dB over the plot's height: 30 pixels down from +4.9 dB.
  const int nExpect = static_cast<int>(std::lround(kGainCode - 30 * 240.0 / nHeight));
  EXPECT_EQ(nExpect, Band()->GetGainCode());
  ExpectFieldsShowTheBand();
  const EQ_BAND_ITEM at = DeviceBand();
  EXPECT_EQ(kFreq, at.wFreq);
  EXPECT_EQ(nExpect + 400, at.wGain);
  const std::vector<std::pair<int, int>> writes = BandWrites(nMark);
  ASSERT_FALSE(writes.empty()) << "the move never reached the simulator";
  for (const auto &w : writes)
    EXPECT_EQ(kFreq, w.first) << "a write of gain code " << w.second;
}

// Outputs 1 and 2 linked, so that the page hands each edit of a band to the other output.
TEST_F(GraphDragTest, APressAndReleaseOnAPointChangesAndSendsNothing) {
  std::string why;
  HWND hLink = m_pView->m_btnLinkLR.GetSafeHwnd();
  ASSERT_TRUE(xserver::ClickOn(hLink, xserver::CentreOf(hLink), &why)) << why;
  ASSERT_TRUE(PumpUntil([&] { return g_nOutLinkGroup[0] == g_nOutLinkGroup[1]; }, 30000)) << "the outputs never linked";
  ASSERT_TRUE(WaitQuiet());
  ASSERT_EQ(kGainCode, Out(1)->GetBand(kBand)->GetGainCode()) << "the link copies output 1 to output 2";
  const std::string strFreq = Text(Page().m_BandFreqEdit[kBand]), strGain = Text(Page().m_BandGainEdit[kBand]);
  const size_t nMark = Mark();
  ASSERT_NO_FATAL_FAILURE(DragHandleBy(0, 0, 0));

  EXPECT_EQ(kFreq, Band()->GetFreq());
  EXPECT_EQ(kGainCode, Band()->GetGainCode());
  EXPECT_EQ(strFreq, Text(Page().m_BandFreqEdit[kBand]));
  EXPECT_EQ(strGain, Text(Page().m_BandGainEdit[kBand]));
  const EQ_BAND_ITEM at = DeviceBand();
  EXPECT_EQ(kFreq, at.wFreq);
  EXPECT_EQ(kGainCode + 400, at.wGain);
  EXPECT_EQ(std::vector<std::string>(), KeysSince(nMark)) << "frames after a press and release";
  EXPECT_FALSE(Out(1)->GetBand(kBand)->IsDirty());
}

// The input page's graph, over the output page in the same view. Every music input holds
// band 5 at +18 dB, beyond the plot's +-12 dB, with its frequency free: its handle waits at
// the plot's top edge. The page's gain field stops at +12 dB, so such a gain comes from a
// read (the page asks its "Data exception" question, shows +12.0 and keeps the band).
class InputGraphDragTest : public GraphDragTest {
protected:
  void SeedDevice() override {
    GraphDragTest::SeedDevice();
    for (MUSIC_BLOCK &m : DeviceImage().music) {
      m.byEqLock = 0;
      m.band[kBand].wFreq = kFreq;
      m.band[kBand].wGain = static_cast<WORD>(kHighCode + 400);
    }
  }
  void SetUp() override {
    GraphDragTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(m_pView->OpenInputPage());
    ASSERT_TRUE(WaitQuiet());
  }
  CInPutDlg &InputPage() { return m_pView->m_InputPage; }
  int InputIndex() { return MusicInputOfSource(g_nCurSource); }
  CFilter *InputBand() { return InputPage().CurrentInput()->GetBand(kBand); }
  EQ_BAND_ITEM DeviceInputBand() {
    EQ_BAND_ITEM item{};
    const int n = InputIndex();
    m_Server.WithDevice([&](CSimDevice &d) {
      item = reinterpret_cast<const MUSIC_BLOCK *>(d.Block(0, KTV_CAT_MUSIC, n))->band[kBand];
    });
    return item;
  }
  // The band's frames since nMark, as (frequency, gain code) pairs.
  std::vector<std::pair<int, int>> InputBandWrites(size_t nMark) {
    char szKey[24];
    snprintf(szKey, sizeof szKey, "A1 00 03 %02X %02X", InputIndex(), kBand);
    std::vector<std::pair<int, int>> writes;
    const std::vector<std::string> lines = Lines();
    for (size_t i = nMark; i < lines.size(); ++i)
      if (FrameKey(lines[i]) == szKey)
        writes.emplace_back(FramePayloadWord(lines[i], 0), FramePayloadWord(lines[i], 2) - 400);
    return writes;
  }
};

// A one-pixel drag down takes the band from its own gain by what a pixel is worth, not from
// the edge its handle is drawn at (which made +11.9 dB of it); the handle stays at the edge
// and the frequency stays exactly.
TEST_F(InputGraphDragTest, AOnePixelDragDownFromBeyondThePlotMovesTheBandByOnePixelsWorth) {
  ASSERT_TRUE(InputPage().IsWindowVisible());
  ASSERT_EQ(kFreq, InputBand()->GetFreq());
  ASSERT_EQ(kHighCode, InputBand()->GetGainCode()) << "the read did not keep the processor's gain";
  EXPECT_TRUE(m_pBoxes->Saw("Data exception")) << "the page showed +18 dB without a word";
  EXPECT_EQ(320, InputPage().GainSpin(kBand).GetPos());
  ASSERT_FALSE(InputBand()->IsFreqLocked()) << "a locked band keeps its frequency whatever the drag";
  const int nHeight = InputBand()->GetGraphHeight();
  ASSERT_GT(nHeight, 0);
  const int nHandleY = InputBand()->GetHandleRect().CenterPoint().y;
  const size_t nMark = Mark();
  ASSERT_NO_FATAL_FAILURE(DragHandleOn(InputPage().Graph(), InputBand(), kBand, 0, 1, 1));

  EXPECT_EQ(kFreq, InputBand()->GetFreq());
  const int nExpect = static_cast<int>(std::lround(kHighCode - 240.0 / nHeight));
  ASSERT_LT(nExpect, kHighCode) << "a pixel is worth less than 0.05 dB";
  EXPECT_EQ(nExpect, InputBand()->GetGainCode());
  EXPECT_EQ(nHandleY, InputBand()->GetHandleRect().CenterPoint().y) << "the handle left the plot's edge";
  const EQ_BAND_ITEM at = DeviceInputBand();
  EXPECT_EQ(kFreq, at.wFreq);
  EXPECT_EQ(nExpect + 400, at.wGain);
  const std::vector<std::pair<int, int>> writes = InputBandWrites(nMark);
  ASSERT_FALSE(writes.empty()) << "the move never reached the simulator";
  for (const auto &w : writes) {
    EXPECT_EQ(kFreq, w.first) << "a write of gain code " << w.second;
    EXPECT_EQ(nExpect, w.second) << "a write at " << w.first << " Hz";
  }
}

}  // namespace
