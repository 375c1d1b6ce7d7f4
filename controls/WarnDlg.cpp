/*
 * Puts the owner's message and a button label in the chosen language into the dialog as it opens.
 */
#include "controls/WarnDlg.h"

#include "controls/ModelLink.h"
#include "framework/win/DataExchange.h"

void CWarnDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDC_WARN_TEXT, m_stMsg);
}

BOOL CWarnDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches both controls; the lines below need them.
  CDialog::OnInitDialog();
  m_stMsg.SetText(m_strMsg);
  m_btnOK.SetWindowText(g_bChinese ? "退出" : "Quit");
  return TRUE;
}
