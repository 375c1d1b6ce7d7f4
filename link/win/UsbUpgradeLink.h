// The firmware transfer over the USB link, one transaction per cycle of the device I/O
// thread: the head firmware request out as one report (the wake request as wake reports
// for a second), then the reply within the command's limit. After HEXApply the
// processor restarts into its loader and leaves the bus: the same device (by its path)
// is opened again once it is back, within a limit; another processor attached to the PC
// is never taken instead.
//
// Threads: the wiring and Begin run on the user-interface thread before the I/O thread
// starts; everything else on the I/O thread.
#pragma once
#include <functional>

#include "framework/String.h"
#include "framework/WinTypes.h"

class CKTVCommand;
class CFirmwareImage;
class CMsgTarget;
class CStatusTextTarget;
class CUsbHidLink;

struct USB_UPGRADE_LIMITS {
  DWORD dwWakeMs;        // wake reports go out this long: 1000
  DWORD dwApplyPauseMs;  // after the HEXApply reply, before the device is looked for: 5000
  DWORD dwComeBackMs;    // then it must open again within: 15000
  DWORD dwWaitStepMs;    // one wait for a report: 1000 (a reply limit of L s is L of them)
  DWORD dwWriteMs;       // one report out: 2000
  DWORD dwRemovalNoticeMs;  // a failed read waits this long for the removal notice: 2000
};
extern const USB_UPGRADE_LIMITS g_UsbUpgradeLimits;

class CUsbUpgradeLink {
public:
  CUsbUpgradeLink(CKTVCommand &engine, CUsbHidLink &usb, CFirmwareImage &image)
      : m_Command(engine), m_Usb(usb), m_Image(image) {}
  CUsbUpgradeLink(const CUsbUpgradeLink &) = delete;
  CUsbUpgradeLink &operator=(const CUsbUpgradeLink &) = delete;

  void SetOwner(CMsgTarget *pOwner) { m_pOwner = pOwner; }  // WM_LINK_FAILED
  void SetStatusText(CStatusTextTarget *pTip) { m_pTip = pTip; }
  void SetLimits(const USB_UPGRADE_LIMITS &limits) { m_Limits = limits; }
  // The I/O thread's pause: false when the thread must end.
  void SetPause(std::function<bool(DWORD)> fn) { m_fnPause = std::move(fn); }
  // Tests: runs on the I/O thread right after each request's report went out, before the
  // write step looks at the link again (a test holds the thread there).
  void SetAfterWrite(std::function<void(int)> fn) { m_fnAfterWrite = std::move(fn); }

  // The device the transfer runs on (user-interface thread, before the thread starts).
  void Begin(const char *pszPath);
  const CString &GetPath() const { return m_strPath; }

  // I/O thread.
  BOOL UsbUpgradeTransact();
  BOOL UsbUpgradeWrite();
  BOOL UsbUpgradeRead();
  int GetCommand() const { return m_nFwCommand; }

private:
  BOOL LinkClosed();
  BOOL SendWake();
  BOOL AfterApply(BOOL bAnswered);
  BOOL WaitForRemoval();
  BOOL ReopenSameDevice();
  void Fail();
  void Status(const char *pszEn, const char *pszCn);
  bool Pause(DWORD dwMs);

  CKTVCommand &m_Command;
  CUsbHidLink &m_Usb;
  CFirmwareImage &m_Image;
  CMsgTarget *m_pOwner = nullptr;
  CStatusTextTarget *m_pTip = nullptr;
  std::function<bool(DWORD)> m_fnPause;
  std::function<void(int)> m_fnAfterWrite;
  USB_UPGRADE_LIMITS m_Limits = g_UsbUpgradeLimits;
  CString m_strPath;
  int m_nFwCommand = 0;
  BOOL m_bFailed = FALSE;  // the view has been told; the step idles until the thread ends
  DWORD m_dwClosedSince = 0;
};
