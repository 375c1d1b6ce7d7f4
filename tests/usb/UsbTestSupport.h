// What the USB link tests share: a registry key of their own (removed afterwards), the
// link's globals reset around each test, and a small reader of the in-use list.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "framework/TextConv.h"
#include "link/LinkGlobals.h"

inline std::string TestRegRoot() {
  char sz[64];
  snprintf(sz, sizeof(sz), "Software\\TK57UsbTest-%lu", GetCurrentProcessId());
  return sz;
}
inline std::string TestRegKey() { return TestRegRoot() + "\\USB"; }

inline void DeleteTestRegistry() { RegDeleteTreeW(HKEY_CURRENT_USER, Utf8ToWide(TestRegRoot().c_str()).c_str()); }

// Value names of the in-use key; "<no key>" when it does not exist.
inline std::vector<std::string> InUseValues(const std::string &strKey = TestRegKey()) {
  HKEY hKey;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Utf8ToWide(strKey.c_str()).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return {"<no key>"};
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    wchar_t szName[512];
    DWORD dwLen = 512, dwType = 0;
    BYTE byData[16];
    DWORD dwData = sizeof(byData);
    if (RegEnumValueW(hKey, i, szName, &dwLen, nullptr, &dwType, byData, &dwData) != ERROR_SUCCESS) break;
    std::string name = WideToUtf8(szName).GetString();
    // Only REG_SZ "0" is a proper entry.
    if (dwType != REG_SZ || dwData != 4 || byData[0] != '0' || byData[1] != 0) name += " <bad value>";
    names.push_back(name);
  }
  RegCloseKey(hKey);
  return names;
}

inline void ResetUsbGlobals() {
  g_arrHidPaths.RemoveAll();
  g_strHidPath.Empty();
  LinkState().SetUsbOpen(FALSE);
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  LinkState().SetFwCommand(0);
  LinkState().EndUpgrade();
  LinkState().SetUpgradePolling(FALSE);
  g_bAwaitHello = 0;
  g_nReconnectTries = 0;
  QueryPerformanceFrequency(&g_liPerfFreq);
}
