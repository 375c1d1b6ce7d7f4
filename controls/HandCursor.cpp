#include "controls/HandCursor.h"
#include "framework/win/WinApp.h"
#include "res/resource.h"

#include <string>

HCURSOR LoadHandCursor() {
  wchar_t dir[260] = {0};
  ::GetWindowsDirectoryW(dir, 260);
  std::wstring path = std::wstring(dir) + L"\\winhlp32.exe";
  // As data: the help program may be of the other word size (a 32-bit image under a
  // 64-bit process), which a plain load refuses; only its presence is asked here.
  HMODULE help = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!help) return nullptr;
  HCURSOR copy = nullptr;
  if (HCURSOR hand = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_HAND_CURSOR)))
    copy = static_cast<HCURSOR>(::CopyIcon(hand));
  ::FreeLibrary(help);
  return copy;
}
