// The transfer bars as the command engine sees them: the progress dialog's bar
// (g_pXferProgress) and the view's own hidden bar. The engine runs on the I/O thread;
// either bar may be gone (the dialog is destroyed only after the thread has stopped, and
// the pointer is checked on every call).
#pragma once
#include "link/ProgressTarget.h"

class CGradientProgressCtrl;

class CViewProgressTarget : public CProgressTarget {
public:
  void SetViewBar(CGradientProgressCtrl *pBar) { m_pViewBar = pBar; }
  int GetPos() override;
  int GetUpper() override;
  void SetPos(int nPos) override;

private:
  CGradientProgressCtrl *m_pViewBar = nullptr;
};

// The status window's transfer bar, set while that window exists.
extern CGradientProgressCtrl *g_pXferProgress;
