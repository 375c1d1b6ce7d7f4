// CCmdUI: the enable test of one command, asked once when a menu or accelerator
// command arrives; a disabled command is not carried out.
#pragma once
#include "framework/WinTypes.h"

class CCmdUI {
 public:
  explicit CCmdUI(UINT nID) : m_nID(nID) {}
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL bOn = TRUE) { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
  virtual void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }
  virtual void SetRadio(BOOL bOn = TRUE) { m_nCheck = bOn ? 1 : 0; }
  virtual void SetText(const char *) {}

  UINT m_nID;
  BOOL m_bEnabled = TRUE;
  BOOL m_bEnableChanged = FALSE;
  int m_nCheck = 0;
};
