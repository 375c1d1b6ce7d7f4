/*
 * Converts between device codes, display values, graph pixels, delay distances and fixed-width
 * text, mostly by table lookup or short formulas. The frequency grid serves both the nearest-point
 * search and the cached pixel columns. Delay stepping walks through candidate steps until their
 * rounded distance changes, then turns the result back into a step. Text fields go through one
 * reader and one writer that convert between GBK and UTF-8. The functions at the end work on
 * global state instead: the source flag byte, the link state words and the reader record.
 */
#include "model/Conversions.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "framework/TextConv.h"
#include "model/DataDefine.h"
#include "model/Globals.h"

// Must stay in ascending order: FreqToGridIndex stops at the first entry that is not below the
// frequency.
const double g_dFreqGrid[KTV_FREQ_GRID_SIZE] = {
    19.7,  20.3,  20.9,  21.5,  22.1,  22.7,  23.4,  24.1,  24.8,  25.5,  26.3,  27,
    27.8,  28.7,  29.5,  30.4,  31.3,  32.2,  33.1,  34.1,  35.1,  36.1,  37.2,  38.3,
    39.4,  40.5,  41.7,  42.9,  44.2,  45.5,  46.8,  48.2,  49.6,  51.1,  52.6,  54.1,
    55.7,  57.3,  59,    60.7,  62.5,  64.3,  66.2,  68.2,  70.2,  72.2,  74.3,  76.5,
    78.7,  81.1,  83.4,  85.9,  88.4,  91,    93.6,  96.4,  99.2,  102,   105,   108,
    111,   115,   118,   121,   125,   129,   132,   136,   140,   144,   149,   153,
    158,   162,   167,   172,   179,   182,   187,   193,   198,   204,   210,   216,
    223,   229,   236,   243,   250,   257,   265,   273,   281,   289,   297,   306,
    315,   324,   334,   344,   354,   364,   375,   386,   397,   409,   420,   433,
    445,   459,   472,   486,   500,   515,   530,   545,   561,   578,   595,   612,
    630,   648,   667,   687,   707,   728,   749,   771,   794,   817,   841,   866,
    891,   917,   944,   972,   1000,  1030,  1060,  1090,  1123,  1155,  1190,  1224,
    1260,  1297,  1335,  1374,  1414,  1456,  1498,  1542,  1587,  1634,  1682,  1731,
    1782,  1834,  1888,  1943,  2000,  2059,  2119,  2181,  2245,  2311,  2378,  2448,
    2520,  2594,  2670,  2748,  2828,  2911,  2997,  3084,  3175,  3268,  3364,  3462,
    3564,  3668,  3776,  3886,  4000,  4117,  4238,  4362,  4490,  4621,  4757,  4896,
    5000,  5187,  5339,  5496,  5657,  5823,  5993,  6169,  6350,  6536,  6727,  6924,
    7127,  7336,  7551,  7772,  8000,  8234,  8476,  8724,  8980,  9243,  9514,  9792,
    10079, 10374, 10679, 10992, 11314, 11645, 11987, 12338, 12699, 13071, 13454, 13849,
    14254, 14672, 15102, 15545, 16000, 16469, 16951, 17448, 17959, 18486, 19027, 19585,
    20000};

