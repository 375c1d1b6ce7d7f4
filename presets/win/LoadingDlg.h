// CLoadingDlg: the login page of the cloud share window (a child of its tab control).
#pragma once
#include "controls/BitButton.h"
#include "controls/LanguageSkin.h"
#include "framework/win/Dialog.h"
#include "framework/win/Edit.h"

class CLoadingAndUpDownDlg;

#include "model/Globals.h"  // g_bLoggedIn, g_strCloudUser

class CLoadingDlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 1354 };
  CLoadingDlg();
  ~CLoadingDlg() override;

  CLoadingAndUpDownDlg *m_pParentDlg = nullptr;
  CEdit m_editPassword;  // 2934
  CEdit m_editUser;      // 2818
  CBitButton m_btnLogin; // 2935
  CLanguageSkin m_Back{1335, 1348};  // loaded when first painted, not with the view
  CString m_strUser;
  CString m_strPassword;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  void OnLogin();

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  void OnPaint();
  // A page of the cloud window: Enter and Escape must not close it.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void Refuse(const char *pszText, CEdit *pClear, CEdit *pFocus);
  void EnterUploadPage();
};
