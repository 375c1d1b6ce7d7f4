// Repaints the part of the parent under a transparent label, so that the parent's
// skin shows through before the label draws itself again.
#pragma once
#include "framework/win/Wnd.h"

inline void InvalidateParentUnder(CWnd *pLabel) {
  CWnd *parent = pLabel->GetParent();
  if (!parent) return;
  CRect r;
  pLabel->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  parent->InvalidateRect(&r, TRUE);
}
