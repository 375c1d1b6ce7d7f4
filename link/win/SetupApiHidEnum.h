// The system's HID enumeration: SetupAPI for the interface paths, HidD_GetAttributes
// through a query-only handle for the identity, and through the open handle for whether
// its device is still attached.
#pragma once
#include "link/win/HidDeviceEnum.h"

class CSetupApiHidEnum : public CHidDeviceEnum {
public:
  BOOL ListInterfaces(CStringArray &arrPaths) override;
  BOOL GetIdentity(const char *pszPath, HID_IDENTITY &identity) override;
  BOOL HandleAnswers(HANDLE hDevice) override;
};
