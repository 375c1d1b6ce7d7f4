/*
 * Converts between a slider's value, its position and the pixel of its thumb, and splits a channel
 * picture into copy spans. A pointer coordinate passes through TargetPixel and PixelToPosition to
 * become a position, which the mode maps turn into a value or a grid index; the opposite maps lead
 * back to the pixel. Nothing is stored here.
 */
#include "controls/logic/SliderMath.h"

int SliderAxis::PositionToPixel(int nPos) const {
  const double l = Usable();
  // The pixel is the thumb's centre. With length 200, thumb 20, both margins 10 and a range of 0
  // to 100, L is 160, so position 50 gives 10 + 10 + 80 = 100. nMax must differ from nMin.
  return nMarginLow + nThumb / 2 + static_cast<int>(l * (nPos - nMin) / (nMax - nMin));
}

int SliderAxis::PixelToPosition(int nPixel) const {
  const double l = Usable();
  return static_cast<int>(nMin + (nPixel - nMarginLow - nThumb / 2) / l * (nMax - nMin));
}

int SliderAxis::TargetPixel(int nPointer, int nGrabOffset, bool bVertical) const {
  const int lo = nMarginLow + nThumb / 2;
  const int hi = nLength - nMarginHigh - nThumb / 2;
  int t = nPointer - nGrabOffset;
  // The order shows only when the thumb is too long for the track and hi falls below lo: vertical
  // then ends at lo, horizontal at hi.
  if (bVertical) {  // upper bound first, then the lower
    if (t > hi) t = hi;
    if (t < lo) t = lo;
  } else {
    if (t < lo) t = lo;
    if (t > hi) t = hi;
  }
  return t;
}

int SliderValueToPos(int nMode, int nMax, int nValue) {
  switch (nMode) {
    case 10: return nMax - nValue + 80;
    case 33: return nValue;
    case 34: return nValue - 20;
    default: return nMax - nValue;
  }
}

int SliderPosToValue(int nMode, int nMax, int nPos) {
  switch (nMode) {
    case 10: return nMax - nPos + 80;
    case 33: return nPos;
    case 34: return nPos + 20;
    default: return nMax - nPos;
  }
}

int SliderFreqIndexToPos(int nMode, int nMax, int nGridIndex, int nPos) {
  if (nMode == 1) return nMax - nGridIndex;
  // With nMax 48, index 240 lands on position 0 and index 192 on 48.
  if (nMode == 2) return nMax + 192 - nGridIndex;
  return nPos;
}

int SliderPosToFreqIndex(int nMode, int nMax, int &nPos) {
  if (nMode == 2) return nMax + 192 - nPos;
  if (nMode == 1 && nPos == 136) nPos = 135;
  return nMax - nPos;
}

bool SliderKeyStep(unsigned nKey, int nPos, int nPage, int nMin, int nMax, int &nNewPos) {
  switch (nKey) {
    case 0x21: nNewPos = nPos - nPage; return true;  // PgUp
    case 0x22: nNewPos = nPos + nPage; return true;  // PgDn
    case 0x24: nNewPos = nMin; return true;          // Home
    case 0x23: nNewPos = nMax; return true;          // End
    case 0x25:                                       // Left
    case 0x26: nNewPos = nPos - 1; return true;      // Up
    case 0x27:                                       // Right
    case 0x28: nNewPos = nPos + 1; return true;      // Down
    default: return false;
  }
}

int SliderWheelStep(int nDelta, bool bVertical) {
  if (nDelta == 120) return bVertical ? -1 : 1;
  if (nDelta == -120) return bVertical ? 1 : -1;
  return 0;
}

int SliderClamp(int nPos, int nMin, int nMax) {
  if (nPos < nMin) return nMin;
  if (nPos > nMax) return nMax;
  return nPos;
}

int ChannelSpansAlong(int nSource, int nTarget, ChannelSpan spans[3]) {
  if (nSource <= 0 || nTarget <= 0) return 0;
  if (nSource == nTarget) {
    spans[0] = {0, nTarget, 0, nSource};
    return 1;
  }
  const int nHead = (nTarget < nSource ? nTarget : nSource) / 2;
  const int nTail = (nTarget < nSource ? nTarget : nSource) - nHead;
  int n = 0;
  spans[n++] = {0, nHead, 0, nHead};
  if (nTarget > nSource) spans[n++] = {nHead, nTarget - nSource, nHead > 0 ? nHead - 1 : 0, 1};
  spans[n++] = {nTarget - nTail, nTail, nSource - nTail, nTail};
  return n;
}

int ChannelSpansAcross(int nSource, int nTarget, ChannelSpan spans[3]) {
  if (nSource <= 0 || nTarget <= 0) return 0;
  const int nKept = nTarget < nSource ? nTarget : nSource;
  int n = 0;
  spans[n++] = {0, nKept, 0, nKept};
  if (nTarget > nSource) spans[n++] = {nSource, nTarget - nSource, nSource - 1, 1};
  return n;
}
