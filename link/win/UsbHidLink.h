// The USB HID link to the processor: discovery among the HID interfaces, the registry
// list of devices that running copies hold, the exclusive overlapped open, and the
// transaction of the device I/O thread (the head request out as 65-byte output reports,
// the reply in from input reports, within the time limits per report and per
// transaction). The main view owns one and forwards its link members to it.
//
// State shared with the rest of the program stays in the program's globals:
// g_arrHidPaths, g_strHidPath, g_bUsbOpen, g_byHidInReport (read by the engine),
// g_nLinkType. The device handle is this object's own.
//
// Threads: discovery, opening, closing and the device-change decisions run on the
// user-interface thread; UsbWrite, UsbRead and UsbTransact on the I/O thread. The
// user-interface thread closes the handle only after the I/O thread has left.
#pragma once
#include <atomic>
#include <functional>

#include "framework/CriticalSection.h"
#include "framework/String.h"
#include "framework/WinTypes.h"
#include "link/win/UsbInUseList.h"

class CKTVCommand;
class CMsgTarget;
class CSendData;
class CHidDeviceEnum;

// The processor's HID identity.
#define KTV_USB_VENDOR_ID 0x0483
#define KTV_USB_PRODUCT_ID 0x5750
#define KTV_USB_VERSION 0x0200

// Time limits of one transaction. A limit is exceeded when the elapsed time is strictly
// greater. Report-flagged requests (the Wi-Fi module reset) take the long ones.
struct USB_TIME_LIMITS {
  DWORD dwReportMs;        // wait for one input report (and for one output report to go)
  double dTransactionSec;  // from the transaction start to a complete accepted reply
  DWORD dwLongReportMs;
  double dLongTransactionSec;
};
extern const USB_TIME_LIMITS g_UsbTimeLimits;  // 2000 ms, 3 s; 50000 ms, 50 s

// What the view does about a device notification.
enum USB_CHANGE_ACTION {
  USB_CHANGE_NONE,        // nothing to do
  USB_CHANGE_CONNECT,     // a processor arrived and no link is up: ConnectUsbPath with it
  USB_CHANGE_RESCANNED,   // another device left while no link was open; the list is new
  USB_CHANGE_KEEP_LINK,   // the open device left during the firmware apply step; the update reconnects
  USB_CHANGE_DROP_LINK,   // the open device left: drop the link, tell the user, then FinishRemoval
};

class CUsbHidLink {
public:
  CUsbHidLink(CKTVCommand &engine, CHidDeviceEnum &devices, const char *pszRegKey = g_pszUsbRegKey);
  ~CUsbHidLink();
  CUsbHidLink(const CUsbHidLink &) = delete;
  CUsbHidLink &operator=(const CUsbHidLink &) = delete;

  // Wiring (set before the link opens).
  void SetOwner(CMsgTarget *pOwner) { m_pOwner = pOwner; }  // receives WM_LINK_FAILED
  // The change scanner: the next request to send when the queue is empty (or null).
  void SetChangeSource(std::function<CSendData *()> fn) { m_fnNextChange = std::move(fn); }
  // The view's connected flag, read when a device opens.
  void SetConnectedFlag(const std::atomic<int> *pConnected) { m_pConnected = pConnected; }
  void SetTimeLimits(const USB_TIME_LIMITS &limits) { m_Limits = limits; }

  // ---- User-interface thread ----
  void CreateUsbRegistry();
  void ResetUsbRegistry();
  BOOL FindHidDevices();
  BOOL IsUsbPathFree(const char *pszPath);
  BOOL ChooseFreeHidPath();
  BOOL OpenHidDevice(BOOL bReopen = FALSE);
  BOOL ConnectUsb();
  // The USB part of starting a link on one path; bReopen: the update takes its device
  // back after the apply, whose removal notice may still come.
  BOOL OpenUsbPath(const char *pszPath, BOOL bReopen = FALSE);
  void RegisterUsbPath();
  void UnregisterUsbPath();
  BOOL DisconnectUsb();  // the transport part: close the device, unregister, link type none
  BOOL ReopenUsb();
  BOOL IsProcessor(const char *pszPath);

  // Device notifications.
  HANDLE RegisterHidNotification(HWND hWnd);
  // The interface path of a WM_DEVICECHANGE notification; FALSE when it names no interface.
  static BOOL GetNotificationPath(LPARAM lParam, CString &strPath);
  USB_CHANGE_ACTION OnDeviceArrival(const char *pszPath, BOOL bConnected);
  USB_CHANGE_ACTION OnDeviceRemoval(const char *pszPath, BOOL bConnected);
  void FinishRemoval();  // after the view dropped the link: unregister, rescan, forget the path

  // ---- I/O thread ----
  BOOL UsbWrite();
  BOOL UsbRead();
  BOOL FeedUsbReport(int nLength);
  BOOL UsbTransact();
  // One report each way, for the firmware steps: wait at most dwMs; a transfer that did
  // not finish is cancelled. ReadReport writes pReport (which may be g_byHidInReport)
  // only with a complete report.
  BOOL WriteReport(const BYTE *pReport, DWORD dwMs);
  BOOL ReadReport(BYTE *pReport, DWORD dwMs, BOOL &bTimedOut);

  BOOL IsHandleOpen() const { return m_hHidRead != INVALID_HANDLE_VALUE; }
  HANDLE GetHandle() const { return m_hHidRead; }
  // The transaction clock (g_liTxStart).
  static void StartClock();
  static double ElapsedSeconds();

private:
  CString HidPath();
  void SetHidPath(const char *pszPath);
  BOOL TryOpen(const char *pszPath, BOOL bReopen);
  void CloseHandleAndReports();
  BOOL ReopenedDeviceAnswers();
  BOOL QueueNextChange();
  void PostLinkFailed();
  void Purge(DWORD dwFlags);

  CKTVCommand &m_Command;
  CHidDeviceEnum &m_Devices;
  CUsbInUseList m_InUse;
  CMsgTarget *m_pOwner = nullptr;
  std::function<CSendData *()> m_fnNextChange;
  const std::atomic<int> *m_pConnected = nullptr;
  USB_TIME_LIMITS m_Limits;
  HANDLE m_hHidRead = INVALID_HANDLE_VALUE;   // the open device (reads)
  HANDLE m_hHidWrite = INVALID_HANDLE_VALUE;  // the same handle (writes)
  BOOL m_bReopened = FALSE;  // the handle is the update's reopen of its restarted device
  HANDLE m_hNotify = nullptr;
  CCriticalSection m_csPath;  // g_strHidPath: the update's reopen writes it on the I/O thread
  // The handle and m_bReopened as they change: the update's reopen closes and opens on the
  // I/O thread while the removal handler asks the open device on the user-interface thread.
  CCriticalSection m_csHandle;
};
