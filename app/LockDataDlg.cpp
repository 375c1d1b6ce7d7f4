/*
 * Keeps two running text logs, one for each direction, which share Append for adding text.
 * OnInitDialog publishes the two counter fields through globals, and ClearAndShow empties both
 * logs before it shows the window.
 */
#include "app/LockDataDlg.h"

#include "model/Globals.h"
#include "res/resource.h"

CLockDataDlg *g_pLogDlg = nullptr;
// The two counter fields, published for tracing.
CWnd *g_pLogWriteCount = nullptr;
CWnd *g_pLogReadCount = nullptr;

BEGIN_MESSAGE_MAP(CLockDataDlg, CDialog)
  ON_BN_CLICKED(IDC_LOCKDATA_CLEAR, OnClear)
END_MESSAGE_MAP()

CLockDataDlg::CLockDataDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

void CLockDataDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LOCKDATA_WRITE_LOG, m_WriteLog);
  DDX_Control(pDX, IDC_LOCKDATA_READ_LOG, m_ReadLog);
}

BOOL CLockDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  g_pLogWriteCount = GetDlgItem(IDC_LOCKDATA_WRITE_COUNT);
  g_pLogReadCount = GetDlgItem(IDC_LOCKDATA_READ_COUNT);
  return FALSE;  // hidden: the keyboard focus stays where the user has it
}

void CLockDataDlg::OnClear() {
  m_WriteLog.SetWindowText("");
  m_ReadLog.SetWindowText("");
}

// Rebuilds the edit's whole text on each call, so the cost grows with the log. Each flag counts
// only when it is exactly 1.
void CLockDataDlg::Append(CEdit &edit, const char *pszText, int bStamp, int bEndOfLine) {
  CString s;
  edit.GetWindowText(s);
  s += pszText;
  if (bStamp == 1) {
    // The stamp is taken into the shared g_liTxStart, so every stamped entry overwrites that
    // global.
    QueryPerformanceCounter(&g_liTxStart);
    s += " (" + FormatCounterSeconds(&g_liTxStart) + ")";
  }
  if (bEndOfLine == 1)
    s += "\r\n";
  edit.SetWindowText(s);
  // Setting the text returns the edit to its top; scrolling by the full line count brings the
  // newest entry into view.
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
