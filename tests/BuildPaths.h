// Places in the build folder that the test programs use, found from the program's own
// path (<build>/tests/<folder>/<name>.exe). No folder of the build is compiled in, so a
// clone in another folder compiles to the same objects and the compiler cache it shares
// with other clones hits.
#pragma once
#include <windows.h>

#include <cstring>
#include <string>

namespace build_paths {

// The build folder, without a trailing separator.
inline std::wstring BuildDir() {
  wchar_t szPath[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, szPath, MAX_PATH * 4);
  std::wstring strPath(szPath, n < MAX_PATH * 4 ? n : 0);
  for (wchar_t &c : strPath)
    c = c == L'/' ? L'\\' : c;
  const size_t nTests = strPath.rfind(L"\\tests\\");
  return nTests == std::wstring::npos ? L"." : strPath.substr(0, nTests);
}

// The screenshots folder, made when it is missing.
inline std::wstring ScreenshotDir() {
  const std::wstring strDir = BuildDir() + L"\\screenshots";
  CreateDirectoryW(strDir.c_str(), nullptr);
  return strDir;
}

inline std::wstring ScreenshotPath(const std::wstring &strName) { return ScreenshotDir() + L"\\" + strName; }
inline std::wstring ScreenshotPath(const char *pszAsciiName) {
  return ScreenshotPath(std::wstring(pszAsciiName, pszAsciiName + strlen(pszAsciiName)));
}

// The program this build made.
inline std::wstring EditorExe() { return BuildDir() + L"\\app\\TK57Editor.exe"; }

}  // namespace build_paths
