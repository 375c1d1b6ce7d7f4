// The Yes/No/Cancel question whether to save the current presets file (template 719).
#pragma once
#include "framework/win/Afx.h"

class CSaveData_Dlg : public CDialog {
 public:
  enum { IDD = 719 };
  explicit CSaveData_Dlg(CWnd *pParent = nullptr);
  ~CSaveData_Dlg() override;

  int m_nResult = IDCANCEL;  // IDYES, IDNO or IDCANCEL after the run

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnNo();
  DECLARE_MESSAGE_MAP()

 private:
  CButton m_btnYes;
  CButton m_btnCancel;
  CButton m_btnNo;
  CStatic m_staticText;
};
