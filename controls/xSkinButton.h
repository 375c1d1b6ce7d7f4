// CxSkinButton: a text button whose look can come from skin bitmaps, with a mask that
// also cuts the window's outline. It acts as a push button, a check box or a radio button
// by its template style and keeps the check itself.
#pragma once
#include "framework/win/Bitmap.h"
#include "framework/win/Button.h"
#include "framework/win/Font.h"
#include "framework/win/ToolTipCtrl.h"

class CxSkinButton : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  enum { KIND_PUSH = 0, KIND_CHECK = 2, KIND_RADIO = 4 };

  CxSkinButton();
  ~CxSkinButton() override;

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  void LoadSkinBitmaps(UINT nNormal, UINT nDown, UINT nOver, UINT nDisabled, UINT nFocus, UINT nMask, short nDrawMode,
                       short nBorder, short nFocusMargin);
  COLORREF SetNormalTextColor(COLORREF cr);
  void SetTipText(const CString &strTip);
  void SetTipColours(COLORREF crText, COLORREF crBack);
  void EnableAutoRepeat(int nValue);
  int GetKind() const { return m_nKind; }
  BOOL IsChecked() const { return m_bChecked; }

  // The region of all pixels of a bitmap whose colour is not the key (caller owns it).
  static HRGN BuildMaskRegion(HBITMAP hBitmap, COLORREF crKey);

 protected:
  BOOL OnEraseBkgnd(CDC *pDC);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnKillFocus(CWnd *pNewWnd);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnTimer(UINT_PTR nIDEvent);
  LRESULT OnMouseLeaveMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnUncheck(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCheckMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetCheckMsg(WPARAM wParam, LPARAM lParam);

 private:
  enum { SKIN_NORMAL, SKIN_DOWN, SKIN_DISABLED, SKIN_MASK, SKIN_OVER, SKIN_FOCUS, SKIN_COUNT };
  void PaintSkin(CDC *pDC, CBitmap &bmp, const CRect &rc, int nMode);
  void RelayEvent(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL PointerOver() const;
  void ToggleOrSet();
  void FillFace(CDC *pDC, const CRect &rc);

  HCURSOR m_hCursor = nullptr;
  BYTE m_bChecked = 0;
  int m_nKind = KIND_PUSH;
  BYTE m_bHover = 0;
  BYTE m_bTracking = 0;
  CToolTipCtrl m_Tip;
  CBitmap m_Skin[SKIN_COUNT];
  short m_nFocusMargin = 0;
  COLORREF m_crText = RGB(0, 0, 0);
  COLORREF m_crActiveText = RGB(255, 0, 0);
  HRGN m_hRgn = nullptr;
  BOOL m_bBorder = FALSE;
  short m_nDrawMode = 1;
  CFont m_Font;
  BOOL m_bAutoRepeat = FALSE;
  int m_nRepeatValue = 0;
};
