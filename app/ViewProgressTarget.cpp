/*
 * Reads the position and limit from the dialog's bar and writes a new position to both bars. An
 * absent bar reads as 0 and is skipped on a write.
 */
#include "app/ViewProgressTarget.h"

#include "controls/GradientProgressCtrl.h"
#include "model/Globals.h"

CGradientProgressCtrl *g_pXferProgress = nullptr;

int CViewProgressTarget::GetPos() {
  // One copy of the global serves both the test and the call, so the two see the same pointer.
  CGradientProgressCtrl *pBar = g_pXferProgress;
  return pBar ? pBar->GetPos() : 0;
}

int CViewProgressTarget::GetUpper() {
  CGradientProgressCtrl *pBar = g_pXferProgress;
  return pBar ? pBar->GetUpper() : 0;
}

// Both bars only post their new position to their windows.
void CViewProgressTarget::SetPos(int nPos) {
  if (CGradientProgressCtrl *pBar = g_pXferProgress)
    pBar->SetPos(nPos);
  if (m_pViewBar && m_pViewBar->GetSafeHwnd())
    m_pViewBar->SetPos(nPos);
}
