// The password entry of the data lock (template 1133), in a set-password mode and an
// unlock mode. It only asks: the view acts on what it answers. IDOK with m_strPassword
// (six one-byte characters); IDCANCEL with m_bReset set when the user chose to reset
// locked data instead.
#pragma once
#include "controls/TransparentStatic.h"
#include "framework/win/Afx.h"
#include "framework/win/Button.h"
#include "framework/win/Edit.h"

class CUnEncryption : public CDialog {
public:
  enum { IDD = 1133 };
  explicit CUnEncryption(CWnd *pParent = nullptr);
  ~CUnEncryption() override;

  CButton m_btnCancel;            // 3: "Cancel" / "Reset"
  CButton m_btnOK;                // 1: "OK" / "Unlock"
  CEdit m_editPassword;           // 2818
  CTransparentStatic m_staticPrompt;  // 2846
  CString m_strPassword;
  int m_bReset = 0;
  int m_bUnlockMode = 0;          // set by the caller: 0 set a password, 1 unlock

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnResetButton();
  DECLARE_MESSAGE_MAP()
};
