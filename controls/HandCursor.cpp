#include "controls/HandCursor.h"
#include "framework/win/WinApp.h"
#include "res/resource.h"

#include <string>

namespace {

// The system help program, mapped as data: it may be of the other word size (Wine's is a
// 32-bit image, which a 64-bit process cannot load as code); only its presence and its
// resources are asked for.
HMODULE LoadHelpProgram() {
  wchar_t dir[260] = {0};
  if (!::GetWindowsDirectoryW(dir, 260)) return nullptr;
  std::wstring path = std::wstring(dir) + L"\\winhlp32.exe";
  return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

HCURSOR CopyCursorOf(HMODULE module, int nId) {
  HCURSOR cursor = ::LoadCursorW(module, MAKEINTRESOURCEW(nId));
  return cursor ? static_cast<HCURSOR>(::CopyIcon(cursor)) : nullptr;
}

// Asked once: every skinned control asks at its creation, and mapping the file each
// time cost hundreds of mappings at start-up.
bool HelpProgramPresent() {
  static const bool bPresent = [] {
    HMODULE help = LoadHelpProgram();
    if (help) ::FreeLibrary(help);
    return help != nullptr;
  }();
  return bPresent;
}

}  // namespace

// One for the whole program: a copy per control was hundreds of cursors at start-up.
HCURSOR LoadHandCursor() {
  static const HCURSOR hHand =
      HelpProgramPresent() ? CopyCursorOf(AfxGetResourceHandle(), IDC_HAND_CURSOR) : nullptr;
  return hHand;
}

HCURSOR CopyHelpViewerCursor(int nId) {
  HMODULE help = LoadHelpProgram();
  if (!help) return nullptr;
  HCURSOR copy = CopyCursorOf(help, nId);
  ::FreeLibrary(help);
  return copy;
}
