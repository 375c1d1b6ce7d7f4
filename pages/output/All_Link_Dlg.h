// CAll_Link_Dlg: the question of the left/right link (template 369): copy the stereo
// pairs' settings from left to right (0) or from right to left (1).
#pragma once
#include "framework/win/Dialog.h"

class CAll_Link_Dlg : public CDialog {
  DECLARE_MESSAGE_MAP()
public:
  enum { IDD = 369 };
  explicit CAll_Link_Dlg(CWnd *pParent = nullptr);

  int m_nDirection = 0;

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  void OnRadio();
};
