#include "link/win/UsbUpgradeLink.h"

#include <cstring>

#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "link/FirmwareImage.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "framework/MsgTarget.h"
#include "link/SendData.h"
#include "link/StatusTextTarget.h"
#include "link/win/UsbHidLink.h"

const USB_UPGRADE_LIMITS g_UsbUpgradeLimits = {1000, 5000, 15000, 1000, 2000, 2000};

namespace {
const int kMaxTries = 3;            // a request goes out at most twice
const int kMaxEraseTries = 5;       // IAP_DSP_REQUEST_INFO at most four times
const DWORD kWakeWriteMs = 5;
const DWORD kWakeGapMs = 5;
const DWORD kNoHeadPauseMs = 50;
const DWORD kComeBackPollMs = 200;
const DWORD kRemovalPollMs = 20;
const DWORD kClosedPollMs = 50;
// A link found closed between transactions is being dropped by the view, which ends the
// thread at once; past this the transfer fails rather than waiting on nothing.
const DWORD kClosedLimitMs = 3000;
}  // namespace

bool CUsbUpgradeLink::Pause(DWORD dwMs) {
  if (m_fnPause) return m_fnPause(dwMs);
  Sleep(dwMs);
  return true;
}

void CUsbUpgradeLink::Status(const char *pszEn, const char *pszCn) {
  CSingleLock lock(&g_csUpgradeTargets, TRUE);
  if (m_pTip && !g_bUpgradeCancel) m_pTip->SetStatusText(g_bChinese ? pszCn : pszEn);
}

// The firmware step idles while the device is marked closed, until the view, told by
// WM_LINK_FAILED, ends the thread. (Suspending the thread itself could race the view's
// stop of it.)
void CUsbUpgradeLink::Fail() {
  LinkState().SetUsbOpen(FALSE);
  m_bFailed = TRUE;
  if (m_pOwner) m_pOwner->PostMsg(WM_LINK_FAILED, 0, 0);
}

void CUsbUpgradeLink::Begin(const char *pszPath) {
  m_strPath = pszPath;
  m_nFwCommand = 0;
  m_bFailed = FALSE;
  m_dwClosedSince = 0;
}

BOOL CUsbUpgradeLink::UsbUpgradeTransact() {
  if (!g_bUsbOpen) return LinkClosed();
  m_dwClosedSince = 0;
  CUsbHidLink::StartClock();
  if (!UsbUpgradeWrite()) return FALSE;
  return UsbUpgradeRead();
}

// The processor leaving after HEXApply went out is its restart, however late the notice
// came. Otherwise the view is dropping the link or has been told of a failure; should
// the thread outlive the limit all the same, the transfer fails.
BOOL CUsbUpgradeLink::LinkClosed() {
  if (m_bFailed) {
    Pause(kClosedPollMs);
    return FALSE;
  }
  if (m_nFwCommand == KTV_FW_HEX_APPLY) return AfterApply(FALSE);
  const DWORD dwNow = GetTickCount();
  if (!m_dwClosedSince) m_dwClosedSince = dwNow | 1;
  if (dwNow - m_dwClosedSince >= kClosedLimitMs) {
    Fail();
    return FALSE;
  }
  Pause(kClosedPollMs);
  return FALSE;
}

BOOL CUsbUpgradeLink::UsbUpgradeWrite() {
  if (!m_Usb.IsHandleOpen() || !g_bUsbOpen) return FALSE;
  if (m_Command.GetQueueCount() == 0) m_Image.QueueNext(m_Command);
  BYTE byReport[KTV_HID_REPORT_SIZE];
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *pHead = m_Command.GetHead();
    if (pHead) {
      m_nFwCommand = pHead->GetCommand();
      LinkState().SetFwCommand(m_nFwCommand);
      pHead->SetTries(pHead->GetTries() + 1);
      const int nLimit = m_nFwCommand == KTV_FW_DSP_REQUEST ? kMaxEraseTries : kMaxTries;
      if (pHead->GetTries() >= nLimit) {
        m_nFwCommand = -1;  // marks the failure below, outside the lock
      } else if (m_nFwCommand != KTV_FW_HEX_WAKE) {
        pHead->Rewind();  // a request sent again goes out whole
        pHead->NextHidReport(byReport);
      }
    } else {
      m_nFwCommand = 0;
    }
  }
  if (m_nFwCommand == 0) {
    Sleep(kNoHeadPauseMs);
    return FALSE;
  }
  if (m_nFwCommand == -1) {
    m_nFwCommand = g_nFwCommand;
    Fail();
    return FALSE;
  }
  if (m_nFwCommand == KTV_FW_HEX_WAKE) return SendWake();
  const BOOL bWritten = m_Usb.WriteReport(byReport, m_Limits.dwWriteMs);
  if (m_fnAfterWrite) m_fnAfterWrite(m_nFwCommand);
  // The processor may take HEXApply and leave before the write is known to be done: the
  // read step tells its restart from a failure.
  if (m_nFwCommand == KTV_FW_HEX_APPLY) return TRUE;
  return bWritten && g_bUsbOpen;
}

