/*
 * Builds a list of COM ports in one of three ways, chosen by the Windows version, and then puts
 * the entries through one common last step. EnumSerialPorts finds the version and hands the chosen
 * path to EnumSerialPortsOn, which empties the list, runs the matching lister, drops ports that
 * fail a trial open and completes the texts. The listers fill only the fields their source offers,
 * so an entry is not fit for display before FinishPortEntry has seen it. A failure comes back as
 * FALSE with a text, and what was found before it stays listed.
 */
#include "link/win/EnumSerialPorts.h"

#include <setupapi.h>

#include <string>
#include <vector>

#include "framework/TextConv.h"

namespace {

// {86E0D1E0-8089-11D0-9CE4-08003E301F73}: the COM-port device interface class.
const GUID kComPortClass = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};
const int kProbePorts = 16;
const DWORD kRegNameChars = 128;

// The caller passes the error code in, so it is read before the formatting can change it. It is
// printed in hexadecimal: error 31 shows as 1f.
CString Fail(const char *pszWhat, DWORD dwErr) {
  CString s;
  s.Format("%s failed. (err=%lx)", pszWhat, static_cast<unsigned long>(dwErr));
  return s;
}

// The name a port is opened by.
CString DevicePathOf(const CString &strName) { return CString("\\\\.\\") + strName; }

// Two bytes of the zeroed buffer are held back, so the text is terminated even if the registry
// data is not. A text that does not fit fails the call and leaves strOut as it was.
BOOL ReadDeviceText(HDEVINFO hSet, SP_DEVINFO_DATA &info, DWORD dwProp, CString &strOut) {
  wchar_t sz[256] = {};
  if (!SetupDiGetDeviceRegistryPropertyW(hSet, &info, dwProp, nullptr, reinterpret_cast<BYTE *>(sz), sizeof(sz) - 2,
                                         nullptr))
    return FALSE;
  strOut = WideToUtf8(sz);
  return TRUE;
}

BOOL ListInterfaces(COM_PORT_LIST &arrPorts, CString &strError) {
  HDEVINFO hSet = SetupDiGetClassDevsW(&kComPortClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (hSet == INVALID_HANDLE_VALUE) {
    strError = Fail("SetupDiGetClassDevs", GetLastError());
    return FALSE;
  }
  BOOL bOk = TRUE;
  for (DWORD i = 0;; ++i) {
    SP_DEVICE_INTERFACE_DATA ifData = {};
    // The setup functions check cbSize and refuse a record where it is not set; the same goes for
    // devInfo below.
    ifData.cbSize = sizeof(ifData);
    if (!SetupDiEnumDeviceInterfaces(hSet, nullptr, &kComPortClass, i, &ifData)) {
      // Running out of items is the normal end of the loop; another error makes the result FALSE
      // but keeps the entries already added.
      if (GetLastError() != ERROR_NO_MORE_ITEMS) {
        strError = Fail("SetupDiEnumDeviceInterfaces", GetLastError());
        bOk = FALSE;
      }
      break;
    }
    // The path is written behind the fixed part of the record, so the buffer adds 520 bytes, room
    // for 260 wide characters.
    BYTE byDetail[sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) + 520] = {};
    auto *pDetail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W *>(byDetail);
    // This is the size of the fixed record, not of the whole buffer; the buffer's size goes into
    // the call as its own argument.
    pDetail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    SP_DEVINFO_DATA devInfo = {};
    devInfo.cbSize = sizeof(devInfo);
    if (!SetupDiGetDeviceInterfaceDetailW(hSet, &ifData, pDetail, sizeof(byDetail) - 2, nullptr, &devInfo)) {
      strError = Fail("SetupDiGetDeviceInterfaceDetail", GetLastError());
      bOk = FALSE;
      break;
    }
    CString strFriendly, strDesc;
    // A device lacking either text is skipped without being counted as an error.
    if (!ReadDeviceText(hSet, devInfo, SPDRP_FRIENDLYNAME, strFriendly) ||
        !ReadDeviceText(hSet, devInfo, SPDRP_DEVICEDESC, strDesc))
      continue;
    COM_PORT_ENTRY e;
    e.strDevicePath = WideToUtf8(pDetail->DevicePath);
    e.bUsb = strFriendly.Find("USB") >= 0;
    // "USB Serial Port (COM5)" gives "COM5"; a friendly name without parentheses gives an empty
    // name, and the entry is left out below.
    e.strPortName = PortNameFromFriendlyName(strFriendly);
    e.strDescription = strDesc;
    if (!e.strPortName.IsEmpty()) arrPorts.Add(e);
  }
  // Every way out of the loop is a break, so the device set is released after errors too.
  SetupDiDestroyDeviceInfoList(hSet);
  return bOk;
}

