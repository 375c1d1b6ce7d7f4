// CSize: a width and height that passes wherever the Win32 SIZE does.
#pragma once

#include "framework/WinTypes.h"

// Adds arithmetic and comparison to SIZE without adding data, so conversion either way is a plain
// copy. Width and height are handled separately and may go negative: (3, 5) minus (4, 1) gives
// (-1, 4).
class CSize : public SIZE {
public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE size) : SIZE(size) {}
  CSize(POINT pt) : SIZE{pt.x, pt.y} {}

  bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  bool operator!=(SIZE size) const { return !(*this == size); }
  void operator+=(SIZE size) { cx += size.cx; cy += size.cy; }
  void operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; }
  void SetSize(int x, int y) { cx = x; cy = y; }

  CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};
