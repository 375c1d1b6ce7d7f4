#include "model/Music_InData.h"

#include "framework/Archive.h"
#include "model/KTVAddress.h"
#include "model/ModelRequests.h"
#include "model/ChannelCurve.h"
#include "model/ChannelTexts.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/Globals.h"

#include <algorithm>

IMPLEMENT_SERIAL(CMusic_InData, CObject, 1)

namespace {

const int kMaxDelay = 960;
const int kMaxLevel = 600;

short ReadShort(const BYTE *p) { return static_cast<short>(p[0] | (p[1] << 8)); }

}  // namespace

CMusic_InData::CMusic_InData()
    : m_ptDisplay(), m_ptfDisplay(), m_nCurveOffset(0), m_nGraphHeight(0), m_nGraphWidth(0),
      m_byNameItem(KTV_MUSIC_ITEM_NAME), m_nOn(1), m_nPhase(0), m_nLevel(600), m_nEqLock(1),
      m_bMuted(FALSE), m_nDelay(0), m_nLevelItem(KTV_MUSIC_ITEM_LEVEL), m_nGateThreshold(40),
      m_nGateItem(KTV_MUSIC_ITEM_GATE), m_nItem34Word(500), m_nItem34Byte2(0), m_nItem34Byte3(0),
      m_nItem34Item(KTV_MUSIC_ITEM_PARAM), m_bLevelChanged(FALSE), m_bNameChanged(FALSE),
      m_bGateChanged(FALSE), m_bItem34Changed(FALSE), m_nChannel(0), m_clrColor(0),
      m_clrCurve(0xFF000000), m_nSpareFlag(1) {}

CMusic_InData::~CMusic_InData() {}

void CMusic_InData::InitEQ(int nLastBand, int nFilterItem, int) {
  m_EQ.BuildMusicBands(nLastBand, nFilterItem, EQ_MAX_FREQ);
}

void CMusic_InData::SetName(const CString &strName) { SetMarked(m_strName, strName, m_bNameChanged); }

// ---- Setters ----------------------------------------------------------------------------------

void CMusic_InData::SetOn(int n) { SetMarked(m_nOn, n, m_bLevelChanged); }

void CMusic_InData::SetPhase(int n) { SetMarked(m_nPhase, n, m_bLevelChanged); }

void CMusic_InData::SetLevel(int n) {
  m_bMuted = n == 0;
  SetMarked(m_nLevel, n, m_bLevelChanged);
}

void CMusic_InData::SetDelay(int n) { SetMarked(m_nDelay, n, m_bLevelChanged); }

void CMusic_InData::ApplyFreqLock(int n) {
  m_nEqLock = n;
  m_EQ.SetFreqLock(n);
}

void CMusic_InData::SetFreqLock(int n) {
  ApplyFreqLock(n);
  m_bLevelChanged = g_bDevOnline;
}

void CMusic_InData::SetGateThreshold(int n) { SetMarked(m_nGateThreshold, n, m_bGateChanged); }

void CMusic_InData::SetItem34Word(int n) { SetMarked(m_nItem34Word, n, m_bItem34Changed); }

void CMusic_InData::SetItem34Byte2(int n) { SetMarked(m_nItem34Byte2, n, m_bItem34Changed); }

void CMusic_InData::SetItem34Byte3(int n) { SetMarked(m_nItem34Byte3, n, m_bItem34Changed); }

// ---- Change flags and equaliser ---------------------------------------------------------------

void CMusic_InData::SetGroupsChanged(BOOL b) {
  m_bLevelChanged = m_bNameChanged = m_bGateChanged = m_bItem34Changed = b;
}

int CMusic_InData::GetBypassCount() const { return m_EQ.GetEQBandCount(); }

// ---- Image ------------------------------------------------------------------------------------

MUSIC_BLOCK *CMusic_InData::Block() const { return &g_CurImage.music[m_nChannel & (KTV_MUSIC_COUNT - 1)]; }

