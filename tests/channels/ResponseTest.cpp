// The element responses against magnitudes computed apart from the program
// (response_reference.py evaluates each designed section as a complex ratio).
#include "ChannelTestUtil.h"

#include "model/EqResponse.h"
#include "model/Filter.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

// Compares element responses, in dB at every grid point, with a table compiled in as a string
// literal, then checks properties that need no table. Each table line is parsed into a RefCase,
// Configure applies it to a fresh element, and GetResponse is compared point by point. The other
// tests cover corner levels, skirt slopes, exact zeros, flat and bypass rules, and finite results
// for extreme input. The grid positions of the named frequencies are fixed constants, so they must
// change with the grid.
const char kReference[] =
#include "response_reference.inc"
    ;

// The integers stand in the order of the columns in a table line; db holds one value for each grid
// point.
struct RefCase {
  int kind, family, slope, slopeSet, freq, gainCode, bwStep;
  std::vector<double> db;
};

std::vector<RefCase> LoadReference() {
  std::vector<RefCase> cases;
  std::istringstream in(kReference);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty())
      continue;
    std::istringstream ls(line);
    RefCase c;
    std::string colon;
    // The colon is read as a word of its own, so it needs white space on both sides; joined to the
    // first value, it would swallow that value.
    ls >> c.kind >> c.family >> c.slope >> c.slopeSet >> c.freq >> c.gainCode >> c.bwStep >> colon;
    double v;
    // Reading stops at the line's end or at the first text that is not a number. A line cut short
    // this way is caught by the size check in the reference test.
    while (ls >> v)
      c.db.push_back(v);
    cases.push_back(c);
  }
  return cases;
}

// Cut kinds use layout mode 0 and bands mode 1. Mode and slope set go in before the kind, and the
// frequency comes last, once everything else that shapes the curve is in place.
void Configure(CFilter &f, const RefCase &c) {
  f.SetLayoutMode(c.kind >= EQ_KIND_HIGH_PASS ? 0 : 1);
  f.SetSlopeSet(c.slopeSet);
  f.SetKind(c.kind);
  f.SetFamily(c.family, FALSE);
  f.SetSlope(c.slope, FALSE);
  f.SetBandwidthStep(c.bwStep);
  f.SetGainCode(c.gainCode);
  f.SetFreq(c.freq, FALSE);
}

// The grid has 24 points per octave: 1 kHz to 125 Hz is three octaves, 136 - 64 = 72 points, and
// one octave further down is 64 - 24 = 40.
const int k1kHz = 136;  // grid points
const int k125Hz = 64;
const int k62Hz = 40;

// Builds a new element on each call, so no setting carries over between combinations. The corner
// is fixed at 1000 Hz, and the result is the level in dB at the given grid point.
double CutAt(int kind, int family, int slope, int index) {
  CFilter f;
  f.SetLayoutMode(0);
  f.SetKind(kind);
  f.SetFamily(family, FALSE);
  f.SetSlope(slope, FALSE);
  f.SetFreq(1000, FALSE);
  return f.GetResponse()[index];
}

class ResponseTest : public ModelStateTest {};

TEST_F(ResponseTest, EveryElementMatchesTheIndependentReference) {
  std::vector<RefCase> cases = LoadReference();
  // Without a minimum count, an empty or unreadable table would let the loop pass without
  // comparing anything.
  ASSERT_GE(cases.size(), 70u);
  for (const RefCase &c : cases) {
    ASSERT_EQ(c.db.size(), static_cast<size_t>(EQ_GRID_POINTS));
    CFilter f;
    Configure(f, c);
    const double *r = f.GetResponse();
    for (int i = 0; i < EQ_GRID_POINTS; i++) {
      // The tolerance is absolute up to 1 dB and relative beyond: a value of -100 dB may differ by
      // 1e-4.
      ASSERT_NEAR(r[i], c.db[i], 1e-6 * std::max(1.0, std::fabs(c.db[i])))
          << "kind " << c.kind << " family " << c.family << " slope " << c.slope << " set " << c.slopeSet
          << " at " << c.freq << " Hz, grid point " << i;
    }
  }
}

