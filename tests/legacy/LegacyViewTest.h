// The test fixture of the dialogs that only the view's openers reach: the real view
// inside its frame, connected to the simulator over loopback, and a driver thread that
// finds the modal dialogs and works them with real input while the view runs their loops.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppRegistry.h"
#include "tests/app/ProgressWindow.h"
#include "app/DisplayDlg.h"
#include "app/ChildFrame.h"
#include "app/MVR512App.h"
#include "app/MVR512Doc.h"
#include "app/MVR512View.h"
#include "app/MainFrame.h"
#include "app/ShellResources.h"
#include "controls/SharedGdi.h"
#include "framework/TextConv.h"
#include "framework/win/MultiDocTemplate.h"
#include "link/LinkGlobals.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "tests/e2e/FrameKeys.h"
#include "tests/controls/Screenshot.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/SimNetServer.h"

namespace legacy_test {

// ---- this thread: pumping -----------------------------------------------------------------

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

inline bool WaitFor(const std::function<bool()> &pred, DWORD dwMs) {
  const DWORD start = GetTickCount();
  while (!pred()) {
    if (GetTickCount() - start > dwMs)
      return false;
    PumpFor(2);
  }
  return true;
}

// ---- the driver thread: windows and real input ------------------------------------------

inline bool Poll(const std::function<bool()> &pred, DWORD dwMs = 30000) {
  const DWORD start = GetTickCount();
  while (!pred()) {
    if (GetTickCount() - start > dwMs)
      return false;
    Sleep(20);
  }
  return true;
}

inline std::string TextOf(HWND h) {
  wchar_t w[512] = {};
  GetWindowTextW(h, w, 512);
  return WideToUtf8(w).GetString();
}

struct DialogSearch {
  int nId;
  HWND hFound;
};

inline BOOL CALLBACK OnThreadWindow(HWND h, LPARAM lp) {
  DialogSearch *p = reinterpret_cast<DialogSearch *>(lp);
  wchar_t cls[32] = {};
  GetClassNameW(h, cls, 32);
  const bool bProgress = g_pDisplayDlg && h == g_pDisplayDlg->GetSafeHwnd();
  if (IsWindowVisible(h) && !bProgress && wcscmp(cls, L"#32770") == 0 && (p->nId == 0 || GetDlgItem(h, p->nId))) {
    p->hFound = h;
    return FALSE;
  }
  return TRUE;
}

// The visible dialog of the UI thread that has control nId (0: any but the progress dialog).
inline HWND FindDialogWith(DWORD dwThread, int nId) {
  DialogSearch s{nId, nullptr};
  EnumThreadWindows(dwThread, &OnThreadWindow, reinterpret_cast<LPARAM>(&s));
  return s.hFound;
}

inline void SendMouse(DWORD flags, int x = 0, int y = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
  }
  SendInput(1, &in, sizeof(in));
}

