// CTransparentStatic: a label drawn with the window's own font and the alignment of
// its static styles, on a transparent background.
#pragma once
#include "framework/win/Static.h"

class CTransparentStatic : public CStatic {
  DECLARE_DYNAMIC(CTransparentStatic)
  DECLARE_MESSAGE_MAP()

 public:
  CTransparentStatic() = default;
  ~CTransparentStatic() override = default;

  void SetTextColor(COLORREF clr);
  virtual void SetText(const CString &strText);
  // The DrawText format of a static style.
  static UINT FormatFromStyle(DWORD dwStyle);

 protected:
  void OnPaint();
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  HBRUSH CtlColor(CDC *pDC, UINT nCtlColor);

 private:
  COLORREF m_clrText = RGB(0, 0, 0);
  CString m_strCache;
};
