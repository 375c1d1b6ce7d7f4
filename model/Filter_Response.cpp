// CFilter: the element's magnitude response and the rows of its curve polygon.
#include "model/Filter.h"

#include "model/Conversions.h"

void CFilter::UpdateResponse() {
  if (m_bResponseHeld)
    return;
  switch (m_nKind) {
  case EQ_KIND_PEAKING:
    if (m_bBypass || m_bFlat)
      ClearResponse();
    else
      CalcPeakingResponse();
    break;
  case EQ_KIND_LOW_SHELF:
  case EQ_KIND_HIGH_SHELF:
    if (m_bBypass || m_bFlat)
      ClearResponse();
    else
      CalcShelfResponse();
    break;
  case EQ_KIND_HIGH_PASS:
    // The cut filters ignore flat and bypass; a filter at its end stop is out of circuit.
    if (m_nFreq == EQ_MIN_FREQ || m_nSlope == EQ_SLOPE_OFF)
      ClearResponse();
    else
      CalcHighPassResponse();
    break;
  case EQ_KIND_LOW_PASS:
    if (m_nFreq == EQ_MAX_FREQ || m_nSlope == EQ_SLOPE_OFF)
      ClearResponse();
    else
      CalcLowPassResponse();
    break;
  default:
    break;  // an unknown kind keeps what it had
  }
  UpdatePolygonRows();
}

void CFilter::ClearResponse() {
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    m_dResponse[i] = 0.0;
}

void CFilter::UpdatePolygonRows() {
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    m_ptPolygon[i + 1].y = DbToGraphY(ClampDb(m_dResponse[i]), m_nGraphHeight) + 10;
}

void CFilter::CalcPeakingResponse() {
  EQ_SECTION sec = EqPeakingSection(m_nFreq, m_dGain, m_dBandwidth);
  EqSumSections(&sec, 1, m_dResponse);
}

void CFilter::CalcShelfResponse() {
  EQ_SECTION sec;
  int n = EqShelfSections(m_nKind, m_nSlope, m_nFreq, m_dGain, &sec);
  EqSumSections(&sec, n, m_dResponse);
}

void CFilter::CalcCutResponse() {
  // A slope code outside the tables has no curve: treat it as out of circuit.
  if (m_nSlope < 0 || m_nSlope > EQ_SLOPE_OFF) {
    ClearResponse();
    return;
  }
  EQ_SECTION sec[EQ_MAX_SECTIONS];
  int n = EqCutSections(m_nKind, m_nFamily, m_nSlope, m_nSlopeSet, m_nFreq, sec);
  EqSumSections(sec, n, m_dResponse);
}

void CFilter::CalcHighPassResponse() { CalcCutResponse(); }

void CFilter::CalcLowPassResponse() { CalcCutResponse(); }
