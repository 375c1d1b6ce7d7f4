// The top bar's input source bar, the input-mix page and the gain strip inside the real
// main view, under real mouse and keys, against the simulator over loopback: what the
// user does must reach the channel objects, the image and the processor.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "app/ShellResources.h"
#include "framework/SingleLock.h"
#include "framework/win/Edit.h"
#include "framework/win/TestHooks.h"
#include "link/KTVFrame.h"
#include "link/LinkGlobals.h"
#include "link/win/Ping_Net_Thread.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"
#include "model/SpeakerAssign.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputLinkGlobals.h"
#include "tests/app/SimViewFixture.h"
#include "tests/controls/GuiInput.h"
#include "tests/controls/Screenshot.h"
#include "tests/controls/WindowFinder.h"
#include "tests/controls/XServer.h"

const int kHiLevel = 1;
const char kItem33[] = "A1 00 04 %02X 21";
const char kItem34[] = "A1 00 04 %02X 22";

inline std::string OutKey(const char *pszFormat, int nOutput) {
  char sz[40];
  snprintf(sz, sizeof(sz), pszFormat, nOutput);
  return sz;
}
inline std::string Sys(int nItem) {
  char sz[40];
  snprintf(sz, sizeof(sz), "A1 00 09 %02X 00", nItem);
  return sz;
}
inline int Count(const std::vector<std::string> &v, const std::string &k) {
  return static_cast<int>(std::count(v.begin(), v.end(), k));
}

// Waits until the control has handled n more releases of the left button: what its click
// reports, and what those reports post, is handled in the same pass of the queue.
inline ::testing::AssertionResult ReleasesTaken(CWnd &wnd, int nBefore, int n = 1) {
  const HWND h = wnd.GetSafeHwnd();
  if (PumpUntil([&] { return DispatchedCount(h, WM_LBUTTONUP) >= nBefore + n; }, kGuiWaitMs))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << kGuiWaitMs << " ms for " << n
                                       << " release(s) handled by control " << wnd.GetDlgCtrlID() << "; saw "
                                       << DispatchedCount(h, WM_LBUTTONUP) - nBefore;
}

// A click at a client point of the control; clicks apart by more than the double-click
// distance each count.
inline void ClickAt(CWnd &wnd, int x, int y) {
  const HWND h = wnd.GetSafeHwnd();
  POINT pt{x, y};
  ::ClientToScreen(h, &pt);
  // A point another window covers (a neighbour, or a layout made with other fonts) would
  // take the click there: say so at once.
  const HWND hAt = ::WindowFromPoint(pt);
  if (hAt != h) {
    ADD_FAILURE() << "control " << wnd.GetDlgCtrlID() << " is not what shows at its point " << x << "," << y
                  << ": window " << hAt << " (id " << ::GetDlgCtrlID(hAt) << ") is";
    return;
  }
  const int nBefore = DispatchedCount(h, WM_LBUTTONUP);
  MoveTo(wnd, x, y);
  LeftDown();
  LeftUp();
  EXPECT_TRUE(ReleasesTaken(wnd, nBefore)) << "a click at " << x << "," << y;
}

inline void Click(CWnd &wnd) {
  RECT r;
  ::GetClientRect(wnd.GetSafeHwnd(), &r);
  ClickAt(wnd, r.right / 2, r.bottom / 2);
}

// Waits until n more key releases have been handled, by whichever window had the focus.
inline ::testing::AssertionResult KeyUpsTaken(int nBefore, int n) {
  if (PumpUntil([&] { return DispatchedTotal(WM_KEYUP) >= nBefore + n; }, kGuiWaitMs))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << kGuiWaitMs << " ms for " << n << " key release(s) handled; saw "
                                       << DispatchedTotal(WM_KEYUP) - nBefore;
}

