// CClientDC: the client-area context of a window (GetDC .. ReleaseDC).
#pragma once
#include "framework/win/DC.h"

class CWnd;

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd *pWnd);
  ~CClientDC() override;

 private:
  HWND m_hWnd;
};
