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
const double kLongDelayMaxMs = 8400.0;
const double kFeetPerMetre = 3.2808;
const double kInchPerMetre = 39.3696;
const double kVppAt0dB = 2.2;
const int kQSteps = KTV_Q_TABLE_SIZE;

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
  if (std::isnan(y)) return 0;
  if (y >= 2147483647.0) return INT_MAX;
  if (y <= -2147483648.0) return INT_MIN;
  return (int)y;
}

int HalfUp(double y) { return TruncToInt(y + 0.5); }

double ClampD(double x, double lo, double hi) {
  if (x > hi) x = hi;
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

int DelayCodeOfMs(const NumEditValue &v, double t) { return t >= kFullDelayMs ? v.nMax : HalfUp(t / g_dDelayStepMs); }

// ---- formatters ----

bool FormatDelayMs(NumEditValue &v, bool zh, std::string &out) {
  double t = NumRoundDecimal(DelayMs(v), 3);
  out = Fmt("%0.3f", t);
  if (!v.strUnit.empty()) out += zh ? kUnitMsCn : "MS";
  return true;
}

bool FormatDelayCm(NumEditValue &v, bool zh, std::string &out) {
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
  out = Fmt("%0.1f", (v.nValue - v.nMax / 2) * v.dScale);
  return true;
}

bool FormatInt(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%d", v.nValue);
  return true;
}

bool FormatTimeMs(NumEditValue &v, bool, std::string &out) {
  out = v.nValue <= 6 ? Fmt("%0.1fms", (v.nValue + 3) * 0.1) : Fmt("%dms", v.nValue - 6);
  return true;
}

bool FormatIntUnit(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%d", v.nValue);
  AppendUnit(out, v);
  return true;
}

bool FormatBandwidth(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%0.2f", v.nValue * v.dScale + 0.05);
  return true;
}

bool FormatFreq(NumEditValue &v, bool, std::string &out) {
  out = Fmt("%dHz", v.nValue);
  return true;
}

bool FormatFreqTop(NumEditValue &v, bool, std::string &out) {
  out = v.nValue == v.nMax ? std::string("20000Hz") : Fmt("%dHz", v.nValue);
  return true;
}

bool FormatLevel(NumEditValue &v, bool, std::string &out) {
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
  out = Fmt("%d", v.nValue < v.nMax ? v.nValue : v.nMax);
  AppendUnit(out, v);
  return true;
}

bool FormatDelayLongMs(NumEditValue &v, bool, std::string &out) {
  if (v.nValue == 0)
    out = Fmt("%0.4f", 0.0);
  else if (v.nValue <= 9615)
    out = Fmt("%0.4f", v.nValue * kLongStepFineMs);
  else if (v.nValue == 9616)
    out = Fmt("%0.3f", 100.0);
  else
    out = Fmt("%0.3f", 100 + (v.nValue - 9616) * kLongStepMs);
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
  out = v.nValue == v.nMax ? std::string(OffWord(zh)) : Fmt("%0.1fdBu", v.nValue * v.dScale - v.dOffset);
  return true;
}

bool FormatBalance(NumEditValue &v, bool, std::string &out) {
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
  out = Fmt("%d\xC2\xB0", (v.nValue - v.nMin) * 2);  // degree sign
  return true;
}

bool FormatLevelInv(NumEditValue &v, bool, std::string &out) {
  v.nValue = ClampI(v.nValue, v.nMin, v.nMax);
  double db = v.dOffset - v.nValue * v.dScale;
  out = Fmt(v.strUnit.empty() ? "%0.0fdBu" : "%0.0fdB", db);
  return true;
}

bool FormatRatio(NumEditValue &v, bool, std::string &out) {
  out = v.nValue == 1 ? std::string("1:1") : Fmt("%d.%d:1", (v.nValue + 9) / 10, (v.nValue + 9) % 10);
  return true;
}

// ---- commits (focus loss) ----

bool CommitDelayMs(NumEditValue &v, const std::string &text, bool modified) {
  if (!modified) return false;
  double x = NumReadDouble(text);
  if (x < 0)
    v.nValue = v.nMin;
  else if (x >= kFullDelayMs)
    v.nValue = v.nMax;
  else
    v.nValue = TruncToInt(x / g_dDelayStepMs);  // truncated, not rounded
  return true;
}

bool ReadDelayCmInto(NumEditValue &v, double metres) {
  double c = NumSpeedOfSound(v.nTemperature);
  v.nValue = DelayCodeOfMs(v, 1000 * metres / c);
  return true;
}

bool CommitDelayCm(NumEditValue &v, const std::string &text, bool modified) {
  if (!modified) return false;
  double c = NumSpeedOfSound(v.nTemperature);
  double metres = ClampD(NumReadDouble(text) / 100, 0, c / 1000 * kFullDelayMs);
  return ReadDelayCmInto(v, metres);
}

double InchMax(const NumEditValue &v) {
  return NumSpeedOfSound2(v.nTemperature) / 1000 * kFullDelayMs * kFeetPerMetre * 12;
}

void StoreDelayInch(NumEditValue &v, double inches) {
  double metres = inches / kInchPerMetre;
  v.nValue = DelayCodeOfMs(v, 1000 * metres / NumSpeedOfSound2(v.nTemperature));
}

bool CommitDelayInch(NumEditValue &v, const std::string &text, bool modified) {
  if (!modified) return false;
  StoreDelayInch(v, ClampD(NumReadDouble(text), 0, InchMax(v)));
  return true;
}

bool CommitCentered(NumEditValue &v, const std::string &text, bool modified) {
  double x = NumReadDouble(text);
  int half = v.nMax / 2;
  if (x > half * v.dScale) x = half * v.dScale;
  if (x < ((-v.nMax) / 2) * v.dScale) x = (v.nMin - half) * v.dScale;
  if (!modified) return false;
  v.nValue = TruncToInt(half + x / v.dScale);
  return true;
}

// Types 4, 8, 9, 28 and 29 store the typed number even when it was not modified.
bool CommitIntAlways(NumEditValue &v, const std::string &text, bool modified) {
  if (v.nType != NUMTYPE_FREQ_LOW && v.nType != NUMTYPE_FREQ_HIGH && text == g_szNumOffEn) return false;
  v.nValue = ClampI(NumReadInt(text), v.nMin, v.nMax);
  return modified;
}

bool CommitTimeMs(NumEditValue &v, const std::string &text, bool modified) {
  double x = NumReadDouble(text);
  if (x < 0.3) x = 0.3;
  if (x > v.nMax - 6) x = v.nMax - 6;
  if (!modified) return false;
  if (x >= 0.3 && x <= 0.9)
    v.nValue = TruncToInt((x - 0.3) / 0.1);
  else if (x >= 1)
    v.nValue = TruncToInt(x) + 6;
  return true;  // between 0.9 and 1 the code stays
}

bool CommitIntClampModified(NumEditValue &v, const std::string &text, bool modified) {
  if (!modified) return false;
  v.nValue = ClampI(NumReadInt(text), v.nMin, v.nMax);
  return true;
}

bool CommitBandwidth(NumEditValue &v, const std::string &text, bool modified) {
  double x = ClampD(NumReadDouble(text), 0.05, 3.0);
  if (!modified) return false;
  v.nValue = TruncToInt((x - 0.05 + 0.0000011) * (10 / v.dScale) / 10);
  return true;
}

// The number a level edit reads: the off word stands for a fixed level per type.
double LevelOfText(const NumEditValue &v, const std::string &text) {
  if (!IsOffWord(text)) return NumReadDouble(text);
  switch (v.nType) {
    case NUMTYPE_LEVEL_OFF: return -120;
    case NUMTYPE_LEVEL_DBU: return 20;
    case NUMTYPE_LEVEL_DBU_OFF: return 12;
    case NUMTYPE_LEVEL_DB_OFF: return -60;
    default: return 0;
  }
}

void StoreLevel(NumEditValue &v, const std::string &text) {
  double x = LevelOfText(v, text);
  double s = v.dScale, o = v.dOffset;
  if (v.nType == NUMTYPE_LEVEL_INV) {
    x = ClampD(x, o - v.nMax * s, o - v.nMin * s);
    v.nValue = TruncToInt((o - x) * 10 / (s * 10));
  } else {
    x = ClampD(x, v.nMin * s - o, v.nMax * s - o);
    v.nValue = TruncToInt((x + o) * 10 / (s * 10));
  }
}

bool CommitLevel(NumEditValue &v, const std::string &text, bool modified) {
  if (!modified) return false;
  StoreLevel(v, text);
  return true;
}

double QMax() { return g_dQTable[0]; }
double QMin() { return g_dQTable[kQSteps - 1]; }

bool CommitQ(NumEditValue &v, const std::string &text, bool modified) {
  double x = ClampD(NumReadDouble(text), QMin(), QMax());
  if (!modified) return false;
  v.nValue = QToBandwidthStep(x);
  return true;
}

bool CommitScaledInt(NumEditValue &v, const std::string &text, bool modified) {
  double x = ClampD(NumReadDouble(text), v.nMin * v.dScale, v.nMax * v.dScale);
  if (!modified) return false;
  v.nValue = TruncToInt(x / v.dScale);
  return true;
}

double DecStep(const NumEditValue &v) { return v.nType == NUMTYPE_DEC2 ? 0.01 : 0.1; }

bool CommitDec(NumEditValue &v, const std::string &text, bool modified) {
  double step = DecStep(v);
  double x = ClampD(NumReadDouble(text), v.nMin * step, v.nMax * step);
  if (!modified) return false;
  v.nValue = TruncToInt(v.nType == NUMTYPE_DEC2 ? x * 100 : x * 10);
  return true;
}

double IntClampInput(const NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  return v.nType == NUMTYPE_INT_CLAMP_X2 ? x / 2 : x;
}

bool CommitIntClamp(NumEditValue &v, const std::string &text, bool modified) {
  double y = ClampD(IntClampInput(v, text), v.nMin, v.nMax);
  if (!modified) return false;
  v.nValue = TruncToInt(y);
  return true;
}

bool CommitDelayLongMs(NumEditValue &v, const std::string &text, bool modified) {
  if (!modified) return false;
  double x = NumReadDouble(text);
  if (x < 0)
    v.nValue = v.nMin;
  else if (x > kLongDelayMaxMs)
    v.nValue = v.nMax;
  else
    v.nValue = HalfUp(x / kLongStepMs);
  return true;
}

double LongCmMax(const NumEditValue &v) { return NumSpeedOfSound2(v.nTemperature) / 1000 * kLongDelayMaxMs; }
double LongFeetMax(const NumEditValue &v) { return LongCmMax(v) * kFeetPerMetre; }

int LongCodeOfMetres(const NumEditValue &v, double metres) {
  return HalfUp(1000 * metres / NumSpeedOfSound2(v.nTemperature) / kLongStepMs);
}

bool CommitDelayCm3(NumEditValue &v, const std::string &text, bool modified) {
  if (!modified) return false;
  double metres = ClampD(NumReadDouble(text) / 100, 0, LongCmMax(v));
  v.nValue = LongCodeOfMetres(v, metres);
  return true;
}

bool CommitDelayFeet(NumEditValue &v, const std::string &text, bool modified) {
  if (!modified) return false;
  double feet = ClampD(NumReadDouble(text), 0, LongFeetMax(v));
  v.nValue = LongCodeOfMetres(v, feet / kFeetPerMetre);
  return true;
}

bool CommitVpp(NumEditValue &v, const std::string &text, bool modified) {
  double db;
  if (IsOffWord(text)) {
    db = 12;
  } else {
    double x = NumReadDouble(text);
    // No voltage, or a negative one, is the bottom of the range rather than not-a-number.
    db = x > 0 ? 20 * std::log10(x / kVppAt0dB) : -HUGE_VAL;
  }
  db = ClampD(db, v.nMin * v.dScale - v.dOffset, v.nMax * v.dScale - v.dOffset);
  if (!modified) return false;
  v.nValue = TruncToInt((db + v.dOffset) * 10 / (v.dScale * 10));
  return true;
}

bool CommitIntClamped(NumEditValue &v, const std::string &text, bool modified) {
  int n = NumReadInt(text);
  if (n > v.nMax)
    n = v.nMax;
  else if (n < v.nMin)
    n = v.nMin;
  if (!modified) return false;
  v.nValue = n;
  return true;
}

int PhaseCode(const NumEditValue &v, int degrees) { return ClampI(degrees / 2 + 20, v.nMin, v.nMax); }

bool CommitPhase(NumEditValue &v, const std::string &text, bool modified) {
  int b = PhaseCode(v, ClampI(NumReadInt(text), 0, 360));
  if (!modified) return false;
  v.nValue = b;
  return true;
}

// ---- on-demand readings (text known to be modified) ----

void ReadDelayMs(NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  double top = v.nType == NUMTYPE_DELAY_MS60 ? 60.0 : kFullDelayMs;
  if (x < 0 || x > top) return;
  v.nValue = x == kFullDelayMs ? v.nMax : HalfUp(x / g_dDelayStepMs);
}

void ReadDelayCm(NumEditValue &v, const std::string &text) {
  double c = NumSpeedOfSound(v.nTemperature);
  double metres = NumReadDouble(text) / 100;
  if (metres < 0 || metres > c / 1000 * kFullDelayMs) return;
  ReadDelayCmInto(v, metres);
}

void ReadDelayInch(NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  if (x < 0 || x > InchMax(v)) return;
  StoreDelayInch(v, x);
}

void ReadCentered(NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  if (x < ((-v.nMax) / 2) * v.dScale || x > (v.nMax / 2) * v.dScale) return;
  v.nValue = TruncToInt(v.nMax / 2 + x / v.dScale);
}

void ReadIntInRange(NumEditValue &v, const std::string &text) {
  int n = NumReadInt(text);
  if (n >= v.nMin && n <= v.nMax) v.nValue = n;
}

void ReadTimeMs(NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  if (x >= 0.3 && x <= 0.9)
    v.nValue = TruncToInt((x - 0.3) / 0.1);
  else if (x >= 1 && x <= v.nMax - 6)
    v.nValue = TruncToInt(x) + 6;
}

void ReadIntClamp(NumEditValue &v, const std::string &text) { v.nValue = ClampI(NumReadInt(text), v.nMin, v.nMax); }

void ReadBandwidth(NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  if (x < 0.05 || x > 3) return;
  v.nValue = TruncToInt((x - 0.05) * (10 / v.dScale) / 10);
}

void ReadLevel(NumEditValue &v, const std::string &text) { StoreLevel(v, text); }

void ReadQ(NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  if (x < QMin() || x > QMax()) return;
  v.nValue = QToBandwidthStep(x);
}

void ReadScaledInt(NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  if (x < v.nMin * v.dScale || x > v.nMax * v.dScale) return;
  v.nValue = TruncToInt(x / v.dScale);
}

void ReadDec(NumEditValue &v, const std::string &text) {
  double step = DecStep(v);
  double x = NumReadDouble(text);
  if (x < v.nMin * step || x > v.nMax * step) return;
  v.nValue = TruncToInt(x / step);
}

void ReadIntClampY(NumEditValue &v, const std::string &text) {
  double y = IntClampInput(v, text);
  if (y < v.nMin || y > v.nMax) return;
  v.nValue = TruncToInt(y);
}

void ReadDelayLongMs(NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  if (x < 0 || x > kLongDelayMaxMs) return;
  v.nValue = HalfUp(x / kLongStepMs);
}

void ReadDelayCm3(NumEditValue &v, const std::string &text) {
  double metres = NumReadDouble(text) / 100;
  if (metres < 0 || metres > LongCmMax(v)) return;
  v.nValue = LongCodeOfMetres(v, metres);
}

void ReadDelayFeet(NumEditValue &v, const std::string &text) {
  double x = NumReadDouble(text);
  if (x < 0 || x > LongFeetMax(v)) return;
  v.nValue = LongCodeOfMetres(v, x / kFeetPerMetre);
}

void ReadPhase(NumEditValue &v, const std::string &text) { v.nValue = PhaseCode(v, NumReadInt(text)); }

typedef bool (*FormatFn)(NumEditValue &, bool, std::string &);
typedef bool (*CommitFn)(NumEditValue &, const std::string &, bool);
typedef void (*ReadFn)(NumEditValue &, const std::string &);

struct NumTypeRow {
  FormatFn format;  // null: the text stays
  CommitFn commit;  // null: no commit
  ReadFn read;      // null: no reading
};

// One row per display type, in type order.
const NumTypeRow kTypeRows[NUMTYPE_COUNT] = {
    {FormatDelayMs, CommitDelayMs, ReadDelayMs},                 // 0
    {FormatDelayCm, CommitDelayCm, ReadDelayCm},                 // 1
    {FormatDelayInch, CommitDelayInch, ReadDelayInch},           // 2
    {FormatCentered, CommitCentered, ReadCentered},              // 3
    {FormatInt, CommitIntAlways, ReadIntInRange},                // 4
    {FormatTimeMs, CommitTimeMs, ReadTimeMs},                    // 5
    {FormatIntUnit, CommitIntClampModified, ReadIntClamp},       // 6
    {FormatBandwidth, CommitBandwidth, ReadBandwidth},           // 7
    {FormatFreq, CommitIntAlways, ReadIntInRange},               // 8
    {FormatFreqTop, CommitIntAlways, ReadIntInRange},            // 9
    {FormatLevel, CommitLevel, ReadLevel},                       // 10
    {FormatQ, CommitQ, ReadQ},                                   // 11
    {FormatTemperature, nullptr, nullptr},                       // 12
    {FormatScaledInt, CommitScaledInt, ReadScaledInt},           // 13
    {FormatDec2, CommitDec, ReadDec},                            // 14
    {FormatIntClamp, CommitIntClamp, ReadIntClampY},             // 15
    {FormatDelayLongMs, CommitDelayLongMs, ReadDelayLongMs},     // 16
    {FormatDelayCm3, CommitDelayCm3, ReadDelayCm3},              // 17
    {FormatDelayFeet, CommitDelayFeet, ReadDelayFeet},           // 18
    {FormatDelayMs, CommitDelayMs, ReadDelayMs},                 // 19
    {FormatScaledInt, CommitScaledInt, ReadScaledInt},           // 20
    {FormatDec1, CommitDec, ReadDec},                            // 21
    {FormatIntClampX2, CommitIntClamp, ReadIntClampY},           // 22
    {FormatLevelOff, CommitLevel, ReadLevel},                    // 23
    {FormatLevelDbu, CommitLevel, ReadLevel},                    // 24
    {FormatLevelDbOff, CommitLevel, ReadLevel},                  // 25
    {FormatLevelClamp, CommitLevel, ReadLevel},                  // 26
    {FormatScaledInt, CommitScaledInt, ReadScaledInt},           // 27
    {FormatFreqLow, CommitIntAlways, ReadIntInRange},            // 28
    {FormatFreqHigh, CommitIntAlways, ReadIntInRange},           // 29
    {FormatLevelDbuOff, CommitLevel, ReadLevel},                 // 30
    {FormatBalance, nullptr, nullptr},                           // 31
    {FormatVpp, CommitVpp, nullptr},                             // 32
    {FormatIntClamped, CommitIntClamped, ReadIntClamp},          // 33
    {FormatPhase, CommitPhase, ReadPhase},                       // 34
    {nullptr, nullptr, nullptr},                                 // 35
    {nullptr, nullptr, nullptr},                                 // 36
    {nullptr, nullptr, nullptr},                                 // 37
    {FormatLevelInv, CommitLevel, ReadLevel},                    // 38
    {nullptr, nullptr, nullptr},                                 // 39
    {FormatRatio, nullptr, nullptr},                             // 40
};

const NumTypeRow *RowOf(int type) {
  if (type < 0 || type >= NUMTYPE_COUNT) return nullptr;
  return &kTypeRows[type];
}

}  // namespace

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

