// Drives the modal firmware update dialog from a thread of its own while the view's
// thread runs the dialog: finds it, types into it, clicks its buttons with real mouse
// input, reads its status line and bar, and takes pictures of it.
#pragma once
#include <windows.h>

#include <string>

namespace upgrade_driver {

// The visible update dialog of this process (either language), or null after dwMs.
HWND WaitDialog(DWORD dwMs);
// A visible message-free dialog is gone.
bool WaitGone(HWND hDlg, DWORD dwMs);
// Puts the text into a control (as if the file had been chosen).
void SetText(HWND hDlg, int nId, const std::string &strUtf8);
std::string GetText(HWND hDlg, int nId);
// A left click in the middle of a control, through the system's input queue.
void Click(HWND hDlg, int nId);
// A key pressed and released, through the system's input queue.
void PressKey(WORD vk);
// Waits until the condition holds; false after dwMs.
template <class F> bool WaitUntil(F cond, DWORD dwMs) {
  const DWORD start = GetTickCount();
  while (!cond()) {
    if (GetTickCount() - start > dwMs) return false;
    Sleep(10);
  }
  return true;
}
// The dialog's screen area as PNG in the build's screenshots folder.
bool SaveShot(HWND hDlg, const char *pszName);
// The colour of the screen at a point of a control's client area.
COLORREF PixelIn(HWND hDlg, int nId, int x, int y);

}  // namespace upgrade_driver
