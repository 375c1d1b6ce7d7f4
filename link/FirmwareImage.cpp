/*
 * Splits an image file into its DSP and MCU parts and turns them into request frames a few at a
 * time. LoadFile reads the bytes and LoadBytes parses them; after that each QueueNext call queues
 * the next step: the wake request first, then DSP requests until that part is used up, then MCU
 * requests. Positions and phases kept in the object let a call carry on where the last one
 * stopped. The XOR checksum made at load time goes out in the closing HEXEnd.
 */
#include "link/FirmwareImage.h"

#include <cstring>

#include "framework/File.h"
#include "framework/SingleLock.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/SendData.h"

namespace {

const BYTE kDspTag[FW_TAG_SIZE] = {'W', 'D', 'S', 'P'};
const BYTE kMcuTag[FW_TAG_SIZE] = {'W', 'M', 'C', 'U'};

// The length test comes first, so a short or empty buffer gives false before memcmp reads a byte.
bool HasTag(const BYTE *pData, size_t nLength, size_t nOffset, const BYTE *pTag) {
  return nLength >= nOffset + FW_TAG_SIZE && memcmp(pData + nOffset, pTag, FW_TAG_SIZE) == 0;
}

// Reply limits by command: USB seconds, network receive time-out in ms.
struct FW_COMMAND_LIMITS {
  int nCommand;
  int nUsbSec;
  int nNetMs;
};
const FW_COMMAND_LIMITS kLimits[] = {
    {KTV_FW_HEX_APPLY, 3, 10000},   {KTV_FW_HEX_START, 8, 8000},   {KTV_FW_HEX_DATA, 2, 2000},
    {KTV_FW_HEX_END, 2, 2000},      {KTV_FW_DSP_REQUEST, 40, 50000}, {KTV_FW_DSP_DATA, 10, 10000},
    {KTV_FW_DSP_END, 20, 8000},
};

const FW_COMMAND_LIMITS *FindLimits(int nCommand) {
  for (const FW_COMMAND_LIMITS &l : kLimits)
    if (l.nCommand == nCommand) return &l;
  return nullptr;
}

}  // namespace

int CFirmwareImage::UsbReplyLimitSec(int nCommand) {
  const FW_COMMAND_LIMITS *p = FindLimits(nCommand);
  return p ? p->nUsbSec : 2;
}

int CFirmwareImage::NetReceiveTimeoutMs(int nCommand) {
  const FW_COMMAND_LIMITS *p = FindLimits(nCommand);
  return p ? p->nNetMs : 2000;
}

void CFirmwareImage::Reset() {
  m_Dsp.clear();
  m_Mcu.clear();
  m_nDspPos = m_nMcuPos = 0;
  m_bDsp = m_bMcu = FALSE;
  m_bWakePending = FALSE;
  m_nDspPhase = DSP_START;
  m_nMcuPhase = MCU_APPLY_DUE;
  m_nDspAddress = 0;
  m_nTotal = 0;
  m_nLastIndex = 0;
  m_byChecksum = FW_CHECKSUM_SEED;
  // Cleared with the parts and set again in TakeMcuPart, so it follows m_bMcu.
  g_bFwSecondPart = 0;
}

CFirmwareImage::LoadResult CFirmwareImage::LoadFile(const char *pszPathUtf8) {
  CFile file;
  if (!pszPathUtf8 || !*pszPathUtf8 || !file.Open(pszPathUtf8, CFile::modeRead | CFile::shareDenyWrite))
    return FW_CANNOT_OPEN;
  const uint64_t nLength = file.GetLength();
  if (nLength > FW_MAX_FILE_SIZE) return FW_BAD_FILE;
  std::vector<BYTE> bytes(static_cast<size_t>(nLength));
  // A short read counts as unreadable, while an empty file goes on to LoadBytes and is refused
  // there for want of a tag.
  if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
    return FW_CANNOT_OPEN;
  return LoadBytes(bytes.data(), bytes.size());
}

// n must be at least FW_MCU_START_SIZE; Parse checks that on both paths. The checksum skips the
// first 4 bytes, which HEXStart carries: with only 0x01 and 0x02 after them it is 0x12 ^ 0x01 ^
// 0x02 = 0x11.
void CFirmwareImage::TakeMcuPart(const BYTE *p, size_t n) {
  m_Mcu.assign(p, p + n);
  BYTE c = FW_CHECKSUM_SEED;
  for (size_t i = FW_MCU_START_SIZE; i < n; ++i) c ^= p[i];
  m_byChecksum = c;
  m_bMcu = TRUE;
  g_bFwSecondPart = 1;
}

// A refused file leaves nothing behind that a builder could send.
CFirmwareImage::LoadResult CFirmwareImage::LoadBytes(const BYTE *pData, size_t nLength) {
  Reset();
  const LoadResult r = Parse(pData, nLength);
  if (r != FW_LOADED) Reset();
  return r;
}

