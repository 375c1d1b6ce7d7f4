/*
 * Keeps a channel's bands and filter pair as one list of CFilter elements, and turns it into graph
 * curves and device records. A Build method fills the list, bands first and the two filters last,
 * and nearly everything else relies on that order. Each element has a target frequency and a
 * stepped one that follows it: the scanner sends the stepped value, whole-block exports the
 * target. Incoming records are clamped before they reach an element. Curves need SetGraphRect
 * first, since they are scaled by the stored height.
 */
#include "model/KTVEQ.h"

#include "framework/Archive.h"
#include "model/ChannelCurve.h"
#include "model/Conversions.h"
#include "model/Filter.h"

#include <algorithm>
#include <cassert>

IMPLEMENT_SERIAL(CKTVEQ, CObject, 1)

namespace {

const int kEffectDragRule = 8;
const int kLowPassDragRule = 12;

int Clamp(int v, int lo, int hi) { return std::min(hi, std::max(lo, v)); }

}  // namespace

CKTVEQ::CKTVEQ() : m_ptCurve(), m_ptfCurve(), m_nGraphHeight(0), m_nGraphWidth(0), m_nSpare(0), m_BandItem() {}

CKTVEQ::~CKTVEQ() { DeleteBands(); }

// The index is checked by the assert alone, which is gone when NDEBUG is defined, so callers must
// stay within 0..GetCount()-1.
CFilter *CKTVEQ::GetFilter(int i) const {
  assert(i >= 0 && i < GetCount() && "CKTVEQ element");
  return static_cast<CFilter *>(GetAt(i));
}

// The array holds plain pointers, so the elements are deleted before RemoveAll drops them. The
// list is then empty, and GetHPF and GetLPF may not be called until it is built again.
void CKTVEQ::DeleteBands() {
  for (int i = 0; i < GetCount(); i++)
    delete GetFilter(i);
  RemoveAll();
}

// ---- Building the element lists ---------------------------------------------------------------

// The device-ready flag is clear while the lists are built, so nothing is marked.
CFilter *CKTVEQ::AppendBand(int nFreq, int nIndex) {
  CFilter *p = new CFilter;
  Add(p);
  p->SetFreq(nFreq, TRUE);
  p->SetIndex(nIndex);
  return p;
}

// Both filters of a channel get the same nIndex, the number of the one item that carries the pair,
// while a band gets its own position.
CFilter *CKTVEQ::AppendFilter(int nKind, int nIndex) {
  CFilter *p = new CFilter;
  Add(p);
  p->SetLayoutMode(0);
  p->SetKind(nKind);
  p->SetIndex(nIndex);
  return p;
}

// Must run after the last band is appended, and high-pass must come before low-pass: GetHPF and
// GetLPF find them purely as the last two elements.
void CKTVEQ::AddSlopeSetOneFilters(int nFilterItem, int nLowPassFreq, int nFamily) {
  const int kinds[2] = {EQ_KIND_HIGH_PASS, EQ_KIND_LOW_PASS};
  const int freqs[2] = {EQ_MIN_FREQ, nLowPassFreq};
  for (int k = 0; k < 2; k++) {
    CFilter *p = AppendFilter(kinds[k], nFilterItem);
    p->SetSlopeSet(1);
    p->SetFamily(nFamily, TRUE);
    p->SetFreq(freqs[k], TRUE);
  }
}

