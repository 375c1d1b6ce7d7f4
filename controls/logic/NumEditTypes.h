// The display types of the numeric edit: how a device code is shown, how typed text
// becomes a code again on commit (focus loss) and on an owner's reading.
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

// The commit of typed text when the edit loses the focus. Some types store a code even
// when the text was not modified. Returns true when the commit acted: the caller then
// rewrites the text with NumEditFormat and notifies the owner.
bool NumEditCommit(NumEditValue &v, const std::string &text, bool bModified);

// The owner's on-demand reading of modified text: stores a code when the typed number
// is acceptable for the type; never rewrites the text.
void NumEditRead(NumEditValue &v, const std::string &text);

// The text after a language switch for types other than the delay types: the off word
// of one language replaced by the other's.
std::string NumEditSwapOffWord(const std::string &text, bool bChinese);

// Typed text as the standard readings see it: the leading number, 0 when there is none.
// Not-a-number reads as 0 and integers saturate, so no conversion is undefined.
double NumReadDouble(const std::string &text);
int NumReadInt(const std::string &text);
