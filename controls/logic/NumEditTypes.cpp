/*
 * Converts between the integer code of a numeric edit and the text it shows. kTypeRows pairs a
 * formatter and a commit function for a display type; NumEditFormat and NumEditCommit find the row
 * through RowOf and call it. Formatters build the text from the code and the scale, offset, range,
 * unit and temperature in NumEditValue, so those fields must be set first. Commits read the text
 * with NumReadDouble or NumReadInt, hold it to the range and store the code in nValue. A pair has
 * to agree on scale and offset, or a shown text would not lead back to its code.
 */
#include "controls/logic/NumEditTypes.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "model/Conversions.h"

const char *const g_szNumOffEn = "OFF";
const char *const g_szNumOffCn = "\xE5\x85\xB3\xE9\x97\xAD";  // 关闭

namespace {

const char *const kUnitMsCn = "\xE6\xAF\xAB\xE7\xA7\x92";    // 毫秒
const char *const kUnitCmCn = "\xE5\x8E\x98\xE7\xB1\xB3";    // 厘米
const char *const kUnitInchCn = "\xE8\x8B\xB1\xE5\xAF\xB8";  // 英寸

const double kFullDelayMs = 20.0;     // the delay types' full scale
const double kLongStepMs = 0.021;     // long-delay step
const double kLongStepFineMs = 0.0104;
const int kLongFineSteps = 9615;            // the last code on the fine scale
const double kLongDelayFineEndMs = 100.0;  // the code after it, where the long steps start
const double kLongDelayMaxMs = 8400.0;
const double kFeetPerMetre = 3.2808;
const double kInchPerMetre = 39.3696;
const double kVppAt0dB = 2.2;
const int kQSteps = KTV_Q_TABLE_SIZE;

// vsnprintf returns the length the full text needs, so a longer one is cut to 127 characters, and
// an error gives an empty string.
std::string Fmt(const char *format, ...) {
  char buf[128];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n < 0) return std::string();
  return std::string(buf, n < (int)sizeof buf ? (size_t)n : sizeof buf - 1);
}

// Truncation toward zero that never overflows: saturates, and NaN gives 0.
int TruncToInt(double y) {
  // The tests come before the cast, because converting NaN or a value outside the range of int is
  // undefined.
  if (std::isnan(y)) return 0;
  if (y >= 2147483647.0) return INT_MAX;
  if (y <= -2147483648.0) return INT_MIN;
  return (int)y;
}

int HalfUp(double y) { return TruncToInt(y + 0.5); }

// Unlike HalfUp this also rounds to the nearest below zero: -1.2 gives -1, where HalfUp truncates
// -0.7 to 0.
int Nearest(double y) { return TruncToInt(std::floor(y + 0.5)); }

double ClampD(double x, double lo, double hi) {
  if (x > hi) x = hi;
  // The lower limit wins if the limits cross. NaN passes both tests unchanged, which is why
  // NumReadDouble must refuse it.
  if (x < lo) x = lo;
  return x;
}

int ClampI(int n, int lo, int hi) {
  if (n > hi) n = hi;
  if (n < lo) n = lo;
  return n;
}

bool IsOffWord(const std::string &text) { return text == g_szNumOffEn || text == g_szNumOffCn; }

const char *OffWord(bool bChinese) { return bChinese ? g_szNumOffCn : g_szNumOffEn; }

void AppendUnit(std::string &text, const NumEditValue &v) { text += v.strUnit; }

// Milliseconds of a delay code; the top of the range is the full 20 ms whatever it is.
double DelayMs(const NumEditValue &v) { return v.nValue == v.nMax ? kFullDelayMs : v.nValue * g_dDelayStepMs; }

// Inverse of DelayMs: 20 ms or more is the top code, so the shown full scale reads back as nMax.
int DelayCodeOfMs(const NumEditValue &v, double t) { return t >= kFullDelayMs ? v.nMax : HalfUp(t / g_dDelayStepMs); }

// ---- formatters ----

