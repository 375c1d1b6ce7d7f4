/*
 * Keeps the shared link, firmware update and status report state behind one lock. Each change
 * takes m_cs and sets its related flags together, so Copy() sees a whole transition or none of it,
 * while the single-flag getters read the atomics without the lock. A connect claims the link with
 * BeginConnect and ends in SetLink or FailConnect; an update runs from BeginUpgrade to EndUpgrade
 * or AbandonUpgrade. ClearLink and ClearUpgrade take no lock themselves and rely on the caller
 * holding it.
 */
#include "model/LinkState.h"

#include <chrono>

#include "framework/SingleLock.h"

namespace {

DWORD SteadyMs() {
  const auto t = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the value wraps after about 49.7 days; BeginStatusPost
  // allows for that.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
}

}  // namespace

CLinkState &LinkState() {
  static CLinkState s_State;
  return s_State;
}

LINK_STATE_COPY CLinkState::Copy() {
  CSingleLock lock(&m_cs, TRUE);
  return {m_nLinkType, m_bUsbOpen, m_bNetOpen, m_bConnecting, m_bUpgradeMode, m_bUpgradePolling, m_bUpgradeCancel,
          m_nFwCommand};
}

// ---- the link ------------------------------------------------------------------------------

void CLinkState::ClearLink() {
  m_nLinkType = KTV_LINK_NONE;
  m_bUsbOpen = 0;
  m_bNetOpen = 0;
  m_bConnecting = 0;
  m_bFullReadStarted = 0;
}

void CLinkState::SetLink(int nType, BOOL bOpen) {
  CSingleLock lock(&m_cs, TRUE);
  if (nType == KTV_LINK_NONE) {
    ClearLink();
    return;
  }
  m_nLinkType = nType;
  if (bOpen) m_bConnecting = 0;
  // Serial clears both flags, while USB and network each leave the other's flag as it was:
  // SetLink(KTV_LINK_USB, TRUE) sets m_bUsbOpen to 1 and does not touch m_bNetOpen.
  if (nType != KTV_LINK_NET) m_bUsbOpen = nType == KTV_LINK_USB && bOpen;
  if (nType != KTV_LINK_USB) m_bNetOpen = nType == KTV_LINK_NET && bOpen;
}

void CLinkState::ChooseLinkType(int nType) {
  CSingleLock lock(&m_cs, TRUE);
  m_nLinkType = nType;
}

BOOL CLinkState::BeginConnect(int nType) {
  CSingleLock lock(&m_cs, TRUE);
  // Test and claim share one lock, so of two threads connecting at once only one gets TRUE.
  if (m_nLinkType != KTV_LINK_NONE || m_bConnecting) return FALSE;
  m_nLinkType = nType;
  m_bConnecting = 1;
  m_bFullReadStarted = 0;
  return TRUE;
}

void CLinkState::FailConnect() {
  CSingleLock lock(&m_cs, TRUE);
  ClearLink();
}

void CLinkState::SetUsbOpen(BOOL bOpen) {
  CSingleLock lock(&m_cs, TRUE);
  m_bUsbOpen = bOpen ? 1 : 0;
}

void CLinkState::SetNetOpen(BOOL bOpen) {
  CSingleLock lock(&m_cs, TRUE);
  m_bNetOpen = bOpen ? 1 : 0;
}

void CLinkState::ReopenUsb() {
  CSingleLock lock(&m_cs, TRUE);
  m_bUsbOpen = 1;
}

USB_REMOVAL CLinkState::TakeUsbRemoval(BOOL bConnected, int nApplyCommand, int nWakeCommand) {
  CSingleLock lock(&m_cs, TRUE);
  if (m_nLinkType != KTV_LINK_USB) return USB_REMOVAL_NOT_LINKED;
  if (!m_bUsbOpen || !bConnected) return USB_REMOVAL_IGNORED;
  if (m_nFwCommand == nWakeCommand) return USB_REMOVAL_IGNORED;
  // Closing the flag here makes a second notice for the same removal come back as ignored; the
  // link type stays USB.
  m_bUsbOpen = 0;
  return m_nFwCommand == nApplyCommand ? USB_REMOVAL_RESTART : USB_REMOVAL_LOST;
}

BOOL CLinkState::BeginFullRead() {
  CSingleLock lock(&m_cs, TRUE);
  if (m_bFullReadStarted) return FALSE;
  m_bFullReadStarted = 1;
  return TRUE;
}

// ---- the firmware update -------------------------------------------------------------------

void CLinkState::BeginUpgrade() {
  CSingleLock lock(&m_cs, TRUE);
  m_nFwCommand = 0;  // counts only while this update's thread runs
  m_bUpgradeCancel = 0;
  m_bUpgradeFinished = 0;
  m_bUpgradeMode = 1;
}

void CLinkState::EndUpgrade() {
  CSingleLock lock(&m_cs, TRUE);
  ClearUpgrade();
}

void CLinkState::ClearUpgrade() {
  // m_bUpgradeFinished is left out, so the result can still be read after EndUpgrade, until
  // BeginUpgrade clears it.
  m_bUpgradeMode = 0;
  m_bUpgradePolling = 0;
  m_bUpgradeCancel = 0;
  m_nFwCommand = 0;
}

void CLinkState::AbandonUpgrade() {
  CSingleLock lock(&m_cs, TRUE);
  ClearUpgrade();
  ClearLink();
}

void CLinkState::SetUpgradePolling(BOOL bOn) {
  CSingleLock lock(&m_cs, TRUE);
  m_bUpgradePolling = bOn ? 1 : 0;
}

void CLinkState::CancelUpgrade() {
  CSingleLock lock(&m_cs, TRUE);
  m_bUpgradeCancel = 1;
}

void CLinkState::FinishUpgrade() {
  CSingleLock lock(&m_cs, TRUE);
  m_bUpgradeFinished = 1;
  m_bModuleRestarting = 1;
}

void CLinkState::EndModuleRestart() {
  CSingleLock lock(&m_cs, TRUE);
  m_bModuleRestarting = 0;
}

void CLinkState::SetFwCommand(int nCommand) {
  CSingleLock lock(&m_cs, TRUE);
  m_nFwCommand = nCommand;
}

// ---- the status report ---------------------------------------------------------------------

BOOL CLinkState::BeginStatusPost() {
  CSingleLock lock(&m_cs, TRUE);
  const DWORD dwNow = m_pfnClock ? m_pfnClock() : SteadyMs();
  // Unsigned subtraction stays right across the wrap: posted at 0xFFFFFF00 and now at 0x00000100
  // gives 0x200, or 512 ms, still under 3000, so no new post.
  if (m_bStatusPosted && dwNow - m_dwStatusPostedAt < kStatusRepostMs) return FALSE;
  m_bStatusPosted = 1;
  m_dwStatusPostedAt = dwNow;
  return TRUE;
}

void CLinkState::EndStatusPost() {
  CSingleLock lock(&m_cs, TRUE);
  m_bStatusPosted = 0;
}

void CLinkState::SetClock(CLOCK pfnClock) {
  CSingleLock lock(&m_cs, TRUE);
  m_pfnClock = pfnClock;
}
