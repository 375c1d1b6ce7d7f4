// Stand-in for the page container (see README.md): no tabs, a flat background.
#pragma once
#include "framework/win/DC.h"
#include "framework/win/TabCtrl.h"

class CEnTabCtrl : public CTabCtrl {
  DECLARE_MESSAGE_MAP()
public:
  void SetBackColor(COLORREF cr) { m_crBack = cr; }
  void SetDrawMode(int) {}
  static void EnableCustomLook(BOOL, DWORD) {}
  BOOL OnEraseBkgnd(CDC *pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_crBack);
    return TRUE;
  }
  void OnPaint() {
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
  }

private:
  COLORREF m_crBack = 0xEEE4E3;
};
