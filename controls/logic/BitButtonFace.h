// Which bitmap, text colour and font of a skinned button a state draws, and how
// the button reads its template style. Pure logic, shared by both builds.
#pragma once
#include "framework/WinTypes.h"

enum BitButtonSlot { kFaceNormal = 0, kFaceHover = 1, kFacePressed = 2, kFaceHighlight = 3 };

struct BitButtonFace {
  bool bChecked;    // take the checked set
  int nBitmapSlot;  // BitButtonSlot of the bitmap
  int nTextSlot;    // normal, hover or pressed colour and font
};

// Enabled states: a press only shows while the pointer is over the button.
BitButtonFace ChooseBitButtonFace(BOOL bChecked, BOOL bHover, BOOL bPressed, BOOL bHighlighted);
// Disabled: the disabled checked or unchecked bitmap (index 1 or 0).
int ChooseDisabledBitmap(BOOL bChecked);
// 0 owner-drawn skinned button, 2 check-box kind, 4 radio kind (low byte of the style).
int BitButtonKind(DWORD dwStyle);
// 0 left, 1 centre, 2 right, from the BS_LEFT/BS_RIGHT/BS_CENTER bits (mask 0xF00).
int BitButtonTextAlign(DWORD dwStyle);
// A checked id of 0 takes the unchecked id of the same state.
UINT CheckedOrUnchecked(UINT nChecked, UINT nUnchecked);
