// Numbers of the gradient progress bar. Pure logic, shared by both builds.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

// Filled length: position / upper x extent, rounded to single precision, truncated.
int ProgressFilledLength(int nPos, int nUpper, int nExtent);
// "100 %" at the upper bound, else two decimals ("50.00 %").
CString ProgressPercentText(int nPos, int nLower, int nUpper);
// Number of colour bands: the largest channel difference of the two colours.
int GradientBandCount(COLORREF clrStart, COLORREF clrEnd);
// Band i: its colour and its near and far edges along the extent.
COLORREF GradientBandColour(COLORREF clrStart, COLORREF clrEnd, int i);
void GradientBandEdges(int i, int nBands, int nExtent, int &nNear, int &nFar);
