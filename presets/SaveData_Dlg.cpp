/*
 * Asks a question with three answers and reports the choice in m_nResult, not in the dialog's
 * return code. Each button handler stores its answer and then ends the modal run, so the caller
 * reads the member after DoModal has returned.
 */
#include "presets/SaveData_Dlg.h"

#include "framework/win/DataExchange.h"
#include "model/Globals.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CSaveData_Dlg, CDialog)
  ON_BN_CLICKED(IDC_SAVEDATA_NO, OnNo)
END_MESSAGE_MAP()

CSaveData_Dlg::CSaveData_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CSaveData_Dlg::~CSaveData_Dlg() = default;

void CSaveData_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnYes);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDC_SAVEDATA_NO, m_btnNo);
  DDX_Control(pDX, IDC_SAVEDATA_TEXT, m_staticText);
}

BOOL CSaveData_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_btnYes.SetWindowText(g_bChinese ? "是" : "YES");
  m_btnCancel.SetWindowText(g_bChinese ? "取消" : "Cancel");
  m_btnNo.SetWindowText(g_bChinese ? "否" : "NO");
  m_staticText.SetWindowText(g_bChinese ? "是否保存当前场景文件?" : "Whether to save the current Presets file?");
  SetWindowText(g_bChinese ? g_strPromptCn : g_strPromptEn);
  m_nResult = 1;
  return TRUE;
}

void CSaveData_Dlg::OnOK() {
  m_nResult = IDYES;
  EndDialog(IDOK);
}

// No ends the dialog with IDCANCEL, the same code as Cancel; only m_nResult, IDNO here, tells the
// two apart.
void CSaveData_Dlg::OnNo() {
  m_nResult = IDNO;
  EndDialog(IDCANCEL);
}

void CSaveData_Dlg::OnCancel() {
  m_nResult = IDCANCEL;
  EndDialog(IDCANCEL);
}
