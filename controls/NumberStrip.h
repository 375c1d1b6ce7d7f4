// The number strips the input page and the level and delay page build: a number field (an
// edit with its spin) and the bitmap slider that moves with it, each described by a record.
// A spin takes its range before the edit its display type, so the spin steps by one.
#pragma once

#include "framework/Rect.h"
#include "framework/WinTypes.h"

class CBitmapSlider;
class CNumEdit;
class CNumSpin;
class CWnd;

struct NUMBER_FIELD {
  int nMin, nMax;          // the spin's range, in device codes
  double dScale, dOffset;  // how the edit shows a code (0, 0: the edit's own default)
  int nDisplayType;        // NumEditTypes.h
  int nTextLimit;
};

struct STRIP_SLIDER {
  UINT nChannel;                 // the channel bitmap
  UINT nThumb, nThumbActive;     // the thumb, keyed on opaque black
  UINT nThumbDisabled;           // 0: none
  int nMax;                      // the slider runs from 0
  int nValueMode;                // CBitmapSlider::SetValueMode
};

void InitNumberField(CNumEdit &edit, CNumSpin &spin, const NUMBER_FIELD &field);
// The slider and the edit it is linked with; the margins are left, top, right, bottom.
void InitStripSlider(CBitmapSlider &slider, CNumEdit &edit, const STRIP_SLIDER &skin, const int nMargin[4]);

// A control's rectangle in the client coordinates of the page that holds it.
CRect PlaceOf(CWnd *pPage, CWnd &ctrl);
