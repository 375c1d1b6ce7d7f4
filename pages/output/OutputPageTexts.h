// The lists and questions of the output page in both languages (UTF-8).
#pragma once

const int FILTER_FAMILY_COUNT = 3;
const int FILTER_SLOPE_COUNT = 9;  // 6..48 dB/Oct, then off

extern const char *const g_FamilyNamesEn[FILTER_FAMILY_COUNT];
extern const char *const g_FamilyNamesCn[FILTER_FAMILY_COUNT];
extern const char *const g_SlopeNamesEn[FILTER_SLOPE_COUNT];
extern const char *const g_SlopeNamesCn[FILTER_SLOPE_COUNT];
extern const char *const g_IsoLabels[31];
extern const char *const g_DelayUnitsEn[3];
extern const char *const g_DelayUnitsCn[3];

struct OutputPageText {
  const char *pszEn;
  const char *pszCn;
};
extern const OutputPageText g_TextBypassAllEq;   // the all-bypass question
extern const OutputPageText g_TextRestoreAllEq;  // its undo question