// Keys pressed and released in turn, all of them handled.
inline void PressKeys(std::initializer_list<WORD> keys) {
  const int nBefore = DispatchedTotal(WM_KEYUP);
  for (WORD vk : keys)
    KeyPress(vk);
  EXPECT_TRUE(KeyUpsTaken(nBefore, static_cast<int>(keys.size())));
}
inline void Key(WORD vk) { PressKeys({vk}); }

inline void Type(const char *psz) {
  const int nBefore = DispatchedTotal(WM_KEYUP);
  for (const char *p = psz; *p; ++p)
    KeyPress(static_cast<WORD>(*p));
  EXPECT_TRUE(KeyUpsTaken(nBefore, static_cast<int>(strlen(psz)))) << "typing " << psz;
}

inline HWND Focused() { return ::GetFocus(); }

// Two clicks on one spot this far apart are two single clicks: a minimum the system needs
// between them, not a wait for something to finish.
inline void PastDoubleClickTime() { Pump(::GetDoubleClickTime() + 100); }

// A control whose every click steps or toggles a value: what the program holds, and the
// field that shows it (none for a toggle).
struct ClickCounter {
  const char *pszName;
  std::function<CWnd &()> control;
  std::function<int()> value;
  int nStep;  // per click; 0: each click toggles
  std::function<CWnd *()> field;
};