bool FormatDelayMs(NumEditValue &v, bool zh, std::string &out) {
  double t = NumRoundDecimal(DelayMs(v), 3);
  out = Fmt("%0.3f", t);
  // strUnit is a switch here: when it is set, the unit word of the language is added instead of
  // its own text.
  if (!v.strUnit.empty()) out += zh ? kUnitMsCn : "MS";
  return true;
}

bool FormatDelayCm(NumEditValue &v, bool zh, std::string &out) {
  // Metres per second over 1000 is metres per millisecond. At temperature code 70 the speed is
  // 343, so 20 ms shows 686.
  double cm = NumSpeedOfSound(v.nTemperature) / 1000 * DelayMs(v) * 100;
  out = Fmt("%0.0f", NumRoundDecimal(cm, 0));
  if (!v.strUnit.empty()) out += zh ? kUnitCmCn : "CM";
  return true;
}

bool FormatDelayInch(NumEditValue &v, bool zh, std::string &out) {
  double speed = v.nValue == v.nMax ? NumSpeedOfSound2(v.nTemperature) : NumSpeedOfSound(v.nTemperature);
  double inches = speed / 1000 * DelayMs(v) * kFeetPerMetre * 12;
  out = Fmt("%0.0f", NumRoundDecimal(inches, 0));
  if (!v.strUnit.empty()) out += zh ? kUnitInchCn : "INCH";
  return true;
}

bool FormatCentered(NumEditValue &v, bool, std::string &out) {
  // The middle code reads as zero: with nMax 240 and dScale 0.1, code 100 shows -2.0.
  out = Fmt("%0.1f", (v.nValue - v.nMax / 2) * v.dScale);
  return true;
}

bool FormatInt(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%d", v.nValue);
  return true;
}

bool FormatTimeMs(NumEditValue &v, bool, std::string &out) {
  // Codes 0 to 6 are 0.3 to 0.9 ms in tenths; from there on the steps are whole milliseconds, code
  // 7 being 1ms.
  out = v.nValue <= 6 ? Fmt("%0.1fms", (v.nValue + 3) * 0.1) : Fmt("%dms", v.nValue - 6);
  return true;
}

bool FormatIntUnit(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%d", v.nValue);
  AppendUnit(out, v);
  return true;
}

bool FormatBandwidth(NumEditValue &v, bool, std::string &out) {
  // Code 0 stands for 0.05; with dScale 0.01, code 45 shows 0.50.
  out = Fmt("%0.2f", v.nValue * v.dScale + 0.05);
  return true;
}

bool FormatFreq(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%dHz", v.nValue);
  return true;
}

bool FormatFreqTop(NumEditValue &v, bool, std::string &out) {
  // The top code reads 20000Hz whatever number nMax is.
  out = v.nValue == v.nMax ? std::string("20000Hz") : Fmt("%dHz", v.nValue);
  return true;
}

bool FormatLevel(NumEditValue &v, bool, std::string &out) {
  // With dScale 0.1 and dOffset 60, code 198 shows -40.2.
  out = Fmt("%0.1f", v.nValue * v.dScale - v.dOffset);
  return true;
}

bool FormatQ(NumEditValue &v, bool, std::string &out) {
  // The table has one entry per bandwidth step; a code outside it must not index past it.
  int i = ClampI(v.nValue, 0, kQSteps - 1);
  double q = g_dQTable[i];
  out = Fmt(q > 10 ? "%0.2f" : "%0.3f", q);
  return true;
}

bool FormatTemperature(NumEditValue &v, bool, std::string &out) {
  // The code is degrees Celsius plus 50, so 70 shows 20C(68F).
  int c = v.nValue - 50;
  int f = TruncToInt(c * 1.8 + 32 + 0.5);
  out = Fmt("%dC(%dF)", c, f);
  return true;
}

bool FormatScaledInt(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%d", TruncToInt(v.nValue * v.dScale));
  if (v.nType == NUMTYPE_PERCENT) out += "%";
  if (v.nType == NUMTYPE_INT_DB) out += "dB";
  AppendUnit(out, v);
  return true;
}

