// What a driver thread does to the view's modal dialogs while the UI thread runs their
// loops: finds them, waits for them, works them with real input (pointer and keys through
// SendInput, as a user's hand gives them) and takes pictures of them.
#pragma once
#include <windows.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/DisplayDlg.h"
#include "framework/TextConv.h"
#include "model/Conversions.h"
#include "model/Globals.h"
#include "tests/BuildPaths.h"
#include "tests/app/ViewFixture.h"
#include "tests/controls/Screenshot.h"
#include "tests/controls/WindowFinder.h"

namespace view_driver {

inline bool Poll(const std::function<bool()> &pred, DWORD dwMs = 30000) {
  const DWORD start = GetTickCount();
  while (!pred()) {
    if (GetTickCount() - start > dwMs)
      return false;
    Sleep(20);
  }
  return true;
}

inline std::string TextOf(HWND h) {
  wchar_t w[512] = {};
  GetWindowTextW(h, w, 512);
  return WideToUtf8(w).GetString();
}

struct DialogSearch {
  int nId;
  HWND hFound;
};

inline BOOL CALLBACK OnThreadWindow(HWND h, LPARAM lp) {
  DialogSearch *p = reinterpret_cast<DialogSearch *>(lp);
  wchar_t cls[32] = {};
  GetClassNameW(h, cls, 32);
  const bool bProgress = g_pDisplayDlg && h == g_pDisplayDlg->GetSafeHwnd();
  if (IsWindowVisible(h) && !bProgress && wcscmp(cls, L"#32770") == 0 && (p->nId == 0 || GetDlgItem(h, p->nId))) {
    p->hFound = h;
    return FALSE;
  }
  return TRUE;
}

// The visible dialog of the UI thread that has control nId (0: any but the progress dialog).
// The window with the keyboard focus in another thread.
inline HWND FocusOf(DWORD dwThread) {
  GUITHREADINFO gi{};
  gi.cbSize = sizeof(gi);
  return GetGUIThreadInfo(dwThread, &gi) ? gi.hwndFocus : nullptr;
}

inline HWND FindDialogWith(DWORD dwThread, int nId) {
  DialogSearch s{nId, nullptr};
  EnumThreadWindows(dwThread, &OnThreadWindow, reinterpret_cast<LPARAM>(&s));
  return s.hFound;
}

// The shown top-level window of class pszClass that this process made (a choice list's
// popup "TkDropWnd", a popup menu "#32768"), or null.
inline HWND ShownPopupOfClass(const wchar_t *pszClass) {
  return finder::ShownOfClass(finder::OfProcess(GetCurrentProcessId()), pszClass);
}

// The UI thread has handled everything before this call (a click's handler included).
inline void WaitHandled(HWND hUiWindow) {
  DWORD_PTR r = 0;
  SendMessageTimeoutW(hUiWindow, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &r);
}

// One pointer event; an absolute one carries its place in the screen's 0..65535 units.
inline INPUT MouseInput(DWORD flags, int x = 0, int y = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
  }
  return in;
}

inline void SendMouse(DWORD flags, int x = 0, int y = 0) {
  INPUT in = MouseInput(flags, x, y);
  SendInput(1, &in, sizeof(in));
}

// Each press carries its place too: on a busy machine the pointer's earlier moves can
// reach the display late and take a press without a place elsewhere.
inline void ClickAt(POINT pt, bool bRight = false, bool bDouble = false) {
  const DWORD dwAt = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendMouse(dwAt, pt.x, pt.y);
  Sleep(60);
  for (int i = 0; i < (bDouble ? 2 : 1); ++i) {
    SendMouse(dwAt | (bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN), pt.x, pt.y);
    SendMouse(dwAt | (bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP), pt.x, pt.y);
  }
  Sleep(100);
}

// A click at pt sent at once, for the UI thread, which takes it when it pumps next. The
// click carries its place: a pointer move of an earlier click, handled late on a busy
// machine, must not take it elsewhere.
inline void ClickNow(POINT pt) {
  SetCursorPos(pt.x, pt.y);
  const DWORD dwAt = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  INPUT in[2] = {MouseInput(dwAt | MOUSEEVENTF_LEFTDOWN, pt.x, pt.y), MouseInput(dwAt | MOUSEEVENTF_LEFTUP, pt.x, pt.y)};
  SendInput(2, in, sizeof(INPUT));
}

inline POINT CentreOf(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void ClickNow(HWND h) { ClickNow(CentreOf(h)); }

inline void ClickItem(HWND hDlg, int nId, bool bRight = false) { ClickAt(CentreOf(GetDlgItem(hDlg, nId)), bRight); }

inline void Key(WORD vk, DWORD dwAfterMs = 20) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  Sleep(dwAfterMs);
}

// The next press of a key held down through the X server, as Wine takes a held key's
// repeat: a key-down without a release. The X server drops a second press of a key it
// holds, so this one goes in where the display's input reaches Wine.
inline void KeyRepeat(WORD vk) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  SendInput(1, &in, sizeof(INPUT));
}

