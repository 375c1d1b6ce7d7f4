// What the controls read of the data model: the language flag, the preset-slot
// dialog flag and the frequency grid.
#pragma once
#include "framework/WinTypes.h"

#if __has_include("model/Globals.h")
#include "model/Globals.h"
#else
extern int g_bChinese;
extern int g_bPresetSlotDlg;
#endif

#if __has_include("model/Conversions.h")
#include "model/Conversions.h"
#else
extern const double g_dFreqGrid[241];
int FreqToGridIndex(double dFreq);
#endif
