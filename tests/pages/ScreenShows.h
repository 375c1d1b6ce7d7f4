// Whether the display has caught up with what windows painted: a window's paint reaches
// the display only when its thread pumps again, so a picture of the screen waits for this.
#pragma once
#include <windows.h>

#include <vector>

#include "tests/controls/Screenshot.h"

// The display shows each window's client area as the window last painted it.
inline bool ScreenShowsClients(const std::vector<HWND> &windows) {
  for (HWND h : windows) {
    int w = 0, ht = 0;
    const std::vector<DWORD> painted = ClientPixels(h, &w, &ht);
    RECT rc = {0, 0, w, ht};
    ::MapWindowPoints(h, nullptr, reinterpret_cast<POINT *>(&rc), 2);
    if (GrabScreen(rc) != painted)
      return false;
  }
  return true;
}
