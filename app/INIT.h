// The factory-reset confirmation (template 1276): a red warning word, one line of
// explanation, OK and Quit. It only asks; the view's command sends the reset.
#pragma once
#include "framework/win/Afx.h"

class CINIT : public CDialog {
public:
  enum { IDD = 1276 };
  explicit CINIT(CWnd *pParent = nullptr);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange *pDX) override;
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  void FitExplanation();
  DECLARE_MESSAGE_MAP()

private:
  CStatic m_stcExplain;  // 2884
  CStatic m_stcWarning;  // 2885
  CButton m_btnCancel;
  CButton m_btnOk;
};
