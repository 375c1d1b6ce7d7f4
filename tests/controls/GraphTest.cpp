// The curve graphs on screen: the equaliser response graph bound to a channel set loaded
// from the simulator's image, edited with real mouse drags whose results reach the
// simulator through the change scanner; the visibility strip's toggles; the dynamics
// graph's knee drag. Screenshots in both languages go to the screenshot folder.
#include "model/PrivateMessages.h"
#include "controls/COM_EXT_LIMStatic.h"
#include "controls/Changnal_Line.h"
#include "controls/CurveOwnerPage.h"
#include "controls/FStatic.h"
#include "controls/SharedGdi.h"
#include "link/KTVCommand.h"
#include "link/KTVFrame.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Effect_Data.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "tests/controls/GuiInput.h"
#include "tests/controls/Screenshot.h"
#include "tests/sim/SimLink.h"

#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

class GraphEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    CreateSharedFonts();
    CreateDialogBrush();
  }
  void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

 private:
  ULONG_PTR m_token = 0;
};
::testing::Environment *const g_env = ::testing::AddGlobalTestEnvironment(new GraphEnvironment);

const int kGraphW = 850, kGraphH = 430;  // plot 800 x 400 at (40, 10)
const int kPlotW = 800, kPlotH = 400;
const int kGraphId = 1300, kLimId = 1301;

int X(double freq) { return FreqToGraphX(freq, kPlotW) + 40; }
int Y(double db) { return DbToGraphY(db, kPlotH) + 10; }

bool IsOrange(COLORREF c) { return GetRValue(c) > 190 && GetGValue(c) > 80 && GetGValue(c) < 150 && GetBValue(c) < 60; }
bool IsGrey(COLORREF c) { return c == RGB(100, 100, 100); }
bool IsRed(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }
bool IsYellow(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 60; }

// A page stand-in: counts the strip's reload requests and selects the output again.
class FakeOutputPage : public CCurveOwnerPage {
 public:
  BOOL LoadCurrentOutput() override {
    ++nReloads;
    if (pGraph) pGraph->SelectOutputChannel(g_nCurOut);
    return TRUE;
  }
  CFStatic *pGraph = nullptr;
  int nReloads = 0;
};

// One window with the graph, the strip and a dynamics graph serves every test.
class Graphs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_owner = new CRecordingWnd;
    ASSERT_TRUE(s_owner->CreatePopup("Graphs", 10, 10, kGraphW + 60 + 230, kGraphH + 20));
    s_owner->Watch(WM_EQGRAPH_CHANGE);
    s_owner->Watch(WM_EQGRAPH_KILLFOCUS);
    s_graph = new CFStatic;
    ASSERT_TRUE(s_graph->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, kGraphW, kGraphH), s_owner, kGraphId));
    s_strip = new CChangnal_Line(s_owner);
    ASSERT_TRUE(s_strip->Create(IDD_CHANNEL_LINE, s_owner));
    s_strip->m_pOwnerPage = &s_page;
    s_page.pGraph = s_graph;
    s_strip->SetWindowPos(nullptr, kGraphW + 10, 19, 40, 290, SWP_NOZORDER);
    s_strip->ShowWindow(SW_SHOW);
    s_lim = new CCOM_EXT_LIMStatic;
    ASSERT_TRUE(s_lim->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(kGraphW + 60, 10, kGraphW + 60 + 210, 10 + 200),
                              s_owner, kLimId));
  }
  static void TearDownTestSuite() {
    delete s_lim;
    delete s_strip;
    delete s_graph;
    s_owner->DestroyWindow();
    delete s_owner;
  }

  void SetUp() override {
    g_nEditMode = 1;
    g_bChinese = 0;
    g_nCurOut = 0;
    memset(g_bCurveShow, 0, sizeof(g_bCurveShow));
    for (int i = 0; i < 12; ++i)
      if (s_strip->Toggle(i).GetCheck()) s_strip->Toggle(i).SetCheck(FALSE);
    LoadData();
    graph.SetOwner(s_owner);
    graph.BindChannelData(data.get(), FSTATIC_MODE_OUTPUT);
    graph.SelectOutputChannel(0);
    graph.SetMode(FSTATIC_MODE_OUTPUT);
    s_owner->SetForegroundWindow();
    Pump(30);
    Park();
    owner.Clear();
  }
  void TearDown() override {
    LeftUp();
    Pump(20);
    graph.SetOwner(nullptr);
    graph.BindChannelData(nullptr, 0);
    g_bDevOnline = 0;
  }

  // The channel set from the simulator's factory image, with a few curves to show.
  void LoadData() {
    g_bDevOnline = 0;
    InitData();  // the program's factory image, which the simulator holds too
    memcpy(sim.Image(0), &g_CurImage, sizeof(g_CurImage));
    memcpy(sim.System(), &g_SysBlock, sizeof(g_SysBlock));
    data.reset(new CKTV_Data);
    data->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), 0);
    CKTV_Data::SetGroupName(CString(g_CurImage.szName).Left(13));
    SetBand(0, 5, 6.0, 0.7);
    SetBand(0, 24, -6.0, 0.7);
    SetBand(3, 10, 8.0, 1.0);
    SetBand(5, 20, -8.0, 1.5);
  }
  void SetBand(int out, int i, double db, double bw) {
    CFilter *f = Band(out, i);
    f->SetGain(db);
    f->SetFlat(FALSE);
    f->SetBandwidth(bw);
    f->LayoutBandHandle();
    f->UpdateResponse();
  }
  CFilter *Band(int out, int i) { return data->GetOutput(out)->GetEQ()->GetFilter(i); }

  // Puts the pointer outside the graph.
  void Park() {
    MoveTo(owner, kGraphW + 30, kGraphH - 5);
    Pump(10);
  }
  POINT Centre(const CRect &r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  void Redraw() {
    graph.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    PumpOnce();
  }

  static CRecordingWnd *s_owner;
  static CFStatic *s_graph;
  static CChangnal_Line *s_strip;
  static CCOM_EXT_LIMStatic *s_lim;
  static FakeOutputPage s_page;
  CRecordingWnd &owner = *s_owner;
  CFStatic &graph = *s_graph;
  CSimDevice sim{SIM_TEST_PATTERN};
  std::unique_ptr<CKTV_Data> data;
};
CRecordingWnd *Graphs::s_owner = nullptr;
CFStatic *Graphs::s_graph = nullptr;
CChangnal_Line *Graphs::s_strip = nullptr;
CCOM_EXT_LIMStatic *Graphs::s_lim = nullptr;
FakeOutputPage Graphs::s_page;

