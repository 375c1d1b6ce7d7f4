// The "About" box of the system menu (template 269): the processor's version as it
// reported it at connection, and the software's own version.
#pragma once
#include "framework/win/Afx.h"
#include "app/ViewControls.h"

class CVersionDlg : public CDialog {
public:
  enum { IDD = 269 };
  explicit CVersionDlg(CWnd *pParent = nullptr);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange *pDX) override;
  void OnHelpButton();
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

private:
  CStatic m_Picture;
  CHyLink m_WebLink;
  CTransparentStatic m_Notice;
  CButton m_btnHelp;
  CTransparentStatic m_SoftVersion;
  CTransparentStatic m_DevVersion;
  CTransparentStatic m_Unused;
  CButton m_btnQuit;
};
