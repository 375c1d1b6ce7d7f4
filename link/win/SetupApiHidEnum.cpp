#include "link/win/SetupApiHidEnum.h"

#include <cstdlib>

#include <setupapi.h>
extern "C" {  // this header has no C++ linkage block of its own
#include <hidsdi.h>
}

#include "framework/TextConv.h"

namespace {

// FALSE only when the detail buffer could not be allocated; an interface whose detail
// cannot be read gives TRUE with an empty path.
BOOL ReadInterfacePath(HDEVINFO hSet, SP_DEVICE_INTERFACE_DATA &iface, CString &strPath) {
  strPath.Empty();
  DWORD dwSize = 0;
  SetupDiGetDeviceInterfaceDetailW(hSet, &iface, nullptr, 0, &dwSize, nullptr);
  if (dwSize < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return TRUE;
  auto *pDetail = static_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W *>(malloc(dwSize));
  if (!pDetail) return FALSE;
  pDetail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  if (SetupDiGetDeviceInterfaceDetailW(hSet, &iface, pDetail, dwSize, nullptr, nullptr))
    strPath = WideToUtf8(pDetail->DevicePath);
  free(pDetail);
  return TRUE;
}

}  // namespace

BOOL CSetupApiHidEnum::ListInterfaces(CStringArray &arrPaths) {
  arrPaths.RemoveAll();
  GUID guid;
  HidD_GetHidGuid(&guid);
  HDEVINFO hSet = SetupDiGetClassDevsW(&guid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (hSet == INVALID_HANDLE_VALUE) return TRUE;  // no HID interfaces at all
  BOOL bOk = TRUE;
  SP_DEVICE_INTERFACE_DATA iface;
  iface.cbSize = sizeof(iface);
  for (DWORD i = 0; SetupDiEnumDeviceInterfaces(hSet, nullptr, &guid, i, &iface); ++i) {
    CString strPath;
    if (!ReadInterfacePath(hSet, iface, strPath)) {
      bOk = FALSE;
      break;
    }
    if (!strPath.IsEmpty()) arrPaths.Add(strPath);
  }
  SetupDiDestroyDeviceInfoList(hSet);
  return bOk;
}

BOOL CSetupApiHidEnum::GetIdentity(const char *pszPath, HID_IDENTITY &identity) {
  // No access rights: enough for the attributes, and possible while another program
  // holds the device open exclusively.
  HANDLE h = CreateFileW(Utf8ToWide(pszPath).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  HIDD_ATTRIBUTES attr;
  attr.Size = sizeof(attr);
  BOOL bOk = HidD_GetAttributes(h, &attr);
  CloseHandle(h);
  if (!bOk) return FALSE;
  identity.wVendorId = attr.VendorID;
  identity.wProductId = attr.ProductID;
  identity.wVersion = attr.VersionNumber;
  return TRUE;
}

BOOL CSetupApiHidEnum::HandleAnswers(HANDLE hDevice) {
  HIDD_ATTRIBUTES attr;
  attr.Size = sizeof(attr);
  return HidD_GetAttributes(hDevice, &attr);
}
