// Stand-in for the progress bar (see README.md).
#pragma once
#include "framework/win/ProgressCtrl.h"

class CGradientProgressCtrl : public CProgressCtrl {
public:
  void SetRange(int nLower, int nUpper) {
    m_nUpper = nUpper;
    SetRange32(nLower, nUpper);
    CProgressCtrl::SetPos(nLower);
  }
  // Posted, so that the device thread may move the bar.
  void SetPos(int nPos) { PostMessage(PBM_SETPOS, static_cast<WPARAM>(nPos > m_nUpper ? m_nUpper : nPos)); }
  int GetUpper() const { return m_nUpper; }
  COLORREF m_clrBkGround = 0;

private:
  int m_nUpper = 100;
};
