/*
 * Turns one step of the spin into a new code or position by plain arithmetic and grid lookup,
 * keeping no state of its own. The arrow rule leaves the range check to its caller, while the grid
 * rule clamps to the range itself.
 */
#include "controls/logic/NumSpinSteps.h"

#include "controls/logic/NumEditTypes.h"
#include "model/Conversions.h"

namespace {
const int kGridLast = KTV_FREQ_GRID_SIZE - 1;
}

bool NumSpinIsGridType(int nStepType) {
  return nStepType == NUMTYPE_INT || nStepType == NUMTYPE_FREQ || nStepType == NUMTYPE_FREQ_TOP;
}

int NumSpinArrowValue(int nStepType, int nCurrent, int nDelta) {
  if (nStepType != NUMTYPE_RATIO) return nCurrent + nDelta;
  // For the ratio type only the sign of nDelta counts, and the steps are not symmetric: 10 goes up
  // to 11, but 11 goes down to 6.
  if (nDelta >= 1) return nCurrent <= 10 ? nCurrent + 1 : nCurrent + 5;
  if (nDelta < 0) return (nCurrent >= 1 && nCurrent <= 10) ? nCurrent - 1 : nCurrent - 5;
  return nCurrent;
}

int NumSpinSnapToGrid(int nPosition, int nBuddyValue, int nMin, int nMax) {
  if (nPosition == nBuddyValue) return nPosition;
  int i = FreqToGridIndex(nPosition);
  int next;
  if (nPosition > nBuddyValue) {
    // At the last grid point the index stays put, so the table is not read past its end.
    next = (int)g_dFreqGrid[i < kGridLast ? i + 1 : kGridLast];
    if (next > nMax) next = nMax;
  } else {
    if (i == 0)
      next = nMin;
    else
      next = (int)g_dFreqGrid[i == 1 ? 1 : i - 1];
    if (next < nMin) next = nMin;
  }
  return next;
}

bool NumSpinDelayPosition(int nBuddyType, int nBefore, int nDelta, int &nPosition) {
  switch (nBuddyType) {
    case NUMTYPE_DELAY_MS: return true;
    case NUMTYPE_DELAY_CM: nPosition = StepDelayCm(nBefore, nDelta); return true;
    case NUMTYPE_DELAY_INCH: nPosition = StepDelayInch(nBefore, nDelta); return true;
    default: return false;
  }
}