inline void ClickAt(POINT pt, bool bRight = false, bool bDouble = false) {
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x, pt.y);
  Sleep(60);
  for (int i = 0; i < (bDouble ? 2 : 1); ++i) {
    SendMouse(bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendMouse(bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
  }
  Sleep(100);
}

inline POINT CentreOf(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void ClickItem(HWND hDlg, int nId, bool bRight = false) { ClickAt(CentreOf(GetDlgItem(hDlg, nId)), bRight); }

inline void Key(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  Sleep(20);
}

// Whole UTF-16 characters, as an input method delivers them.
inline void Type(const char *pszUtf8) {
  for (wchar_t ch : Utf8ToWide(pszUtf8)) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = ch;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    Sleep(30);
  }
}


inline std::wstring ShotPath(const char *pszName) {
  return std::wstring(TK57_SCREENSHOT_DIR) + L"\\" + Utf8ToWide(pszName);
}

inline bool Shot(HWND h, const char *pszName) {
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Sleep(300);
  RECT r;
  GetWindowRect(h, &r);
  return SaveScreenPng(r, ShotPath(pszName).c_str());
}

inline std::string Gbk(const char *pszUtf8) { return Utf8ToGbk(pszUtf8); }

// The name field as the device or the PC keeps it: its bytes up to the first zero.
inline std::string FieldBytes(const void *p) { return std::string(static_cast<const char *>(p), strnlen(static_cast<const char *>(p), 16)); }

class LegacyViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput in;
    Gdiplus::GdiplusStartup(&s_gdiplus, &in, nullptr);
    CreateDirectoryW(std::wstring(TK57_SCREENSHOT_DIR).c_str(), nullptr);
  }
  static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_gdiplus); }

  void SetUp() override {
    CAppRegistry::SetProgramKeyName("TK57EditorLegacyTest");
    CAppRegistry::DeleteKeyTree("");
    InitData();
    g_bChinese = 0;
    g_bDevOnline = 0;
    g_nLinkType = KTV_LINK_NONE;
    SeedDevice();
    m_Device.SetVersion("VOZO-ZI1.05");
    m_Server.DeliveryGapMs = 0;
    ASSERT_TRUE(m_Server.Start());
    g_strDevAddr = "127.0.0.1";
    g_nNetPort = m_Server.Port();
    FakeAdapters::Set({{"127.0.0.1", "255.0.0.0"}});
    CNet_Socket::SetAdapterQuery(&FakeAdapters::Query);
    if (!g_brushDlg.GetSafeHandle())
      CreateDialogBrush();
    m_pFrame = new CMainFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    theApp.m_pMainWnd = m_pFrame;
    m_pTemplate = new CMultiDocTemplate(IDR_DOC_TEMPLATE, RUNTIME_CLASS(CMVR512Doc), RUNTIME_CLASS(CChildFrame),
                                        RUNTIME_CLASS(CMVR512View));
    m_pFrame->SetDocTemplate(m_pTemplate);
    ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(m_pFrame, nullptr, TRUE));
    m_pFrame->SetMenu(nullptr);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pView = static_cast<CMVR512View *>(m_pFrame->MDIGetActive()->GetActiveView());
    m_hFrame = m_pFrame->GetSafeHwnd();
    ASSERT_NE(nullptr, m_pView);
    UseFakePing(m_pView->m_NetSocket);
    GiveLinkRoom(m_pView->m_NetLink);
    m_dwUi = GetCurrentThreadId();
    ASSERT_TRUE(WaitOnline()) << "connected " << m_pView->m_bConnected << " online " << g_bDevOnline;
  }

  void TearDown() override {
    if (IsWindow(m_hFrame))
      SendMessageW(m_hFrame, WM_CLOSE, 0, 0);
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    theApp.m_pMainWnd = nullptr;
    delete m_pTemplate;
    m_Server.Stop();
    CNet_Socket::SetAdapterQuery(nullptr);
    CAppRegistry::DeleteKeyTree("");
    g_strDevAddr = "10.10.100.254";
    g_nNetPort = NET_DEFAULT_PORT;
    g_bChinese = 0;
  }

  // Stored presets with names of the processor's own: slot 5 holds 15 bytes, more than a
  // slot label's line.
  void SeedDevice() {
    m_Device.FactoryReset();
    memcpy(m_Device.Image(0), &g_CurImage, sizeof(DEVICE_IMAGE));
    memcpy(m_Device.System(), &g_SysBlock, sizeof(SYSTEM_BLOCK));
    for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
      memcpy(m_Device.Image(p), &g_CurImage, sizeof(DEVICE_IMAGE));
      char *pName = reinterpret_cast<char *>(m_Device.Image(p));
      memset(pName, 0, KTV_NAME_SIZE);
      snprintf(pName, 14, "STORED %d", p);
    }
    const std::string long15 = Gbk("a一二三四五六七");
    memcpy(m_Device.Image(5), long15.data(), long15.size());
  }

  bool Online() { return m_pView->m_bConnected && g_bDevOnline && !g_bBusy && g_nLinkType == KTV_LINK_NET; }
  std::vector<std::string> Keys() {
    std::vector<std::string> lines;
    m_Server.WithDevice([&](CSimDevice &d) { lines = d.Log().Lines(); });
    return FrameKeys(lines, false);
  }
  // Nothing but the idle status read goes out any more.
  bool WaitQuiet(DWORD dwMs = 60000) {
    const DWORD start = GetTickCount();
    size_t nLast = Keys().size();
    DWORD dwSince = GetTickCount();
    while (GetTickCount() - start < dwMs) {
      PumpFor(10);
      const size_t n = Keys().size();
      if (n != nLast || g_bBusy || m_pView->m_Command.GetQueueCount() > 1) {
        nLast = n;
        dwSince = GetTickCount();
      } else if (GetTickCount() - dwSince > 200) {
        return true;
      }
    }
    return false;
  }
  bool WaitOnline() { return WaitFor([&] { return Online() && !ProgressShown(); }, 60000) && WaitQuiet(); }
  std::vector<std::string> KeysSince(size_t nMark) {
    std::vector<std::string> all = Keys();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(nMark, all.size())), all.end());
  }
  std::string DeviceName(int p) {
    std::string s;
    m_Server.WithDevice([&](CSimDevice &d) { s = FieldBytes(d.Image(p)); });
    return s;
  }

  // Runs a view command whose dialog is modal: the script drives it from its own thread
  // while this thread runs the dialog's loop; the frames it caused have gone out after.
  // Command 0: the script opens the dialog itself.
  std::vector<std::string> Drive(UINT nCommand, const std::function<void()> &script) {
    EXPECT_TRUE(WaitQuiet());
    const size_t nMark = Keys().size();
    std::atomic<bool> done{false};
    std::thread driver([&] {
      script();
      // What a failed step left open is closed, so that the run goes on.
      for (int i = 0; i < 50; ++i) {
        HWND h = FindDialogWith(m_dwUi, 0);
        if (!h)
          break;
        ADD_FAILURE() << "left open: " << TextOf(h);
        PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
        Sleep(200);
      }
      done = true;
    });
    if (nCommand)
      m_pView->PostMessage(WM_COMMAND, nCommand, 0);
    if (m_fnOpen) {
      std::function<void()> fnOpen = std::move(m_fnOpen);
      m_fnOpen = nullptr;
      fnOpen();
    }
    EXPECT_TRUE(WaitFor([&] { return done.load(); }, 90000)) << "the script did not end";
    driver.join();
    EXPECT_TRUE(WaitQuiet());
    return KeysSince(nMark);
  }

  // Runs an opener of the view on this thread (its dialog's loop) while the script
  // works the dialog from the driver thread; the frames it caused have gone out after.
  std::vector<std::string> DriveOpener(const std::function<void()> &fnOpen, const std::function<void()> &script) {
    m_fnOpen = fnOpen;
    return Drive(0, script);
  }
  std::function<void()> m_fnOpen;

  // Driver thread: the dialog with control nId, waited for.
  HWND Dialog(int nId) {
    HWND h = nullptr;
    Poll([&] { return (h = FindDialogWith(m_dwUi, nId)) != nullptr; });
    return h;
  }
  // Driver thread: the next message box; its text, answered with its first button (OK,
  // Yes) or its second (Cancel, No).
  std::string Answer(int nButton = 1) {
    HWND h = Dialog(1001);
    if (!h)
      return "(no message)";
    std::string text = TextOf(GetDlgItem(h, 1001));
    ClickItem(h, nButton);
    Poll([&] { return !IsWindow(h) || !IsWindowVisible(h); });
    return text;
  }
  // Driver thread: a transfer's progress dialog disables the other windows until it ends.
  static void WaitEnabled(HWND h) {
    Sleep(200);
    Poll([&] { return IsWindowEnabled(h) && !g_bBusy; }, 20000);
    Sleep(200);
  }

  CSimDevice m_Device;
  CSimNetServer m_Server{m_Device};
  CMainFrame *m_pFrame = nullptr;
  CMultiDocTemplate *m_pTemplate = nullptr;
  CMVR512View *m_pView = nullptr;
  HWND m_hFrame = nullptr;
  DWORD m_dwUi = 0;
  static ULONG_PTR s_gdiplus;
};


inline ULONG_PTR LegacyViewTest::s_gdiplus = 0;

}  // namespace legacy_test
