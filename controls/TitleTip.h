// CTitleTip: a tooltip-like window that shows the full text of a grid cell whose text is
// cut; it hides as soon as the pointer leaves the cell and passes clicks on.
#pragma once
#include "framework/Rect.h"
#include "framework/win/Wnd.h"

class CTitleTip : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  CTitleTip();
  ~CTitleTip() override;

  virtual BOOL Create(CWnd *pParentWnd);
  void Show(CRect rectTitle, const char *lpszTitleText, int xOffset = 0, LPRECT lpHoverRect = nullptr,
            const LOGFONTW *lpLogFont = nullptr);
  void Hide();

  BOOL PreTranslateMessage(MSG *pMsg) override;

 protected:
  void OnMouseMove(UINT nFlags, CPoint point);

 private:
  void PassOn(UINT message, UINT ncMessage, WPARAM keys, POINT screen);

  CWnd *m_pParentWnd = nullptr;
  CRect m_rectTitle;
  CRect m_rectHover;  // screen coordinates
};
