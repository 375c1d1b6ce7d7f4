// Stand-in for the typed numeric edit (see README.md): whole numbers only.
#pragma once
#include "framework/win/Edit.h"

class CBitmapSlider;

// GetValue returns the number last passed to SetValue; the window text is written from it and not
// read back.
class CNumEdit : public CEdit {
public:
  void SetDisplayType(int nType, const char *pszUnit) {
    m_nType = nType;
    (void)pszUnit;
  }
  // The factor is stored only; SetValue shows the whole number as it is.
  void SetScale(double dScale) { m_dScale = dScale; }
  void SetLinkedSlider(CBitmapSlider *) {}
  void SetValue(int nValue) {
    m_nValue = nValue;
    CString s;
    s.Format("%d", nValue);
    SetWindowText(s);
  }
  int GetValue() const { return m_nValue; }
  void UpdateLanguage() {}

private:
  int m_nType = 0;
  double m_dScale = 1.0;
  int m_nValue = 0;
};
