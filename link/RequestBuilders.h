// The free builders of every request the program sends (firmware frames aside). Each
// fills the shared frame template, finishes the frame into a new buffer of exactly n
// bytes and returns it inside a new CSendData; the caller owns it until it queues it.
// Builders share the template, so callers build and queue under g_csSend.
// A builder answers null for an address outside the image or the system-item table;
// CKTVCommand::AddRequest ignores null.
#pragma once
#include "framework/WinTypes.h"

class CSendData;

CSendData *BuildItemRequest(int nCategory, int nChannel, int nItem);
CSendData *BuildBlockRequest(int nPreset, int nCategory, int nChannel, BOOL bCurrent, BOOL bStored);
CSendData *BuildBlockRead(int nPreset, int nCategory, int nChannel, BOOL bCurrent, BOOL bStored);
CSendData *BuildSystemRead(int nItem, int nPreset);
CSendData *BuildSystemRequest(int nItem, int nPreset);

// Copies header and payload of the template into pBuffer, then checksum and end byte.
void FinishFrame(BYTE *pBuffer, int nLength);
// 1 when another output shares the link group of output nChannel.
int IsOutputLinked(int nChannel);

// The block of a channel inside an image (null when the channel does not exist) and
// the number of its bytes a block write carries.
BYTE *ChannelBlock(struct DEVICE_IMAGE *pImage, int nCategory, int nChannel);
int BlockWriteSize(int nCategory);
int BlockSize(int nCategory);
