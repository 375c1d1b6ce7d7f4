/*
 * Turns image blocks, single items and system settings into finished request frames. A builder
 * fills header and payload in the one shared template, then Finish copies the result into a buffer
 * of its own and wraps it in a request. Lock scrambling and marker changes are applied to the
 * payload in the template, so the images keep their plain data. The latest request and frame also
 * stay reachable through g_pBuildRequest and g_pBuildFrame.
 */
#include "link/RequestBuilders.h"

#include <cstring>

#include "link/LinkGlobals.h"
#include "link/SendData.h"

namespace {

BYTE *Tx() { return g_TxFrame.byData; }

// Leaves bytes 0..3 and 11 alone. The length goes out low byte first: 300 (0x012C) becomes 2C 01.
void SetHeader(int nType, int nPreset, int nCategory, int nChannel, int nItem, int nExtra,
               int nPayload) {
  BYTE *f = Tx();
  f[KTV_OFS_TYPE] = (BYTE)nType;
  f[KTV_OFS_ADDR] = KTV_DEVICE_ADDR;
  f[KTV_OFS_PRESET] = (BYTE)nPreset;
  f[KTV_OFS_CATEGORY] = (BYTE)nCategory;
  f[KTV_OFS_CHANNEL] = (BYTE)nChannel;
  f[KTV_OFS_ITEM] = (BYTE)nItem;
  f[KTV_OFS_EXTRA] = (BYTE)nExtra;
  f[KTV_OFS_LENGTH] = LOBYTE(nPayload);
  f[KTV_OFS_LENGTH + 1] = HIBYTE(nPayload);
}

BYTE *Payload() { return Tx() + KTV_OFS_PAYLOAD; }

// A builder that refuses leaves no pointer to the request of an earlier call.
void ForgetLastBuild() {
  g_pBuildRequest = nullptr;
  g_pBuildFrame = nullptr;
}

// Allocates the request and its frame from the template's current contents.
CSendData *Finish() {
  // The size comes from the template's length field, so SetHeader must have run for this request.
  // A read with its 8 payload bytes gives 24.
  int n = FramePayloadLength(Tx()) + KTV_FRAME_OVERHEAD;
  BYTE *pFrame = new BYTE[n];
  FinishFrame(pFrame, n);
  CSendData *pRequest = new CSendData;
  // From here the request owns the frame and deletes it in its destructor; g_pBuildFrame is a
  // second pointer to the same buffer and must not be freed on its own.
  pRequest->SetData(pFrame);
  pRequest->SetLength(n);
  g_pBuildRequest = pRequest;
  g_pBuildFrame = pFrame;
  return pRequest;
}

CSendData *Read(int nPreset, int nCategory, int nChannel, int nItem) {
  SetHeader(KTV_FRAME_READ, nPreset, nCategory, nChannel, nItem, 0, KTV_READ_PAYLOAD);
  // The template still holds the payload of the previous build, which would otherwise travel with
  // the read.
  memset(Payload(), 0, KTV_READ_PAYLOAD);
  return Finish();
}

const int kLockNameOfs = KTV_OUT_ITEM_NAME * KTV_ITEM_SIZE;  // 288

// While the lock is on, output data travel XOR-scrambled; only the marker and link flag
// of output 0's lock record stay plain, on the item path as on the block path.
void ScrambleOutputItem(BYTE *p, int nChannel, int nItem) {
  for (int i = 0; i < KTV_ITEM_SIZE; ++i) {
    bool bPlain = nChannel == 0 && nItem == KTV_OUT_ITEM_NAME && i < 2;
    if (!bPlain) p[i] ^= KTV_LOCK_XOR;
  }
}

void ScrambleOutputBlock(BYTE *p, int nChannel) {
  // The whole block is scrambled first; the lines below then repair or replace the lock record of
  // output 0, so this order matters.
  for (int i = 0; i < (int)sizeof(OUT_BLOCK); ++i) p[i] ^= KTV_LOCK_XOR;
  if (nChannel != 0) return;
  char szPassword[16] = {0};
  strncpy(szPassword, g_strLockPassword.GetString(), sizeof(szPassword) - 1);
  p[kLockNameOfs] = KTV_LOCK_MARKER_ON;
  p[kLockNameOfs + 1] ^= KTV_LOCK_XOR;  // back to plain
  // These six characters come from g_strLockPassword, not from the image. The zeroed array pads a
  // shorter password with NULs, which are scrambled like the rest.
  for (int i = 0; i < 6; ++i) p[kLockNameOfs + 2 + i] = (BYTE)(szPassword[i] ^ KTV_LOCK_XOR);
}

}  // namespace

