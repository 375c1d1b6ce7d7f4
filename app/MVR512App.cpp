#include "app/MVR512App.h"

#include <vector>

#include <winsock2.h>
#include <objbase.h>
#include <gdiplus.h>

#include "app/AboutDlg.h"
#include "app/AppRegistry.h"
#include "app/ChildFrame.h"
#include "app/ComServerSwitch.h"
#include "app/DpiMode.h"
#include "app/MainFrame.h"
#include "controls/MessageBox.h"
#include "framework/win/ModalOwner.h"
#include "framework/win/MultiDocTemplate.h"
#include "app/MVR512Doc.h"
#include "app/MVR512View.h"
#include "controls/ShellGlobals.h"
#include "app/ShellResources.h"
#include "framework/TextConv.h"
#include "framework/win/TestHooks.h"
#include "model/DataDefine.h"
#include "model/Globals.h"



BEGIN_MESSAGE_MAP(CMVR512App, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

namespace {

// The framework's key for the recent-file list, which the program never fills.
const char kProfileKey[] = "Software\\Local AppWizard-Generated Applications\\TK57";
const int kRecentFiles = 4;

void TouchRecentFileList() {
  HKEY hKey = nullptr;
  std::wstring path = Utf8ToWide((std::string(kProfileKey) + "\\Recent File List").c_str());
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) ==
      ERROR_SUCCESS)
    RegCloseKey(hKey);
}

// The model's messages (a name too long, ...) in the program's own message dialog.
void ShowModelMessage(const char *pszText) {
  AfxMessageBox(pszText, MB_OK, 0);
}

}  // namespace

CMVR512App::CMVR512App() : CWinApp(nullptr) {}

CMVR512App::~CMVR512App() = default;

BOOL CMVR512App::InitInstance() {
  // The title (string 57344) names the program in every message box.
  static CString s_strTitle = LoadResourceString(IDS_APP_TITLE);
  m_pszAppName = s_strTitle.IsEmpty() ? "TK57" : s_strTitle.GetString();

  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
    AfxMessageBox(LoadResourceString(IDS_SOCKETS_FAILED), MB_OK, static_cast<UINT>(-4));
    return FailStart();
  }
  if (!StartComServer())
    return m_bServerSwitch ? FALSE : FailStart();  // a server switch is an ordinary end

  RunUnawareOfDpi();
  (void)kRecentFiles;  // the list stays empty: no document file is opened through it
  QueryPerformanceFrequency(&g_liPerfFreq);
  for (int i = 0; i < 12; ++i)
    m_nLinkTable1[i] = m_nLinkTable2[i] = m_nLinkTable3[i] = m_nLinkTable4[i] = 0;
  InitData();
  g_pfnModelMessage = ShowModelMessage;
  CreateSharedFonts();
  g_nSystemLcid = GetSystemDefaultLCID();
  SetLanguageFromLocale(g_nSystemLcid);
  CreateDialogBrush();
  LoadSpeakerMenu();

  m_pDocTemplate = new CMultiDocTemplate(IDR_DOC_TEMPLATE, RUNTIME_CLASS(CMVR512Doc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CMVR512View));
  if (!CreateMainFrame())
    return FailStart();

  Gdiplus::GdiplusStartupInput gdiplusStartupInput;
  Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusStartupInput, nullptr);

  auto *pMainFrame = static_cast<CMainFrame *>(m_pMainWnd);
  if (!m_pDocTemplate->OpenDocumentFile(pMainFrame, nullptr, TRUE)) {
    pMainFrame->DestroyWindow();  // the frame deletes itself with its window
    return FailStart();
  }
  pMainFrame->SetMenu(nullptr);
  pMainFrame->ShowWindow(m_nCmdShow);
  pMainFrame->UpdateWindow();
  if (CMDIChildWnd *pChild = pMainFrame->MDIGetActive())
    pChild->MDIMaximize();
  return TRUE;
}

// What could not be started leaves the program with exit code 1, not a crash.
BOOL CMVR512App::FailStart() {
  m_pMainWnd = nullptr;
  m_nExitCode = kStartFailedExitCode;
  return FALSE;
}

