// The version handshake, the bulk transfers and the device commands of the main view.
// Everything here runs on the user-interface thread and only queues requests; the I/O
// thread sends them one at a time. Every append happens under g_csSend (re-entrant), so
// the I/O thread never sees half a transfer.
#include "app/MVR512View.h"

#include <cstring>

#include "app/DisplayDlg.h"
#include "controls/TimedMessageBox.h"
#include "framework/SingleLock.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"

namespace {

const char KTV_DEVICE_TAG[] = "VOZO-ZI1.00";
const int kTagLength = 7;   // "VOZO-ZI": the product
const int kMajorIndex = 7;  // the major version digit
const char kForeignEn[] = "The connected device is not a processor this program works with.";
const char kForeignCn[] = "所连接的设备不是本软件支持的处理器。";


}  // namespace

// ---- queueing helpers -------------------------------------------------------------------

// A counted request carries the transfer's next index and advances the count.
void CMVR512View::QueueRequest(CSendData *pRequest, BOOL bCounted) {
  if (!pRequest)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  if (bCounted) {
    pRequest->SetIndex(m_nTransferCount);
    pRequest->SetCounted(TRUE);
  }
  m_Command.AddRequest(pRequest);
  if (bCounted)
    ++m_nTransferCount;
}

// Counted reads of the four music and twelve output blocks of preset n; the last may
// close a bulk read, and then advances the count only when asked to (the read of all
// stored presets counts all 96, the full read leaves its last index at the range's end).
void CMVR512View::QueueBlockReads(int nPreset, BOOL bCurrent, BOOL bEndOfRead, BOOL bAdvanceLast) {
  for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
    QueueRequest(BuildBlockRead(nPreset, KTV_CAT_MUSIC, i, bCurrent, TRUE), TRUE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    CSendData *p = BuildBlockRead(nPreset, KTV_CAT_OUTPUT, i, bCurrent, TRUE);
    if (i == KTV_OUT_COUNT - 1 && bEndOfRead && p) {
      p->SetEndOfRead(TRUE);
      if (bAdvanceLast) {
        QueueRequest(p, TRUE);
        continue;
      }
      p->SetIndex(m_nTransferCount);
      p->SetCounted(TRUE);
      QueueRequest(p, FALSE);
    } else {
      QueueRequest(p, TRUE);
    }
  }
}

// Counted block writes of preset n's music inputs and outputs (from the current image when
// bCurrent); the last closes a bulk write and advances the count only when asked to.
void CMVR512View::QueueBlockWrites(int nPreset, BOOL bCurrent, BOOL bAdvanceLast) {
  for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
    QueueRequest(BuildBlockRequest(nPreset, KTV_CAT_MUSIC, i, bCurrent, TRUE), TRUE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    CSendData *p = BuildBlockRequest(nPreset, KTV_CAT_OUTPUT, i, bCurrent, TRUE);
    if (i == KTV_OUT_COUNT - 1 && p) {
      p->SetEndOfWrite(TRUE);
      if (!bAdvanceLast) {
        p->SetIndex(m_nTransferCount);
        p->SetCounted(TRUE);
        QueueRequest(p, FALSE);
        continue;
      }
    }
    QueueRequest(p, TRUE);
  }
}

void CMVR512View::QueueTransferCtl(int nBegin, int nPreset) {
  g_SysBlock.byTransferCtl[0] = static_cast<BYTE>(nBegin);
  g_SysBlock.byTransferCtl[1] = static_cast<BYTE>(nPreset);
  QueueRequest(BuildSystemRequest(KTV_SYS_TRANSFER_CTL, 0), FALSE);
}

void CMVR512View::ResetProgress(int) {
  if (g_pXferProgress) {
    g_pXferProgress->SetRange(0, m_nTransferCount);
    g_pXferProgress->SetPos(0);
  }
}