// nLastBand is inclusive, so 14 builds 15 bands. Bands past 14 repeat the last frequency used from
// the table. The outermost two bands become shelves, which has to happen while nLastBand still
// names a band and not a filter.
void CKTVEQ::BuildMicBands(int nLastBand, int nFilterItem, int nLowPassFreq) {
  for (int i = 0; i <= nLastBand; i++)
    AppendBand(g_nMicEqFreq[std::min(i, 14)], i);
  CFilter *pLow = GetFilter(0), *pHigh = GetFilter(nLastBand);
  pLow->SetSlope(0, TRUE);
  pLow->SetKind(EQ_KIND_LOW_SHELF);
  pHigh->SetSlope(0, TRUE);
  pHigh->SetKind(EQ_KIND_HIGH_SHELF);
  AddSlopeSetOneFilters(nFilterItem, nLowPassFreq, EQ_FAMILY_BUTTERWORTH);
  for (int k = GetHPF(); k <= GetLPF(); k++)
    GetFilter(k)->SetSlope(0, TRUE);
}

// Band 14 takes g_nMicEqFreq[14] and band 15 takes g_nIsoFreq[15]: the second table is entered at
// the band's own index, not from its start.
void CKTVEQ::BuildMusicBands(int nLastBand, int nFilterItem, int nLowPassFreq) {
  // The lower half follows the microphone's log-spaced set, the upper half the ISO centres.
  for (int i = 0; i <= nLastBand; i++)
    AppendBand(i < 15 ? g_nMicEqFreq[i] : g_nIsoFreq[std::min(i, 30)], i);
  AddSlopeSetOneFilters(nFilterItem, nLowPassFreq, EQ_FAMILY_BUTTERWORTH);
  for (int k = GetHPF(); k <= GetLPF(); k++)
    GetFilter(k)->SetSlope(0, TRUE);
}

void CKTVEQ::BuildEffectBands(int nLastBand, int nFilterItem, int nLowPassFreq) {
  for (int i = 0; i <= nLastBand; i++)
    AppendBand(g_nEffectEqFreq[std::min(i, 2)], i);
  AddSlopeSetOneFilters(nFilterItem, nLowPassFreq, EQ_FAMILY_BUTTERWORTH);
  for (int k = GetHPF(); k <= GetLPF(); k++)
    GetFilter(k)->SetChannelKind(kEffectDragRule);
}

// The filters are appended here one by one because, unlike the other channels, an output has its
// own start frequency and drag rule for the high-pass. The order must still be high-pass, then
// low-pass.
void CKTVEQ::BuildOutputBands(int nLastBand, int nFilterItem, int nHighPassRule, int nHighPassFreq,
                              int nLowPassFreq) {
  for (int i = 0; i <= nLastBand; i++)
    AppendBand(g_nIsoFreq[std::min(i, 30)], i);
  CFilter *pHigh = AppendFilter(EQ_KIND_HIGH_PASS, nFilterItem);
  pHigh->SetChannelKind(nHighPassRule);
  pHigh->SetFreq(nHighPassFreq, FALSE);
  CFilter *pLow = AppendFilter(EQ_KIND_LOW_PASS, nFilterItem);
  pLow->SetChannelKind(kLowPassDragRule);
  pLow->SetFreq(nLowPassFreq, FALSE);
}

int CKTVEQ::GetHPF() const {
  int i = GetCount() - 2;
  assert(i >= 0 && GetFilter(i)->GetKind() == EQ_KIND_HIGH_PASS);
  return i;
}

int CKTVEQ::GetLPF() const {
  int i = GetCount() - 1;
  assert(i >= 0 && GetFilter(i)->GetKind() == EQ_KIND_LOW_PASS);
  return i;
}

BYTE CKTVEQ::GetBandIndexByte(int i) const { return GetFilter(i)->GetIndexByte(); }

// ---- Curves -----------------------------------------------------------------------------------

void CKTVEQ::SetGraphRect(const CRect &rect) {
  m_nGraphHeight = rect.Height();
  m_nGraphWidth = rect.Width();
  // The Calc methods write only y, so the rest of each integer point stays as it was laid out
  // here.
  LayOutCurve(m_nGraphWidth, m_nGraphHeight, m_ptCurve);
  for (int k = 0; k < GetCount(); k++)
    GetFilter(k)->SetGraphRect(rect);
}

