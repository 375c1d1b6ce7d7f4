// Shared constant tables and the stateless conversions between device codes, display
// values, graph pixels, fixed-width name fields and delay distances.
#pragma once

#include "framework/WinTypes.h"
#include "framework/String.h"

#define KTV_FREQ_GRID_SIZE 241
#define KTV_Q_TABLE_SIZE 296
#define KTV_DELAY_MAX 960          // delay steps of 1/48 ms: 0..20 ms
#define KTV_RATIO_CODE_MAX 191

extern const double g_dFreqGrid[KTV_FREQ_GRID_SIZE];  // 19.7 Hz .. 20 kHz, 1/24 octave
extern const double g_dQTable[KTV_Q_TABLE_SIZE];      // Q of bandwidth step i (0.05 + 0.01 i oct)
// Band frequency sets: outputs and the upper music bands; microphone and the lower music
// bands; effect bands.
inline constexpr int g_nIsoFreq[31] = {20,   25,   32,    40,    50,    63,    80,  100,
                                       125,  160,  200,   250,   315,   400,   500, 630,
                                       800,  1000, 1250,  1600,  2000,  2500,  3150, 4000,
                                       5000, 6300, 8000,  10000, 12500, 16000, 20000};
inline constexpr int g_nMicEqFreq[15] = {20,   32,   53,   87,   143,  235,   386,  632,
                                         1035, 1696, 2778, 4551, 7455, 12210, 20000};
inline constexpr int g_nEffectEqFreq[3] = {100, 1000, 10000};
extern const double g_dDelayStepMs;                   // 1/48 ms per delay step

// Bandwidth steps and Q.
int QToBandwidthStep(double dQ);
double BandwidthStepToQ(int nStep);

// Pixels of the response graphs: +12 dB at the top to -12 dB at the bottom,
// 20 Hz to 20 kHz over three decades.
int DbToGraphY(double dDb, int nHeight);
double DbToGraphYf(double dDb, int nHeight);
int FreqToGraphX(double dFreq, int nWidth);
double FreqToGraphXf(double dFreq, int nWidth);
// FreqToGraphXf of every grid frequency for a plot nWidth pixels wide. Every curve and
// band handle of a graph lays out the same columns, so each width is worked out once;
// the table lives to the end of the process.
const double *GridGraphXf(int nWidth);
double GraphYToDb(int nY, int nHeight);
int GraphXToFreq(int nX, int nWidth);

// Index 0..240 of the grid point nearest to a frequency (a tie goes to the upper point).
int FreqToGridIndex(double dFreq);

// Next delay step (0..960) in direction nDir whose distance in whole centimetres or
// inches differs from that of nSteps.
int StepDelayCm(int nSteps, int nDir);
int StepDelayInch(int nSteps, int nDir);

// Ratio codes of the dynamics graph: 1..11, then 16, 21, 26, ... 191.
int SnapRatioCode(int nCode);
int SnapRatioCode2(int nCode);

// Fixed-width name fields: GBK bytes in the field, UTF-8 text outside.
CString FixedToString(const void* pField, int nWidth);   // bytes 0..n-2, trimmed
CString FixedToStringN(const void* pField, int nWidth);  // bytes 0..n-1, trimmed
// Text shorter than n GBK bytes: copied and zero-filled to byte n-1. Otherwise the field
// is left untouched, the length message is reported and FALSE returned.
BOOL StringToFixed(void* pField, int nWidth, const char* pszText);
// Text of up to n GBK bytes, padded with blanks or zero bytes.
BOOL StringToFixedPad(void* pField, int nWidth, const char* pszText, BOOL bBlank);
// TRUE when the first nLength bytes of the name equal the name of another stored preset.
BOOL IsPresetNameUsed(int nOwnIndex, const void* pName, BOOL bStored, int nLength);
BOOL IsBlankString(const CString& str);
CString DelayStepsToText(CString& strOut, int nSteps);

// Flag byte of the input source set (pc_source_set[2]).
BYTE GetSourceFlag1();
BYTE GetSourceFlags();
BYTE SetSourceFlag1(BOOL bOn);
BYTE SetSourceFlag0(BOOL bOn);

// Link and firmware-reader state words.
void ResetLinkStateWords();
void ResetUsbLinkState();
void ResetNetLinkState();
void ResetHexRecordState();
