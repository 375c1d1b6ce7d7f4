// Choosing a link: the connect button's offer of the free USB processors and the
// network, its popups, the connection menu's items, and the USB devices that arrive or
// leave while the program runs.
#include "app/MVR512View.h"

#include <dbt.h>

#include "controls/TimedMessageBox.h"
#include "link/LinkGlobals.h"
#include "link/win/UsbHidLink.h"
#include "model/Globals.h"
#include "res/resource.h"

namespace {

const UINT kUsbItemFirst = ID_USB_PORT_FIRST;  // popup item of USB entry i: 6600 + i
const UINT kUsbItemLast = ID_USB_PORT_LAST;
const UINT kConnectUsbItem = ID_LINK_MENU_USB;
const UINT kConnectNetItem = ID_LINK_MENU_NETWORK;
const int kPopupGap = 2;  // below the connect button
const char kNoConnectionEn[] = "No connection can be opened";
const char kNoConnectionCn[] = "没有连接可以打开";

}  // namespace

// Without a link: offer what can be opened. USB entries are the processors found now
// that no running copy holds; the network counts once the watchdog has found the module.
void CMVR512View::OfferConnections() {
  g_arrUsbItems.RemoveAll();
  FindHidDevices();
  for (int i = 0; i < g_arrHidPaths.GetSize(); ++i) {
    if (IsUsbPathFree(g_arrHidPaths[i]))
      g_arrUsbItems.Add(g_arrHidPaths[i]);
  }
  const int nUsb = static_cast<int>(g_arrUsbItems.GetSize());
  const BOOL bNet = m_NetSocket.IsLinkUp() ? TRUE : FALSE;
  if (nUsb == 1 && bNet) {
    if (CMenu *pPopup = m_LinkMenu.GetSubMenu(0)) {
      pPopup->ModifyMenu(kConnectNetItem, MF_BYCOMMAND | MF_STRING, kConnectNetItem, g_strWifi);
      TrackConnectPopup(pPopup);
    }
  } else if (nUsb > 1) {
    ShowUsbPopup(bNet);
  } else if (nUsb == 1) {
    if (!ConnectUsbPath(g_arrUsbItems[0]))
      ShowUsbConnectFailure();
  } else if (bNet) {
    ConnectNetwork();
  } else if (!ConnectListedProcessor()) {
    TimedMessageBox(this, g_bChinese ? kNoConnectionCn : kNoConnectionEn, nullptr, MB_OK, 0, 2000);
  }
}

// Every processor found is in the in-use list. An entry left by a copy that ended
// without cleaning up must not lock its processor away: the exclusive open decides, and
// it fails only where another copy really holds the device.
BOOL CMVR512View::ConnectListedProcessor() {
  if (g_arrHidPaths.GetSize() == 0 || !LinkState().BeginConnect(KTV_LINK_USB))
    return FALSE;
  if (!ConnectUsb()) {
    LinkState().FailConnect();
    return FALSE;
  }
  StartUsbExchange();
  return TRUE;
}

// "USB1", "USB2"... for the free processors, then the network address when it is there.
void CMVR512View::ShowUsbPopup(BOOL bWithNetwork) {
  CMenu menu;
  if (!menu.CreatePopupMenu())
    return;
  const int nCount = static_cast<int>(g_arrUsbItems.GetSize());
  for (int i = 0; i < nCount && kUsbItemFirst + i <= kUsbItemLast; ++i) {
    CString strText;
    strText.Format("USB%d", i + 1);
    menu.AppendMenu(MF_STRING, kUsbItemFirst + i, strText);
  }
  if (bWithNetwork)
    menu.AppendMenu(MF_STRING, kConnectNetItem, g_strDevAddr);
  TrackConnectPopup(&menu);
  menu.DestroyMenu();
}

// At the button's left edge, just below it; the chosen command comes as WM_COMMAND.
void CMVR512View::TrackConnectPopup(CMenu *pPopup) {
  CRect rc;
  m_btnConnect.GetWindowRect(&rc);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + kPopupGap, this);
}

void CMVR512View::ShowUsbConnectFailure() {
  TimedMessageBox(this, (g_bChinese ? g_strUsbFailCn : g_strUsbFailEn).GetString(), nullptr, MB_OK, 0, 2000);
}

void CMVR512View::OnUsbMenuItem(UINT nID) {
  const int nIndex = static_cast<int>(nID) - static_cast<int>(kUsbItemFirst);
  if (nIndex < 0 || nIndex >= static_cast<int>(g_arrUsbItems.GetSize()))
    return;  // the list changed under the popup
  if (!ConnectUsbPath(g_arrUsbItems[nIndex]))
    ShowUsbConnectFailure();
}

// Command 732: the first free processor.
void CMVR512View::OnConnectUsbItem() {
  if (m_bConnected || !LinkState().BeginConnect(KTV_LINK_USB))
    return;
  if (ConnectUsb()) {
    StartUsbExchange();
    return;
  }
  LinkState().FailConnect();
  ShowUsbConnectFailure();
}

void CMVR512View::OnConnectNetworkItem() {
  ConnectNetwork();
}

// HID interfaces that arrive or leave. A processor that arrives while no link is up is
// connected; the open processor leaving drops the link; another device leaving never
// touches an open link.
LRESULT CMVR512View::OnDeviceChange(WPARAM wParam, LPARAM lParam) {
  CString strPath;
  if (wParam != DBT_DEVICEARRIVAL && wParam != DBT_DEVICEREMOVECOMPLETE)
    return TRUE;
  if (!CUsbHidLink::GetNotificationPath(lParam, strPath))
    return TRUE;
  if (wParam == DBT_DEVICEARRIVAL) {
    if (m_UsbLink.OnDeviceArrival(strPath, m_bConnected) == USB_CHANGE_CONNECT)
      ConnectUsbPath(strPath);
    return TRUE;
  }
  if (m_UsbLink.OnDeviceRemoval(strPath, m_bConnected) == USB_CHANGE_DROP_LINK) {
    DropLink();
    if (!m_bFactoryResetRestart)  // a processor restarting after a reset has not failed
      ShowUsbFailure();
    m_UsbLink.FinishRemoval();
  }
  return TRUE;
}
