/*
 * Steps through GIF blocks by working out a block's size from its type and its chain of
 * sub-blocks, and copies single frames out as small files. The constructor reads the header and
 * sets the walk to the first block; SkipBlock moves m_nOffset on, and CountFrames and
 * ExtractNextFrame share that one position. The data is not copied, so the caller's buffer must
 * outlive the object. Sizes are added up as long long, so a sum past the 32-bit range still
 * compares correctly with the data size.
 */
#include "controls/logic/GifWalker.h"

#include <cstring>

namespace {
const BYTE kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B;
const BYTE kPlainText = 0x01, kControl = 0xF9, kComment = 0xFE, kApplication = 0xFF;
}  // namespace

CGifWalker::CGifWalker(const BYTE *pData, UINT nSize) : m_pData(pData), m_nSize(pData ? nSize : 0) {
  if (!Has(0, 6)) return;
  m_bSignature = memcmp(m_pData, "GIF", 3) == 0 && (memcmp(m_pData + 3, "87a", 3) == 0 || memcmp(m_pData + 3, "89a", 3) == 0);
  if (!m_bSignature || !Has(0, HEADER_SIZE)) return;
  m_nWidth = static_cast<int>(Word(6));
  m_nHeight = static_cast<int>(Word(8));
  const BYTE packed = m_pData[10];
  // The low three bits give the table size: 7 means 256 colours of three bytes, 3 << 8 = 768.
  if (packed & 0x80) m_nColorTable = 3u << ((packed & 7) + 1);
  m_bComplete = Has(HEADER_SIZE, m_nColorTable);
  Rewind();
}

CGifWalker::BlockType CGifWalker::GetBlockType(UINT nOffset) const {
  if (!Has(nOffset, 1)) return BLOCK_TRAILER;  // past the end reads as the end
  switch (m_pData[nOffset]) {
    case kImage: return BLOCK_IMAGE;
    case kTrailer: return BLOCK_TRAILER;
    case kExtension:
      if (!Has(nOffset + 1, 1)) return BLOCK_UNKNOWN;
      switch (m_pData[nOffset + 1]) {
        case kPlainText: return BLOCK_PLAIN_TEXT;
        case kControl: return BLOCK_CONTROL;
        case kComment: return BLOCK_COMMENT;
        case kApplication: return BLOCK_APPLICATION;
        default: return BLOCK_UNKNOWN;
      }
    default: return BLOCK_UNKNOWN;
  }
}

long long CGifWalker::GetSubBlockChainLength(long long nPos) const {
  long long n = 0;
  while (true) {
    if (!Has(nPos + n, 1)) return -1;  // the chain runs past the end
    const BYTE len = m_pData[nPos + n];
    // A sub-block is a length byte and that many bytes; a length of 0 ends the chain and counts as
    // one byte.
    n += len + 1;
    if (len == 0) return n;
  }
}

long long CGifWalker::GetBlockSize(UINT nOffset) const {
  long long chain = 0;
  switch (GetBlockType(nOffset)) {
    case BLOCK_APPLICATION:
      // Fourteen bytes come before the sub-blocks: introducer, label, size byte and 11 bytes of
      // identifier.
      chain = GetSubBlockChainLength(nOffset + 14LL);
      return chain < 0 ? -1 : 14 + chain;
    case BLOCK_COMMENT:
      chain = GetSubBlockChainLength(nOffset + 2LL);
      return chain < 0 ? -1 : 2 + chain;
    case BLOCK_CONTROL:
      return 8;
    case BLOCK_PLAIN_TEXT:
      chain = GetSubBlockChainLength(nOffset + 15LL);
      return chain < 0 ? -1 : 15 + chain;
    case BLOCK_IMAGE: {
      if (!Has(nOffset, 10)) return -1;
      const BYTE packed = m_pData[nOffset + 9];
      const long long table = (packed & 0x80) ? 3LL << ((packed & 7) + 1) : 0;
      // The 11 bytes are the 10 of the image descriptor and the code-size byte that follows the
      // local colour table.
      chain = GetSubBlockChainLength(nOffset + 11LL + table);
      return chain < 0 ? -1 : 11 + table + chain;
    }
    case BLOCK_TRAILER:
      return 1;
    default:
      return -1;
  }
}

BOOL CGifWalker::SkipBlock() {
  const long long size = GetBlockSize(m_nOffset);
  // GetBlockSize returns the fixed 8 and 1 without a length check, so the whole block is tested
  // here before the offset moves.
  if (size <= 0 || !Has(m_nOffset, size)) return FALSE;
  m_nOffset += static_cast<UINT>(size);
  return TRUE;
}

BOOL CGifWalker::SkipNextFrame() {
  while (true) {
    switch (GetBlockType(m_nOffset)) {
      case BLOCK_APPLICATION:
      case BLOCK_COMMENT:
      case BLOCK_CONTROL:
        if (!SkipBlock()) return FALSE;
        break;
      case BLOCK_IMAGE:
      case BLOCK_PLAIN_TEXT:
        return SkipBlock();
      default:
        return FALSE;
    }
  }
}

// Rewinds before and after, so a count in the middle of an extraction sends it back to the first
// frame.
int CGifWalker::CountFrames() {
  if (!m_bComplete) return 0;
  Rewind();
  int n = 0;
  while (SkipNextFrame()) ++n;
  Rewind();
  return n;
}

BOOL CGifWalker::ExtractNextFrame(std::vector<BYTE> &frame, GIF_FRAME_INFO &info) {
  if (!m_bComplete) return FALSE;
  info = GIF_FRAME_INFO{DEFAULT_DELAY, 0, 0, 0, 0, 0};
  BlockType type;
  // Application and comment blocks before the frame are dropped; those after its control block are
  // copied with it.
  while ((type = GetBlockType(m_nOffset)) == BLOCK_APPLICATION || type == BLOCK_COMMENT)
    if (!SkipBlock()) return FALSE;
  if (type != BLOCK_CONTROL && type != BLOCK_IMAGE && type != BLOCK_PLAIN_TEXT) return FALSE;
  const UINT start = m_nOffset;
  if (type == BLOCK_CONTROL) {
    if (!Has(start, 8)) return FALSE;
    info.nDisposal = (m_pData[start + 3] >> 2) & 7;
    info.nDelay = Word(start + 4);
    if (!SkipBlock()) return FALSE;
    // Further blocks up to the image or plain text belong to this frame.
    while ((type = GetBlockType(m_nOffset)) == BLOCK_APPLICATION || type == BLOCK_COMMENT || type == BLOCK_CONTROL)
      if (!SkipBlock()) return FALSE;
    if (type != BLOCK_IMAGE && type != BLOCK_PLAIN_TEXT) return FALSE;
  }
  if (type == BLOCK_IMAGE && Has(m_nOffset, 9)) {
    info.x = static_cast<int>(Word(m_nOffset + 1));
    info.y = static_cast<int>(Word(m_nOffset + 3));
    info.cx = static_cast<int>(Word(m_nOffset + 5));
    info.cy = static_cast<int>(Word(m_nOffset + 7));
  }
  if (!SkipBlock()) return FALSE;
  // The head runs from the signature to the end of the global colour table, so the cut-out frame
  // keeps the palette it may depend on.
  const UINT head = HEADER_SIZE + m_nColorTable, length = m_nOffset - start;
  frame.assign(m_pData, m_pData + head);
  frame.insert(frame.end(), m_pData + start, m_pData + start + length);
  frame.push_back(kTrailer);
  return TRUE;
}