CFirmwareImage::LoadResult CFirmwareImage::Parse(const BYTE *pData, size_t nLength) {
  // A null pointer with a length is treated as an empty file, which the tag test below refuses.
  if (!pData && nLength) nLength = 0;
  if (nLength > FW_MAX_FILE_SIZE) return FW_BAD_FILE;
  size_t nCounted = nLength;
  if (nLength >= FW_DSP_IMAGE_MIN) {
    // A long file is a DSP image; "WMCU" alone at offset 4 would flash the wrong bytes.
    if (!HasTag(pData, nLength, 0, kDspTag)) return FW_BAD_FILE;
    m_Dsp.assign(pData + FW_TAG_SIZE, pData + FW_TAG_SIZE + FW_DSP_PART_SIZE);
    m_bDsp = TRUE;
    // QueueDsp already sends a HEXApply, so the MCU builder begins at HEXStart.
    m_nMcuPhase = MCU_START_DUE;
    if (HasTag(pData, nLength, FW_MCU_TAG_OFS, kMcuTag)) {
      // "WMCU" promises an MCU part: HEXStart alone needs 4 bytes of it.
      const size_t nMcu = nLength - FW_MCU_PART_OFS;
      if (nMcu < FW_MCU_START_SIZE) return FW_BAD_FILE;
      TakeMcuPart(pData + FW_MCU_PART_OFS, nMcu);
    }
    // The tag and the unsent byte are left out of the count. A file of exactly 0x40004 bytes
    // leaves 0x3FFFF, so the count below is 0 + 5957 and the total 5963.
    nCounted -= 5;
  } else {
    if (!HasTag(pData, nLength, 0, kMcuTag)) return FW_BAD_FILE;
    // HEXStart carries 4 bytes: an MCU image needs at least those.
    if (nLength - FW_TAG_SIZE < FW_MCU_START_SIZE) return FW_BAD_FILE;
    TakeMcuPart(pData + FW_TAG_SIZE, nLength - FW_TAG_SIZE);
  }
  const int nCount = m_bDsp ? static_cast<int>((nCounted - FW_DSP_PART_SIZE) / FW_MCU_CHUNK) + FW_FULL_DSP_CHUNKS
                            : static_cast<int>(nCounted / FW_MCU_CHUNK);
  m_nTotal = nCount + 6;
  m_bWakePending = TRUE;  // only a loaded image starts a transfer
  return FW_LOADED;
}

// ---- Requests ---------------------------------------------------------------------------

CSendData *CFirmwareImage::BuildRequest(int nCommand, const BYTE *pPayload, int nPayload, int nIndex) {
  if (nPayload < 0 || nPayload > FW_MCU_CHUNK) return nullptr;
  const int n = nPayload + KTV_FRAME_OVERHEAD;
  BYTE *f = new BYTE[n];
  memset(f, 0, static_cast<size_t>(n));
  f[0] = f[1] = f[2] = KTV_PREAMBLE_BYTE;
  f[KTV_OFS_START] = KTV_START_BYTE;
  f[KTV_OFS_TYPE] = KTV_FRAME_WRITE;
  f[KTV_OFS_ADDR] = KTV_DEVICE_ADDR;
  f[KTV_OFS_CATEGORY] = KTV_CAT_SYSTEM;
  f[KTV_OFS_CHANNEL] = static_cast<BYTE>(nCommand);
  f[KTV_OFS_LENGTH] = LOBYTE(nPayload);
  f[KTV_OFS_LENGTH + 1] = HIBYTE(nPayload);
  if (nPayload) memcpy(f + KTV_OFS_PAYLOAD, pPayload, static_cast<size_t>(nPayload));
  // The checksum goes in once the header and payload are filled, as it is worked out from the
  // frame.
  f[n - 2] = FrameChecksum(f, n);
  f[n - 1] = KTV_END_BYTE;
  CSendData *pRequest = new CSendData;
  pRequest->SetData(f);
  pRequest->SetLength(n);
  pRequest->SetCommand(nCommand);
  pRequest->SetIndex(nIndex);
  return pRequest;
}

void CFirmwareImage::FillWakeReport(BYTE *pReport65) {
  pReport65[0] = 0;
  for (int i = 0; i < KTV_HID_DATA_SIZE; i += 2) {
    pReport65[1 + i] = 'C';
    pReport65[2 + i] = 0x11;
  }
}

void CFirmwareImage::Add(CKTVCommand &engine, CSendData *pRequest) {
  if (pRequest) m_nLastIndex = pRequest->GetIndex();
  engine.AddRequest(pRequest);
}

// The part branches look at the bytes left, not at the phases, so a builder must queue its closing
// request in the same call that takes its last byte; a later call would not reach it.
void CFirmwareImage::QueueNext(CKTVCommand &engine) {
  if (m_bWakePending) {
    QueueWake(engine);
    m_bWakePending = FALSE;
  } else if (DspBytesLeft() > 0) {
    QueueDsp(engine);
  } else if (McuBytesLeft() > 0) {
    QueueMcu(engine);
  }
}