// round(sqrt(2^N) / (2^N - 1), 3) with N = 0.05 + 0.01 i octaves.
const double g_dQTable[KTV_Q_TABLE_SIZE] = {
    28.852, 24.043, 20.608, 18.031, 16.027, 14.424, 13.112, 12.019, 11.094, 10.301,
    9.614, 9.012, 8.482, 8.010, 7.588, 7.208, 6.864, 6.551, 6.266, 6.004,
    5.764, 5.541, 5.336, 5.144, 4.966, 4.800, 4.645, 4.499, 4.362, 4.233,
    4.112, 3.997, 3.889, 3.786, 3.688, 3.595, 3.507, 3.423, 3.343, 3.266,
    3.193, 3.123, 3.056, 2.992, 2.930, 2.871, 2.814, 2.759, 2.707, 2.656,
    2.607, 2.560, 2.515, 2.471, 2.428, 2.387, 2.348, 2.309, 2.272, 2.236,
    2.201, 2.167, 2.134, 2.102, 2.071, 2.041, 2.012, 1.983, 1.955, 1.928,
    1.902, 1.877, 1.852, 1.827, 1.804, 1.780, 1.758, 1.736, 1.714, 1.693,
    1.673, 1.653, 1.633, 1.614, 1.596, 1.577, 1.559, 1.542, 1.525, 1.508,
    1.492, 1.475, 1.460, 1.444, 1.429, 1.414, 1.400, 1.385, 1.371, 1.358,
    1.344, 1.331, 1.318, 1.305, 1.293, 1.280, 1.268, 1.256, 1.245, 1.233,
    1.222, 1.211, 1.200, 1.189, 1.179, 1.168, 1.158, 1.148, 1.138, 1.128,
    1.119, 1.109, 1.100, 1.091, 1.082, 1.073, 1.064, 1.056, 1.047, 1.039,
    1.031, 1.023, 1.015, 1.007, 0.999, 0.991, 0.984, 0.976, 0.969, 0.961,
    0.954, 0.947, 0.940, 0.933, 0.927, 0.920, 0.913, 0.907, 0.900, 0.894,
    0.887, 0.881, 0.875, 0.869, 0.863, 0.857, 0.851, 0.845, 0.840, 0.834,
    0.828, 0.823, 0.817, 0.812, 0.807, 0.801, 0.796, 0.791, 0.786, 0.781,
    0.776, 0.771, 0.766, 0.761, 0.757, 0.752, 0.747, 0.742, 0.738, 0.733,
    0.729, 0.724, 0.720, 0.716, 0.711, 0.707, 0.703, 0.699, 0.695, 0.690,
    0.686, 0.682, 0.678, 0.674, 0.671, 0.667, 0.663, 0.659, 0.655, 0.652,
    0.648, 0.644, 0.641, 0.637, 0.633, 0.630, 0.626, 0.623, 0.620, 0.616,
    0.613, 0.609, 0.606, 0.603, 0.600, 0.596, 0.593, 0.590, 0.587, 0.584,
    0.581, 0.577, 0.574, 0.571, 0.568, 0.565, 0.563, 0.560, 0.557, 0.554,
    0.551, 0.548, 0.545, 0.543, 0.540, 0.537, 0.534, 0.532, 0.529, 0.526,
    0.524, 0.521, 0.518, 0.516, 0.513, 0.511, 0.508, 0.506, 0.503, 0.501,
    0.498, 0.496, 0.493, 0.491, 0.489, 0.486, 0.484, 0.482, 0.479, 0.477,
    0.475, 0.473, 0.470, 0.468, 0.466, 0.464, 0.461, 0.459, 0.457, 0.455,
    0.453, 0.451, 0.449, 0.447, 0.445, 0.442, 0.440, 0.438, 0.436, 0.434,
    0.432, 0.430, 0.428, 0.427, 0.425, 0.423, 0.421, 0.419, 0.417, 0.415,
    0.413, 0.411, 0.410, 0.408, 0.406, 0.404,
};

const double g_dDelayStepMs = 1.0 / 48.0;

// ---- Bandwidth and Q ------------------------------------------------------------------------

int QToBandwidthStep(double dQ) {
  // The table falls with its index, so this finds the first step whose Q is not above dQ, which
  // need not be the nearest: 3.05 gives step 43 (2.992), although step 42 (3.056) is closer.
  // Anything below the whole table ends at the last step.
  for (int i = 0; i < KTV_Q_TABLE_SIZE - 1; ++i) {
    if (dQ >= g_dQTable[i])
      return i;
  }
  return KTV_Q_TABLE_SIZE - 1;
}

