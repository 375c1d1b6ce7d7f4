#include "model/MIC_InData.h"

#include "framework/Archive.h"
#include "model/KTVAddress.h"
#include "model/ModelRequests.h"
#include "model/ChannelCurve.h"
#include "model/ChannelTexts.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/Globals.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CMIC_InData, CObject, 1)

namespace {

const int kMaxDelay = 960;

short ReadShort(const BYTE *p) { return static_cast<short>(p[0] | (p[1] << 8)); }

// At most eight characters, the rest of the field zero-filled; no terminator is added.
void CopyName(char *pDst, const char *pSrc) {
  size_t n = strnlen(pSrc, KTV_MIC_NAME_SIZE);
  std::memset(pDst, 0, KTV_MIC_NAME_SIZE);
  std::memcpy(pDst, pSrc, n);
}

}  // namespace

CMIC_InData::CMIC_InData()
    : m_ptDisplay(), m_ptfDisplay(), m_nCurveOffset(0), m_nGraphHeight(0), m_nGraphWidth(0),
      m_szName(), m_nNameItem(KTV_MIC_ITEM_NAME), m_nMicLevel(0), m_nOn(1), m_nItem9Byte2(1),
      m_nPhase(0), m_nDelay(0), m_nVolume(400), m_bMuted(FALSE), m_nLevelItem(KTV_MIC_ITEM_LEVEL),
      m_nGateThreshold(40), m_nGateItem(KTV_MIC_ITEM_GATE), m_nItem12Word(500), m_nItem12Byte2(0),
      m_nItem12Byte3(0), m_nItem12Item(KTV_MIC_ITEM_PARAM), m_byChannel(0), m_clrColor(0),
      m_clrCurve(0xFF000000), m_nSpareFlag(1), m_bLevelChanged(FALSE), m_bNameChanged(FALSE),
      m_bGateChanged(FALSE), m_bItem12Changed(FALSE) {}

CMIC_InData::~CMIC_InData() {}

void CMIC_InData::InitEQ(int nLastBand, int nFilterItem, int) {
  m_EQ.BuildMicBands(nLastBand, nFilterItem, EQ_MAX_FREQ);
}

void CMIC_InData::SetName(const char *pszName) {
  CopyName(m_szName, pszName ? pszName : "");
  m_bNameChanged = g_bDevOnline;
}

CString CMIC_InData::GetName() const {
  return CString(m_szName, static_cast<int>(strnlen(m_szName, KTV_MIC_NAME_SIZE)));
}

// ---- Setters ----------------------------------------------------------------------------------

void CMIC_InData::SetMicLevel(int n) { SetMarked(m_nMicLevel, n, m_bLevelChanged); }

void CMIC_InData::SetVolume(int n) {
  m_bMuted = n == 0;
  SetMarked(m_nVolume, n, m_bLevelChanged);
}

void CMIC_InData::SetMuted(BOOL b) { SetMarked(m_bMuted, b, m_bLevelChanged); }

void CMIC_InData::SetDelay(int n) { SetMarked(m_nDelay, n, m_bLevelChanged); }

void CMIC_InData::SetOn(int n) { SetMarked(m_nOn, n, m_bLevelChanged); }

void CMIC_InData::SetPhase(int n) { SetMarked(m_nPhase, n, m_bLevelChanged); }

void CMIC_InData::SetItem9Byte2(int n) { SetMarked(m_nItem9Byte2, n, m_bLevelChanged); }

void CMIC_InData::SetGateThreshold(int n) { SetMarked(m_nGateThreshold, n, m_bGateChanged); }

void CMIC_InData::SetItem12Word(short n) { SetMarked(m_nItem12Word, n, m_bItem12Changed); }

void CMIC_InData::SetItem12Byte2(int n) { SetMarked(m_nItem12Byte2, n, m_bItem12Changed); }

void CMIC_InData::SetItem12Byte3(int n) { SetMarked(m_nItem12Byte3, n, m_bItem12Changed); }

// ---- Change flags -----------------------------------------------------------------------------

