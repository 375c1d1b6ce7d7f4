// Finds reply frames in whatever byte stream a link delivers (USB report bodies, TCP
// chunks, single serial bytes). Pure: no globals, no allocation, fixed buffers.
//
// Hunting counts 0x5E bytes; a 0xEE after exactly three starts a frame. The frame is
// collected from its 0xEE byte (index 0, so frame offset k is index k - 3) until
// wLength + 13 bytes are held. A declared length above the protocol's longest payload
// is never trusted: that frame is rejected and the hunt resumes on the bytes after its
// start byte. After a complete frame, the rest of the same delivery is dropped.
#pragma once
#include "framework/WinTypes.h"
#include "link/KTVFrame.h"

class CKTVFrameAssembler {
public:
  enum { BUFFER_SIZE = 400 };
  enum Result { NEED_MORE = 0, FRAME_READY = 1 };

  CKTVFrameAssembler();

  // Takes n bytes; FRAME_READY when a frame is complete (see Frame(), FrameLength()).
  Result Feed(const BYTE *pBytes, int nCount);
  void Reset();

  const BYTE *Frame() const { return m_byFrame; }
  BYTE *Frame() { return m_byFrame; }
  int FrameLength() const { return m_nFrameLen; }
  bool IsSynced() const { return m_bSynced; }
  int HeldBytes() const { return m_nRxCount; }

  // Status of the last Feed: a 0x5E was counted; a frame start was rejected.
  bool SawPreamble() const { return m_bSawPreamble; }
  int RejectedCount() const { return m_nRejected; }

  // End byte and XOR checksum of a complete frame counted from its 0xEE byte.
  static bool IsIntact(const BYTE *pFromStart, int nLength);

private:
  bool Take(BYTE b);   // true when a frame completed with this byte
  void Hunt(BYTE b);
  void RejectAndRehunt();

  BYTE m_byFrame[BUFFER_SIZE];
  int m_nFrameLen;
  int m_nPreamble;
  int m_nRxCount;
  bool m_bSynced;
  bool m_bSawPreamble;
  int m_nRejected;
};
