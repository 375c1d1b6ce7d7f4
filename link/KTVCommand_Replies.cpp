// Data replies: the hello, the blocks and the system items, stored into the image and
// announced to the view. Every destination is checked against the image before a copy.
#include <cstring>

#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"

namespace {

int Min(int a, int b) { return a < b ? a : b; }

// The image a reply's preset byte names: 0 current, 1..6 stored; null otherwise.
DEVICE_IMAGE *ImageOfPreset(int nPreset) {
  if (nPreset == 0) return &g_CurImage;
  if (nPreset >= 1 && nPreset <= KTV_PRESET_COUNT) return &g_PresetImage[nPreset - 1];
  return nullptr;
}

}  // namespace

// FALSE when the frame was dropped (its destination lies outside the image).
BOOL CKTVCommand::DispatchData() {
  const BYTE *p = PayloadPtr();
  if (g_bAwaitHello) {
    bool bHello = m_nCategory == KTV_CAT_SYSTEM && m_nChannel == KTV_SYS_HELLO &&
                  m_nPayloadLen == 1 && p[0] == 0;
    if (bHello) {
      RemoveHead();
      g_bAwaitHello = 0;
    }
    return TRUE;
  }
  if (m_nPayloadLen == 0) {
    g_bDeviceNeedsUpdate = 1;
    Post(WM_DEVICE_NEEDS_UPDATE, 0, 0);
    return TRUE;
  }
  switch (m_nCategory) {
    case KTV_CAT_MIC:
    case KTV_CAT_EFFECT:
      RemoveHead();
      return TRUE;
    case KTV_CAT_MUSIC:
    case KTV_CAT_OUTPUT:
      return StoreBlock();
    case KTV_CAT_SYSTEM:
      return StoreSystemItem();
    default:
      return TRUE;
  }
}

BOOL CKTVCommand::StoreBlock() {
  bool bStored = m_nItem == KTV_READ_STORED;
  DEVICE_IMAGE *pImage = bStored ? ImageOfPreset(m_nPreset) : &g_CurImage;
  BYTE *pBlock = ChannelBlock(pImage, m_nCategory, m_nChannel);
  if (!pBlock) {
    DropFrame("preset or channel outside the image", m_Stats.nOutOfRange);
    return FALSE;
  }
  memcpy(pBlock, PayloadPtr(), (size_t)Min(m_nPayloadLen, BlockSize(m_nCategory)));
  RemoveHead();
  if (m_nCategory != KTV_CAT_OUTPUT || m_nChannel != KTV_OUT_COUNT - 1) return TRUE;
  if (!bStored)
    Post(WM_PRESET_RECEIVED, (WPARAM)m_nPreset, 0);
  else if (m_nPreset == KTV_PRESET_COUNT)
    Post(WM_ALL_PRESETS_RECEIVED, KTV_PRESET_COUNT, 0);
  else if (m_nPreset == 0)
    Post(WM_PRESET_RECEIVED, 0, 0);
  return TRUE;
}

BOOL CKTVCommand::StoreSystemItem() {
  const BYTE *p = PayloadPtr();
  int n = m_nPayloadLen;
  SYSTEM_BLOCK &s = g_SysBlock;
  UINT nMsg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool bSend = false;
  switch (m_nChannel) {
    case KTV_SYS_GROUP_NAME: {
      DEVICE_IMAGE *pImage = ImageOfPreset(m_nPreset);
      if (!pImage) {
        DropFrame("preset outside the image", m_Stats.nOutOfRange);
        return FALSE;
      }
      // The processor answers 13 characters and two NULs: bytes 13 and 14 become 0, byte
      // 15 is kept.
      const int nCopy = Min(n, KTV_NAME_REPLY_CHARS);
      memcpy(pImage->szName, p, (size_t)nCopy);
      memset(pImage->szName + nCopy, 0, (size_t)(KTV_NAME_SIZE - 1 - nCopy));
      break;
    }
    case KTV_SYS_SOURCE_SET:
      memcpy(s.pc_source_set, p, (size_t)Min(n, 8));
      break;
    case KTV_SYS_STATUS:
      for (int i = 0; i < Min(n, 16); ++i) g_nSysItem3[i] = p[i];
      // The idle poll brings one report per cycle. The view acts only on a 15-byte report
      // whose source differs from the one it shows, so only such a report is posted, and
      // one at a time: the others would only wake the view to do nothing. A post that was
      // lost is followed by another after a while.
      if (n == KTV_STATUS_LENGTH && g_nSysItem3[KTV_STATUS_SOURCE] != g_nCurSource &&
          LinkState().BeginStatusPost()) {
        nMsg = WM_DEVICE_STATUS;
        lParam = n;
      }
      break;
    case KTV_SYS_VERSION:
      memset(g_szDevVersion, 0, 11);
      memcpy(g_szDevVersion, p, (size_t)Min(n, 11));
      nMsg = WM_DEVICE_VERSION;
      break;
    case KTV_SYS_SYSTEM_DATA:
      memcpy(s.system_data, p, (size_t)Min(n, 8));
      s.system_data[7] = s.system_data[3];
      break;
    case KTV_SYS_SPK_TYPE_A:
    case KTV_SYS_SPK_TYPE_B:
      memcpy(s.system_spk_type + (m_nChannel == KTV_SYS_SPK_TYPE_B ? 8 : 0), p, (size_t)Min(n, 8));
      nMsg = WM_ROUTING_RECEIVED;
      wParam = m_nChannel == KTV_SYS_SPK_TYPE_B ? 1 : 0;
      bSend = true;
      break;
    case KTV_SYS_CUR_PRESET: {
      int c = p[0];
      if (c >= 1 && c <= KTV_PRESET_COUNT) memcpy(g_CurImage.szName, g_PresetImage[c - 1].szName, 15);
      s.cur_password_data[0] = (BYTE)c;
      break;
    }
    case KTV_SYS_SOUND_DELAY:
      memcpy(s.sound_delay_field, p, (size_t)Min(n, (int)sizeof(s.sound_delay_field)));
      nMsg = WM_ROUTING_RECEIVED;
      break;
    default:
      break;
  }
  RemoveHead();
  // The lock is free here: the view's handler of the sent message queues under it.
  if (nMsg && bSend)
    Send(nMsg, wParam, lParam);
  else if (nMsg)
    Post(nMsg, wParam, lParam);
  return TRUE;
}
