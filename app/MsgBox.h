// A hidden window that can show a message box and press its default button after one
// second. The view makes one at start-up.
#pragma once
#include "framework/win/Afx.h"

class CMsgBox : public CWnd {
  DECLARE_DYNAMIC(CMsgBox)
  DECLARE_MESSAGE_MAP()
public:
  CMsgBox();
  explicit CMsgBox(CWnd *pParent);  // creates the hidden window at once

  void CreateHidden(CWnd *pParent);
  void Show(const char *pszText);
  void PressEnter();

  void OnTimer(UINT_PTR nIDEvent);

private:
  static const UINT TIMER_PRESS = 100;
  CString m_strText;
  int m_bCreated;
};
