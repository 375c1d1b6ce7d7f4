#include "pages/output/All_Link_Dlg.h"

#include "framework/win/DataExchange.h"
#include "model/Globals.h"

BEGIN_MESSAGE_MAP(CAll_Link_Dlg, CDialog)
  ON_BN_CLICKED(2251, OnRadio)
  ON_BN_CLICKED(2252, OnRadio)
END_MESSAGE_MAP()

CAll_Link_Dlg::CAll_Link_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

void CAll_Link_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, 2251, m_nDirection);
}

BOOL CAll_Link_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (g_bChinese) {
    SetDlgItemText(2754, "联调前需要同步左右通道的数据,\n请选择同步方式");
    SetDlgItemText(2251, "从左复制到右");
    SetDlgItemText(2252, "从右复制到左");
    SetDlgItemText(IDOK, "确定");
    SetDlgItemText(IDCANCEL, "取消");
    SetWindowText(g_strPromptCn);
  } else {
    SetWindowText(g_strPromptEn);
  }
  return TRUE;
}

void CAll_Link_Dlg::OnRadio() { UpdateData(TRUE); }
