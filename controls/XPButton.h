// CXPButton: a skinned push button with a checked state. It draws one of six bitmaps
// (normal, hover and pressed, unchecked and checked), which carry any lettering. A click
// never toggles the check; the owner does.
#pragma once
#include "framework/win/Button.h"

class CXPButton : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  CXPButton();
  ~CXPButton() override;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  void SetBitmaps(UINT nCheckedNormal, UINT nCheckedHover, UINT nCheckedPressed, UINT nNormal, UINT nHover,
                  UINT nPressed);
  void SetCheck(BOOL bChecked);
  BOOL GetCheck() const { return m_bChecked; }
  void EnableMoveNotify(BOOL bEnable) { m_bMoveNotify = bEnable; }
  void SetDisabledBitmaps(UINT nChecked, UINT nUnchecked);
  void Disable(BOOL bDisable);
  void SetHighlightBitmaps(UINT nChecked, UINT nUnchecked);
  void SetHighlight(BOOL bOn);
  BOOL GetHighlight() const { return m_bHighlight; }
  void EnableHoverSound(BOOL bOn) { m_bHoverSound = bOn; }
  void SetHoverSound(BOOL bConfigured, const CString &strName);
  void EnableRepeat(BOOL bOn) { m_bRepeat = bOn; }
  int GetRepeatCount() const { return m_nRepeatCount; }

  // The bitmap the button shows now, or 0 when it draws nothing.
  UINT ChooseBitmap() const;
  void Redraw(CDC *pPaintDC = nullptr);

 protected:
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  LRESULT OnMouseLeaveMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseHoverMsg(WPARAM wParam, LPARAM lParam);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnTimer(UINT_PTR nIDEvent);

 private:
  void PlayHoverSound();

  UINT m_nNormal[3] = {0, 0, 0};   // normal, hover, pressed
  UINT m_nChecked[3] = {0, 0, 0};  // normal, hover, pressed
  UINT m_nDisabledChecked = 0;
  UINT m_nDisabledUnchecked = 0;
  UINT m_nHighlightUnchecked = 0;
  UINT m_nHighlightChecked = 0;
  BOOL m_bHoverSound = FALSE;
  BOOL m_bChecked = TRUE;
  BOOL m_bHighlight = FALSE;
  HCURSOR m_hCursor = nullptr;
  BOOL m_bUseHandCursor = TRUE;
  BOOL m_bHover = FALSE;
  BOOL m_bPressed = FALSE;
  CString m_strSound;
  BOOL m_bSoundConfigured = FALSE;
  BOOL m_bDisabled = FALSE;
  BOOL m_bRepeat = FALSE;
  int m_nRepeatCount = 0;
  BOOL m_bMoveNotify = FALSE;
  CPoint m_ptLastMove{-1, -1};
};
