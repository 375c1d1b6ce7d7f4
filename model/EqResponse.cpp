/*
 * Turns filter settings into second-order coefficients, and coefficients into decibels over the
 * frequency grid. The designers clamp their arguments, pick a table row where the filter type
 * needs one, and write sections into the caller's array; EqSumSections then adds up what
 * EqSectionDb gives for each of them. Nothing here keeps state between calls except the cosines
 * and sines of the grid, which are built once and then only read.
 */
#include "model/EqResponse.h"

#include "model/Conversions.h"

#include <algorithm>
#include <cmath>

namespace {

const double kSampleRate = 96000.0;
const double kEvalAngle = 6.2831852;        // as the device's own maths has it
const double kDesignAngle = 6.544985e-05;   // 2 pi / 96000, rounded the same way
const double kPeakingWidth = 0.34657359;    // ln 2 / 2
const double kZeroGuard = 1e-10;

// Damping values d(0)..d(3) per row; Linkwitz-Riley and Butterworth.
const double kDampLR[8][4] = {
    {1.0, 0, 0, 0},
    {1.0, 0, 0, 0},
    {1.0, 0.70422535211, 0, 0},
    {0.70422535211, 0.70422535211, 0, 0},
    {1.0, 0.62, 0.62, 0},
    {1.0, 0.5, 0.5, 0},
    {1.0, 0.453134315, 0.92592592593, 0.453134315},
    {0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
};
const double kDampBW[8][4] = {
    {1.0, 0, 0, 0},
    {0.70422535, 0, 0, 0},
    {1.0, 0.5, 0, 0},
    {0.92592593, 0.38167939, 0, 0},
    {1.0, 0.8064616129, 0.3086417953, 0},
    {0.96153846, 0.70422535211, 0.2590673575, 0},
    {1.0, 0.90909090909, 0.625, 0.2222222222},
    {0.98039216, 0.83333333, 0.55555556, 0.1953125},
};
// The Butterworth high-pass carries its own d(0) in row 7.
const double kDampBWHighPassRow7 = 0.98039126;

// Bessel high-pass: damping values and frequency divisor of rows 1..7 (row 0 unused).
const double kDampBesselHP[8][5] = {
    {1.0, 0, 0, 0, 1.0},
    {0.70422535, 0, 0, 0, 1.2683112435},
    {0.756, 0.72463768, 0, 0, 1.2854981442},
    {0.96153846, 0.61728395, 0, 0, 1.5006420029},
    {0.6656, 0.8928571428, 0.54347826, 0, 1.3854981442},
    {0.980392156, 0.819672131, 0.490196, 0, 1.5554981442},
    {0.5937, 0.943396226415, 0.757575757576, 0.4424778761, 1.5554981442},
    {0.98039216, 0.89285714, 0.70422535, 0.40650406, 1.679120141},
};

// Bessel low-pass: p(0..3), q(0..3) and the frequency divisor of rows 1..7.
const double kBesselLP[8][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 1.0},
    {1.0, 0, 0, 0, 0.3333333333, 0, 0, 0, 1.3616541287},
    {0.5693712514, 0.430628846, 0, 0, 0.154812441, 0, 0, 0, 1.75567236868},
    {0.369, 0.6278294896, 0, 0, 0.087858766, 0.109408, 0, 0, 2.1139176749},
    {0.6656, 1.1402, 0.6216, 0, 0, 0.4128, 0.3245, 0, 1.0},
    {1.2217, 0.9686, 0.5131, 0, 0.3887, 0.3505, 0.2756, 0, 1.0},
    {0.5937, 1.0944, 0.8304, 0.4332, 0, 0.3395, 0.3011, 0.2381, 1.0},
    {0.117235677, 0.226516664, 0.3067559, 0.3494916166,
     0.02064747, 0.0259273886, 0.0294683265, 0.031272257, 3.17961723751},
};

// Shelf slope S and frequency factor m, by [kind == high shelf][slope != 0].
const double kShelf[2][2][2] = {
    {{0.5, 2.0}, {1.3, 1.2727272727}},           // low shelf
    {{0.5, 0.4545454546}, {1.3, 0.76923076923}},  // high shelf
};

// Bessel rows swapped by the device for its higher slopes.
const int kBesselHPRow[8] = {0, 1, 2, 3, 6, 7, 4, 5};
// Codes 4 and 5 cross over here, unlike in the high-pass list: 4 takes row 7 and 5 takes row 6.
const int kBesselLPRow[8] = {0, 1, 2, 3, 7, 6, 4, 5};

// cos w and sin w of every grid point, computed once.
struct GridAngles {
  double dCos[EQ_GRID_POINTS];
  double dSin[EQ_GRID_POINTS];
  GridAngles() {
    for (int i = 0; i < EQ_GRID_POINTS; i++) {
      double w = kEvalAngle * g_dFreqGrid[i] / kSampleRate;
      dCos[i] = std::cos(w);
      dSin[i] = std::sin(w);
    }
  }
};

// Built on the first call instead of at load, so the angles don't depend on g_dFreqGrid being
// initialised before this file's own statics.
const GridAngles &Angles() {
  static const GridAngles s_angles;
  return s_angles;
}

// NaN must be tested first: comparisons with it are false, so std::max would answer lo and a NaN
// gain would turn into -20 dB instead of 0.
double Clamp(double v, double lo, double hi, double dIfNaN) {
  if (std::isnan(v))
    return dIfNaN;
  return std::min(hi, std::max(lo, v));
}

double ClampFreq(double f) { return Clamp(f, EQ_MIN_FREQ, EQ_MAX_FREQ, 1000.0); }
double ClampGain(double g) { return Clamp(g, EQ_MIN_GAIN_DB, EQ_MAX_GAIN_DB, 0.0); }

// EqSectionDb divides every coefficient by a0, so a zero is replaced here, before the section is
// stored.
double GuardA0(double a0) { return a0 == 0.0 ? kZeroGuard : a0; }

EQ_SECTION Section(double b0, double b1, double b2, double a0, double a1, double a2) {
  EQ_SECTION s = {b0, b1, b2, GuardA0(a0), a1, a2};
  return s;
}

// Each p, q pair is an analogue section 1 / (1 + p s + q s^2) taken through the bilinear transform
// with K = tan(w/2). Where q is 0, the factor 1 + 1/z is common to numerator and denominator and
// cancels, leaving a first-order section. The divisor shifts the design frequency: in row 7, 1000
// Hz is designed at about 314.5 Hz.
int BesselLowPass(int nRow, double dFreq, EQ_SECTION *pSec) {
  const double *row = kBesselLP[nRow];
  double K = std::tan(dFreq / row[8] * kDesignAngle / 2);
  double K2 = K * K;
  int n = 0;
  for (int t = 0; t < 4; t++) {
    double p = row[t], q = row[4 + t];
    // A p of 0 marks an unused slot, so pSec is packed and n can be less than 4.
    if (p == 0.0)
      continue;
    pSec[n++] = Section(K2, 2 * K2, K2, K2 + p * K + q, 2 * K2 - 2 * q, K2 - p * K + q);
  }
  return n;
}

}  // namespace

