// CDropBtn: a stand-alone drop button with a painted face and a triangle arrow, using the
// same popup list as the drop-down button. Offered to windows; none of ours makes one.
#pragma once
#include "controls/DropWnd.h"
#include "framework/win/Brush.h"
#include "framework/win/Button.h"
#include "framework/win/Font.h"
#include "framework/win/Pen.h"

class CDropBtn : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  CDropBtn() = default;
  ~CDropBtn() override;

  // Prepares a subclassed button; a colour of (COLORREF)-1 takes the default.
  BOOL Create(const char *lpszText, const RECT &rect, CWnd *pParent, UINT nID, COLORREF crBack, COLORREF crBackHot,
              COLORREF crArrow, COLORREF crText, CFont *pFont);
  CDropWnd *GetDropWnd() { return m_pDropWnd; }
  void ShowPickAsCaption(bool bShow) { m_bShowPick = bShow; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnSetFocus(CWnd *pOldWnd);
  LRESULT OnDropSelChange(WPARAM wParam, LPARAM lParam);

 private:
  void DrawArrow(CDC *pDC, const CRect &rc);

  int m_nListWidth = 0;
  int m_nMaxListHeight = 100;
  UINT m_nNotifyId = 0;
  bool m_bOwnFont = false;
  bool m_bShowPick = true;
  bool m_bHot = false;
  CRect m_rcClient;
  CRect m_rcDrop;
  CPen m_penBorder;
  CPen m_penArrow;
  CFont *m_pFont = nullptr;
  CBrush m_brBack;
  CBrush m_brBackHot;
  CBrush m_brArrow;
  COLORREF m_crArrow = RGB(0, 255, 0);
  COLORREF m_crText = RGB(0, 0, 0);
  CDropWnd *m_pDropWnd = nullptr;
};
