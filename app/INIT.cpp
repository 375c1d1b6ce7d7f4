/*
 * Fills and lays out the dialog that asks before a factory reset, in Chinese or English as
 * g_bChinese says when it opens. OnInitDialog sets the fonts and texts of the bound controls, and
 * FitExplanation then measures the finished text to size its static. Painting comes later through
 * OnCtlColor, which treats the warning apart from the other controls.
 */
#include "app/INIT.h"

#include <algorithm>

#include "controls/SharedGdi.h"
#include "framework/win/ClientDC.h"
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
// How a plain static wraps its text.
const UINT kStaticWrap = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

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
  // Comes after the texts are set, because it reads the explanation back from the static.
  FitExplanation();
  return TRUE;
}

// The explanation takes as few lines as the dialog's width allows, and those lines are
// made even: the static is as narrow as keeps that count, centred, as high as its lines.
// Left at the template's width it broke before a lone last word.
void CINIT::FitExplanation() {
  CRect box, client;
  m_stcExplain.GetWindowRect(&box);
  // GetWindowRect answers in screen coordinates, while the margin and MoveWindow below need the
  // dialog's own.
  ScreenToClient(&box);
  GetClientRect(&client);
  const CString text = m_stcExplain.GetWindowText();
  CClientDC dc(&m_stcExplain);
  CFont *pOld = dc.SelectObject(&g_fontArial16Bold);
  auto heightAt = [&](int nWidth) {
    CRect r(0, 0, nWidth, 0);
    dc.DrawText(text, &r, kStaticWrap | DT_CALCRECT);
    return r.Height();
  };
  // The left margin is repeated on the right: a client width of 400 and a left edge of 30 give
  // 340.
  const int nFull = client.Width() - 2 * box.left;
  const int nHeight = heightAt(nFull);
  int nLow = 1, nHigh = nFull;
  // Halves the range down to the narrowest width that is no higher than the full one. nHigh has
  // passed the test at every step, so it is the result. From 340 the first try is 170; if that
  // needs more lines, nLow becomes 171.
  while (nLow < nHigh) {
    const int nMid = (nLow + nHigh) / 2;
    if (heightAt(nMid) <= nHeight)
      nHigh = nMid;
    else
      nLow = nMid + 1;
  }
  dc.SelectObject(pOld);
  m_stcExplain.MoveWindow((client.Width() - nHigh) / 2, box.top, nHigh, std::max(box.Height(), nHeight));
}

HBRUSH CINIT::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (pWnd && pWnd->GetDlgCtrlID() == kWarningId) {
    pDC->SetTextColor(RGB(255, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    // The hollow brush leaves the dialog's background standing behind the red word.
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  }
  return hbr;
}