TEST_F(ResponseTest, CornerLevelsFollowTheFamily) {
  for (int kind : {EQ_KIND_HIGH_PASS, EQ_KIND_LOW_PASS}) {
    // First order: -3 dB at the corner in every family.
    for (int family = 0; family <= 2; family++)
      EXPECT_NEAR(CutAt(kind, family, 0, k1kHz), -3.0, 0.05);
    for (int slope = 1; slope <= 7; slope++) {
      EXPECT_NEAR(CutAt(kind, EQ_FAMILY_BUTTERWORTH, slope, k1kHz), -3.0, 0.2) << "slope " << slope;
      // Linkwitz-Riley filters are down 6 dB at the corner, twice the Butterworth figure. The
      // tolerance is wider here, 0.8 dB against 0.2.
      EXPECT_NEAR(CutAt(kind, EQ_FAMILY_LINKWITZ_RILEY, slope, k1kHz), -6.0, 0.8) << "slope " << slope;
    }
  }
}

TEST_F(ResponseTest, HighPassFallsAtItsSlopeFarBelowTheCorner) {
  // Between 125 Hz and 62.5 Hz (one octave, three below the corner) the skirt has its
  // full slope of 6 dB per octave per order.
  for (int family : {EQ_FAMILY_LINKWITZ_RILEY, EQ_FAMILY_BUTTERWORTH}) {
    for (int slope = 0; slope <= 7; slope++) {
      double fall = CutAt(EQ_KIND_HIGH_PASS, family, slope, k125Hz) -
                    CutAt(EQ_KIND_HIGH_PASS, family, slope, k62Hz);
      // Slope 7 is eighth order, so it should fall 6 * 8 = 48 dB in the octave; the exact 6.02 dB
      // per order makes that about 48.2, well inside the tolerance.
      EXPECT_NEAR(fall, 6.0 * (slope + 1), 0.5) << "family " << family << " slope " << slope;
    }
  }
}

// A high-pass at 20 Hz and a low-pass at 20000 Hz count as open even at slope 7. The off element
// keeps an ordinary 1000 Hz corner, so only its slope can explain the zeros. The comparison is
// exact because a curve that was merely computed would come out only near zero.
TEST_F(ResponseTest, EndStopsAndOffStateGiveExactlyZero) {
  CFilter hp;
  hp.SetLayoutMode(0);
  hp.SetKind(EQ_KIND_HIGH_PASS);
  hp.SetSlope(7, FALSE);
  hp.SetFreq(20, FALSE);
  CFilter lp;
  lp.SetLayoutMode(0);
  lp.SetKind(EQ_KIND_LOW_PASS);
  lp.SetSlope(7, FALSE);
  lp.SetFreq(20000, FALSE);
  CFilter off;
  off.SetLayoutMode(0);
  off.SetKind(EQ_KIND_HIGH_PASS);
  off.SetSlope(EQ_SLOPE_OFF, FALSE);
  off.SetFreq(1000, FALSE);
  for (int i = 0; i < EQ_GRID_POINTS; i++) {
    EXPECT_EQ(hp.GetResponse()[i], 0.0);
    EXPECT_EQ(lp.GetResponse()[i], 0.0);
    EXPECT_EQ(off.GetResponse()[i], 0.0);
  }
}