int BlockSize(int nCategory) {
  switch (nCategory) {
    case KTV_CAT_MIC: return (int)sizeof(MIC_BLOCK);
    case KTV_CAT_EFFECT: return (int)sizeof(EFFECT_BLOCK);
    case KTV_CAT_MUSIC: return (int)sizeof(MUSIC_BLOCK);
    case KTV_CAT_OUTPUT: return (int)sizeof(OUT_BLOCK);
    default: return 0;
  }
}

int BlockWriteSize(int nCategory) {
  // Block writes are limited to this size, while BlockSize still bounds item writes and the
  // copying of replies.
  return nCategory == KTV_CAT_EFFECT ? 96 : BlockSize(nCategory);  // effect: its first 96 bytes
}

// Returns a pointer into the image itself, so writing through it changes the image. A null image
// gives null, which lets callers pass on a preset lookup unchecked.
BYTE *ChannelBlock(DEVICE_IMAGE *pImage, int nCategory, int nChannel) {
  if (!pImage) return nullptr;
  switch (nCategory) {
    case KTV_CAT_MIC: return nChannel == 0 ? reinterpret_cast<BYTE *>(&pImage->mic) : nullptr;
    case KTV_CAT_EFFECT: return reinterpret_cast<BYTE *>(&pImage->effect);
    case KTV_CAT_MUSIC:
      return (nChannel >= 0 && nChannel < KTV_MUSIC_COUNT)
                 ? reinterpret_cast<BYTE *>(&pImage->music[nChannel]) : nullptr;
    case KTV_CAT_OUTPUT:
      return (nChannel >= 0 && nChannel < KTV_OUT_COUNT)
                 ? reinterpret_cast<BYTE *>(&pImage->out[nChannel]) : nullptr;
    default: return nullptr;
  }
}

// pBuffer must hold nLength bytes, and nLength must be the template's L + 16. The checksum is
// taken from the copy, so the copy comes first.
void FinishFrame(BYTE *pBuffer, int nLength) {
  memcpy(pBuffer, Tx(), (size_t)(nLength - 2));
  pBuffer[nLength - 2] = FrameChecksum(pBuffer, nLength);
  pBuffer[nLength - 1] = KTV_END_BYTE;
}

// An output does not count as linked to itself. If outputs 0 and 2 share a group that output 1 is
// not in, 0 and 2 give 1; output 1 gives 1 only if some other output shares its group.
int IsOutputLinked(int nChannel) {
  if (nChannel < 0 || nChannel >= KTV_OUT_COUNT) return 0;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (i != nChannel && g_nOutLinkGroup[i] == g_nOutLinkGroup[nChannel]) return 1;
  }
  return 0;
}

CSendData *BuildItemRequest(int nCategory, int nChannel, int nItem) {
  ForgetLastBuild();
  // Status has no block in the image, so it becomes a system read before the lookup below could
  // refuse it.
  if (nCategory == KTV_CAT_STATUS) return Read(0, KTV_CAT_SYSTEM, KTV_SYS_STATUS, 0);
  BYTE *pBlock = ChannelBlock(&g_CurImage, nCategory, nChannel);
  // Tests the end of the item, not its start, so an item reaching past the block is refused before
  // the copy.
  if (!pBlock || nItem < 0 || (nItem + 1) * KTV_ITEM_SIZE > BlockSize(nCategory)) return nullptr;
  int nExtra = 0;
  // The extra byte carries the link state for these output items only; other items go out with 0
  // even when the output is linked.
  if (nCategory == KTV_CAT_OUTPUT && (nItem <= 30 || nItem == KTV_OUT_ITEM_XOVER || nItem == KTV_OUT_ITEM_MIX1))
    nExtra = IsOutputLinked(nChannel);
  SetHeader(KTV_FRAME_WRITE, 0, nCategory, nChannel, nItem, nExtra, KTV_ITEM_SIZE);
  memcpy(Payload(), pBlock + nItem * KTV_ITEM_SIZE, KTV_ITEM_SIZE);
  if (nCategory == KTV_CAT_OUTPUT && g_bDataLocked) ScrambleOutputItem(Payload(), nChannel, nItem);
  return Finish();
}

// bCurrent chooses the image the bytes come from, while nPreset goes into the header either way.
// The last argument is ignored.
CSendData *BuildBlockRequest(int nPreset, int nCategory, int nChannel, BOOL bCurrent, BOOL) {
  ForgetLastBuild();
  DEVICE_IMAGE *pImage = bCurrent ? &g_CurImage : GetPresetImage(nPreset);
  BYTE *pBlock = ChannelBlock(pImage, nCategory, nChannel);
  if (!pBlock) return nullptr;
  int nSize = BlockWriteSize(nCategory);
  int nExtra = nCategory == KTV_CAT_OUTPUT ? IsOutputLinked(nChannel) : 0;
  SetHeader(KTV_FRAME_WRITE, nPreset, nCategory, nChannel, 0, nExtra, nSize);
  memcpy(Payload(), pBlock, (size_t)nSize);
  if (bCurrent && (nCategory == KTV_CAT_MUSIC || nCategory == KTV_CAT_OUTPUT)) g_bCheckGroupName = 1;
  // Stored presets skip this step and go out as they are in the image. With the lock off and an
  // unlock pending, output 0 carries the off marker; the pending flag is not cleared here.
  if (bCurrent && nCategory == KTV_CAT_OUTPUT) {
    if (g_bDataLocked)
      ScrambleOutputBlock(Payload(), nChannel);
    else if (g_bUnlockPending && nChannel == 0)
      Payload()[kLockNameOfs] = KTV_LOCK_MARKER_OFF;
  }
  return Finish();
}

