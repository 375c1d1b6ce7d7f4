// CHeaderCtrlCl: a list header painted with a vertical gradient and per-column text
// alignment. The owner fills the members directly.
#pragma once
#include "framework/StringArray.h"
#include "framework/win/HeaderCtrl.h"

class CHeaderCtrlCl : public CHeaderCtrl {
  DECLARE_DYNAMIC(CHeaderCtrlCl)
  DECLARE_MESSAGE_MAP()

 public:
  CHeaderCtrlCl() = default;
  ~CHeaderCtrlCl() override = default;

  CStringArray m_HChar;     // column texts
  CString m_Format;         // per column: '0' left, '1' centre, '2' right
  int m_R = 180, m_G = 179, m_B = 179;  // gradient start
  int m_Gradient = 3;       // subtracted from each channel per pixel row
  float m_fHeight = 1.0f;   // header height factor
  COLORREF m_color = 0;     // text colour

 protected:
  void OnPaint();
  LRESULT OnLayout(WPARAM wParam, LPARAM lParam);

 private:
  void FillGradient(CDC *pDC, int left, int right, int top, int bottom);
  UINT AlignmentOf(int nColumn, CRect &rect) const;
};
