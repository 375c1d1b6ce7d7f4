// CPoint: a point that passes wherever the Win32 POINT does.
#pragma once

#include "framework/Size.h"
#include "framework/WinTypes.h"

// Adds arithmetic to POINT without adding data or virtual functions, so the layout stays that of
// the plain structure. The compound operators go through Offset and change the point, while the
// binary ones return new values. Coordinates are not range-checked.
class CPoint : public POINT {
public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  CPoint(POINT pt) : POINT(pt) {}
  CPoint(SIZE size) : POINT{size.cx, size.cy} {}

  void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
  void Offset(POINT pt) { Offset(pt.x, pt.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  void SetPoint(int X, int Y) { x = X; y = Y; }

  bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
  bool operator!=(POINT pt) const { return !(*this == pt); }
  void operator+=(SIZE size) { Offset(size); }
  void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
  void operator+=(POINT pt) { Offset(pt); }
  void operator-=(POINT pt) { Offset(-pt.x, -pt.y); }

  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
  // The distance between two points is a size, not a point: (5, 7) minus (2, 3) gives (3, 4).
  // Subtracting a size instead yields a moved point.
  CSize operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
};