CSendData *BuildBlockRead(int nPreset, int nCategory, int nChannel, BOOL bCurrent, BOOL) {
  // Only a current read with a nonzero preset uses item 0. Preset 0 is read with the stored item
  // even when bCurrent is set; for such a reply StoreBlock picks the image by preset, and 0 means
  // g_CurImage.
  int nItem = (bCurrent && nPreset != 0) ? 0 : KTV_READ_STORED;
  return Read(nPreset, nCategory, nChannel, nItem);
}

CSendData *BuildSystemRead(int nItem, int nPreset) {
  return Read(nPreset, KTV_CAT_SYSTEM, nItem, 0);
}

namespace {

// Payload of a system write: where its bytes come from and how many there are.
struct SYSTEM_WRITE {
  int nItem;
  int nSize;
  int nOffset;  // offset in g_SysBlock, or -1 for a payload made below
};

// Sizes are payload bytes on the wire. A row with an offset must keep offset plus size inside
// SYSTEM_BLOCK, because the copy has no other bound.
const SYSTEM_WRITE kSystemWrites[] = {
    {KTV_SYS_GROUP_NAME, 16, -1},
    {KTV_SYS_SOURCE_SET, 8, (int)offsetof(SYSTEM_BLOCK, pc_source_set)},
    {KTV_SYS_SYSTEM_DATA, 8, (int)offsetof(SYSTEM_BLOCK, system_data)},
    {KTV_SYS_SPK_TYPE_A, 8, (int)offsetof(SYSTEM_BLOCK, system_spk_type)},
    {KTV_SYS_SPK_TYPE_B, 8, (int)offsetof(SYSTEM_BLOCK, system_spk_type) + 8},
    {KTV_SYS_CUR_PRESET, 1, (int)offsetof(SYSTEM_BLOCK, cur_password_data)},
    {KTV_SYS_SOUND_DELAY, 98, (int)offsetof(SYSTEM_BLOCK, sound_delay_field)},
    {KTV_SYS_WIFI_DEFAULTS, 8, -1},
    {KTV_SYS_FACTORY_RESET, 8, -1},
    {KTV_SYS_TRANSFER_CTL, 8, (int)offsetof(SYSTEM_BLOCK, byTransferCtl)},
    {KTV_SYS_RANGE_ERROR, 8, -1},
};

// Relies on the caller having zeroed p: the name fills 15 of its 16 bytes, and items without a
// branch here go out as all zeros. A preset outside the stored range takes the current image's
// name.
void MakeSpecialPayload(int nItem, int nPreset, BYTE *p) {
  if (nItem == KTV_SYS_GROUP_NAME) {
    DEVICE_IMAGE *pImage = (nPreset >= 1 && nPreset <= KTV_PRESET_COUNT) ? GetPresetImage(nPreset) : &g_CurImage;
    memcpy(p, pImage->szName, 15);
  } else if (nItem == KTV_SYS_RANGE_ERROR) {
    p[0] = LOBYTE(g_nLoadedPreset);
  }
}

}  // namespace

CSendData *BuildSystemRequest(int nItem, int nPreset) {
  ForgetLastBuild();
  // An item without a row in the table ends in null, with the last-build pointers already cleared.
  for (const SYSTEM_WRITE &w : kSystemWrites) {
    if (w.nItem != nItem) continue;
    SetHeader(KTV_FRAME_WRITE, nPreset, KTV_CAT_SYSTEM, nItem, 0, 0, w.nSize);
    BYTE *p = Payload();
    memset(p, 0, (size_t)w.nSize);
    if (w.nOffset >= 0)
      memcpy(p, reinterpret_cast<BYTE *>(&g_SysBlock) + w.nOffset, (size_t)w.nSize);
    else
      MakeSpecialPayload(nItem, nPreset, p);
    // Byte 3 goes out as 0 while its copy in byte 7 is 0; the stored byte stays.
    if (nItem == KTV_SYS_SYSTEM_DATA && g_SysBlock.system_data[7] == 0) p[3] = 0;
    return Finish();
  }
  return nullptr;
}