BOOL CMVR512App::CreateMainFrame() {
  auto *pMainFrame = new CMainFrame;
  if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr)) {
    delete pMainFrame;
    return FALSE;
  }
  pMainFrame->SetDocTemplate(m_pDocTemplate);
  m_pMainWnd = pMainFrame;
  HICON hSmall = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_SMALL_ICON), IMAGE_ICON,
                                                 16, 16, LR_DEFAULTCOLOR));
  if (hSmall)
    pMainFrame->SetIcon(hSmall, FALSE);
  return TRUE;
}

BOOL CMVR512App::StartComServer() {
  m_bComServer = 1;
  if (FAILED(CoInitialize(nullptr))) {
    m_bComServer = 0;
    return FALSE;
  }
  // The server has no classes and no registry script: either switch only ends the program.
  if (FindComServerSwitch(WideToUtf8(GetCommandLineW())) != COMSWITCH_NONE) {
    m_bServerSwitch = 1;
    m_bComServer = 0;
    CoUninitialize();
    return FALSE;
  }
  return TRUE;
}

int CMVR512App::ExitInstance() {
  if (m_bComServer)
    CoUninitialize();
  delete m_pDocTemplate;
  m_pDocTemplate = nullptr;
  if (m_gdiplusToken)
    Gdiplus::GdiplusShutdown(m_gdiplusToken);
  m_gdiplusToken = 0;
  TouchRecentFileList();
  WSACleanup();
  return CWinApp::ExitInstance();
}

namespace {

struct ModelessScan {
  HWND hExcept;
  std::vector<HWND> *pDisabled;
};

BOOL CALLBACK DisableModeless(HWND hWnd, LPARAM lParam) {
  auto *pScan = reinterpret_cast<ModelessScan *>(lParam);
  if (hWnd != pScan->hExcept && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd)) {
    ::EnableWindow(hWnd, FALSE);
    pScan->pDisabled->push_back(hWnd);
  }
  return TRUE;
}

// The modal box disables its owner only: the thread's other windows (the top-most
// progress dialog, the log) would stay usable under it.
std::vector<HWND> DisableModelessWindows(HWND hOwner) {
  std::vector<HWND> disabled;
  ModelessScan scan{hOwner, &disabled};
  ::EnumThreadWindows(::GetCurrentThreadId(), DisableModeless, reinterpret_cast<LPARAM>(&scan));
  return disabled;
}

void EnableWindows(const std::vector<HWND> &windows) {
  for (HWND h : windows) {
    if (::IsWindow(h))
      ::EnableWindow(h, TRUE);
  }
}

}  // namespace

// Like the framework's own box, but shown in the program's message dialog; the help id
// is the dialog's time-out code.
int CMVR512App::DoMessageBox(const char *lpszPrompt, UINT nType, UINT nIDPrompt) {
  CMessageBox box(lpszPrompt, nType, AfxMessageBoxCaption(m_pszAppName), static_cast<int>(nIDPrompt));
  return RunMessageBox(box, lpszPrompt, nType, nIDPrompt);
}

int CMVR512App::RunMessageBox(CMessageBox &box, const char *lpszPrompt, UINT nType, UINT nIDPrompt) {
  CWnd *pMain = AfxGetMainWnd();
  HWND hOwner = pMain ? ::GetAncestor(pMain->GetSafeHwnd(), GA_ROOT) : nullptr;
  DWORD *pContext = hOwner ? reinterpret_cast<DWORD *>(::SendMessageW(hOwner, WM_HELPPROMPTADDR, 0, 0)) : nullptr;
  if (!pContext)
    pContext = &m_dwPromptContext;
  const DWORD dwSaved = *pContext;
  if (nIDPrompt != 0)
    *pContext = 0x30000 + nIDPrompt;

  int nResult;
  // The box's owner is the window that runs modally, when one does.
  const std::vector<HWND> disabled = DisableModelessWindows(CModalOwner::For(hOwner));
  const int nTest = CTestHooks::MessageBoxResult(lpszPrompt, nType, AfxMessageBoxCaption(m_pszAppName));
  if (nTest) {
    nResult = nTest;
  } else {
    box.DoModal();
    nResult = box.GetAnswer();
  }
  EnableWindows(disabled);
  *pContext = dwSaved;  // the dialog's modal run has enabled its owner again
  return nResult;
}

int CMVR512App::FindFreeLinkSlot() const {
  for (int i = 0; i < 12; ++i) {
    if (m_nLinkTable2[i] == 0)
      return i;
  }
  return 0;
}

void CMVR512App::OnAppAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}
