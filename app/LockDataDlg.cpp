#include "app/LockDataDlg.h"

#include "model/Globals.h"

CLockDataDlg *g_pLogDlg = nullptr;
// The two counter fields, published for tracing.
CWnd *g_pLogWriteCount = nullptr;
CWnd *g_pLogReadCount = nullptr;

BEGIN_MESSAGE_MAP(CLockDataDlg, CDialog)
  ON_BN_CLICKED(1222, OnClear)
END_MESSAGE_MAP()

CLockDataDlg::CLockDataDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

void CLockDataDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 1221, m_WriteLog);
  DDX_Control(pDX, 1024, m_ReadLog);
}

BOOL CLockDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  g_pLogWriteCount = GetDlgItem(1884);
  g_pLogReadCount = GetDlgItem(1885);
  return TRUE;
}

void CLockDataDlg::OnClear() {
  m_WriteLog.SetWindowText("");
  m_ReadLog.SetWindowText("");
}

void CLockDataDlg::Append(CEdit &edit, const char *pszText, int bStamp, int bEndOfLine) {
  CString s;
  edit.GetWindowText(s);
  s += pszText;
  if (bStamp == 1) {
    QueryPerformanceCounter(&g_liTxStart);
    s += " (" + FormatCounterSeconds(&g_liTxStart) + ")";
  }
  if (bEndOfLine == 1)
    s += "\r\n";
  edit.SetWindowText(s);
  edit.SendMessage(EM_LINESCROLL, 0, edit.GetLineCount());
}

void CLockDataDlg::AppendWrite(const char *pszText, int bStamp, int bEndOfLine) {
  Append(m_WriteLog, pszText, bStamp, bEndOfLine);
}

void CLockDataDlg::AppendRead(const char *pszText, int bStamp, int bEndOfLine) {
  Append(m_ReadLog, pszText, bStamp, bEndOfLine);
}

void CLockDataDlg::ClearAndShow() {
  OnClear();
  ShowWindow(SW_SHOW);
}