// ---- drawing ---------------------------------------------------------------------

TEST_F(Graphs, LayoutFollowsThePlotGeometry) {
  EXPECT_EQ(graph.GetPlotRect(), CRect(40, 10, 840, 410));
  EXPECT_EQ(graph.GetGridX(0), X(20));
  EXPECT_EQ(graph.GetGridX(26), X(10000));
  EXPECT_EQ(graph.GetChannelCode(), 768);
  graph.SelectMusicChannel(2);
  EXPECT_EQ(graph.GetChannelCode(), 2);
  graph.SelectMicChannel(0);
  EXPECT_EQ(graph.GetChannelCode(), 256);
  graph.SelectEffectChannel();
  EXPECT_EQ(graph.GetChannelCode(), 0);
  graph.SelectOutputChannel(11);
  EXPECT_EQ(graph.GetChannelCode(), 768 + 11);
  // Indices out of range are ignored rather than read past the routes.
  graph.SelectOutputChannel(12);
  graph.SelectMusicChannel(-1);
  EXPECT_EQ(graph.GetChannelCode(), 768 + 11);
  graph.Redraw(99);
  EXPECT_EQ(graph.GetSelBand(), nullptr);
}

TEST_F(Graphs, OutputPlotShowsTheCurveOverlaysHandlesAndLabelInBothLanguages) {
  const CRect plot = graph.GetPlotRect();
  Redraw();
  // A flat stretch of output 1 just above 200 Hz (between two band numbers, below its
  // 500 Hz low-pass): orange at the 0 dB row (client y 210); its +6 dB band at 63 Hz
  // lifts the curve there.
  EXPECT_EQ(Y(0), 210);
  int orange = CountPixels(graph, CRect(X(200) + 10, 205, X(200) + 13, 216), IsOrange);
  EXPECT_GT(orange, 0);
  EXPECT_GT(CountPixels(graph, CRect(X(63) + 9, 100, X(63) + 12, 135), IsOrange), 0);
  const int greyAlone = CountPixels(graph, plot, IsGrey);

  // Outputs 4 and 6 flagged on the strip's flags: their curves come in grey.
  g_bCurveShow[3] = g_bCurveShow[5] = 1;
  g_bCurveShow[0] = 1;  // the current output's own flag draws nothing extra
  Redraw();
  const int greyOverlays = CountPixels(graph, plot, IsGrey);
  EXPECT_GT(greyOverlays, greyAlone + 300);

  // The low-pass highlighted from its numeric field: its "L" turns red, its label shows.
  CFilter *lp = data->GetOutput(0)->GetLPF();
  lp->SetSlope(EQ_SLOPE_OFF, FALSE);
  const int lpIndex = data->GetOutput(0)->GetLPFIndex();
  graph.Redraw(lpIndex);
  EXPECT_EQ(graph.GetSelBand(), lp);
  EXPECT_EQ(graph.GetEditItem(), lpIndex);
  Redraw();
  EXPECT_GT(CountPixels(graph, lp->GetHandleRect(), IsRed), 0);
  const int redEn = CountPixels(graph, lp->GetLabelRect(), IsRed);
  EXPECT_GT(redEn, 0);
  EXPECT_TRUE(SaveWindowPng(owner.m_hWnd, ScreenshotPath("graph_en.png").c_str()));

  g_bChinese = 1;
  Redraw();
  const int redCn = CountPixels(graph, lp->GetLabelRect(), IsRed);
  EXPECT_GT(redCn, 0);
  EXPECT_NE(redCn, redEn);  // "关闭" in place of "OFF"
  EXPECT_TRUE(SaveWindowPng(owner.m_hWnd, ScreenshotPath("graph_cn.png").c_str()));
  graph.Redraw(-1);  // keeps the low-pass selected
  EXPECT_EQ(graph.GetSelBand(), lp);
}