// Selects the whole text of the field with the focus by Home and Shift+End, as a user
// does. Under Wine a pointer that enters a window resyncs the modifier keys with the
// display's, which never saw a Shift sent this way, so on a busy machine the End can come
// through without it: the keys go again until the field holds its whole text selected.
// Each key is seen taken before the next goes (a click may have selected all already).
inline bool SelectAllWithKeys(HWND hEdit) {
  const auto bSelected = [hEdit](bool bAll) {
    DWORD dwStart = 1, dwEnd = 0;
    SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    return dwStart == 0 && dwEnd == (bAll ? static_cast<DWORD>(GetWindowTextLengthW(hEdit)) : 0);
  };
  for (int nTry = 0; nTry < 5; ++nTry) {
    Key(VK_HOME, 0);
    if (!Poll([&] { return bSelected(false); }, 3000))
      continue;
    INPUT in[4] = {};
    for (INPUT &i : in)
      i.type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[3].ki.wVk = VK_SHIFT;
    in[1].ki.wVk = in[2].ki.wVk = VK_END;
    in[2].ki.dwFlags = in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, in, sizeof(INPUT));
    if (Poll([&] { return bSelected(true); }, 3000))
      return true;
  }
  return false;
}

// Whole UTF-16 characters, as an input method delivers them.
inline void Type(const char *pszUtf8, DWORD dwGapMs = 30) {
  for (wchar_t ch : Utf8ToWide(pszUtf8)) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = ch;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    Sleep(dwGapMs);
  }
}

// A picture of the window as it shows on the screen, as a 24-bit BMP file.
inline void SaveWindowBmp(HWND hWnd, const std::wstring &path) {
  HDC hScreen = GetDC(nullptr);
  RECT rc;
  GetWindowRect(hWnd, &rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  HDC hMem = CreateCompatibleDC(hScreen);
  HBITMAP hBmp = CreateCompatibleBitmap(hScreen, w, h);
  HGDIOBJ hOld = SelectObject(hMem, hBmp);
  BitBlt(hMem, 0, 0, w, h, hScreen, rc.left, rc.top, SRCCOPY);
  SelectObject(hMem, hOld);
  BITMAPINFOHEADER bi = {sizeof(bi), w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<BYTE> bits(((w * 3 + 3) & ~3) * h);
  GetDIBits(hMem, hBmp, 0, h, bits.data(), reinterpret_cast<BITMAPINFO *>(&bi), DIB_RGB_COLORS);
  BITMAPFILEHEADER bf = {0x4D42, 0, 0, 0, sizeof(bf) + sizeof(bi)};
  bf.bfSize = bf.bfOffBits + static_cast<DWORD>(bits.size());
  if (FILE *f = _wfopen(path.c_str(), L"wb")) {
    fwrite(&bf, sizeof(bf), 1, f);
    fwrite(&bi, sizeof(bi), 1, f);
    fwrite(bits.data(), 1, bits.size(), f);
    fclose(f);
  }
  DeleteObject(hBmp);
  DeleteDC(hMem);
  ReleaseDC(nullptr, hScreen);
}

inline std::wstring ShotPath(const char *pszName) {
  return build_paths::ScreenshotPath(Utf8ToWide(pszName));
}

// A picture of the window as the screen shows it, once it has painted: the window's own
// thread pumps meanwhile, a driver thread waits for the window's thread to paint.
inline bool Shot(HWND h, const char *pszName) {
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId())
    PumpFor(400);
  else
    Sleep(300);
  RECT r;
  GetWindowRect(h, &r);
  return SaveScreenPng(r, ShotPath(pszName).c_str());
}

// The size in pixels of one line of text in the window's own font.
inline SIZE TextSizeIn(HWND h, const std::string &text) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
  const std::wstring w = Utf8ToWide(text.c_str());
  SIZE sz{};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return sz;
}

inline int TextWidthIn(HWND h, const std::string &text) { return TextSizeIn(h, text).cx; }

// The widest of the text's lines in the window's own font.
inline int WidestLineIn(HWND h, const std::string &text) {
  int nWidest = 0;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    nWidest = std::max(nWidest, TextWidthIn(h, text.substr(at, end - at)));
    at = end + 1;
  }
  return nWidest;
}

inline int ClientWidthOf(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return r.right;
}

inline bool Overlap(HWND a, HWND b) {
  RECT ra, rb, r;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  return IntersectRect(&r, &ra, &rb) != FALSE;
}

inline std::string Gbk(const char *pszUtf8) { return Utf8ToGbk(pszUtf8); }

// The name field as the device or the PC keeps it: its bytes up to the first zero.
inline std::string FieldBytes(const void *p) { return std::string(static_cast<const char *>(p), strnlen(static_cast<const char *>(p), 16)); }

}  // namespace view_driver
