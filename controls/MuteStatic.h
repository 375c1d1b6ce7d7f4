// CMuteStatic: an "On"/"OFF" indicator with its own colours and texts.
#pragma once
#include "framework/win/Static.h"

// Owners may call the setters before or after the window is created. Apart from SetLanguage, they
// repaint an existing window before returning.
class CMuteStatic : public CStatic {
  DECLARE_MESSAGE_MAP()

 public:
  CMuteStatic();
  ~CMuteStatic() override;

  void SetTextColors(COLORREF clrOn, COLORREF clrOff);
  void SetBackColors(COLORREF clrOn, COLORREF clrOff);
  void SetTexts(const CString &strOn, const CString &strOff);
  void SetState(BOOL bOn);
  BOOL GetState() const { return m_bState; }
  void SetFontParams(int nHeight, int nWeight);
  void SetLanguage(int nChinese);

 protected:
  // Runs as the window is attached, in time to add the style that lets the mouse reach the
  // control.
  void PreSubclassWindow() override;
  void OnPaint();
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void RedrawNow();

 private:
  COLORREF m_clrBackOn = RGB(100, 105, 109);
  COLORREF m_clrBackOff = RGB(200, 201, 205);
  COLORREF m_clrTextOn = RGB(255, 255, 255);
  COLORREF m_clrTextOff = RGB(255, 0, 0);
  CString m_strOn{"On"};
  CString m_strOff{"OFF"};
  BOOL m_bState = TRUE;
  // A positive height is that of the character cell, not of the glyphs alone.
  int m_nFontHeight = 16;
  int m_nFontWeight = 900;
  HCURSOR m_hCursor = nullptr;
  int m_nLanguage = 0;
};
