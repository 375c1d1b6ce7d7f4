/*
 * Holds the settings a music input and the microphone have in common and moves them between
 * members and the channel's block in g_CurImage. Setters pass through SetMarked with the change
 * flag of the item their value travels in. A save writes the block first and then asks ItemRequest
 * for the request that carries it. Loads assign the members directly, so values read from the
 * device raise no flag here. INPUT_LAYOUT supplies what differs between the two block types.
 */
#include "model/InputChannel.h"

#include "model/ChannelTexts.h"
#include "model/Conversions.h"
#include "model/KTVAddress.h"

#include <climits>

namespace {

// Where each block keeps what the two channels share, and their item numbers.
template <class BLOCK> struct INPUT_LAYOUT;

template <> struct INPUT_LAYOUT<MUSIC_BLOCK> {
  enum {
    CATEGORY = KTV_CAT_MUSIC, LEVEL_ITEM = KTV_MUSIC_ITEM_LEVEL, FILTER_ITEM = KTV_MUSIC_ITEM_XOVER,
    GATE_ITEM = KTV_MUSIC_ITEM_GATE, PARAM_ITEM = KTV_MUSIC_ITEM_PARAM, MAX_LEVEL = 600
  };
  // The mask wraps the channel number into the array, which works only while KTV_MUSIC_COUNT is a
  // power of two: with a count of 4, channel 5 lands on block 1.
  static MUSIC_BLOCK *Block(int nChannel) { return &g_CurImage.music[nChannel & (KTV_MUSIC_COUNT - 1)]; }
  static void SetGate(MUSIC_BLOCK *b, BYTE by) { b->byGateThreshold = by; }
  static void SetLevel(MUSIC_BLOCK *b, WORD w) { b->wLevel = w; }
};

// The volume has no upper bound but its 16 bits.
template <> struct INPUT_LAYOUT<MIC_BLOCK> {
  enum {
    CATEGORY = KTV_CAT_MIC, LEVEL_ITEM = KTV_MIC_ITEM_LEVEL, FILTER_ITEM = KTV_MIC_ITEM_XOVER,
    GATE_ITEM = KTV_MIC_ITEM_GATE, PARAM_ITEM = KTV_MIC_ITEM_PARAM, MAX_LEVEL = SHRT_MAX
  };
  static MIC_BLOCK *Block(int) { return &g_CurImage.mic; }
  static void SetGate(MIC_BLOCK *b, BYTE by) { b->byThreshold = by; }
  static void SetLevel(MIC_BLOCK *b, WORD w) { b->wVolume = w; }
};

}  // namespace

// m_bMuted may start FALSE even when nLevel is 0, because LevelValue then answers m_nLevel, which
// is 0 as well.
template <class BLOCK>
CInputChannel<BLOCK>::CInputChannel(int nLevel)
    : CEqChannel(INPUT_LAYOUT<BLOCK>::CATEGORY, INPUT_LAYOUT<BLOCK>::FILTER_ITEM), m_nOn(1), m_nPhase(0),
      m_nLevel(nLevel), m_bMuted(FALSE), m_nDelay(0), m_nLevelItem(INPUT_LAYOUT<BLOCK>::LEVEL_ITEM),
      m_nGateThreshold(40), m_nGateItem(INPUT_LAYOUT<BLOCK>::GATE_ITEM), m_nParamWord(500), m_nParamByte2(0),
      m_nParamByte3(0), m_nParamItem(INPUT_LAYOUT<BLOCK>::PARAM_ITEM), m_bGateChanged(FALSE),
      m_bParamChanged(FALSE) {}

template <class BLOCK> CInputChannel<BLOCK>::~CInputChannel() {}

// ---- Setters ----------------------------------------------------------------------------------

template <class BLOCK> void CInputChannel<BLOCK>::SetOn(int n) { SetMarked(m_nOn, n, m_bLevelChanged); }

// Phase, on and delay raise the level flag because WriteLevelValues puts all of them into the
// block together with the level.
template <class BLOCK> void CInputChannel<BLOCK>::SetPhase(int n) { SetMarked(m_nPhase, n, m_bLevelChanged); }

template <class BLOCK> void CInputChannel<BLOCK>::SetDelay(int n) { SetMarked(m_nDelay, n, m_bLevelChanged); }

template <class BLOCK> void CInputChannel<BLOCK>::SetLevelValue(int n) {
  // Mute is settled before the flag goes up. In the other order, a scanner on the I/O thread could
  // see a change from 0 to 300 and still get 0 from LevelValue.
  m_bMuted = n == 0;
  SetMarked(m_nLevel, n, m_bLevelChanged);
}

