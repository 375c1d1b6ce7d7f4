// The view's USB HID link: its members forward to the link object (CUsbHidLink), which
// holds the device handle, the discovery and the in-use list. The view adds what only it
// knows: its window for the notifications, its connected flag, the change scanner, and
// its own state when a link closes.
#include "app/MVR512View.h"

#include <cstring>

#include "app/AppRegistry.h"
#include "model/PrivateMessages.h"
#include "link/LinkGlobals.h"
#include "model/KTV_Data.h"

// The in-use list lives beside the program's other settings.
CString CMVR512View::UsbInUseKey() {
  CString strKey;
  strKey.Format("Software\\%s\\USB", CAppRegistry::ProgramKeyName());
  return strKey;
}

// The link's wiring; the view's window exists. Called once while the view is set up.
void CMVR512View::InitUsbLink() {
  m_UsbTarget.SetWindow(m_hWnd);
  m_UsbLink.SetOwner(&m_UsbTarget);
  m_UsbLink.SetChangeSource([this]() -> CSendData * { return m_pKtvData ? m_pKtvData->SendNextChange() : nullptr; });
  m_UsbLink.SetConnectedFlag(&m_bConnected);
  m_pUsbLink = &m_UsbLink;
  RegisterHidNotification();
}

void CMVR512View::CreateUsbRegistry() { m_UsbLink.CreateUsbRegistry(); }
void CMVR512View::ResetUsbRegistry() { m_UsbLink.ResetUsbRegistry(); }
BOOL CMVR512View::FindHidDevices() { return m_UsbLink.FindHidDevices(); }
BOOL CMVR512View::IsUsbPathFree(const char *pszPath) { return m_UsbLink.IsUsbPathFree(pszPath); }
BOOL CMVR512View::ChooseFreeHidPath() { return m_UsbLink.ChooseFreeHidPath(); }
BOOL CMVR512View::OpenHidDevice() { return m_UsbLink.OpenHidDevice(); }
void CMVR512View::RegisterUsbPath() { m_UsbLink.RegisterUsbPath(); }
void CMVR512View::UnregisterUsbPath() { m_UsbLink.UnregisterUsbPath(); }
BOOL CMVR512View::ReopenUsb() { return m_UsbLink.ReopenUsb(); }
BOOL CMVR512View::UsbWrite() { return m_UsbLink.UsbWrite(); }
BOOL CMVR512View::UsbRead() { return m_UsbLink.UsbRead(); }
BOOL CMVR512View::FeedUsbReport(int nLength) { return m_UsbLink.FeedUsbReport(nLength); }
void CMVR512View::RegisterHidNotification() { m_UsbLink.RegisterHidNotification(m_hWnd); }

// Nothing in the program posts it; it reconnects the USB link and restarts the thread.
// The thread leaves first: the handle it uses is closed here. A link that was up and
// does not come back ends as a failed link does.
LRESULT CMVR512View::OnUsbReopen(WPARAM, LPARAM) {
  StopIoThread(FALSE);
  if (ReopenUsb())
    StartIoThread();
  else if (m_bConnected)
    m_UsbTarget.PostMsg(WM_LINK_FAILED, 0, 0);
  return 0;
}

// Open one device and start the exchange with it (hello and version first).
BOOL CMVR512View::ConnectUsbPath(const char *pszPath) {
  if (!IsUsbPathFree(pszPath) || !LinkState().BeginConnect(KTV_LINK_USB))
    return FALSE;
  if (!m_UsbLink.OpenUsbPath(pszPath)) {
    LinkState().FailConnect();
    return FALSE;
  }
  StartUsbExchange();
  return TRUE;
}