TEST_F(ResponseTest, FlatAndBypassSilenceBandsButNotCutFilters) {
  CFilter band;
  band.SetGainCode(260);
  // No frequency was set, so this relies on a new band being centred at 1 kHz.
  EXPECT_NEAR(band.GetResponse()[k1kHz], 6.0, 1e-9);
  band.SetAllBypass(TRUE);
  EXPECT_EQ(band.GetResponse()[k1kHz], 0.0);
  band.SetAllBypass(FALSE);
  EXPECT_NEAR(band.GetResponse()[k1kHz], 6.0, 1e-9);

  CFilter hp;
  hp.SetLayoutMode(0);
  hp.SetKind(EQ_KIND_HIGH_PASS);
  hp.SetFreq(1000, FALSE);
  double before = hp.GetResponse()[k1kHz];
  hp.SetAllBypass(TRUE);
  hp.SetGainCode(200);  // flat as well
  // Bypass is applied again after the gain edit, so the filter is both flat and bypassed when its
  // curve is read.
  hp.SetAllBypass(TRUE);
  // Shows that the filter really attenuated beforehand; two all-zero readings would also compare
  // equal.
  EXPECT_LT(before, -3.0);
  EXPECT_EQ(hp.GetResponse()[k1kHz], before);
}

TEST_F(ResponseTest, SlopeSetOneSlopeOneIsTheEighteenDecibelRow) {
  CFilter a, b;
  for (CFilter *f : {&a, &b}) {
    f->SetLayoutMode(0);
    f->SetSlopeSet(1);
    f->SetKind(EQ_KIND_LOW_PASS);
  }
  // In slope set 1, slopes 1 and 2 must give the same curve, the 18 dB one, as 6 * (2 + 1) = 18.
  a.SetSlope(1, FALSE);
  b.SetSlope(2, FALSE);
  a.SetFreq(3000, FALSE);
  b.SetFreq(3000, FALSE);
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    EXPECT_EQ(a.GetResponse()[i], b.GetResponse()[i]);
}

// Out-of-range parameters that reach the maths (no setter checks them) still give
// finite values everywhere.
TEST_F(ResponseTest, OutOfRangeParametersStayFinite) {
  struct Case {
    int kind, slope, freq;
    double gain, bandwidth;
  } cases[] = {
      {EQ_KIND_LOW_SHELF, 1, 1000, 80.0, 0.47},      // root of a negative number
      {EQ_KIND_HIGH_SHELF, 1, 5000, -95.0, 0.47},
      {EQ_KIND_PEAKING, 0, 0, 6.0, 0.47},            // log of zero
      {EQ_KIND_PEAKING, 0, -500, 6.0, -3.0},
      {EQ_KIND_PEAKING, 0, 1000, NAN, NAN},
      {EQ_KIND_LOW_PASS, 7, 0, 0.0, 0.47},           // tan 0 in the Bessel sections
      {EQ_KIND_LOW_PASS, 99, -20, 0.0, 0.47},
      {EQ_KIND_HIGH_PASS, -4, 1000000, 0.0, 0.47},
  };
  for (const Case &c : cases) {
    // Family 3 is one past the known range of 0 to 2, so an unknown family is tried with every
    // case.
    for (int family = 0; family <= 3; family++) {
      CFilter f;
      f.SetLayoutMode(c.kind >= EQ_KIND_HIGH_PASS ? 0 : 1);
      f.SetGraphRect(CRect(0, 0, 600, 300));
      f.SetKind(c.kind);
      f.SetFamily(family, FALSE);
      f.SetSlope(c.slope, FALSE);
      f.SetGain(c.gain);
      f.SetBandwidth(c.bandwidth);
      f.SetFreq(c.freq, FALSE);
      for (int i = 0; i < EQ_GRID_POINTS; i++) {
        ASSERT_TRUE(std::isfinite(f.GetResponse()[i])) << "kind " << c.kind << " point " << i;
        // A finite response can still be far too large for a pixel coordinate, so the drawn points
        // are bounded too. The limit is generous next to the 600 by 300 graph and catches only
        // runaway values.
        ASSERT_LT(std::abs(f.GetPolygon()[i + 1].y), 100000);
      }
      EXPECT_LT(std::abs(f.GetHandleRect().left), 100000);
    }
  }
}

}  // namespace