double BandwidthStepToQ(int nStep) {
  // A step read from an image or a file may lie anywhere: keep it inside the table.
  if (nStep < 0)
    nStep = 0;
  if (nStep > KTV_Q_TABLE_SIZE - 1)
    nStep = KTV_Q_TABLE_SIZE - 1;
  return g_dQTable[nStep];
}

// ---- Graph pixels ---------------------------------------------------------------------------

double DbToGraphYf(double dDb, int nHeight) { return nHeight / 24.0 * (12.0 - dDb); }

int DbToGraphY(double dDb, int nHeight) {
  // At height 240 one dB is 10 rows: +12 dB is row 0, 0 dB is row 120 and -12 dB is row 240. The
  // added 0.5 makes the cast round to the nearest row as long as the value is not negative.
  return static_cast<int>(DbToGraphYf(dDb, nHeight) + 0.5);
}

double FreqToGraphXf(double dFreq, int nWidth) {
  // Non-positive frequencies have no logarithm; they sit far left of the plot.
  if (dFreq < 1e-3)
    dFreq = 1e-3;
  // The integer division gives whole pixels per decade, so one or two columns may remain to the
  // right of 20 kHz. GraphXToFreq divides the same way, and the two directions must keep agreeing.
  // At width 600, 200 Hz lies at x 200.
  return std::log10(dFreq / 20.0) * (nWidth / 3);
}

int FreqToGraphX(double dFreq, int nWidth) { return static_cast<int>(FreqToGraphXf(dFreq, nWidth)); }

const double *GridGraphXf(int nWidth) {
  typedef std::array<double, KTV_FREQ_GRID_SIZE> Columns;
  static std::mutex lock;
  static std::map<int, Columns> *pTables = new std::map<int, Columns>;  // never destroyed
  std::lock_guard<std::mutex> guard(lock);
  auto it = pTables->find(nWidth);
  if (it == pTables->end()) {
    Columns columns;
    for (int i = 0; i < KTV_FREQ_GRID_SIZE; i++)
      columns[i] = FreqToGraphXf(g_dFreqGrid[i], nWidth);
    it = pTables->emplace(nWidth, columns).first;
  }
  // The pointer stays valid after the lock is released and other widths are added: map nodes do
  // not move on insertion, no entry is erased, and a stored table is not written again.
  return it->second.data();
}

double GraphYToDb(int nY, int nHeight) {
  if (nHeight == 0)
    return 0.0;
  double x = 12.0 - nY * 24.0 / nHeight;
  // Moves the value half a dB away from zero, so that a cast to int yields the nearest whole dB:
  // 2.6 becomes 3.1 and casts to 3, -2.6 becomes -3.1 and casts to -3. An exact 0 becomes -0.5,
  // which still casts to 0.
  return x > 0 ? x + 0.5 : x - 0.5;
}

int GraphXToFreq(int nX, int nWidth) {
  int nDecade = nWidth / 3;
  // A width of 0 to 2 pixels has no whole pixel per decade, and dividing by it below would fail.
  if (nDecade == 0)
    return 20;
  double f = 20.0 * std::pow(10.0, static_cast<double>(nX) / nDecade);
  if (f > 20000.0)
    f = 20000.0;
  if (f < 20.0)
    f = 20.0;
  return static_cast<int>(f);
}

int FreqToGridIndex(double dFreq) {
  for (int i = 0; i < KTV_FREQ_GRID_SIZE; ++i) {
    if (g_dFreqGrid[i] >= dFreq) {
      if (i == 0)
        return 0;
      // The first entry not below dFreq and the one before it enclose the frequency. 24.3 lies
      // between 24.1 and 24.8 and gives index 7; 24.6 gives index 8.
      return (dFreq - g_dFreqGrid[i - 1] < g_dFreqGrid[i] - dFreq) ? i - 1 : i;
    }
  }
  // Reached when the frequency is above the last grid point.
  return KTV_FREQ_GRID_SIZE - 1;
}

