/*
 * Counts calls by rewriting the main module's import slots, so each listed function is reached
 * through a small hook that adds one to its counter and passes the arguments on. The constructor
 * clears the counters and installs the hooks; the destructor puts the saved addresses back.
 * Counters and saved addresses are file-wide, not per object, so a second live counter would save
 * the hooks as the real functions and they would call themselves. Calls from other modules go
 * through their own import tables and are not counted.
 */
#include "tests/pages/ApiCounter.h"

#include <cstring>

namespace {

// The values index kNames, g_nCalls, g_pReal and kHooks alike, so a new function needs its entry
// at the same position in both initialised tables.
enum Fn { kSetWindowTextA, kSetWindowTextW, kInvalidateRect, kUpdateWindow, kRedrawWindow, kStretchBlt, kBitBlt,
          kBeginPaint, kSetWindowPos, kCount };
const char *const kNames[kCount] = {"SetWindowTextA", "SetWindowTextW", "InvalidateRect", "UpdateWindow",
                                    "RedrawWindow",   "StretchBlt",     "BitBlt",         "BeginPaint",
                                    "SetWindowPos"};
volatile LONG g_nCalls[kCount];
// Filled by Patch from the import slots; an entry stays null if the main module doesn't import
// that function by name.
void *g_pReal[kCount];

void Count(Fn f) { InterlockedIncrement(&g_nCalls[f]); }

// Like every hook here, it must keep the real function's signature and calling convention, since
// callers jump to it unaware. It calls through g_pReal because a call by name would go through the
// patched slot and come back here.
BOOL WINAPI HkSetWindowTextA(HWND h, LPCSTR s) {
  Count(kSetWindowTextA);
  return reinterpret_cast<decltype(&SetWindowTextA)>(g_pReal[kSetWindowTextA])(h, s);
}
BOOL WINAPI HkSetWindowTextW(HWND h, LPCWSTR s) {
  Count(kSetWindowTextW);
  return reinterpret_cast<decltype(&SetWindowTextW)>(g_pReal[kSetWindowTextW])(h, s);
}
BOOL WINAPI HkInvalidateRect(HWND h, const RECT *r, BOOL e) {
  Count(kInvalidateRect);
  return reinterpret_cast<decltype(&InvalidateRect)>(g_pReal[kInvalidateRect])(h, r, e);
}
BOOL WINAPI HkUpdateWindow(HWND h) {
  Count(kUpdateWindow);
  return reinterpret_cast<decltype(&UpdateWindow)>(g_pReal[kUpdateWindow])(h);
}
BOOL WINAPI HkRedrawWindow(HWND h, const RECT *r, HRGN g, UINT f) {
  Count(kRedrawWindow);
  return reinterpret_cast<decltype(&RedrawWindow)>(g_pReal[kRedrawWindow])(h, r, g, f);
}
BOOL WINAPI HkStretchBlt(HDC d, int x, int y, int w, int h, HDC s, int sx, int sy, int sw, int sh, DWORD rop) {
  Count(kStretchBlt);
  return reinterpret_cast<decltype(&StretchBlt)>(g_pReal[kStretchBlt])(d, x, y, w, h, s, sx, sy, sw, sh, rop);
}
BOOL WINAPI HkBitBlt(HDC d, int x, int y, int w, int h, HDC s, int sx, int sy, DWORD rop) {
  Count(kBitBlt);
  return reinterpret_cast<decltype(&BitBlt)>(g_pReal[kBitBlt])(d, x, y, w, h, s, sx, sy, rop);
}
HDC WINAPI HkBeginPaint(HWND h, PAINTSTRUCT *p) {
  Count(kBeginPaint);
  return reinterpret_cast<decltype(&BeginPaint)>(g_pReal[kBeginPaint])(h, p);
}
BOOL WINAPI HkSetWindowPos(HWND h, HWND a, int x, int y, int cx, int cy, UINT f) {
  Count(kSetWindowPos);
  return reinterpret_cast<decltype(&SetWindowPos)>(g_pReal[kSetWindowPos])(h, a, x, y, cx, cy, f);
}

void *const kHooks[kCount] = {reinterpret_cast<void *>(HkSetWindowTextA), reinterpret_cast<void *>(HkSetWindowTextW),
                              reinterpret_cast<void *>(HkInvalidateRect), reinterpret_cast<void *>(HkUpdateWindow),
                              reinterpret_cast<void *>(HkRedrawWindow),   reinterpret_cast<void *>(HkStretchBlt),
                              reinterpret_cast<void *>(HkBitBlt),         reinterpret_cast<void *>(HkBeginPaint),
                              reinterpret_cast<void *>(HkSetWindowPos)};

// Swaps each import of the main module named in kNames: to the hook (install) or back.
void Patch(bool bInstall) {
  auto *base = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
  auto *dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
  auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress)
    return;
  for (auto *imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + dir.VirtualAddress); imp->Name; ++imp) {
    // Two parallel arrays: the first keeps the import names, while the loader has overwritten the
    // second with the addresses that calls jump through.
    auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + imp->OriginalFirstThunk);
    auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + imp->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal has no name to compare, and its value is not an offset to one.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
        continue;
      const char *name = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData)->Name;
      for (int f = 0; f < kCount; ++f) {
        if (std::strcmp(name, kNames[f]) != 0)
          continue;
        DWORD old;
        // The slots may lie in read-only memory; the old protection is restored below.
        VirtualProtect(&slots->u1.Function, sizeof(void *), PAGE_READWRITE, &old);
        if (bInstall) {
          // Saved before the slot changes, as a hook can be entered as soon as it is in place.
          g_pReal[f] = reinterpret_cast<void *>(slots->u1.Function);
          slots->u1.Function = reinterpret_cast<ULONG_PTR>(kHooks[f]);
        } else if (g_pReal[f]) {
          slots->u1.Function = reinterpret_cast<ULONG_PTR>(g_pReal[f]);
        }
        VirtualProtect(&slots->u1.Function, sizeof(void *), old, &old);
      }
    }
  }
}

}  // namespace

ApiCounter::ApiCounter() {
  // Cleared first, so calls counted from the moment of patching are kept.
  Reset();
  Patch(true);
}

ApiCounter::~ApiCounter() { Patch(false); }

void ApiCounter::Reset() {
  for (volatile LONG &n : g_nCalls)
    InterlockedExchange(&n, 0);
}

std::map<std::string, long> ApiCounter::Counts() const {
  std::map<std::string, long> m;
  for (int f = 0; f < kCount; ++f)
    m[kNames[f]] = g_nCalls[f];
  return m;
}

std::string ApiCounter::Summary() const {
  std::string s;
  // Functions never called are listed too, as in "SetWindowTextA 2, SetWindowTextW 0".
  for (int f = 0; f < kCount; ++f)
    s += std::string(s.empty() ? "" : ", ") + kNames[f] + " " + std::to_string(g_nCalls[f]);
  return s;
}
