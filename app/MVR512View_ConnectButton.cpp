// The connect button (control 1413): closes the link that is up, or opens one. The
// network is offered once the watchdog has found the Wi-Fi module; the USB devices and
// their popups come from the USB link's code (while it is not wired there are none).
#include "app/MVR512View.h"

#include "app/TimedMessageBox.h"
#include "link/LinkGlobals.h"

namespace {
const DWORD kDisconnectPauseMs = 500;
const char kNoConnectionEn[] = "No connection can be opened";
const char kNoConnectionCn[] = "没有连接可以打开";
}  // namespace

void CMVR512View::OnConnectButton() {
  g_bAwaitHello = 0;
  if (m_bConnected) {
    StopIoThread(TRUE);
    ::Sleep(kDisconnectPauseMs);
    DisconnectByLinkType();
    return;
  }
  if (m_NetSocket.IsLinkUp()) {
    ConnectNetwork();
    return;
  }
  TimedMessageBox(this, g_bChinese ? kNoConnectionCn : kNoConnectionEn, nullptr, MB_OK, 0, 2000);
}
