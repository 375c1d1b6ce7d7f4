/*
 * Cuts a byte stream into frames: each byte goes through Take, which lets Hunt find a start and
 * then collects into m_byFrame. The state survives between Feed calls, so a frame may arrive in
 * pieces. A finished frame and its length stay readable until the next start byte or Reset, so use
 * them before feeding more. Feed reports a frame by length alone; IsIntact tests its end byte and
 * checksum.
 */
#include "link/KTVFrameAssembler.h"

#include <cstring>

// Index of the length field when counting from the 0xEE byte.
static const int kLengthIndex = KTV_OFS_LENGTH - KTV_OFS_START;
static const int kMaxFrameFromStart = KTV_MAX_PAYLOAD + KTV_HEADER_FROM_START;
static_assert(kMaxFrameFromStart <= CKTVFrameAssembler::BUFFER_SIZE,
              "the longest legitimate frame must fit the buffer");

CKTVFrameAssembler::CKTVFrameAssembler() : m_nRejected(0) { Reset(); }

void CKTVFrameAssembler::Reset() {
  memset(m_byFrame, 0, sizeof(m_byFrame));
  m_nFrameLen = 0;
  m_nPreamble = 0;
  m_nRxCount = 0;
  m_bSynced = false;
  m_bSawPreamble = false;
}

CKTVFrameAssembler::Result CKTVFrameAssembler::Feed(const BYTE *pBytes, int nCount) {
  m_bSawPreamble = false;
  if (!pBytes || nCount <= 0) return NEED_MORE;
  for (int i = 0; i < nCount; ++i) {
    if (Take(pBytes[i])) return FRAME_READY;  // the rest of this delivery is dropped
  }
  return NEED_MORE;
}

// The count must be exactly 3 at the start byte: a fourth 5E before EE makes it 4, and that start
// is ignored.
void CKTVFrameAssembler::Hunt(BYTE b) {
  if (b == KTV_PREAMBLE_BYTE) {
    ++m_nPreamble;
    m_bSawPreamble = true;
  } else if (b == KTV_START_BYTE && m_nPreamble == KTV_PREAMBLE_LEN) {
    m_nPreamble = 0;
    m_bSynced = true;
    m_byFrame[0] = b;
    m_nRxCount = 1;
    m_nFrameLen = 0;
  } else {
    m_nPreamble = 0;
  }
}

bool CKTVFrameAssembler::Take(BYTE b) {
  if (!m_bSynced) {
    Hunt(b);
    return false;
  }
  m_byFrame[m_nRxCount++] = b;
  // The length field is at index 9 (12 - 3), so it is complete once 11 bytes are held. Length
  // bytes 08 00 give 8 + 13 = 21 bytes to collect.
  if (m_nRxCount == kLengthIndex + 2) {
    int nPayload = m_byFrame[kLengthIndex] | (m_byFrame[kLengthIndex + 1] << 8);
    if (nPayload > KTV_MAX_PAYLOAD) {
      RejectAndRehunt();
      return false;
    }
    m_nFrameLen = nPayload + KTV_HEADER_FROM_START;
  }
  if (m_nFrameLen > 0 && m_nRxCount >= m_nFrameLen) {
    m_bSynced = false;
    m_nRxCount = 0;
    m_nPreamble = 0;
    return true;
  }
  return false;
}

// The held header bytes after the start byte may themselves hold the next preamble.
void CKTVFrameAssembler::RejectAndRehunt() {
  // Ten bytes follow the start byte here. They are copied out first because Take may write over
  // m_byFrame while they are fed again.
  ++m_nRejected;
  BYTE byHeld[kLengthIndex + 2];
  int nHeld = m_nRxCount - 1;
  memcpy(byHeld, m_byFrame + 1, (size_t)nHeld);
  m_bSynced = false;
  m_nRxCount = 0;
  m_nFrameLen = 0;
  m_nPreamble = 0;
  // Fewer bytes than a header: this cannot complete or reject another frame.
  for (int i = 0; i < nHeld; ++i) Take(byHeld[i]);
}

bool CKTVFrameAssembler::IsIntact(const BYTE *pFromStart, int nLength) {
  if (!pFromStart || nLength < KTV_HEADER_FROM_START) return false;
  if (pFromStart[nLength - 1] != KTV_END_BYTE) return false;
  BYTE byCheck = 0;
  for (int i = 1; i <= nLength - 3; ++i) byCheck ^= pFromStart[i];
  return byCheck == pFromStart[nLength - 2];
}
