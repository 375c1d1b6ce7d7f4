// The output page's level fader dragged through the display (press, moves, release as
// xdotool sends them): a drag of a known number of pixels moves the level by the scale its
// layout gives (0..600 over its travel, never more than 10 codes a pixel), in the field,
// in the program, in the frames the simulator received and in what it holds.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/controls/XServer.h"
#include "tests/pages/OutputViewFixture.h"
#include "tests/pages/SliderLayout.h"

CMVR512App theApp;

namespace {

using namespace slider_layout;

class LevelFaderDragTest : public OutputViewFixture {
protected:
  LevelFaderDragTest() : OutputViewFixture("TK57EditorLevelFaderDragTest") {}

  std::string Shown() { return Page().m_LevelEdit.GetWindowText().str(); }
  static std::string LevelText(int nCode) {
    char sz[32];
    snprintf(sz, sizeof(sz), "%.1fdB", nCode * 0.1 - 60.0);
    return sz;
  }
  int DeviceLevel() {
    int n = -1;
    m_Server.WithDevice([&](CSimDevice &d) { n = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, 0))->wLevel; });
    return n;
  }

  // A press on the thumb's centre, moves of nStep pixels along the fader to nPixels from
  // there (up when negative), and a release, all through the display; each step is taken
  // by the program before the next goes.
  ::testing::AssertionResult DragThumb(int nPixels, int nStep) {
    CBitmapSlider &s = Page().m_LevelSlider;
    CRect rc;
    s.GetClientRect(&rc);
    POINT pt = {rc.Width() / 2, s.PositionToPixel(s.GetRawPos())};
    s.ClientToScreen(&pt);
    std::string strWhy;
    if (!xserver::WaitShownOnTopAt(s.GetSafeHwnd(), pt, &strWhy))
      return ::testing::AssertionFailure() << "the fader is not on top at its thumb: " << strWhy;
    if (!xserver::Xdo("mousedown 1"))
      return ::testing::AssertionFailure() << "no press";
    const int nRaw = s.GetRawPos();
    ::testing::AssertionResult r = WaitFor([&] { return s.IsDragging() != 0 || s.GetRawPos() != nRaw; }, 30000,
                                           "the press on the thumb taken");
    POINT now = {};
    ::GetCursorPos(&now);
    printf("pressed at %ld,%ld (thumb centre %ld,%ld): dragging %d, position %d -> %d, capture %p\n", now.x, now.y,
           pt.x, pt.y, s.IsDragging(), nRaw, s.GetRawPos(), static_cast<void *>(::GetCapture()));
    if (r && !s.IsDragging())
      return ::testing::AssertionFailure() << "the press was not on the thumb";
    const int nSign = nPixels < 0 ? -1 : 1;
    for (int d = nStep; r && d - nStep < nSign * nPixels; d += nStep) {
      const POINT to = {pt.x, pt.y + nSign * (d < nSign * nPixels ? d : nSign * nPixels)};
      if (!xserver::Xdo("mousemove " + std::to_string(to.x) + " " + std::to_string(to.y)))
        return ::testing::AssertionFailure() << "no move";
      r = WaitFor([&] {
        POINT now;
        return ::GetCursorPos(&now) && now.x == to.x && now.y == to.y;
      }, 30000, "the move taken");
      PumpOnce();  // the move taken before the next; the release carries the drag's value
    }
    if (!xserver::Xdo("mouseup 1"))
      return ::testing::AssertionFailure() << "no release";
    return r ? WaitFor([&] { return !s.IsDragging(); }, 30000, "the release taken") : r;
  }
};

TEST_F(LevelFaderDragTest, ADragOfSomePixelsMovesTheLevelByTheLayoutsScale) {
  ASSERT_TRUE(WaitIdle());
  CBitmapSlider &s = Page().m_LevelSlider;
  const RECT rcLayout = TemplateRect(COutputDlg::IDD, IDC_LEVEL_SLIDER);
  const int nTravel = TravelOfTemplate(s, rcLayout, true);
  ASSERT_GT(nTravel, 0);
  const double dPerPixel = 600.0 / nTravel;
  printf("layout: %ld pixels long, travel %d, %.2f codes a pixel; the fader travels %d\n",
         rcLayout.bottom - rcLayout.top, nTravel, dPerPixel, Travel(s));
  const int nBefore = Out(0)->GetLevel();
  ASSERT_EQ(nBefore, DeviceLevel());
  ASSERT_EQ(LevelText(nBefore), Shown());

  // The fader's top end is 0 dB, its lower end off, as every vertical fader has its largest
  // value at the top: down is quieter, up louder.
  for (int nPixels : {6, -12}) {
    const int nStart = Out(0)->GetLevel();
    const size_t nMark = Mark();
    ASSERT_TRUE(DragThumb(nPixels, 3)) << nPixels << " pixels";
    ASSERT_TRUE(WaitQuiet());
    const int nMoved = Out(0)->GetLevel() - nStart;
    printf("a drag of %d pixels: %d -> %d (%d codes)\n", nPixels, nStart, Out(0)->GetLevel(), nMoved);
    EXPECT_NEAR(-nPixels * dPerPixel, nMoved, dPerPixel + 1) << nPixels << " pixels";
    EXPECT_LE(std::abs(nMoved), 10 * std::abs(nPixels)) << nPixels << " pixels";
    EXPECT_EQ(Out(0)->GetLevel(), s.GetPos());
    EXPECT_EQ(LevelText(Out(0)->GetLevel()), Shown()) << "the field";
    EXPECT_EQ(Out(0)->GetLevel(), DeviceLevel()) << "the processor";
    const std::vector<std::string> sent = KeysSince(nMark);
    EXPECT_FALSE(sent.empty()) << "no frame went out";
    for (const std::string &k : sent)
      printf("  sent %s\n", k.c_str());
  }
  ExpectImagesEqual();
}

// The wheel turned up over the fader raises the level by a step, at the processor too.
TEST_F(LevelFaderDragTest, TheWheelTurnedUpOverTheFaderRaisesTheLevel) {
  ASSERT_TRUE(WaitIdle());
  CBitmapSlider &s = Page().m_LevelSlider;
  ASSERT_TRUE(DragThumb(0, 1));  // a click on the thumb, the pointer left there: the fader is the user's
  ASSERT_TRUE(WaitQuiet());
  const int nStart = Out(0)->GetLevel();
  for (int nTurn = 1; nTurn <= 2; ++nTurn) {
    ASSERT_TRUE(xserver::Xdo("click 4"));  // the wheel up, one notch
    EXPECT_TRUE(WaitFor([&] { return Out(0)->GetLevel() != nStart + nTurn - 1; }, 30000, "the level to move"));
    ASSERT_TRUE(WaitQuiet());
    EXPECT_EQ(nStart + nTurn, Out(0)->GetLevel()) << "notch " << nTurn;
    EXPECT_EQ(Out(0)->GetLevel(), s.GetPos());
    EXPECT_EQ(LevelText(Out(0)->GetLevel()), Shown()) << "the field";
    EXPECT_EQ(Out(0)->GetLevel(), DeviceLevel()) << "the processor";
  }
}

}  // namespace
