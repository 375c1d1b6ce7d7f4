/*
 * Computes the fill length, percentage text and colour bands of a progress bar. Band indexes run
 * from 0 to GradientBandCount less one. Equal colours give a count of 0, by which
 * GradientBandColour divides, so a caller must treat that case before asking for a band.
 */
#include "controls/logic/GradientMath.h"

#include <cstdlib>

namespace {
int Channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
}  // namespace

int ProgressFilledLength(int nPos, int nUpper, int nExtent) {
  const float f = static_cast<float>(nPos) / static_cast<float>(nUpper) * static_cast<float>(nExtent);
  return static_cast<int>(f);
}

CString ProgressPercentText(int nPos, int nLower, int nUpper) {
  const float value = 100.0f * static_cast<float>(nPos - nLower) / static_cast<float>(nUpper - nLower);
  CString s;
  if (nPos == nUpper)
    s.Format("%3.0f %%", static_cast<double>(value));
  else
    s.Format("%3.2f %%", static_cast<double>(value));
  return s;
}

int GradientBandCount(COLORREF clrStart, COLORREF clrEnd) {
  int n = 0;
  for (int shift : {0, 8, 16}) {
    const int d = std::abs(Channel(clrEnd, shift) - Channel(clrStart, shift));
    if (d > n) n = d;
  }
  return n;
}

COLORREF GradientBandColour(COLORREF clrStart, COLORREF clrEnd, int i) {
  const int n = GradientBandCount(clrStart, clrEnd);
  COLORREF c = 0;
  for (int shift : {0, 8, 16}) {
    // The step is negative for a falling channel: 200 to 100 over 200 bands is -0.5, so band 3 has
    // 198.
    const float step = static_cast<float>(Channel(clrEnd, shift) - Channel(clrStart, shift)) / static_cast<float>(n);
    const int v = static_cast<int>(static_cast<float>(Channel(clrStart, shift)) + static_cast<float>(i) * step);
    c |= static_cast<COLORREF>(v & 0xFF) << shift;
  }
  return c;
}

void GradientBandEdges(int i, int nBands, int nExtent, int &nNear, int &nFar) {
  const float s = static_cast<float>(nExtent) / static_cast<float>(nBands);
  // A band's far edge is computed like the next one's near edge, so they meet without a gap:
  // extent 10 in 4 bands gives band 1 the span 2 to 5.
  nNear = static_cast<int>(static_cast<float>(i) * s);
  nFar = static_cast<int>(static_cast<float>(i + 1) * s);
}
