// CWindowDC: the whole-window context (GetWindowDC .. ReleaseDC).
#pragma once
#include "framework/win/DC.h"

class CWnd;

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd *pWnd);
  ~CWindowDC() override;

 private:
  HWND m_hWnd;
};