bool FormatDec2(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%.2f", v.nValue * 0.01);
  AppendUnit(out, v);
  return true;
}

bool FormatIntClamp(NumEditValue &v, bool, std::string &out) {
  // The cap applies to the text; v.nValue keeps its code, unlike in FormatIntClamped.
  out = Fmt("%d", v.nValue < v.nMax ? v.nValue : v.nMax);
  AppendUnit(out, v);
  return true;
}

bool FormatDelayLongMs(NumEditValue &v, bool, std::string &out) {
  // Code 9615 is the last fine step and shows 99.9960; code 9616 shows 100.000 and 9617 shows
  // 100.021.
  if (v.nValue == 0)
    out = Fmt("%0.4f", 0.0);
  else if (v.nValue <= kLongFineSteps)
    out = Fmt("%0.4f", v.nValue * kLongStepFineMs);
  else
    out = Fmt("%0.3f", kLongDelayFineEndMs + (v.nValue - kLongFineSteps - 1) * kLongStepMs);
  return true;
}

bool FormatDelayCm3(NumEditValue &v, bool, std::string &out) {
  double t = v.nValue * kLongStepMs;
  out = Fmt("%0.3f", NumSpeedOfSound2(v.nTemperature) / 1000 * t * 100);
  return true;
}

bool FormatDelayFeet(NumEditValue &v, bool, std::string &out) {
  double t = v.nValue * kLongStepMs;
  out = Fmt("%0.3f", NumSpeedOfSound2(v.nTemperature) / 1000 * t * kFeetPerMetre);
  return true;
}

bool FormatDec1(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%.1f", v.nValue * 0.1);
  AppendUnit(out, v);
  return true;
}

bool FormatIntClampX2(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%d", 2 * (v.nValue < v.nMax ? v.nValue : v.nMax));
  AppendUnit(out, v);
  return true;
}

bool FormatLevelOff(NumEditValue &v, bool zh, std::string &out) {
  double db = v.nValue * v.dScale - v.dOffset;
  out = v.strUnit == "dBu" ? Fmt("%0.0fdBu", db) : Fmt("%0.1fdB", db);
  if (v.nValue == v.nMin) out = OffWord(zh);
  return true;
}

bool FormatLevelDbu(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%0.1fdBu", v.nValue * v.dScale - v.dOffset);
  return true;
}

bool FormatLevelDbOff(NumEditValue &v, bool zh, std::string &out) {
  out = v.nValue == v.nMin ? std::string(OffWord(zh)) : Fmt("%0.0fdB", v.nValue * v.dScale - v.dOffset);
  return true;
}

bool FormatLevelClamp(NumEditValue &v, bool, std::string &out) {
  // The clamped code is written back, so formatting a value out of range changes it for the caller
  // too.
  v.nValue = ClampI(v.nValue, v.nMin, v.nMax);
  double db = v.nValue * v.dScale - v.dOffset;
  out = Fmt(v.strUnit.empty() ? "%0.0fdBu" : "%0.0fdB", db);
  return true;
}

bool FormatFreqLow(NumEditValue &v, bool, std::string &out) {
  if (v.nValue == v.nMin)
    out = "20Hz";
  else if (v.nValue == v.nMax)
    out = "1000Hz";
  else
    out = Fmt("%dHz", v.nValue);
  return true;
}

bool FormatFreqHigh(NumEditValue &v, bool, std::string &out) {
  if (v.nValue == v.nMin)
    out = "5000Hz";
  else if (v.nValue == v.nMax)
    out = "20000Hz";
  else
    out = Fmt("%dHz", v.nValue);
  return true;
}

bool FormatLevelDbuOff(NumEditValue &v, bool zh, std::string &out) {
  // Off is the top code here, while FormatLevelOff and FormatLevelDbOff have it at the bottom.
  out = v.nValue == v.nMax ? std::string(OffWord(zh)) : Fmt("%0.1fdBu", v.nValue * v.dScale - v.dOffset);
  return true;
}

