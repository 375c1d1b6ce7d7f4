/*
 * Places a popup list next to its button and turns wheel deltas into single steps. The wheel
 * accumulator belongs to the caller and must live from one call to the next.
 */
#include "controls/logic/DropListLayout.h"

namespace {
const int kNotch = 120;
}

DropRect PlaceDropList(const DropRect &button, const DropRect &workArea, int nListWidth, int nCount,
                       int nItemHeight, int nMaxHeight) {
  int h = nMaxHeight;
  if (nCount > 0 && nCount * nItemHeight < h) h = nCount * nItemHeight;
  DropRect r{button.left, button.bottom - 1, button.left + nListWidth, button.bottom + h};
  if (r.bottom > workArea.bottom) {
    r.bottom = button.top;
    r.top = r.bottom - h;
  }
  return r;
}

int DropWheelStep(int &nAccumulator, int nDelta) {
  // The cast restores the sign of a delta passed as an unsigned word: 65416 becomes -120.
  nAccumulator += (short)nDelta;
  if (nAccumulator > kNotch) nAccumulator = kNotch;
  if (nAccumulator < -kNotch) nAccumulator = -kNotch;
  if (nAccumulator == -kNotch) {
    nAccumulator = 0;
    return 1;
  }
  if (nAccumulator == kNotch) {
    nAccumulator = 0;
    return -1;
  }
  return 0;
}

// An empty list gives 0, because the lower limit is applied last.
int DropClampIndex(int nIndex, int nCount) {
  if (nIndex > nCount - 1) nIndex = nCount - 1;
  if (nIndex < 0) nIndex = 0;
  return nIndex;
}