// The device map names every serial port the system has (Wine's mapped ports too).
void ListDeviceMap(COM_PORT_LIST &arrPorts) {
  HKEY hKey = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return;
  for (DWORD i = 0;; ++i) {
    wchar_t szName[256], szValue[256] = {};
    // Both sizes are overwritten by each call and must be set anew on each pass. The name's size
    // counts characters, the value's size counts bytes.
    DWORD dwName = 256, dwValue = sizeof(szValue) - 2, dwType = 0;
    if (RegEnumValueW(hKey, i, szName, &dwName, nullptr, &dwType, reinterpret_cast<BYTE *>(szValue), &dwValue) !=
        ERROR_SUCCESS)
      break;
    if (dwType != REG_SZ || !szValue[0]) continue;
    COM_PORT_ENTRY e;
    // The value's data is the port name, such as COM3, while the value's name is the driver's
    // device name, which is searched for "USB" below.
    e.strRegName = WideToUtf8(szValue);
    e.strDevicePath = DevicePathOf(e.strRegName);
    e.bUsb = CString(WideToUtf8(szName)).Find("USB") >= 0;
    arrPorts.Add(e);
  }
  RegCloseKey(hKey);
}

// The NT family before version 5 has no port list of its own: the sixteen usual names.
void ListProbe(COM_PORT_LIST &arrPorts) {
  for (int n = 1; n <= kProbePorts; ++n) {
    COM_PORT_ENTRY e;
    e.strRegName.Format("COM%d", n);
    e.strDevicePath = DevicePathOf(e.strRegName);
    arrPorts.Add(e);
  }
}

// A registry key opened for reading, closed with the object.
struct RegKey {
  HKEY h = nullptr;
  ~RegKey() {
    if (h) RegCloseKey(h);
  }
  BOOL Open(HKEY hParent, const CString &strName) {
    return RegOpenKeyExW(hParent, Utf8ToWide(strName).c_str(), 0, KEY_READ, &h) == ERROR_SUCCESS;
  }
};

// Collects the names first, so callers can open the subkeys without an enumeration still running.
// An error ends the list just as its normal end does.
std::vector<CString> SubkeyNames(HKEY hKey) {
  std::vector<CString> names;
  for (DWORD i = 0;; ++i) {
    wchar_t szName[kRegNameChars + 1] = {};
    DWORD dwName = kRegNameChars + 1;
    const LONG r = RegEnumKeyExW(hKey, i, szName, &dwName, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_MORE_DATA) continue;  // longer than a name of this list can be
    if (r != ERROR_SUCCESS) break;
    names.push_back(WideToUtf8(szName));
  }
  return names;
}

// On FALSE strOut keeps its old content, which ListInstances relies on for the optional friendly
// name.
BOOL ReadRegText(HKEY hKey, const wchar_t *pszValue, CString &strOut) {
  wchar_t sz[256] = {};
  DWORD dwType = 0, dwSize = sizeof(sz) - sizeof(wchar_t);
  if (RegQueryValueExW(hKey, pszValue, nullptr, &dwType, reinterpret_cast<BYTE *>(sz), &dwSize) != ERROR_SUCCESS ||
      dwType != REG_SZ)
    return FALSE;
  strOut = WideToUtf8(sz);
  return TRUE;
}

// A later instance of the same port replaces the earlier entry.
void AddOrReplace(COM_PORT_LIST &arrPorts, COM_PORT_ENTRY &e) {
  // Entries are matched by registry name, so the replaced port keeps its place in the list.
  for (int i = 0; i < arrPorts.GetSize(); ++i) {
    if (arrPorts[i].strRegName == e.strRegName) {
      arrPorts[i] = e;
      return;
    }
  }
  arrPorts.Add(e);
}

CString ReadFailure(const CString &strPath) { return CString("Could not read from HKLM\\") + strPath; }

// The instances of one device key: those with a "PORTNAME" value are ports.
BOOL ListInstances(HKEY hDevice, const CString &strPath, BOOL bUsb, COM_PORT_LIST &arrPorts, CString &strError) {
  for (const CString &strName : SubkeyNames(hDevice)) {
    RegKey instance;
    if (!instance.Open(hDevice, strName)) {
      strError = ReadFailure(strPath + "\\" + strName);
      return FALSE;
    }
    COM_PORT_ENTRY e;
    // An instance without a port name is no port and is passed over, whereas one that cannot be
    // opened ends the whole scan.
    if (!ReadRegText(instance.h, L"PORTNAME", e.strRegName)) continue;
    // The result is not needed: without a friendly name strPortName stays empty and
    // FinishPortEntry puts the registry name there.
    ReadRegText(instance.h, L"FRIENDLYNAME", e.strPortName);
    e.strDevicePath = DevicePathOf(e.strRegName);
    e.bUsb = bUsb;
    AddOrReplace(arrPorts, e);
  }
  return TRUE;
}

