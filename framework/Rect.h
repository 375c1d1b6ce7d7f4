// CRect: a rectangle that passes wherever the Win32 RECT does. The right and bottom
// edges are exclusive, as in Win32; the set operations follow the Win32 functions
// of the same names but are computed here so both builds agree.
#pragma once

#include "framework/Point.h"
#include "framework/Size.h"
#include "framework/WinTypes.h"

// Extends RECT with construction, measuring, moving and set operations, adding no data or virtual
// functions so that it keeps the plain layout. Most overloads reduce to the four-edge InflateRect,
// the two-offset OffsetRect or SetRect. Edges may be inverted, and nothing reorders them until
// NormalizeRect is called.
class CRect : public RECT {
public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT &src) : RECT(src) {}
  // The pointer is read at once, so it must not be null.
  CRect(LPCRECT lpSrc) : RECT(*lpSrc) {}
  // The size becomes an exclusive far edge: point (10, 20) with size (30, 40) gives (10, 20, 40,
  // 60), whose width is 30 again.
  CRect(POINT pt, SIZE size) : RECT{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative when left and right are inverted.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  // This corner lies outside the rectangle, so PtInRect rejects it.
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division rounds toward zero: edges 0 and 5 give 2, while -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
  // Stricter than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT pt) const;
  BOOL EqualRect(LPCRECT lpRect) const;

  void SetRect(int x1, int y1, int x2, int y2);
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  // The cast selects the RECT assignment, which copies the four edges.
  void CopyRect(LPCRECT lpSrc) { *static_cast<RECT *>(this) = *lpSrc; }

  // Both sides move, so the width grows by twice x and the height by twice y.
  void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  // The argument is read as four separate margins, not as an area.
  void InflateRect(LPCRECT lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void InflateRect(int l, int t, int r, int b);
  // Nothing stops at zero: a width of 6 deflated by 5 becomes -4, which IsRectEmpty reports as
  // empty.
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(LPCRECT lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

  void OffsetRect(int x, int y);
  void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  // Both vertical edges shift by the same amount, so the width is kept.
  void MoveToX(int x) { OffsetRect(x - left, 0); }
  void MoveToY(int y) { OffsetRect(0, y - top); }
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }
  void NormalizeRect();

  // Empty results become (0, 0, 0, 0) and answer FALSE.
  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2);
  // Yields the smallest rectangle enclosing both, including area that neither covers.
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2);

  bool operator==(const RECT &rect) const { return EqualRect(&rect) != FALSE; }
  bool operator!=(const RECT &rect) const { return !(*this == rect); }
  void operator+=(POINT pt) { OffsetRect(pt); }
  void operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); }
  void operator+=(SIZE size) { OffsetRect(size); }
  void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
  // This rectangle is both source and destination, which IntersectRect allows by copying its
  // inputs first.
  void operator&=(const RECT &rect) { IntersectRect(this, &rect); }
  void operator|=(const RECT &rect) { UnionRect(this, &rect); }
  CRect operator+(POINT pt) const;
  CRect operator-(POINT pt) const;
  CRect operator&(const RECT &rect) const;
  CRect operator|(const RECT &rect) const;
};