bool FormatBalance(NumEditValue &v, bool, std::string &out) {
  // Code 30 shows R_70% and code 130 shows L_30%; a code past nMax gives an empty text.
  if (v.nValue <= 99)
    out = Fmt("R_%d%%", 100 - v.nValue);
  else if (v.nValue == 100)
    out = g_szNumOffEn;  // the same word in both languages
  else if (v.nValue <= v.nMax)
    out = Fmt("L_%d%%", v.nValue - 100);
  else
    out.clear();
  return true;
}

bool FormatVpp(NumEditValue &v, bool zh, std::string &out) {
  v.nValue = ClampI(v.nValue, v.nMin, v.nMax);
  double db = v.nValue * v.dScale - v.dOffset;
  // 0 dB is 2.2 Vpp and 20 dB is a factor of ten, so -20 dB shows 0.220Vpp.
  out = v.nValue == v.nMax ? std::string(OffWord(zh)) : Fmt("%0.3fVpp", std::pow(10.0, db / 20) * kVppAt0dB);
  return true;
}

bool FormatIntClamped(NumEditValue &v, bool, std::string &out) {
  v.nValue = ClampI(v.nValue, v.nMin, v.nMax);
  out = Fmt("%d", v.nValue);
  return true;
}

bool FormatPhase(NumEditValue &v, bool, std::string &out) {
  v.nValue = ClampI(v.nValue, v.nMin, v.nMax);
  // A step is two degrees, counted from nMin: 45 steps above it show 90.
  out = Fmt("%d\xC2\xB0", (v.nValue - v.nMin) * 2);  // degree sign
  return true;
}

bool FormatLevelInv(NumEditValue &v, bool, std::string &out) {
  v.nValue = ClampI(v.nValue, v.nMin, v.nMax);
  // The level falls as the code rises, so with a positive dScale nMin shows the highest level.
  double db = v.dOffset - v.nValue * v.dScale;
  out = Fmt(v.strUnit.empty() ? "%0.0fdBu" : "%0.0fdB", db);
  return true;
}

bool FormatRatio(NumEditValue &v, bool, std::string &out) {
  // Code 2 gives 11, shown as 1.1:1; code 11 gives 20, shown as 2.0:1.
  out = v.nValue == 1 ? std::string("1:1") : Fmt("%d.%d:1", (v.nValue + 9) / 10, (v.nValue + 9) % 10);
  return true;
}

// ---- commits: typed text to a code, for every path that reads it ----

typedef NumCommitResult Result;
const Result kStored = NUMCOMMIT_STORED;
// The commits return this before they write to v, so unreadable text leaves the old code in place.
const Result kRefused = NUMCOMMIT_REFUSED;

// A count of steps worked out in binary can land a hair below the whole number a shown text
// means ("-40.2" dB is 197.99999999999997 tenths above -60): such a count is that number.
const double kStepSnap = 1e-6;

int TruncSteps(double y) {
  // A count of 197.6 is too far from 198 to snap and is cut to 197.
  const int nearest = Nearest(y);
  return std::fabs(y - nearest) < kStepSnap ? nearest : TruncToInt(y);
}

Result CommitDelayMs(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  if (x < 0)
    v.nValue = v.nMin;
  else if (x >= kFullDelayMs)
    v.nValue = v.nMax;
  else
    v.nValue = ClampI(HalfUp(x / g_dDelayStepMs), v.nMin, v.nMax);  // rounded, as the distances are
  return kStored;
}

void StoreDelayCm(NumEditValue &v, double metres) {
  double c = NumSpeedOfSound(v.nTemperature);
  v.nValue = DelayCodeOfMs(v, 1000 * metres / c);
}

Result CommitDelayCm(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  double c = NumSpeedOfSound(v.nTemperature);
  // The typed centimetres become metres and are held to what sound covers in 20 ms, 6.86 m at 343
  // m/s.
  StoreDelayCm(v, ClampD(x / 100, 0, c / 1000 * kFullDelayMs));
  return kStored;
}