TEST_F(Graphs, EachModeDrawsItsOwnPlotBorderAndBackground) {
  const CRect plot = graph.GetPlotRect();
  struct Case {
    std::function<void()> select;
    COLORREF border, back;
  } cases[] = {
      {[&] { graph.SetMode(FSTATIC_MODE_EMPTY); }, RGB(255, 255, 255), RGB(0, 0, 0)},
      {[&] { graph.SelectEffectChannel(); }, RGB(0, 180, 0), RGB(0, 0, 0)},
      {[&] { graph.SelectMicChannel(0); }, RGB(0, 180, 0), RGB(0, 0, 0)},
      {[&] { graph.SelectOutputChannel(0); }, RGB(100, 100, 100), RGB(32, 32, 32)},
  };
  for (const Case &c : cases) {
    c.select();
    Redraw();
    EXPECT_EQ(ScreenPixel(graph, plot.left, plot.top + 35), c.border);
    EXPECT_EQ(ScreenPixel(graph, plot.left + 3, plot.top + 35), c.back);
  }
  // The effect plot highlights an element without selecting it; its width handles are
  // outlined in the channel's colour, its label is white.
  data->GetEffect()->SetGraphRect(plot);  // binding lays out only music inputs or outputs
  graph.SelectEffectChannel();
  graph.Redraw(1);
  EXPECT_EQ(graph.GetSelBand(), nullptr);
  CFilter *fx = data->GetEffect()->GetEQ()->GetFilter(1);
  ASSERT_EQ(fx->GetKind(), EQ_KIND_PEAKING);
  const CRect rw = fx->GetRightWidthRect();
  const DWORD argb = data->GetEffect()->GetCurveColor();
  EXPECT_EQ(ScreenPixel(graph, rw.left, rw.top + 3), RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
  EXPECT_GT(CountPixels(graph, fx->GetLabelRect(), [](COLORREF c) { return c == RGB(255, 255, 255); }), 0);
  graph.SelectOutputChannel(0);
  // Selecting a channel or switching the graph off clears the selected element.
  graph.Redraw(3);
  graph.Redraw(-1);  // the paint redraws the item last given; -1 keeps the selection
  EXPECT_NE(graph.GetSelBand(), nullptr);
  graph.EnableGraph(TRUE);
  EXPECT_EQ(graph.GetSelBand(), nullptr);
}

TEST_F(Graphs, OutputPlotDrawsNothingOutsideTheEditModes) {
  g_nEditMode = 0;
  Redraw();
  // The frame paints, the plot keeps what was there: no orange curve is drawn now.
  graph.SelectOutputChannel(0);
  HDC dc = ::GetDC(graph.m_hWnd);
  ::PatBlt(dc, 40, 10, 800, 400, BLACKNESS);
  ::ReleaseDC(graph.m_hWnd, dc);
  graph.Redraw(-1);
  EXPECT_EQ(CountPixels(graph, graph.GetPlotRect(), IsOrange), 0);
  g_nEditMode = 1;
  graph.Redraw(-1);
  EXPECT_GT(CountPixels(graph, graph.GetPlotRect(), IsOrange), 0);
}

// ---- editing ----------------------------------------------------------------------

// The frequencies of the band record writes to output 1, item nItem, in the simulator's
// transcript ("5E5E5E EE type addr preset cat ch item ...", payload in field 11).
std::vector<int> WrittenFreqs(CSimDevice &sim, int nItem) {
  std::vector<int> out;
  for (const std::string &line : sim.Log().Lines()) {
    std::istringstream in(line);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    if (t.size() < 12 || t[2] != "A1" || t[5] != "04" || t[6] != "00" || std::stoi(t[7], nullptr, 16) != nItem) continue;
    const int lo = std::stoi(t[11].substr(0, 2), nullptr, 16), hi = std::stoi(t[11].substr(2, 2), nullptr, 16);
    out.push_back(lo | hi << 8);
  }
  return out;
}

enum Grab { HANDLE, RIGHT_WIDTH };

struct DragCase {
  const char *name;
  int element;
  Grab grab;
  double toFreq;  // target of the pointer
  double toDb;    // the pointer's row (ignored for width and cut drags)
  // Expected values: frequency (0: from the pointer by the graph's x rule), gain in dB
  // (NAN: unchanged), bandwidth in octaves added (NAN: unchanged).
  int expectFreq;
  double expectDb;
  double expectBw;
  int step;  // pixels per pointer move; a large one jumps in a single move
};

TEST_F(Graphs, RealDragsChangeTheElementsAsTheDragRulesSayAndReachTheSimulator) {
  g_bDevOnline = 1;
  CKTV_OutData *out = data->GetOutput(0);
  const int hp = out->GetHPFIndex(), lp = out->GetLPFIndex();
  const double up = NAN;
  const DragCase cases[] = {
      {"band 11 to 1 kHz, +6 dB in one move", 10, HANDLE, 1000, 6.0, 0, 6.0, up, 2000},
      {"band 4 above the plot: +12 dB", 3, HANDLE, 40, 14.0, 0, 12.0, up, 5},
      {"band 18 right width handle one octave up", 17, RIGHT_WIDTH, 2000, 0, 1000, up, 2.0, 5},
      {"high-pass to 150 Hz", hp, HANDLE, 150, -7.0, 0, up, up, 5},
      {"low-pass left of the high-pass stops there", lp, HANDLE, 50, -10.0, -1, up, up, 5},
  };
  for (const DragCase &c : cases) {
    SCOPED_TRACE(c.name);
    CFilter *f = out->GetEQ()->GetFilter(c.element);
    // Point at the element first: the graph picks it as the pointer moves onto it.
    MoveTo(graph, 400, 400);
    POINT h = Centre(f->GetHandleRect());
    MoveTo(graph, h.x, h.y);
    EXPECT_TRUE(PumpUntilHolds("the element under the pointer picked and hot",
                               [&] { return graph.GetSelBand() == f && graph.IsHot(); }));
    ASSERT_EQ(graph.GetSelBand(), f);
    ASSERT_TRUE(graph.IsHot());
    POINT from = h;
    if (c.grab == RIGHT_WIDTH) {
      MoveTo(graph, h.x, h.y + 10);  // below the handle, onto the width handles' row
      from = Centre(f->GetRightWidthRect());
      MoveTo(graph, from.x, from.y);
      EXPECT_TRUE(PumpUntilHolds("the right width handle hot", [&] { return f->IsRightHot() != FALSE; }));
      ASSERT_TRUE(f->IsRightHot());
    }
    const int startGain = f->GetGainCode(), startFreq = f->GetFreq();
    const double startBw = f->GetBandwidth(), startDb = f->IsOff() ? 0.0 : f->GetGain();
    owner.Clear();
    LeftDown();
    PumpOnce();
    const DWORD t0 = ::GetTickCount();
    POINT to{X(c.toFreq), c.grab == HANDLE && (f->GetKind() < EQ_KIND_HIGH_PASS) ? Y(c.toDb) : from.y};
    if (c.grab == RIGHT_WIDTH) to.x = from.x + X(c.toFreq) - X(c.expectFreq);  // the edge moves as far
    if (c.grab == HANDLE && f->GetKind() < EQ_KIND_HIGH_PASS && c.toDb > 12) to.y = 3;
    DragPath(graph, from, to, c.step);
    // Hold still until a report tick has told the owner of the drag.
    EXPECT_TRUE(PumpUntilHolds("a report of the drag", [&] { return !owner.Reports(WM_EQGRAPH_CHANGE).empty(); }));
    const DWORD held = ::GetTickCount() - t0;
    LeftUp();
    PumpOnce();
    // Reports: at most one per 200 ms tick during the drag, all for this element.
    auto during = owner.Reports(WM_EQGRAPH_CHANGE);
    EXPECT_GE(during.size(), 1u);
    EXPECT_LE(during.size(), held / 200 + 2);
    for (const RecordedReport &r : during) {
      EXPECT_EQ(r.wParam, static_cast<WPARAM>(c.element));
      EXPECT_EQ(r.lParam, 768);
    }
    // Expected values by the drag rules.
    // Values move by the pointer's distance from the press: three decades over the plot's
    // width, 24 dB over its height.
    const double decades = (to.x - from.x) / static_cast<double>(kPlotW / 3);
    if (c.grab == HANDLE && f->GetKind() < EQ_KIND_HIGH_PASS) {
      EXPECT_EQ(f->GetFreq(), std::lround(std::min(20000.0, std::max(20.0, startFreq * std::pow(10.0, decades)))));
      const double db = startDb - (to.y - from.y) * 24.0 / kPlotH;
      EXPECT_NEAR(f->GetGain(), std::min(12.0, std::max(-12.0, db)), 0.051);
      EXPECT_NEAR(f->GetGain(), c.expectDb, 0.1);
    } else if (c.grab == RIGHT_WIDTH) {
      EXPECT_EQ(f->GetFreq(), c.expectFreq);
      EXPECT_NEAR(f->GetBandwidth(), startBw + 2 * decades * std::log2(10.0), 0.011);
      EXPECT_NEAR(f->GetBandwidth() - startBw, c.expectBw, 0.03);
      EXPECT_EQ(f->GetGainCode(), startGain);
    } else if (c.expectFreq == -1) {
      EXPECT_EQ(f->GetFreq(), out->GetHPF()->GetFreq());  // stopped at the high-pass
      EXPECT_NEAR(f->GetBandwidth(), startBw, 1e-9);
    } else {
      EXPECT_EQ(f->GetFreq(), GraphXToFreq(to.x - 40, kPlotW));
    }
    EXPECT_TRUE(f->IsDirty());
  }
  // Band 11 picked again: its response, width handles and label are drawn.
  POINT b11 = Centre(Band(0, 10)->GetHandleRect());
  MoveTo(graph, b11.x, b11.y);
  EXPECT_TRUE(PumpUntilHolds("band 11 picked", [&] { return graph.GetSelBand() == Band(0, 10); }));
  PumpOnce();  // its repaint
  EXPECT_EQ(graph.GetSelBand(), Band(0, 10));
  EXPECT_GT(CountPixels(graph, Band(0, 10)->GetLabelRect(), IsRed), 0);
  EXPECT_GT(CountPixels(graph, Band(0, 10)->GetRightWidthRect(), IsRed), 0);
  EXPECT_TRUE(SaveWindowPng(owner.m_hWnd, ScreenshotPath("graph_drag.png").c_str()));
  EXPECT_GE(out->GetHPF()->GetFreq(), 140);
  EXPECT_LE(out->GetHPF()->GetFreq(), 160);

  // Through the engine and the scanner to the simulator, one request per idle queue.
  CKTVCommand engine;
  CSimLink link(engine, sim, CSimLink::USB);
  LinkState().SetUsbOpen(TRUE);
  LinkState().ChooseLinkType(KTV_LINK_USB);
  sim.Log().Clear();
  int requests = 0;
  for (; requests < 200; ++requests) {
    CSendData *req = data->SendNextChange();
    const BYTE *fr = req->GetData();
    const bool idle = fr[4] == KTV_FRAME_READ && fr[7] == KTV_CAT_SYSTEM && fr[8] == KTV_SYS_STATUS;
    engine.AddRequest(req);
    ASSERT_TRUE(link.RunUntilEmpty());
    if (idle) break;
  }
  LinkState().SetUsbOpen(FALSE);
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  ASSERT_LT(requests, 200);
  // Each changed band: the last write carries its final record, and the frequencies on
  // the way move by at most an octave per write (band 11: 200 Hz, then 400, 800, ~1 kHz).
  for (int band : {10, 3, 17}) {
    SCOPED_TRACE(band);
    std::vector<int> freqs = WrittenFreqs(sim, band);
    ASSERT_GE(freqs.size(), 1u);
    EXPECT_EQ(freqs.back(), Band(0, band)->GetFreq());
    for (size_t i = 1; i < freqs.size(); ++i) EXPECT_LE(std::max(freqs[i], freqs[i - 1]), 2 * std::min(freqs[i], freqs[i - 1]));
    EXPECT_EQ(0, memcmp(sim.Block(0, KTV_CAT_OUTPUT, 0) + band * 8, out->GetEQ()->PackBandTarget(band), 8));
  }
  // Band 11 jumped from 200 Hz to about 1 kHz in one move: the device got 400, 800, then
  // the final frequency (checked above as the last write).
  const std::vector<int> band11 = WrittenFreqs(sim, 10);
  ASSERT_GE(band11.size(), 3u) << ::testing::PrintToString(band11);
  EXPECT_EQ(band11[0], 400);
  EXPECT_EQ(band11[1], 800);
  XOVER_ITEM x{};
  memcpy(&x, sim.Block(0, KTV_CAT_OUTPUT, 0) + 32 * 8, sizeof(x));
  EXPECT_EQ(x.wHpfFreq, out->GetHPF()->GetFreq());
  EXPECT_EQ(x.wLpfFreq, out->GetLPF()->GetFreq());
}

TEST_F(Graphs, AReleaseIsReportedEveryTickUntilTheOwnerTakesNoteAndFocusLossIsReported) {
  CFilter *f = Band(0, 12);
  POINT h = Centre(f->GetHandleRect());
  MoveTo(graph, h.x, h.y);
  MoveTo(graph, h.x + 1, h.y);  // the cursor is chosen before each move is handled
  const HCURSOR move = ::LoadCursorW(nullptr, IDC_SIZEALL);
  EXPECT_TRUE(PumpUntilHolds("the band picked with the move cursor",
                             [&] { return graph.GetSelBand() == f && ::GetCursor() == move; }));
  EXPECT_EQ(graph.GetSelBand(), f);
  ASSERT_EQ(::GetCursor(), move);
  owner.Clear();
  LeftDown();
  LeftUp();
  // One report per tick while the owner has not cleared the flag.
  EXPECT_TRUE(PumpUntilHolds("two release reports", [&] { return owner.Reports(WM_EQGRAPH_CHANGE).size() >= 2; }));
  auto r = owner.Reports(WM_EQGRAPH_CHANGE);
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[0].wParam, 12u);
  EXPECT_FALSE(f->IsDirty());  // pressing and releasing changes nothing
  graph.m_bMouseReleased = FALSE;
  owner.Clear();
  // Every tick from here on finds nothing to report: the next one stops the timer.
  ASSERT_TRUE(PumpTicks(graph.m_hWnd, 1));
  EXPECT_TRUE(owner.Reports(WM_EQGRAPH_CHANGE).empty());
  // Moving off a band keeps it selected; the focus going elsewhere is reported.
  MoveTo(graph, 400, 395);
  const int moves = DispatchedCount(graph.m_hWnd, WM_MOUSEMOVE);
  MoveTo(graph, 400, 396);
  EXPECT_TRUE(PumpUntilHolds("the moves off the band handled",
                             [&] { return DispatchedCount(graph.m_hWnd, WM_MOUSEMOVE) > moves; }));
  EXPECT_EQ(graph.GetSelBand(), f);
  owner.SetFocus();
  EXPECT_TRUE(PumpUntilHolds("the focus loss reported", [&] { return !owner.Reports(WM_EQGRAPH_KILLFOCUS).empty(); }));
  PumpOnce();
  EXPECT_EQ(owner.Reports(WM_EQGRAPH_KILLFOCUS).size(), 1u);
}