void CMVR512View::SetBothProgressRanges() {
  if (m_prgTransfer.GetSafeHwnd()) {
    m_prgTransfer.SetRange(0, m_nTransferCount);
    m_prgTransfer.SetPos(0);
  }
  ResetProgress();
}

// ---- handshake --------------------------------------------------------------------------

// Callers hold g_csSend.
void CMVR512View::RequestDeviceInfo(BOOL bFull) {
  if (!bFull) {
    g_bAwaitHello = 1;
    m_IoThread.m_nHelloCycles = 0;
    QueueRequest(BuildSystemRead(KTV_SYS_HELLO, 0), FALSE);
    QueueRequest(BuildSystemRead(g_nSysReadItems[6], 0), FALSE);
    return;
  }
  for (int p = 1; p <= KTV_PRESET_COUNT; ++p)
    QueueRequest(BuildSystemRead(KTV_SYS_GROUP_NAME, p), TRUE);
  for (int i = 0; i < 6; ++i)
    QueueRequest(BuildSystemRead(g_nSysReadItems[i], 0), TRUE);
}

// The link is closed as the connect button closes it, and nothing of it stays queued.
void CMVR512View::CloseForVersion() {
  OnConnectButton();
  m_Command.ClearQueue();
}

LRESULT CMVR512View::OnDeviceVersion(WPARAM, LPARAM) {
  // A reply that was on its way when the user closed the link opens nothing.
  if (!m_bConnected)
    return 0;
  if (std::memcmp(g_szDevVersion, KTV_DEVICE_TAG, kTagLength) != 0) {
    // Another product: say so rather than leave the user with a link that vanished.
    CloseForVersion();
    std::memset(g_szDevVersion, ' ', sizeof(g_szDevVersion));
    TimedMessageBox(this, g_bChinese ? kForeignCn : kForeignEn, nullptr, MB_OK, 0, g_bChinese ? -4 : -5);
    return 0;
  }
  if (g_szDevVersion[kMajorIndex] != KTV_DEVICE_TAG[kMajorIndex]) {
    CloseForVersion();
    ShowVersionMismatch();
    std::memset(g_szDevVersion, ' ', sizeof(g_szDevVersion));
    return 0;
  }
  // A version reply comes to every hello; only the link's first starts the full read.
  if (LinkState().BeginFullRead())
    ReadWholeDevice();
  return 0;
}

// The full read of a connect: the stored presets' names, the system items and the current
// data, with the progress window; its end shows what the processor holds.
void CMVR512View::ReadWholeDevice() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_nTransferCount = 0;
    RequestDeviceInfo(TRUE);
    ReadPreset(0);
  }
  g_bDevOnline = 1;
}

void CMVR512View::ShowVersionMismatch() {
  const char d = KTV_DEVICE_TAG[kMajorIndex];
  const char e = g_szDevVersion[kMajorIndex];
  const int nDevice = (e >= '0' && e <= '9') ? e - '0' : 0;
  const bool bLower = nDevice < d - '0';
  CString text;
  if (bLower) {
    if (g_bChinese)
      text.Format("设备版本比PC软件版本号低，只有版本号为“MPGT-MV%c.01到MPGT-MV%c.99”之间的设备才能和该版本的PC软件连接。", d, d);
    else
      text.Format(" If device version is lower than the software version, only the device at version, MPGT-MV%c.01 to "
                  "MPGT-MV%c.99, can be connected with this software.",
                  d, d);
  } else {
    if (g_bChinese)
      text.Format("PC软件版本比设备版本号低，只有版本号为“PPGT-MV%c.01到PPGT-MV%c.99”之间的PC软件才能和该版本的设备连接。", e, e);
    else
      text.Format(" If software version is lower than the device version, only the software at version, PPGT-MV%c.01 "
                  "to PPGT-MV%c.99, can be connected with this device.",
                  e, e);
  }
  TimedMessageBox(this, text.GetString(), nullptr, MB_OK, 0, g_bChinese ? -4 : -5);
}

