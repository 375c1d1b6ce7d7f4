// CHyLink: a static text that acts as a link: it turns red under the pointer, shows a hand
// cursor, and a click opens its text (an address or a path) through the shell.
#pragma once
#include "framework/win/Static.h"

class CHyLink : public CStatic {
  DECLARE_MESSAGE_MAP()

 public:
  CHyLink();
  ~CHyLink() override;

  void ClearHover();
  BOOL IsHovering() const { return m_bHover; }

  // What a click does with the text: the shell's "open" unless a test replaces it.
  typedef void (*OpenFn)(const CString &strTarget);
  static void SetOpenFunction(OpenFn pfn);

 protected:
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnPaint();
  void OnKillFocus(CWnd *pNewWnd);
  HBRUSH CtlColor(CDC *pDC, UINT nCtlColor);
  void OnClicked();

 private:
  void RedrawNow();
  UINT TextFormat() const;

  BOOL m_bHover = FALSE;
  COLORREF m_crNormal = RGB(0, 0, 0);
  COLORREF m_crHover = RGB(255, 0, 0);
  COLORREF m_crBack = RGB(229, 229, 229);
  HCURSOR m_hCursor = nullptr;
};
