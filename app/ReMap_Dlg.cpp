/*
 * Runs a modal dialog with three answers, labelled in Chinese or English. Each handler stores its
 * result before the base class closes the dialog, since emptying and restoring both end it through
 * the same OnOK.
 */
#include "app/ReMap_Dlg.h"

#include "model/Globals.h"
#include "res/resource.h"

namespace {

const int kDefaultButton = IDC_REMAP_DEFAULT;
const int kTextId = IDC_REMAP_TEXT;

struct RemapTexts {
  const char *pszCaption, *pszEmpty, *pszDefault, *pszCancel, *pszText;
};
const RemapTexts kChinese = {"提示", "清空", "默认", "取消", "输出配置清空或恢复默认"};
const RemapTexts kEnglish = {"Prompting", "Emptied", "Default", "Cancel", "The output map emptied or restore default"};

}  // namespace

BEGIN_MESSAGE_MAP(CReMap_Dlg, CDialog)
  ON_BN_CLICKED(IDC_REMAP_DEFAULT, OnDefault)
END_MESSAGE_MAP()

CReMap_Dlg::CReMap_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

void CReMap_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kTextId, m_stcText);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, kDefaultButton, m_btnDefault);
}

BOOL CReMap_Dlg::OnInitDialog() {
  // The base call runs the data exchange that attaches the control members, so it must precede the
  // texts set below.
  CDialog::OnInitDialog();
  const RemapTexts &t = g_bChinese ? kChinese : kEnglish;
  SetWindowText(t.pszCaption);
  m_btnOk.SetWindowText(t.pszEmpty);
  m_btnDefault.SetWindowText(t.pszDefault);
  m_btnCancel.SetWindowText(t.pszCancel);
  m_stcText.SetWindowText(t.pszText);
  m_nResult = RESULT_EMPTY;
  return TRUE;
}

void CReMap_Dlg::OnOK() {
  m_nResult = RESULT_EMPTY;
  CDialog::OnOK();
}

void CReMap_Dlg::OnDefault() {
  m_nResult = RESULT_DEFAULT;
  // This calls the base OnOK directly, because the class's own OnOK would overwrite the result
  // with RESULT_EMPTY.
  CDialog::OnOK();
}

void CReMap_Dlg::OnCancel() {
  m_nResult = RESULT_NONE;
  CDialog::OnCancel();
}
