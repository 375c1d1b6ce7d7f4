/*
 * Lays out the pixel points of the response curves: x columns come from the shared grid table, and
 * rows are moved by plain offsets.
 */
#include "model/ChannelCurve.h"

#include "model/Conversions.h"

void LayOutCurve(int nWidth, int nHeight, CPoint *pPoints) {
  const double *pColumns = GridGraphXf(nWidth);
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    pPoints[i] = CPoint(static_cast<int>(pColumns[i]) + EQ_GRAPH_LEFT, nHeight / 2);
}

void LayOutCurveX(int nWidth, EQ_POINTF *pPoints) {
  const double *pColumns = GridGraphXf(nWidth);
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    pPoints[i].X = static_cast<float>(pColumns[i] + EQ_GRAPH_LEFT);
}

int CurveZeroRow(int nHeight) { return DbToGraphY(0, nHeight) + EQ_GRAPH_TOP; }

void ShiftCurveRows(const CPoint *pEq, int nOffset, int nZeroRow, CPoint *pPoints) {
  // Only y is written, so x must already be laid out. Row 100 with offset 20 and zero row 160
  // becomes -40.
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    pPoints[i].y = pEq[i].y + nOffset - nZeroRow;
}
