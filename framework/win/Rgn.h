// CRgn: a GDI region.
#pragma once
#include "framework/win/GdiObject.h"

// The Create methods make a new GDI region and hand it to Attach, while the others work on the
// region already held. CombineRgn and SetRectRgn change that region in place, so one must have
// been created first.
class CRgn : public CGdiObject {
 public:
  static CRgn *FromHandle(HRGN hRgn);
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
  // The right and bottom edges are excluded: with 0, 0, 10, 10 the point 9, 9 is inside and 10, 10
  // is not.
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
  BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
  BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
  }
  BOOL CreatePolygonRgn(const POINT *lpPoints, int nCount, int nMode) {
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
  }
  // The result replaces this region's contents, and the return value is the kind of region or
  // ERROR, not a BOOL. pRgn2 may be null for RGN_COPY, which uses pRgn1 alone; pRgn1 must not be
  // null.
  int CombineRgn(const CRgn *pRgn1, const CRgn *pRgn2, int nCombineMode) {
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->m_hObject),
                        pRgn2 ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
  }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
  BOOL PtInRegion(POINT pt) const { return PtInRegion(pt.x, pt.y); }
  BOOL SetRectRgn(int x1, int y1, int x2, int y2) {
    return ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
  }
};
