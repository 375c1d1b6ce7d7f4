// The input page and the level and delay page inside the real view, opened by the view's
// openers, loaded from the simulator's data over loopback and driven with real input (a
// driver thread clicks and types while this thread runs the view). What the processor
// received is read from the simulator's memory and compared with the program's image.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/DisplayDlg.h"
#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "app/ShellResources.h"
#include "framework/TextConv.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/InputModes.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "model/PrivateMessages.h"
#include "model/SpeakerAssign.h"
#include "model/SpeakerGroups.h"
#include "tests/BuildPaths.h"
#include "tests/app/SimViewFixture.h"
#include "tests/app/ViewDriver.h"
#include "tests/controls/Screenshot.h"
#include "tests/pages/EditsNotYetTaken.h"

using view_driver::CentreOf;
using view_driver::FocusOf;
using view_driver::Type;
using view_driver::Poll;
using view_driver::SendMouse;
using view_driver::Shot;

// What the view's thread has taken of the input: a hook on its message retrieval counts
// the left button's releases and each key's releases it removes from its queue. A click
// or key waits for its release to be taken and handled, however long the thread is kept
// from running, so that the next step meets the window the last one left.
struct TakenInput {
  std::atomic<int> nLeftUps{0};
  std::atomic<int> nKeyUps[256] = {};
  DWORD dwUi = 0;
  HWND hUi = nullptr;
  HHOOK hHook = nullptr;
};
inline TakenInput &Taken() {
  static TakenInput t;
  return t;
}
inline LRESULT CALLBACK CountTakenInput(int nCode, WPARAM wParam, LPARAM lParam) {
  const MSG *pMsg = reinterpret_cast<const MSG *>(lParam);
  if (nCode == HC_ACTION && wParam == PM_REMOVE) {
    if (pMsg->message == WM_LBUTTONUP || pMsg->message == WM_NCLBUTTONUP)
      ++Taken().nLeftUps;
    else if ((pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP) && pMsg->wParam < 256)
      ++Taken().nKeyUps[pMsg->wParam];
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}
// The view's thread counts from now on.
inline void WatchTakenInput(HWND hUi) {
  TakenInput &t = Taken();
  if (t.hHook)
    UnhookWindowsHookEx(t.hHook);
  t.dwUi = GetCurrentThreadId();
  t.hUi = hUi;
  t.hHook = SetWindowsHookExW(WH_GETMESSAGE, &CountTakenInput, nullptr, t.dwUi);
}
inline void UnwatchTakenInput() {
  TakenInput &t = Taken();
  if (t.hHook)
    UnhookWindowsHookEx(t.hHook);
  t.hHook = nullptr;
}
// Until the count reaches nWant and the view's thread has handled what it took: it pumps
// here when this is the view's thread, else it answers a sent message once the handler
// has returned (or a box of the handler runs its loop).
inline void WaitTaken(const std::atomic<int> &nCount, int nWant, const char *pszWhat) {
  TakenInput &t = Taken();
  if (GetCurrentThreadId() == t.dwUi) {
    EXPECT_TRUE(WaitFor([&] { return nCount.load() >= nWant; }, 30000, pszWhat));
    return;
  }
  EXPECT_TRUE(Poll([&] { return nCount.load() >= nWant; }, 30000)) << "gave up after 30 s waiting for " << pszWhat;
  view_driver::WaitHandled(t.hUi);
}

inline void Key(WORD vk) {
  std::atomic<int> &n = Taken().nKeyUps[vk & 0xFF];
  const int nWant = n + 1;
  view_driver::Key(vk, 0);
  WaitTaken(n, nWant, "the key taken by the view");
}

// The press and release carry their place: an earlier move that reaches the display late
// does not take them elsewhere.
inline void ClickAt(POINT pt) {
  const int nWant = Taken().nLeftUps + 1;
  view_driver::ClickNow(pt);
  WaitTaken(Taken().nLeftUps, nWant, "the click taken by the view");
}

inline void Click(CWnd &w) { ClickAt(CentreOf(w.GetSafeHwnd())); }

// Driver thread: clicks into the edit, selects its text as a user would and types over it.
inline void TypeInto(CWnd &edit, const char *pszText, WORD vkAfter = VK_RETURN) {
  Click(edit);
  EXPECT_TRUE(view_driver::SelectAllWithKeys(edit.GetSafeHwnd())) << "the field never had its whole text selected";
  Type(pszText);
  Key(vkAfter);
}

// Driver thread: waits for the program's question box with this caption, keeps its text
// and answers it with the button (IDOK: Yes, IDCANCEL: No). FALSE when no box came.
inline bool AnswerBox(const wchar_t *pszCaption, int nButton, std::wstring *pText = nullptr) {
  HWND hBox = nullptr;
  if (!Poll([&] {
        hBox = FindWindowW(L"#32770", pszCaption);
        return hBox && IsWindowVisible(hBox);
      }, 30000))
    return false;
  wchar_t sz[256] = {};
  GetDlgItemTextW(hBox, 1001, sz, 256);
  if (pText)
    *pText = sz;
  ClickAt(CentreOf(GetDlgItem(hBox, nButton)));
  return Poll([&] { return !IsWindow(hBox) || !IsWindowVisible(hBox); }, 30000);
}

// Driver thread: one step up of a delay field through its step button. The first press
// gives the edit the focus, which makes the button active in its middle state; the pointer
// then moves into the right zone and the second press, within the double-click time of the
// first, steps once. The move between the presses makes the step independent of how fast
// the window thread takes them.
inline void StepDelayUp(CNumEdit &field) {
  CSpinBtn *pStep = field.GetStepButton();
  RECT r;
  ::GetWindowRect(pStep->GetSafeHwnd(), &r);
  const POINT pt{r.right - 3, (r.top + r.bottom) / 2};
  const int nWant = Taken().nLeftUps + 2;
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x, pt.y);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x - 1, pt.y);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  WaitTaken(Taken().nLeftUps, nWant, "both presses of the step button taken by the view");
}

