// The firmware update as the view runs it: loading the image, opening the link for the
// transfer (USB on one device path, or the network), the transfer steps of the device
// I/O thread, the reconnect of the update dialog's poll, cancel, and completion.
#include "app/MVR512View.h"

#include "model/PrivateMessages.h"
#include "controls/TimedMessageBox.h"
#include "app/UpgradeDlg.h"
#include "framework/win/CmdUI.h"
#include "framework/win/FileDialog.h"
#include "framework/SingleLock.h"
#include "link/LinkGlobals.h"

namespace {

const char kFileErrorEn[] = "Update file error!";
const char kFileErrorCn[] = "更新文件错误!";
const char kDoneEn[] = "Update successfully";
const char kDoneCn[] = "更新完成";
const char kUnconfirmedEn[] = "Update sent, not confirmed";
const char kUnconfirmedCn[] = "更新已发送，未确认";
const char kFailedEn[] = "The firmware update failed";
const char kFailedCn[] = "固件更新失败";
const char kFailedBangEn[] = "The firmware update failed!";
const char kFailedBangCn[] = "固件更新失败!";
const char kConnUsbEn[] = "Connected Usb";
const char kConnUsbCn[] = "连接Usb";
const char kConnNetEn[] = "Connected NetWork";
const char kConnNetCn[] = "连接网络";

enum { IO_EXIT_EVENT };  // the first of the I/O thread's events

const char *Text(const char *pszEn, const char *pszCn) { return g_bChinese ? pszCn : pszEn; }

}  // namespace

// The transfer steps of both links, wired once the view's window exists.
void CMVR512View::InitUpgradeLinks() {
  m_fnUsbUpgradeStep = [this]() { return m_UsbUpgrade.UsbUpgradeTransact(); };
  m_fnNetUpgradeStep = [this]() { return m_NetUpgrade.NetUpgradeTransact(); };
  auto pause = [this](DWORD dwMs) {
    HANDLE hExit = m_IoThread.m_hEvents[IO_EXIT_EVENT];
    if (!hExit) {
      ::Sleep(dwMs);
      return true;
    }
    return ::WaitForSingleObject(hExit, dwMs) == WAIT_TIMEOUT;
  };
  m_UsbUpgrade.SetOwner(&m_LinkTarget);
  m_UsbUpgrade.SetPause(pause);
  m_NetUpgrade.SetOwner(&m_LinkTarget);
  m_NetUpgrade.SetPause(pause);
}

// The update dialog's bar and status line (null when it closes).
void CMVR512View::SetUpgradeTargets(CProgressTarget *pProgress, CStatusTextTarget *pTip) {
  CSingleLock lock(&g_csUpgradeTargets, TRUE);
  m_Command.SetUpgradeProgress(pProgress, pTip);
  m_UsbUpgrade.SetStatusText(pTip);
  m_NetUpgrade.SetStatusText(pTip);
  m_pUpgradeTip = pTip;
}

void CMVR512View::SetUpgradeStatus(const char *pszEn, const char *pszCn) {
  if (m_pUpgradeTip)
    m_pUpgradeTip->SetStatusText(Text(pszEn, pszCn));
}

BOOL CMVR512View::LoadFirmwareImage() {
  const CFirmwareImage::LoadResult r = m_FwImage.LoadFile(g_strFwPath);
  if (r == CFirmwareImage::FW_LOADED)
    return TRUE;
  if (r == CFirmwareImage::FW_CANNOT_OPEN)
    g_strFwPath.Empty();
  TimedMessageBox(this, Text(kFileErrorEn, kFileErrorCn), nullptr, MB_OK, 0, g_bChinese ? -2 : -3);
  return FALSE;
}

BOOL CMVR512View::ChooseFirmwareFile() {
  CFileDialog dlg(TRUE, g_strFwExt, nullptr,
                  OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, g_strFwFilter, this);
  dlg.SetInitialDir(m_szFolder);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  g_strFwPath = dlg.GetPathName();
  if (dlg.GetFileExt() != "bin")
    return FALSE;
  lstrcpynA(m_szFolder, dlg.GetFolderPath().GetString(), MAX_PATH);
  SaveUserSettings();
  return TRUE;
}

// Common to both openers once the link is open: a fresh queue, firmware mode, the thread.
void CMVR512View::StartUpgradeTransfer() {
  m_Command.SetOwner(&m_CommandTarget);
  m_Command.ClearQueue();
  LinkState().BeginUpgrade();
  StartIoThread();
}

BOOL CMVR512View::OpenUsbForUpgrade(const char *pszPath) {
  if (!IsUsbPathFree(pszPath) || !m_UsbLink.OpenUsbPath(pszPath))
    return FALSE;
  m_UsbUpgrade.Begin(pszPath);
  StartUpgradeTransfer();
  return TRUE;
}

BOOL CMVR512View::OpenNetForUpgrade() {
  if (!m_NetSocket.IsLinkUp() || !m_NetSocket.Connect())
    return FALSE;
  StartNetUpgradeTransfer();
  return TRUE;
}

void CMVR512View::StartNetUpgradeTransfer() {
  m_NetUpgrade.Begin();
  LinkState().SetLink(KTV_LINK_NET, TRUE);
  StartUpgradeTransfer();
}

