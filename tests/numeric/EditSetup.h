// A numeric field's set-up as a page gives it, for the tests of the display types.
#pragma once
#include "controls/logic/NumEditTypes.h"

struct EditSetup {
  int type;
  int min;
  int max;
  double scale;
  double offset;
  const char *unit;
};

// The field's value under the set-up, holding code.
inline NumEditValue Make(const EditSetup &s, int code) {
  NumEditValue v;
  v.nType = s.type;
  v.nMin = s.min;
  v.nMax = s.max;
  v.dScale = s.scale;
  v.dOffset = s.offset;
  v.strUnit = s.unit;
  v.nValue = code;
  return v;
}
