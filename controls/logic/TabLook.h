// The look of the owner-drawn tab controls: the look flags that every instance shares and
// the colour rules of the tabs. Pure functions, so both builds test them.
#pragma once
#include "framework/WinTypes.h"

#define TABLOOK_FLAT 0x01
#define TABLOOK_COLOR 0x02
#define TABLOOK_SELECTION 0x04
#define TABLOOK_GRADIENT 0x08
#define TABLOOK_BACKTABS 0x10

// The look of every tab control of the program; the last EnableCustomLook decides.
extern DWORD g_dwTabLook;

// The tab that is never selectable and is drawn without edges.
const int TAB_PLAIN_INDEX = 3;

COLORREF DarkenColor(COLORREF cr, double f);   // f is taken inside 0..1
COLORREF LightenColor(COLORREF cr, double f);  // f below 1 is taken as 1; channels cap at 255

// What the colour of a tab depends on besides its selection.
struct TabColorContext {
  DWORD dwLook;       // look flags
  int nLastDrawn;     // index of the tab drawn last
  COLORREF crFace;    // the system button-face colour
  COLORREF crBack;    // the control's background colour, (COLORREF)-1 for the face colour
};

COLORREF TabColor(const TabColorContext &ctx, BOOL bSelected);
COLORREF TabTextColor(BOOL bSelected);
// The colour the gradient of a tab runs to at its bottom.
COLORREF TabGradientTarget(const TabColorContext &ctx, BOOL bSelected);
// The colour of the gradient band at row y of a tab h rows high.
COLORREF TabGradientBand(COLORREF crTop, COLORREF crBottom, int y, int h);
