// CWinApp: the application object (one per program). Every framework message box
// goes through its DoMessageBox, which the program may override.
#pragma once
#include "framework/win/WinThread.h"

class CPrintDialog;

class CWinApp : public CWinThread {
 public:
  explicit CWinApp(const char *lpszAppName = nullptr);
  ~CWinApp() override;

  HINSTANCE m_hInstance = nullptr;
  const char *m_pszAppName = nullptr;
  LPWSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;

  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override { return m_nExitCode; }
  // Shows one message box; nIDPrompt is the help id the caller passed.
  virtual int DoMessageBox(const char *lpszPrompt, UINT nType, UINT nIDPrompt);
  // Shows the Print dialog for a print run (IDOK or IDCANCEL).
  virtual INT_PTR DoPrintDialog(CPrintDialog *pPD);
};

CWinApp *AfxGetApp();
CWnd *AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// The framework's message box: through the application's DoMessageBox when there
// is an application, else shown directly.
int AfxMessageBox(const char *lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// Runs the application: InitInstance, then the message loop or ExitInstance.
int AfxWinMain(HINSTANCE hInstance, LPWSTR lpCmdLine, int nCmdShow);
