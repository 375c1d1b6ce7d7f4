// CKTV_OutData: moving the output between the object and its OUT_BLOCK in the current
// image, the group writers and send operations, and the display texts.
#include "model/KTV_OutData.h"

#include "model/KTVAddress.h"
#include "model/ModelRequests.h"
#include "model/Conversions.h"
#include "model/Filter.h"

#include <algorithm>
#include <cstring>

namespace {

// Ranges of the level group and the mix rows as the device defines them.
const int kMaxLevel = 600;
const int kMaxDelay = 960;
const int kMaxMixLevel = 100;

short ReadShort(const BYTE *p) { return static_cast<short>(p[0] | (p[1] << 8)); }

short ClampShort(int v, int lo, int hi) { return static_cast<short>(std::min(hi, std::max(lo, v))); }

}  // namespace

OUT_BLOCK *CKTV_OutData::Block() const { return &g_CurImage.out[m_byChannel % KTV_OUT_COUNT]; }

CSendData *CKTV_OutData::ItemRequest(BOOL bSend, int nItem) const {
  return bSend ? ModelItemRequest(KTV_CAT_OUTPUT, m_byChannel, nItem) : nullptr;
}

// ---- Import -----------------------------------------------------------------------------------

void CKTV_OutData::LoadFromImage(const BYTE *pBlock) {
  const OUT_BLOCK *b = reinterpret_cast<const OUT_BLOCK *>(pBlock);
  m_EQ.UnpackBands(b->band);
  m_strName = FixedToStringN(b->szName, sizeof(b->szName));
  LoadLevelItem(pBlock + offsetof(OUT_BLOCK, byOn));
  LoadFiltersFromImage(&b->xover);
  LoadLimitItem(pBlock + offsetof(OUT_BLOCK, wLimThreshold));
  LoadMixRow1(b->byMix);
  LoadMixRow2(b->byMix + KTV_MIX_ROW);
}

void CKTV_OutData::LoadLevelItem(const BYTE *pItem) {
  m_byOn = pItem[0];
  m_byPhase = pItem[1];
  m_nDelay = ClampShort(ReadShort(pItem + 4), 0, kMaxDelay);
  m_nLevel = ClampShort(ReadShort(pItem + 2), 0, kMaxLevel);
  m_bMuted = m_nLevel == 0;
  ApplyFreqLock(pItem[6]);
  // An unknown speaker position is taken as none; the filters' drag rule stays.
  m_bySpeakerCode = pItem[7] <= KTV_SPK_CODE_MAX ? pItem[7] : 0;
}

void CKTV_OutData::LoadFiltersFromImage(const XOVER_ITEM *pXover) { m_EQ.LoadFilters(pXover); }

void CKTV_OutData::LoadLimitItem(const BYTE *pItem) {
  m_nLimThreshold = ReadShort(pItem);
  m_nLimAttack = ReadShort(pItem + 2);
  m_nLimRelease = ReadShort(pItem + 4);
}

void CKTV_OutData::LoadMixRow1(const BYTE *pItem) {
  for (int i = 0; i < KTV_MIX_ROW; i++)
    m_byMix[i] = static_cast<BYTE>(std::min<int>(pItem[i], kMaxMixLevel));
}

void CKTV_OutData::LoadMixRow2(const BYTE *pItem) {
  for (int i = 0; i < KTV_MIX_ROW; i++)
    m_byMix[KTV_MIX_ROW + i] = static_cast<BYTE>(std::min<int>(pItem[i], kMaxMixLevel));
}

void CKTV_OutData::LoadInputs(const BYTE *pBytes) {
  m_byInLeft = pBytes[0];
  m_byInRight = pBytes[1];
  m_byIn3 = pBytes[2];
  m_byIn5 = pBytes[3];
  m_bInLeftOff = m_byInLeft == 0;
  m_bInRightOff = m_byInRight == 0;
  m_bIn3Off = m_byIn3 == 0;
  m_bIn5Off = m_byIn5 == 0;
}

// ---- Export of one group ----------------------------------------------------------------------

void CKTV_OutData::WriteLevel(OUT_BLOCK *b) const {
  b->byOn = m_byOn;
  b->byPhase = m_byPhase;
  b->wDelay = static_cast<WORD>(m_nDelay);
  b->byEqLock = m_byEqLock;
  b->bySpkCode = m_bySpeakerCode;
  b->wLevel = static_cast<WORD>(m_bMuted ? 0 : m_nLevel);
}