double InchMax(const NumEditValue &v) {
  // The full delay becomes metres, then feet, then inches. CommitDelayInch goes back with the same
  // speed and with kInchPerMetre, which is 12 times kFeetPerMetre.
  return NumSpeedOfSound2(v.nTemperature) / 1000 * kFullDelayMs * kFeetPerMetre * 12;
}

Result CommitDelayInch(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  double metres = ClampD(x, 0, InchMax(v)) / kInchPerMetre;
  v.nValue = DelayCodeOfMs(v, 1000 * metres / NumSpeedOfSound2(v.nTemperature));
  return kStored;
}

Result CommitCentered(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  int half = v.nMax / 2;
  if (x > half * v.dScale) x = half * v.dScale;
  if (x < ((-v.nMax) / 2) * v.dScale) x = (v.nMin - half) * v.dScale;
  // Inverse of FormatCentered: with nMax 240 and dScale 0.1, a typed -2.0 gives 120 - 20 = 100.
  v.nValue = TruncSteps(half + x / v.dScale);
  return kStored;
}


Result CommitTimeMs(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  if (x < 0.3) x = 0.3;
  // Code nMax stands for nMax - 6 ms, so the number is held to that before it is converted.
  if (x > v.nMax - 6) x = v.nMax - 6;
  // 0.7 gives (0.7 - 0.3) / 0.1 = 4. From 1 on the fraction is dropped: 2.7 stores 8, shown as
  // 2ms.
  if (x >= 0.3 && x <= 0.9)
    v.nValue = TruncSteps((x - 0.3) / 0.1);
  else if (x >= 1)
    v.nValue = TruncToInt(x) + 6;
  return kStored;  // between 0.9 and 1 the code stays
}

Result CommitIntClamp(NumEditValue &v, const std::string &text) {
  int n;
  if (!NumReadInt(text, n)) return kRefused;
  // NumReadInt saturates, so a number too long for an int still ends at the nearer limit.
  v.nValue = ClampI(n, v.nMin, v.nMax);
  return kStored;
}

// Types 4, 8 and 9 ignore the off word; 28 and 29 read it as no number.
Result CommitIntAlways(NumEditValue &v, const std::string &text) {
  if (v.nType != NUMTYPE_FREQ_LOW && v.nType != NUMTYPE_FREQ_HIGH && text == g_szNumOffEn) return NUMCOMMIT_NONE;
  return CommitIntClamp(v, text);
}

Result CommitBandwidth(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  x = ClampD(x, 0.05, 3.0);
  // Undoes FormatBandwidth: 0.50 with dScale 0.01 gives 0.45 * 1000 / 10 = 45.
  v.nValue = TruncSteps((x - 0.05) * (10 / v.dScale) / 10);
  return kStored;
}

// The number a level edit reads: the off word stands for a fixed level per type.
bool LevelOfText(const NumEditValue &v, const std::string &text, double &x) {
  if (!IsOffWord(text)) return NumReadDouble(text, x);
  switch (v.nType) {
    // These levels are requests that CommitLevel clamps: -120 ends on the bottom code where the
    // range stops higher.
    case NUMTYPE_LEVEL_OFF: x = -120; break;
    case NUMTYPE_LEVEL_DBU: x = 20; break;
    case NUMTYPE_LEVEL_DBU_OFF: x = 12; break;
    case NUMTYPE_LEVEL_DB_OFF: x = -60; break;
    default: x = 0; break;
  }
  return true;
}

Result CommitLevel(NumEditValue &v, const std::string &text) {
  double x;
  if (!LevelOfText(v, text, x)) return kRefused;
  // dScale must be above zero, as it divides below and decides which clamp limit is the lower one.
  double s = v.dScale, o = v.dOffset;
  if (v.nType == NUMTYPE_LEVEL_INV) {
    // The limits change places because the level falls as the code rises: nMax gives the lowest
    // level.
    x = ClampD(x, o - v.nMax * s, o - v.nMin * s);
    v.nValue = TruncSteps((o - x) * 10 / (s * 10));
  } else {
    x = ClampD(x, v.nMin * s - o, v.nMax * s - o);
    // -40.2 with dScale 0.1 and dOffset 60 gives 19.8 * 10 / 1 = 198.
    v.nValue = TruncSteps((x + o) * 10 / (s * 10));
  }
  return kStored;
}

