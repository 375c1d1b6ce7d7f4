// The device frame shared by every link, byte by byte, and its constants.
//
//   0..2  preamble 5E 5E 5E      3  start EE
//   4 type  5 address  6 preset  7 category  8 channel  9 item  10 extra  11 reserved
//   12..13 payload length L (little-endian)   14.. payload
//   n-2 XOR of bytes 4..n-3      n-1 end AA                       (n = L + 16)
#pragma once
#include "framework/WinTypes.h"

// Frame types: requests, then the processor's replies.
#define KTV_FRAME_WRITE   0xA1
#define KTV_FRAME_READ    0xA2
#define KTV_REPLY_ACK     0x51  // "Q"
#define KTV_REPLY_RETRY   0x52  // "R"
#define KTV_REPLY_DATA    0x53  // "S"

// Categories.
#define KTV_CAT_MIC       1
#define KTV_CAT_EFFECT    2
#define KTV_CAT_MUSIC     3
#define KTV_CAT_OUTPUT    4
#define KTV_CAT_STATUS    7  // only an argument of BuildItemRequest: the idle status read
#define KTV_CAT_SYSTEM    9

// Item byte of reads of stored data ("w").
#define KTV_READ_STORED   0x77

// System items (category 9, item number in the channel byte).
#define KTV_SYS_GROUP_NAME     0
#define KTV_SYS_SOURCE_SET     2
#define KTV_SYS_STATUS         3
#define KTV_STATUS_LENGTH      15  // the status report the view takes
#define KTV_STATUS_SOURCE      14  // its byte of the processor's input source
#define KTV_SYS_VERSION        4
#define KTV_SYS_SYSTEM_DATA    5
#define KTV_SYS_SPK_TYPE_A     6
#define KTV_SYS_SPK_TYPE_B     7
#define KTV_SYS_CUR_PRESET     52
#define KTV_SYS_SOUND_DELAY    64
#define KTV_SYS_WIFI_DEFAULTS  65
#define KTV_SYS_FACTORY_RESET  96
#define KTV_SYS_TRANSFER_CTL   97
#define KTV_SYS_RANGE_ERROR    98
#define KTV_SYS_HELLO          204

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
#define KTV_LOCK_XOR         0xC5 // scrambling of output data while the lock is on

// XOR of frame bytes 4..n-3: the checksum a frame of n bytes carries at n-2.
BYTE FrameChecksum(const BYTE *pFrame, int nLength);

// Frame field helpers over a complete frame buffer.
inline WORD FramePayloadLength(const BYTE *pFrame) {
  return (WORD)(pFrame[KTV_OFS_LENGTH] | (pFrame[KTV_OFS_LENGTH + 1] << 8));
}
