// The device I/O thread and the connection of the main view: the thread's four events
// and its cycle (one transaction per cycle on the current link), start, stop and
// self-suspension, the automatic connection at start, link failures, a processor that
// asks for new firmware, and closing a link by its type.
#include "app/MVR512View.h"

#include "app/DisplayDlg.h"
#include "model/PrivateMessages.h"
#include "controls/TimedMessageBox.h"
#include "app/UpgradeDlg.h"
#include "app/ViewSkins.h"
#include "legacy/Adv_Seting.h"
#include "framework/SingleLock.h"
#include "framework/WaitLimit.h"
#include "framework/win/SentMessageWait.h"
#include "link/LinkGlobals.h"
#include "link/win/UsbHidLink.h"
#include "model/KTV_Data.h"

namespace {

enum { IO_EXIT, IO_SUSPEND, IO_FIRMWARE, IO_NORMAL, IO_EVENT_COUNT };

const DWORD kIoIdleWaitMs = 5000;  // the longest wait of an idle cycle
const DWORD kLinkDownPauseMs = 50;

const char kFwFailEn[] = "The firmware update failed";
const char kFwFailCn[] = "固件更新失败";
const char kNeedsUpdateEn[] = "Please Update the Firmware!";
const char kNeedsUpdateCn[] = "设备异常 请更新固件!";

}  // namespace

// ---- the thread -------------------------------------------------------------------------

DWORD WINAPI CMVR512View::IoThreadProc(LPVOID pParam) {
  CMVR512View *pView = static_cast<CMVR512View *>(pParam);
  HANDLE hEvents[IO_EVENT_COUNT];
  for (int i = 0; i < IO_EVENT_COUNT; ++i)
    hEvents[i] = pView->m_IoThread.m_hEvents[i];
  for (;;) {
    pView->m_IoThread.m_bAlive = 1;
    pView->m_IoThread.m_bRunning = 1;
    const DWORD r = ::WaitForMultipleObjects(IO_EVENT_COUNT, hEvents, FALSE, kIoIdleWaitMs);
    switch (r) {
      case WAIT_OBJECT_0 + IO_EXIT:
        // However an update ended, its last command means nothing to a later removal.
        LinkState().SetFwCommand(0);
        pView->m_IoThread.m_bAlive = 0;
        return 100;
      case WAIT_OBJECT_0 + IO_SUSPEND:
        pView->m_IoThread.m_bRunning = 0;
        ::SuspendThread(::GetCurrentThread());
        break;
      case WAIT_OBJECT_0 + IO_FIRMWARE:
        if (g_bUpgradeFinished)
          ::ResetEvent(hEvents[IO_FIRMWARE]);
        else
          pView->RunFirmwareStep();
        break;
      case WAIT_OBJECT_0 + IO_NORMAL:
        pView->RunNormalSteps(hEvents[IO_NORMAL]);
        break;
      case WAIT_FAILED:
        // An event of the thread is no longer a handle: no wait would ever block or see
        // the exit again, so the thread ends here rather than spin, and a link it served
        // is given up as a failed one.
        LinkState().SetFwCommand(0);
        if (!pView->m_IoThread.m_bStopAsked)
          pView->m_LinkTarget.PostMsg(WM_LINK_FAILED, 0, 0);
        pView->m_IoThread.m_bAlive = 0;
        return 101;
      default:
        break;
    }
  }
}

// Each step runs with its link closed too: after HEXApply that is the processor's
// restart, which only the step itself can wait for, and the step bounds any other wait
// for a closed link.
void CMVR512View::RunFirmwareStep() {
  const std::function<BOOL()> *pStep = nullptr;
  if (g_nLinkType == KTV_LINK_USB)
    pStep = &m_fnUsbUpgradeStep;
  else if (g_nLinkType == KTV_LINK_NET)
    pStep = &m_fnNetUpgradeStep;
  else
    return;
  if (*pStep)
    (*pStep)();
  else
    ::Sleep(kLinkDownPauseMs);
}

// Cycle after cycle without waiting on the events in between: under Wine each such wait
// is a round trip to the wineserver, and an idle link makes two cycles per status read.
// A stop raises its flag before the exit event, so the run ends within one cycle.
void CMVR512View::RunNormalSteps(HANDLE hNormal) {
  while (!m_IoThread.m_bStopAsked) {
    m_IoThread.m_bAlive = 1;
    m_IoThread.m_bRunning = 1;
    if (g_bUpgradeCancel || g_bDeviceNeedsUpdate) {
      ::ResetEvent(hNormal);
      return;
    }
    RunNormalStep();
  }
}

