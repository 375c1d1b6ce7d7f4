// The engine's reports that end in the view: the read of all stored presets, the speaker
// codes and the sound-delay table, and the periodic status report. (The end of a full
// read, WM_PRESET_RECEIVED, is in MVR512View.cpp.)
#include "app/MVR512View.h"

#include "app/ViewTexts.h"
#include "legacy/Adv_Seting.h"

#include <cstdlib>
#include <cstring>
#include "framework/SingleLock.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "model/InputModes.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerAssign.h"
#include "res/resource.h"

namespace {

const int kStatusLength = KTV_STATUS_LENGTH;
const int kStatusSource = KTV_STATUS_SOURCE;
const int kSourceCount = 4;     // S/PDIF, Hi.Level, Phone, AUX
const BYTE kNoInputMode = 255;  // pc_source_set byte 4: none
const int kModeNone = 6;
const int kDelaySetBytes = 24;   // twelve u16 delays per set
const int kActiveDelaySet = 96;  // sound_delay_field byte: the active set 0..3
const int kDelaySetCount = 4;
const int kFirstDelayButton = IDC_VIEW_DELAY_SET1;
const UINT kDemoTimerMs = 200;

}  // namespace

void CMVR512View::TakeInputMode() {
  const BYTE byMode = g_SysBlock.pc_source_set[4];
  g_InputModes.nMode = byMode == kNoInputMode ? kModeNone : byMode;
}

LRESULT CMVR512View::OnAllPresetsReceived(WPARAM, LPARAM) {
  if (m_fnWriteAllPresetsFile)
    m_fnWriteAllPresetsFile();
  g_bBusy = 0;
  return 0;
}

// Sent by the I/O thread for the speaker codes (it waits), posted for the delay table.
LRESULT CMVR512View::OnRoutingReceived(WPARAM wParam, LPARAM) {
  g_SysBlock.system_data[4] = 0;
  g_InputModes.SelectMode(g_SysBlock.pc_source_set[0], g_SysBlock.pc_source_set[1]);
  TakeInputMode();
  ResetSpeakerTable();
  const int nSlots = wParam ? KTV_SPEAKER_SLOTS : 8;
  for (int i = 0; i < nSlots; ++i)
    g_SpeakerAssign.bySlotCode[i] = g_SysBlock.system_spk_type[i];
  if (RemoveDuplicateSpeakerCodes(nSlots)) {
    for (int i = 0; i < nSlots; ++i)
      g_SysBlock.system_spk_type[i] = g_SpeakerAssign.bySlotCode[i];
    SendCommand(wParam ? KTV_SYS_SPK_TYPE_B : KTV_SYS_SPK_TYPE_A, 0);
  }
  // The captions follow the codes as they arrive, before the read ends.
  for (int i = 0; i < nSlots; ++i) {
    if (m_OutStrips[i].GetSafeHwnd())
      m_OutStrips[i].UpdateSpeakerName();
  }
  ApplyOutputSpeakerCodes();
  ApplySpeakerSlots();
  RebuildPairDelayLinks();
  if (g_bLinkLRView) {
    g_bLinkLRView = 0;
    // All strips enabled again, then the link refresh. With eight codes known the other
    // slots hold the reset code and would pair wrongly: the pair copy waits for all twelve.
    ApplyOutputLinkState(wParam != 0);
  }
  g_nSubMode = g_SysBlock.pc_source_set[1];
  ShowDeviceSource(g_SysBlock.pc_source_set[0]);
  // The current group name goes back to the processor; the queue is shared with the I/O
  // thread, so under the lock like every other append. Both speaker-code replies of a read
  // get here: the name still waiting from the first is not written a second time.
  // A name that fills the characters a reply carries may be longer on the processor:
  // written back, it would be cut there.
  if (strnlen(g_CurImage.szName, KTV_NAME_SIZE - 1) >= KTV_NAME_REPLY_CHARS)
    return 0;
  CSingleLock lock(&g_csSend, TRUE);
  m_Command.AddRequestOnce(BuildSystemRequest(KTV_SYS_GROUP_NAME, 0));
  return 0;
}

// The slots take the system block's codes, each code once.
void CMVR512View::TakeSystemSpeakerCodes() {
  ResetSpeakerTable();
  for (int i = 0; i < KTV_SPEAKER_SLOTS; ++i)
    g_SpeakerAssign.bySlotCode[i] = g_SysBlock.system_spk_type[i];
  if (RemoveDuplicateSpeakerCodes()) {
    for (int i = 0; i < KTV_SPEAKER_SLOTS; ++i)
      g_SysBlock.system_spk_type[i] = g_SpeakerAssign.bySlotCode[i];
    SendCommand(KTV_SYS_SPK_TYPE_A, 0);
    SendCommand(KTV_SYS_SPK_TYPE_B, 0);
  }
}

void CMVR512View::ReloadSpeakerSlots(BOOL bKeepLinkView) {
  TakeSystemSpeakerCodes();
  ApplyOutputSpeakerCodes();  // the callers send the whole data next
  ApplySpeakerSlots();
  RebuildPairDelayLinks();
  if (!bKeepLinkView && g_bLinkLRView) {
    g_bLinkLRView = 0;
    ApplyOutputLinkState();
  }
}

