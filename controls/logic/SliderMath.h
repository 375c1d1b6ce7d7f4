// Position, pixel and value maps of the bitmap slider. Pure logic, shared by both
// builds. Positions run from 0 (top or left end) to the maximum.
#pragma once

struct SliderAxis {
  int nLength;      // height (vertical) or width (horizontal) of the slider
  int nThumb;       // thumb height or width along the axis
  int nMarginLow;   // top (or left) margin
  int nMarginHigh;  // bottom (or right) margin
  int nMin;         // always 0
  int nMax;
  // Usable length L; owners keep it positive.
  int Usable() const { return nLength - nMarginLow - nMarginHigh - nThumb; }
  int PositionToPixel(int nPos) const;
  int PixelToPosition(int nPixel) const;
  // The pointer coordinate less the grab offset, kept on the track.
  int TargetPixel(int nPointer, int nGrabOffset, bool bVertical) const;
};

// Value modes: 10 equaliser gain, 33 mix level, 34 phase, anything else the default.
int SliderValueToPos(int nMode, int nMax, int nValue);
int SliderPosToValue(int nMode, int nMax, int nPos);
// Frequency modes 1 and 2: the position of grid index i; any other mode keeps nPos.
int SliderFreqIndexToPos(int nMode, int nMax, int nGridIndex, int nPos);
// The grid index of a position; mode 1 first moves position 136 to 135 (nPos changes).
int SliderPosToFreqIndex(int nMode, int nMax, int &nPos);
// The position a key (virtual-key code) asks for, unclamped; false for other keys.
bool SliderKeyStep(unsigned nKey, int nPos, int nPage, int nMin, int nMax, int &nNewPos);
// The step of one wheel message: +1, -1 or 0 (only deltas of exactly +-120 step).
int SliderWheelStep(int nDelta, bool bVertical);
int SliderClamp(int nPos, int nMin, int nMax);

// How a channel picture of nSource pixels fills a slider of nTarget pixels. Along the
// slider's axis the two ends keep their art and the last line of the first half is
// repeated between them (not the middle one, where a skin may draw its centre mark); a
// shorter slider crops the middle. Across the axis the picture keeps its place at the
// start and its last line fills what is left. Each span copies nSourceLength source lines
// from nSourceStart into nLength lines at nStart; at most three spans.
struct ChannelSpan {
  int nStart, nLength, nSourceStart, nSourceLength;
};
int ChannelSpansAlong(int nSource, int nTarget, ChannelSpan spans[3]);
int ChannelSpansAcross(int nSource, int nTarget, ChannelSpan spans[3]);
