// The main view inside the test process, as the program builds it at start-up, with its
// USB link pointed at pipe stand-ins (TK57_HID_STANDIN) that the simulator serves on
// threads of this process. Everything above the enumeration and the device handle is the
// program's own code: the view's auto-connect, connect button, device-change handling,
// the I/O thread, the engine and the change scanner.
#pragma once
#include <windows.h>
#include <dbt.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "model/PrivateMessages.h"
#include "app/ShellResources.h"
#include "app/StandInHidEnum.h"
#include "framework/TextConv.h"
#include "framework/win/TestHooks.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "tests/app/ViewFixture.h"
#include "tests/e2e/FrameKeys.h"
#include "tests/sim/SimDevice.h"
#include "tests/usb/SimHidPipe.h"
#include "tests/usbe2e/SimFrames.h"

// The PC has no adapter in the module's subnet: only the USB stand-ins are links, whatever
// network the machine running the tests has at the moment.
inline BOOL NoAdapters(std::vector<NET_ADAPTER> &arr) {
  arr.clear();
  return TRUE;
}

// One simulated processor behind its pipe.
struct UsbStandIn {
  CSimDevice sim{SIM_TEST_PATTERN};
  CSimHidPipe pipe{sim};
  std::string strIdentity;  // "" for the processor's own, else "VVVV:PPPP:RRRR"

  std::string Entry() const { return strIdentity.empty() ? pipe.Path() : pipe.Path() + "=" + strIdentity; }
  std::vector<SimFrame> Frames() {
    std::vector<SimFrame> frames;
    pipe.WithDevice([&](CSimDevice &d) { frames = ParseSimFrames(d.Log().Lines()); });
    return frames;
  }
  int FrameCount() {
    int n = 0;
    pipe.WithDevice([&](CSimDevice &d) { n = static_cast<int>(d.Log().Lines().size()); });
    return n;
  }
  // The keys of the frames received from the nMark'th on.
  std::vector<std::string> KeysSince(int nMark) {
    std::vector<std::string> keys;
    pipe.WithDevice([&](CSimDevice &d) {
      const std::vector<std::string> &lines = d.Log().Lines();
      for (size_t i = static_cast<size_t>(nMark); i < lines.size(); ++i)
        keys.push_back(FrameKey(lines[i]));
    });
    return keys;
  }
};

// Reads the next popup menu that this process shows, then cancels it or picks an item
// with the keyboard, from a thread of its own while the view's thread tracks the menu.
class CPopupProbe {
public:
  explicit CPopupProbe(int nPick = -1) : m_nPick(nPick), m_Thread([this] { Run(); }) {}
  ~CPopupProbe() { Join(); }
  void Join() {
    if (m_Thread.joinable())
      m_Thread.join();
  }
  std::vector<std::string> m_Texts;
  std::vector<UINT> m_Ids;

private:
  static HWND FindPopup() {
    for (HWND h = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); h;
         h = FindWindowExW(nullptr, h, L"#32768", nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(h, &pid);
      if (pid == GetCurrentProcessId() && IsWindowVisible(h))
        return h;
    }
    return nullptr;
  }
  void Run() {
    HWND hPopup = nullptr;
    for (const DWORD dwStart = GetTickCount(); !hPopup && GetTickCount() - dwStart < 30000;) {
      Sleep(10);
      hPopup = FindPopup();
    }
    if (!hPopup)
      return;
    HMENU hMenu = reinterpret_cast<HMENU>(SendMessageW(hPopup, MN_GETHMENU, 0, 0));
    for (int i = 0; hMenu && i < GetMenuItemCount(hMenu); ++i) {
      wchar_t sz[128] = {0};
      GetMenuStringW(hMenu, static_cast<UINT>(i), sz, 128, MF_BYPOSITION);
      m_Texts.push_back(WideToUtf8(sz).GetString());
      m_Ids.push_back(GetMenuItemID(hMenu, i));
    }
    for (int i = 0; i <= m_nPick; ++i)
      Key(hPopup, VK_DOWN);
    Key(hPopup, m_nPick >= 0 ? VK_RETURN : VK_ESCAPE);
  }
  static void Key(HWND h, WPARAM vk) {
    PostMessageW(h, WM_KEYDOWN, vk, 1);
    PostMessageW(h, WM_KEYUP, vk, 0xC0000001);
    Sleep(20);
  }
  int m_nPick;
  std::thread m_Thread;
};

class UsbViewTest : public ViewFixture {
protected:
  static const char *ProgramKey() { return "TK57EditorUsbViewTest"; }

  void SetUp() override {
    StartProgram(ProgramKey());
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    CNet_Socket::SetAdapterQuery(&NoAdapters);  // a test of the network sets its own
    QueryPerformanceFrequency(&g_liPerfFreq);
  }

