/*
 * Offers four group buttons, of which those flagged by the owner are enabled, and closes with the
 * pressed one's number in m_nGroup. The first three have click handlers, while the fourth is the
 * dialog's OK button and arrives through OnOK; both routes end in Choose.
 */
#include "legacy/ChangeGroupNum.h"

#include "model/Globals.h"
#include "res/resource.h"

namespace {
// Index i stands for group i + 1.
const int kGroupButtons[4] = {IDC_GROUPNUM_1, IDC_GROUPNUM_2, IDC_GROUPNUM_3, IDOK};
}

BEGIN_MESSAGE_MAP(CChangeGroupNum, CDialog)
  ON_BN_CLICKED(IDC_GROUPNUM_1, OnGroup1)
  ON_BN_CLICKED(IDC_GROUPNUM_2, OnGroup2)
  ON_BN_CLICKED(IDC_GROUPNUM_3, OnGroup3)
END_MESSAGE_MAP()

CChangeGroupNum::CChangeGroupNum(CWnd *pParent) : CDialog(IDD, pParent) {}

CChangeGroupNum::~CChangeGroupNum() = default;

void CChangeGroupNum::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 4; ++i)
    DDX_Control(pDX, kGroupButtons[i], m_btnGroup[i]);
  DDX_Control(pDX, IDC_GROUPNUM_PROMPT, m_stcPrompt);
}

BOOL CChangeGroupNum::PreTranslateMessage(MSG *pMsg) { return CDialog::PreTranslateMessage(pMsg); }

BOOL CChangeGroupNum::OnInitDialog() {
  CDialog::OnInitDialog();
  // Drops the answer of an earlier run, so that Cancel cannot leave an old group behind.
  m_nGroup = 0;
  SetWindowText(g_bChinese ? "加入联调组" : "Join Group");
  UpdateData(FALSE);
  const int enabled[4] = {m_bEnableGroup1, m_bEnableGroup2, m_bEnableGroup3, m_bEnableGroup4};
  for (int i = 0; i < 4; ++i)
    m_btnGroup[i].EnableWindow(enabled[i] ? TRUE : FALSE);
  m_stcPrompt.SetText(g_bChinese ? "请选择要加入的联调组:" : "Please select the group you want to join:");
  return TRUE;
}

void CChangeGroupNum::Choose(int nGroup) {
  m_nGroup = nGroup;
  EndDialog(IDOK);
}

void CChangeGroupNum::OnGroup1() { Choose(1); }
void CChangeGroupNum::OnGroup2() { Choose(2); }
void CChangeGroupNum::OnGroup3() { Choose(3); }
// The default button is group 4; Enter presses it only while it is enabled.
void CChangeGroupNum::OnOK() {
  // With group 4 disabled nothing happens here and the dialog stays open.
  if (m_btnGroup[3].IsWindowEnabled()) Choose(4);
}
