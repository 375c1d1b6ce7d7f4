// The bitmap sliders in the gallery.
#include "tests/controls/GalleryFixture.h"

namespace {

// ---- bitmap slider ---------------------------------------------------------------

TEST_F(Gallery, SliderDragReportsMovingAtMostEvery50msAndMovedAtTheRelease) {
  CBitmapSlider &s = dlg.m_sliderV;
  ASSERT_EQ(s.GetRawPos(), 120);  // value 200 in mode 10
  CRect r;
  s.GetClientRect(&r);
  // Its control's size (16 x 104 units, in the dialog font's units): the 24 x 160 channel
  // fits it.
  RECT units{0, 0, 16, 104};
  ::MapDialogRect(dlg.m_hWnd, &units);
  EXPECT_EQ(r.Width(), units.right);
  EXPECT_EQ(r.Height(), units.bottom);
  const int x = r.Width() / 2, y = s.PositionToPixel(s.GetRawPos());
  MoveTo(s, x, y);
  LeftDown();
  EXPECT_TRUE(PumpUntilHolds("the drag begun", [&] { return s.IsDragging() != FALSE; }));
  EXPECT_TRUE(s.IsDragging());
  const DWORD dragStart = ::GetTickCount();
  auto movingReports = [&] { return dlg.Reports(WM_SLIDER_MOVING).size(); };
  for (int i = 1; i <= 25; ++i) {
    MoveTo(s, x, y + i * 2);
    Pump(12);  // a hand's pace, so that ticks fall within the drag
    // A tick reports each half of the drag.
    if (i == 12) {
      EXPECT_TRUE(PumpUntilHolds("a tick's report in the drag", [&] { return movingReports() >= 2; }));
    }
  }
  EXPECT_TRUE(PumpUntilHolds("a tick's report late in the drag", [&] { return movingReports() >= 3; }));
  const DWORD dragTime = ::GetTickCount() - dragStart;
  LeftUp();
  EXPECT_TRUE(PumpUntilHolds("the release report", [&] { return !dlg.Reports(WM_SLIDER_MOVED).empty(); }));
  const int pos = s.GetRawPos();
  EXPECT_GT(pos, 150);
  EXPECT_EQ(s.GetPos(), 240 - pos + 80);

  auto moving = dlg.Reports(WM_SLIDER_MOVING);
  auto moved = dlg.Reports(WM_SLIDER_MOVED);
  // One report for the focus, then at most one per 50 ms tick of the drag (a late
  // tick can arrive close to the next one, so the count is what is checked).
  ASSERT_GE(moving.size(), 3u);
  EXPECT_LE(moving.size() - 1, dragTime / 50 + 2) << dragTime;
  for (const GalleryReport &r : moving) EXPECT_EQ(r.wParam, static_cast<WPARAM>(IDC_GAL_VSLIDER));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].lParam, pos);
  EXPECT_GT(moved[0].tick, moving[0].tick);  // focus report first, release report last
}

TEST_F(Gallery, SliderPressAwayFromTheThumbStepsOnceTowardThePress) {
  CBitmapSlider &s = dlg.m_sliderV;
  CRect r;
  s.GetClientRect(&r);
  MoveTo(s, r.Width() / 2, r.Height() - 8);
  LeftDown();
  PumpOnce();
  MoveTo(s, r.Width() / 2, r.Height() - 2);  // holding and moving does not drag
  LeftUp();
  EXPECT_TRUE(PumpUntilHolds("the release report", [&] { return !dlg.Reports(WM_SLIDER_MOVED).empty(); }));
  EXPECT_EQ(s.GetRawPos(), 121);
  auto moved = dlg.Reports(WM_SLIDER_MOVED);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].lParam, 121);
}

TEST_F(Gallery, SliderKeysAndWheelPostMoved) {
  CBitmapSlider &s = dlg.m_sliderV;
  s.SetFocus();
  PumpOnce();
  EXPECT_TRUE(s.IsActive());
  dlg.m_reports.clear();
  auto movedReports = [&] { return dlg.Reports(WM_SLIDER_MOVED).size(); };
  Key(VK_END);
  EXPECT_TRUE(PumpUntilHolds("End handled", [&] { return movedReports() >= 1; }));
  EXPECT_EQ(s.GetRawPos(), 240);
  EXPECT_EQ(s.GetPos(), 80);
  Key(VK_PRIOR);
  EXPECT_TRUE(PumpUntilHolds("Page Up handled", [&] { return movedReports() >= 2; }));
  EXPECT_EQ(s.GetRawPos(), 227);
  Key(VK_UP);
  EXPECT_TRUE(PumpUntilHolds("Up handled", [&] { return movedReports() >= 3; }));
  EXPECT_EQ(s.GetRawPos(), 226);
  MoveToCentre(s);
  Wheel(120);  // up on a vertical slider is toward the top
  EXPECT_TRUE(PumpUntilHolds("a wheel notch handled", [&] { return movedReports() >= 4; }));
  EXPECT_EQ(s.GetRawPos(), 225);
  Wheel(60);  // not a whole notch: no step, still a report
  EXPECT_TRUE(PumpUntilHolds("half a notch handled", [&] { return movedReports() >= 5; }));
  EXPECT_EQ(s.GetRawPos(), 225);
  auto moved = dlg.Reports(WM_SLIDER_MOVED);
  ASSERT_EQ(moved.size(), 5u);
  EXPECT_EQ(moved[0].lParam, 240);
  EXPECT_EQ(moved[4].lParam, 225);

  s.Enable(FALSE);  // a disabled slider ignores keys and presses
  dlg.m_reports.clear();
  const int ups = DispatchedCount(s.m_hWnd, WM_LBUTTONUP);
  Key(VK_HOME);
  LeftDown();
  LeftUp();
  // Handled to the release, which comes after the key.
  EXPECT_TRUE(PumpUntilDispatched(s.m_hWnd, WM_LBUTTONUP, ups + 1));
  EXPECT_EQ(s.GetRawPos(), 225);
  EXPECT_TRUE(dlg.Reports(WM_SLIDER_MOVED).empty());
}

