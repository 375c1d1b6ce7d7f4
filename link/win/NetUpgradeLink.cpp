#include "link/win/NetUpgradeLink.h"

#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "link/FirmwareImage.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "framework/MsgTarget.h"
#include "link/SendData.h"
#include "link/StatusTextTarget.h"
#include "link/win/Net_Socket.h"

const NET_UPGRADE_LIMITS g_NetUpgradeLimits = {4000, 2000, 1000, 2000, 2000, 3, 20000, 500};

namespace {
const int kMaxTries = 2;  // every request goes out at most twice
const int kReceiveSliceMs = 500;  // a stop of the thread is seen between slices
const DWORD kNoHeadPauseMs = 50;
const DWORD kLinkDownPauseMs = 100;
// The watchdog lost the module outside the restart after HEXApply: past this the
// transfer fails rather than waiting for a module that may never answer again.
const DWORD kLinkDownLimitMs = 5000;
}  // namespace

bool CNetUpgradeLink::Pause(DWORD dwMs) {
  if (m_fnPause) return m_fnPause(dwMs);
  Sleep(dwMs);
  return true;
}

int CNetUpgradeLink::ElapsedMs() const { return static_cast<int>(GetTickCount() - m_dwStart); }

void CNetUpgradeLink::Status(const char *pszEn, const char *pszCn) {
  CSingleLock lock(&g_csUpgradeTargets, TRUE);
  if (m_pTip && !g_bUpgradeCancel) m_pTip->SetStatusText(g_bChinese ? pszCn : pszEn);
}

void CNetUpgradeLink::PostFailed() {
  if (!m_bFailed && m_pOwner) m_pOwner->PostMsg(WM_LINK_FAILED, 0, 0);
  m_bFailed = TRUE;
}

// The module is away for a few seconds after HEXApply while it restarts (the USB path
// gives the processor as long).
BOOL CNetUpgradeLink::InComeBackWindow() const {
  return m_bApplySent && GetTickCount() - m_dwApplySent < m_Limits.dwComeBackMs;
}

// Close, pause, connect, and again after a refused attempt: FALSE once the request has
// used up its attempts (and any time left after HEXApply) or the module's subnet went
// away, so that a module that never comes back ends the update.
BOOL CNetUpgradeLink::Reconnect(DWORD dwPauseMs) {
  m_Net.Close();
  m_Command.ResetReceive();
  for (DWORD dwPause = dwPauseMs;; dwPause = m_Limits.dwRetryMs) {
    const BOOL bComingBack = InComeBackWindow();
    if (++m_nReconnects > m_Limits.nMaxReconnects && !bComingBack) return FALSE;
    if (!Pause(dwPause)) return FALSE;
    // While the module restarts, the watchdog may lose it for a moment.
    if (!m_Net.IsLinkUp() && !bComingBack) return FALSE;
    if (m_Net.IsLinkUp() && m_Net.Connect()) return TRUE;
  }
}

BOOL CNetUpgradeLink::NetUpgradeTransact() {
  if (!m_Net.IsLinkUp() || m_bFailed) return LinkDown();
  m_dwDownSince = 0;
  m_dwStart = GetTickCount();
  if (!NetUpgradeWrite()) return FALSE;
  return NetUpgradeRead();
}

BOOL CNetUpgradeLink::LinkDown() {
  const DWORD dwNow = GetTickCount();
  if (!m_dwDownSince) m_dwDownSince = dwNow | 1;
  if (!m_bFailed && !InComeBackWindow() && dwNow - m_dwDownSince >= kLinkDownLimitMs) PostFailed();
  Sleep(kLinkDownPauseMs);
  return FALSE;
}

BOOL CNetUpgradeLink::NetUpgradeWrite() {
  if (!m_Net.IsLinkUp()) return FALSE;
  if (m_Command.GetQueueCount() == 0) m_Image.QueueNext(m_Command);
  BOOL bTooMany = FALSE;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *pHead = m_Command.GetHead();
    m_nFwCommand = pHead ? pHead->GetCommand() : 0;
    if (pHead) {
      LinkState().SetFwCommand(m_nFwCommand);
      pHead->SetTries(pHead->GetTries() + 1);
      if (pHead->GetTries() == 1) m_nReconnects = 0;
      bTooMany = pHead->GetTries() > kMaxTries;
      pHead->Rewind();
    }
  }
  if (m_nFwCommand == 0) {
    Sleep(kNoHeadPauseMs);
    return FALSE;
  }
  if (bTooMany) {
    PostFailed();
    return FALSE;
  }
  if (m_nFwCommand == KTV_FW_HEX_APPLY && !m_bApplySent) {
    m_bApplySent = TRUE;
    m_dwApplySent = GetTickCount();
  }
  if (m_nFwCommand == KTV_FW_HEX_WAKE) return SendWake();
  const BOOL bSent = SendRequest();
  if (m_fnAfterWrite) m_fnAfterWrite(m_nFwCommand);
  return bSent;
}

