#include "app/DpiMode.h"

#include <windows.h>
#include <commdlg.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The compiler may keep the system entry's address across a call in one function, so the
// queries go through a function of their own, which reads the import table each time,
// as the program's functions do after start-up.
__attribute__((noinline)) int Caps(HDC hdc, int nIndex) { return GetDeviceCaps(hdc, nIndex); }

// The import-table entry through which hModule calls GetDeviceCaps, by name; null when it
// does not import the function by name.
void *const *DeviceCapsEntryOf(HMODULE hModule) {
  const BYTE *pBase = reinterpret_cast<const BYTE *>(hModule);
  const auto *pNt = reinterpret_cast<const IMAGE_NT_HEADERS *>(
      pBase + reinterpret_cast<const IMAGE_DOS_HEADER *>(pBase)->e_lfanew);
  const IMAGE_DATA_DIRECTORY &dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return nullptr;
  for (auto *pDesc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(pBase + dir.VirtualAddress); pDesc->Name;
       ++pDesc) {
    if (!pDesc->OriginalFirstThunk) continue;
    const auto *pName = reinterpret_cast<const IMAGE_THUNK_DATA *>(pBase + pDesc->OriginalFirstThunk);
    auto *const *pSlot = reinterpret_cast<void *const *>(pBase + pDesc->FirstThunk);
    for (; pName->u1.AddressOfData; ++pName, ++pSlot) {
      if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal)) continue;
      const auto *pByName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(pBase + pName->u1.AddressOfData);
      if (lstrcmpA(reinterpret_cast<const char *>(pByName->Name), "GetDeviceCaps") == 0) return pSlot;
    }
  }
  return nullptr;
}

// The modules of the process now.
std::vector<HMODULE> LoadedModules() {
  std::vector<HMODULE> modules;
  HANDLE hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
  if (hSnap == INVALID_HANDLE_VALUE) return modules;
  MODULEENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL b = Module32FirstW(hSnap, &entry); b; b = Module32NextW(hSnap, &entry)) modules.push_back(entry.hModule);
  CloseHandle(hSnap);
  return modules;
}

// Run twice: in the test prefix (96 dots per inch already) and in a copy set to 144 dots
// per inch (TK57_SYSTEM_DPI=144), where only the call makes the resolution read 96.
// Printing, with a printer's own resolution and paper, is checked by the printing tests,
// which make the same call.
TEST(DpiMode, TheScreensResolutionReads96AndEveryOtherAnswerStaysTrue) {
  // Not only the program's own calls: a system module loaded before the call (the common
  // controls measure their text through it) asks the filter too.
  HMODULE hControls = LoadLibraryW(L"comctl32.dll");
  ASSERT_NE(nullptr, hControls);
  void *const *pControlsEntry = DeviceCapsEntryOf(hControls);
  ASSERT_NE(nullptr, pControlsEntry) << "the common controls import no GetDeviceCaps by name";
  HDC hdc = GetDC(nullptr);
  ASSERT_NE(nullptr, hdc);
  const int nSystemDpi = Caps(hdc, LOGPIXELSY);
  const int indices[] = {BITSPIXEL, HORZRES, VERTRES, PLANES, TECHNOLOGY, HORZSIZE};
  int before[6] = {};
  for (int i = 0; i < 6; ++i) before[i] = Caps(hdc, indices[i]);
  ReleaseDC(nullptr, hdc);
  if (const char *psz = std::getenv("TK57_SYSTEM_DPI")) {
    ASSERT_EQ(std::atoi(psz), nSystemDpi);  // the prefix is what the run says
  }

  RunUnawareOfDpi();
  RunUnawareOfDpi();  // a second call changes nothing
  EXPECT_EQ(reinterpret_cast<void *>(&DeviceCapsForLayouts), *pControlsEntry);
  hdc = GetDC(nullptr);
  HDC hMem = CreateCompatibleDC(hdc);
  for (HDC h : {hdc, hMem}) {
    EXPECT_EQ(96, Caps(h, LOGPIXELSX));
    EXPECT_EQ(96, Caps(h, LOGPIXELSY));
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(before[i], Caps(hdc, indices[i])) << "index " << indices[i];
  EXPECT_NE(96, Caps(hdc, BITSPIXEL));
  DeleteDC(hMem);
  ReleaseDC(nullptr, hdc);
  // Fonts given in points come out at 96 dots per inch: 12 pt are 16 pixels.
  EXPECT_EQ(-16, -MulDiv(12, Caps(nullptr, LOGPIXELSY), 72));
}

// The file and print dialogs' library is bound on its first call, after the filter is
// in place: its queries, and those of every module it brought along, go through the
// filter too, so the dialogs measure as the rest of the program does.
TEST(DpiMode, ALibraryBoundOnItsFirstCallAsksTheFilterToo) {
  RunUnawareOfDpi();
  ASSERT_EQ(nullptr, GetModuleHandleW(L"comdlg32.dll")) << "the library was bound at start-up";
  const std::vector<HMODULE> before = LoadedModules();
  CommDlgExtendedError();
  HMODULE hDialogs = GetModuleHandleW(L"comdlg32.dll");
  ASSERT_NE(nullptr, hDialogs);
  void *const *pEntry = DeviceCapsEntryOf(hDialogs);
  ASSERT_NE(nullptr, pEntry) << "the dialogs' library imports no GetDeviceCaps by name";
  EXPECT_EQ(reinterpret_cast<void *>(&DeviceCapsForLayouts), *pEntry);
  int nNew = 0;
  for (HMODULE h : LoadedModules()) {
    if (std::find(before.begin(), before.end(), h) != before.end()) continue;
    ++nNew;
    wchar_t szName[MAX_PATH] = {};
    GetModuleFileNameW(h, szName, MAX_PATH);
    if (void *const *p = DeviceCapsEntryOf(h)) {
      EXPECT_EQ(reinterpret_cast<void *>(&DeviceCapsForLayouts), *p) << szName;
    }
  }
  EXPECT_GT(nNew, 0);
}

}  // namespace
