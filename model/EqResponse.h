// Magnitude responses of the equaliser elements: second-order sections designed at
// 96 kHz and evaluated on the unit circle at the 241 frequencies of the grid.
#pragma once

#include "framework/WinTypes.h"

#define EQ_GRID_POINTS 241

// Any dB value that leaves the maths is finite and inside this range, so pixel
// conversions never see NaN, infinity or a row that overflows an int.
#define EQ_DB_LIMIT 1000.0

// Valid design ranges; values from a device or a file are clamped into these.
#define EQ_MIN_FREQ 20
#define EQ_MAX_FREQ 20000
#define EQ_MIN_GAIN_DB (-20.0)
#define EQ_MAX_GAIN_DB 20.0
#define EQ_MIN_BANDWIDTH 0.05
#define EQ_MAX_BANDWIDTH 3.0
#define EQ_MAX_BANDWIDTH_STEP 295
#define EQ_MAX_GAIN_CODE 400
#define EQ_SLOPE_OFF 8
#define EQ_MAX_FAMILY 2

// Element kinds and cut-filter families.
#define EQ_KIND_PEAKING 0
#define EQ_KIND_LOW_SHELF 1
#define EQ_KIND_HIGH_SHELF 2
#define EQ_KIND_HIGH_PASS 3
#define EQ_KIND_LOW_PASS 4
#define EQ_FAMILY_LINKWITZ_RILEY 0
#define EQ_FAMILY_BESSEL 1
#define EQ_FAMILY_BUTTERWORTH 2

// A curve point in float pixels, laid out as the drawing library's float point
// (two floats, X then Y), so a graph can hand an array of them to it directly.
struct EQ_POINTF {
  float X;
  float Y;
};

struct EQ_SECTION {
  double b0, b1, b2, a0, a1, a2;
};

// Up to four sections make one element.
#define EQ_MAX_SECTIONS 4

double CalcLog10(double dValue);

// NaN becomes 0 dB; everything else is clamped to +-EQ_DB_LIMIT.
double ClampDb(double dDb);

// Magnitude in dB of one section at grid point i.
double EqSectionDb(const EQ_SECTION &sec, int i);

// Writes the sum of the sections' magnitudes into pdDb[0..240]; no sections: all 0.0.
void EqSumSections(const EQ_SECTION *pSec, int nCount, double *pdDb);

// Section designers. Arguments out of their valid range are clamped first.
EQ_SECTION EqPeakingSection(double dFreq, double dGainDb, double dBandwidth);
// Kind 1 low shelf, 2 high shelf; slope 0 is 6 dB/oct, anything else 12 dB/oct.
// A gain of exactly 0.0 gives no section (answer 0).
int EqShelfSections(int nKind, int nSlope, double dFreq, double dGainDb, EQ_SECTION *pSec);
// Kind 3 high-pass, 4 low-pass of family 0 Linkwitz-Riley, 1 Bessel, 2 Butterworth.
// Answers the number of sections written (0 to 4).
int EqCutSections(int nKind, int nFamily, int nSlope, int nSlopeSet, double dFreq, EQ_SECTION *pSec);

// The table row a cut filter uses for its slope code, slope set, family and kind.
int EqCutRow(int nKind, int nFamily, int nSlope, int nSlopeSet);
