#include "framework/win/WinApp.h"
#include "framework/win/PrintDialog.h"
#include "framework/win/TestHooks.h"
#include "framework/win/Wnd.h"

namespace {
CWinApp *g_pApp = nullptr;
}

CWinApp::CWinApp(const char *lpszAppName) : m_pszAppName(lpszAppName) {
  g_pApp = this;
  m_bAutoDelete = FALSE;
  m_hInstance = ::GetModuleHandleW(nullptr);
}

CWinApp::~CWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
  m_hThread = nullptr;  // the main thread's handle is not ours to close
}

int CWinApp::DoMessageBox(const char *lpszPrompt, UINT nType, UINT) {
  HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  return AfxShowMessageBox(owner, lpszPrompt, m_pszAppName, nType);
}

CWinApp *AfxGetApp() { return g_pApp; }
CWnd *AfxGetMainWnd() {
  CWinThread *t = CWinThread::GetCurrent();
  if (t && t->m_pMainWnd) return t->m_pMainWnd;
  return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}
HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandleW(nullptr); }
HINSTANCE AfxGetResourceHandle() { return ::GetModuleHandleW(nullptr); }

int AfxMessageBox(const char *lpszText, UINT nType, UINT nIDHelp) {
  if (g_pApp) return g_pApp->DoMessageBox(lpszText, nType, nIDHelp);
  return AfxShowMessageBox(nullptr, lpszText, nullptr, nType);
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog *pPD) { return pPD->DoModal(); }
