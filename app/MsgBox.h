// A hidden window that can show a message box and press its default button after one
// second. The view makes one at start-up.
#pragma once
#include "framework/win/Wnd.h"

class CMsgBox : public CWnd {
  DECLARE_DYNAMIC(CMsgBox)
public:
  CMsgBox();
  explicit CMsgBox(CWnd *pParent);  // creates the hidden window at once

  void CreateHidden(CWnd *pParent);
  void Show(const char *pszText);
  void PressEnter();

protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

private:
  static const UINT TIMER_PRESS = 100;
  CString m_strText;
  int m_bCreated;
};
