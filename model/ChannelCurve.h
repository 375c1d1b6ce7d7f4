// The response graphs' pixel grid, shared by the equaliser and the channels that draw it:
// the curve starts EQ_GRAPH_LEFT pixels in and +12 dB sits EQ_GRAPH_TOP pixels down.
#pragma once

#include "framework/Point.h"
#include "model/EqResponse.h"

#define EQ_GRAPH_LEFT 40
#define EQ_GRAPH_TOP 10

// Every grid frequency at its x, on the middle row of a graph of that size.
void LayOutCurve(int nWidth, int nHeight, CPoint *pPoints);
// The same x positions for the smooth curve.
void LayOutCurveX(int nWidth, EQ_POINTF *pPoints);
// The row of 0 dB on a graph of that height.
int CurveZeroRow(int nHeight);
// The equaliser's rows moved so that its 0 dB row lands on nOffset.
void ShiftCurveRows(const CPoint *pEq, int nOffset, int nZeroRow, CPoint *pPoints);
