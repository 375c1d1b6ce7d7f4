/*
 * Keeps the copy direction of two radio buttons in m_nDirection; g_bChinese decides whether the
 * Chinese texts replace the template's own.
 */
#include "pages/output/All_Link_Dlg.h"

#include "framework/win/DataExchange.h"
#include "model/Globals.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAll_Link_Dlg, CDialog)
  ON_BN_CLICKED(IDC_ALLLINK_LEFT_TO_RIGHT, OnRadio)
  ON_BN_CLICKED(IDC_ALLLINK_RIGHT_TO_LEFT, OnRadio)
END_MESSAGE_MAP()

CAll_Link_Dlg::CAll_Link_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

void CAll_Link_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  // DDX_Radio takes the first button of the group and transfers a zero-based index, so the first
  // radio gives 0 and the second 1.
  DDX_Radio(pDX, IDC_ALLLINK_LEFT_TO_RIGHT, m_nDirection);
}

BOOL CAll_Link_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (g_bChinese) {
    SetDlgItemText(IDC_ALLLINK_PROMPT, "联调前需要同步左右通道的数据,\n请选择同步方式");
    SetDlgItemText(IDC_ALLLINK_LEFT_TO_RIGHT, "从左复制到右");
    SetDlgItemText(IDC_ALLLINK_RIGHT_TO_LEFT, "从右复制到左");
    SetDlgItemText(IDOK, "确定");
    SetDlgItemText(IDCANCEL, "取消");
    SetWindowText(g_strPromptCn);
  } else {
    SetWindowText(g_strPromptEn);
  }
  return TRUE;
}

// Fetches the choice at each click, so m_nDirection is current before the dialog closes.
void CAll_Link_Dlg::OnRadio() { UpdateData(TRUE); }
