// A drag moves a value only along the axis the pointer left the press on, by the pointer's
// distance from the press: on a 600 x 300 plot (the control adds 40 left and 10 top), a
// grab alone, or a move along the other axis, keeps frequency, gain code and bandwidth
// exactly and marks nothing.
#include "ChannelTestUtil.h"

#include "model/Conversions.h"
#include "model/EqResponse.h"
#include "model/Filter.h"

#include <cmath>

namespace {

const int kGraphW = 600, kGraphH = 300;

struct Band {
  int nKind, nFreq, nGainCode;
  BOOL bLocked, bBypassed;
};

// Frequencies and gains whose handles' pixels round away from them, at the plot's ends too.
const Band kBands[] = {
    {EQ_KIND_PEAKING, 1000, 249, FALSE, FALSE}, {EQ_KIND_PEAKING, 31, 151, FALSE, FALSE},
    {EQ_KIND_PEAKING, 12345, 320, FALSE, FALSE}, {EQ_KIND_PEAKING, 20000, 80, FALSE, FALSE},
    {EQ_KIND_PEAKING, 20, 0, FALSE, FALSE},      {EQ_KIND_PEAKING, 777, 205, TRUE, FALSE},
    {EQ_KIND_PEAKING, 2500, 260, FALSE, TRUE},   {EQ_KIND_LOW_SHELF, 120, 233, FALSE, FALSE},
    {EQ_KIND_HIGH_SHELF, 8000, 171, FALSE, FALSE},
};

class FilterDragAxesTest : public ModelStateTest {
protected:
  void SetUp() override {
    ModelStateTest::SetUp();
    g_bDevOnline = 1;
  }
  static void Make(CFilter &b, const Band &band) {
    b.SetIndex(10);
    b.SetBandType(band.nKind == EQ_KIND_LOW_SHELF ? 1 : band.nKind == EQ_KIND_HIGH_SHELF ? 3 : 0);
    b.SetFreq(band.nFreq, FALSE);
    b.SetGainCode(band.nGainCode);
    b.SetBandwidthStep(57);
    b.SetGraphRect(CRect(0, 0, kGraphW, kGraphH));
    b.SetFreqLock(band.bLocked);
    if (band.bBypassed)
      b.SetAllBypass(TRUE);
    b.SetDirty(FALSE);
  }
  // Pressed off the handle's centre, as a hand presses.
  static CPoint Press(CFilter &b) {
    const CPoint c = b.GetHandleRect().CenterPoint();
    const CPoint p(c.x + 3, c.y - 2);
    b.SetHandleDragged(TRUE);
    b.BeginDrag(p);
    return p;
  }
};

// A grab alone, or a drag out and back to the press: the values of the press, flat and
// bypass too; a grab alone marks nothing for sending.
TEST_F(FilterDragAxesTest, AtThePressTheValuesAreThoseOfThePress) {
  for (bool bMoved : {false, true}) {
    for (const Band &band : kBands) {
      CFilter b;
      Make(b, band);
      const int nCode = b.GetGainCode();
      const double dGain = b.GetGain();
      const CPoint p = Press(b);
      if (bMoved) {
        b.DragHandle(CPoint(p.x + 41, p.y + 33));
        b.DragHandle(CPoint(p.x - 7, p.y - 70));
      }
      EXPECT_EQ(bMoved, b.DragHandle(p) != FALSE) << band.nFreq;
      EXPECT_FALSE(b.DragHandle(p)) << band.nFreq;
      EXPECT_EQ(band.nFreq, b.GetFreq()) << bMoved;
      EXPECT_EQ(nCode, b.GetGainCode()) << bMoved;
      EXPECT_EQ(dGain, b.GetGain()) << bMoved;
      EXPECT_EQ(band.bBypassed, b.IsOff()) << bMoved << " " << band.nFreq;
      EXPECT_EQ(bMoved, b.IsDirty() != FALSE) << band.nFreq;
    }
  }
}

TEST_F(FilterDragAxesTest, ASidewaysDragKeepsTheGainCodeExactly) {
  for (const Band &band : kBands) {
    for (int dx : {-300, -37, -1, 1, 2, 90, 700}) {
      CFilter b;
      Make(b, band);
      const int nCode = b.GetGainCode();
      const double dGain = b.GetGain();
      const CPoint p = Press(b);
      b.DragHandle(CPoint(p.x + dx, p.y));
      EXPECT_EQ(nCode, b.GetGainCode()) << band.nFreq << " by " << dx;
      EXPECT_EQ(dGain, b.GetGain()) << "the stored gain too, bypassed or not";
      EXPECT_EQ(band.bBypassed, b.IsOff());
      if (band.bLocked || band.nKind != EQ_KIND_PEAKING)
        continue;
      // Along its axis the frequency follows the pointer (in whole hertz), stopped at the
      // plot's ends.
      const bool bWay = dx > 0 ? b.GetFreq() >= band.nFreq : b.GetFreq() <= band.nFreq;
      EXPECT_TRUE(bWay) << band.nFreq << " by " << dx << ": " << b.GetFreq();
      const double dExpect = band.nFreq * std::pow(10.0, dx / (kGraphW / 3.0));
      if (dExpect > EQ_MIN_FREQ && dExpect < EQ_MAX_FREQ) {
        EXPECT_NEAR(dExpect, b.GetFreq(), 0.5 + 1e-9) << band.nFreq << " by " << dx;
      }
    }
  }
}

TEST_F(FilterDragAxesTest, AVerticalDragKeepsTheFrequencyExactly) {
  for (const Band &band : kBands) {
    for (int dy : {-400, -25, -1, 1, 3, 60, 400}) {
      CFilter b;
      Make(b, band);
      const int nStepFreq = b.GetStepFreq();
      const CPoint p = Press(b);
      b.DragHandle(CPoint(p.x, p.y + dy));
      EXPECT_EQ(band.nFreq, b.GetFreq()) << band.nFreq << " by " << dy;
      EXPECT_EQ(nStepFreq, b.GetStepFreq());
      // 24 dB over the plot's height, from the band's own gain, within +-12 dB or as far
      // beyond as the band lay.
      const double dFrom = band.bBypassed ? 0.0 : (band.nGainCode - 200) / 10.0;
      const double dExpect =
          std::min(std::max(12.0, dFrom), std::max(std::min(-12.0, dFrom), dFrom - dy * 24.0 / kGraphH));
      EXPECT_NEAR(dExpect, b.GetGain(), 0.05 + 1e-9) << band.nFreq << " by " << dy;
    }
  }
}

TEST_F(FilterDragAxesTest, AWidthHandleKeepsTheBandwidthUnlessMovedSideways) {
  for (bool bLeft : {false, true}) {
    for (int nStep : {0, 42, 57, 294}) {
      CFilter b;
      Make(b, kBands[0]);
      b.SetBandwidthStep(nStep);
      b.SetDirty(FALSE);
      (bLeft ? b.SetLeftDragged(TRUE) : b.SetRightDragged(TRUE));
      const CPoint p = (bLeft ? b.GetLeftWidthRect() : b.GetRightWidthRect()).CenterPoint();
      b.BeginBandwidthDrag(p);
      for (int dy : {0, -1, 5, -120})
        EXPECT_FALSE(b.DragBandwidth(CPoint(p.x, p.y + dy))) << bLeft << " step " << nStep << " by " << dy;
      EXPECT_EQ(nStep, b.GetBandwidthStep());
      EXPECT_FALSE(b.IsDirty());
      // Outward widens, inward narrows, and back at the press it is the press's again.
      const int out = bLeft ? -20 : 20;
      b.DragBandwidth(CPoint(p.x + out, p.y));
      EXPECT_TRUE(nStep == 295 ? b.GetBandwidthStep() == 295 : b.GetBandwidthStep() > nStep) << bLeft << nStep;
      b.DragBandwidth(CPoint(p.x - out, p.y));
      EXPECT_TRUE(nStep == 0 ? b.GetBandwidthStep() == 0 : b.GetBandwidthStep() < nStep) << bLeft << nStep;
      b.DragBandwidth(p);
      EXPECT_EQ(nStep, b.GetBandwidthStep());
    }
  }
}

TEST_F(FilterDragAxesTest, ACutFilterKeepsItsFrequencyUnlessMovedSideways) {
  for (int nRule : {0, 9, 10, 11}) {
    for (int nKind : {EQ_KIND_HIGH_PASS, EQ_KIND_LOW_PASS}) {
      CFilter f;
      f.SetLayoutMode(0);
      f.SetKind(nKind);
      f.SetChannelKind(nRule);
      f.SetFreq(nKind == EQ_KIND_HIGH_PASS ? 137 : 7777, FALSE);
      f.SetGraphRect(CRect(0, 0, kGraphW, kGraphH));
      f.SetDirty(FALSE);
      const int nFreq = f.GetFreq();
      const CPoint p = f.GetHandleRect().CenterPoint();
      f.BeginDrag(p);
      const int nLimit = nKind == EQ_KIND_HIGH_PASS ? 20000 : 20;
      for (int dy : {0, 1, -40, 200})
        EXPECT_FALSE(f.DragCutoff(CPoint(p.x, p.y + dy), nLimit)) << nRule << " " << nKind << " by " << dy;
      EXPECT_EQ(nFreq, f.GetFreq());
      EXPECT_FALSE(f.IsDirty());
      EXPECT_TRUE(f.DragCutoff(CPoint(p.x + 30, p.y), nLimit));
      EXPECT_GT(f.GetFreq(), nFreq);
      EXPECT_TRUE(f.DragCutoff(CPoint(p.x, p.y + 9), nLimit));
      EXPECT_EQ(nFreq, f.GetFreq()) << "back on the press column";
    }
  }
}

}  // namespace