// QMax and QMin rely on g_dQTable running from the highest Q down to the lowest.
double QMax() { return g_dQTable[0]; }
double QMin() { return g_dQTable[kQSteps - 1]; }

// Formats the step and reads the text back, so CommitQ compares with the rounded figure on show
// and not with the table entry.
double ShownQ(int step) {
  NumEditValue v;
  v.nValue = step;
  std::string text;
  FormatQ(v, false, text);
  return std::atof(text.c_str());
}

// The step whose shown Q is nearest the typed one: its own text gives the step back.
Result CommitQ(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  x = ClampD(x, QMin(), QMax());
  int best = 0;
  // The strict comparison keeps the lower step on a tie.
  for (int i = 1; i < kQSteps; ++i)
    if (std::fabs(ShownQ(i) - x) < std::fabs(ShownQ(best) - x)) best = i;
  v.nValue = best;
  return kStored;
}

Result CommitScaledInt(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  // Clamping in shown units first keeps the quotient between nMin and nMax.
  x = ClampD(x, v.nMin * v.dScale, v.nMax * v.dScale);
  v.nValue = TruncSteps(x / v.dScale);
  return kStored;
}

Result CommitDec(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  bool hundredths = v.nType == NUMTYPE_DEC2;
  double step = hundredths ? 0.01 : 0.1;
  x = ClampD(x, v.nMin * step, v.nMax * step);
  // 1.25 becomes code 125 for the hundredths type; for the tenths type 1.2 becomes 12.
  v.nValue = TruncSteps(hundredths ? x * 100 : x * 10);
  return kStored;
}

Result CommitIntClampY(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  // The doubled type shows twice its code, so the typed number is halved: 7 stores 3, shown again
  // as 6.
  double y = v.nType == NUMTYPE_INT_CLAMP_X2 ? x / 2 : x;
  v.nValue = TruncSteps(ClampD(y, v.nMin, v.nMax));
  return kStored;
}

// Two scales as shown: fine steps up to 100 ms, from there on long steps.
Result CommitDelayLongMs(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  if (x < 0) {
    v.nValue = v.nMin;
  } else if (x > kLongDelayMaxMs) {
    v.nValue = v.nMax;
  } else {
    const double fineTop = kLongFineSteps * kLongStepFineMs;
    // Numbers below 99.998, midway between the last fine step and 100, go to the fine scale. Above
    // it the long steps count from code 9616, so 100.021 gives 9617.
    int code = x < (fineTop + kLongDelayFineEndMs) / 2 ? HalfUp(x / kLongStepFineMs)
                                                       : kLongFineSteps + 1 + HalfUp((x - kLongDelayFineEndMs) / kLongStepMs);
    v.nValue = ClampI(code, v.nMin, v.nMax);
  }
  return kStored;
}

// The result is in metres, the distance sound covers in 8400 ms; LongFeetMax converts it to feet.
double LongCmMax(const NumEditValue &v) { return NumSpeedOfSound2(v.nTemperature) / 1000 * kLongDelayMaxMs; }
double LongFeetMax(const NumEditValue &v) { return LongCmMax(v) * kFeetPerMetre; }

int LongCodeOfMetres(const NumEditValue &v, double metres) {
  // Inverse of FormatDelayCm3 and FormatDelayFeet, which count steps of 0.021 ms from code 0 on,
  // without the fine range of FormatDelayLongMs.
  return HalfUp(1000 * metres / NumSpeedOfSound2(v.nTemperature) / kLongStepMs);
}

Result CommitDelayCm3(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  v.nValue = LongCodeOfMetres(v, ClampD(x / 100, 0, LongCmMax(v)));
  return kStored;
}

