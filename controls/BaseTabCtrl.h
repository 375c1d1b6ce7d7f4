// CBaseTabCtrl: an owner-drawn tab control. It keeps a background colour and a draw mode,
// erases around the tab row itself, runs the paint loop and leaves the drawing of the tabs
// and borders to a derived class; a hand cursor shows over tabs that can be selected.
#pragma once
#include "framework/win/TabCtrl.h"

class CBaseTabCtrl : public CTabCtrl {
  DECLARE_MESSAGE_MAP()

 public:
  explicit CBaseTabCtrl(int nDrawMode = 0);
  ~CBaseTabCtrl() override;

  void SetBackColor(COLORREF cr);
  COLORREF GetBackColor() const { return m_crBack; }
  // 0 system drawing, 1 system drawing with owner-drawn tabs, 2 the control draws everything.
  BOOL SetDrawMode(int nMode);
  int GetDrawMode() const { return m_nDrawMode; }

  void PreSubclassWindow() override;
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void DrawMainBorder(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void DrawItemBorder(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual COLORREF GetTabColor(BOOL bSelected);
  virtual COLORREF GetTabTextColor(BOOL bSelected);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;

 protected:
  BOOL OnEraseBkgnd(CDC *pDC);
  void OnPaint();
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnMouseMove(UINT nFlags, CPoint point);

  COLORREF BackOrFace() const;
  COLORREF m_crBack = static_cast<COLORREF>(-1);
  int m_nDrawMode = 0;
  HCURSOR m_hCursor = nullptr;
  BOOL m_bHandRequest = FALSE;
};
