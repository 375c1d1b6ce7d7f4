// Handle geometry and drags on a 600 x 300 plot (the control adds 40 left and 10 top).
#include "ChannelTestUtil.h"

#include "model/Conversions.h"
#include "model/EqResponse.h"
#include "model/Filter.h"
#include "model/LinkedSlider.h"

namespace {

const int kW = 600, kH = 300;

// Stands in for the slider tied to a band and keeps each frequency and position it is sent, in
// order, so a test can look at the latest one.
class RecordingSlider : public CLinkedSlider {
public:
  void SetFrequency(int nFreq) override { freqs.push_back(nFreq); }
  void SetPos(int nPos) override { positions.push_back(nPos); }
  std::vector<int> freqs, positions;
};

class FilterHandlesTest : public ModelStateTest {
protected:
  void SetUp() override {
    ModelStateTest::SetUp();
    // Must follow the base SetUp, which clears the flag; the base TearDown clears it again.
    g_bDevOnline = 1;
  }
  // A band at f with the drag grabbed at the handle's centre.
  void MakeBand(CFilter &b, int nFreq, int nKind = EQ_KIND_PEAKING) {
    b.SetKind(nKind);
    b.SetSlope(0, FALSE);
    b.SetIndex(10);
    b.SetFreq(nFreq, FALSE);
    // Code 260 is +6 dB, the gain from which the drags in these tests start.
    b.SetGainCode(260);
    b.SetGraphRect(CRect(0, 0, kW, kH));
    // Comes last: the handle's place depends on the frequency, the gain and the plot size set
    // above.
    b.BeginDrag(b.GetHandleRect().CenterPoint());
  }
  void MakeCut(CFilter &f, int nKind, int nFreq, int nRule) {
    f.SetLayoutMode(0);
    f.SetKind(nKind);
    f.SetChannelKind(nRule);
    f.SetFreq(nFreq, FALSE);
    f.SetGraphRect(CRect(0, 0, kW, kH));
    // The grab needs the final frequency and plot size, so a test that wants a new start calls
    // MakeCut again.
    f.BeginDrag(f.GetHandleRect().CenterPoint());
  }
  static CPoint At(int nFreq, double dDb) {
    // The plot's own coordinates start at 0; the 40 and 10 shift them to the control's, which the
    // drag calls expect.
    return CPoint(FreqToGraphX(nFreq, kW) + 40, DbToGraphY(dDb, kH) + 10);
  }
};

TEST_F(FilterHandlesTest, BandDragToTheTopReadsTwelveDecibelsAndAlwaysReports) {
  CFilter b;
  RecordingSlider slider;
  MakeBand(b, 1000);
  b.SetLinkedCtrl(&slider);
  b.SetDirty(FALSE);
  // Row 0 lies above the plot. From +6 dB the pointer rises about 85 pixels, or 6.8 dB at 0.08 dB
  // a pixel, and the sum is cut to 12.
  EXPECT_TRUE(b.DragHandle(CPoint(At(1000, 0).x, 0)));
  EXPECT_DOUBLE_EQ(b.GetGain(), 12.0);
  EXPECT_TRUE(b.IsDirty());
  // Still pinned at the top: no movement, still a change.
  EXPECT_TRUE(b.DragHandle(CPoint(At(1000, 0).x, 0)));
  // The slider is sent the gain code: 200 + 12 * 10 = 320.
  EXPECT_EQ(slider.positions.back(), 320);
}

// 24 dB over the plot's height: a quarter of it down from +6 dB is 0 dB, flat as when typed.
TEST_F(FilterHandlesTest, BandDragByAQuarterOfThePlotMovesSixDecibels) {
  CFilter b;
  MakeBand(b, 1000);
  // The same point MakeBand grabbed; it has to be read before the drag moves the handle.
  const CPoint press = b.GetHandleRect().CenterPoint();
  b.DragHandle(CPoint(press.x, press.y + kH / 4));
  EXPECT_EQ(b.GetGainCode(), 200);
  EXPECT_TRUE(b.IsOff());
  // Measured from the press, not from the previous position: 300 / 8 is 37 whole pixels, about 3
  // dB below +6, hence code 230.
  b.DragHandle(CPoint(press.x, press.y + kH / 8));
  EXPECT_EQ(b.GetGainCode(), 230);
  EXPECT_FALSE(b.IsOff());
}

TEST_F(FilterHandlesTest, ShelvesStayOnTheirSideOfTwoKilohertz) {
  CFilter lo, hi;
  MakeBand(lo, 100, EQ_KIND_LOW_SHELF);
  lo.DragHandle(At(5000, 3));
  EXPECT_EQ(lo.GetFreq(), 2000);
  MakeBand(hi, 10000, EQ_KIND_HIGH_SHELF);
  hi.DragHandle(At(500, 3));
  EXPECT_EQ(hi.GetFreq(), 2000);
}

TEST_F(FilterHandlesTest, LockedBandMovesOnlyItsGain) {
  CFilter b;
  MakeBand(b, 1000);
  // Locked after the grab, and the drag must still obey it: the frequency stays while the gain
  // follows the pointer.
  b.SetFreqLock(TRUE);
  b.DragHandle(At(4000, -6));
  EXPECT_EQ(b.GetFreq(), 1000);
  EXPECT_NEAR(b.GetGain(), -6.0, 0.6);
}

// The band edge follows the pointer: one octave further out is two octaves wider.
TEST_F(FilterHandlesTest, WidthHandleOneOctaveOutGivesTwoOctavesMore) {
  // The plot spreads three decades over 600 pixels, so an octave is 200 * log10(2), about 60.2;
  // adding 0.5 before the cast rounds it to 60.
  const int nOctave = static_cast<int>(FreqToGraphXf(2000, kW) - FreqToGraphXf(1000, kW) + 0.5);
  for (bool bLeft : {false, true}) {
    CFilter b;
    MakeBand(b, 1000);
    ASSERT_EQ(b.GetBandwidthStep(), 42);
    (bLeft ? b.SetLeftDragged(TRUE) : b.SetRightDragged(TRUE));
    const CPoint press = (bLeft ? b.GetLeftWidthRect() : b.GetRightWidthRect()).CenterPoint();
    b.BeginBandwidthDrag(press);
    EXPECT_TRUE(b.DragBandwidth(CPoint(press.x + (bLeft ? -nOctave : nOctave), 100))) << bLeft;
    // Two octaves are 200 steps on top of 42. The tolerance of 1 takes up the rounding of the
    // octave to whole pixels.
    EXPECT_NEAR(b.GetBandwidthStep(), 242, 1) << bLeft;
    // Far beyond either edge of the plot the width stops at its last step, 295.
    b.DragBandwidth(CPoint(bLeft ? -400 : kW + 400, 100));
    EXPECT_EQ(b.GetBandwidthStep(), 295) << bLeft;
  }
}

TEST_F(FilterHandlesTest, HighPassDraggedToTheLeftEdgeGoesOutOfCircuit) {
  CFilter hp;
  MakeCut(hp, EQ_KIND_HIGH_PASS, 300, 12);
  // Column 10 is left of the plot, which starts at 40, so the frequency ends at the bottom of the
  // range, 20 Hz.
  EXPECT_TRUE(hp.DragCutoff(CPoint(10, 200), 5000));
  EXPECT_EQ(hp.GetFreq(), 20);
  // At 20 Hz the high-pass must be without effect: exactly 0 dB at each grid point, not merely
  // close to it.
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    ASSERT_EQ(hp.GetResponse()[i], 0.0);
}

TEST_F(FilterHandlesTest, CutFiltersStopAtEachOther) {
  CFilter hp, lp;
  MakeCut(hp, EQ_KIND_HIGH_PASS, 300, 12);
  // The second argument is the limit set by the other filter: a ceiling for the high-pass here, a
  // floor for the low-pass below.
  EXPECT_TRUE(hp.DragCutoff(At(12000, 0), 5000));
  EXPECT_EQ(hp.GetFreq(), 5000);

  MakeCut(lp, EQ_KIND_LOW_PASS, 5000, 12);
  EXPECT_TRUE(lp.DragCutoff(At(50, 0), 200));
  EXPECT_EQ(lp.GetFreq(), 200);
  // Away from the other filter the limit does not bind: past the right edge the low-pass reaches
  // 20 kHz and its response becomes flat.
  lp.DragCutoff(CPoint(kW + 200, 0), 200);
  EXPECT_EQ(lp.GetFreq(), 20000);
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    ASSERT_EQ(lp.GetResponse()[i], 0.0);
}

TEST_F(FilterHandlesTest, TweeterRuleLetsTheHighPassReachTwentyKilohertz) {
  CFilter hp;
  MakeCut(hp, EQ_KIND_HIGH_PASS, 2200, 11);
  // Past the right edge, rule 11 lets the filter pass the limit of 5000. Inside the plot, as in
  // the second drag to 8000 Hz, the limit still holds.
  EXPECT_TRUE(hp.DragCutoff(CPoint(kW + 100, 0), 5000));
  EXPECT_EQ(hp.GetFreq(), 20000);
  MakeCut(hp, EQ_KIND_HIGH_PASS, 2200, 11);
  hp.DragCutoff(At(8000, 0), 5000);
  EXPECT_EQ(hp.GetFreq(), 5000);
}

TEST_F(FilterHandlesTest, OnlyTheLowBandsMayPutTheirHandleLeftOfThePlot) {
  CFilter low, high;
  low.SetIndex(0);
  high.SetIndex(9);
  for (CFilter *b : {&low, &high}) {
    b->SetFreq(20, FALSE);
    b->SetGraphRect(CRect(0, 0, kW, kH));
  }
  // At 20 Hz the handle's centre is on the plot's left edge, column 40, and its left side 8 pixels
  // further out. Band 9 is pushed back to begin at 40.
  EXPECT_EQ(low.GetHandleRect().left, 40 - 8);
  EXPECT_EQ(high.GetHandleRect().left, 40);
}

TEST_F(FilterHandlesTest, DragsOnAGraphWithoutSizeChangeNothing) {
  CFilter b, hp;
  b.SetFreq(1000, FALSE);
  hp.SetLayoutMode(0);
  hp.SetKind(EQ_KIND_HIGH_PASS);
  // Neither filter was given a plot rectangle, so pointer positions cannot be turned into
  // frequencies; both drags must report no change.
  EXPECT_FALSE(b.DragHandle(CPoint(100, 100)));
  EXPECT_FALSE(hp.DragCutoff(CPoint(100, 100), 5000));
  EXPECT_EQ(b.GetFreq(), 1000);
}

}  // namespace