void CMVR512View::RunNormalStep() {
  // With an empty queue a transaction only takes the next change from the scanner, to
  // send in the next cycle: when that is an edit, the cycle follows at once. Every other
  // cycle pauses, the one that only queued the idle status read included, so the idle
  // link reads the status every other cycle at the processor's pace (an edit made
  // meanwhile goes out before that read).
  const BOOL bWasEmpty = m_Command.GetQueueCount() == 0;
  const LINK_STATE_COPY state = LinkState().Copy();
  switch (state.nLinkType) {
    case KTV_LINK_USB:
      UsbTransact();
      CountHelloCycle();
      break;
    case KTV_LINK_NET:
      if (state.bNetOpen) {
        NetTransact();
        CountHelloCycle();
      } else {
        ::Sleep(kLinkDownPauseMs);
      }
      break;
    default:
      ::Sleep(kLinkDownPauseMs);
      return;
  }
  const BOOL bOnlyQueued = bWasEmpty && m_Command.GetQueueCount() != 0 && !m_Command.HoldsOnlyIdleRead();
  if (!bOnlyQueued)
    ::Sleep(CViewIoThread::CYCLE_PAUSE_MS);
}

// A device that keeps answering the hello with something else would be asked again in
// every cycle for ever: after a few cycles the link is given up like any failed one.
void CMVR512View::CountHelloCycle() {
  if (!g_bAwaitHello || !m_bConnected)
    return;
  if (++m_IoThread.m_nHelloCycles == CViewIoThread::HELLO_MAX_CYCLES + 1)
    m_LinkTarget.PostMsg(WM_LINK_FAILED, 0, 0);
}

BOOL CMVR512View::CreateIoThread() {
  for (int i = 0; i < IO_EVENT_COUNT; ++i)
    m_IoThread.m_hEvents[i] =
        m_IoThread.m_fnMakeEvent ? m_IoThread.m_fnMakeEvent(i) : ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  m_IoThread.m_bAlive = 1;
  m_IoThread.m_bRunning = 0;
  m_IoThread.m_bStopAsked = 0;
  m_IoThread.m_pThread = ::CreateThread(nullptr, 0, &CMVR512View::IoThreadProc, this, CREATE_SUSPENDED, nullptr);
  return m_IoThread.m_pThread != nullptr;
}

void CMVR512View::ResumeIoThread() {
  if (m_IoThread.m_pThread && !m_IoThread.m_bRunning)
    ::ResumeThread(m_IoThread.m_pThread);
}

void CMVR512View::SuspendIoThread() {
  if (m_IoThread.m_pThread)
    ::SuspendThread(m_IoThread.m_pThread);
}

BOOL CMVR512View::StartIoThread(int) {
  g_bDeviceNeedsUpdate = 0;
  // A thread that outlived its stop's limit is waited for again: two threads would share
  // the link, and its events are still its own.
  if (m_IoThread.m_pThread && m_IoThread.m_bStopAsked && !EndIoThread())
    return FALSE;
  if (!m_IoThread.m_pThread && CreateIoThread()) {
    ::SetEvent(m_IoThread.m_hEvents[g_bUpgradeMode ? IO_FIRMWARE : IO_NORMAL]);
    ResumeIoThread();
  }
  m_bConnected = 1;
  if (g_pAdvDlg)
    g_pAdvDlg->EnableFactoryButton(TRUE);
  return TRUE;
}

// TRUE once the thread has ended and its handle and events are closed. FALSE when it has
// not ended within the limit (logged): it is told to stop and keeps its handle and events,
// which it may still wait on, for a later stop or start to close.
BOOL CMVR512View::EndIoThread() {
  // A transaction in progress ends first, within its own limits. The thread may suspend
  // itself at any moment until it sees the exit event, so every round resumes it (a
  // thread that runs is not affected).
  m_IoThread.m_bStopAsked = 1;
  ::SetEvent(m_IoThread.m_hEvents[IO_EXIT]);
  const HANDLE hThread = m_IoThread.m_pThread;
  const DWORD dwLimit = m_IoThread.m_dwStopWaitMs;
  const DWORD dwStart = ::GetTickCount();
  while (::WaitForSingleObject(hThread, 0) == WAIT_TIMEOUT) {
    if (::GetTickCount() - dwStart >= dwLimit) {
      CWaitLimit::Hit("the I/O thread to end", dwLimit);
      return FALSE;
    }
    DWORD nCount;
    do
      nCount = ::ResumeThread(hThread);
    while (nCount > 1 && nCount != static_cast<DWORD>(-1));
    // The thread may be inside a SendMessage (WM_ROUTING_RECEIVED) to the view.
    WaitDeliveringSent(hThread, 50);
  }
  ::CloseHandle(m_IoThread.m_pThread);
  m_IoThread.m_pThread = nullptr;
  for (HANDLE &h : m_IoThread.m_hEvents) {
    ::CloseHandle(h);
    h = nullptr;
  }
  return TRUE;
}

