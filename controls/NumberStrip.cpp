/*
 * Sets up a number field and its slider from constant records: the spin takes the edit as its
 * buddy, and edit and slider are linked to each other.
 */
#include "controls/NumberStrip.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"

void InitNumberField(CNumEdit &edit, CNumSpin &spin, const NUMBER_FIELD &field) {
  // The buddy comes first: SetRange hands the range to the edit through it and reads the edit's
  // display type.
  spin.SetBuddy(&edit);
  spin.SetRange(field.nMin, field.nMax);
  edit.SetScale(field.dScale);
  edit.SetOffset(field.dOffset);
  edit.SetDisplayType(field.nDisplayType, "");
  edit.LimitText(field.nTextLimit);
}

void InitStripSlider(CBitmapSlider &slider, CNumEdit &edit, const STRIP_SLIDER &skin, const int nMargin[4]) {
  slider.SetBitmapChannel(skin.nChannel, skin.nChannel);
  slider.SetBitmapThumb(skin.nThumb, skin.nThumbActive, TRUE, 0xFF000000);
  // The disabled thumb shares the thumb's mask: it comes after the thumb.
  if (skin.nThumbDisabled)
    slider.SetDisabledThumbBitmap(skin.nThumbDisabled);
  slider.SetRange(0, skin.nMax);
  slider.SetMargin(nMargin[0], nMargin[1], nMargin[2], nMargin[3]);
  slider.SetValueMode(skin.nValueMode);
  slider.SetLinkedEdit(&edit);
  edit.SetLinkedSlider(&slider);
  slider.EnableMoveNotify(TRUE);
}

CRect PlaceOf(CWnd *pPage, CWnd &ctrl) {
  CRect rc;
  ctrl.GetWindowRect(&rc);
  // GetWindowRect gives screen coordinates, so the page maps them to its own.
  pPage->ScreenToClient(&rc);
  return rc;
}