// ---- reading presets --------------------------------------------------------------------

void CMVR512View::ReadPreset(int nPreset, int) {
  if (nPreset < 0 || nPreset > KTV_PRESET_COUNT) return;  // a preset the processor does not hold
  g_bDevOnline = 0;
  if (!m_bConnected) {
    ShowLinkFailure();
    return;
  }
  g_bCheckGroupName = 0;
  g_SysBlock.cur_password_data[0] = static_cast<BYTE>(nPreset);
  CSingleLock lock(&g_csSend, TRUE);
  if (nPreset > 0) {
    m_nTransferCount = 0;
    EnableMasterOutput(FALSE);
  }
  QueueBlockReads(nPreset, TRUE, TRUE);
  ResetProgress();
  g_bBusy = 1;
  if (nPreset > 0) {
    QueueRequest(BuildSystemRequest(KTV_SYS_GROUP_NAME, 0), TRUE);
    EnableMasterOutput(TRUE);
  }
  lock.Unlock();
  if (g_pDisplayDlg)
    g_pDisplayDlg->Show(nPreset > 0 ? 1 : 0);
  g_bCheckGroupName = 0;
}

BOOL CMVR512View::ReadAllPresetsToFile() {
  if (!m_bConnected) {
    ShowLinkFailure();
    return FALSE;
  }
  if (!m_fnChooseAllPresetsFile || !m_fnChooseAllPresetsFile())
    return FALSE;
  QueueReadAllPresets();
  return TRUE;
}

void CMVR512View::QueueReadAllPresets() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_nTransferCount = 0;
    for (int p = 1; p <= KTV_PRESET_COUNT; ++p)
      QueueBlockReads(p, FALSE, p == KTV_PRESET_COUNT, TRUE);
    SetBothProgressRanges();
    g_bBusy = 1;
  }
  if (g_pDisplayDlg)
    g_pDisplayDlg->Show(1);
}

// ---- writing presets --------------------------------------------------------------------

void CMVR512View::SendPreset(int nPreset, BOOL bWithName) {
  if (!m_bConnected) {
    if (nPreset > 0)
      ShowLinkFailure();
    return;
  }
  CSingleLock lock(&g_csSend, TRUE);  // the whole transfer, for n = 0 too
  m_nTransferCount = 0;
  if (bWithName && m_pKtvData)
    m_pKtvData->SaveToImage();
  else if (!bWithName)
    EnableMasterOutput(FALSE);
  g_SysBlock.cur_password_data[0] = static_cast<BYTE>(nPreset);
  QueueTransferCtl(1, nPreset);
  QueueRequest(BuildSystemRequest(KTV_SYS_GROUP_NAME, nPreset), TRUE);
  SendCommand(KTV_SYS_SOURCE_SET, 0);
  QueueRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_A, 0), FALSE);
  QueueRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_B, 0), FALSE);
  m_nTransferCount += 3;  // not counted, yet they take their places in the range
  if (bWithName) {
    QueueRequest(BuildSystemRequest(KTV_SYS_GROUP_NAME, 0), TRUE);
    QueueRequest(BuildSystemRequest(KTV_SYS_CUR_PRESET, 0), TRUE);
  }
  QueueBlockWrites(nPreset, TRUE, FALSE);
  QueueTransferCtl(0, nPreset);
  if (!bWithName)
    EnableMasterOutput(TRUE);
  g_bCheckGroupName = 0;
  SetBothProgressRanges();
  g_bBusy = 1;
  lock.Unlock();
  if (g_pDisplayDlg)
    g_pDisplayDlg->Show(1);
}

