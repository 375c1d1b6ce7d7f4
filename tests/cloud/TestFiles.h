// Files the cloud tests hand to the program: written whole into a folder of the test's own.
#pragma once
#include <windows.h>

#include <string>

#include "framework/TextConv.h"

// Writes bytes to the file name in the folder dir (its path ending in a backslash); the
// file's path.
inline std::string WriteFileIn(const std::string &dir, const std::string &name, const std::string &bytes) {
  const std::string path = dir + name;
  HANDLE h = ::CreateFileW(Utf8ToWide(path.c_str()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n = 0;
  ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  ::CloseHandle(h);
  return path;
}