template <class BLOCK> void CInputChannel<BLOCK>::SetGateThreshold(int n) {
  SetMarked(m_nGateThreshold, n, m_bGateChanged);
}

template <class BLOCK> void CInputChannel<BLOCK>::SetParamWord(int n) { SetMarked(m_nParamWord, n, m_bParamChanged); }

template <class BLOCK> void CInputChannel<BLOCK>::SetParamByte2(int n) { SetMarked(m_nParamByte2, n, m_bParamChanged); }

template <class BLOCK> void CInputChannel<BLOCK>::SetParamByte3(int n) { SetMarked(m_nParamByte3, n, m_bParamChanged); }

template <class BLOCK> void CInputChannel<BLOCK>::SetGroupsChanged(BOOL b) {
  m_bLevelChanged = m_bNameChanged = m_bGateChanged = m_bParamChanged = b;
}

// ---- Image ------------------------------------------------------------------------------------

template <class BLOCK> BLOCK *CInputChannel<BLOCK>::Block() const { return INPUT_LAYOUT<BLOCK>::Block(m_nChannel); }

template <class BLOCK> EQ_BAND_ITEM *CInputChannel<BLOCK>::ImageBands() const { return Block()->band; }

template <class BLOCK> XOVER_ITEM *CInputChannel<BLOCK>::ImageXover() const { return &Block()->xover; }

// Phase is byte 1, on is byte 3, the delay starts at byte 4 and the level at byte 6. Mute is
// derived from the level after its limit is applied, so both agree as they do after SetLevelValue.
template <class BLOCK> void CInputChannel<BLOCK>::LoadLevelValues(const BYTE *pItem) {
  m_nPhase = pItem[1];
  m_nOn = pItem[3];
  m_nDelay = ClampedItem(pItem + 4, KTV_DELAY_MAX);
  m_nLevel = ClampedItem(pItem + 6, INPUT_LAYOUT<BLOCK>::MAX_LEVEL);
  m_bMuted = m_nLevel == 0;
}

template <class BLOCK> void CInputChannel<BLOCK>::WriteLevelValues(BLOCK *b) const {
  b->byPhase = static_cast<BYTE>(m_nPhase);
  b->byOn = static_cast<BYTE>(m_nOn);
  b->wDelay = static_cast<WORD>(m_nDelay);
  INPUT_LAYOUT<BLOCK>::SetLevel(b, static_cast<WORD>(LevelValue()));
}

template <class BLOCK> void CInputChannel<BLOCK>::LoadGateItem(const BYTE *pItem) { m_nGateThreshold = pItem[0]; }

template <class BLOCK> CSendData *CInputChannel<BLOCK>::SaveGateToImage(BOOL bSend) {
  // The item has one byte for the threshold, so only 0..255 survives the way back through
  // LoadGateItem.
  INPUT_LAYOUT<BLOCK>::SetGate(Block(), static_cast<BYTE>(m_nGateThreshold));
  return ItemRequest(bSend, m_nGateItem);
}

template <class BLOCK> void CInputChannel<BLOCK>::LoadParamItem(const BYTE *pItem) {
  m_nParamWord = ItemShort(pItem);
  m_nParamByte2 = pItem[2];
  m_nParamByte3 = pItem[3];
}

template <class BLOCK> CSendData *CInputChannel<BLOCK>::SaveParamToImage(BOOL bSend) {
  BLOCK *b = Block();
  // The members are numbered by their byte offset in the item and the block's fields from 1, so
  // m_nParamByte2 belongs in byParam1 and m_nParamByte3 in byParam2.
  b->wParam = static_cast<WORD>(m_nParamWord);
  b->byParam1 = static_cast<BYTE>(m_nParamByte2);
  b->byParam2 = static_cast<BYTE>(m_nParamByte3);
  return ItemRequest(bSend, m_nParamItem);
}

// ---- Texts ------------------------------------------------------------------------------------

template <class BLOCK> CString CInputChannel<BLOCK>::FormatPhaseText() const { return ChannelPhaseText(m_nPhase); }

template <class BLOCK> CString CInputChannel<BLOCK>::FormatOnText() const { return ChannelOnText(m_nOn); }

template <class BLOCK> CString CInputChannel<BLOCK>::FormatDelayText() const { return ChannelDelayText(m_nDelay); }

template <class BLOCK> CString CInputChannel<BLOCK>::FormatGateText() const {
  return ChannelGateText(m_nGateThreshold);
}

// The member bodies are visible only here, so other sources link against these two instances. A
// third block type needs its own INPUT_LAYOUT and a line here.
template class CInputChannel<MUSIC_BLOCK>;
template class CInputChannel<MIC_BLOCK>;
