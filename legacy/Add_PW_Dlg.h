// The settings password (template 938): letters and digits, compared with the fixed
// settings password. m_bPassed tells the panel whether it was accepted.
#pragma once
#include "controls/BitButton.h"
#include "controls/PassWordEdit.h"
#include "framework/win/Afx.h"

class CAdd_PW_Dlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 938 };
  explicit CAdd_PW_Dlg(CWnd *pParent = nullptr);
  ~CAdd_PW_Dlg() override;

  int m_bPassed = 0;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint();
  void OnCloseButton();
  void OnMinimizeButton();

 private:
  CPassWordEdit m_editPassword;  // 2818
  CBitButton m_btnClose;         // 2819
  CBitButton m_btnMinimize;      // 2820
  CBitButton m_btnOK;            // 1
  CBitmap m_bmpBack;
};
