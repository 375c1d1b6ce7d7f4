#include "controls/HandCursor.h"
#include "framework/win/WinApp.h"
#include "res/resource.h"

#include <string>

HCURSOR LoadHandCursor() {
  wchar_t dir[260] = {0};
  ::GetWindowsDirectoryW(dir, 260);
  std::wstring path = std::wstring(dir) + L"\\winhlp32.exe";
  HMODULE help = ::LoadLibraryW(path.c_str());
  if (!help) return nullptr;
  HCURSOR copy = nullptr;
  if (HCURSOR hand = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_HAND_CURSOR)))
    copy = static_cast<HCURSOR>(::CopyIcon(hand));
  ::FreeLibrary(help);
  return copy;
}

HCURSOR CopyHelpViewerCursor(int nId) {
  wchar_t dir[260] = {0};
  if (!::GetWindowsDirectoryW(dir, 260)) return nullptr;
  std::wstring path = std::wstring(dir) + L"\\winhlp32.exe";
  HMODULE help = ::LoadLibraryW(path.c_str());
  if (!help) return nullptr;
  HCURSOR cursor = ::LoadCursorW(help, MAKEINTRESOURCEW(nId));
  HCURSOR copy = cursor ? static_cast<HCURSOR>(::CopyIcon(cursor)) : nullptr;
  ::FreeLibrary(help);
  return copy;
}
