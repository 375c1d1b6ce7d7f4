#include "link/win/UsbHidLink.h"

#include <cstddef>
#include <cwchar>

#include <dbt.h>
extern "C" {  // this header has no C++ linkage block of its own
#include <hidsdi.h>
}

#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "framework/TextConv.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "framework/MsgTarget.h"
#include "link/win/HidDeviceEnum.h"

const USB_TIME_LIMITS g_UsbTimeLimits = {2000, 3.0, 50000, 50.0};

CUsbHidLink::CUsbHidLink(CKTVCommand &engine, CHidDeviceEnum &devices, const char *pszRegKey)
    : m_Command(engine), m_Devices(devices), m_InUse(pszRegKey), m_Limits(g_UsbTimeLimits) {}

CUsbHidLink::~CUsbHidLink() {
  if (m_hNotify) UnregisterDeviceNotification(m_hNotify);
  CloseHandleAndReports();
}

// ---- In-use list ------------------------------------------------------------------------------

void CUsbHidLink::CreateUsbRegistry() { m_InUse.Create(); }
void CUsbHidLink::ResetUsbRegistry() { m_InUse.Reset(); }
BOOL CUsbHidLink::IsUsbPathFree(const char *pszPath) { return m_InUse.IsFree(pszPath); }

void CUsbHidLink::RegisterUsbPath() {
  const CString strPath = HidPath();
  if (!strPath.IsEmpty()) m_InUse.Register(strPath);
}

void CUsbHidLink::UnregisterUsbPath() {
  const CString strPath = HidPath();
  if (!strPath.IsEmpty()) m_InUse.Unregister(strPath);
}

// The update's I/O thread reopens its device while the removal handler reads the path.
CString CUsbHidLink::HidPath() {
  CSingleLock lock(&m_csPath, TRUE);
  return g_strHidPath;
}

void CUsbHidLink::SetHidPath(const char *pszPath) {
  CSingleLock lock(&m_csPath, TRUE);
  g_strHidPath = pszPath ? pszPath : "";
}

// ---- Discovery --------------------------------------------------------------------------------

BOOL CUsbHidLink::IsProcessor(const char *pszPath) {
  HID_IDENTITY id;
  return m_Devices.GetIdentity(pszPath, id) && id.wVendorId == KTV_USB_VENDOR_ID &&
         id.wProductId == KTV_USB_PRODUCT_ID && id.wVersion == KTV_USB_VERSION;
}

// The scan fills a list of its own: the handle of an open link is never touched.
BOOL CUsbHidLink::FindHidDevices() {
  CStringArray arrInterfaces, arrFound;
  BOOL bComplete = m_Devices.ListInterfaces(arrInterfaces);
  if (!bComplete) {
    g_arrHidPaths.RemoveAll();
    return FALSE;
  }
  for (int i = 0; i < arrInterfaces.GetSize(); ++i)
    if (IsProcessor(arrInterfaces[i])) arrFound.Add(arrInterfaces[i]);
  g_arrHidPaths.Copy(arrFound);
  if (arrFound.GetSize() > 0) return TRUE;
  // No processor attached: entries left by copies that ended without cleaning up go.
  ResetUsbRegistry();
  LinkState().SetUsbOpen(FALSE);
  return FALSE;
}

BOOL CUsbHidLink::ChooseFreeHidPath() {
  const CString strPath = HidPath();
  if (!strPath.IsEmpty() && IsUsbPathFree(strPath)) return TRUE;
  if (!FindHidDevices()) return FALSE;
  for (int i = 0; i < g_arrHidPaths.GetSize(); ++i) {
    if (IsUsbPathFree(g_arrHidPaths[i])) {
      SetHidPath(g_arrHidPaths[i]);
      return TRUE;
    }
  }
  SetHidPath("");
  return FALSE;
}

// ---- Opening and closing ----------------------------------------------------------------------