double CalcLog10(double dValue) { return std::log10(dValue); }

double ClampDb(double dDb) { return Clamp(dDb, -EQ_DB_LIMIT, EQ_DB_LIMIT, 0.0); }

double EqSectionDb(const EQ_SECTION &sec, int i) {
  const GridAngles &a = Angles();
  double c = a.dCos[i], s = a.dSin[i];
  double b0 = sec.b0 / sec.a0, b1 = sec.b1 / sec.a0, b2 = sec.b2 / sec.a0;
  double a1 = sec.a1 / sec.a0, a2 = sec.a2 / sec.a0;
  // Numerator and denominator are both multiplied by z = e^(jw), whose magnitude is 1. The result
  // is unchanged, and cos w and sin w suffice without the angle 2w.
  double numRe = b0 * c + b1 + b2 * c, numIm = b0 * s - b2 * s;
  double denRe = c + a1 + a2 * c, denIm = s - a2 * s;
  double num = numRe * numRe + numIm * numIm;
  double den = denRe * denRe + denIm * denIm;
  // A zero of the section or a pole on the circle: keep the value finite.
  if (!(num > 0.0))
    return -EQ_DB_LIMIT;
  // Written as a negated comparison so that NaN is caught as well. The numerator is tested first,
  // so if both are zero the answer is -EQ_DB_LIMIT.
  if (!(den > 0.0))
    return EQ_DB_LIMIT;
  // The factor is 10, not 20, because num and den are squared magnitudes: a ratio of 4 gives about
  // 6.02 dB.
  return ClampDb(10.0 * std::log10(num / den));
}

void EqSumSections(const EQ_SECTION *pSec, int nCount, double *pdDb) {
  for (int i = 0; i < EQ_GRID_POINTS; i++) {
    double sum = 0.0;
    for (int k = 0; k < nCount; k++)
      sum += EqSectionDb(pSec[k], i);
    // Adding decibels multiplies the magnitudes of cascaded sections. The sum needs its own clamp,
    // as four sections at -1000 dB would reach -4000.
    pdDb[i] = ClampDb(sum);
  }
}

EQ_SECTION EqPeakingSection(double dFreq, double dGainDb, double dBandwidth) {
  // The centre is moved to a grid frequency, so the top of the peak lies on a point that is
  // evaluated.
  double fc = g_dFreqGrid[FreqToGridIndex(ClampFreq(dFreq))];
  double bw = Clamp(dBandwidth, EQ_MIN_BANDWIDTH, EQ_MAX_BANDWIDTH, 0.47);
  double w0 = fc * kDesignAngle;
  // Divided by 40 because the gain at the centre is A squared: 20 dB gives A = 3.162 and a
  // magnitude of 10. At 0 dB A is 1, both polynomials are equal and the response is flat.
  double A = std::pow(10.0, ClampGain(dGainDb) / 40.0);
  double alpha = std::sin(w0) * std::sinh(kPeakingWidth * bw * w0 / std::sin(w0));
  double c2 = -2 * std::cos(w0);
  return Section(1 + alpha * A, c2, 1 - alpha * A, 1 + alpha / A, c2, 1 - alpha / A);
}