// The cascade of all elements, filters included; clamped only so that pixel rows stay finite.
void CKTVEQ::SumResponses(double *pdDb) const {
  // Elements in series multiply their gains, so their decibels add: +6 and -4 at a grid point give
  // +2. Clamping waits until the sum is complete, so that large boosts and cuts can cancel first.
  std::fill(pdDb, pdDb + EQ_GRID_POINTS, 0.0);
  for (int k = 0; k < GetCount(); k++) {
    const double *r = GetFilter(k)->GetResponse();
    for (int i = 0; i < EQ_GRID_POINTS; i++)
      pdDb[i] += r[i];
  }
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    pdDb[i] = ClampDb(pdDb[i]);
}

void CKTVEQ::CalcCurve() {
  double sum[EQ_GRID_POINTS];
  SumResponses(sum);
  for (int i = 0; i < EQ_GRID_POINTS; i++) {
    m_ptCurve[i].y = DbToGraphY(sum[i], m_nGraphHeight) + EQ_GRAPH_TOP;
    m_ptfCurve[i].Y = static_cast<float>(DbToGraphYf(sum[i], m_nGraphHeight) + EQ_GRAPH_TOP);
  }
}

void CKTVEQ::CalcCurveF() {
  double sum[EQ_GRID_POINTS];
  SumResponses(sum);
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    m_ptfCurve[i].Y = static_cast<float>(DbToGraphYf(sum[i], m_nGraphHeight) + EQ_GRAPH_TOP);
}

void CKTVEQ::CalcCurveInt() {
  double sum[EQ_GRID_POINTS];
  SumResponses(sum);
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    m_ptCurve[i].y = DbToGraphY(sum[i], m_nGraphHeight) + EQ_GRAPH_TOP;
}

// Writes one element's response over m_ptCurve, so GetCurve no longer gives the channel's sum
// until CalcCurve or CalcCurveInt runs again. The float curve is untouched.
void CKTVEQ::CalcBandCurve(int nElement) {
  const double *r = GetFilter(nElement)->GetResponse();
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    m_ptCurve[i].y = DbToGraphY(ClampDb(r[i]), m_nGraphHeight) + EQ_GRAPH_TOP;
}

// ---- Operations the channels share ------------------------------------------------------------

void CKTVEQ::StepAllTowardTarget(BOOL b) {
  for (int i = 0; i < GetCount(); i++)
    GetFilter(i)->StepFreqTowardTarget(b);
}

void CKTVEQ::GiveUpStepping() {
  for (int i = 0; i < GetCount(); i++)
    GetFilter(i)->GiveUpStepping();
}

// Steps each filter whose change flag is set; TRUE when either was.
BOOL CKTVEQ::TakeFilterChange() {
  BOOL bTaken = FALSE;
  CFilter *filters[2] = {GetHighPass(), GetLowPass()};
  // The loop does not stop at the first marked filter: both travel in one XOVER_ITEM, so a single
  // request can carry both changes.
  for (CFilter *p : filters) {
    if (p->IsDirty()) {
      p->StepFreqTowardTarget(FALSE);
      bTaken = TRUE;
    }
  }
  return bTaken;
}

std::vector<int> CKTVEQ::GetStepFreqs() const {
  std::vector<int> steps;
  for (int i = 0; i < GetCount(); i++)
    steps.push_back(GetFilter(i)->GetStepFreq());
  return steps;
}

// Puts back what GetStepFreqs took, by position. SaveTargetsToImage in CKTV_Data brackets an
// export with the two, because PackBandTargets moves the stepped frequencies.
void CKTVEQ::SetStepFreqs(const std::vector<int> &steps) {
  for (int i = 0; i < GetCount() && i < static_cast<int>(steps.size()); i++)
    GetFilter(i)->SetStepFreq(steps[i]);
}

void CKTVEQ::SetFreqLock(int n) {
  for (int i = 0; i < GetEQBandCount(); i++)
    GetFilter(i)->SetFreqLock(n);
}