CSendData *CMusic_InData::ItemRequest(BOOL bSend, int nItem) const {
  return bSend ? ModelItemRequest(KTV_CAT_MUSIC, m_nChannel, nItem) : nullptr;
}

void CMusic_InData::LoadFromImage(const BYTE *pBlock) {
  const MUSIC_BLOCK *b = reinterpret_cast<const MUSIC_BLOCK *>(pBlock);
  m_EQ.UnpackBands(b->band);
  LoadLevelItem(pBlock + offsetof(MUSIC_BLOCK, bySpare248));
  LoadFiltersFromImage(&b->xover);
  LoadGateItem(&b->byGateThreshold);
  LoadItem34(pBlock + offsetof(MUSIC_BLOCK, wParam));
}

void CMusic_InData::LoadLevelItem(const BYTE *pItem) {
  m_nOn = pItem[3];
  m_nPhase = pItem[1];
  m_nLevel = std::min(kMaxLevel, std::max<int>(0, ReadShort(pItem + 6)));
  m_bMuted = m_nLevel == 0;
  m_nDelay = std::min(kMaxDelay, std::max<int>(0, ReadShort(pItem + 4)));
  ApplyFreqLock(pItem[2]);
}

void CMusic_InData::LoadFiltersFromImage(const XOVER_ITEM *pXover) { m_EQ.LoadFilters(pXover); }

void CMusic_InData::LoadGateItem(const BYTE *pItem) { m_nGateThreshold = pItem[0]; }

void CMusic_InData::LoadItem34(const BYTE *pItem) {
  m_nItem34Word = ReadShort(pItem);
  m_nItem34Byte2 = pItem[2];
  m_nItem34Byte3 = pItem[3];
}

CSendData *CMusic_InData::SaveLevelToImage(BOOL bSend) {
  MUSIC_BLOCK *b = Block();
  b->byOn = static_cast<BYTE>(m_nOn);
  b->byPhase = static_cast<BYTE>(m_nPhase);
  b->wLevel = static_cast<WORD>(GetLevel());
  b->wDelay = static_cast<WORD>(m_nDelay);
  b->byEqLock = static_cast<BYTE>(m_nEqLock);
  return ItemRequest(bSend, m_nLevelItem);
}

CSendData *CMusic_InData::SaveFiltersToImage(BOOL bSend) {
  m_EQ.SaveFilters(&Block()->xover, FALSE);
  return ItemRequest(bSend, KTV_MUSIC_ITEM_XOVER);
}

CSendData *CMusic_InData::SaveGateToImage(BOOL bSend) {
  Block()->byGateThreshold = static_cast<BYTE>(m_nGateThreshold);
  return ItemRequest(bSend, m_nGateItem);
}

CSendData *CMusic_InData::SaveItem34ToImage(BOOL bSend) {
  MUSIC_BLOCK *b = Block();
  b->wParam = static_cast<WORD>(m_nItem34Word);
  b->byParam1 = static_cast<BYTE>(m_nItem34Byte2);
  b->byParam2 = static_cast<BYTE>(m_nItem34Byte3);
  return ItemRequest(bSend, m_nItem34Item);
}

CSendData *CMusic_InData::SendBand(int nBand, int nItem) {
  Block()->band[nBand] = *m_EQ.PackBand(nBand);
  return ModelItemRequest(KTV_CAT_MUSIC, m_nChannel, nItem);
}

void CMusic_InData::WriteName(MUSIC_BLOCK *b) const { StringToFixed(b->szName, sizeof(b->szName), m_strName); }

CSendData *CMusic_InData::SendName() {
  WriteName(Block());
  return ModelItemRequest(KTV_CAT_MUSIC, m_nChannel, m_byNameItem);
}