// ---- Delay stepping in whole display units --------------------------------------------------

namespace {

const double kTempC = 25.0;
// At 25 degrees the two speeds are 346.0 and 346.4 m/s. The second is used for the inch distance
// of the last step and for turning whole inches back into steps.
const double kSound1 = 331.0 + 0.6 * kTempC;  // m/s
const double kSound2 = 331.4 + 0.6 * kTempC;  // m/s
const double kInchPerMetre = 3.2808 * 12.0;

double StepsToMs(int nSteps) { return nSteps == KTV_DELAY_MAX ? 20.0 : nSteps / 48.0; }

int MsToSteps(double dMs) {
  // Rounds to the nearest step, so a step from 0 to 960 turned into milliseconds and back is
  // unchanged: 480 steps are 10 ms, and 10 ms is 480 steps.
  return dMs >= 20.0 ? KTV_DELAY_MAX : static_cast<int>(dMs * 48.0 + 0.5);
}

// Distances are rounded as printing them with "%0.0f" does: halves away from zero.
int RoundUnit(double d) { return static_cast<int>(std::round(d)); }

// One step is about 0.72 cm, so neighbouring steps can share a whole centimetre. In inches a step
// is about 0.28, and several steps in a row show the same number. This is why the stepping has to
// search.
int DistanceCm(int nSteps) { return RoundUnit(kSound1 / 1000.0 * StepsToMs(nSteps) * 100.0); }

int DistanceInch(int nSteps) {
  // At the last step the higher speed gives 272.75, shown as 273 inches; the other speed would
  // give 272.44 and show 272.
  double c = nSteps == KTV_DELAY_MAX ? kSound2 : kSound1;
  return RoundUnit(c / 1000.0 * StepsToMs(nSteps) * kInchPerMetre);
}

int ClampDelay(int nSteps) {
  if (nSteps < 0)
    return 0;
  return nSteps > KTV_DELAY_MAX ? KTV_DELAY_MAX : nSteps;
}

struct DelayWalk {
  int nLastEvaluated;  // last candidate whose distance was compared
  int nCandidate;      // where the walk stopped
  int nDistance;       // distance of the last evaluated candidate
  bool bClamped;       // stopped at 0 or 960
};

// Moves from nSteps in strides of nDir until the rounded distance has changed by at least one unit
// in that direction, or the range ends. Upward in centimetres from step 1 (0.72, shown as 1), step
// 2 is 1.44 and still 1, while step 3 is 2.16 and ends the walk. The callers clamp the start and
// filter out a zero nDir first.
DelayWalk WalkDelay(int nSteps, int nDir, int (*pfnDistance)(int)) {
  DelayWalk w = {nSteps, nSteps, 0, false};
  int nCur = pfnDistance(nSteps);
  w.nCandidate = nSteps + nDir;
  for (;;) {
    w.nLastEvaluated = w.nCandidate;
    w.nDistance = pfnDistance(w.nCandidate);
    if ((nDir >= 1 && w.nDistance - nCur >= 1) || (nDir < 1 && w.nDistance - nCur <= -1))
      return w;
    w.nCandidate += nDir;
    // Reaching 960 here ends the walk without comparing it, so nDistance still belongs to the
    // candidate before. Going down, 0 is compared like any other step, and only a move past it
    // clamps.
    if (w.nCandidate >= KTV_DELAY_MAX) {
      w.nCandidate = KTV_DELAY_MAX;
      w.bClamped = true;
      return w;
    }
    if (w.nCandidate < 0) {
      w.nCandidate = 0;
      w.bClamped = true;
      return w;
    }
  }
}

// TRUE when there is no step to take; *pnResult holds the answer then.
bool DelayStepTrivial(int nSteps, int nDir, int* pnResult) {
  *pnResult = nSteps;
  // A zero step would never reach another distance.
  if (nDir == 0)
    return true;
  if (nDir > 0 && nSteps == KTV_DELAY_MAX)
    return true;
  if (nDir < 0 && nSteps == 0)
    return true;
  return false;
}

}  // namespace

