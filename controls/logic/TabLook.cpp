/*
 * Works out tab colours from the look flags and colours handed in by the caller; the functions do
 * not read the shared g_dwTabLook themselves. TabColor gives a tab's base colour, and
 * TabGradientTarget the end colour that TabGradientBand can blend towards row by row.
 */
#include "controls/logic/TabLook.h"

DWORD g_dwTabLook = 0;

namespace {
const COLORREF kNoColor = (COLORREF)-1;
const COLORREF kPlainTabColor = RGB(227, 228, 238);
const COLORREF kBackTabColor = RGB(127, 168, 222);

int Scale(int channel, double f) { return (int)(channel * f); }

int Cap(int channel) { return channel > 255 ? 255 : channel; }

COLORREF BackOrFace(const TabColorContext &ctx) { return ctx.crBack == kNoColor ? ctx.crFace : ctx.crBack; }

int Blend(int top, int bottom, int y, int h) { return top + y * (bottom - top) / h; }
}  // namespace

COLORREF DarkenColor(COLORREF cr, double f) {
  if (f < 0) f = 0;
  if (f > 1) f = 1;
  return RGB(Scale(GetRValue(cr), f), Scale(GetGValue(cr), f), Scale(GetBValue(cr), f));
}

// Scaling by a factor keeps a zero channel at zero; a channel of 200 at 1.4 passes 255 and is
// capped there.
COLORREF LightenColor(COLORREF cr, double f) {
  if (f < 1) f = 1;
  return RGB(Cap(Scale(GetRValue(cr), f)), Cap(Scale(GetGValue(cr), f)), Cap(Scale(GetBValue(cr), f)));
}

COLORREF TabColor(const TabColorContext &ctx, BOOL bSelected) {
  DWORD look = ctx.dwLook;
  if (bSelected) {
    if (!(look & TABLOOK_SELECTION)) return ctx.crFace;
    return (look & TABLOOK_COLOR) ? LightenColor(RGB(0, 0, 0), 1.9) : LightenColor(ctx.crFace, 1.4);
  }
  // This test comes before the background colour is looked at, so for an unselected tab crBack
  // counts only when it is flat and TABLOOK_BACKTABS is not set.
  if ((look & TABLOOK_BACKTABS) || !(look & TABLOOK_FLAT)) {
    if (!(look & TABLOOK_COLOR)) return DarkenColor(ctx.crFace, 0.9);
    return ctx.nLastDrawn == TAB_PLAIN_INDEX ? kPlainTabColor : DarkenColor(kBackTabColor, 0.9);
  }
  return BackOrFace(ctx);
}

COLORREF TabTextColor(BOOL bSelected) {
  return bSelected ? DarkenColor(RGB(255, 0, 0), 0.9) : DarkenColor(RGB(255, 255, 255), 0.9);
}

COLORREF TabGradientTarget(const TabColorContext &ctx, BOOL bSelected) {
  if (bSelected) return ctx.crFace;
  bool useBack = (ctx.dwLook & TABLOOK_COLOR) && ctx.crBack != kNoColor;
  return DarkenColor(useBack ? ctx.crBack : ctx.crFace, 0.7);
}

// Row 0 is exactly crTop and the last row stops short of crBottom: from 200 to 100 over 10 rows,
// row 9 gives 110.
COLORREF TabGradientBand(COLORREF crTop, COLORREF crBottom, int y, int h) {
  if (h <= 0) return crTop;
  return RGB(Blend(GetRValue(crTop), GetRValue(crBottom), y, h), Blend(GetGValue(crTop), GetGValue(crBottom), y, h),
             Blend(GetBValue(crTop), GetBValue(crBottom), y, h));
}
