#include "presets/SaveData_Dlg.h"

#include "framework/win/DataExchange.h"
#include "model/Globals.h"

BEGIN_MESSAGE_MAP(CSaveData_Dlg, CDialog)
  ON_BN_CLICKED(2790, OnNo)
END_MESSAGE_MAP()

CSaveData_Dlg::CSaveData_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CSaveData_Dlg::~CSaveData_Dlg() = default;

void CSaveData_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 1, m_btnYes);
  DDX_Control(pDX, 2, m_btnCancel);
  DDX_Control(pDX, 2790, m_btnNo);
  DDX_Control(pDX, 2774, m_staticText);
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

void CSaveData_Dlg::OnNo() {
  m_nResult = IDNO;
  EndDialog(IDCANCEL);
}

void CSaveData_Dlg::OnCancel() {
  m_nResult = IDCANCEL;
  EndDialog(IDCANCEL);
}
