// The name prompt of a machine-preset save (template 666). It only collects the name;
// the caller checks it.
#pragma once
#include "controls/ChEnEdit.h"
#include "framework/win/Afx.h"

class CSaveDlg : public CDialog {
 public:
  enum { IDD = 666 };
  explicit CSaveDlg(CWnd *pParent = nullptr);
  ~CSaveDlg() override;

  int m_nPreset = 1;  // the slot the name is for (1..6)
  CString m_strName;  // the result, on IDOK

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  CButton m_btnOK;
  CButton m_btnCancel;
  CChEnEdit m_editName;
  CStatic m_staticNumber;
  CString m_strNumber;
};