void CMIC_InData::SetGroupsChanged(BOOL b) {
  m_bLevelChanged = m_bNameChanged = m_bGateChanged = m_bItem12Changed = b;
}

// ---- Image ------------------------------------------------------------------------------------

MIC_BLOCK *CMIC_InData::Block() const { return &g_CurImage.mic; }

CSendData *CMIC_InData::ItemRequest(BOOL bSend, int nItem) const {
  return bSend ? ModelItemRequest(KTV_CAT_MIC, m_byChannel, nItem) : nullptr;
}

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
  m_nPhase = pItem[1];
  m_nItem9Byte2 = pItem[2];
  m_nOn = pItem[3];
  m_nDelay = std::min(kMaxDelay, std::max<int>(0, ReadShort(pItem + 4)));
  m_nVolume = std::max<int>(0, ReadShort(pItem + 6));
  m_bMuted = m_nVolume == 0;
}

void CMIC_InData::LoadFiltersFromImage(const XOVER_ITEM *pXover) { m_EQ.LoadFilters(pXover); }

void CMIC_InData::LoadGateItem(const BYTE *pItem) { m_nGateThreshold = pItem[0]; }

void CMIC_InData::LoadItem12(const BYTE *pItem) {
  m_nItem12Word = ReadShort(pItem);
  m_nItem12Byte2 = pItem[2];
  m_nItem12Byte3 = pItem[3];
}

void CMIC_InData::WriteLevel(MIC_BLOCK *b) const {
  b->byMicLevel = static_cast<BYTE>(m_nMicLevel);
  b->byFlag = static_cast<BYTE>(m_nItem9Byte2);
  b->byOn = static_cast<BYTE>(m_nOn);
  b->byPhase = static_cast<BYTE>(m_nPhase);
  b->wDelay = static_cast<WORD>(m_nDelay);
  b->wVolume = static_cast<WORD>(GetVolume());
}

CSendData *CMIC_InData::SaveLevelToImage(BOOL bSend) {
  WriteLevel(Block());
  return ItemRequest(bSend, m_nLevelItem);
}

CSendData *CMIC_InData::SaveGateToImage(BOOL bSend) {
  Block()->byThreshold = static_cast<BYTE>(m_nGateThreshold);
  return ItemRequest(bSend, m_nGateItem);
}

CSendData *CMIC_InData::SaveItem12ToImage(BOOL bSend) {
  MIC_BLOCK *b = Block();
  b->wParam = static_cast<WORD>(m_nItem12Word);
  b->byParam1 = static_cast<BYTE>(m_nItem12Byte2);
  b->byParam2 = static_cast<BYTE>(m_nItem12Byte3);
  return ItemRequest(bSend, m_nItem12Item);
}

CSendData *CMIC_InData::SaveFiltersToImage(BOOL bSend) {
  m_EQ.SaveFilters(&Block()->xover, FALSE);
  return ItemRequest(bSend, KTV_MIC_ITEM_XOVER);
}

CSendData *CMIC_InData::SendName(BOOL bSend) {
  StringToFixed(Block()->szName, KTV_MIC_NAME_SIZE, GetName());
  return ItemRequest(bSend, m_nNameItem);
}

CSendData *CMIC_InData::SendBand(int nBand, int nItem) {
  Block()->band[nBand] = *m_EQ.PackBand(nBand);
  return ModelItemRequest(KTV_CAT_MIC, m_byChannel, nItem);
}

// Whole-block exports carry the band and filter targets the user sees. The name is not
// written.
void CMIC_InData::SaveToImage() {
  MIC_BLOCK *b = Block();
  m_EQ.PackBandTargets(b->band);
  SaveLevelToImage(FALSE);
  m_EQ.SaveFilters(&b->xover, TRUE);
  SaveItem12ToImage(FALSE);
  SaveGateToImage(FALSE);
}

