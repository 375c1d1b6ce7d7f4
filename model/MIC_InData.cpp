/*
 * Holds a microphone input's settings and moves them between the object, its MIC_BLOCK in the
 * image, send requests and an archive. A setter stores a value together with the change mark of
 * its item; a save method writes its item into Block() and then asks for a request. SaveToImage
 * and SendAll build on those item writers with bSend FALSE, so the block is filled first and
 * SendAll makes a single request for it. The name is a fixed field that has no terminator when
 * full, so its reads are bounded by the field size.
 */
#include "model/MIC_InData.h"

#include "framework/Archive.h"
#include "model/ChannelTexts.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/Globals.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CMIC_InData, CObject, 1)

namespace {

// At most eight characters, the rest of the field zero-filled; no terminator is added.
void CopyName(char *pDst, const char *pSrc) {
  size_t n = strnlen(pSrc, KTV_MIC_NAME_SIZE);
  std::memset(pDst, 0, KTV_MIC_NAME_SIZE);
  std::memcpy(pDst, pSrc, n);
}

}  // namespace

CMIC_InData::CMIC_InData()
    : CInputChannel<MIC_BLOCK>(400), m_szName(), m_nNameItem(KTV_MIC_ITEM_NAME), m_nMicLevel(0),
      m_nItem9Byte2(1) {}

CMIC_InData::~CMIC_InData() {}

void CMIC_InData::InitEQ(int nLastBand, int nFilterItem, int) {
  // EQ_MAX_FREQ is passed whatever the caller gives as third argument, which is ignored.
  m_EQ.BuildMicBands(nLastBand, nFilterItem, EQ_MAX_FREQ);
}

void CMIC_InData::SetName(const char *pszName) {
  CopyName(m_szName, pszName ? pszName : "");
  // Assigned rather than just set: renaming while offline also clears a mark left from before.
  m_bNameChanged = g_bDevOnline;
}

CString CMIC_InData::GetName() const {
  return CString(m_szName, static_cast<int>(strnlen(m_szName, KTV_MIC_NAME_SIZE)));
}

// ---- Setters ----------------------------------------------------------------------------------

void CMIC_InData::SetMicLevel(int n) { SetMarked(m_nMicLevel, n, m_bLevelChanged); }

void CMIC_InData::SetMuted(BOOL b) { SetMarked(m_bMuted, b, m_bLevelChanged); }

// This value is byte 2 of the level item (see LoadLevelItem), so it shares that item's mark.
void CMIC_InData::SetItem9Byte2(int n) { SetMarked(m_nItem9Byte2, n, m_bLevelChanged); }

// ---- Image ------------------------------------------------------------------------------------

void CMIC_InData::LoadFromImage(const BYTE *pBlock) {
  const MIC_BLOCK *b = reinterpret_cast<const MIC_BLOCK *>(pBlock);
  m_EQ.UnpackBands(b->band);
  CopyName(m_szName, b->szName);
  LoadLevelItem(pBlock + offsetof(MIC_BLOCK, byMicLevel));
  LoadGateItem(&b->byThreshold);
  LoadItem12(pBlock + offsetof(MIC_BLOCK, wParam));
  LoadFilterPair(&b->xover);
}

// The microphone import sets its filters as user edits with the sent frequency fixed,
// so the final step finds them in step and leaves them unmarked.
void CMIC_InData::LoadFilterPair(const XOVER_ITEM *pXover) {
  XOVER_ITEM x = CKTVEQ::ClampXover(pXover);
  // In all four arrays index 0 is the high-pass and index 1 the low-pass, so the loop sets each
  // filter from its own values.
  const int freq[2] = {x.wHpfFreq, x.wLpfFreq};
  const int family[2] = {x.byHpfFamily, x.byLpfFamily};
  const int slope[2] = {x.byHpfSlope, x.byLpfSlope};
  CFilter *filters[2] = {GetHPF(), GetLPF()};
  for (int k = 0; k < 2; k++) {
    filters[k]->SetFreq(freq[k], TRUE);
    filters[k]->SetStepFreq(freq[k]);
    filters[k]->SetFamily(family[k], TRUE);
    filters[k]->SetSlope(slope[k], TRUE);
    filters[k]->StepFreqTowardTarget(FALSE);
  }
}

