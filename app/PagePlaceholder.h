// An empty panel in the place of a page or strip whose window is not built yet.
#pragma once
#include "framework/win/Wnd.h"

class CPagePlaceholder : public CWnd {
  DECLARE_MESSAGE_MAP()
public:
  BOOL CreatePanel(CWnd *pParent, const RECT &rc, UINT nID, COLORREF crBack, COLORREF crFrame);
  BOOL OnEraseBkgnd(CDC *pDC);
  void OnPaint();

private:
  COLORREF m_crBack = 0;
  COLORREF m_crFrame = 0;
};