int StepDelayCm(int nSteps, int nDir) {
  nSteps = ClampDelay(nSteps);
  int nResult;
  if (DelayStepTrivial(nSteps, nDir, &nResult))
    return nResult;
  DelayWalk w = WalkDelay(nSteps, nDir, DistanceCm);
  // Uses the step compared last. The way through milliseconds leaves a step within 0..960
  // unchanged and takes a larger one to 960; the clamp brings a negative one to 0.
  return ClampDelay(MsToSteps(StepsToMs(w.nLastEvaluated)));
}

int StepDelayInch(int nSteps, int nDir) {
  nSteps = ClampDelay(nSteps);
  int nResult;
  if (DelayStepTrivial(nSteps, nDir, &nResult))
    return nResult;
  DelayWalk w = WalkDelay(nSteps, nDir, DistanceInch);
  // After a clamp nDistance may belong to an earlier candidate, so the end of the range is
  // returned directly.
  if (w.bClamped || w.nCandidate <= 0 || w.nCandidate >= KTV_DELAY_MAX)
    return ClampDelay(w.nCandidate);
  // The step of the whole-inch distance itself.
  double dMetres = w.nDistance / kInchPerMetre;
  // Returns the step nearest to the whole inch, not the first one that shows it. Upward from step
  // 0 the walk stops at step 2 (0.57, shown as 1), but one inch is 3.52 steps, so the answer is 4.
  return ClampDelay(MsToSteps(1000.0 * dMetres / kSound2));
}

// ---- Ratio codes ------------------------------------------------------------------------------

int SnapRatioCode(int nCode) {
  // Above 11 only codes ending in 1 or 6 are kept; the others go to the 6 of their own ten, so 14
  // and 19 both give 16 and 23 gives 26. Codes up to 11 pass unchanged.
  if (nCode > 11 && (nCode - 1) % 10 != 0 && (nCode - 1) % 10 != 5)
    nCode = nCode / 10 * 10 + 6;
  // The cap comes after the snap, which can go past it: 193 becomes 196 and then 191.
  return nCode > KTV_RATIO_CODE_MAX ? KTV_RATIO_CODE_MAX : nCode;
}

int SnapRatioCode2(int nCode) { return SnapRatioCode(nCode); }

// ---- Fixed-width text fields -------------------------------------------------------------------

namespace {

// Device fields hold GBK bytes up to the first zero byte.
CString FieldText(const void* pField, int nBytes) {
  if (!pField || nBytes <= 0)
    return CString();
  CString str = GbkToUtf8(static_cast<const char*>(pField), static_cast<size_t>(nBytes));
  str.Trim(' ');
  return str;
}

void ReportLengthError() { ReportModelMessage(g_bChinese ? "字符长度错误!" : "Char len error!"); }

// Writes the GBK bytes of the text and fills the rest of the field; nMaxLen is the longest
// text in bytes that the field takes.
BOOL WriteField(void* pField, int nWidth, const char* pszText, int nMaxLen, char chFill) {
  // The length is measured after conversion, because the field limit counts GBK bytes and a
  // Chinese character takes two. A null text counts as empty and leaves only fill bytes in the
  // field.
  std::string gbk = Utf8ToGbk(pszText ? pszText : "");
  int nLen = static_cast<int>(gbk.size());
  // Both callers pass an nMaxLen no larger than nWidth, which keeps the fill length below from
  // going negative.
  if (!pField || nWidth <= 0 || nLen > nMaxLen) {
    ReportLengthError();
    return FALSE;
  }
  char* p = static_cast<char*>(pField);
  memcpy(p, gbk.data(), static_cast<size_t>(nLen));
  memset(p + nLen, chFill, static_cast<size_t>(nWidth - nLen));
  return TRUE;
}

}  // namespace