CSendData *CMIC_InData::SendAll(int nPreset) {
  MIC_BLOCK *b = Block();
  m_EQ.PackBandTargets(b->band);
  SendName(FALSE);
  SaveLevelToImage(FALSE);
  m_EQ.SaveFilters(&b->xover, TRUE);
  SaveItem12ToImage(FALSE);
  SaveGateToImage(FALSE);
  return ModelBlockRequest(nPreset, KTV_CAT_MIC, m_byChannel, TRUE, TRUE);
}

// ---- Curves -----------------------------------------------------------------------------------

void CMIC_InData::SetGraphRect(const CRect &rect) {
  m_nGraphHeight = rect.Height();
  m_nGraphWidth = rect.Width();
  LayOutCurve(m_nGraphWidth, m_nGraphHeight, m_ptDisplay);
  LayOutCurveX(m_nGraphWidth, m_ptfDisplay);
  m_EQ.SetGraphRect(rect);
  UpdateCurves();
}

void CMIC_InData::UpdateCurveOffset() { m_nCurveOffset = CurveZeroRow(m_nGraphHeight); }

void CMIC_InData::UpdateCurves() {
  int zeroRow = CurveZeroRow(m_nGraphHeight);
  UpdateCurveOffset();
  m_EQ.CalcCurve();
  ShiftCurveRows(m_EQ.GetCurve(), m_nCurveOffset, zeroRow, m_ptDisplay);
  const EQ_POINTF *eqf = m_EQ.GetCurveF();
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    m_ptfDisplay[i].Y = eqf[i].Y;
}

void CMIC_InData::UpdateBandCurve(int nBand) {
  int zeroRow = CurveZeroRow(m_nGraphHeight);
  UpdateCurveOffset();
  m_EQ.CalcBandCurve(nBand);
  ShiftCurveRows(m_EQ.GetCurve(), m_nCurveOffset, zeroRow, m_ptDisplay);
}

// ---- Copy and archive -------------------------------------------------------------------------

void CMIC_InData::CopyFrom(const CMIC_InData *pSource) {
  std::memcpy(m_szName, pSource->m_szName, KTV_MIC_NAME_SIZE);
  m_nVolume = pSource->m_nVolume;
  m_nDelay = pSource->m_nDelay;
  m_EQ.CopyFrom(&pSource->m_EQ);
}

void CMIC_InData::Serialize(CArchive &ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << GetName() << m_nMicLevel << m_nOn << m_nPhase << m_nItem9Byte2 << m_nVolume << m_nDelay
       << m_nGateThreshold << m_nItem12Word << m_nItem12Byte2 << m_nItem12Byte3 << m_bAllOff;
  } else {
    CString name;
    ar >> name >> m_nMicLevel >> m_nOn >> m_nPhase >> m_nItem9Byte2 >> m_nVolume >> m_nDelay >>
        m_nGateThreshold >> m_nItem12Word >> m_nItem12Byte2 >> m_nItem12Byte3 >> m_bAllOff;
    std::memset(m_szName, 0, KTV_MIC_NAME_SIZE);
    std::memcpy(m_szName, name.GetString(), std::min(name.GetLength(), KTV_MIC_NAME_SIZE));
    m_bMuted = m_nVolume == 0;
  }
  m_EQ.Serialize(ar);
}

// ---- Texts ------------------------------------------------------------------------------------

CString CMIC_InData::FormatMicLevelText() const {
  CString s;
  if (m_nMicLevel == 0)
    s = g_bChinese ? " 关 " : " OFF ";
  else
    s.Format(g_bChinese ? " %d级" : " %dLevel", m_nMicLevel);
  return s;
}

CString CMIC_InData::FormatVolumeText() const { return ChannelInputLevelText(m_nVolume); }

CString CMIC_InData::FormatPhaseText() const { return ChannelPhaseText(m_nPhase); }

CString CMIC_InData::FormatOnText() const { return ChannelOnText(m_nOn); }

CString CMIC_InData::FormatDelayText() const { return ChannelDelayText(m_nDelay); }

CString CMIC_InData::FormatItem12WordText() const { return ChannelParamWordText(m_nItem12Word); }

CString CMIC_InData::FormatGateText() const { return ChannelGateText(m_nGateThreshold); }
