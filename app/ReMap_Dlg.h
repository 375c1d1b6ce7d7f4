// Asks whether the speaker map of all outputs is to be emptied or restored to the
// defaults (template 711). The caller reads m_nResult after the modal run.
#pragma once
#include "framework/win/Afx.h"

class CReMap_Dlg : public CDialog {
public:
  enum { IDD = 711 };
  enum { RESULT_NONE = 0, RESULT_EMPTY = 1, RESULT_DEFAULT = 2 };
  explicit CReMap_Dlg(CWnd *pParent = nullptr);

  int m_nResult = RESULT_NONE;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange *pDX) override;
  void OnOK() override;
  void OnCancel() override;
  void OnDefault();
  DECLARE_MESSAGE_MAP()

private:
  CStatic m_stcText;
  CButton m_btnOk;
  CButton m_btnCancel;
  CButton m_btnDefault;
};