// Whole-block exports carry the band and filter targets the user sees.
void CMusic_InData::SaveToImage() {
  MUSIC_BLOCK *b = Block();
  m_EQ.PackBandTargets(b->band);
  WriteName(b);
  SaveLevelToImage(FALSE);
  m_EQ.SaveFilters(&b->xover, TRUE);
  SaveItem34ToImage(FALSE);
  SaveGateToImage(FALSE);
}

CSendData *CMusic_InData::SendAll(int nPreset) {
  SaveToImage();
  return ModelBlockRequest(nPreset, KTV_CAT_MUSIC, m_nChannel, TRUE, TRUE);
}

// ---- Curves -----------------------------------------------------------------------------------

void CMusic_InData::SetGraphRect(const CRect &rect) {
  m_nGraphHeight = rect.Height();
  m_nGraphWidth = rect.Width();
  // The smooth curve's points are all set by UpdateCurves below.
  LayOutCurve(m_nGraphWidth, m_nGraphHeight, m_ptDisplay);
  m_EQ.SetGraphRect(rect);
  UpdateCurves();
}

void CMusic_InData::UpdateCurveOffset() { m_nCurveOffset = CurveZeroRow(m_nGraphHeight); }

void CMusic_InData::UpdateCurves() {
  int zeroRow = CurveZeroRow(m_nGraphHeight);
  UpdateCurveOffset();
  m_EQ.CalcCurve();
  ShiftCurveRows(m_EQ.GetCurve(), m_nCurveOffset, zeroRow, m_ptDisplay);
  const EQ_POINTF *eqf = m_EQ.GetCurveF();
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    m_ptfDisplay[i].Y = eqf[i].Y;
  LayOutCurveX(m_nGraphWidth, m_ptfDisplay);
}

void CMusic_InData::UpdateBandCurve(int nBand) {
  int zeroRow = CurveZeroRow(m_nGraphHeight);
  UpdateCurveOffset();
  m_EQ.CalcBandCurve(nBand);
  ShiftCurveRows(m_EQ.GetCurve(), m_nCurveOffset, zeroRow, m_ptDisplay);
}

// ---- Copy and archive -------------------------------------------------------------------------

void CMusic_InData::CopyFrom(const CMusic_InData *pSource) {
  m_strName = pSource->m_strName;
  m_nLevel = pSource->m_nLevel;
  m_nItem34Word = pSource->m_nItem34Word;
  m_nItem34Byte2 = pSource->m_nItem34Byte2;
  m_nItem34Byte3 = pSource->m_nItem34Byte3;
  m_nOn = pSource->m_nOn;
  m_nPhase = pSource->m_nPhase;
  m_nDelay = pSource->m_nDelay;
  m_EQ.CopyFrom(&pSource->m_EQ);
}

void CMusic_InData::Serialize(CArchive &ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strName << m_nOn << m_nPhase << m_nLevel << m_nDelay << m_nGateThreshold << m_nItem34Word
       << m_nItem34Byte2 << m_nItem34Byte3;
  } else {
    ar >> m_strName >> m_nOn >> m_nPhase >> m_nLevel >> m_nDelay >> m_nGateThreshold >> m_nItem34Word >>
        m_nItem34Byte2 >> m_nItem34Byte3;
    m_bMuted = m_nLevel == 0;
  }
  m_EQ.Serialize(ar);
}

// ---- Texts ------------------------------------------------------------------------------------

CString CMusic_InData::FormatLevelText() const { return ChannelInputLevelText(m_nLevel); }

CString CMusic_InData::FormatPhaseText() const { return ChannelPhaseText(m_nPhase); }

CString CMusic_InData::FormatOnText() const { return ChannelOnText(m_nOn); }

CString CMusic_InData::FormatDelayText() const { return ChannelDelayText(m_nDelay); }

CString CMusic_InData::FormatItem34WordText() const { return ChannelParamWordText(m_nItem34Word); }

CString CMusic_InData::FormatGateText() const { return ChannelGateText(m_nGateThreshold); }