// Output speaker layout of the fixture: front left tweeter and woofer (a two-way group),
// front right tweeter, midrange and woofer (three-way), centre tweeter and woofer, two
// rear full-range speakers, a subwoofer; outputs 10 and 11 carry nothing.
const BYTE kLayout[KTV_OUT_COUNT] = {1, 3, 7, 8, 9, 19, 20, 15, 18, 24, 0, 0};

class InputPagesViewTest : public SimViewFixture {
 protected:
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput in;
    Gdiplus::GdiplusStartup(&s_gdiplus, &in, nullptr);
    build_paths::ScreenshotDir();
    // The link's pings run through cmd.exe: its first start in a fresh prefix is slow.
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    wchar_t cmd[] = L"cmd.exe /c exit";
    if (CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
      WaitForSingleObject(pi.hProcess, 30000);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    }
  }
  static void TearDownTestSuite() {
    EndSharedView();
    Gdiplus::GdiplusShutdown(s_gdiplus);
  }

  void SetUp() override {
    // A start of the program, and no status report out.
    StartProgram("TK57EditorInputPagesTest");
    LinkState().EndStatusPost();
    g_nDelayUnit = 1;
    SeedDevice();
    m_Device.SetStatusFollowsSource(true);
    ASSERT_NO_FATAL_FAILURE(ConnectView());
    memcpy(g_SpeakerAssign.bySlotCode, Layout(), KTV_OUT_COUNT);
    WatchTakenInput(m_hFrame);
  }
  void TearDown() override {
    UnwatchTakenInput();
    SimViewFixture::TearDown();
  }
  bool HasPendingChanges() override { return EditsNotYetTaken(m_pView->m_pKtvData); }

  // The speaker codes of outputs 0..11 on the processor.
  virtual const BYTE *Layout() const { return kLayout; }
  // What a fixture's processor holds beyond the common seed.
  virtual void SeedMore(SYSTEM_BLOCK &, DEVICE_IMAGE &) {}

  // The processor's data: Hi.Level shown, both S/PDIF and Phone fitted, a few values of
  // its own to load.
  void SeedDevice() {
    SeedFromProgram();
    SYSTEM_BLOCK sys = g_SysBlock;
    sys.pc_source_set[0] = 1;
    sys.pc_source_set[1] = 0;
    sys.pc_source_set[2] = 3;
    sys.pc_source_set[3] = 0;
    sys.pc_source_set[4] = 0xFF;
    const short nMaster = 40;
    memcpy(&sys.system_data[0], &nMaster, sizeof(nMaster));
    sys.system_data[6] = 1;
    memcpy(sys.system_spk_type, Layout(), KTV_OUT_COUNT);
    DEVICE_IMAGE *pImg = &DeviceImage();
    pImg->music[1].band[4].wGain = 630;  // +3 dB
    pImg->music[1].band[4].wFreq = 630;
    pImg->music[1].wLevel = 500;
    pImg->music[1].byEqLock = 0;  // P.EQ: every row of the bands shown
    for (int n = 0; n < KTV_OUT_COUNT; ++n) {
      pImg->out[n].bySpkCode = Layout()[n];
      pImg->out[n].wDelay = static_cast<WORD>(48 * n);
      pImg->out[n].wLevel = static_cast<WORD>(500 + n);
      pImg->out[n].byOn = n == 2 ? 0 : 1;
    }
    SeedMore(sys, *pImg);
    memcpy(m_Device.System(), &sys, sizeof(SYSTEM_BLOCK));
  }

  // Runs a script of real input on a driver thread while this thread runs the view.
  std::vector<std::string> Drive(const std::function<void()> &script) {
    EXPECT_TRUE(WaitQuiet());
    const size_t nMark = Mark();
    std::atomic<bool> done{false};
    std::thread driver([&] {
      script();
      done = true;
    });
    EXPECT_TRUE(WaitFor([&] { return done.load(); }, 90000)) << "the script did not end";
    driver.join();
    EXPECT_TRUE(WaitQuiet());
    return KeysSince(nMark);
  }

  // The simulator's current image and system block equal the program's.
  void ExpectDeviceEqualsProgram() {
    DEVICE_IMAGE img;
    SYSTEM_BLOCK sys;
    m_Server.WithDevice([&](CSimDevice &d) {
      memcpy(&img, d.Image(0), sizeof(img));
      memcpy(&sys, d.System(), sizeof(sys));
    });
    m_pView->m_pKtvData->SaveToImage();
    for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
      EXPECT_EQ(0, memcmp(&img.music[i], &g_CurImage.music[i], offsetof(MUSIC_BLOCK, xover))) << "music input " << i;
    for (int n = 0; n < KTV_OUT_COUNT; ++n)
      EXPECT_EQ(0, memcmp(&img.out[n], &g_CurImage.out[n], offsetof(OUT_BLOCK, byMix))) << "output " << n;
    EXPECT_EQ(0, memcmp(sys.pc_source_set, g_SysBlock.pc_source_set, 5)) << "pc_source_set";
    EXPECT_EQ(0, memcmp(sys.system_data, g_SysBlock.system_data, 2)) << "master level";
    EXPECT_EQ(sys.system_data[6], g_SysBlock.system_data[6]) << "master on";
  }

  static ULONG_PTR s_gdiplus;
};