// Wake reports back to back for a second; the request then leaves unanswered.
BOOL CUsbUpgradeLink::SendWake() {
  BYTE byReport[KTV_HID_REPORT_SIZE];
  CFirmwareImage::FillWakeReport(byReport);
  Status("Connected Usb", "连接Usb");
  while (g_bUsbOpen) {
    m_Usb.WriteReport(byReport, kWakeWriteMs);
    if (!Pause(kWakeGapMs)) break;  // the thread ends: a cancel does not wait for the wake
    if (CUsbHidLink::ElapsedSeconds() * 1000.0 > m_Limits.dwWakeMs) {
      m_Command.RemoveHead();
      break;
    }
  }
  return FALSE;
}

BOOL CUsbUpgradeLink::UsbUpgradeRead() {
  const int nCommand = m_nFwCommand;
  const int nLimitSec = CFirmwareImage::UsbReplyLimitSec(nCommand);
  if (nCommand == KTV_FW_DSP_REQUEST) Status("Erasing......", "擦除中......");
  for (;;) {
    // The processor leaving during HEXApply is its restart: look for it coming back.
    if (!g_bUsbOpen) return nCommand == KTV_FW_HEX_APPLY ? AfterApply(FALSE) : FALSE;
    BYTE byReport[KTV_HID_REPORT_SIZE];
    BOOL bTimedOut = TRUE, bGot = FALSE;
    for (int i = 0; i < nLimitSec && bTimedOut && g_bUsbOpen; ++i)
      bGot = m_Usb.ReadReport(byReport, m_Limits.dwWaitStepMs, bTimedOut);
    if (!bGot) {
      // Only the system's word that the device left makes an unanswered HEXApply the
      // restart: a silent device, or a read that failed while it stays, never applied it.
      if (nCommand == KTV_FW_HEX_APPLY && (!g_bUsbOpen || (!bTimedOut && WaitForRemoval())))
        return AfterApply(FALSE);
      if (!g_bUsbOpen) return FALSE;
      // Silent for the whole limit, or the handle broke: either way the link is gone.
      Fail();
      return FALSE;
    }
    static const BYTE kZero[KTV_HID_REPORT_SIZE] = {};
    if (memcmp(byReport, kZero, sizeof(byReport)) == 0) Sleep(10);
    if (g_bUpgradeCancel) return TRUE;
    BOOL bAnswered = FALSE;
    if (byReport[1 + KTV_OFS_CHANNEL] == nCommand) {
      memcpy(g_byHidInReport, byReport, sizeof(byReport));
      bAnswered = m_Usb.FeedUsbReport(KTV_HID_REPORT_SIZE);
    }
    if (bAnswered) return nCommand == KTV_FW_HEX_APPLY ? AfterApply(TRUE) : TRUE;
    BOOL bRetry;
    {
      CSingleLock lock(&g_csSend, TRUE);
      CSendData *pHead = m_Command.GetHead();
      bRetry = pHead && pHead->GetRetryMark();
      if (pHead) pHead->SetRetryMark(FALSE);
    }
    if (bRetry) {
      if (nCommand != KTV_FW_DSP_REQUEST) Fail();
      return FALSE;
    }
    if (CUsbHidLink::ElapsedSeconds() > nLimitSec) {
      Sleep(10);
      if (g_bUsbOpen) Fail();
      return FALSE;
    }
  }
}

// After the reply to HEXApply, or when the device left before it: the loader restarts.
// The apply is done either way; the transfer goes on with the same device once it is
// back, and fails when it does not come back in time.
BOOL CUsbUpgradeLink::AfterApply(BOOL bAnswered) {
  if (!bAnswered) {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *pHead = m_Command.GetHead();
    if (pHead && pHead->GetCommand() == KTV_FW_HEX_APPLY) m_Command.RemoveHead();
  }
  if (!Pause(m_Limits.dwApplyPauseMs)) return FALSE;
  if (!ReopenSameDevice()) Fail();
  return TRUE;
}

// A read fails at once when the device leaves the bus; the removal notice reaches the
// user-interface thread a moment later and clears the open flag.
BOOL CUsbUpgradeLink::WaitForRemoval() {
  const DWORD dwStart = GetTickCount();
  while (g_bUsbOpen) {
    if (GetTickCount() - dwStart >= m_Limits.dwRemovalNoticeMs || !Pause(kRemovalPollMs)) return FALSE;
  }
  return TRUE;
}

BOOL CUsbUpgradeLink::ReopenSameDevice() {
  m_Usb.UnregisterUsbPath();
  const DWORD dwStart = GetTickCount();
  for (;;) {
    if (m_Usb.OpenUsbPath(m_strPath, TRUE)) return TRUE;
    if (GetTickCount() - dwStart >= m_Limits.dwComeBackMs) return FALSE;
    if (!Pause(kComeBackPollMs)) return FALSE;
  }
}