CSendData *CKTV_OutData::SaveLevelToImage(BOOL bSend) {
  WriteLevel(Block());
  return ItemRequest(bSend, KTV_OUT_ITEM_LEVEL);
}

void CKTV_OutData::WriteFilters(XOVER_ITEM *pXover, BOOL bTarget) const { m_EQ.SaveFilters(pXover, bTarget); }

CSendData *CKTV_OutData::SaveFiltersToImage(BOOL bSend) {
  WriteFilters(&Block()->xover, FALSE);
  return ItemRequest(bSend, KTV_OUT_ITEM_XOVER);
}

CSendData *CKTV_OutData::SaveMixRow1ToImage(BOOL bSend) {
  std::copy(m_byMix, m_byMix + KTV_MIX_ROW, Block()->byMix);
  return ItemRequest(bSend, KTV_OUT_ITEM_MIX1);
}

CSendData *CKTV_OutData::SaveMixRow2ToImage(BOOL bSend) {
  std::copy(m_byMix + KTV_MIX_ROW, m_byMix + 2 * KTV_MIX_ROW, Block()->byMix + KTV_MIX_ROW);
  return ItemRequest(bSend, KTV_OUT_ITEM_MIX2);
}

CSendData *CKTV_OutData::SaveLimitToImage(BOOL bSend) {
  OUT_BLOCK *b = Block();
  b->wLimThreshold = static_cast<WORD>(m_nLimThreshold);
  b->wLimAttack = static_cast<WORD>(m_nLimAttack);
  b->wLimRelease = static_cast<WORD>(m_nLimRelease);
  return ItemRequest(bSend, KTV_OUT_ITEM_LIMIT);
}

CSendData *CKTV_OutData::SaveSpareToImage(BOOL) { return nullptr; }

// ---- Other send operations --------------------------------------------------------------------

CSendData *CKTV_OutData::SendName() { return ModelItemRequest(KTV_CAT_OUTPUT, m_byChannel, KTV_OUT_ITEM_NAME); }

CSendData *CKTV_OutData::SendBand(int nBand, int nItem) {
  Block()->band[nBand] = *m_EQ.PackBand(nBand);
  return ModelItemRequest(KTV_CAT_OUTPUT, m_byChannel, nItem);
}

CSendData *CKTV_OutData::SendFilters() {
  // The whole pair at once: the target goes out and the stepping ends.
  CFilter *filters[2] = {GetHPF(), GetLPF()};
  for (CFilter *p : filters) {
    p->SetStepFreq(p->GetFreq());
    p->StepFreqTowardTarget(FALSE);
  }
  WriteFilters(&Block()->xover, TRUE);
  return ModelItemRequest(KTV_CAT_OUTPUT, m_byChannel, KTV_OUT_ITEM_XOVER);
}

void CKTV_OutData::GetFilters(XOVER_ITEM *pOut) const { WriteFilters(pOut, FALSE); }

// Whole-block exports carry what the user sees: band and filter targets, not the
// frequencies still stepping toward them. The name item is left alone (output 0's
// lock record lives there).
void CKTV_OutData::SaveToImage() {
  OUT_BLOCK *b = Block();
  m_EQ.PackBandTargets(b->band);
  WriteLevel(b);
  WriteFilters(&b->xover, TRUE);
  SaveMixRow2ToImage(FALSE);
  SaveLimitToImage(FALSE);
  SaveSpareToImage(FALSE);
  SaveMixRow1ToImage(FALSE);
}

CSendData *CKTV_OutData::SendAll(int nPreset) {
  OUT_BLOCK *b = Block();
  m_EQ.PackBandTargets(b->band);
  StringToFixed(b->szName, sizeof(b->szName), m_strName);
  WriteLevel(b);
  WriteFilters(&b->xover, TRUE);
  std::memcpy(b->byMix + KTV_MIX_ROW, m_bySpareBytes, sizeof(m_bySpareBytes));
  SaveLimitToImage(FALSE);
  SaveMixRow1ToImage(FALSE);
  return ModelBlockRequest(nPreset, KTV_CAT_OUTPUT, m_byChannel, TRUE, TRUE);
}
