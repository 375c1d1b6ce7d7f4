// The framework's about box (template 100); no control of the running program opens it.
#pragma once
#include "framework/win/Afx.h"

class CAboutDlg : public CDialog {
public:
  enum { IDD = 100 };
  CAboutDlg();

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange *pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  CStatic m_Version;
};