TEST_F(Gallery, SliderFrequencyModesReadTheModelsGrid) {
  CBitmapSlider &gain = dlg.m_sliderV;  // mode 10: frequencies only repaint
  gain.SetFrequency(1000);
  EXPECT_EQ(gain.GetRawPos(), 120);
  CBitmapSlider &s = dlg.m_sliderH;
  s.SetValueMode(1);
  s.SetRange(10, 240);  // the minimum is always 0
  s.SetFrequency(1000);
  EXPECT_EQ(s.GetRawPos(), 240 - 136);
  EXPECT_EQ(s.GetFrequency(), 1000);
  s.SetRawPos(136);
  EXPECT_EQ(s.GetFrequency(), 409);  // grid point 105: position 136 reads as 135
  EXPECT_EQ(s.GetRawPos(), 135);
  s.SetValueMode(2);
  s.SetRange(0, 48);
  s.SetFrequency(20000);
  EXPECT_EQ(s.GetRawPos(), 0);
  EXPECT_EQ(s.GetFrequency(), 20000);
  s.SetFrequency(19);
  EXPECT_EQ(s.GetRawPos(), 48);  // clamped to the range
}

TEST_F(Gallery, HorizontalSliderMapsValuesAndClampsRawPositions) {
  CBitmapSlider &s = dlg.m_sliderH;
  EXPECT_EQ(s.GetRawPos(), 30);  // mode 33: position = value
  EXPECT_TRUE(s.SetBitmapThumb(IDB_GAL_HTHUMB));  // already loaded: nothing to do
  EXPECT_TRUE(s.HasThumb());
  EXPECT_FALSE(s.SetBitmapThumb(4299));  // a missing thumb: none
  EXPECT_FALSE(s.HasThumb());
  // The id loaded before the failure is loaded again, not taken as still there.
  EXPECT_TRUE(s.SetBitmapThumb(IDB_GAL_HTHUMB, 0, TRUE, RGB(255, 0, 255)));
  EXPECT_TRUE(s.HasThumb());
  EXPECT_FALSE(s.SetBitmapChannel(4299));         // a missing bitmap: no channel
  EXPECT_TRUE(s.SetBitmapChannel(IDB_GAL_HCHANNEL));
  s.SetRawPos(130);
  EXPECT_EQ(s.GetRawPos(), 100);
  s.SetFocus();
  PumpOnce();
  Key(VK_LEFT);
  EXPECT_TRUE(PumpUntilHolds("Left handled", [&] { return s.GetRawPos() == 99; }));
  EXPECT_EQ(s.GetRawPos(), 99);
  EXPECT_EQ(s.GetPos(), 99);
}

// Sliders of the same transparent faces share one copy of each face and its mask: a slider
// made after another one with those faces has gone paints exactly as that one did.
TEST_F(Gallery, SliderMadeAfterAnotherWithTheSameFacesWentPaintsAsItDid) {
  CRect r;
  dlg.m_sliderV.GetWindowRect(&r);
  dlg.ScreenToClient(&r);
  r.OffsetRect(r.Width() + 4, 0);
  auto paint = [&](CBitmapSlider &s) {
    EXPECT_TRUE(s.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, r, &dlg, 4998));
    EXPECT_TRUE(s.SetBitmapChannel(IDB_GAL_VCHANNEL, IDB_GAL_VCHANNEL_ACTIVE));
    EXPECT_TRUE(s.SetBitmapThumb(IDB_GAL_VTHUMB, IDB_GAL_VTHUMB_ACTIVE, TRUE, RGB(255, 0, 255)));
    s.SetRange(0, 240);
    s.SetPos(120);
    s.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    std::vector<COLORREF> all;
    const int nKey = CountPixels(s, [&](COLORREF c) {
      all.push_back(c);
      return c == RGB(255, 0, 255);
    });
    EXPECT_EQ(nKey, 0) << "the thumb's key colour shows";
    s.DestroyWindow();
    PumpOnce();  // the dialog paints the place again
    return all;
  };
  CBitmapSlider first, second;
  const std::vector<COLORREF> firstPixels = paint(first);
  EXPECT_TRUE(paint(second) == firstPixels) << "the second slider paints otherwise";
}

}  // namespace
