// CButtonRadio: a standard radio button or check box whose text is drawn in its own
// colour on a transparent background, so that it sits on skinned dialog backgrounds.
#pragma once
#include "framework/win/Button.h"

class CButtonRadio : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  void SetTextColor(COLORREF clr) { m_clrText = clr; }
  COLORREF GetTextColor() const { return m_clrText; }

 protected:
  HBRUSH CtlColor(CDC *pDC, UINT nCtlColor);

 private:
  COLORREF m_clrText = 0;
};
