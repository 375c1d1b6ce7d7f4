/*
 * Shows the device's and the software's version in a dialog whose texts follow g_bChinese.
 * Everything is filled in once, when the dialog opens, so a later change of language or device
 * version does not appear in an open box.
 */
#include "app/VersionDlg.h"

#include "controls/ShellGlobals.h"
#include "app/ViewTexts.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "res/resource.h"

// Quit goes to the inherited OnOK, so the base class closes the dialog.
BEGIN_MESSAGE_MAP(CVersionDlg, CDialog)
  ON_BN_CLICKED(IDC_VERSION_QUIT, OnOK)
  ON_BN_CLICKED(IDC_VERSION_HELP, OnHelpButton)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CVersionDlg::CVersionDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

void CVersionDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VERSION_PICTURE, m_Picture);
  DDX_Control(pDX, IDC_VERSION_WEBLINK, m_WebLink);
  DDX_Control(pDX, IDC_VERSION_NOTICE, m_Notice);
  DDX_Control(pDX, IDC_VERSION_HELP, m_btnHelp);
  DDX_Control(pDX, IDC_VERSION_SOFTWARE, m_SoftVersion);
  DDX_Control(pDX, IDC_VERSION_DEVICE, m_DevVersion);
  DDX_Control(pDX, IDC_VERSION_UNUSED, m_Unused);
  DDX_Control(pDX, IDC_VERSION_QUIT, m_btnQuit);
}

BOOL CVersionDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the control members; the texts below can
  // only be set after it.
  CDialog::OnInitDialog();
  LinkState().EndUpgrade();
  SetWindowText(Pick(g_TitleVersion, g_bChinese));
  m_btnHelp.SetWindowText(Pick(g_TextHelpButton, g_bChinese));
  m_btnQuit.SetWindowText(Pick(g_TextQuitButton, g_bChinese));
  m_Notice.SetText(Pick(g_TextVersionNotice, g_bChinese));
  // sizeof needs g_szDevVersion to be a true array; for a pointer it would give the pointer's
  // size.
  CString strVersion = FixedToString(g_szDevVersion, sizeof(g_szDevVersion));
  m_DevVersion.SetText(CString(Pick(g_TextDeviceVersion, g_bChinese)) + strVersion);
  m_SoftVersion.SetText(g_bChinese ? g_strSoftVerCn : g_strSoftVerEn);
  return TRUE;
}

// No help ships with the program: the button has nothing to open.
void CVersionDlg::OnHelpButton() {}

HBRUSH CVersionDlg::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // Only the dialog's own background changes; controls keep the base result. The shared brush
  // still belongs to g_brushDlg.
  if (nCtlColor == CTLCOLOR_DLG)
    return static_cast<HBRUSH>(g_brushDlg.GetSafeHandle());
  return hbr;
}