BOOL CNetUpgradeLink::SendWake() {
  BYTE byReport[KTV_HID_REPORT_SIZE];
  CFirmwareImage::FillWakeReport(byReport);
  Status("Connected NetWork", "连接网络");
  while (m_Net.IsLinkUp()) {
    if (!m_Net.Send(byReport, KTV_HID_REPORT_SIZE) && !Reconnect(m_Limits.dwWakeResendMs)) {
      PostFailed();
      return FALSE;
    }
    if (ElapsedMs() > static_cast<int>(m_Limits.dwWakeMs)) {
      m_Command.RemoveHead();
      return FALSE;
    }
    if (!Pause(0)) return FALSE;  // the thread ends: a cancel does not wait for the wake
  }
  return FALSE;
}

BOOL CNetUpgradeLink::SendRequest() {
  while (m_Net.IsLinkUp()) {
    BYTE byReport[KTV_HID_REPORT_SIZE];
    BOOL bMore;
    {
      CSingleLock lock(&g_csSend, TRUE);
      CSendData *pHead = m_Command.GetHead();
      bMore = pHead && pHead->NextHidReport(byReport);
    }
    if (!bMore) return TRUE;
    if (m_Net.Send(byReport, KTV_HID_REPORT_SIZE)) continue;
    if (!Reconnect(m_Limits.dwSendRetryMs)) {
      PostFailed();
      return FALSE;
    }
    m_Command.RewindHead();
  }
  return FALSE;
}

BOOL CNetUpgradeLink::NetUpgradeRead() {
  if (m_nFwCommand == KTV_FW_HEX_END) return ReadEndReply();
  const int nLimitMs = CFirmwareImage::NetReceiveTimeoutMs(m_nFwCommand);
  if (m_nFwCommand == KTV_FW_DSP_REQUEST) Status("Erasing......", "擦除中......");
  const DWORD dwStart = GetTickCount();
  for (;;) {
    if (!m_Net.IsLinkUp()) return FALSE;
    // The whole wait for the reply stays within the command's time-out.
    const int nLeft = nLimitMs - static_cast<int>(GetTickCount() - dwStart);
    int nLength = 0;
    const NET_RECV_RESULT r = nLeft > 0 ? m_Net.ReceiveShort(nLength, nLeft < kReceiveSliceMs ? nLeft : kReceiveSliceMs)
                                        : NET_RECV_TIMEOUT;
    if (r == NET_RECV_DATA) {
      if (m_Command.FeedNetwork(nLength)) return TRUE;
      continue;
    }
    if (r == NET_RECV_TIMEOUT && nLeft > kReceiveSliceMs) {
      if (!Pause(0)) return FALSE;
      continue;
    }
    // Nothing within the limit, or the connection broke: the request goes out again in
    // the next cycle, on a new connection.
    const DWORD dwPause = r == NET_RECV_CLOSED ? m_Limits.dwResetPauseMs : 0;
    if (!Reconnect(dwPause)) PostFailed();
    return TRUE;
  }
}

// HEXEnd: the processor's reply is awaited as over USB; without one the update ends as
// sent but not confirmed.
BOOL CNetUpgradeLink::ReadEndReply() {
  const DWORD dwStart = GetTickCount();
  for (;;) {
    const int nLeft = static_cast<int>(m_Limits.dwEndReplyMs) - static_cast<int>(GetTickCount() - dwStart);
    int nLength = 0;
    const NET_RECV_RESULT r = nLeft > 0 && m_Net.IsLinkUp() ? m_Net.ReceiveShort(nLength, nLeft) : NET_RECV_TIMEOUT;
    if (r == NET_RECV_DATA) {
      if (m_Command.FeedNetwork(nLength) && g_bUpgradeFinished) return TRUE;
      continue;
    }
    m_Command.ForceUpdateEnd(FALSE);
    return TRUE;
  }
}