  void TearDown() override {
    ViewFixture::TearDown();
    SetEnvironmentVariableW(Utf8ToWide(g_pszHidStandInVar).c_str(), nullptr);
    m_StandIns.clear();
    ResetLinkGlobals();
    CNet_Socket::SetAdapterQuery(nullptr);
  }

  // A processor (or, with an identity, another HID device) behind a pipe; bServe: the
  // pipe exists and waits for the program.
  UsbStandIn &AddStandIn(const std::string &strIdentity = "", bool bServe = true) {
    m_StandIns.emplace_back(new UsbStandIn);
    UsbStandIn &s = *m_StandIns.back();
    s.strIdentity = strIdentity;
    if (bServe)
      Serve(s);
    return s;
  }
  static void Serve(UsbStandIn &s) {
    ASSERT_TRUE(s.pipe.Start());
    ASSERT_TRUE(s.pipe.WaitListening(2000));
  }

  // The view as at start-up, maximised; its enumeration lists the stand-ins in their order.
  void OpenView() {
    std::string list;
    for (auto &p : m_StandIns)
      list += (list.empty() ? "" : ";") + p->Entry();
    SetEnvironmentVariableW(Utf8ToWide(g_pszHidStandInVar).c_str(), Utf8ToWide(list.c_str()).c_str());
    ViewFixture::OpenView();
    if (!HasFatalFailure())
      m_pFrame->MDIGetActive()->MDIMaximize();
  }

  // The view's automatic connection at start has been tried: its timer (300 ms) falls due
  // before a test timer set after it, and the attempt it posts runs before that one ticks.
  ::testing::AssertionResult WaitAutoConnectTried() { return PumpTimerTicks(1, 400); }

  // Connected, the full read done and the data loaded.
  ::testing::AssertionResult WaitOnline(DWORD dwMs = 60000) {
    ::testing::AssertionResult r = WaitFor([this] { return m_pView && m_pView->m_bConnected && g_bDevOnline && !g_bBusy; },
                                           dwMs, "the view online over USB with its read done");
    if (!r && m_pView)
      r << "; seen connected " << m_pView->m_bConnected << ", online " << g_bDevOnline << ", busy " << g_bBusy;
    return r;
  }

  // Everything the link had queued or marked when this was called has gone out and been
  // answered: the idle status read is asked for only with nothing queued and nothing
  // changed, and of two that reach the processor after the call, the second was asked for
  // after it.
  ::testing::AssertionResult WaitLinkQuiet(UsbStandIn &s, DWORD dwMs = 30000) {
    const int nMark = s.FrameCount();
    return WaitFor([&] {
      const std::vector<std::string> keys = s.KeysSince(nMark);
      return std::count_if(keys.begin(), keys.end(), IsStatusRead) >= 2;
    }, dwMs, "the link quiet: two idle status reads");
  }

  // The value names of the in-use list; "<no key>" when it does not exist.
  static std::vector<std::string> InUse() {
    std::vector<std::string> names;
    HKEY hKey = CAppRegistry::OpenKey("USB");
    if (!hKey)
      return {"<no key>"};
    for (DWORD i = 0;; ++i) {
      wchar_t szName[512];
      DWORD dwLen = 512;
      if (RegEnumValueW(hKey, i, szName, &dwLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        break;
      names.push_back(WideToUtf8(szName).GetString());
    }
    RegCloseKey(hKey);
    return names;
  }
  static void RegisterInUse(const std::string &strPath) {
    HKEY hKey = CAppRegistry::CreateKey("USB");
    ASSERT_NE(nullptr, hKey);
    static const wchar_t kData[] = L"0";
    RegSetValueExW(hKey, Utf8ToWide(strPath.c_str()).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(kData),
                   sizeof(kData));
    RegCloseKey(hKey);
  }

  // The texts of the message boxes shown so far, for a failure message.
  static std::string MessageBoxList() {
    std::string list;
    for (const CString &s : CTestHooks::MessageBoxTexts())
      list += std::string("\n  \"") + s.GetString() + "\"";
    return list;
  }

  int MessageBoxesWith(const char *pszText) const {
    int n = 0;
    for (const CString &s : CTestHooks::MessageBoxTexts())
      n += s.Find(pszText) >= 0 ? 1 : 0;
    return n;
  }

  // A device-interface notification as the system sends it.
  LRESULT SendDeviceChange(WPARAM nEvent, const std::string &strPath) {
    std::wstring w = Utf8ToWide(strPath.c_str());
    std::vector<BYTE> buf(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + (w.size() + 1) * sizeof(wchar_t), 0);
    auto *p = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W *>(buf.data());
    p->dbcc_size = static_cast<DWORD>(buf.size());
    p->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    memcpy(p->dbcc_name, w.c_str(), (w.size() + 1) * sizeof(wchar_t));
    return m_pView->SendMessage(WM_DEVICECHANGE, nEvent, reinterpret_cast<LPARAM>(p));
  }

  std::vector<std::unique_ptr<UsbStandIn>> m_StandIns;
};