// The systems before the NT family keep their devices under HKLM\Enum: the standard
// serial ports (*PNP0500, *PNP0501) of any bus, and every device under USBPORTS.
BOOL ListRegistry(COM_PORT_LIST &arrPorts, CString &strError) {
  RegKey root;
  if (!root.Open(HKEY_LOCAL_MACHINE, "Enum")) {
    strError = ReadFailure("Enum");
    return FALSE;
  }
  for (const CString &strBus : SubkeyNames(root.h)) {
    const CString strBusPath = "Enum\\" + strBus;
    RegKey bus;
    if (!bus.Open(root.h, strBus)) {
      strError = ReadFailure(strBusPath);
      return FALSE;
    }
    const BOOL bUsb = strBus.CompareNoCase("USBPORTS") == 0;
    for (const CString &strDevice : SubkeyNames(bus.h)) {
      // Under USBPORTS each device goes on to the instance scan; under another bus only the two
      // standard serial port ids do.
      if (!bUsb && strDevice.CompareNoCase("*PNP0500") != 0 && strDevice.CompareNoCase("*PNP0501") != 0) continue;
      const CString strDevicePath = strBusPath + "\\" + strDevice;
      RegKey device;
      if (!device.Open(bus.h, strDevice)) {
        strError = ReadFailure(strDevicePath);
        return FALSE;
      }
      if (!ListInstances(device.h, strDevicePath, bUsb, arrPorts, strError)) return FALSE;
    }
  }
  return TRUE;
}

// Share mode 0 asks for the port exclusively, so one that another program holds open counts as not
// available. The handle is closed at once, as only the answer matters.
BOOL CanOpen(const CString &strPath) {
  HANDLE h = CreateFileW(Utf8ToWide(strPath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  CloseHandle(h);
  return TRUE;
}

}  // namespace

CString PortNameFromFriendlyName(const CString &strFriendly) {
  const int nOpen = strFriendly.Find('(');
  if (nOpen < 0) return CString();
  const int nClose = strFriendly.Find(')', nOpen + 1);
  // For "Port (COM5)" nOpen is 5 and nClose 10, so 10 - 5 - 1 = 4 characters are taken: "COM5".
  return nClose < 0 ? strFriendly.Mid(nOpen + 1) : strFriendly.Mid(nOpen + 1, nClose - nOpen - 1);
}

void FinishPortEntry(COM_PORT_ENTRY &e) {
  // The name must be settled first, because an empty description is derived from it below.
  if (e.strPortName.IsEmpty()) e.strPortName = e.strRegName;
  if (!e.strDescription.IsEmpty()) return;
  e.strDescription = e.strPortName;
  const int p = e.strDescription.Find(" (");
  // "Modem (COM3)" has p = 5 and its first ")" at 11, the last of 12 characters, so "Modem"
  // remains. With text after the parenthesis the description stays whole.
  if (p > 0 && e.strDescription.Find(')') == e.strDescription.GetLength() - 1) e.strDescription = e.strDescription.Left(p);
}

// Version 5.1 takes the interfaces, NT 4.0 the probe and 4.10 of the other family the registry.
// The major version is tested first, so the platform matters only below 5.
PortListPath PortListPathFor(const OSVERSIONINFOW &version) {
  if (version.dwMajorVersion >= 5) return PORT_LIST_INTERFACES;
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT ? PORT_LIST_PROBE : PORT_LIST_REGISTRY;
}

BOOL EnumSerialPorts(COM_PORT_LIST &arrPorts, BOOL bCheckOpen, CString *pstrError) {
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  if (!GetVersionExW(&version)) {
    arrPorts.RemoveAll();
    if (pstrError) pstrError->Format("Could not get OS version. (err=%lx)", static_cast<unsigned long>(GetLastError()));
    return FALSE;
  }
  return EnumSerialPortsOn(PortListPathFor(version), arrPorts, bCheckOpen, pstrError);
}

BOOL EnumSerialPortsOn(PortListPath path, COM_PORT_LIST &arrPorts, BOOL bCheckOpen, CString *pstrError) {
  arrPorts.RemoveAll();
  CString strError;
  BOOL bOk = TRUE;
  switch (path) {
    case PORT_LIST_INTERFACES:
      bOk = ListInterfaces(arrPorts, strError);
      // bOk still holds the result of the interface scan, so FALSE can come together with a list
      // filled from the device map.
      if (arrPorts.GetSize() == 0) ListDeviceMap(arrPorts);  // also when the interfaces could not be read
      break;
    case PORT_LIST_PROBE:
      ListProbe(arrPorts);
      break;
    case PORT_LIST_REGISTRY:
      bOk = ListRegistry(arrPorts, strError);
      break;
  }
  // The index moves on only past a kept entry, since RemoveAt shifts the next one into the current
  // place.
  for (int i = 0; i < arrPorts.GetSize();) {
    if (bCheckOpen && !CanOpen(arrPorts[i].strDevicePath)) {
      arrPorts.RemoveAt(i);
      continue;
    }
    FinishPortEntry(arrPorts[i]);
    ++i;
  }
  // Written on success too, where the empty text clears whatever the caller's string held.
  if (pstrError) *pstrError = strError;
  return bOk;
}