inline bool Contains(const std::vector<std::string> &v, const std::string &s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The AUX mode heading stands inside its panel: the panel's top border, the row of frame
// colour above the first mode button, runs unbroken and no letter stands on or above it.
// The heading once sat across the border.
inline void ExpectAuxModeHeadingInsideItsPanel(CInPutDlg &page) {
  CRect rc;
  page.Button(IN_BTN_AUX_2CH).GetWindowRect(&rc);
  rc.bottom = rc.top;
  rc.top -= 30;  // below the band table's panel
  page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::vector<DWORD> strip = GrabScreen(rc);
  const int w = rc.Width();
  auto at = [&](int x, int y) { return strip[static_cast<size_t>(y) * w + x] & 0xFFFFFF; };
  auto like = [](DWORD c, DWORD ref) {
    for (int s = 0; s < 24; s += 8)
      if (std::abs(static_cast<int>((c >> s) & 0xFF) - static_cast<int>((ref >> s) & 0xFF)) > 0x18) return false;
    return true;
  };
  auto ink = [](DWORD c) { return ((c >> 16) & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && (c & 0xFF) < 0x80; };
  const DWORD kFrame = 0x9aa3b0;
  int nBorder = -1, nMost = 0;
  for (int y = 0; y < rc.Height(); ++y) {
    int n = 0;
    for (int x = 0; x < w; ++x) n += like(at(x, y), kFrame);
    if (n > nMost) nMost = n, nBorder = y;
  }
  ASSERT_GE(nBorder, 0) << "no panel border above the mode buttons";
  int nInk = 0;
  for (int y = 0; y <= nBorder; ++y)
    for (int x = 0; x < w; ++x) nInk += ink(at(x, y));
  EXPECT_EQ(0, nInk) << "heading pixels on or above the panel's border, " << (rc.Height() - nBorder)
                     << " pixels above the mode buttons";
}
