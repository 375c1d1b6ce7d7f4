/*
 * Decodes a level code into twelve lamp states and computes where a lamp is drawn.
 */
#include "controls/logic/LampBar.h"

void ApplyLevelCode(int nCode, bool bLamps[kLampCount]) {
  bLamps[11] = (nCode & 0x10) != 0;
  bLamps[10] = (nCode & 0x20) != 0;
  bLamps[9] = (nCode & 0x40) != 0;
  const int n = nCode & 0xF;
  if (n > 9) return;
  for (int i = 0; i < 9; ++i) bLamps[i] = i < n;
}

LampSpan LampRect(int i, int nWidth, int nBottom) {
  // A width of 143 gives lamps 11 wide, one pixel apart; lamp 2 spans 24 to 35.
  const int cx = nWidth / 13;
  const int left = i * (cx + 1);
  return {left, 1, left + cx, nBottom};
}