double NumSpeedOfSound(int nTemperature) { return 331 + 0.6 * (nTemperature - 50); }

double NumSpeedOfSound2(int nTemperature) { return 331.4 + 0.6 * (nTemperature - 50); }

bool NumEditFormat(NumEditValue &v, bool bChinese, std::string &text) {
  const NumTypeRow *row = RowOf(v.nType);
  if (!row || !row->format) return false;
  return row->format(v, bChinese, text);
}

bool NumEditCommit(NumEditValue &v, const std::string &text, bool bModified) {
  const NumTypeRow *row = RowOf(v.nType);
  if (!row || !row->commit) return false;
  return row->commit(v, text, bModified);
}

void NumEditRead(NumEditValue &v, const std::string &text) {
  const NumTypeRow *row = RowOf(v.nType);
  if (row && row->read) row->read(v, text);
}

std::string NumEditSwapOffWord(const std::string &text, bool bChinese) {
  const std::string from = bChinese ? g_szNumOffEn : g_szNumOffCn;
  const std::string to = bChinese ? g_szNumOffCn : g_szNumOffEn;
  std::string out = text;
  for (size_t pos = out.find(from); pos != std::string::npos; pos = out.find(from, pos + to.size()))
    out.replace(pos, from.size(), to);
  return out;
}

double NumReadDouble(const std::string &text) {
  double x = std::atof(text.c_str());
  return std::isnan(x) ? 0.0 : x;
}

int NumReadInt(const std::string &text) {
  errno = 0;
  long n = std::strtol(text.c_str(), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return (int)n;
}