int EqShelfSections(int nKind, int nSlope, double dFreq, double dGainDb, EQ_SECTION *pSec) {
  double gain = ClampGain(dGainDb);
  if (gain == 0.0)
    return 0;
  const double *sm = kShelf[nKind == 2 ? 1 : 0][nSlope != 0 ? 1 : 0];
  double S = sm[0];
  // sm[1] moves the design frequency: a low shelf of slope 0 set to 100 Hz is designed at 200 Hz.
  double w0 = ClampFreq(dFreq) * kDesignAngle * sm[1];
  double A = std::pow(10.0, gain / 40.0);
  // Within +-20 dB the root's argument stays positive; the guard keeps it so.
  double root = std::max(0.0, (A + 1 / A) * (1 / S - 1) + 2);
  // Smallest case: at 20 dB A + 1/A is about 3.48, and with S = 1.3 the root's argument is about
  // 1.2.
  double alpha = std::sin(w0) / 2 * std::sqrt(root);
  double B = 2 * std::sqrt(A) * alpha;
  double c = std::cos(w0);
  if (nKind == 2) {
    pSec[0] = Section(A * ((A + 1) + (A - 1) * c + B), -2 * A * ((A - 1) + (A + 1) * c),
                      A * ((A + 1) + (A - 1) * c - B), (A + 1) - (A - 1) * c + B,
                      2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - B);
  } else {
    pSec[0] = Section(A * ((A + 1) - (A - 1) * c + B), 2 * A * ((A - 1) - (A + 1) * c),
                      A * ((A + 1) - (A - 1) * c - B), (A + 1) + (A - 1) * c + B,
                      -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - B);
  }
  return 1;
}

int EqCutRow(int nKind, int nFamily, int nSlope, int nSlopeSet) {
  int row = nSlope;
  if (nSlopeSet != 0 && nSlope == 1)
    row = 2;
  // The clamp comes before the Bessel lists are indexed, as they have eight entries. EQ_SLOPE_OFF
  // (8) also lands in row 7, so "off" is not recognised here.
  row = std::min(7, std::max(0, row));
  if (nFamily == 1) {
    if (nKind == 3 && nSlopeSet == 0)
      row = kBesselHPRow[row];
    else if (nKind == 4)
      row = kBesselLPRow[row];
  }
  return row;
}

int EqCutSections(int nKind, int nFamily, int nSlope, int nSlopeSet, double dFreq, EQ_SECTION *pSec) {
  int row = EqCutRow(nKind, nFamily, nSlope, nSlopeSet);
  double freq = ClampFreq(dFreq);
  // Row 0 of the Bessel family takes the shared path below with the Linkwitz-Riley row, a single
  // first-order section.
  bool bBessel = nFamily == 1 && row >= 1;
  bool bHighPass = nKind == 3;
  if (bBessel && !bHighPass)
    return BesselLowPass(row, freq, pSec);

  double d[4];
  double F = freq;
  if (bBessel) {
    std::copy(kDampBesselHP[row], kDampBesselHP[row] + 4, d);
    F = freq / kDampBesselHP[row][4];
  } else {
    const double *table = nFamily == 2 ? kDampBW[row] : kDampLR[row];
    std::copy(table, table + 4, d);
    if (nFamily == 2 && bHighPass && row == 7)
      d[0] = kDampBWHighPassRow7;
  }
  double w0 = F * kDesignAngle;
  double c = std::cos(w0), s = std::sin(w0), K = std::tan(w0 / 2);
  // Row r holds a filter of order r + 1, so even rows are the odd orders: row 2 is third order,
  // one first-order section and one second-order section.
  bool bOddOrder = row % 2 == 0;
  int n = 0;
  for (int t = 0; t < 4; t++) {
    if (d[t] == 0.0)
      continue;
    // In odd orders slot 0 is the first-order section. Both forms have a gain of 1 in the pass
    // band: the low-pass at 0 Hz, the high-pass at half the sample rate.
    if (t == 0 && bOddOrder) {
      pSec[n++] = bHighPass ? Section(1, -1, 0, d[0] * K + 1, d[0] * K - 1, 0)
                            : Section(K, K, 0, K + d[0], K - d[0], 0);
      continue;
    }
    // The damping value is 1 / (2Q), so 0.704 means a Q of about 0.71.
    double alpha = s * d[t];
    double b0 = bHighPass ? (1 + c) / 2 : (1 - c) / 2;
    double b1 = bHighPass ? -2 * b0 : 2 * b0;
    pSec[n++] = Section(b0, b1, b0, 1 + alpha, -2 * c, 1 - alpha);
  }
  return n;
}
