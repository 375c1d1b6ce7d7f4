// CPen: a GDI pen.
#pragma once
#include "framework/win/GdiObject.h"

// The constructor with arguments discards CreatePen's result; a caller that must know of a failure
// constructs an empty pen and calls CreatePen.
class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
  static CPen *FromHandle(HPEN hPen);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
  }
};
