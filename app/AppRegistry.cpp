/*
 * Gives the program its own registry branch under the current user and moves UTF-8 text in and out
 * of it through the wide API. KeyPath builds the path from the shared program key name, so
 * SetProgramKeyName redirects whatever is opened, created or deleted after it, while handles
 * already open stay where they are. OpenKey and CreateKey hand out a handle for ReadText,
 * WriteText and DeleteValue; closing it is up to the caller.
 */
#include "app/AppRegistry.h"

#include <vector>

namespace {

// Named after the program file, as other copies and the USB in-use list expect.
std::string g_strProgramKey = "TK57Editor.exe";

std::wstring Widen(const std::string &s) {
  // The conversion call fails on a length of zero, so empty text returns early.
  if (s.empty())
    return std::wstring();
  // The first call only measures. The length is passed explicitly, so no terminator is counted and
  // the string gets exactly n characters.
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
  return w;
}

std::string Narrow(const wchar_t *w, size_t cch) {
  if (cch == 0)
    return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(cch), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(cch), &s[0], n, nullptr, nullptr);
  return s;
}

}  // namespace

void CAppRegistry::SetProgramKeyName(const char *pszName) { g_strProgramKey = pszName; }

const char *CAppRegistry::ProgramKeyName() { return g_strProgramKey.c_str(); }

std::wstring CAppRegistry::KeyPath(const char *pszSub) {
  std::string path = "Software\\" + g_strProgramKey;
  if (pszSub && *pszSub)
    path += std::string("\\") + pszSub;
  return Widen(path);
}

HKEY CAppRegistry::OpenKey(const char *pszSub) {
  HKEY hKey = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath(pszSub).c_str(), 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
    return nullptr;
  return hKey;
}

HKEY CAppRegistry::CreateKey(const char *pszSub) {
  HKEY hKey = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath(pszSub).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &hKey, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return hKey;
}

BOOL CAppRegistry::DeleteKeyTree(const char *pszSub) {
  // A missing key also makes the call fail, so FALSE can simply mean that there was nothing to
  // delete.
  return RegDeleteTreeW(HKEY_CURRENT_USER, KeyPath(pszSub).c_str()) == ERROR_SUCCESS;
}

BOOL CAppRegistry::ReadText(HKEY hKey, const char *pszValue, size_t cchMax, std::string *pOut) {
  if (!hKey || cchMax == 0)
    return FALSE;
  // One character more than allowed, so that an over-long value shows as such even
  // when it is stored without its terminator.
  std::vector<wchar_t> buf(cchMax + 1, L'\0');
  DWORD dwType = 0;
  DWORD cb = static_cast<DWORD>(buf.size() * sizeof(wchar_t));
  // A value larger than the buffer makes the query itself fail, so it is turned away here.
  LONG r = RegQueryValueExW(hKey, Widen(pszValue).c_str(), nullptr, &dwType, reinterpret_cast<BYTE *>(buf.data()), &cb);
  if (r != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
    return FALSE;
  // With cchMax 8, seven characters plus terminator are 16 bytes: cch is 8, trimmed to 7, and
  // fits. Eight characters without a terminator stay at 8 and are refused.
  size_t cch = cb / sizeof(wchar_t);
  while (cch > 0 && buf[cch - 1] == L'\0')
    --cch;
  if (cch > cchMax - 1)  // no room left for the terminator
    return FALSE;
  *pOut = Narrow(buf.data(), cch);
  return TRUE;
}

BOOL CAppRegistry::WriteText(HKEY hKey, const char *pszValue, const std::string &strText) {
  if (!hKey)
    return FALSE;
  std::wstring w = Widen(strText);
  // The size is in bytes and includes the terminator: "AB" gives (2 + 1) * 2 = 6.
  DWORD cb = static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(hKey, Widen(pszValue).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(w.c_str()), cb) ==
         ERROR_SUCCESS;
}

BOOL CAppRegistry::DeleteValue(HKEY hKey, const char *pszValue) {
  return hKey && RegDeleteValueW(hKey, Widen(pszValue).c_str()) == ERROR_SUCCESS;
}