TEST_F(Graphs, AFrequencyLockedBandShowsTheGainCursorAndMovesOnlyInGain) {
  g_bDevOnline = 1;
  CFilter *f = Band(0, 14);
  f->SetFreqLock(TRUE);
  const int freq = f->GetFreq();
  const double startDb = f->IsOff() ? 0.0 : f->GetGain();
  POINT h = Centre(f->GetHandleRect());
  MoveTo(graph, h.x, h.y);
  MoveTo(graph, h.x, h.y + 1);
  const HCURSOR gain = ::LoadCursorW(nullptr, IDC_SIZENS);
  EXPECT_TRUE(PumpUntilHolds("the gain cursor over the locked band", [&] { return ::GetCursor() == gain; }));
  EXPECT_EQ(::GetCursor(), gain);
  LeftDown();
  PumpOnce();
  DragPath(graph, h, POINT{h.x + 120, Y(-6)});
  LeftUp();
  // Pressed a pixel below the centre; on the 0.1 dB grid.
  const double db = startDb - (Y(-6) - (h.y + 1)) * 24.0 / kPlotH;
  EXPECT_TRUE(PumpUntilHolds("the gain at the release point", [&] { return std::fabs(f->GetGain() - db) < 0.051; }));
  EXPECT_EQ(f->GetFreq(), freq);
  EXPECT_NEAR(f->GetGain(), db, 0.051);
}

