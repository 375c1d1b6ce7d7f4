// The HID enumeration as a test sets it up: a list of interfaces with their identities.
// A device can be made unreadable (its attributes cannot be read), and the whole list
// can fail as an out-of-memory scan would. The devices opened are pipe stand-ins: one has
// left the bus once its pipe is disconnected.
#pragma once
#include <string>
#include <vector>

#include "link/win/HidDeviceEnum.h"
#include "link/win/UsbHidLink.h"

struct FAKE_HID_DEVICE {
  std::string strPath;
  HID_IDENTITY id;
  bool bReadable;
};

class CFakeHidEnum : public CHidDeviceEnum {
public:
  void Add(const std::string &strPath, WORD wVendor, WORD wProduct, WORD wVersion, bool bReadable = true) {
    devices.push_back({strPath, {wVendor, wProduct, wVersion}, bReadable});
  }
  void AddProcessor(const std::string &strPath) {
    Add(strPath, KTV_USB_VENDOR_ID, KTV_USB_PRODUCT_ID, KTV_USB_VERSION);
  }

  BOOL ListInterfaces(CStringArray &arrPaths) override {
    ++nListCalls;
    arrPaths.RemoveAll();
    if (bFailList) return FALSE;
    for (const FAKE_HID_DEVICE &d : devices) arrPaths.Add(d.strPath.c_str());
    return TRUE;
  }
  // Device paths compare without regard to case, as the system's do.
  BOOL GetIdentity(const char *pszPath, HID_IDENTITY &identity) override {
    for (const FAKE_HID_DEVICE &d : devices) {
      if (CString(d.strPath.c_str()).CompareNoCase(pszPath) != 0) continue;
      if (!d.bReadable) return FALSE;
      identity = d.id;
      return TRUE;
    }
    return FALSE;
  }

  BOOL HandleAnswers(HANDLE hDevice) override {
    return PeekNamedPipe(hDevice, nullptr, 0, nullptr, nullptr, nullptr);
  }

  std::vector<FAKE_HID_DEVICE> devices;
  bool bFailList = false;
  int nListCalls = 0;
};
