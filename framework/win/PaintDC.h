// CPaintDC: the context of one WM_PAINT (BeginPaint .. EndPaint).
#pragma once
#include "framework/win/DC.h"

class CWnd;

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd *pWnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 private:
  HWND m_hWnd;
};
