// What the USB link needs of the system's HID enumeration: the paths of the present
// HID interfaces and the identity of one of them. The program uses CSetupApiHidEnum;
// tests put a list of their own here.
#pragma once
#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/WinTypes.h"

// Vendor id, product id and release (version number) of a HID device.
struct HID_IDENTITY {
  WORD wVendorId;
  WORD wProductId;
  WORD wVersion;
};

class CHidDeviceEnum {
public:
  virtual ~CHidDeviceEnum() = default;
  // Paths of the present HID interfaces in enumeration order; an interface whose path
  // cannot be read is left out. FALSE when the scan could not go on (out of memory).
  virtual BOOL ListInterfaces(CStringArray &arrPaths) = 0;
  // FALSE when the interface cannot be opened for queries or its attributes not read.
  virtual BOOL GetIdentity(const char *pszPath, HID_IDENTITY &identity) = 0;
};
