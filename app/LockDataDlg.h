// The communication log (template 109): one edit for written and one for read data.
// The view keeps it hidden; it is there for tracing a link by hand.
#pragma once
#include "framework/win/Afx.h"

class CLockDataDlg : public CDialog {
public:
  enum { IDD = 109 };
  explicit CLockDataDlg(CWnd *pParent = nullptr);

  void AppendWrite(const char *pszText, int bStamp, int bEndOfLine);
  void AppendRead(const char *pszText, int bStamp, int bEndOfLine);
  void ClearAndShow();

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange *pDX) override;
  void OnClear();
  DECLARE_MESSAGE_MAP()

private:
  static void Append(CEdit &edit, const char *pszText, int bStamp, int bEndOfLine);

  CEdit m_WriteLog;
  CEdit m_ReadLog;
};

extern CLockDataDlg *g_pLogDlg;