void CKTVEQ::SetAllBypass(BOOL b, int nElements) {
  for (int i = 0; i < nElements; i++)
    GetFilter(i)->SetAllBypass(b);
}

// With nElements 0 the answer is TRUE. As in SetAllBypass, nElements may not exceed GetCount().
BOOL CKTVEQ::IsAllOff(int nElements) const {
  BOOL bAllOff = TRUE;
  for (int i = 0; i < nElements; i++)
    bAllOff = bAllOff && GetFilter(i)->IsOff();
  return bAllOff;
}

// ---- Copy and archive -------------------------------------------------------------------------

void CKTVEQ::CopyFrom(const CKTVEQ *pOther) {
  // Elements are paired by position, so filters meet filters only when both lists have the same
  // length.
  int n = std::min(GetCount(), pOther->GetCount());
  for (int i = 0; i < n; i++)
    GetFilter(i)->CopyFrom(pOther->GetFilter(i));
}

void CKTVEQ::Serialize(CArchive &ar) {
  // CObject's version is called rather than CObArray's, and no element count is written here. When
  // reading, the list must already be built with as many elements as were saved.
  CObject::Serialize(ar);
  for (int i = 0; i < GetCount(); i++)
    GetFilter(i)->Serialize(ar);
}

// ---- Band record ------------------------------------------------------------------------------

const EQ_BAND_ITEM *CKTVEQ::Pack(int nElement, int nFreq) {
  const CFilter *p = GetFilter(nElement);
  m_BandItem.wFreq = static_cast<WORD>(nFreq);
  m_BandItem.wGain = static_cast<WORD>(p->IsOff() ? KTV_GAIN_CODE_0DB : p->GetGainCode() + 400);
  m_BandItem.wBandwidth = static_cast<WORD>(p->GetBandwidthStep());
  m_BandItem.bySlope = p->GetSlopeByte();
  m_BandItem.byKind = p->GetKindByte();
  return &m_BandItem;
}

const EQ_BAND_ITEM *CKTVEQ::PackBand(int nElement) {
  return Pack(nElement, GetFilter(nElement)->GetStepFreq());
}

const EQ_BAND_ITEM *CKTVEQ::PackBandTarget(int nElement) {
  return Pack(nElement, GetFilter(nElement)->GetFreq());
}

void CKTVEQ::UnpackBands(const EQ_BAND_ITEM *pItems) {
  for (int i = 0; i < GetEQBandCount(); i++)
    UnpackBand(&pItems[i], i);
}

// Every whole-block export packs the targets: from then on the device holds them, so no
// element may step on and send (and write into the image) the older frequencies between.
void CKTVEQ::PackBandTargets(EQ_BAND_ITEM *pItems) {
  for (int i = 0; i < GetEQBandCount(); i++)
    pItems[i] = *PackBandTarget(i);
  // This loop includes the filters although pItems holds only bands. SaveFilters is const and
  // cannot bring their stepped frequencies up to the target itself.
  for (int i = 0; i < GetCount(); i++) {
    CFilter *p = GetFilter(i);
    p->SetStepFreq(p->GetFreq());
  }
}

