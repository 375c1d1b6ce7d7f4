/*
 * Fills in the about box: DoDataExchange attaches the version label, which must happen before
 * OnInitDialog sets the caption by language and the version text.
 */
#include "app/AboutDlg.h"

#include "model/Globals.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD, nullptr) {}

void CAboutDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ABOUT_VERSION, m_Version);
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(g_bChinese ? "帮助" : "About");
  m_Version.SetWindowText("LB-410 Version 1.0");
  return TRUE;
}