// Leaves out the last byte, which StringToFixed keeps as a zero terminator.
CString FixedToString(const void* pField, int nWidth) { return FieldText(pField, nWidth - 1); }

CString FixedToStringN(const void* pField, int nWidth) { return FieldText(pField, nWidth); }

BOOL StringToFixed(void* pField, int nWidth, const char* pszText) {
  return WriteField(pField, nWidth, pszText, nWidth - 1, 0);
}

BOOL StringToFixedPad(void* pField, int nWidth, const char* pszText, BOOL bBlank) {
  // The text may take the full width and then has no terminator; FixedToStringN reads such a field
  // without losing its last byte.
  return WriteField(pField, nWidth, pszText, nWidth, bBlank ? ' ' : 0);
}


BOOL IsPresetNameUsed(int nOwnIndex, const void* pName, BOOL bStored, int nLength) {
  if (!pName || nLength <= 0)
    return FALSE;
  // Compare no further than a name field reaches.
  if (nLength > KTV_NAME_SIZE)
    nLength = KTV_NAME_SIZE;
  if (!bStored) {
    // The older preset slots are never filled: they hold zero bytes only.
    static const char s_szEmpty[KTV_NAME_SIZE] = {};
    return memcmp(pName, s_szEmpty, static_cast<size_t>(nLength)) == 0;
  }
  for (int i = 0; i < KTV_PRESET_COUNT; ++i) {
    // nOwnIndex counts from 0 and keeps a preset from matching itself; an index outside the table
    // excludes nothing. The comparison is on raw bytes, so the same text padded with blanks and
    // with zero bytes counts as two names.
    if (i != nOwnIndex &&
        memcmp(pName, g_PresetImage[i].szName, static_cast<size_t>(nLength)) == 0)
      return TRUE;
  }
  return FALSE;
}

BOOL IsBlankString(const CString& str) {
  // Trim changes the string in place, so it works on a copy.
  CString s(str);
  s.Trim(' ');
  return s.IsEmpty() ? TRUE : FALSE;
}

CString DelayStepsToText(CString& strOut, int nSteps) {
  // Two scales, neither of them the 1/48 ms used by the distance stepping: step 476 shows 9.996ms
  // and step 477 shows 11.0ms.
  double dMs = nSteps <= 476 ? nSteps * 0.021 : static_cast<double>(nSteps - 466);
  strOut.Format(dMs >= 10.0 ? "%0.1fms" : "%0.3fms", dMs);
  return strOut;
}

// ---- Source flag byte -------------------------------------------------------------------------

BYTE GetSourceFlag1() { return static_cast<BYTE>(g_SysBlock.pc_source_set[2] >> 1); }

BYTE GetSourceFlags() { return g_SysBlock.pc_source_set[2]; }

// Changes the masked bit, keeps the others and returns the whole new byte, not just the bit.
static BYTE SetSourceFlagBit(BYTE byMask, BOOL bOn) {
  BYTE& by = g_SysBlock.pc_source_set[2];
  by = static_cast<BYTE>(bOn ? (by | byMask) : (by & ~byMask));
  return by;
}

BYTE SetSourceFlag1(BOOL bOn) { return SetSourceFlagBit(0x02, bOn); }

BYTE SetSourceFlag0(BOOL bOn) { return SetSourceFlagBit(0x01, bOn); }

// ---- Link and reader state --------------------------------------------------------------------

void ResetNetLinkState() {
  LinkState().SetNetOpen(FALSE);
  memset(g_nNetLinkState, 0, sizeof(g_nNetLinkState));
}

void ResetUsbLinkState() { memset(g_nUsbLinkState, 0, sizeof(g_nUsbLinkState)); }

void ResetLinkStateWords() {
  ResetUsbLinkState();
  ResetNetLinkState();
}

// Assigning a fresh record applies any initial values its type declares, which clearing the bytes
// would not.
void ResetHexRecordState() { g_HexRecord = HEX_RECORD_STATE(); }