Result CommitDelayFeet(NumEditValue &v, const std::string &text) {
  double x;
  if (!NumReadDouble(text, x)) return kRefused;
  v.nValue = LongCodeOfMetres(v, ClampD(x, 0, LongFeetMax(v)) / kFeetPerMetre);
  return kStored;
}

// Three decimals of a volt are coarser than a step near the bottom: the nearest step.
Result CommitVpp(NumEditValue &v, const std::string &text) {
  // The off word stands for 12 dB, which the clamp below then holds to the range.
  double db = 12;
  if (!IsOffWord(text)) {
    double x;
    if (!NumReadDouble(text, x)) return kRefused;
    // No voltage, or a negative one, is the bottom of the range.
    db = x > 0 ? 20 * std::log10(x / kVppAt0dB) : -HUGE_VAL;
  }
  db = ClampD(db, v.nMin * v.dScale - v.dOffset, v.nMax * v.dScale - v.dOffset);
  v.nValue = Nearest((db + v.dOffset) * 10 / (v.dScale * 10));
  return kStored;
}

Result CommitPhase(NumEditValue &v, const std::string &text) {
  int n;
  if (!NumReadInt(text, n)) return kRefused;
  // 90 gives 45 + 20 = 65, which FormatPhase shows as 90 when nMin is 20. An odd number loses its
  // last degree: 91 also gives 65.
  v.nValue = ClampI(ClampI(n, 0, 360) / 2 + 20, v.nMin, v.nMax);
  return kStored;
}

typedef bool (*FormatFn)(NumEditValue &, bool, std::string &);
typedef Result (*CommitFn)(NumEditValue &, const std::string &);

// A row with neither function makes NumEditFormat return false and NumEditCommit return
// NUMCOMMIT_NONE.
struct NumTypeRow {
  FormatFn format;  // null: the text stays
  CommitFn commit;  // null: typed text is not taken
  bool bAlways;     // reads the text even when it was not modified
};

// One row per display type, in type order.
const NumTypeRow kTypeRows[NUMTYPE_COUNT] = {
    {FormatDelayMs, CommitDelayMs, false},             // 0
    {FormatDelayCm, CommitDelayCm, false},             // 1
    {FormatDelayInch, CommitDelayInch, false},         // 2
    {FormatCentered, CommitCentered, false},           // 3
    {FormatInt, CommitIntAlways, true},                // 4
    {FormatTimeMs, CommitTimeMs, false},               // 5
    {FormatIntUnit, CommitIntClamp, false},            // 6
    {FormatBandwidth, CommitBandwidth, false},         // 7
    {FormatFreq, CommitIntAlways, true},               // 8
    {FormatFreqTop, CommitIntAlways, true},            // 9
    {FormatLevel, CommitLevel, false},                 // 10
    {FormatQ, CommitQ, false},                         // 11
    {FormatTemperature, nullptr, false},               // 12
    {FormatScaledInt, CommitScaledInt, false},         // 13
    {FormatDec2, CommitDec, false},                    // 14
    {FormatIntClamp, CommitIntClampY, false},          // 15
    {FormatDelayLongMs, CommitDelayLongMs, false},     // 16
    {FormatDelayCm3, CommitDelayCm3, false},           // 17
    {FormatDelayFeet, CommitDelayFeet, false},         // 18
    {FormatDelayMs, CommitDelayMs, false},             // 19
    {FormatScaledInt, CommitScaledInt, false},         // 20
    {FormatDec1, CommitDec, false},                    // 21
    {FormatIntClampX2, CommitIntClampY, false},        // 22
    {FormatLevelOff, CommitLevel, false},              // 23
    {FormatLevelDbu, CommitLevel, false},              // 24
    {FormatLevelDbOff, CommitLevel, false},            // 25
    {FormatLevelClamp, CommitLevel, false},            // 26
    {FormatScaledInt, CommitScaledInt, false},         // 27
    {FormatFreqLow, CommitIntAlways, true},            // 28
    {FormatFreqHigh, CommitIntAlways, true},           // 29
    {FormatLevelDbuOff, CommitLevel, false},           // 30
    {FormatBalance, nullptr, false},                   // 31
    {FormatVpp, CommitVpp, false},                     // 32
    {FormatIntClamped, CommitIntClamp, false},         // 33
    {FormatPhase, CommitPhase, false},                 // 34
    {nullptr, nullptr, false},                         // 35
    {nullptr, nullptr, false},                         // 36
    {nullptr, nullptr, false},                         // 37
    {FormatLevelInv, CommitLevel, false},              // 38
    {nullptr, nullptr, false},                         // 39
    {FormatRatio, nullptr, false},                     // 40
};

