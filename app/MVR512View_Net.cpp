// The network link of the main view: opening it when the watchdog has found the Wi-Fi
// module, closing it, the transaction forwarded to the link object on the I/O thread, a
// reconnect on request, and the result of the module's reset.
#include "app/MVR512View.h"

#include "app/DisplayDlg.h"
#include "model/PrivateMessages.h"
#include "controls/TimedMessageBox.h"
#include "legacy/Adv_Seting.h"
#include "framework/SingleLock.h"
#include "link/LinkGlobals.h"
#include "model/KTV_Data.h"

namespace {
const char kModuleDefaultAddr[] = "10.10.100.254";
const DWORD kNetReconnectPauseMs = 500;
const int kMaxReconnectTries = 3;
}  // namespace

// One connect at a time, whatever started it: the button, the watchdog's announce or a
// reconnect. A failed one leaves no link behind before its box shows.
BOOL CMVR512View::ConnectNetwork(BOOL bShowFailure) {
  if (!LinkState().BeginConnect(KTV_LINK_NET))
    return FALSE;
  if (!m_NetSocket.IsNetworkAvailable() || !m_NetSocket.Connect()) {
    LinkState().FailConnect();
    if (bShowFailure)
      TimedMessageBox(this, (g_bChinese ? g_strWifiFailCn : g_strWifiFailEn).GetString(), nullptr, MB_OK, 0, 2000);
    return FALSE;
  }
  g_nReconnectTries = 0;
  m_Command.SetOwner(&m_CommandTarget);
  m_Command.ClearQueue();
  if (m_pKtvData)
    m_pKtvData->SetAllChanged(FALSE);
  m_nTransferCount = 0;
  m_bConnected = 1;
  {
    CSingleLock lock(&g_csSend, TRUE);
    LinkState().SetLink(KTV_LINK_NET, TRUE);
    RequestDeviceInfo(FALSE);
  }
  StartIoThread();
  ShowConnectionState(TRUE);
  return TRUE;
}

// The caller has stopped the I/O thread.
BOOL CMVR512View::DisconnectNetwork() {
  m_NetSocket.Close();
  ResetLinkState();  // the link type with its open flag
  g_nNetLinkState[0] = g_nNetLinkState[1] = 0;
  return TRUE;
}

BOOL CMVR512View::NetTransact() {
  const BOOL bResult = m_NetLink.NetTransact();
  m_nNetRxLen = m_NetLink.GetRxLength();
  return bResult;
}

BOOL CMVR512View::NetSend() {
  return m_NetLink.NetSend();
}

BOOL CMVR512View::NetReceive() {
  const BOOL bResult = m_NetLink.NetReceive();
  m_nNetRxLen = m_NetLink.GetRxLength();
  return bResult;
}

BOOL CMVR512View::NetReconnect() {
  if (!m_NetLink.Reconnect(kNetReconnectPauseMs))
    return FALSE;
  if (g_pDisplayDlg)
    g_pDisplayDlg->Hide();
  return TRUE;
}

// A module that answers pings may not take connects yet (after a restart it starts its
// server last): the watchdog announces it again a few times, and only the last failure shows.
LRESULT CMVR512View::OnNetDeviceFound(WPARAM, LPARAM) {
  if (g_nLinkType != KTV_LINK_NONE)
    return 0;  // another link is open, or a connect is under way
  const BOOL bLastTry = !m_NetSocket.CanAnnounceAgain();
  if (ConnectNetwork(bLastTry))
    PostMessage(WM_NET_CONNECTED, 0, 0);
  else if (!bLastTry)
    m_NetSocket.AnnounceAgain();
  return 0;
}

LRESULT CMVR512View::OnNetConnected(WPARAM, LPARAM) {
  m_NetSocket.StopWatchdog(TRUE);
  return 0;
}

LRESULT CMVR512View::OnNetReconnect(WPARAM, LPARAM) {
  if (++g_nReconnectTries < kMaxReconnectTries && NetReconnect()) {
    m_Command.ResetReceive();
    StartIoThread();
    return 0;
  }
  StopIoThread(TRUE);
  const int nLinkType = g_nLinkType;  // the failure text names the link that failed
  DisconnectNetwork();
  g_nReconnectTries = 0;
  ShowLinkFailure(nLinkType);
  return 0;
}

LRESULT CMVR512View::OnWifiResetResult(WPARAM, LPARAM lParam) {
  if (g_nLinkType == KTV_LINK_USB) {
    g_bBusy = 0;
    if (lParam) {
      TimedMessageBox(this, (g_bChinese ? g_strWifiResetOkCn : g_strWifiResetOkEn).GetString(), nullptr, MB_OK, 0,
                      2000);
      if (g_pAdvDlg) {
        g_strDevAddr = kModuleDefaultAddr;
        g_nNetPort = NET_DEFAULT_PORT;
        g_pAdvDlg->ShowNetSettings();
      }
    } else {
      TimedMessageBox(this, (g_bChinese ? g_strWifiResetFailCn : g_strWifiResetFailEn).GetString(), nullptr, MB_OK,
                      0, 2000);
    }
  } else if (g_nLinkType == KTV_LINK_NET) {
    g_strDevAddr = kModuleDefaultAddr;
    g_nNetPort = NET_DEFAULT_PORT;
    OnConnectButton();  // closes the link
    m_NetSocket.SetLinkUp(0);
    if (g_pAdvDlg)
      g_pAdvDlg->ShowNetSettings();
    TimedMessageBox(this, (g_bChinese ? g_strWifiFailCn : g_strWifiFailEn).GetString(), nullptr, MB_OK, 0, 2000);
  }
  return 0;
}