// Poll thread: a ping and a connect may take seconds, which the windows never wait for.
// The socket is touched by nobody else meanwhile: no link is open while the poll runs.
BOOL CMVR512View::ConnectForUpgradePoll() {
  if (g_nLinkType != KTV_LINK_NET || !g_bUpgradePolling)
    return FALSE;
  return m_NetSocket.IsLinkUp() && m_NetSocket.Connect();
}

void CMVR512View::InterruptUpgradePoll(BOOL bOn) {
  m_NetSocket.InterruptConnect(bOn);
}

// The poll's attempts, on the user-interface thread; the network's connect has run on
// the poll thread before (bNetOpened). Over USB only the device the update started on is
// taken: another processor on the bus is never updated in its place.
BOOL CMVR512View::ReconnectForUpgrade(BOOL bQuiet, BOOL bNetOpened) {
  switch (g_nLinkType) {
    case KTV_LINK_USB:
      if (!m_UsbUpgrade.GetPath().IsEmpty() && OpenUsbForUpgrade(m_UsbUpgrade.GetPath()))
        return TRUE;
      if (bQuiet) {
        SetUpgradeStatus(kConnUsbEn, kConnUsbCn);
        return FALSE;
      }
      LinkState().AbandonUpgrade();  // nothing is open
      ShowUsbConnectFailure();
      m_Command.ClearQueue();
      if (m_pUpgradeTip)
        TimedMessageBox(this, Text(kFailedBangEn, kFailedBangCn), nullptr, MB_OK, 0, 2001);
      return FALSE;
    case KTV_LINK_NET:
      if (bNetOpened) {
        StartNetUpgradeTransfer();
        return TRUE;
      }
      if (bQuiet) {
        SetUpgradeStatus(kConnNetEn, kConnNetCn);
        return FALSE;
      }
      LinkState().AbandonUpgrade();
      m_Command.ClearQueue();
      SetUpgradeStatus(kFailedEn, kFailedCn);
      PostMessage(WM_UPGRADE_RECONNECT_FAILED, 0, 0);
      return FALSE;
    default:
      return FALSE;
  }
}

LRESULT CMVR512View::OnUpgradeReconnectFailed(WPARAM, LPARAM) {
  TimedMessageBox(this, (g_bChinese ? g_strWifiFailCn : g_strWifiFailEn).GetString(), nullptr, MB_OK, 0, 2000);
  TimedMessageBox(this, Text(kFailedEn, kFailedCn), nullptr, MB_OK, 0, 2001);
  return 0;
}

void CMVR512View::CancelUpgradeLink() {
  if (m_bConnected) {
    StopIoThread(TRUE);
    DisconnectByLinkType();
  }
  // Nothing of the update, its cancel included, stays set while the box shows: a link
  // opened meanwhile runs as any other.
  LinkState().EndUpgrade();
  TimedMessageBox(this, Text(kFailedBangEn, kFailedBangCn), nullptr, MB_OK, 0, 2001);
}

// wParam 1: HEXEnd went out over the network and no reply came.
LRESULT CMVR512View::OnFirmwareUpdateDone(WPARAM wParam, LPARAM lParam) {
  if (lParam != KTV_FW_HEX_END)
    return 0;
  CUpgradeDlg::TransferEnded();
  StopIoThread(TRUE);
  LinkState().EndUpgrade();
  const int nLinkType = g_nLinkType;
  DisconnectByLinkType();
  // The module restarts with the processor: the watchdog finds it again and, 5 s after
  // it answers, the program connects as it does after start-up.
  if (nLinkType == KTV_LINK_NET)
    m_NetSocket.Rediscover();
  ShowUpgradeBarFull();
  if (wParam == 1)
    TimedMessageBox(this, Text(kUnconfirmedEn, kUnconfirmedCn), nullptr, MB_OK, 0, 2000);
  else
    TimedMessageBox(this, Text(kDoneEn, kDoneCn), nullptr, MB_OK, 0, 2000);
  return 0;
}

// The workers' positions reach the bar by posted messages, which may still wait behind
// the ones before them: the user sees the bar full before the message says it is done.
void CMVR512View::ShowUpgradeBarFull() {
  if (!g_pUpgradeProgress || !g_pUpgradeProgress->GetSafeHwnd())
    return;
  g_pUpgradeProgress->ShowPosNow(g_pUpgradeProgress->GetUpper());
}

// However the dialog ended (done, failed, cancelled, closed), it leaves no link of its own
// behind, and where it took the user's link away the program connects again by itself as
// it does after start-up.
void CMVR512View::ReconnectAfterUpgrade() {
  if (m_bConnected)
    return;  // the watchdog found the module again while the dialog was open
  m_NetSocket.Close();  // a poll's connect that no transfer took over
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  m_NetSocket.Rediscover();
  PostMessage(WM_AUTO_CONNECT, 0, 0);
}

// Command 727, run once when the item is chosen.
void CMVR512View::OnUpdateFirmware(CCmdUI *) {
  CUpgradeDlg dlg;
  LinkState().SetUpgradePolling(FALSE);
  dlg.DoModal();
  g_pUpgradeProgress = nullptr;
  m_pCurHexUpTip = nullptr;
  LinkState().EndUpgrade();
  if (dlg.TookLink())
    ReconnectAfterUpgrade();  // otherwise the link stays as the user left it
}
