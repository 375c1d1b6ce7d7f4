// CWarnDlg: a one-button message dialog; the owner sets the message before it runs.
#pragma once
#include "controls/TransparentStatic.h"
#include "framework/win/Button.h"
#include "framework/win/Dialog.h"
#include "res/resource.h"

#define IDD_WARN_DLG 676

class CWarnDlg : public CDialog {
 public:
  explicit CWarnDlg(CWnd *pParent = nullptr) : CDialog(IDD_WARN_DLG, pParent) {}
  ~CWarnDlg() override = default;

  CString m_strMsg;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;

 private:
  CButton m_btnOK;
  CTransparentStatic m_stMsg;
};
