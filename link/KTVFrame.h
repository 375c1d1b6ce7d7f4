// The device frame shared by every link, byte by byte, and its constants.
//
//   0..2  preamble 5E 5E 5E      3  start EE
//   4 type  5 address  6 preset  7 category  8 channel  9 item  10 extra  11 reserved
//   12..13 payload length L (little-endian)   14.. payload
//   n-2 XOR of bytes 4..n-3      n-1 end AA                       (n = L + 16)
#pragma once
#include "framework/WinTypes.h"
#include "model/KTVAddress.h"  // the categories and system items a frame addresses

// Frame types: requests, then the processor's replies.
#define KTV_FRAME_WRITE   0xA1
#define KTV_FRAME_READ    0xA2
#define KTV_REPLY_ACK     0x51  // "Q"
#define KTV_REPLY_RETRY   0x52  // "R"
#define KTV_REPLY_DATA    0x53  // "S"

// Item byte of reads of stored data ("w").
#define KTV_READ_STORED   0x77

// Firmware commands, carried in the channel byte of category 9.
#define KTV_FW_HEX_APPLY       54
#define KTV_FW_HEX_START       55
#define KTV_FW_HEX_DATA        56
#define KTV_FW_HEX_END         57
#define KTV_FW_DSP_REQUEST     58
#define KTV_FW_DSP_DATA        59
#define KTV_FW_DSP_END         60
#define KTV_FW_HEX_WAKE        255

// Byte values and offsets of the frame.
#define KTV_PREAMBLE_BYTE 0x5E
#define KTV_START_BYTE    0xEE
#define KTV_END_BYTE      0xAA
#define KTV_PREAMBLE_LEN  3     // 5E 5E 5E before the start byte
#define KTV_DEVICE_ADDR   1

enum KTV_FrameOffset {
  KTV_OFS_START = 3,
  KTV_OFS_TYPE = 4,
  KTV_OFS_ADDR = 5,
  KTV_OFS_PRESET = 6,
  KTV_OFS_CATEGORY = 7,
  KTV_OFS_CHANNEL = 8,
  KTV_OFS_ITEM = 9,
  KTV_OFS_EXTRA = 10,
  KTV_OFS_RESERVED = 11,
  KTV_OFS_LENGTH = 12,
  KTV_OFS_PAYLOAD = 14,
};

#define KTV_FRAME_OVERHEAD   16   // n = L + 16
#define KTV_HEADER_FROM_START 13  // a receiver counting from 0xEE sees L + 13 bytes
#define KTV_MAX_PAYLOAD      300  // the frame template holds payloads up to 300 bytes
#define KTV_TX_FRAME_SIZE    (KTV_MAX_PAYLOAD + KTV_FRAME_OVERHEAD)  // 316
#define KTV_READ_PAYLOAD     8    // every read carries 8 zero bytes
// KTV_LOCK_XOR, the lock key of output data, is the data model's (model/DataDefine.h).

// XOR of frame bytes 4..n-3: the checksum a frame of n bytes carries at n-2.
BYTE FrameChecksum(const BYTE *pFrame, int nLength);

// Frame field helpers over a complete frame buffer.
inline WORD FramePayloadLength(const BYTE *pFrame) {
  return (WORD)(pFrame[KTV_OFS_LENGTH] | (pFrame[KTV_OFS_LENGTH + 1] << 8));
}
