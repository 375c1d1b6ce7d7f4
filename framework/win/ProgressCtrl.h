// CProgressCtrl: the common progress control.
#pragma once
#include "framework/win/Wnd.h"
#include <commctrl.h>

// Each call becomes one message; range, position and step live in the control and are not cached
// here.
class CProgressCtrl : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("msctls_progress32", "", dwStyle, rect, pParentWnd, nID);
  }
  // Each limit travels in 16 bits: 0 to 1000 fits, 0 to 70000 needs SetRange32.
  void SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
  void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
  // Returns the position the control had before the change.
  int SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos))); }
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  int SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep))); }
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};