BOOL CUsbHidLink::TryOpen(const char *pszPath, BOOL bReopen) {
  // Share mode 0: a device that another copy holds does not open a second time.
  HANDLE h = CreateFileW(Utf8ToWide(pszPath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OVERLAPPED, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  {
    CSingleLock lock(&m_csHandle, TRUE);
    m_hHidRead = m_hHidWrite = h;
    m_bReopened = bReopen;
  }
  Purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
  if (bReopen)
    LinkState().ReopenUsb();
  else
    LinkState().SetUsbOpen(TRUE);
  RegisterUsbPath();
  if (!m_pConnected || !*m_pConnected) g_nReconnectTries = 0;
  return TRUE;
}

BOOL CUsbHidLink::OpenHidDevice(BOOL bReopen) {
  const CString strPath = HidPath();
  if (strPath.IsEmpty()) return FALSE;
  if (IsHandleOpen()) CloseHandleAndReports();  // never leak the handle of an earlier open
  return TryOpen(strPath, bReopen);
}

// The in-use list only orders the choice: free paths first, then paths registered by
// copies that may have ended without cleaning up. The exclusive open decides, and a
// stale entry is written again by the copy that now holds the device.
BOOL CUsbHidLink::ConnectUsb() {
  BOOL bOpened = ChooseFreeHidPath() && OpenHidDevice();
  for (int pass = 0; pass < 2 && !bOpened; ++pass) {
    for (int i = 0; i < g_arrHidPaths.GetSize() && !bOpened; ++i) {
      CString strPath = g_arrHidPaths[i];
      if (IsUsbPathFree(strPath) != (pass == 0)) continue;
      SetHidPath(strPath);
      bOpened = OpenHidDevice();
    }
  }
  if (!bOpened) {
    SetHidPath("");
    return FALSE;
  }
  LinkState().SetLink(KTV_LINK_USB, TRUE);
  return TRUE;
}

BOOL CUsbHidLink::OpenUsbPath(const char *pszPath, BOOL bReopen) {
  SetHidPath(pszPath);
  return OpenHidDevice(bReopen);
}

void CUsbHidLink::CloseHandleAndReports() {
  if (!IsHandleOpen()) return;
  {
    CSingleLock lock(&m_csHandle, TRUE);
    CloseHandle(m_hHidRead);
    m_hHidRead = m_hHidWrite = INVALID_HANDLE_VALUE;
    m_bReopened = FALSE;
  }
  memset(g_byHidOutReport, 0, sizeof(g_byHidOutReport));
  memset(g_byHidInReport, 0, sizeof(g_byHidInReport));
}

// g_strHidPath is kept, so the next ConnectUsb tries the same device first.
BOOL CUsbHidLink::DisconnectUsb() {
  CloseHandleAndReports();
  UnregisterUsbPath();
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  return TRUE;
}

BOOL CUsbHidLink::ReopenUsb() {
  CloseHandleAndReports();
  return ConnectUsb();
}

void CUsbHidLink::Purge(DWORD dwFlags) {
  // A HID device keeps no such buffers; the call may fail and nothing depends on it.
  if (IsHandleOpen()) PurgeComm(m_hHidRead, dwFlags);
}

void CUsbHidLink::PostLinkFailed() {
  if (m_pOwner) m_pOwner->PostMsg(WM_LINK_FAILED, 0, 0);
}

// ---- Device notifications ---------------------------------------------------------------------

HANDLE CUsbHidLink::RegisterHidNotification(HWND hWnd) {
  DEV_BROADCAST_DEVICEINTERFACE_W filter;
  memset(&filter, 0, sizeof(filter));
  filter.dbcc_size = sizeof(filter);
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  HidD_GetHidGuid(&filter.dbcc_classguid);
  if (m_hNotify) UnregisterDeviceNotification(m_hNotify);
  m_hNotify = RegisterDeviceNotificationW(hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  return m_hNotify;
}

BOOL CUsbHidLink::GetNotificationPath(LPARAM lParam, CString &strPath) {
  strPath.Empty();
  const auto *pHdr = reinterpret_cast<const DEV_BROADCAST_HDR *>(lParam);
  if (!pHdr || pHdr->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) return FALSE;
  const size_t nNameOfs = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
  if (pHdr->dbch_size <= nNameOfs) return FALSE;
  const auto *pIface = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W *>(pHdr);
  size_t nMax = (pHdr->dbch_size - nNameOfs) / sizeof(wchar_t);
  strPath = WideToUtf8(pIface->dbcc_name, wcsnlen(pIface->dbcc_name, nMax));
  return TRUE;
}

// Only a processor is connected, and only while no link is up.
USB_CHANGE_ACTION CUsbHidLink::OnDeviceArrival(const char *pszPath, BOOL bConnected) {
  if (g_nLinkType != KTV_LINK_NONE || bConnected || g_bUpgradePolling) return USB_CHANGE_NONE;
  return IsProcessor(pszPath) ? USB_CHANGE_CONNECT : USB_CHANGE_NONE;
}

// Another device leaving (a mouse) never disturbs an open link. The decision reads the
// link type with the open flag, which the update's I/O thread may clear meanwhile; after
// HEXApply the processor restarts into its loader and the update reconnects.
USB_CHANGE_ACTION CUsbHidLink::OnDeviceRemoval(const char *pszPath, BOOL bConnected) {
  const CString strOpen = HidPath();
  if (!strOpen.IsEmpty() && strOpen.CompareNoCase(pszPath) == 0) {
    if (ReopenedDeviceAnswers()) return USB_CHANGE_NONE;
    switch (LinkState().TakeUsbRemoval(bConnected, KTV_FW_HEX_APPLY, KTV_FW_HEX_WAKE)) {
      case USB_REMOVAL_IGNORED: return USB_CHANGE_NONE;
      case USB_REMOVAL_RESTART: return USB_CHANGE_KEEP_LINK;
      case USB_REMOVAL_LOST: return USB_CHANGE_DROP_LINK;
      case USB_REMOVAL_NOT_LINKED: break;
    }
  }
  if (IsHandleOpen()) return USB_CHANGE_NONE;
  FindHidDevices();
  return USB_CHANGE_RESCANNED;
}

// The processor restarted at the apply leaves and comes back on the same path, and the
// notice of its leaving may come after the update has opened it again: while the
// reopened handle still answers, the notice names the device that left before it.
BOOL CUsbHidLink::ReopenedDeviceAnswers() {
  CSingleLock lock(&m_csHandle, TRUE);
  return m_bReopened && IsHandleOpen() && m_Devices.HandleAnswers(m_hHidRead);
}

void CUsbHidLink::FinishRemoval() {
  UnregisterUsbPath();
  FindHidDevices();
  LinkState().EndUpgrade();
  SetHidPath("");
}
