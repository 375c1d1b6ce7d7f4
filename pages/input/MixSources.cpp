/*
 * Holds what is fixed about the sixteen mix sources: names, control ids, default levels per
 * position code, and the packed form in which a level travels in a window message. The row order
 * of g_MixSourceIds defines the source number, and SourceOf turns an id from a chosen column back
 * into it. PackMixRef and UnpackMixRef are a pair: the receiver unpacks and checks a message
 * before using its numbers as indexes. Source numbers start at 1, so 0 is free to mean none.
 */
#include "pages/input/MixSources.h"

#include <cstring>

namespace {

// UnpackMixRef rejects outputs from this number on, so it must not exceed the number of output
// blocks in the device image.
const int kOutputCount = 12;

const char *const kNamesEn[MIX_SOURCE_COUNT] = {
    "Hi.Level1", "Hi.Level2", "Hi.Level3", "Hi.Level4", "Hi.Level5",   "Hi.Level6",   "AUX1",        "AUX2",
    "AUX3",      "AUX4",      "AUX5",      "AUX6",      "SPDIF-L",     "SPDIF-R",     "Bluetooth-L", "Bluetooth-R"};
const char *const kNamesCn[MIX_SOURCE_COUNT] = {
    "高电平1", "高电平2", "高电平3", "高电平4", "高电平5", "高电平6", "AUX1",   "AUX2",
    "AUX3",    "AUX4",    "AUX5",    "AUX6",    "数字左",  "数字右",  "蓝牙左", "蓝牙右"};

// Sources at full and at half level of each group of positions (0-terminated lists).
struct DefaultRule {
  int nFirstCode, nLastCode;
  // Eight sources at most, plus the closing 0. Unused elements are zero-initialised, and
  // DefaultMixLevels skips zeros.
  int nFull[9];
  int nHalf[9];
};
const DefaultRule kDefaultRules[] = {
    {1, 6, {1, 9, 13, 15}, {}},                       // front left
    {7, 12, {2, 10, 14, 16}, {}},                     // front right
    {13, 15, {3, 11, 13, 15}, {}},                    // rear left
    {16, 18, {4, 12, 14, 16}, {}},                    // rear right
    {19, 21, {}, {1, 2, 9, 10, 13, 14, 15, 16}},      // centre: half of both fronts
    {22, 22, {1, 9, 13, 15}, {}},                     // left subwoofer
    {23, 23, {2, 10, 14, 16}, {}},                    // right subwoofer
    {24, 24, {1, 2, 9, 10, 13, 14, 15, 16}, {}},      // subwoofer
};

// The member pointer selects the column to search, so an id is matched only against its own kind
// of control.
int SourceOf(int nId, int MixSourceIds::*pField) {
  for (int k = 0; k < MIX_SOURCE_COUNT; ++k) {
    if (g_MixSourceIds[k].*pField == nId)
      return k + 1;
  }
  return 0;
}

}  // namespace

// edit, spin, slider, minus, plus, hidden twin slider, hidden label, spare button.
const MixSourceIds g_MixSourceIds[MIX_SOURCE_COUNT] = {
    {3300, 2838, 2837, 2882, 2898, 2930, 2912, 2819}, {3301, 2840, 2839, 2883, 2899, 2931, 2915, 2821},
    {3302, 2842, 2841, 2884, 2900, 2932, 2916, 2823}, {3303, 2844, 2843, 2885, 2901, 2933, 2917, 2825},
    {3304, 2846, 2845, 2886, 2902, 2934, 2918, 2827}, {3305, 2848, 2847, 2887, 2903, 2935, 2919, 2829},
    {3306, 2850, 2849, 2888, 2904, 2936, 2920, 2831}, {3307, 2852, 2851, 2889, 2905, 2937, 2921, 2833},
    {3308, 2854, 2853, 2890, 2906, 2938, 2922, 2835}, {3309, 2856, 2855, 2891, 2907, 2939, 2923, 2857},
    {3310, 2859, 2858, 2892, 2908, 2940, 2924, 2861}, {3311, 2863, 2862, 2893, 2909, 2941, 2925, 2865},
    {3312, 2867, 2866, 2894, 2910, 2942, 2926, 2869}, {3313, 2871, 2870, 2895, 2911, 2943, 2927, 2873},
    {3314, 2875, 2874, 2896, 2913, 2944, 2928, 2877}, {3315, 2879, 2878, 2897, 2914, 2945, 2929, 2881},
};

const char *MixSourceName(int nSource, BOOL bChinese) {
  if (nSource < 1 || nSource > MIX_SOURCE_COUNT)
    return "";
  return bChinese ? kNamesCn[nSource - 1] : kNamesEn[nSource - 1];
}

int MixSourceOfSlider(int nId) { return SourceOf(nId, &MixSourceIds::nSlider); }
int MixSourceOfEdit(int nId) { return SourceOf(nId, &MixSourceIds::nEdit); }
int MixSourceOfSpin(int nId) { return SourceOf(nId, &MixSourceIds::nSpin); }
int MixSourceOfDown(int nId) { return SourceOf(nId, &MixSourceIds::nDown); }
int MixSourceOfUp(int nId) { return SourceOf(nId, &MixSourceIds::nUp); }

void DefaultMixLevels(int nCode, BYTE byLevels[MIX_SOURCE_COUNT]) {
  // Clearing first gives 0 to sources a rule does not list, and to all of them for a code without
  // a rule, such as 0 or 25.
  std::memset(byLevels, 0, MIX_SOURCE_COUNT);
  for (const DefaultRule &r : kDefaultRules) {
    // Code 8 falls in 7..12 and sets sources 2, 10, 14 and 16 to 100; code 20 sets its eight
    // sources to 50.
    if (nCode < r.nFirstCode || nCode > r.nLastCode)
      continue;
    for (int s : r.nFull)
      if (s)
        byLevels[s - 1] = MIX_LEVEL_MAX;
    for (int s : r.nHalf)
      if (s)
        byLevels[s - 1] = MIX_LEVEL_MAX / 2;
  }
}

WPARAM PackMixRef(int nOutput, int nSource) {
  // Output in the high byte, source in the low one: output 3, source 5 gives 0x0305.
  return (static_cast<WPARAM>(nOutput & 0xFF) << 8) | static_cast<WPARAM>(nSource & 0xFF);
}

BOOL UnpackMixRef(WPARAM wParam, LPARAM lParam, MIX_SOURCE_REF *pRef, int *pLevel) {
  // Bits above the low sixteen would make the output number meaningless, and a level outside
  // 0..MIX_LEVEL_MAX must not reach the image byte.
  if (wParam > 0xFFFF || lParam < 0 || lParam > MIX_LEVEL_MAX)
    return FALSE;
  const int nOutput = static_cast<int>(wParam >> 8);
  const int nSource = static_cast<int>(wParam & 0xFF);
  if (nOutput >= kOutputCount || nSource < 1 || nSource > MIX_SOURCE_COUNT)
    return FALSE;
  // Written only after all checks have passed, so a rejected message leaves the caller's variables
  // unchanged.
  pRef->nOutput = nOutput;
  pRef->nSource = nSource;
  *pLevel = static_cast<int>(lParam);
  return TRUE;
}