BOOL CMVR512View::StopIoThread(BOOL bWaitAndReset) {
  if (!m_IoThread.m_pThread || EndIoThread())
    m_IoThread.m_bAlive = 0;
  if (!bWaitAndReset)
    return FALSE;
  m_IoThread.m_bRunning = 1;
  LinkState().SetUsbOpen(FALSE);
  m_bConnected = 0;
  ++m_nLinkGeneration;
  m_NetSocket.StartWatchdog();  // does nothing while its timer runs
  if (g_pAdvDlg)
    g_pAdvDlg->EnableFactoryButton(FALSE);
  return TRUE;
}

// ---- connecting -------------------------------------------------------------------------

// The link objects' wiring; the view's window exists.
void CMVR512View::InitLinks() {
  m_LinkTarget.SetWindow(m_hWnd);
  m_NetLink.SetOwner(&m_LinkTarget);
  m_NetSocket.SetNotifyTarget(&m_LinkTarget);
  m_NetLink.SetChangeSource([this]() -> CSendData * { return m_pKtvData ? m_pKtvData->SendNextChange() : nullptr; });
  m_NetLink.SetConnectedFlag(&m_bConnected);
  m_XferTarget.SetViewBar(&m_prgTransfer);
  m_Command.SetTransferProgress(&m_XferTarget);
  // The change scanner renames edited data "Custom" through the view.
  CKTV_Data::SetMsgTarget(&m_LinkTarget);
}

// The common steps once a USB device is open: a fresh queue, the handshake, the thread.
void CMVR512View::StartUsbExchange() {
  m_Command.ClearQueue();
  if (m_pKtvData)
    m_pKtvData->SetAllChanged(FALSE);
  m_nTransferCount = 0;
  m_bConnected = 1;
  LinkState().SetLink(KTV_LINK_USB, TRUE);
  {
    CSingleLock lock(&g_csSend, TRUE);
    RequestDeviceInfo(FALSE);
  }
  memset(g_byHidInReport, 0, sizeof(g_byHidInReport));
  ShowConnectionState(TRUE);
  StartIoThread();
}

// At start-up, and again when the firmware update dialog has closed: by then another
// path may have opened a link, which a second open here would take from under it.
LRESULT CMVR512View::OnAutoConnect(WPARAM, LPARAM) {
  if (!m_bConnected && LinkState().BeginConnect(KTV_LINK_USB)) {
    if (ConnectUsb())
      StartUsbExchange();
    else
      LinkState().FailConnect();
  }
  // A processor reachable over the network can be found later.
  m_NetSocket.StartWatchdog();
  return 0;
}

BOOL CMVR512View::ConnectUsb() {
  return m_pUsbLink ? m_pUsbLink->ConnectUsb() : FALSE;
}

BOOL CMVR512View::UsbTransact() {
  return m_pUsbLink ? m_pUsbLink->UsbTransact() : FALSE;
}

BOOL CMVR512View::DisconnectUsb() {
  if (m_pUsbLink)
    m_pUsbLink->DisconnectUsb();
  ResetLinkState();
  return TRUE;
}

// What every disconnect leaves behind: no link, nothing busy, nothing pending.
void CMVR512View::ResetLinkState() {
  m_bConnected = 0;
  EndFactoryResetWait();
  g_bBusy = 0;
  g_bDevOnline = 0;
  if (m_prgTransfer.GetSafeHwnd())
    m_prgTransfer.SetPos(0);
  if (m_edtPresetName.GetSafeHwnd())
    m_edtPresetName.SetWindowText("");
  if (m_pKtvData)
    m_pKtvData->SetAllChanged(FALSE);
  ShowConnectionState(FALSE);
  if (g_pDisplayDlg)
    g_pDisplayDlg->Hide();
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
}

void CMVR512View::DisconnectByLinkType() {
  switch (g_nLinkType) {
    case KTV_LINK_USB:
      DisconnectUsb();
      break;
    case KTV_LINK_NET:
      DisconnectNetwork();
      break;
    case KTV_LINK_SERIAL:
      DisconnectSerial();
      break;
    default:
      break;
  }
}

