// The display types of the numeric edit: how a device code is shown, how typed text
// becomes a code again, by one rule whether a focus loss, a step or an owner reads it.
// Pure functions over a small value record, so both builds can test them without windows.
#pragma once
#include <string>

enum NumEditType {
  NUMTYPE_DELAY_MS = 0,
  NUMTYPE_DELAY_CM = 1,
  NUMTYPE_DELAY_INCH = 2,
  NUMTYPE_CENTERED = 3,
  NUMTYPE_INT = 4,
  NUMTYPE_TIME_MS = 5,
  NUMTYPE_INT_UNIT = 6,
  NUMTYPE_BANDWIDTH = 7,
  NUMTYPE_FREQ = 8,
  NUMTYPE_FREQ_TOP = 9,
  NUMTYPE_LEVEL = 10,
  NUMTYPE_Q = 11,
  NUMTYPE_TEMPERATURE = 12,
  NUMTYPE_PERCENT = 13,
  NUMTYPE_DEC2 = 14,
  NUMTYPE_INT_CLAMP = 15,
  NUMTYPE_DELAY_LONG_MS = 16,
  NUMTYPE_DELAY_CM3 = 17,
  NUMTYPE_DELAY_FEET = 18,
  NUMTYPE_DELAY_MS60 = 19,
  NUMTYPE_SCALED_INT = 20,
  NUMTYPE_DEC1 = 21,
  NUMTYPE_INT_CLAMP_X2 = 22,
  NUMTYPE_LEVEL_OFF = 23,
  NUMTYPE_LEVEL_DBU = 24,
  NUMTYPE_LEVEL_DB_OFF = 25,
  NUMTYPE_LEVEL_CLAMP = 26,
  NUMTYPE_INT_DB = 27,
  NUMTYPE_FREQ_LOW = 28,
  NUMTYPE_FREQ_HIGH = 29,
  NUMTYPE_LEVEL_DBU_OFF = 30,
  NUMTYPE_BALANCE = 31,
  NUMTYPE_VPP = 32,
  NUMTYPE_INT_CLAMPED = 33,
  NUMTYPE_PHASE = 34,
  NUMTYPE_RAW35 = 35,
  NUMTYPE_RAW36 = 36,
  NUMTYPE_RAW37 = 37,
  NUMTYPE_LEVEL_INV = 38,
  NUMTYPE_RAW39 = 39,
  NUMTYPE_RATIO = 40,
  NUMTYPE_COUNT = 41
};

// Temperature code of the distance types: degrees Celsius plus 50.
const int NUMEDIT_DEFAULT_TEMPERATURE = 75;

// What a numeric edit converts with: its code, range and the parameters of its type.
struct NumEditValue {
  int nValue = 0;
  int nType = 0;
  int nMin = 0;
  int nMax = 0;
  double dScale = 0.0;
  double dOffset = 0.0;
  int nTemperature = NUMEDIT_DEFAULT_TEMPERATURE;
  std::string strUnit;  // UTF-8; empty means none
};

// The "off" words of the level types.
extern const char *const g_szNumOffEn;  // "OFF"
extern const char *const g_szNumOffCn;  // "关闭"

// Half-up rounding to n decimals done by truncation (the formatters' rounding).
double NumRoundDecimal(double x, int n);

// Speeds of sound in m/s for a temperature code: 331 + 0.6 (T - 50) and 331.4 + 0.6 (T - 50).
double NumSpeedOfSound(int nTemperature);
double NumSpeedOfSound2(int nTemperature);

// Formats the code. Returns false when the type leaves the text as it is.
// Some types first clamp the stored code into the range, so the record may change.
bool NumEditFormat(NumEditValue &v, bool bChinese, std::string &text);

// What a commit did with the text.
enum NumCommitResult {
  NUMCOMMIT_NONE = 0,  // nothing read: the code and the text stay
  NUMCOMMIT_STORED,    // the text's code is stored (perhaps the one it held): show it
  NUMCOMMIT_REFUSED    // no number the type takes (empty, a lone sign, words): the code stays, show it
};

// The one conversion of typed text to a code, for the commit on focus loss, a step from
// typed text and an owner's reading alike. Types 4, 8, 9, 28 and 29 read the text even
// when it was not modified; the others only when it was.
NumCommitResult NumEditCommit(NumEditValue &v, const std::string &text, bool bModified);

// The text after a language switch for types other than the delay types: the off word
// of one language replaced by the other's.
std::string NumEditSwapOffWord(const std::string &text, bool bChinese);

// The leading number of typed text; false when there is none (or it is not a number).
// Integers saturate, so no conversion is undefined.
bool NumReadDouble(const std::string &text, double &x);
bool NumReadInt(const std::string &text, int &n);
