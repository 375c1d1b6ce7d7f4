// The test seam of the USB link. When the environment variable TK57_HID_STANDIN is set,
// the program's HID enumeration lists the paths named there instead of the system's
// HID interfaces; the link opens them as it would open a device (a named pipe in message
// mode carrying 65-byte reports stands in for the processor). Without the variable the
// system's enumeration is used.
//
//   TK57_HID_STANDIN=PATH[=VVVV:PPPP:RRRR][;PATH...]
//
// Each path has the processor's identity unless hexadecimal vendor id, product id and
// release follow it. An open stand-in has left the bus once its pipe is disconnected.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "link/win/HidDeviceEnum.h"

class CStandInHidEnum : public CHidDeviceEnum {
public:
  // FALSE when the text names no path.
  BOOL Parse(const char *pszList);
  BOOL ListInterfaces(CStringArray &arrPaths) override;
  BOOL GetIdentity(const char *pszPath, HID_IDENTITY &identity) override;
  BOOL HandleAnswers(HANDLE hDevice) override;
  int GetCount() const { return static_cast<int>(m_Devices.size()); }

private:
  struct Device {
    std::string strPath;
    HID_IDENTITY id;
  };
  std::vector<Device> m_Devices;
};

// The enumeration the program uses: the stand-in when the variable names paths, else the
// system's.
std::unique_ptr<CHidDeviceEnum> CreateHidDeviceEnum();
// The environment variable of the seam.
extern const char *const g_pszHidStandInVar;
