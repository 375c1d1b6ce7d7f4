// What the USB link needs of the system's HID enumeration: the paths of the present
// HID interfaces, the identity of one of them, and whether a device the link holds open
// is still attached. The program uses CSetupApiHidEnum; tests put a list of their own here.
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
  // FALSE once the device open on this handle has left the bus, even when a device on
  // the same path is back: the handle answers only for the one it was opened on.
  virtual BOOL HandleAnswers(HANDLE hDevice) = 0;
};
