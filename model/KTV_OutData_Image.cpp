// CKTV_OutData: moving the output between the object and its OUT_BLOCK in the current
// image, the group writers and send operations, and the display texts.
#include "model/KTV_OutData.h"

#include "model/Conversions.h"
#include "model/Filter.h"

#include <algorithm>
#include <cstring>

namespace {

// Ranges of the level and the mix rows as the device defines them.
const int kMaxLevel = 600;
const int kMaxMixLevel = 100;

}  // namespace

OUT_BLOCK *CKTV_OutData::Block() const { return &g_CurImage.out[m_nChannel % KTV_OUT_COUNT]; }

EQ_BAND_ITEM *CKTV_OutData::ImageBands() const { return Block()->band; }

XOVER_ITEM *CKTV_OutData::ImageXover() const { return &Block()->xover; }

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
  m_nDelay = static_cast<short>(ClampedItem(pItem + 4, KTV_DELAY_MAX));
  m_nLevel = static_cast<short>(ClampedItem(pItem + 2, kMaxLevel));
  m_bMuted = m_nLevel == 0;
  ApplyFreqLock(pItem[6]);
  // An unknown speaker position is taken as none; the filters' drag rule stays.
  m_bySpeakerCode = pItem[7] <= KTV_SPK_CODE_MAX ? pItem[7] : 0;
}

void CKTV_OutData::LoadLimitItem(const BYTE *pItem) {
  m_nLimThreshold = ItemShort(pItem);
  m_nLimAttack = ItemShort(pItem + 2);
  m_nLimRelease = ItemShort(pItem + 4);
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

CSendData *CKTV_OutData::SendName() { return ItemRequest(TRUE, KTV_OUT_ITEM_NAME); }

CSendData *CKTV_OutData::SendFilters() {
  // The whole pair at once: the target goes out and the stepping ends.
  CFilter *filters[2] = {GetHPF(), GetLPF()};
  for (CFilter *p : filters) {
    p->SetStepFreq(p->GetFreq());
    p->StepFreqTowardTarget(FALSE);
  }
  WriteFilterTargets();
  return ItemRequest(TRUE, KTV_OUT_ITEM_XOVER);
}

void CKTV_OutData::GetFilters(XOVER_ITEM *pOut) const { m_EQ.SaveFilters(pOut, FALSE); }

// Whole-block exports carry what the user sees: band and filter targets, not the
// frequencies still stepping toward them. The name item is left alone (output 0's
// lock record lives there).
void CKTV_OutData::SaveToImage() {
  WriteBandTargets();
  WriteLevel(Block());
  WriteFilterTargets();
  SaveMixRow2ToImage(FALSE);
  SaveLimitToImage(FALSE);
  SaveSpareToImage(FALSE);
  SaveMixRow1ToImage(FALSE);
}

CSendData *CKTV_OutData::SendAll(int nPreset) {
  OUT_BLOCK *b = Block();
  WriteBandTargets();
  StringToFixed(b->szName, sizeof(b->szName), m_strName);
  WriteLevel(b);
  WriteFilterTargets();
  std::memcpy(b->byMix + KTV_MIX_ROW, m_bySpareBytes, sizeof(m_bySpareBytes));
  SaveLimitToImage(FALSE);
  SaveMixRow1ToImage(FALSE);
  return BlockRequest(nPreset);
}