// The status report: the processor's input source, when it differs from the shown one.
LRESULT CMVR512View::OnDeviceStatus(WPARAM, LPARAM lParam) {
  LinkState().EndStatusPost();  // the next report may be posted again
  const int nSource = g_nSysItem3[kStatusSource];
  // The processor reports a byte; only the four sources exist.
  if (!m_bConnected || lParam != kStatusLength || nSource < 0 || nSource >= kSourceCount ||
      g_nCurSource == nSource)
    return 0;
  g_SysBlock.system_data[4] = 0;
  // The 15-byte report carries no input mode: byte 4 of pc_source_set stays as it is.
  g_InputModes.SelectMode(nSource, g_SysBlock.pc_source_set[1]);
  TakeInputMode();
  m_OutputPage.SetModeButtonBitmap(nSource);
  if (g_pAdvDlg)
    g_pAdvDlg->UpdateSourceButton();
  if (m_bSourcePending) {
    m_bSourcePending = 0;  // the first differing report after a user's choice
    return 0;
  }
  g_SysBlock.pc_source_set[0] = static_cast<BYTE>(nSource);
  ShowDeviceSource(nSource);
  return 0;
}

// Shows the input source the processor reports; sends nothing.
void CMVR512View::ShowDeviceSource(int nSource) {
  g_nCurSource = nSource;
  g_bSourceIsMode = g_SysBlock.pc_source_set[0] == g_SysBlock.pc_source_set[4] ? 1 : 0;
  if (m_cmbSource.GetSafeHwnd())
    SelectInputSource(nSource, FALSE);
}

LRESULT CMVR512View::OnReloadEffect(WPARAM, LPARAM) {
  CSingleLock lock(&g_csSend, TRUE);  // as every load: the scanner reads the change flags
  if (m_pKtvData)
    m_pKtvData->GetEffect()->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage.effect));
  return 0;
}

LRESULT CMVR512View::OnDeviceUnused120(WPARAM, LPARAM) {
  return 0;
}

LRESULT CMVR512View::OnNetData(WPARAM, LPARAM lParam) {
  if (lParam)
    m_Command.FeedNetwork(static_cast<int>(lParam));
  return 0;
}

// ---- delay sets (their buttons stay hidden) ---------------------------------------------

void CMVR512View::OnDelaySet1() { OnDelaySet(0); }
void CMVR512View::OnDelaySet2() { OnDelaySet(1); }
void CMVR512View::OnDelaySet3() { OnDelaySet(2); }
void CMVR512View::OnDelaySet4() { OnDelaySet(3); }

void CMVR512View::OnDelaySet(int nSet) {
  if (g_SysBlock.sound_delay_field[kActiveDelaySet] == nSet)
    return;
  SelectDelaySet(nSet, TRUE);
  SendCommand(KTV_SYS_SOUND_DELAY, 0);
}

namespace {
void CheckDelayButton(CWnd *pView, int nSet, BOOL bCheck) {
  if (nSet < 0 || nSet >= kDelaySetCount || !pView->GetSafeHwnd())
    return;
  if (CWnd *pButton = pView->GetDlgItem(kFirstDelayButton + nSet))
    pButton->SendMessage(BM_SETCHECK, bCheck ? BST_CHECKED : BST_UNCHECKED, 0);
}
}  // namespace

void CMVR512View::SelectDelaySet(int nSet, BOOL bSelect) {
  const int nActive = g_SysBlock.sound_delay_field[kActiveDelaySet];
  if (bSelect && nSet != nActive && nSet >= 0 && nSet < kDelaySetCount) {
    CheckDelayButton(this, nActive, FALSE);
    g_SysBlock.sound_delay_field[kActiveDelaySet] = static_cast<BYTE>(nSet);
  } else if (!bSelect) {
    CheckDelayButton(this, nActive, FALSE);
  }
}

void CMVR512View::SelectDelaySetAndSend(int nSet) {
  if (nSet < 0 || nSet >= kDelaySetCount)
    return;
  CheckDelayButton(this, g_SysBlock.sound_delay_field[kActiveDelaySet], FALSE);
  g_SysBlock.sound_delay_field[kActiveDelaySet] = static_cast<BYTE>(nSet);
  CheckDelayButton(this, nSet, TRUE);
  SendCommand(KTV_SYS_SOUND_DELAY, 0);
}

void CMVR512View::SetDelayValue(int nValue, int nIndex) {
  const int nSet = g_SysBlock.sound_delay_field[kActiveDelaySet] % kDelaySetCount;
  if (nIndex < 0 || nIndex >= kDelaySetBytes / 2)
    return;
  BYTE *p = g_SysBlock.sound_delay_field + nSet * kDelaySetBytes + nIndex * 2;
  WORD w;
  std::memcpy(&w, p, sizeof(w));
  if (w != static_cast<WORD>(nValue)) {
    w = static_cast<WORD>(nValue);
    std::memcpy(p, &w, sizeof(w));
  }
}

// Reads the first six delays of the active set; only the last one is kept.
int CMVR512View::ReadDelayValues() {
  const int nSet = g_SysBlock.sound_delay_field[kActiveDelaySet] % kDelaySetCount;
  WORD w = 0;
  for (int i = 0; i < 6; ++i)
    std::memcpy(&w, g_SysBlock.sound_delay_field + nSet * kDelaySetBytes + i * 2, sizeof(w));
  return w;
}

// ---- demonstration values (nothing starts the timer) ------------------------------------

void CMVR512View::EnableDemoTimer(BOOL bOn) {
  if (bOn)
    SetTimer(VIEW_TIMER_STATUS, kDemoTimerMs, nullptr);
  else
    KillTimer(VIEW_TIMER_STATUS);
}

void CMVR512View::OnDemoTick() {
  if (g_SysBlock.system_data[4])
    g_nSysItem3[kStatusSource] = std::rand() % 6;
  const int v = std::rand() % 20;
  for (int i = 6; i <= 13; ++i)
    g_nSysItem3[i] = v;
}
