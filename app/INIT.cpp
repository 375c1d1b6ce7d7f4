#include "app/INIT.h"

#include "controls/SharedGdi.h"
#include "model/Globals.h"

namespace {

struct InitTexts {
  const char *pszWarning, *pszExplain, *pszOk, *pszCancel, *pszCaption;
};

const InitTexts kChinese = {"警告!", "   该操作将引起设备重启并恢复到出厂时的状态", "确定", "取消", "恢复出厂设置"};
const InitTexts kEnglish = {"Warning! ", "   This operation will restore factory Settings", "OK", "Quit",
                            "Restore factory settings"};

const int kExplainId = 2884;
const int kWarningId = 2885;

}  // namespace

BEGIN_MESSAGE_MAP(CINIT, CDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CINIT::CINIT(CWnd *pParent) : CDialog(IDD, pParent) {}

void CINIT::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kExplainId, m_stcExplain);
  DDX_Control(pDX, kWarningId, m_stcWarning);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDOK, m_btnOk);
}

BOOL CINIT::OnInitDialog() {
  CDialog::OnInitDialog();
  SetFont(&g_fontArial16Bold);
  for (CWnd *pCtrl : {static_cast<CWnd *>(&m_stcExplain), static_cast<CWnd *>(&m_btnCancel),
                      static_cast<CWnd *>(&m_btnOk)})
    pCtrl->SetFont(&g_fontArial16Bold);
  m_stcWarning.SetFont(&g_fontArial24);
  const InitTexts &t = g_bChinese ? kChinese : kEnglish;
  m_stcWarning.SetWindowText(t.pszWarning);
  m_stcExplain.SetWindowText(t.pszExplain);
  m_btnOk.SetWindowText(t.pszOk);
  m_btnCancel.SetWindowText(t.pszCancel);
  if (!g_bChinese)
    SetWindowText("Warning!");
  SetWindowText(t.pszCaption);
  return TRUE;
}

HBRUSH CINIT::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (pWnd && pWnd->GetDlgCtrlID() == kWarningId) {
    pDC->SetTextColor(RGB(255, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  }
  return hbr;
}