void CMVR512View::SendAllPresets() {
  if (!m_bConnected)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  m_nTransferCount = 0;
  const BYTE bySavedMaster = g_SysBlock.system_data[6];
  EnableMasterOutput(FALSE);
  QueueTransferCtl(1, 0);
  QueueRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_A, 0), FALSE);
  QueueRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_B, 0), FALSE);
  for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
    QueueRequest(BuildBlockRequest(0, KTV_CAT_MUSIC, i, TRUE, TRUE), TRUE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    QueueRequest(BuildBlockRequest(0, KTV_CAT_OUTPUT, i, TRUE, TRUE), TRUE);
  for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
    QueueTransferCtl(0, p - 1);
    QueueTransferCtl(1, p);
    QueueRequest(BuildSystemRequest(KTV_SYS_GROUP_NAME, p), TRUE);
    if (p < KTV_PRESET_COUNT) {
      for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
        QueueRequest(BuildBlockRequest(p, KTV_CAT_MUSIC, i, FALSE, TRUE), TRUE);
      for (int i = 0; i < KTV_OUT_COUNT; ++i)
        QueueRequest(BuildBlockRequest(p, KTV_CAT_OUTPUT, i, FALSE, TRUE), TRUE);
    } else {
      QueueBlockWrites(p, FALSE, TRUE);
    }
  }
  QueueTransferCtl(0, KTV_PRESET_COUNT);
  g_SysBlock.system_data[6] = bySavedMaster;
  QueueRequest(BuildSystemRequest(KTV_SYS_SOURCE_SET, 0), FALSE);
  QueueRequest(BuildSystemRequest(KTV_SYS_SYSTEM_DATA, 0), FALSE);
  g_bCheckGroupName = 0;
  SetBothProgressRanges();
  g_bBusy = 1;
  lock.Unlock();
  if (g_pDisplayDlg)
    g_pDisplayDlg->Show(1);
}

// ---- resending one channel --------------------------------------------------------------

void CMVR512View::ResendMusicInput(int nInput, int) {
  if (!m_bConnected || !m_pKtvData)
    return;
  CMusic_InData *pIn = m_pKtvData->GetMusic(nInput);
  if (!pIn)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  EnableMasterOutput(FALSE);
  m_nSavedLevel = pIn->GetOn();
  pIn->SetOn(0);
  pIn->SetLevelChanged(FALSE);
  QueueRequest(pIn->SaveLevelToImage(TRUE), FALSE);
  pIn->SaveToImage();
  QueueRequest(BuildBlockRequest(0, KTV_CAT_MUSIC, nInput, TRUE, TRUE), FALSE);
  pIn->SetOn(m_nSavedLevel);
  pIn->SetLevelChanged(FALSE);
  QueueRequest(pIn->SaveLevelToImage(TRUE), FALSE);
  EnableMasterOutput(TRUE);
}

void CMVR512View::ResendOutput(int nOutput, int) {
  if (!m_bConnected)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  ResendOutputNoLock(nOutput);
}

void CMVR512View::ResendOutputNoLock(int nOutput) {
  if (!m_bConnected || !m_pKtvData)
    return;
  CKTV_OutData *pOut = m_pKtvData->GetOutput(nOutput);
  if (!pOut)
    return;
  CSingleLock lock(&g_csSend, TRUE);  // re-entrant: callers may hold it already
  m_nSavedLevel = pOut->GetOn();
  pOut->SetOn(0);
  pOut->SetLevelChanged(FALSE);
  QueueRequest(pOut->SaveLevelToImage(TRUE), FALSE);
  pOut->SaveToImage();
  CSendData *pBlock = BuildBlockRequest(0, KTV_CAT_OUTPUT, nOutput, TRUE, TRUE);
  if (pBlock && WantResendReport(nOutput)) {
    pBlock->SetEndOfOperation(TRUE);
    g_bBusy = 1;
    if (g_pDisplayDlg)
      g_pDisplayDlg->Show(1);
  }
  QueueRequest(pBlock, FALSE);
  pOut->SetOn(static_cast<BYTE>(m_nSavedLevel));
  pOut->SetLevelChanged(FALSE);
  QueueRequest(pOut->SaveLevelToImage(TRUE), FALSE);
}

