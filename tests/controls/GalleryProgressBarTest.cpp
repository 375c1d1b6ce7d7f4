// The gradient progress bar in the gallery.
#include "tests/controls/GalleryFixture.h"

namespace {

// ---- gradient progress bar ----------------------------------------------------------

TEST_F(Gallery, ProgressBarShowsItsPositionAndPercentText) {
  CGradientProgressCtrl &pct = dlg.m_progressPct;
  CRect r;
  pct.GetClientRect(&r);
  EXPECT_EQ(pct.GetPos(), 0);
  EXPECT_EQ(PixelOf(pct, 2, r.Height() / 2), pct.GetBackColour());
  EXPECT_TRUE(pct.SetPos(55));
  PumpOnce();  // the position it posted to itself
  EXPECT_EQ(pct.GetPos(), 55);
  EXPECT_TRUE(IsRed(PixelOf(pct, 0, 1)));
  EXPECT_EQ(PixelOf(pct, r.Width() - 3, 1), pct.GetBackColour());
  EXPECT_GT(CountPixels(pct, IsBlack), 10);  // "50.00 %"
  pct.SetPos(500);
  PumpOnce();  // the position it posted to itself
  EXPECT_EQ(pct.GetPos(), 110);
  COLORREF end = PixelOf(pct, r.Width() - 2, 1);
  EXPECT_GT(GetBValue(end), 200);
  EXPECT_LT(GetRValue(end), 40);
  pct.SetPos(-5);
  PumpOnce();  // the position it posted to itself
  EXPECT_EQ(pct.GetPos(), -5);
  EXPECT_EQ(PixelOf(pct, 2, r.Height() / 2), pct.GetBackColour());
  EXPECT_EQ(CountPixels(pct, IsBlack), 0);

  CGradientProgressCtrl &plain = dlg.m_progress;
  plain.SetPos(55);
  PumpOnce();  // the position it posted to itself
  PixelOf(plain, 0, 0);
  EXPECT_EQ(CountPixels(plain, IsBlack), 0);  // no percentage without the flag
  plain.SetRange(0, 20);
  EXPECT_EQ(plain.GetPos(), 0);
}

struct ProgressJob {
  CGradientProgressCtrl *bar;
};

DWORD WINAPI MoveBarToTheEnd(LPVOID p) {
  auto *j = static_cast<ProgressJob *>(p);
  for (int i = 1; i <= j->bar->GetUpper(); ++i) j->bar->SetPos(i);
  return 0;
}

TEST_F(Gallery, ProgressBarMovesFromAWorkerThread) {
  CGradientProgressCtrl &pct = dlg.m_progressPct;
  ProgressJob job{&pct};
  HANDLE t = ::CreateThread(nullptr, 0, &MoveBarToTheEnd, &job, 0, nullptr);
  ASSERT_TRUE(t);
  // The worker never waits for the window: it ends while this thread pumps nothing.
  EXPECT_EQ(::WaitForSingleObject(t, kGuiWaitMs), WAIT_OBJECT_0) << "the worker did not end";
  ::CloseHandle(t);
  EXPECT_TRUE(PumpUntilHolds("the bar at its end", [&] { return pct.GetPos() == 110; }));
  EXPECT_EQ(pct.GetPos(), 110);
}

}  // namespace