// Its stored frame is never sent: the write steps send wake reports while it is the head.
void CFirmwareImage::QueueWake(CKTVCommand &engine) {
  BYTE byPayload[48];
  for (int i = 0; i < 48; i += 2) {
    byPayload[i] = 'C';
    byPayload[i + 1] = 0x11;
  }
  CSendData *p = BuildRequest(KTV_FW_HEX_WAKE, byPayload, 48, 0);
  engine.AddRequest(p);
}

void CFirmwareImage::QueueDsp(CKTVCommand &engine) {
  int nIndex = 0;
  const BYTE kZero[FW_REQUEST_PAYLOAD] = {};
  if (m_nDspPhase == DSP_START) {
    Add(engine, BuildRequest(KTV_FW_HEX_APPLY, kZero, FW_REQUEST_PAYLOAD, ++nIndex));
    Add(engine, BuildRequest(KTV_FW_DSP_REQUEST, kZero, FW_REQUEST_PAYLOAD, ++nIndex));
    m_nDspPhase = DSP_DATA;
  }
  if (m_nDspPhase == DSP_DATA && DspBytesLeft() > 0) {
    BYTE byPayload[FW_MCU_CHUNK] = {};
    const size_t nTake = DspBytesLeft() > FW_DSP_CHUNK ? FW_DSP_CHUNK : DspBytesLeft();
    // Low byte first: the second chunk's address, 44, goes out as 2C 00 00 00.
    for (int i = 0; i < 4; ++i) byPayload[i] = static_cast<BYTE>(m_nDspAddress >> (8 * i));
    memcpy(byPayload + 4, m_Dsp.data() + m_nDspPos, nTake);
    m_nDspPos += nTake;
    Add(engine, BuildRequest(KTV_FW_DSP_DATA, byPayload, FW_MCU_CHUNK, ++nIndex));
    // 0x3FFFF bytes make 5957 full chunks and a last one of 35, sent at address 262108 with zeros
    // behind it. That short chunk ends the data phase.
    if (nTake == FW_DSP_CHUNK && DspBytesLeft() > 0) {
      m_nDspAddress += FW_DSP_CHUNK;
    } else {
      // With an MCU part the HEXEnd is left to QueueMcu, so the transfer carries a single one.
      m_nDspPhase = McuBytesLeft() > 0 ? DSP_MCU_FOLLOWS : DSP_END_DUE;
    }
  }
  if (m_nDspPhase == DSP_END_DUE) {
    Add(engine, BuildRequest(KTV_FW_HEX_END, &m_byChecksum, 1, ++nIndex));
    m_nDspPhase = DSP_DONE;
  }
}

void CFirmwareImage::QueueMcu(CKTVCommand &engine) {
  const BYTE kZero[FW_REQUEST_PAYLOAD] = {};
  if (m_nMcuPhase == MCU_APPLY_DUE) {
    // The index is the request's place in the queue: if the queue is empty and nothing leaves
    // meanwhile, HEXApply gets 1, HEXStart 2 and the first data chunk 3.
    Add(engine, BuildRequest(KTV_FW_HEX_APPLY, kZero, FW_REQUEST_PAYLOAD, engine.GetQueueCount() + 1));
    m_nMcuPhase = MCU_START_DUE;
  }
  if (m_nMcuPhase == MCU_START_DUE) {
    // The load refused parts of 1 to 3 bytes: the 4 bytes are there.
    Add(engine, BuildRequest(KTV_FW_HEX_START, m_Mcu.data(), FW_MCU_START_SIZE, engine.GetQueueCount() + 1));
    m_nMcuPos = FW_MCU_START_SIZE;
    m_nMcuPhase = MCU_DATA;
  }
  // Reached even when HEXStart took the whole part: a 4-byte part still sends one chunk of 48
  // bytes 0xFF, then HEXEnd.
  if (m_nMcuPhase == MCU_DATA) {
    BYTE byPayload[FW_MCU_CHUNK];
    memset(byPayload, 0xFF, sizeof(byPayload));
    const size_t nTake = McuBytesLeft() > FW_MCU_CHUNK ? FW_MCU_CHUNK : McuBytesLeft();
    if (nTake) memcpy(byPayload, m_Mcu.data() + m_nMcuPos, nTake);
    m_nMcuPos += nTake;
    Add(engine, BuildRequest(KTV_FW_HEX_DATA, byPayload, FW_MCU_CHUNK, engine.GetQueueCount() + 1));
    if (McuBytesLeft() > 0) return;
    m_nMcuPhase = MCU_END_DUE;
  }
  if (m_nMcuPhase == MCU_END_DUE) {
    // Reuses the index of the last data request instead of counting up.
    Add(engine, BuildRequest(KTV_FW_HEX_END, &m_byChecksum, 1, m_nLastIndex));
    m_nMcuPhase = MCU_DONE;
  }
}
