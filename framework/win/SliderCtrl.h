// CSliderCtrl: the common trackbar control.
#pragma once
#include "framework/win/Wnd.h"
#include <commctrl.h>

// Each method works by messages; range and position live in the control, not in this object.
class CSliderCtrl : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("msctls_trackbar32", "", dwStyle, rect, pParentWnd, nID);
  }
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
    // The minimum goes in without a redraw, so that with bRedraw the control repaints once, after
    // both limits are in place.
    SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
  }
  // TRUE makes the drawn thumb follow the new position.
  void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  void SetPageSize(int nSize) { SendMessage(TBM_SETPAGESIZE, 0, nSize); }
  void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
};
