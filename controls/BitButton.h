// CBitButton: a push button or toggle whose whole face is one skin bitmap chosen
// by its state, with the window text drawn over it. It keeps its own checked state
// (a click never toggles it; the owner does) and reports some clicks to its parent.
#pragma once
#include "framework/win/Button.h"

// The button holds bitmap IDs and plain pointers to fonts and linked buttons without owning them,
// so the owner must keep those objects alive while they are set.
class CBitButton : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  CBitButton();
  ~CBitButton() override;

  void SetBitmaps(UINT nNormal, UINT nHover, UINT nPressed, UINT nCheckedNormal = 0,
                  UINT nCheckedHover = 0, UINT nCheckedPressed = 0);
  void SetCheckedBitmap(UINT nID);
  void SetDisabledBitmaps(UINT nUnchecked, UINT nChecked);
  void SetHighlightBitmaps(UINT nUnchecked, UINT nChecked);
  void SetHighlight(BOOL bHighlight);
  void SetTextColors(COLORREF clrNormal, COLORREF clrHover, COLORREF clrPressed,
                     COLORREF clrCheckedNormal, COLORREF clrCheckedHover, COLORREF clrCheckedPressed);
  void SetFonts(CFont *pNormal, CFont *pHover, CFont *pPressed, CFont *pCheckedNormal = nullptr,
                CFont *pCheckedHover = nullptr, CFont *pCheckedPressed = nullptr);
  // The setters for the disabled text only store their value and do not repaint, so call them
  // before the button is shown or follow them with a repaint.
  void SetDisabledTextColor(COLORREF clr) { m_clrDisabledText = clr; }
  void SetDisabledFont(CFont *pFont) { m_pDisabledFont = pFont; }
  void SetDisabledTextFormat(UINT nFormat) { m_nDisabledFormat = nFormat; }
  void SetDisabledTextIndent(int nPixels) { m_nDisabledIndent = nPixels; }
  void SetCheck(BOOL bChecked);
  BOOL GetCheck() const { return m_bChecked; }
  void SetMultiLine(BOOL bEnable, int nSecond);
  void EnableMoveNotify(BOOL bEnable) { m_bMoveNotify = bEnable; }
  void SetUserData(int nData) { m_nUserData = nData; }
  int GetUserData() const { return m_nUserData; }
  void SetLinkedButtons(CBitButton *pFirst, CBitButton *pSecond);
  // Called by a linked button; it changes the look of this one without any mouse message.
  void SetLinkedHover(BOOL bHover);
  virtual BOOL ShowWindow(int nCmdShow);

  BOOL PreTranslateMessage(MSG *pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  void PreSubclassWindow() override;
  void DrawButton();
  void PaintButton();
  void UpdateLinkedHover(BOOL bHover);
  void PaintFace(CDC *pDC, UINT nBitmap);
  UINT ShownFace(BOOL bDisabled) const;
  void FitToShownFace();
  void FitToFace(UINT nBitmap);
  void FitToSize(int cx, int cy);
  // Skips erasing the background because the face covers the whole client area, which avoids
  // flicker.
  void RepaintNoErase() { InvalidateRect(nullptr, FALSE); }

  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnMouseLeave();
  void OnMouseHover(UINT nFlags, CPoint point);
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnTimer(UINT_PTR nIDEvent);

 private:
  // Set in PreSubclassWindow. DrawItem paints the button itself for 0, leaves it to the base class
  // for 2 and draws nothing for other values.
  int m_nKind = 0;
  LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
  // Slots 0 to 2 are normal, hover and pressed; kFaceHighlight indexes the highlight face. An ID
  // of 0 means no picture, and PaintFace then fills with the button colour.
  UINT m_nBitmaps[4] = {0, 0, 0, 0};
  COLORREF m_clrText[3] = {0, 0, 0};
  // Null leaves the font already selected in the paint DC.
  CFont *m_pFonts[3] = {nullptr, nullptr, nullptr};
  BOOL m_bChecked = FALSE;
  CWnd *m_pClickTarget = nullptr;
  UINT m_nCheckedBitmaps[4] = {0, 0, 0, 0};
  COLORREF m_clrCheckedText[3] = {0, 0, 0};
  CFont *m_pCheckedFonts[3] = {nullptr, nullptr, nullptr};
  CFont *m_pDisabledFont = nullptr;
  UINT m_nDisabledBitmaps[2] = {0, 0};  // unchecked, checked
  COLORREF m_clrDisabledText = 0;
  UINT m_nDisabledFormat = DT_CENTER;
  BOOL m_bHover = FALSE;
  BOOL m_bHighlighted = FALSE;
  BOOL m_bPressed = FALSE;
  // Index into the alignment table of PaintButton (0 left, 1 centre, 2 right), so it must stay
  // within 0 to 2.
  int m_nTextAlign = 1;
  BOOL m_bMultiLine = FALSE;
  HCURSOR m_hCursor = nullptr;
  BOOL m_bUseHandCursor = TRUE;
  int m_nDisabledIndent = 0;
  // Kept for the owner; the button itself does not act on it.
  int m_nUserData = -1;
  BOOL m_bMoveNotify = FALSE;
  // Starts outside the client area, so a first move at (0, 0) is still reported.
  CPoint m_ptLastMove{-1, -1};
  CBitButton *m_pLinked[2] = {nullptr, nullptr};
  int m_nMultiLineSecond = 0;
};
