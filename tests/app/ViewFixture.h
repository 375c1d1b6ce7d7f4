// The fixture of the tests that run the real main view inside its frame: a fresh start of
// the program under the test's own registry key, the view built through the frames and
// the document template as at start-up and taken down as at exit, and one wait that keeps
// this thread's messages flowing while it waits.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "app/AppRegistry.h"
#include "app/ChildFrame.h"
#include "app/MVR512App.h"
#include "app/MVR512Doc.h"
#include "app/MVR512View.h"
#include "app/MainFrame.h"
#include "app/ShellResources.h"
#include "controls/SharedGdi.h"
#include "framework/win/MultiDocTemplate.h"
#include "framework/win/TestHooks.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "tests/app/ProgressWindow.h"

extern CMVR512App theApp;  // defined once per test program

// This thread's messages for dwMs, as a modal loop runs them; a quit stays queued for
// the loop around.
inline void PumpFor(DWORD dwMs) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (msg.message == WM_QUIT)
        return;
      AfxPumpMessage();
    }
    Sleep(1);
  } while (GetTickCount() - start < dwMs);
}

// Pumps until pred holds; after dwMs it gives up and says what it waited for. What is
// already queued runs before the first look: a condition that holds now may not once the
// program has handled what it posted (a reconnect after a dialog, say).
inline ::testing::AssertionResult WaitFor(const std::function<bool()> &pred, DWORD dwMs,
                                          const char *pszWhat = "the condition") {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpFor(2);
    if (pred())
      return ::testing::AssertionSuccess();
    if (GetTickCount() - start > dwMs)
      return ::testing::AssertionFailure() << "gave up after " << dwMs / 1000.0 << " s waiting for " << pszWhat;
  }
}

inline std::atomic<int> &TestTimerTicks() {
  static std::atomic<int> n{0};
  return n;
}
inline void CALLBACK OnTestTimer(HWND, UINT, UINT_PTR, DWORD) { ++TestTimerTicks(); }

// Runs this thread's messages until a timer of the test's own, set now, has ticked n
// times: every timer of the thread that falls due before it has ticked by then (due
// timers are taken in the order they fall due).
inline ::testing::AssertionResult PumpTimerTicks(int n, UINT nMs = 10) {
  TestTimerTicks() = 0;
  const UINT_PTR id = SetTimer(nullptr, 0, nMs, &OnTestTimer);
  ::testing::AssertionResult r = WaitFor([n] { return TestTimerTicks() >= n; }, 60000, "the test's own timer ticks");
  KillTimer(nullptr, id);
  return r;
}

class ViewFixture : public ::testing::Test {
protected:
  // A fresh start of the program: its data, no stored language, nothing online, no test hooks.
  static void StartProgram(const char *pszRegistryKey) {
    CAppRegistry::SetProgramKeyName(pszRegistryKey);
    CAppRegistry::DeleteKeyTree("");
    CTestHooks::Reset();
    InitData();
    g_strLanguage.Empty();  // the view takes the language a test before it left here
    g_bChinese = 0;
    g_bDataLocked = 0;
    ResetLinkGlobals();
  }
  // The same for a main window that lives on from the case before, its link closed: the
  // program's data back to its own, the link's state left to the window.
  static void RestartProgramData(const char *pszRegistryKey) {
    CAppRegistry::SetProgramKeyName(pszRegistryKey);
    CAppRegistry::DeleteKeyTree("");
    CTestHooks::Reset();
    InitData();
    g_bDataLocked = 0;
  }

  // No link open or being opened, no upgrade under way, no USB device known.
  static void ResetLinkGlobals() {
    g_arrHidPaths.RemoveAll();
    g_arrUsbItems.RemoveAll();
    g_strHidPath.Empty();
    LinkState().SetUsbOpen(FALSE);
    LinkState().SetLink(KTV_LINK_NONE, FALSE);
    LinkState().SetFwCommand(0);
    LinkState().EndUpgrade();
    LinkState().SetUpgradePolling(FALSE);
    g_bAwaitHello = 0;
    g_bDevOnline = 0;
    g_bBusy = 0;
  }

  // The main frame with the view, placed at the screen's corner and shown, as at start-up.
  void OpenView() {
    if (!g_brushDlg.GetSafeHandle())
      CreateDialogBrush();
    if (!g_fontArial12.GetSafeHandle())
      CreateSharedFonts();  // as the program makes them at start
    m_pFrame = new CMainFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    theApp.m_pMainWnd = m_pFrame;
    m_pTemplate = new CMultiDocTemplate(IDR_DOC_TEMPLATE, RUNTIME_CLASS(CMVR512Doc), RUNTIME_CLASS(CChildFrame),
                                        RUNTIME_CLASS(CMVR512View));
    m_pFrame->SetDocTemplate(m_pTemplate);
    ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(m_pFrame, nullptr, TRUE));
    m_pFrame->SetMenu(nullptr);
    m_pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pView = static_cast<CMVR512View *>(m_pFrame->MDIGetActive()->GetActiveView());
    m_hFrame = m_pFrame->GetSafeHwnd();
    m_dwUi = GetCurrentThreadId();
    ASSERT_NE(nullptr, m_pView);
  }

  // The main window closed as a user closes it; again after it is gone does nothing.
  void CloseView() {
    if (m_hFrame && ::IsWindow(m_hFrame))  // the frame deletes itself with its window
      ::SendMessageW(m_hFrame, WM_CLOSE, 0, 0);
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    theApp.m_pMainWnd = nullptr;
    delete m_pTemplate;
    m_pTemplate = nullptr;
    m_pFrame = nullptr;
    m_pView = nullptr;
    m_hFrame = nullptr;
  }

  void TearDown() override {
    CloseView();
    CTestHooks::Reset();
    CAppRegistry::DeleteKeyTree("");
    g_bChinese = 0;
  }

  CMainFrame *m_pFrame = nullptr;
  CMultiDocTemplate *m_pTemplate = nullptr;
  CMVR512View *m_pView = nullptr;
  HWND m_hFrame = nullptr;
  DWORD m_dwUi = 0;  // the thread that runs the view
};
