// CSxGroupBox: a group box that paints itself: a frame in two colours with a gap for the
// caption, and the caption in its own bold font.
#pragma once
#include "framework/Rect.h"
#include "framework/win/Button.h"
#include "framework/win/Font.h"

class CSxGroupBox : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  CSxGroupBox();
  ~CSxGroupBox() override;

  void PreSubclassWindow() override;

  void SetText(const CString &strText, bool bRedraw = true);
  void SetColors(COLORREF crDark, COLORREF crLight, bool bRedraw = true);
  void GetColors(COLORREF *pDark, COLORREF *pLight) const;
  void SetTextColor(COLORREF cr, bool bRedraw = true);
  void SetFont(const LOGFONTW *pLogFont);
  void SetAlignment(int nAlign);
  void SetTextMargins(int nHorizontal, int nVertical);
  void SetFrameStyle(int nStyle);
  void Refresh();

  int GetFrameStyle() const { return m_nFrameStyle; }
  int GetAlignment() const { return m_nAlign; }
  const CRect &GetFrameRect() const { return m_rcFrame; }

  // Creates a font from a LOGFONT whose height is in tenths of a point.
  static BOOL CreatePointFont(CFont &font, const LOGFONTW &lf);

 protected:
  void OnPaint();
  HBRUSH CtlColor(CDC *pDC, UINT nCtlColor);

 private:
  void Update();

  COLORREF m_crDark;
  COLORREF m_crLight;
  COLORREF m_crDefDark;
  COLORREF m_crDefLight;
  bool m_bNoCaption = false;
  int m_nLineWidth = 1;
  COLORREF m_crText = RGB(0, 0, 0);
  CFont *m_pFont = nullptr;
  CString m_strText;
  int m_nAlign = BS_LEFT;
  int m_nMarginX = 8;
  int m_nMarginY = 0;
  int m_nFrameStyle = 11;
  CRect m_rcFrame;
};
