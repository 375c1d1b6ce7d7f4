/*
 * Maps the state of a skinned button to bitmap and text slots, and its style bits to a kind and an
 * alignment. The functions keep no state.
 */
#include "controls/logic/BitButtonFace.h"

BitButtonFace ChooseBitButtonFace(BOOL bChecked, BOOL bHover, BOOL bPressed, BOOL bHighlighted) {
  BitButtonFace f{bChecked != 0, kFaceNormal, kFaceNormal};
  if (!bHover) {
    // The highlight replaces the bitmap of an idle button and leaves the text in its normal slot,
    // so nTextSlot never becomes kFaceHighlight.
    if (bHighlighted) f.nBitmapSlot = kFaceHighlight;
  } else if (!bPressed) {
    f.nBitmapSlot = f.nTextSlot = kFaceHover;
  } else {
    f.nBitmapSlot = f.nTextSlot = kFacePressed;
  }
  return f;
}

int ChooseDisabledBitmap(BOOL bChecked) { return bChecked ? 1 : 0; }

int BitButtonKind(DWORD dwStyle) {
  if ((dwStyle & 3) == 3) return 2;
  if ((dwStyle & 9) == 9) return 4;
  return 0;
}

int BitButtonTextAlign(DWORD dwStyle) {
  switch (dwStyle & 0xF00) {
    case 0x100: return 0;  // BS_LEFT
    case 0x200: return 2;  // BS_RIGHT
    default: return 1;     // none, or BS_CENTER
  }
}

UINT CheckedOrUnchecked(UINT nChecked, UINT nUnchecked) { return nChecked ? nChecked : nUnchecked; }
