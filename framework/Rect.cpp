/*
 * Computes hit tests, moves and set operations on half-open rectangles. The operators that return
 * a new rectangle work on a copy or a fresh result and delegate to the in-place methods.
 */
#include "framework/Rect.h"

#include <algorithm>

namespace {
// Inverted edges count as empty too, not just zero extents.
bool IsEmpty(const RECT &r) { return r.right <= r.left || r.bottom <= r.top; }
}  // namespace

BOOL CRect::PtInRect(POINT pt) const {
  return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
}

BOOL CRect::EqualRect(LPCRECT lpRect) const {
  return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
}

void CRect::SetRect(int x1, int y1, int x2, int y2) {
  left = x1;
  top = y1;
  right = x2;
  bottom = y2;
}

void CRect::InflateRect(int l, int t, int r, int b) {
  left -= l;
  top -= t;
  right += r;
  bottom += b;
}

void CRect::OffsetRect(int x, int y) {
  left += x;
  right += x;
  top += y;
  bottom += y;
}

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) {
  // Copied because this rectangle may also be an operand, as in operator&=, and would be
  // overwritten while still needed.
  const RECT a = *lpRect1;
  const RECT b = *lpRect2;
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  // Rectangles that only touch do not intersect: (0, 0, 10, 10) and (10, 0, 20, 10) give left 10
  // and right 10, which is empty.
  if (IsEmpty(a) || IsEmpty(b) || IsEmpty(r)) {
    SetRectEmpty();
    return FALSE;
  }
  CopyRect(&r);
  return TRUE;
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) {
  const RECT a = *lpRect1;
  const RECT b = *lpRect2;
  if (IsEmpty(a) && IsEmpty(b)) {
    SetRectEmpty();
    return FALSE;
  }
  // An empty operand is ignored; otherwise its coordinates would stretch the result.
  if (IsEmpty(a)) {
    CopyRect(&b);
  } else if (IsEmpty(b)) {
    CopyRect(&a);
  } else {
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom));
  }
  return TRUE;
}

CRect CRect::operator+(POINT pt) const {
  CRect r(*this);
  r.OffsetRect(pt);
  return r;
}

CRect CRect::operator-(POINT pt) const {
  CRect r(*this);
  r.OffsetRect(-pt.x, -pt.y);
  return r;
}

CRect CRect::operator&(const RECT &rect) const {
  CRect r;
  r.IntersectRect(this, &rect);
  return r;
}

CRect CRect::operator|(const RECT &rect) const {
  CRect r;
  r.UnionRect(this, &rect);
  return r;
}
