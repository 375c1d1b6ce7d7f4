// The program's entry point; the application object is a global of the program.
#include "framework/win/TempMap.h"
#include "framework/win/WinApp.h"

int AfxWinMain(HINSTANCE hInstance, LPWSTR lpCmdLine, int nCmdShow) {
  CWinApp *app = AfxGetApp();
  if (!app) return -1;
  app->m_hInstance = hInstance;
  app->m_lpCmdLine = lpCmdLine;
  app->m_nCmdShow = nCmdShow;
  app->m_nThreadID = ::GetCurrentThreadId();
  CWinThread::SetCurrent(app);
  int code = app->InitInstance() ? app->Run() : app->ExitInstance();
  AfxDeleteTempMaps();
  return code;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  return AfxWinMain(hInstance, ::GetCommandLineW(), nCmdShow);
}