TEST_F(Graphs, ACutFilterStaysSelectedOnlyWhileThePointerIsOnIt) {
  CFilter *hp = data->GetOutput(0)->GetHPF();
  POINT h = Centre(hp->GetHandleRect());
  MoveTo(graph, h.x, h.y);
  EXPECT_TRUE(PumpUntilHolds("the high-pass picked", [&] { return graph.GetSelBand() == hp; }));
  EXPECT_EQ(graph.GetSelBand(), hp);
  MoveTo(graph, h.x + 1, h.y);
  const HCURSOR width = ::LoadCursorW(nullptr, IDC_SIZEWE);
  EXPECT_TRUE(PumpUntilHolds("the sideways cursor over the high-pass", [&] { return ::GetCursor() == width; }));
  EXPECT_EQ(::GetCursor(), width);
  MoveTo(graph, h.x + 60, h.y + 30);
  EXPECT_TRUE(PumpUntilHolds("the high-pass let go off it", [&] { return graph.GetSelBand() == nullptr; }));
  EXPECT_EQ(graph.GetSelBand(), nullptr);
}

TEST_F(Graphs, MusicModePicksAndNumbersOnlyTheFirstFifteenBands) {
  graph.BindChannelData(data.get(), FSTATIC_MODE_MUSIC);
  graph.SelectMusicChannel(0);
  EXPECT_EQ(graph.GetChannelCode(), 0);
  CKTVEQ *eq = data->GetMusic(0)->GetEQ();
  ASSERT_GT(eq->GetCount(), 20);
  // An upper band lifted clear of the first fifteen's handles.
  eq->GetFilter(19)->SetGain(9.0);
  eq->GetFilter(19)->SetFlat(FALSE);
  int upper = -1;
  for (int i = 15; i < eq->GetEQBandCount() && upper < 0; ++i) {
    CRect mine = eq->GetFilter(i)->GetHandleRect(), common;
    bool alone = true;
    for (int j = 0; j < 15 && alone; ++j) alone = !common.IntersectRect(&mine, &eq->GetFilter(j)->GetHandleRect());
    if (alone) upper = i;
  }
  ASSERT_GE(upper, 15);
  Redraw();
  auto white = [](COLORREF c) { return c == RGB(255, 255, 255); };
  EXPECT_GT(CountPixels(graph, eq->GetFilter(4)->GetHandleRect(), white), 0);
  EXPECT_EQ(CountPixels(graph, eq->GetFilter(upper)->GetHandleRect(), white), 0);  // drawn without a number
  POINT pu = Centre(eq->GetFilter(upper)->GetHandleRect());
  const int moves = DispatchedCount(graph.m_hWnd, WM_MOUSEMOVE);
  MoveTo(graph, pu.x, pu.y);
  EXPECT_TRUE(PumpUntilHolds("the move onto the upper band handled",
                             [&] { return DispatchedCount(graph.m_hWnd, WM_MOUSEMOVE) > moves; }));
  EXPECT_EQ(graph.GetSelBand(), nullptr);  // and not to be picked
  POINT b5 = Centre(eq->GetFilter(4)->GetHandleRect());
  MoveTo(graph, b5.x, b5.y);
  EXPECT_TRUE(PumpUntilHolds("a band picked at band 5's handle", [&] { return graph.GetSelBand() != nullptr; }));
  // The first of the fifteen whose handle holds the point is picked.
  ASSERT_NE(graph.GetSelBand(), nullptr);
  EXPECT_LE(graph.GetEditItem(), 4);
  EXPECT_TRUE(graph.GetSelBand()->GetHandleRect().PtInRect(b5));
}

