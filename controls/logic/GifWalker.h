// CGifWalker: walks the block structure of a GIF file held in memory and cuts each frame
// out as a one-frame GIF of its own (the file's header, screen descriptor and global
// colour table, the frame's blocks, a trailer), for a picture loader that shows one
// frame. Every read is checked against the data's size first: a truncated or crafted
// file ends the walk at the bad block, never reads past the end.
#pragma once
#include "framework/WinTypes.h"

#include <vector>

// One frame cut out of the file.
struct GIF_FRAME_INFO {
  UINT nDelay;      // hundredths of a second
  UINT nDisposal;   // 0..7 from the graphic control extension, 0 without one
  int cx, cy;       // frame size, from its image descriptor (0 for a plain-text frame)
  int x, y;         // frame offset
};

class CGifWalker {
 public:
  enum BlockType { BLOCK_UNKNOWN, BLOCK_APPLICATION, BLOCK_COMMENT, BLOCK_CONTROL, BLOCK_PLAIN_TEXT,
                   BLOCK_IMAGE, BLOCK_TRAILER };
  // The header says 13 bytes; a frame without a graphic control extension shows this long.
  enum { HEADER_SIZE = 13, DEFAULT_DELAY = 10 };

  CGifWalker(const BYTE *pData, UINT nSize);

  // "GIF" and "87a" or "89a": the data is meant as a GIF.
  BOOL IsGif() const { return m_bSignature; }
  // The header and its global colour table are all there.
  BOOL IsComplete() const { return m_bComplete; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  UINT GetColorTableSize() const { return m_nColorTable; }

  // Frames that a walk from the first block finds before the trailer or a bad block.
  int CountFrames();
  // Back to the first block after the colour table.
  void Rewind() { m_nOffset = HEADER_SIZE + m_nColorTable; }
  // The next frame as a stand-alone GIF; FALSE at the trailer or a bad block.
  BOOL ExtractNextFrame(std::vector<BYTE> &frame, GIF_FRAME_INFO &info);

  BlockType GetBlockType(UINT nOffset) const;
  // Size of the block at nOffset with its sub-blocks; -1 when unknown or unusable.
  long long GetBlockSize(UINT nOffset) const;

 private:
  long long GetSubBlockChainLength(long long nPos) const;
  BOOL SkipBlock();
  BOOL SkipNextFrame();
  BOOL Has(long long nPos, long long nCount) const { return nPos >= 0 && nCount >= 0 && nPos + nCount <= m_nSize; }
  UINT Word(UINT nPos) const { return m_pData[nPos] | (m_pData[nPos + 1] << 8); }

  const BYTE *m_pData;
  UINT m_nSize;
  UINT m_nOffset = 0;
  UINT m_nColorTable = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  BOOL m_bSignature = FALSE;
  BOOL m_bComplete = FALSE;
};