void CMVR512View::MuteOutputOnce(int nOutput) {
  if (!m_bConnected || !m_pKtvData)
    return;
  CKTV_OutData *pOut = m_pKtvData->GetOutput(nOutput);
  if (!pOut)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  const BYTE bySaved = pOut->GetOn();
  pOut->SetOn(0);
  pOut->SetLevelChanged(FALSE);
  QueueRequest(pOut->SaveLevelToImage(TRUE), FALSE);
  pOut->SetOn(bySaved);  // the processor keeps it off until item 31 goes again
  pOut->SetLevelChanged(FALSE);
}

// ---- small sends ------------------------------------------------------------------------

void CMVR512View::SendCommand(int nItem, int nPreset) {
  if (!m_bConnected)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  CSendData *p = BuildSystemRequest(nItem, nPreset);
  if (!p)
    return;
  const BOOL bWifiReset = nItem == KTV_SYS_WIFI_DEFAULTS;
  if (bWifiReset) {
    p->SetLongWait(TRUE);
    p->SetResultMessage(WM_WIFI_RESET_RESULT);
  }
  QueueRequest(p, FALSE);
  lock.Unlock();
  if (bWifiReset) {
    g_bBusy = 1;
    if (g_pDisplayDlg) {
      g_pDisplayDlg->BeginFactoryDefault();
      g_pDisplayDlg->Show(1);
    }
  }
}

void CMVR512View::SendSpeakerAssignment(int nOutput, BOOL bAll) {
  if (!m_pKtvData)
    return;
  RebuildPairDelayLinks();
  CSingleLock lock(&g_csSend, TRUE);
  if (!bAll) {
    CKTV_OutData *pOut = m_pKtvData->GetOutput(nOutput);
    if (!pOut)
      return;
    pOut->SetSpeakerCodeAndCrossover(g_SpeakerAssign.bySlotCode[nOutput]);
    if (!m_bConnected)
      return;
    EnableMasterOutput(FALSE);
    QueueRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_A, 0), FALSE);
    QueueRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_B, 0), FALSE);
    QueueSpeakerCodeItem(nOutput);
    QueueRequest(pOut->SendFilters(), FALSE);
    EnableMasterOutput(TRUE);
    return;
  }
  if (!m_bConnected)
    return;
  EnableMasterOutput(FALSE);
  QueueRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_A, 0), FALSE);
  QueueRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_B, 0), FALSE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (CKTV_OutData *pOut = m_pKtvData->GetOutput(i))
      QueueRequest(pOut->SendFilters(), FALSE);
  }
  EnableMasterOutput(TRUE);
}

void CMVR512View::SendPresetName(int nPreset) {
  if (!m_bConnected)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  QueueRequest(BuildSystemRequest(KTV_SYS_GROUP_NAME, nPreset), FALSE);
  g_SysBlock.cur_password_data[0] = 0;
  QueueRequest(BuildSystemRequest(KTV_SYS_CUR_PRESET, 0), FALSE);
}

// Callers bracket block writes with it and hold g_csSend (it takes it again anyway).
void CMVR512View::EnableMasterOutput(BOOL bOn) {
  if (bOn) {
    g_SysBlock.system_data[6] = static_cast<BYTE>(m_nSavedMasterOn);
  } else {
    m_nSavedMasterOn = g_SysBlock.system_data[6];
    g_SysBlock.system_data[6] = 0;
  }
  QueueRequest(BuildSystemRequest(KTV_SYS_SYSTEM_DATA, 0), FALSE);
}

void CMVR512View::MarkSystemDataDirty(BOOL b) {
  g_bSendSystemData = (b && m_bConnected) ? 1 : 0;
}

void CMVR512View::MarkSourceSetDirty(BOOL b) {
  g_bSendSourceSet = (b && m_bConnected) ? 1 : 0;
}
