#include "link/win/EnumSerialPorts.h"

#include <setupapi.h>

#include <string>

#include "framework/TextConv.h"

namespace {

// {86E0D1E0-8089-11D0-9CE4-08003E301F73}: the COM-port device interface class.
const GUID kComPortClass = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};

CString Fail(const char *pszWhat, DWORD dwErr) {
  CString s;
  s.Format("%s failed. (err=%lx)", pszWhat, static_cast<unsigned long>(dwErr));
  return s;
}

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
    ifData.cbSize = sizeof(ifData);
    if (!SetupDiEnumDeviceInterfaces(hSet, nullptr, &kComPortClass, i, &ifData)) {
      if (GetLastError() != ERROR_NO_MORE_ITEMS) {
        strError = Fail("SetupDiEnumDeviceInterfaces", GetLastError());
        bOk = FALSE;
      }
      break;
    }
    BYTE byDetail[sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) + 520] = {};
    auto *pDetail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W *>(byDetail);
    pDetail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    SP_DEVINFO_DATA devInfo = {};
    devInfo.cbSize = sizeof(devInfo);
    if (!SetupDiGetDeviceInterfaceDetailW(hSet, &ifData, pDetail, sizeof(byDetail) - 2, nullptr, &devInfo)) {
      strError = Fail("SetupDiGetDeviceInterfaceDetail", GetLastError());
      bOk = FALSE;
      break;
    }
    CString strFriendly, strDesc;
    if (!ReadDeviceText(hSet, devInfo, SPDRP_FRIENDLYNAME, strFriendly) ||
        !ReadDeviceText(hSet, devInfo, SPDRP_DEVICEDESC, strDesc))
      continue;
    COM_PORT_ENTRY e;
    e.strDevicePath = WideToUtf8(pDetail->DevicePath);
    e.bUsb = strFriendly.Find("USB") >= 0;
    e.strPortName = PortNameFromFriendlyName(strFriendly);
    e.strDescription = strDesc;
    if (!e.strPortName.IsEmpty()) arrPorts.Add(e);
  }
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
    DWORD dwName = 256, dwValue = sizeof(szValue) - 2, dwType = 0;
    if (RegEnumValueW(hKey, i, szName, &dwName, nullptr, &dwType, reinterpret_cast<BYTE *>(szValue), &dwValue) !=
        ERROR_SUCCESS)
      break;
    if (dwType != REG_SZ || !szValue[0]) continue;
    COM_PORT_ENTRY e;
    e.strRegName = WideToUtf8(szValue);
    e.strDevicePath = CString("\\\\.\\") + e.strRegName;
    e.bUsb = CString(WideToUtf8(szName)).Find("USB") >= 0;
    arrPorts.Add(e);
  }
  RegCloseKey(hKey);
}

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
  return nClose < 0 ? strFriendly.Mid(nOpen + 1) : strFriendly.Mid(nOpen + 1, nClose - nOpen - 1);
}

void FinishPortEntry(COM_PORT_ENTRY &e) {
  if (e.strPortName.IsEmpty()) e.strPortName = e.strRegName;
  if (!e.strDescription.IsEmpty()) return;
  e.strDescription = e.strPortName;
  const int p = e.strDescription.Find(" (");
  if (p > 0 && e.strDescription.Find(')') == e.strDescription.GetLength() - 1) e.strDescription = e.strDescription.Left(p);
}

BOOL EnumSerialPorts(COM_PORT_LIST &arrPorts, BOOL bCheckOpen, CString *pstrError) {
  arrPorts.RemoveAll();
  CString strError;
  const BOOL bOk = ListInterfaces(arrPorts, strError);
  if (bOk && arrPorts.GetSize() == 0) ListDeviceMap(arrPorts);
  for (int i = 0; i < arrPorts.GetSize();) {
    if (bCheckOpen && !CanOpen(arrPorts[i].strDevicePath)) {
      arrPorts.RemoveAt(i);
      continue;
    }
    FinishPortEntry(arrPorts[i]);
    ++i;
  }
  if (pstrError) *pstrError = strError;
  return bOk;
}
