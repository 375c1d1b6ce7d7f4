/*
 * Keeps the list as registry values named by device path; each operation opens the key anew and
 * closes it, so no handle is held between calls.
 */
#include "link/win/UsbInUseList.h"

#include "framework/TextConv.h"

const char *const g_pszUsbRegKey = "Software\\TK57Editor.exe\\USB";

HKEY CUsbInUseList::Open() {
  HKEY hKey = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Utf8ToWide(m_strKey).c_str(), 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
    return nullptr;
  return hKey;
}

void CUsbInUseList::Create() {
  HKEY hKey = Open();
  // Past this test hKey is valid, opened or just created.
  if (!hKey && RegCreateKeyExW(HKEY_CURRENT_USER, Utf8ToWide(m_strKey).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                               nullptr, &hKey, nullptr) != ERROR_SUCCESS)
    return;
  RegCloseKey(hKey);
}

BOOL CUsbInUseList::IsFree(const char *pszPath) {
  HKEY hKey = Open();
  if (!hKey) {
    // Register does not create the key, so a later one depends on this.
    Create();
    return TRUE;
  }
  // Any error, not only a missing value, reads as free.
  LONG lResult = RegQueryValueExW(hKey, Utf8ToWide(pszPath).c_str(), nullptr, nullptr, nullptr, nullptr);
  RegCloseKey(hKey);
  return lResult == ERROR_SUCCESS ? FALSE : TRUE;
}

void CUsbInUseList::Register(const char *pszPath) {
  HKEY hKey = Open();
  if (!hKey) return;
  static const wchar_t kData[] = L"0";
  // The size counts the terminating null: 4 bytes for "0".
  RegSetValueExW(hKey, Utf8ToWide(pszPath).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(kData),
                 sizeof(kData));
  RegCloseKey(hKey);
}

void CUsbInUseList::Unregister(const char *pszPath) {
  HKEY hKey = Open();
  if (!hKey) return;
  RegDeleteValueW(hKey, Utf8ToWide(pszPath).c_str());
  RegCloseKey(hKey);
}

void CUsbInUseList::Reset() {
  // Entries of copies still running go too.
  RegDeleteTreeW(HKEY_CURRENT_USER, Utf8ToWide(m_strKey).c_str());
  Create();
}
