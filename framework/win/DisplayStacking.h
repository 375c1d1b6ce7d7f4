// CDisplayStacking: keeps the display's stacking of this thread's top-level windows in the
// system's own order where Wine's display driver does not.
//
// Under Wine's X11 driver with unmanaged windows (the prefix's X11 Driver "Managed" set to
// N, as under Xvfb without a window manager), a window that takes the keyboard focus has
// its top-level window raised over every other on the display, while the system's order
// stays as it was; and a window shown without activation comes up over every other too. A
// top-most popup shown before the focus moved into the main window (a choice list opened
// by a press, whose button takes the focus after) is then still on top for the system, and
// takes its clicks, but lies under the main window on the screen. Wine sends a window's
// place to the display only when the system's order of that window changes and it is then
// the front one. Where a window manager stacks managed windows, none of this applies and
// nothing here touches a window.
#pragma once
#include <windows.h>

class CDisplayStacking {
 public:
  // After the focus moved to hFocus: the shown top-level windows of this thread that the
  // system keeps in front of hFocus's top-level window and that it covers are raised again
  // on the display, back to front, so that they show in the system's order.
  static void FocusMoved(HWND hFocus);
  // After hShown was shown without activation behind windows the system keeps in front of
  // it: those it covers are raised again on the display, as above.
  static void ShownBehind(HWND hShown);

 private:
  static bool Unmanaged();
  static void RaiseCovered(HWND hTop);
  static void RaiseAgain(HWND hWnd);
};