// ---- visibility strip -------------------------------------------------------------

TEST_F(Graphs, StripTogglesFlipTheShowFlagsAndReloadOnlyForOtherOutputs) {
  const int before = s_page.nReloads;
  const RECT plot = graph.GetPlotRect();
  const int greyBefore = CountPixels(graph, plot, IsGrey);
  CBitButton &ch5 = s_strip->Toggle(4);
  MoveToCentre(ch5);
  LeftDown();
  LeftUp();
  EXPECT_TRUE(PumpUntilHolds("output 5 shown in grey after one reload", [&] {
    return g_bCurveShow[4] == 1 && ch5.GetCheck() && s_page.nReloads == before + 1 &&
           CountPixels(graph, plot, IsGrey) > greyBefore + 300;
  }));
  EXPECT_EQ(g_bCurveShow[4], 1);
  EXPECT_TRUE(ch5.GetCheck());
  EXPECT_EQ(s_page.nReloads, before + 1);
  EXPECT_GT(CountPixels(graph, plot, IsGrey), greyBefore + 300);  // output 5 in grey

  CBitButton &ch1 = s_strip->Toggle(0);  // the current output: no reload
  MoveToCentre(ch1);
  LeftDown();
  LeftUp();
  EXPECT_TRUE(PumpUntilHolds("output 1's toggle on", [&] { return g_bCurveShow[0] == 1 && ch1.GetCheck(); }));
  EXPECT_EQ(g_bCurveShow[0], 1);
  EXPECT_EQ(s_page.nReloads, before + 1);
  // Enter and Escape leave the strip as it is.
  ch1.SetFocus();
  const int keyUps = DispatchedCount(ch1.m_hWnd, WM_KEYUP);
  KeyPress(VK_ESCAPE);
  KeyPress(VK_RETURN);
  EXPECT_TRUE(PumpUntilHolds("both keys handled to their release",
                             [&] { return DispatchedCount(ch1.m_hWnd, WM_KEYUP) >= keyUps + 2; }));
  EXPECT_TRUE(s_strip->IsWindowVisible());
  EXPECT_EQ(g_bCurveShow[0], 1);
  EXPECT_TRUE(ch1.GetCheck());

  MoveToCentre(ch5);
  LeftDown();
  LeftUp();
  EXPECT_TRUE(PumpUntilHolds("output 5's toggle off", [&] { return g_bCurveShow[4] == 0 && !ch5.GetCheck(); }));
  PumpOnce();  // the repaint the screenshot shows
  EXPECT_EQ(g_bCurveShow[4], 0);
  EXPECT_FALSE(ch5.GetCheck());
  EXPECT_TRUE(SaveWindowPng(owner.m_hWnd, ScreenshotPath("graph_strip.png").c_str()));
}

