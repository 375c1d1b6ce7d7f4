/*
 * Finds the update dialog among the process's top-level windows, then works on its controls by id.
 * Text goes through window messages, which return once the dialog's thread has handled them;
 * clicks and keys go into the system's input queue and may still be pending on return, so callers
 * wait for their effect. Pictures and colours are read from the screen, so a window lying over the
 * dialog shows up in them.
 */
#include "tests/usbe2e/UpgradeDriver.h"

#include <objidl.h>
#include <gdiplus.h>

#include "framework/TextConv.h"
#include "tests/BuildPaths.h"
#include "tests/controls/Screenshot.h"

namespace upgrade_driver {

namespace {

struct FIND {
  HWND hFound;
};

BOOL CALLBACK FindUpgrade(HWND h, LPARAM lParam) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  // Recognised by two control ids, not by title, so the dialog's language does not matter.
  if (pid != GetCurrentProcessId() || !IsWindowVisible(h) || !GetDlgItem(h, 1881) || !GetDlgItem(h, 1886))
    return TRUE;
  reinterpret_cast<FIND *>(lParam)->hFound = h;
  // FALSE ends the enumeration at the first match.
  return FALSE;
}

void SendMouse(DWORD flags, POINT pt) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  const int cx = GetSystemMetrics(SM_CXSCREEN) - 1, cy = GetSystemMetrics(SM_CYSCREEN) - 1;
  // Absolute coordinates span 0 to 65535 over the primary screen; half the divisor is added to
  // round. At 1920 pixels wide, x = 960 gives (960 * 65535 + 959) / 1919 = 32785.
  in.mi.dx = (pt.x * 65535 + cx / 2) / cx;
  in.mi.dy = (pt.y * 65535 + cy / 2) / cy;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof in);
}

}  // namespace

HWND WaitDialog(DWORD dwMs) {
  FIND f{nullptr};
  // The condition is tested before the clock, so dwMs = 0 still makes one search.
  WaitUntil([&] {
    EnumWindows(&FindUpgrade, reinterpret_cast<LPARAM>(&f));
    return f.hFound != nullptr;
  }, dwMs);
  return f.hFound;
}

bool WaitGone(HWND hDlg, DWORD dwMs) {
  return WaitUntil([&] { return !IsWindow(hDlg) || !IsWindowVisible(hDlg); }, dwMs);
}

void SetText(HWND hDlg, int nId, const std::string &strUtf8) {
  SendMessageW(GetDlgItem(hDlg, nId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Utf8ToWide(strUtf8.c_str()).c_str()));
}

std::string GetText(HWND hDlg, int nId) {
  // The 511 includes the terminator: longer text is cut to 510 characters.
  wchar_t sz[512] = {};
  SendMessageW(GetDlgItem(hDlg, nId), WM_GETTEXT, 511, reinterpret_cast<LPARAM>(sz));
  return WideToUtf8(sz).GetString();
}

void Click(HWND hDlg, int nId) {
  RECT rc;
  GetWindowRect(GetDlgItem(hDlg, nId), &rc);
  POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  SetForegroundWindow(hDlg);
  SendMouse(0, pt);
  Sleep(30);
  SendMouse(MOUSEEVENTF_LEFTDOWN, pt);
  Sleep(30);
  SendMouse(MOUSEEVENTF_LEFTUP, pt);
  Sleep(50);
}

void PressKey(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  Sleep(100);
}

bool SaveShot(HWND hDlg, const char *pszName) {
  // GDI+ is started at the first picture and stays up for later ones.
  static ULONG_PTR s_nGdiplus = 0;
  if (!s_nGdiplus) {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&s_nGdiplus, &input, nullptr);
  }
  RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(200);
  RECT rc;
  GetWindowRect(hDlg, &rc);
  return SaveScreenPng(rc, build_paths::ScreenshotPath(Utf8ToWide(pszName) + L".png").c_str());
}

COLORREF PixelIn(HWND hDlg, int nId, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(GetDlgItem(hDlg, nId), &pt);
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, pt.x, pt.y);
  ReleaseDC(nullptr, screen);
  return c;
}

}  // namespace upgrade_driver
