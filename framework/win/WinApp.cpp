/*
 * Keeps the application object reachable through g_pApp while it lives, and answers the global
 * lookups for main window, caption and module handles. AfxMessageBox goes through DoMessageBox
 * when there is an application and straight to AfxShowMessageBox otherwise, so a box can be shown
 * before the object exists or after it is gone.
 */
#include "framework/win/WinApp.h"
#include "framework/win/PrintDialog.h"
#include "framework/win/TestHooks.h"
#include "framework/win/Wnd.h"

#include "framework/TextConv.h"

#include <string>

namespace {
CWinApp *g_pApp = nullptr;

// The executable's name without folder and extension.
std::string ModuleBaseName() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path);
  const size_t slash = name.find_last_of(L"\\/");
  // The folder goes first, so that a dot in its name is not taken for the extension. Only the last
  // dot counts: C:\Tools\Viewer.v2.exe gives Viewer.v2.
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return WideToUtf8(name).GetString();
}
}

CWinApp::CWinApp(const char *lpszAppName) : m_pszAppName(lpszAppName) {
  g_pApp = this;
  m_bAutoDelete = FALSE;
  m_hInstance = ::GetModuleHandleW(nullptr);
}

CWinApp::~CWinApp() {
  // Only the registered object clears the pointer, so one constructed later stays registered.
  if (g_pApp == this) g_pApp = nullptr;
  m_hThread = nullptr;  // the main thread's handle is not ours to close
}

int CWinApp::DoMessageBox(const char *lpszPrompt, UINT nType, UINT) {
  // The main window owns the box if there is one; the help id is not used.
  return AfxShowMessageBox(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, lpszPrompt, m_pszAppName, nType);
}

CWinApp *AfxGetApp() { return g_pApp; }

const char *AfxMessageBoxCaption(const char *lpszCaption) {
  // Only null falls back; an empty caption is kept as given.
  if (lpszCaption)
    return lpszCaption;
  if (g_pApp && g_pApp->m_pszAppName)
    return g_pApp->m_pszAppName;
  // Worked out at the first need and kept static, so the returned pointer stays valid.
  static const std::string s_strModule = ModuleBaseName();
  return s_strModule.c_str();
}
CWnd *AfxGetMainWnd() {
  CWinThread *t = CWinThread::GetCurrent();
  // The current thread's own main window goes before the application's.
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
