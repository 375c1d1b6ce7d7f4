// The main view's fixed geometry: its own controls (ViewLayout.inc) and the places of
// the strips, the gain strip and the background.
#pragma once
#include "framework/WinTypes.h"

struct ViewCtrlPlace {
  int nId;
  int x, y, cx, cy;
  BOOL bShown;
};

extern const ViewCtrlPlace g_ViewCtrlPlaces[];
extern const int g_nViewCtrlPlaces;
const ViewCtrlPlace *FindViewCtrlPlace(int nId);

const int VIEW_BKG_X = 2, VIEW_BKG_Y = 0, VIEW_BKG_CX = 1280, VIEW_BKG_CY = 730;
const int MAIN_FRAME_CX = 1284, MAIN_FRAME_CY = 732;
const int MAIN_FRAME_CUT = 2;  // the window region leaves out this band on every side

const int STRIP_COUNT = 12;
const int STRIP_Y = 62, STRIP_CX = 103, STRIP_CY = 96;
// Left edge of output strip i: 107 i plus a small correction that evens the gaps.
int StripLeft(int i);

const int GAIN_STRIP_X = 968, GAIN_STRIP_Y = 28, GAIN_STRIP_CX = 308, GAIN_STRIP_CY = 26;