// The type number is the index, so the rows must stay in type order; a number outside the table
// gives null.
const NumTypeRow *RowOf(int type) {
  if (type < 0 || type >= NUMTYPE_COUNT) return nullptr;
  return &kTypeRows[type];
}

}  // namespace

// Scales x so that one digit more than wanted is whole, and lets that digit decide: 1.2346 with n
// 3 becomes 12346, the 6 lifts it to 12350, and dividing back gives 1.235.
double NumRoundDecimal(double x, int n) {
  if (n < 0) n = 0;
  double y = x;
  for (int i = 0; i <= n; ++i) y *= 10;
  if (std::isnan(y)) return x;
  if (y >= 9.2e18 || y <= -9.2e18) return x;  // beyond any shown precision
  long long k = (long long)y;
  long long d = k % 10;
  k -= d;
  if (d >= 5) k += 10;
  double r = (double)k;
  for (int i = 0; i <= n; ++i) r /= 10;
  return r;
}

// The argument is a temperature code, Celsius plus 50: 70 gives 331 + 0.6 * 20 = 343. The
// centimetre delay type uses this speed both ways; the long distance types use NumSpeedOfSound2,
// which gives 343.4.
double NumSpeedOfSound(int nTemperature) { return 331 + 0.6 * (nTemperature - 50); }

double NumSpeedOfSound2(int nTemperature) { return 331.4 + 0.6 * (nTemperature - 50); }

// On false the text is left as it was. v is not const because some formatters clamp its code.
bool NumEditFormat(NumEditValue &v, bool bChinese, std::string &text) {
  const NumTypeRow *row = RowOf(v.nType);
  if (!row || !row->format) return false;
  return row->format(v, bChinese, text);
}

NumCommitResult NumEditCommit(NumEditValue &v, const std::string &text, bool bModified) {
  const NumTypeRow *row = RowOf(v.nType);
  if (!row || !row->format) return NUMCOMMIT_NONE;
  // Unmodified text is not read back, so the rounding of a shown number cannot shift the code.
  // Rows with bAlways set are read regardless.
  if (!bModified && !row->bAlways) return NUMCOMMIT_NONE;
  // A shown value the type cannot take from typed text: what it shows stays true.
  if (!row->commit) return kRefused;
  return row->commit(v, text);
}

std::string NumEditSwapOffWord(const std::string &text, bool bChinese) {
  const std::string from = bChinese ? g_szNumOffEn : g_szNumOffCn;
  const std::string to = bChinese ? g_szNumOffCn : g_szNumOffEn;
  std::string out = text;
  // The search goes on after the inserted word, so replaced text is not scanned again.
  for (size_t pos = out.find(from); pos != std::string::npos; pos = out.find(from, pos + to.size()))
    out.replace(pos, from.size(), to);
  return out;
}

bool NumReadDouble(const std::string &text, double &x) {
  const char *start = text.c_str();
  char *end = nullptr;
  x = std::strtod(start, &end);
  // Reading stops at the first character that is no part of a number, so "-40.2dB" gives -40.2.
  // Text with no number at its start is refused.
  return end != start && !std::isnan(x);
}

bool NumReadInt(const std::string &text, int &n) {
  const char *start = text.c_str();
  char *end = nullptr;
  errno = 0;
  long long value = std::strtoll(start, &end, 10);
  if (end == start) return false;
  // Saturates instead of wrapping when narrowing to int: 3000000000 gives INT_MAX.
  n = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : (int)value;
  return true;
}