// ---- failures and closing -----------------------------------------------------------------

LRESULT CMVR512View::OnLinkFailed(WPARAM wParam, LPARAM) {
  // A later copy, or the failure of a link closed since (a new one may be up already).
  if (!IsSameLink(static_cast<int>(wParam)))
    return 0;
  StopIoThread(TRUE);
  if (g_bUpgradeMode) {
    LinkState().EndUpgrade();
    CUpgradeDlg::TransferEnded();
    TimedMessageBox(this, g_bChinese ? kFwFailCn : kFwFailEn, nullptr, MB_OK, 0, 2001);
    if (m_pCurHexUpTip && m_pCurHexUpTip->GetSafeHwnd())
      m_pCurHexUpTip->SetWindowText(g_bChinese ? kFwFailCn : kFwFailEn);
  }
  LinkState().EndUpgrade();
  g_bAwaitHello = 0;
  ShowLinkFailure();
  DisconnectByLinkType();
  m_Command.ClearQueue();
  return 0;
}

LRESULT CMVR512View::OnDeviceNeedsUpdate(WPARAM, LPARAM) {
  if (m_bConnected) {
    StopIoThread(TRUE);
    DisconnectByLinkType();
  }
  TimedMessageBox(this, g_bChinese ? kNeedsUpdateCn : kNeedsUpdateEn, nullptr, MB_OK, 0, 2001);
  return 0;
}

LRESULT CMVR512View::OnTransferProgress(WPARAM, LPARAM) {
  g_bBusy = 0;
  return 0;
}

BOOL CMVR512View::DropLink() {
  if (m_bConnected) {
    StopIoThread(TRUE);
    DisconnectByLinkType();
  }
  if (g_bUpgradeMode) {
    CUpgradeDlg::TransferEnded();
    TimedMessageBox(this, g_bChinese ? kFwFailCn : kFwFailEn, nullptr, MB_OK, 0, 2001);
  }
  return TRUE;
}

int CMVR512View::CloseLink() {
  if (m_bConnected) {
    StopIoThread(TRUE);
    DisconnectByLinkType();
  }
  return 0;
}

void CMVR512View::ShowLinkFailure(int nLinkType) {
  const CString *pText = nullptr;
  if (nLinkType == KTV_LINK_USB)
    pText = g_bChinese ? &g_strUsbFailCn : &g_strUsbFailEn;
  else if (nLinkType == KTV_LINK_NET)
    pText = g_bChinese ? &g_strWifiFailCn : &g_strWifiFailEn;
  if (pText)
    TimedMessageBox(this, pText->GetString(), nullptr, MB_OK, 0, 2000);
}

void CMVR512View::ShowUsbFailure() {
  if (!g_bUpgradeMode)
    TimedMessageBox(this, (g_bChinese ? g_strUsbFailCn : g_strUsbFailEn).GetString(), nullptr, MB_OK, 0, 2000);
}

void CMVR512View::ReconnectLink() {
  if (g_nLinkType == KTV_LINK_USB) {
    if (!ConnectUsb()) {
      LinkState().SetLink(KTV_LINK_NONE, FALSE);
      ShowLinkFailure(KTV_LINK_USB);
      return;
    }
    m_nTransferCount = 0;
    m_bConnected = 1;
    m_Command.SetOwner(&m_CommandTarget);
    {
      CSingleLock lock(&g_csSend, TRUE);
      RequestDeviceInfo(FALSE);
    }
    memset(g_byHidInReport, 0, sizeof(g_byHidInReport));
  } else if (g_nLinkType == KTV_LINK_NET) {
    ConnectNetwork();  // does nothing while a link type is set
  } else {
    return;
  }
  StartIoThread();
}

int CMVR512View::ToggleConnection() {
  OnConnectButton();
  return m_bConnected;
}

void CMVR512View::ShowConnectionState(BOOL bConnected) {
  if (!m_btnConnect.GetSafeHwnd())
    return;
  const UINT *ids = SkinIds(bConnected ? g_ConnectSkinOnline : g_ConnectSkinOffline, g_bChinese);
  m_btnConnect.SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
  if (bConnected) {
    m_stcLink.StopFlash();
    m_stcLink.SetText(g_bChinese ? g_strConnCn : g_strConnEn);
  } else {
    m_stcLink.StartFlash();
    m_stcLink.SetText(g_bChinese ? g_strNotConnCn : g_strNotConnEn);
  }
  m_stcLink.Invalidate();
}