// ---- dynamics graph ---------------------------------------------------------------

// Without linked threshold fields (the system dialog links its own) a drag would store
// nothing: the knee stays where the output's value puts it.
TEST_F(Graphs, DynamicsKneeStaysWithoutLinkedFields) {
  CCOM_EXT_LIMStatic &lim = *s_lim;
  data->GetOutput(2)->SetLimit(300, 10, 10);
  lim.RecalcLayout();
  lim.SetGraphType(LIMSTATIC_TYPE_LIMITER);
  lim.SetChannelArray(data.get());
  lim.SelectChannel(2);
  const CRect plot = lim.GetPlotRect();
  RECT k = lim.GetHandleRect();
  POINT knee{(k.left + k.right) / 2, (k.top + k.bottom) / 2};
  EXPECT_TRUE(PumpUntilHolds("the knee drawn", [&] { return CountPixels(lim, k, IsYellow) > 0; }));
  EXPECT_GT(CountPixels(lim, k, IsYellow), 0);
  MoveTo(lim, knee.x, knee.y);
  MoveTo(lim, knee.x + 1, knee.y);
  const HCURSOR diagonal = ::LoadCursorW(nullptr, IDC_SIZENESW);
  EXPECT_TRUE(PumpUntilHolds("the knee hot with the diagonal cursor",
                             [&] { return lim.IsHover() && ::GetCursor() == diagonal; }));
  EXPECT_TRUE(lim.IsHover());
  EXPECT_EQ(::GetCursor(), diagonal);
  LeftDown();
  EXPECT_TRUE(PumpUntilHolds("the knee drag begun", [&] { return lim.IsDragging() != FALSE; }));
  DragPath(lim, knee, POINT{knee.x + 40, plot.top - 30});
  DragPath(lim, POINT{knee.x + 40, plot.top - 30}, POINT{knee.x, plot.bottom - 60});
  LeftUp();
  EXPECT_TRUE(PumpUntilHolds("the knee drag ended", [&] { return !lim.IsDragging(); }));
  EXPECT_EQ(lim.GetThreshold(), 300);
  const RECT k2 = lim.GetHandleRect();
  EXPECT_TRUE(EqualRect(&k, &k2));
  lim.Invalidate();
  EXPECT_TRUE(PumpUntilHolds("the knee drawn again", [&] { return CountPixels(lim, k2, IsYellow) > 0; }));
  EXPECT_GT(CountPixels(lim, k2, IsYellow), 0);  // drawn where the output's value is
  EXPECT_EQ(data->GetOutput(2)->GetLimitThreshold(), 300);
  lim.SelectChannel(12);  // no such output: scales and grid, no curve
  EXPECT_EQ(CountPixels(lim, lim.GetPlotRect(), IsYellow), 0);
  lim.SelectChannel(2);
  EXPECT_TRUE(SaveWindowPng(lim.m_hWnd, ScreenshotPath("dynamics.png").c_str()));
}

}  // namespace