// Device and file data are clamped here, at the boundary, to the ranges of the band:
// frequency 20..20000 Hz, gain code 0..400, bandwidth step 0..295, slope 0..8; a kind
// the response does not know is taken as peaking.
void CKTVEQ::UnpackBand(const EQ_BAND_ITEM *pItem, int nElement) {
  CFilter *p = GetFilter(nElement);
  // The words are read as signed, so low or negative values reach the clamp: a gain word of 100
  // gives -300 and becomes 0.
  int gain = static_cast<SHORT>(pItem->wGain) - 400;
  int step = static_cast<SHORT>(pItem->wBandwidth);
  int freq = static_cast<SHORT>(pItem->wFreq);
  p->HoldResponse();
  p->SetGainCode(Clamp(gain, 0, EQ_MAX_GAIN_CODE));
  p->SetBandwidthStep(Clamp(step, 0, EQ_MAX_BANDWIDTH_STEP));
  p->SetSlope(std::min<int>(pItem->bySlope, EQ_SLOPE_OFF), TRUE);
  p->SetKind(pItem->byKind <= EQ_KIND_LOW_PASS ? pItem->byKind : EQ_KIND_PEAKING);
  p->SetFreq(Clamp(freq, EQ_MIN_FREQ, EQ_MAX_FREQ), FALSE);
  // Setting the values can mark the element for a moment; this step settles the loaded frequency,
  // so the data are not taken for an edit and sent back. The caller should hold the send lock
  // meanwhile, as CKTV_Data::LoadFromImage does.
  p->StepFreqTowardTarget(FALSE);
  p->ReleaseResponse();
}

// ---- Filter pair ------------------------------------------------------------------------------

XOVER_ITEM CKTVEQ::ClampXover(const XOVER_ITEM *pXover) {
  // Works on a copy, so the caller's record stays as received. Family and slope are unsigned bytes
  // and need only an upper limit.
  XOVER_ITEM x = *pXover;
  x.wHpfFreq = static_cast<WORD>(Clamp(x.wHpfFreq, EQ_MIN_FREQ, EQ_MAX_FREQ));
  x.wLpfFreq = static_cast<WORD>(Clamp(x.wLpfFreq, EQ_MIN_FREQ, EQ_MAX_FREQ));
  x.byHpfFamily = static_cast<BYTE>(std::min<int>(x.byHpfFamily, EQ_MAX_FAMILY));
  x.byLpfFamily = static_cast<BYTE>(std::min<int>(x.byLpfFamily, EQ_MAX_FAMILY));
  x.byHpfSlope = static_cast<BYTE>(std::min<int>(x.byHpfSlope, EQ_SLOPE_OFF));
  x.byLpfSlope = static_cast<BYTE>(std::min<int>(x.byLpfSlope, EQ_SLOPE_OFF));
  return x;
}

void CKTVEQ::LoadFilters(const XOVER_ITEM *pXover) {
  XOVER_ITEM x = ClampXover(pXover);
  const int freq[2] = {x.wHpfFreq, x.wLpfFreq};
  const int family[2] = {x.byHpfFamily, x.byLpfFamily};
  const int slope[2] = {x.byHpfSlope, x.byLpfSlope};
  // Index 0 is the high-pass and 1 the low-pass in all four arrays.
  const int element[2] = {GetHPF(), GetLPF()};
  for (int k = 0; k < 2; k++) {
    CFilter *p = GetFilter(element[k]);
    p->HoldResponse();
    p->SetFreq(freq[k], FALSE);
    p->SetFamily(family[k], FALSE);
    p->SetSlope(slope[k], FALSE);
    p->StepFreqTowardTarget(FALSE);
    p->ReleaseResponse();
  }
}

void CKTVEQ::SaveFilters(XOVER_ITEM *pXover, BOOL bTarget) const {
  const CFilter *pHigh = GetHighPass(), *pLow = GetLowPass();
  // While a filter is still stepping from 100 towards 2000 Hz, bTarget saves 2000 and otherwise
  // the frequency reached so far. Family and slope have no stepped value.
  pXover->wHpfFreq = static_cast<WORD>(bTarget ? pHigh->GetFreq() : pHigh->GetStepFreq());
  pXover->byHpfFamily = pHigh->GetFamilyByte();
  pXover->byHpfSlope = pHigh->GetSlopeByte();
  pXover->wLpfFreq = static_cast<WORD>(bTarget ? pLow->GetFreq() : pLow->GetStepFreq());
  pXover->byLpfFamily = pLow->GetFamilyByte();
  pXover->byLpfSlope = pLow->GetSlopeByte();
}
