// CFontStatic: a label that draws its window text in its own colour, height and
// alignment, with an optional solid background and an optional blink.
#pragma once
#include "framework/win/Static.h"

class CFontStatic : public CStatic {
  DECLARE_MESSAGE_MAP()

 public:
  CFontStatic() = default;
  ~CFontStatic() override = default;

  void SetFontStyle(const CString &strText, int nHeight, COLORREF clrText, UINT nStyleBits);
  void SetBackColor(COLORREF clr);
  void SetTextColor(COLORREF clr);
  void SetText(const CString &strText);
  void InvalidateBackground();
  void SetAlignLeft(BOOL b) { m_bAlignLeft = b; }
  void SetAlignRight(BOOL b) { m_bAlignRight = b; }
  void SetFontHeight(int nHeight);
  void SetValueFormat(int nSpare1, int nSpare2, int nOffset, const CString &strUnit);
  void SetValue(int nValue);
  void StartBlink();
  void StopBlink();

  BOOL IsBlinking() const { return m_bBlink; }
  BOOL GetBlinkPhase() const { return m_bBlinkPhase; }
  COLORREF GetTextColor() const { return m_clrText; }
  int GetFontHeight() const { return m_nFontHeight; }

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  void OnTimer(UINT_PTR nIDEvent);
  HBRUSH CtlColor(CDC *pDC, UINT nCtlColor);
  // Draws the text into pDC; FALSE when the font could not be made.
  BOOL DrawLabel(CDC *pDC, BOOL bAllowWordBreak);
  void RedrawText();

 private:
  bool m_bBold = true, m_bItalic = false, m_bUnderline = false, m_bStrikeOut = false, m_bFifth = false;
  bool m_bFillBack = false;
  BOOL m_bCentre = TRUE;
  BOOL m_bAlignLeft = FALSE;
  BOOL m_bAlignRight = FALSE;
  CString m_strText{"Arial"};
  COLORREF m_clrText = RGB(0, 0, 0);
  COLORREF m_clrBack = 0;
  int m_nFontHeight = 14;
  int m_nSpare1 = 0, m_nSpare2 = 0, m_nValueOffset = 0;
  CString m_strUnit;
  DWORD m_dwOrigStyle = 0;
  BOOL m_bBlink = FALSE;
  BOOL m_bBlinkPhase = FALSE;
  BOOL m_bWordBreak = FALSE;
};
