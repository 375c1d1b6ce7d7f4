/*
 * Moves one channel's equaliser data between m_EQ and the channel's block in the current image,
 * and keeps pixel curves of the summed response. Subclasses supply the image records through
 * ImageBands and ImageXover; a write goes into those first, and the request naming the category,
 * channel and item is built afterwards. SetGraphRect has to run before the curves mean anything,
 * since their rows and columns come from the stored graph size.
 */
#include "model/EqChannel.h"

#include "model/ChannelCurve.h"
#include "model/ModelRequests.h"

#include <algorithm>

CEqChannel::CEqChannel(int nCategory, int nFilterItem)
    : m_nChannel(0), m_bLevelChanged(FALSE), m_bNameChanged(FALSE), m_nCategory(nCategory),
      m_nFilterItem(nFilterItem), m_ptDisplay(), m_ptfDisplay(), m_nCurveOffset(0), m_nGraphHeight(0),
      m_nGraphWidth(0) {}

CEqChannel::~CEqChannel() {}

// ---- Image ------------------------------------------------------------------------------------

short CEqChannel::ItemShort(const BYTE *p) { return static_cast<short>(p[0] | (p[1] << 8)); }

// Negative values become 0: bytes FF FF read as -1 and give 0, while 0B 00 with nMax 10 gives 10.
int CEqChannel::ClampedItem(const BYTE *p, int nMax) { return std::min(nMax, std::max<int>(0, ItemShort(p))); }

CSendData *CEqChannel::ItemRequest(BOOL bSend, int nItem) const {
  return bSend ? ModelItemRequest(m_nCategory, m_nChannel, nItem) : nullptr;
}

CSendData *CEqChannel::BlockRequest(int nPreset) const {
  return ModelBlockRequest(nPreset, m_nCategory, m_nChannel, TRUE, TRUE);
}

void CEqChannel::LoadFiltersFromImage(const XOVER_ITEM *pXover) { m_EQ.LoadFilters(pXover); }

CSendData *CEqChannel::SaveFiltersToImage(BOOL bSend) {
  m_EQ.SaveFilters(ImageXover(), FALSE);
  return ItemRequest(bSend, m_nFilterItem);
}

CSendData *CEqChannel::SendBand(int nBand, int nItem) {
  ImageBands()[nBand] = *m_EQ.PackBand(nBand);
  return ItemRequest(TRUE, nItem);
}

void CEqChannel::WriteBandTargets() { m_EQ.PackBandTargets(ImageBands()); }

void CEqChannel::WriteFilterTargets() { m_EQ.SaveFilters(ImageXover(), TRUE); }

// ---- Curves -----------------------------------------------------------------------------------

void CEqChannel::SetGraphRect(const CRect &rect) {
  // The size is stored first because LayOutCurveColumns and the zero row read it, and m_EQ gets
  // its rect before UpdateCurves recalculates.
  m_nGraphHeight = rect.Height();
  m_nGraphWidth = rect.Width();
  LayOutCurve(m_nGraphWidth, m_nGraphHeight, m_ptDisplay);
  LayOutCurveColumns();
  m_EQ.SetGraphRect(rect);
  UpdateCurves();
}

void CEqChannel::UpdateCurveOffset() { m_nCurveOffset = CurveZeroRow(m_nGraphHeight); }

void CEqChannel::TakeCurveRows() {
  const EQ_POINTF *eqf = m_EQ.GetCurveF();
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    m_ptfDisplay[i].Y = eqf[i].Y;
}

void CEqChannel::TakeCurvePoints() {
  UpdateCurveOffset();
  ShiftCurveRows(m_EQ.GetCurve(), m_nCurveOffset, CurveZeroRow(m_nGraphHeight), m_ptDisplay);
}

void CEqChannel::LayOutCurveColumns() { LayOutCurveX(m_nGraphWidth, m_ptfDisplay); }

void CEqChannel::UpdateCurves() {
  m_EQ.CalcCurve();
  TakeCurvePoints();
  TakeCurveRows();
}

// Refreshes the integer points alone; the smooth curve keeps its rows until TakeCurveRows runs.
void CEqChannel::UpdateBandCurve(int nBand) {
  m_EQ.CalcBandCurve(nBand);
  TakeCurvePoints();
}