void CMIC_InData::LoadLevelItem(const BYTE *pItem) {
  m_nMicLevel = pItem[0];
  m_nItem9Byte2 = pItem[2];
  LoadLevelValues(pItem);
}

CSendData *CMIC_InData::SaveLevelToImage(BOOL bSend) {
  MIC_BLOCK *b = Block();
  b->byMicLevel = static_cast<BYTE>(m_nMicLevel);
  b->byFlag = static_cast<BYTE>(m_nItem9Byte2);
  WriteLevelValues(b);
  return ItemRequest(bSend, m_nLevelItem);
}

CSendData *CMIC_InData::SendName(BOOL bSend) {
  StringToFixed(Block()->szName, KTV_MIC_NAME_SIZE, GetName());
  return ItemRequest(bSend, m_nNameItem);
}

// The name is not written.
void CMIC_InData::SaveToImage() {
  WriteBandTargets();
  SaveLevelToImage(FALSE);
  WriteFilterTargets();
  SaveItem12ToImage(FALSE);
  SaveGateToImage(FALSE);
}

CSendData *CMIC_InData::SendAll(int nPreset) {
  // SaveToImage leaves the name out, so it is written here, before the request for the whole
  // block.
  SendName(FALSE);
  SaveToImage();
  return BlockRequest(nPreset);
}

// ---- Copy and archive -------------------------------------------------------------------------

void CMIC_InData::CopyFrom(const CMIC_InData *pSource) {
  // Copies only name, level, delay and equaliser; microphone level, on, phase, mute, gate and
  // item-12 values stay the target's own.
  std::memcpy(m_szName, pSource->m_szName, KTV_MIC_NAME_SIZE);
  m_nLevel = pSource->m_nLevel;
  m_nDelay = pSource->m_nDelay;
  m_EQ.CopyFrom(&pSource->m_EQ);
}

// The item-12 word travels as 16 bits.
void CMIC_InData::Serialize(CArchive &ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << GetName() << m_nMicLevel << m_nOn << m_nPhase << m_nItem9Byte2 << m_nLevel << m_nDelay
       << m_nGateThreshold << GetItem12Word() << m_nParamByte2 << m_nParamByte3 << m_bAllOff;
  } else {
    CString name;
    // Read as a short to match what was stored: an int would take two bytes more and shift the
    // fields after it.
    short nWord = 0;
    ar >> name >> m_nMicLevel >> m_nOn >> m_nPhase >> m_nItem9Byte2 >> m_nLevel >> m_nDelay >>
        m_nGateThreshold >> nWord;
    m_nParamWord = nWord;
    ar >> m_nParamByte2 >> m_nParamByte3 >> m_bAllOff;
    std::memset(m_szName, 0, KTV_MIC_NAME_SIZE);
    std::memcpy(m_szName, name.GetString(), std::min(name.GetLength(), KTV_MIC_NAME_SIZE));
    // Mute is not archived; a stored level of 0 loads as muted.
    m_bMuted = m_nLevel == 0;
  }
  // Runs in both directions and has to stay last, as the equaliser's data follows the channel's
  // fields in the archive.
  m_EQ.Serialize(ar);
}

// ---- Texts ------------------------------------------------------------------------------------

CString CMIC_InData::FormatMicLevelText() const {
  CString s;
  // Level 0 reads as off; level 3 in English gives " 3Level".
  if (m_nMicLevel == 0)
    s = g_bChinese ? " 关 " : " OFF ";
  else
    s.Format(g_bChinese ? " %d级" : " %dLevel", m_nMicLevel);
  return s;
}

CString CMIC_InData::FormatVolumeText() const { return ChannelInputLevelText(m_nLevel); }

CString CMIC_InData::FormatItem12WordText() const { return ChannelParamWordText(m_nParamWord); }