inline std::string TipText(CToolTipCtrl &tip, CWnd &tool) {
  wchar_t sz[80] = {};
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.hwnd = tool.GetParent()->GetSafeHwnd();
  ti.uId = reinterpret_cast<UINT_PTR>(tool.GetSafeHwnd());
  ti.lpszText = sz;
  tip.SendMessage(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
  return WideToUtf8(sz).str();
}

class InputMixViewTest : public SimViewFixture {
protected:
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput in;
    Gdiplus::GdiplusStartup(&s_gdiplus, &in, nullptr);
  }
  static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_gdiplus); }

  // bDevice: the simulator answers (else the program stays offline).
  void Open(bool bDevice) {
    StartProgram("TK57EditorInputMixTest");
    g_nCurOut = 0;
    g_nSpeakerLayout = 0;
    SeedFromProgram();
    SetDeviceSource(kHiLevel);
    m_Device.System()[CSimDevice::SYS_SOURCE] = kHiLevel;
    if (bDevice) {
      ASSERT_NO_FATAL_FAILURE(StartSimulator());
    } else {
      g_strDevAddr = "127.0.0.1";
      CNet_Socket::SetAdapterQuery(nullptr);
    }
    ASSERT_NO_FATAL_FAILURE(OpenView());
    ::SetForegroundWindow(m_hFrame);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == m_hFrame; }, 30000, "the main window in front"));
  }

  // The processor reports this input source in its status.
  void SetDeviceSource(int nSource) {
    uint8_t status[15] = {};
    status[14] = static_cast<uint8_t>(nSource);
    m_Device.SetStatus(status, sizeof(status));
  }

  bool HasPendingChanges() override {
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      CKTV_OutData *p = m_pView->m_pKtvData->GetOutput(i);
      if (p->IsMixRow1Changed() || p->IsMixRow2Changed())
        return true;
    }
    return g_bSendSystemData != 0;
  }
  void ExpectDeviceImageEqual() {
    m_Server.WithDevice([&](CSimDevice &d) {
      for (int o = 0; o < KTV_OUT_COUNT; ++o)
        EXPECT_EQ(0, memcmp(d.Block(0, KTV_CAT_OUTPUT, o), &g_CurImage.out[o], sizeof(OUT_BLOCK))) << "output " << o;
      EXPECT_EQ(0, memcmp(d.System() + CSimDevice::SYS_SOURCE, g_SysBlock.pc_source_set, 8));
      // Master level and master on (byte 4 is the program's own).
      EXPECT_EQ(0, memcmp(d.System() + CSimDevice::SYS_DATA, g_SysBlock.system_data, 2));
      EXPECT_EQ(d.System()[CSimDevice::SYS_DATA + 6], g_SysBlock.system_data[6]);
      EXPECT_EQ(0, memcmp(d.System() + CSimDevice::SYS_SPK, g_SysBlock.system_spk_type, 16));
    });
  }
  // The mix page shown, through the user's source choice and the page toggle.
  void ShowMixPage() {
    m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 2820, 3);  // the list's pick of "Hi.Level"
    PumpOnce();
    ASSERT_TRUE(m_pView->m_btnMixPage.IsWindowVisible());
    if (!m_pView->m_btnMixPage.GetCheck())
      Click(m_pView->m_btnMixPage);
    ASSERT_TRUE(m_pView->m_MixPage.IsWindowVisible());
  }
  void Screenshot(const char *pszName) {
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpOnce();
    EXPECT_TRUE(SaveWindowPng(m_pFrame->GetSafeHwnd(), ScreenshotPath(pszName).c_str()));
  }
  // A full repaint of the window, backgrounds included.
  void Repaint() {
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpOnce();
  }
  CMixInPutCom &Mix() { return m_pView->m_MixPage; }
  // A button's click report, as the button sends it (hidden buttons take no mouse).
  void PressButton(int nId) {
    Mix().SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(Mix().GetDlgItem(nId)->GetSafeHwnd()));
  }
  CKTV_OutData *Out(int i) { return m_pView->m_pKtvData->GetOutput(i); }
  // The left presses and releases the UI thread took, by window, while a test counts them;
  // its hook goes with the test however the test ends.
  std::unique_ptr<finder::PressCounter> m_pPresses;

  // n clicks through the display at the control's centre, 80 ms apart (so that each pair
  // is a double click), all of them taken by the program.
  ::testing::AssertionResult QuickClicks(CWnd &control, int n) {
    const HWND h = control.GetSafeHwnd();
    if (!m_pPresses)
      return ::testing::AssertionFailure() << "no press counter";
    const int nPresses = m_pPresses->Presses(h), nReleases = m_pPresses->Releases(h);
    std::string strWhy;
    if (!xserver::ClickOn(h, xserver::CentreOf(h), &strWhy, n, 80))
      return ::testing::AssertionFailure() << strWhy;
    return WaitFor([&] { return m_pPresses->Presses(h) == nPresses + n && m_pPresses->Releases(h) == nReleases + n; },
                   30000, "every click taken by the control");
  }
  // A double click, four quick clicks and three: each click one step or one toggle, in the
  // program, in the field and at the processor.
  void ExpectEveryClickCounts(const ClickCounter &c) {
    for (int n : {2, 4, 3}) {
      const int nBefore = c.value();
      Run([&] { ASSERT_TRUE(QuickClicks(c.control(), n)) << c.pszName; });
      const int nWant = c.nStep ? nBefore + n * c.nStep : (n % 2 ? !nBefore : nBefore);
      EXPECT_EQ(nWant, c.value()) << c.pszName << ", " << n << " quick clicks";
      if (c.field) {
        EXPECT_EQ(std::to_string(nWant), c.field()->GetWindowText().str()) << c.pszName << ", " << n << " quick clicks";
      }
      ExpectDeviceImageEqual();
    }
  }
  // A level typed into source k's field through the display.
  void TypeLevel(int k, int nLevel) {
    std::string strWhy;
    CWnd &edit = Mix().m_editLevel[k - 1];
    ASSERT_TRUE(xserver::ClickOn(edit.GetSafeHwnd(), xserver::CentreOf(edit.GetSafeHwnd()), &strWhy)) << strWhy;
    ASSERT_TRUE(WaitFor([&] { return Focused() == edit.GetSafeHwnd(); }, 30000, "the field focused"));
    ASSERT_TRUE(xserver::Xdo("type --delay 60 " + std::to_string(nLevel)));
    ASSERT_TRUE(xserver::Key("Tab"));
    ASSERT_TRUE(WaitFor([&] { return Out(0)->GetMixLevel(k) == nLevel; }, 30000, "the typed level"));
  }

  static ULONG_PTR s_gdiplus;
};
