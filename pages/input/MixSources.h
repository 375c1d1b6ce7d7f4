// The sixteen input sources of an output's mix: their control ids on the input-mix page,
// their names, the default levels of a speaker position, and the message parameters that
// carry one source's level from the page to the view.
#pragma once
#include "framework/WinTypes.h"

const int MIX_SOURCE_COUNT = 16;
const int MIX_LEVEL_MAX = 100;
const int MIX_SHOWN_SOURCES = 6;   // the Hi.Level rows the page can show
const int MIX_REMEMBERED_LOW = 8;  // sources 1..8 are remembered per output

// {output, source} of one level change.
struct MIX_SOURCE_REF {
  int nOutput;  // 0..11
  int nSource;  // 1..16
};

// Control ids of one source's row on the page (template 965).
struct MixSourceIds {
  int nEdit, nSpin, nSlider, nDown, nUp, nShadow, nLabel, nSpare;
};
extern const MixSourceIds g_MixSourceIds[MIX_SOURCE_COUNT];

const char *MixSourceName(int nSource, BOOL bChinese);
// The source 1..16 whose level slider (or edit, spin, minus, plus button) has the id; 0: none.
int MixSourceOfSlider(int nId);
int MixSourceOfEdit(int nId);
int MixSourceOfSpin(int nId);
int MixSourceOfDown(int nId);
int MixSourceOfUp(int nId);
// The sixteen default levels of an output that takes speaker-position code nCode.
void DefaultMixLevels(int nCode, BYTE byLevels[MIX_SOURCE_COUNT]);

// The page's level messages carry output, source and level by value: wParam = output in
// bits 8..15 and source in bits 0..7, lParam = level.
WPARAM PackMixRef(int nOutput, int nSource);
// FALSE (and nothing written) unless output 0..11, source 1..16 and level 0..100.
BOOL UnpackMixRef(WPARAM wParam, LPARAM lParam, MIX_SOURCE_REF *pRef, int *pLevel);
