// The read's progress window stays up a moment after the read has ended, on top of the
// view: real clicks and keys wait until it has gone, or they land on it.
#pragma once
#include "app/DisplayDlg.h"
#include "model/Globals.h"

inline bool ProgressShown() {
  return g_pDisplayDlg && ::IsWindow(g_pDisplayDlg->GetSafeHwnd()) && g_pDisplayDlg->IsWindowVisible();
}
