/*
 * Moves one music input's values between the object, its block of the image and an archive.
 * Loading unpacks block bytes into the fields and bands; saving writes them back, and the send
 * methods save first and then return a request. The name and the equaliser lock are handled here,
 * while the gate, the filters and the item-34 values go through the base template.
 */
#include "model/Music_InData.h"

#include "framework/Archive.h"
#include "model/ChannelTexts.h"
#include "model/Conversions.h"
#include "model/Globals.h"

IMPLEMENT_SERIAL(CMusic_InData, CObject, 1)

CMusic_InData::CMusic_InData() : CInputChannel<MUSIC_BLOCK>(600), m_byNameItem(KTV_MUSIC_ITEM_NAME), m_nEqLock(1) {}

CMusic_InData::~CMusic_InData() {}

void CMusic_InData::InitEQ(int nLastBand, int nFilterItem, int) {
  m_EQ.BuildMusicBands(nLastBand, nFilterItem, EQ_MAX_FREQ);
}

void CMusic_InData::SetName(const CString &strName) { SetMarked(m_strName, strName, m_bNameChanged); }

// ---- Equaliser --------------------------------------------------------------------------------

void CMusic_InData::ApplyFreqLock(int n) {
  // SaveLevelToImage writes this field while the bands hold their own setting, so the two change
  // together. Loading also comes this way, which leaves the changed mark alone.
  m_nEqLock = n;
  m_EQ.SetFreqLock(n);
}

void CMusic_InData::SetFreqLock(int n) {
  ApplyFreqLock(n);
  // The lock travels inside the level item, so changing it marks that item. With no device online
  // the assignment clears the mark instead.
  m_bLevelChanged = g_bDevOnline;
}

int CMusic_InData::GetBypassCount() const { return m_EQ.GetEQBandCount(); }

// ---- Image ------------------------------------------------------------------------------------

void CMusic_InData::LoadFromImage(const BYTE *pBlock) {
  const MUSIC_BLOCK *b = reinterpret_cast<const MUSIC_BLOCK *>(pBlock);
  m_EQ.UnpackBands(b->band);
  // The level and item-34 loaders take raw item bytes, so each gets the address of its item's
  // first field within the block.
  LoadLevelItem(pBlock + offsetof(MUSIC_BLOCK, bySpare248));
  LoadFiltersFromImage(&b->xover);
  LoadGateItem(&b->byGateThreshold);
  LoadItem34(pBlock + offsetof(MUSIC_BLOCK, wParam));
}

void CMusic_InData::LoadLevelItem(const BYTE *pItem) {
  LoadLevelValues(pItem);
  // Byte 2 of the level item is the lock, so pItem must hold at least three bytes.
  ApplyFreqLock(pItem[2]);
}

// The image is written whatever bSend says; the flag only goes on to ItemRequest.
CSendData *CMusic_InData::SaveLevelToImage(BOOL bSend) {
  MUSIC_BLOCK *b = Block();
  WriteLevelValues(b);
  b->byEqLock = static_cast<BYTE>(m_nEqLock);
  return ItemRequest(bSend, m_nLevelItem);
}

void CMusic_InData::WriteName(MUSIC_BLOCK *b) const { StringToFixed(b->szName, sizeof(b->szName), m_strName); }

CSendData *CMusic_InData::SendName() {
  WriteName(Block());
  return ItemRequest(TRUE, m_byNameItem);
}

void CMusic_InData::SaveToImage() {
  WriteBandTargets();
  WriteName(Block());
  // FALSE here and below because the parts are only stored; SendAll asks for the whole block
  // afterwards.
  SaveLevelToImage(FALSE);
  WriteFilterTargets();
  SaveItem34ToImage(FALSE);
  SaveGateToImage(FALSE);
}

CSendData *CMusic_InData::SendAll(int nPreset) {
  // Requests are built from the image, so it has to be current first.
  SaveToImage();
  return BlockRequest(nPreset);
}

// ---- Curves -----------------------------------------------------------------------------------

void CMusic_InData::UpdateCurves() {
  CInputChannel<MUSIC_BLOCK>::UpdateCurves();
  LayOutCurveColumns();
}

// ---- Copy and archive -------------------------------------------------------------------------

void CMusic_InData::CopyFrom(const CMusic_InData *pSource) {
  // Fields are assigned directly, bypassing setters such as SetName that mark a change. The
  // channel and item numbers are not copied, so this object still addresses its own input.
  m_strName = pSource->m_strName;
  m_nLevel = pSource->m_nLevel;
  m_nParamWord = pSource->m_nParamWord;
  m_nParamByte2 = pSource->m_nParamByte2;
  m_nParamByte3 = pSource->m_nParamByte3;
  m_nOn = pSource->m_nOn;
  m_nPhase = pSource->m_nPhase;
  m_nDelay = pSource->m_nDelay;
  m_EQ.CopyFrom(&pSource->m_EQ);
}

void CMusic_InData::Serialize(CArchive &ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    // The reading branch must keep this exact order, since the values carry no tags.
    ar << m_strName << m_nOn << m_nPhase << m_nLevel << m_nDelay << m_nGateThreshold << m_nParamWord
       << m_nParamByte2 << m_nParamByte3;
  } else {
    ar >> m_strName >> m_nOn >> m_nPhase >> m_nLevel >> m_nDelay >> m_nGateThreshold >> m_nParamWord >>
        m_nParamByte2 >> m_nParamByte3;
    // Muting is not archived but derived: a level of 0 loads as muted, any other as not.
    m_bMuted = m_nLevel == 0;
  }
  m_EQ.Serialize(ar);
}

// ---- Texts ------------------------------------------------------------------------------------

CString CMusic_InData::FormatLevelText() const { return ChannelInputLevelText(m_nLevel); }

CString CMusic_InData::FormatItem34WordText() const { return ChannelParamWordText(m_nParamWord); }
