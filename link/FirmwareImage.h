// A firmware image file and the requests that carry it to the processor.
//
// File forms (offsets from the start of the file):
//   DSP image, 0x40004 bytes or more: "WDSP", the DSP part (0x3FFFF bytes), one byte
//   that is not sent, then either "WMCU" and the MCU part (DSP and MCU) or anything
//   else (DSP only).
//   MCU image, shorter: "WMCU", then the MCU part.
// The MCU part's first 4 bytes are the HEXStart payload, the rest goes out in 48-byte
// HEXData chunks; a part with bytes but fewer than 4 is refused, as is an MCU image
// without any MCU byte or a long file that does not begin with "WDSP".
//
// The builders take the bytes off the front as they queue requests, so a new transfer
// needs a new Load. Requests are queued from the device I/O thread only.
#pragma once
#include <cstddef>
#include <vector>

#include "framework/WinTypes.h"

class CKTVCommand;
class CSendData;

// Layout of the image file.
#define FW_TAG_SIZE        4
#define FW_DSP_PART_SIZE   0x3FFFF
#define FW_DSP_IMAGE_MIN   0x40004   // shorter files are MCU images
#define FW_MCU_TAG_OFS     0x40004   // in a DSP image
#define FW_MCU_PART_OFS    0x40008
#define FW_MAX_FILE_SIZE   (8u << 20)  // no processor image comes near this
#define FW_DSP_CHUNK       44
#define FW_MCU_CHUNK       48
#define FW_MCU_START_SIZE  4
#define FW_FULL_DSP_CHUNKS 5957      // full 44-byte chunks of a DSP part
#define FW_CHECKSUM_SEED   0x12
#define FW_REQUEST_PAYLOAD 16        // HEXApply and IAP_DSP_REQUEST_INFO: 16 zero bytes

class CFirmwareImage {
public:
  enum LoadResult {
    FW_LOADED,
    FW_CANNOT_OPEN,  // the file cannot be read
    FW_BAD_FILE,     // a tag missing where the length needs one, or a part too short
  };
  // Builder phases.
  enum { DSP_START, DSP_DATA, DSP_END_DUE, DSP_MCU_FOLLOWS, DSP_DONE };
  enum { MCU_APPLY_DUE, MCU_START_DUE, MCU_DATA, MCU_END_DUE, MCU_DONE };

  LoadResult LoadFile(const char *pszPathUtf8);
  LoadResult LoadBytes(const BYTE *pData, size_t nLength);

  // The next request or requests (QueueNextFirmwareRequest); nothing once all is queued.
  void QueueNext(CKTVCommand &engine);
  void QueueWake(CKTVCommand &engine);
  void QueueDsp(CKTVCommand &engine);
  void QueueMcu(CKTVCommand &engine);

  BOOL HasDspPart() const { return m_bDsp; }
  BOOL HasMcuPart() const { return m_bMcu; }
  BOOL IsWakePending() const { return m_bWakePending; }
  int GetTotal() const { return m_nTotal; }  // upper limit of the progress bar
  BYTE GetChecksum() const { return m_byChecksum; }
  size_t DspBytesLeft() const { return m_Dsp.size() - m_nDspPos; }
  size_t McuBytesLeft() const { return m_Mcu.size() - m_nMcuPos; }

  // One firmware request: category 9, the command in the channel byte, bytes 10 and 11
  // zero. Payloads above 48 bytes are refused (null).
  static CSendData *BuildRequest(int nCommand, const BYTE *pPayload, int nPayload, int nIndex);
  // The wake report: report id 0, then 32 pairs of 'C' and 0x11.
  static void FillWakeReport(BYTE *pReport65);
  // Waits of one reply over USB (seconds) and over the network (ms) by command.
  static int UsbReplyLimitSec(int nCommand);
  static int NetReceiveTimeoutMs(int nCommand);

private:
  void Reset();
  LoadResult Parse(const BYTE *pData, size_t nLength);
  void TakeMcuPart(const BYTE *p, size_t n);
  void Add(CKTVCommand &engine, CSendData *pRequest);

  std::vector<BYTE> m_Dsp;
  std::vector<BYTE> m_Mcu;
  size_t m_nDspPos = 0;
  size_t m_nMcuPos = 0;
  BOOL m_bDsp = FALSE;
  BOOL m_bMcu = FALSE;
  BOOL m_bWakePending = FALSE;
  int m_nDspPhase = DSP_START;
  int m_nMcuPhase = MCU_APPLY_DUE;
  DWORD m_nDspAddress = 0;
  int m_nTotal = 0;
  int m_nLastIndex = 0;
  // With no MCU part the HEXEnd still carries a value: that of an empty part.
  BYTE m_byChecksum = FW_CHECKSUM_SEED;
};
