// The top bar's input source bar, the input-mix page and the gain strip inside the real
// main view, under real mouse and keys, against the simulator over loopback: what the
// user does must reach the channel objects, the image and the processor.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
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

CMVR512App theApp;

namespace {

const int kHiLevel = 1;
const char kItem33[] = "A1 00 04 %02X 21";
const char kItem34[] = "A1 00 04 %02X 22";

std::string OutKey(const char *pszFormat, int nOutput) {
  char sz[40];
  snprintf(sz, sizeof(sz), pszFormat, nOutput);
  return sz;
}
std::string Sys(int nItem) {
  char sz[40];
  snprintf(sz, sizeof(sz), "A1 00 09 %02X 00", nItem);
  return sz;
}
int Count(const std::vector<std::string> &v, const std::string &k) {
  return static_cast<int>(std::count(v.begin(), v.end(), k));
}

void Click(CWnd &wnd) {
  MoveToCentre(wnd);
  LeftDown();
  LeftUp();
  Pump(40);
}

// Clicks apart by more than the double-click distance, so that each one counts.
void ClickAt(CWnd &wnd, int x, int y) {
  MoveTo(wnd, x, y);
  LeftDown();
  LeftUp();
  Pump(40);
}

void Type(const char *psz) {
  for (; *psz; ++psz)
    KeyPress(static_cast<WORD>(*psz));
  Pump(30);
}

HWND Focused() { return ::GetFocus(); }

// A control whose every click steps or toggles a value: what the program holds, and the
// field that shows it (none for a toggle).
struct ClickCounter {
  const char *pszName;
  std::function<CWnd &()> control;
  std::function<int()> value;
  int nStep;  // per click; 0: each click toggles
  std::function<CWnd *()> field;
};

std::string TipText(CToolTipCtrl &tip, CWnd &tool) {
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
    Pump(100);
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
  // The keys that went out while f ran and its requests were answered.
  std::vector<std::string> Run(const std::function<void()> &f) {
    EXPECT_TRUE(WaitQuiet());
    const size_t nMark = Mark();
    f();
    EXPECT_TRUE(WaitQuiet(30000));
    return KeysSince(nMark);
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
    Pump(30);
    ASSERT_TRUE(m_pView->m_btnMixPage.IsWindowVisible());
    if (!m_pView->m_btnMixPage.GetCheck())
      Click(m_pView->m_btnMixPage);
    ASSERT_TRUE(m_pView->m_MixPage.IsWindowVisible());
  }
  void Screenshot(const char *pszName) {
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(150);
    EXPECT_TRUE(SaveWindowPng(m_pFrame->GetSafeHwnd(), ScreenshotPath(pszName).c_str()));
  }
  // A full repaint of the window, backgrounds included.
  void Repaint() {
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(150);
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
ULONG_PTR InputMixViewTest::s_gdiplus = 0;

// The tests that connect come first: a view that stayed offline leaves link state behind
// that slows the next connection.
TEST_F(InputMixViewTest, MixEditsOfEveryPathReachObjectImageAndProcessor) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  std::vector<std::string> got = Run([&] { ShowMixPage(); });
  EXPECT_FALSE(m_pView->OutputPageWnd().IsWindowVisible());
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(Mix().m_editLevel[k].IsWindowVisible()) << k;
  EXPECT_FALSE(Mix().m_editLevel[6].IsWindowVisible());

  int before[16];
  for (int k = 0; k < 16; ++k)
    before[k] = Out(0)->GetMixLevel(k + 1);
  const int nStep9 = before[8] > 0 ? -1 : +1;
  got = Run([&] {
    // Slider of source 1: three key steps to the left from where the click left it.
    Click(Mix().m_sliderLevel[0]);
    const int nAfterClick = Mix().m_sliderLevel[0].GetPos();
    for (int i = 0; i < 3; ++i)
      KeyPress(VK_LEFT);
    Pump(80);
    EXPECT_EQ(nAfterClick - 3, Mix().m_sliderLevel[0].GetPos());
    EXPECT_EQ(nAfterClick - 3, Out(0)->GetMixLevel(1));
    // Plus of source 2 three times, minus of source 3 once.
    for (int i = 0; i < 3; ++i)
      ClickAt(Mix().m_btnUp[1], 4 + 7 * i, 4 + 7 * i);
    Click(Mix().m_btnDown[2]);
    // Typing into source 4's edit; the focus moving on applies it.
    Click(Mix().m_editLevel[3]);
    Type("37");
    KeyPress(VK_TAB);
    Pump(60);
    EXPECT_EQ(Mix().m_editLevel[4].GetSafeHwnd(), Focused());
    // Enter applies too (source 5), and "150" is taken as the top of the range.
    Type("150");
    KeyPress(VK_RETURN);
    Pump(60);
    // The spin of source 6 (hidden) by the arrow key in its edit.
    Click(Mix().m_editLevel[5]);
    KeyPress(VK_UP);
    KeyPress(VK_UP);
    Pump(60);
    // Source 9 (row 2 of the mix, hidden on the page) through its plus button's command.
    PressButton(nStep9 < 0 ? g_MixSourceIds[8].nDown : g_MixSourceIds[8].nUp);
  });
  CKTV_OutData *pOut = Out(0);
  EXPECT_EQ(std::min(100, before[1] + 3), pOut->GetMixLevel(2));
  EXPECT_EQ(std::max(0, before[2] - 1), pOut->GetMixLevel(3));
  EXPECT_EQ(37, pOut->GetMixLevel(4));
  EXPECT_EQ(std::min(100, before[5] + 2), pOut->GetMixLevel(6));
  EXPECT_EQ(before[8] + nStep9, pOut->GetMixLevel(9));
  EXPECT_EQ(100, pOut->GetMixLevel(5));
  EXPECT_EQ(Mix().m_spinLevel[5].GetPos(), pOut->GetMixLevel(6));
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(pOut->GetMixLevel(k), g_CurImage.out[0].byMix[k - 1]) << "source " << k;
    EXPECT_EQ(pOut->GetMixLevel(k), Mix().m_editLevel[k - 1].GetValue()) << "source " << k;
  }
  EXPECT_GE(Count(got, OutKey(kItem33, 0)), 1) << ::testing::PrintToString(got);
  EXPECT_GE(Count(got, OutKey(kItem34, 0)), 1) << ::testing::PrintToString(got);
  ExpectDeviceImageEqual();
  Screenshot("inputmix_page_en.png");
  // The button again: back to the output page.
  Click(m_pView->m_btnMixPage);
  EXPECT_FALSE(m_pView->m_btnMixPage.GetCheck());
  EXPECT_FALSE(Mix().IsWindowVisible());
  EXPECT_TRUE(m_pView->OutputPageWnd().IsWindowVisible());
}

// Quick clicks through the display on every control that steps or toggles a value: an
// owner-drawn button reports the second press of a quick pair as a double click, and it
// counts as much as the first.
TEST_F(InputMixViewTest, EveryQuickClickOnAStepOrToggleCounts) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  m_pPresses = std::make_unique<finder::PressCounter>();
  ASSERT_TRUE(m_pPresses->Installed());
  ShowMixPage();
  // Source 2 first: Tab takes the focus on to the next field, where a click would not
  // select the text to type over.
  ASSERT_NO_FATAL_FAILURE(TypeLevel(2, 50));
  ASSERT_NO_FATAL_FAILURE(TypeLevel(1, 50));
  COutRoute_Dlg &strip = m_pView->m_OutStrips[0];
  COutputDlg &page = m_pView->m_OutputPage;
  const ClickCounter mixPage[] = {
      {"minus of Hi.Level1", [&]() -> CWnd & { return Mix().m_btnDown[0]; }, [&] { return int{Out(0)->GetMixLevel(1)}; }, -1,
       [&] { return static_cast<CWnd *>(&Mix().m_editLevel[0]); }},
      {"plus of Hi.Level2", [&]() -> CWnd & { return Mix().m_btnUp[1]; }, [&] { return int{Out(0)->GetMixLevel(2)}; }, +1,
       [&] { return static_cast<CWnd *>(&Mix().m_editLevel[1]); }},
      {"the gain strip's mute", [&]() -> CWnd & { return m_pView->m_GainStrip.m_btnMute; },
       [&] { return int{g_SysBlock.system_data[6]}; }, 0, nullptr},
      {"output 1's on", [&]() -> CWnd & { return strip.m_btnOn; }, [&] { return int{strip.GetOutputOn()}; }, 0, nullptr},
  };
  for (const ClickCounter &c : mixPage)
    ExpectEveryClickCounts(c);
  ASSERT_TRUE(QuickClicks(m_pView->m_btnMixPage, 1));
  ASSERT_TRUE(page.IsWindowVisible());
  const ClickCounter outputPage[] = {
      {"the polarity", [&]() -> CWnd & { return page.m_PolarityBtn; }, [&] { return int{Out(0)->GetPhase()}; }, 0, nullptr},
      {"the pair delay link", [&]() -> CWnd & { return page.m_PairLinkBtn; }, [&] { return int{g_bPairDelayLink}; }, 0,
       nullptr},
      {"output 2's curve", [&]() -> CWnd & { return page.m_ChannelLine.Toggle(1); }, [&] { return int{g_bCurveShow[1]}; }, 0,
       nullptr},
  };
  for (const ClickCounter &c : outputPage)
    ExpectEveryClickCounts(c);
}

TEST_F(InputMixViewTest, ABurstOfEditsOnSeveralSourcesAndOutputsEndsEqualAtTheProcessor) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ShowMixPage();
  Run([&] {
    for (int o : {0, 5, 11}) {
      g_nCurOut = o;
      Mix().LoadCurrentOutput();
      // Commands of different sources with no pause: each level must land in its own byte.
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 16; ++k)
          PressButton(g_MixSourceIds[k].nUp);
      PressButton(g_MixSourceIds[2].nDown);
      Pump(5);
    }
  });
  for (int o : {0, 5, 11})
    for (int k = 1; k <= 16; ++k)
      EXPECT_EQ(Out(o)->GetMixLevel(k), g_CurImage.out[o].byMix[k - 1]) << o << " " << k;
  ExpectDeviceImageEqual();
}

// Output 2 current, the mix page and back, a position button of the output page makes
// output 3 current, the mix page again: its edit goes to output 3, as the strips show.
TEST_F(InputMixViewTest, APositionClickThenAMixEditGoesToTheOutputTheStripsShow) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  Click(m_pView->m_OutStrips[2].m_btnTitle);
  ASSERT_EQ(2, g_nCurOut);
  ShowMixPage();
  Pump(600);  // a second click soon after would be a double click
  Click(m_pView->m_btnMixPage);
  ASSERT_TRUE(m_pView->OutputPageWnd().IsWindowVisible());
  COutputDlg &page = m_pView->m_OutputPage;
  const int k3 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[3], FALSE);
  ASSERT_GE(k3, 0);
  Click(page.m_SpeakerBtn[k3]);
  ASSERT_EQ(3, g_nCurOut);
  EXPECT_TRUE(m_pView->m_OutStrips[3].GetTitleCheck());
  Pump(600);
  ShowMixPage();
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(static_cast<int>(Out(3)->GetMixLevel(k)), Mix().m_editLevel[k - 1].GetValue()) << "source " << k;
  const int nOut2 = Out(2)->GetMixLevel(2);
  const int nNew = Out(3)->GetMixLevel(2) == 44 ? 45 : 44;
  const std::vector<std::string> got = Run([&] {
    Click(Mix().m_editLevel[1]);
    Type(std::to_string(nNew).c_str());
    KeyPress(VK_TAB);
    Pump(60);
  });
  EXPECT_EQ(nNew, static_cast<int>(Out(3)->GetMixLevel(2)));
  EXPECT_EQ(nOut2, static_cast<int>(Out(2)->GetMixLevel(2)));
  EXPECT_EQ(1, Count(got, OutKey(kItem33, 3))) << ::testing::PrintToString(got);
  EXPECT_EQ(0, Count(got, OutKey(kItem33, 2))) << ::testing::PrintToString(got);
  EXPECT_TRUE(m_pView->m_OutStrips[3].GetRoute(2));
  ExpectDeviceImageEqual();
}

// A strip's route toggles of the current output and the mix page's edits, in any order:
// the page shows what the processor mixes in, a switched-off source shows 0 and keeps its
// level for the next on, and a source at 0 comes on at 100.
TEST_F(InputMixViewTest, RouteTogglesAndMixEditsKeepThePageAndTheProcessorAlike) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ShowMixPage();
  COutRoute_Dlg &strip = m_pView->m_OutStrips[0];
  for (int k = 0; k < 3; ++k)
    ASSERT_TRUE(strip.m_btnRoute[k].IsWindowVisible() && strip.m_btnRoute[k].IsWindowEnabled()) << k;
  auto typeLevel = [&](int k, const char *psz) {
    Click(Mix().m_editLevel[k - 1]);
    Type(psz);
    KeyPress(VK_TAB);
    Pump(60);
  };
  auto toggle = [&](int k) {
    Click(strip.m_btnRoute[k - 1]);
    Pump(60);
  };
  struct Step {
    const char *pszName;
    int k;
    const char *pszTyped;  // nullptr: a click on toggle k
    int nShown, nSent;     // the page's level and the output's
  } steps[] = {
      {"typed 40", 1, "40", 40, 40},
      {"off", 1, nullptr, 0, 0},
      {"on again", 1, nullptr, 40, 40},
      {"typed 70", 1, "70", 70, 70},
      {"off after the edit", 1, nullptr, 0, 0},
      {"on after the edit", 1, nullptr, 70, 70},
      {"typed 0", 3, "0", 0, 0},
      {"on from 0", 3, nullptr, 100, 100},
      {"typed 60", 2, "60", 60, 60},
      {"off", 2, nullptr, 0, 0},
      {"typed 25 while off", 2, "25", 25, 25},
      {"off after typing", 2, nullptr, 0, 0},
      {"on after typing", 2, nullptr, 25, 25},
  };
  for (const Step &st : steps) {
    if (st.pszTyped)
      typeLevel(st.k, st.pszTyped);
    else
      toggle(st.k);
    EXPECT_EQ(st.nShown, Mix().m_editLevel[st.k - 1].GetValue()) << st.pszName;
    EXPECT_EQ(st.nShown, Mix().m_sliderLevel[st.k - 1].GetPos()) << st.pszName;
    EXPECT_EQ(st.nSent, static_cast<int>(Out(0)->GetMixLevel(st.k))) << st.pszName;
    EXPECT_EQ(st.nSent != 0, strip.GetRoute(st.k) != 0) << st.pszName;
  }
  ASSERT_TRUE(WaitQuiet(30000));
  m_Server.WithDevice([&](CSimDevice &d) {
    const OUT_BLOCK *pOut = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, 0));
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(Out(0)->GetMixLevel(k), pOut->byMix[k - 1]) << "source " << k;
  });
}

TEST_F(InputMixViewTest, MasterLevelAndMuteGoOutAsItemFive) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  CGainDlg &gain = m_pView->m_GainStrip;
  short nBefore = 0;
  memcpy(&nBefore, g_SysBlock.system_data, 2);
  std::vector<std::string> got = Run([&] {
    Click(gain.m_sliderLevel);
    KeyPress(VK_LEFT);
    KeyPress(VK_LEFT);
    Pump(80);
  });
  short nLevel = 0;
  memcpy(&nLevel, g_SysBlock.system_data, 2);
  EXPECT_EQ(gain.GetSliderPos(), nLevel);
  EXPECT_NE(nBefore, nLevel);
  EXPECT_GE(Count(got, Sys(5)), 1) << ::testing::PrintToString(got);
  ExpectDeviceImageEqual();

  got = Run([&] { Click(gain.m_btnMute); });
  EXPECT_EQ(0, g_SysBlock.system_data[6]);
  EXPECT_TRUE(gain.m_btnMute.GetCheck());
  EXPECT_GE(Count(got, Sys(5)), 1);
  ExpectDeviceImageEqual();
  // A level change unmutes.
  got = Run([&] {
    Click(gain.m_sliderLevel);
    KeyPress(VK_RIGHT);
    Pump(80);
  });
  EXPECT_EQ(1, g_SysBlock.system_data[6]);
  EXPECT_FALSE(gain.m_btnMute.GetCheck());
  EXPECT_GE(Count(got, Sys(5)), 1);
  ExpectDeviceImageEqual();
  // The level's text was drawn on a clean background, as after a full repaint.
  EXPECT_TRUE(SameAfterRepaint({gain.m_editLevel.GetSafeHwnd()}, [&] { Repaint(); })[0])
      << gain.m_editLevel.GetWindowText().str();
}

// A master level typed in the gain strip shows as stored whichever key commits it: -5.7
// is level 54, shown "-6dB", after Enter as after Tab. A lone sign changes and sends nothing.
TEST_F(InputMixViewTest, ATypedMasterLevelShowsAsStoredWhicheverKeyCommitsIt) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  CGainDlg &gain = m_pView->m_GainStrip;
  const struct {
    const char *pszTyped;
    WORD vk;
    int nLevel;
    const char *pszShown;
  } cases[] = {{"-5.7", VK_RETURN, 54, "-6dB"}, {"-10", VK_RETURN, 50, "-10dB"}, {"-3.2", VK_TAB, 56, "-4dB"},
               {"-", VK_RETURN, 56, "-4dB"}};
  int nSide = 0;
  for (const auto &c : cases) {
    short nBefore = 0;
    memcpy(&nBefore, g_SysBlock.system_data, 2);
    CRect rc;
    gain.m_editLevel.GetClientRect(&rc);
    nSide = !nSide;  // alternate sides: no double-click
    ClickAt(gain.m_editLevel, nSide ? rc.Width() / 4 : rc.Width() * 3 / 4, rc.Height() / 2);
    ASSERT_EQ(gain.m_editLevel.GetSafeHwnd(), Focused()) << c.pszTyped;
    for (const char *p = c.pszTyped; *p; ++p)
      KeyPress(static_cast<WORD>(VkKeyScanA(*p) & 0xFF));
    Pump(30);
    ASSERT_EQ(c.pszTyped, gain.m_editLevel.GetWindowText().str());
    std::vector<std::string> got = Run([&] {
      KeyPress(c.vk);
      Pump(80);
    });
    short nLevel = 0;
    memcpy(&nLevel, g_SysBlock.system_data, 2);
    EXPECT_EQ(c.nLevel, nLevel) << c.pszTyped;
    EXPECT_EQ(c.pszShown, gain.m_editLevel.GetWindowText().str()) << c.pszTyped;
    EXPECT_EQ(c.nLevel, gain.GetSliderPos()) << c.pszTyped;
    EXPECT_EQ(c.nLevel != nBefore ? 1 : 0, Count(got, Sys(5))) << c.pszTyped << ::testing::PrintToString(got);
    ExpectDeviceImageEqual();
  }
}

TEST_F(InputMixViewTest, TopBarListsSendTheirItemsAndTheStatusSwitchesTheSource) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  // Source AUX (list entry 2) while the mix page is shown: item 2; back to the output
  // page, and the mix page button goes.
  ShowMixPage();
  std::vector<std::string> got = Run([&] {
    SetDeviceSource(3);
    m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 2820, 2);
  });
  EXPECT_EQ(3, g_SysBlock.pc_source_set[0]);
  EXPECT_EQ(1, Count(got, Sys(2))) << ::testing::PrintToString(got);
  EXPECT_FALSE(m_pView->m_btnMixPage.IsWindowVisible());
  EXPECT_FALSE(m_pView->m_btnMixPage.GetCheck());
  EXPECT_FALSE(Mix().IsWindowVisible());
  EXPECT_TRUE(m_pView->OutputPageWnd().IsWindowVisible());
  EXPECT_FALSE(Mix().m_editLevel[0].IsWindowVisible());
  // The level field edits AUX's own byte (14): typed, then Tab.
  got = Run([&] {
    m_pView->m_edtSourceLevel.SetFocus();
    Type("23");
    KeyPress(VK_TAB);
    Pump(60);
  });
  EXPECT_EQ(23, g_SysBlock.system_spk_type[14]);
  EXPECT_EQ(1, Count(got, Sys(7))) << ::testing::PrintToString(got);
  // Mode Phone (entry 1 = mode 2): item 2.
  got = Run([&] { m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 1310, 1); });
  EXPECT_EQ(2, g_SysBlock.pc_source_set[4]);
  EXPECT_EQ(1, Count(got, Sys(2)));
  // Layout two: items 6 and 7 and the filters of the current output, then the mix rows of
  // every output.
  got = Run([&] { m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 1311, 2); });
  EXPECT_EQ(2, g_nSpeakerLayout);
  EXPECT_GE(Count(got, Sys(6)), 1) << ::testing::PrintToString(got);
  EXPECT_GE(Count(got, Sys(7)), 1);
  EXPECT_GE(Count(got, OutKey("A1 00 04 %02X 20", g_nCurOut)), 1);
  for (int o = 0; o < KTV_OUT_COUNT; ++o)
    EXPECT_GE(Count(got, OutKey(kItem33, o)), 1) << o;
  ExpectDeviceImageEqual();
  // The processor reports another source: the bar shows it, nothing is sent for it.
  got = Run([&] {
    SetDeviceSource(kHiLevel);
    PumpUntil([&] { return g_nCurSource == kHiLevel; }, 30000);
  });
  EXPECT_EQ(kHiLevel, g_nCurSource);
  EXPECT_EQ(3, m_pView->m_cmbSource.GetCurSel());
  EXPECT_EQ(0, Count(got, Sys(2)));
}

// A source level above the range in the processor (70 for Hi.Level, byte 12) is read as
// the top: the field, the slider, the image a file is saved from and the processor all
// hold 60, which item 7 took there.
TEST_F(InputMixViewTest, ASourceLevelAboveItsRangeIsReadAsTheTopEverywhere) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  m_Server.WithDevice([](CSimDevice &d) { d.System()[CSimDevice::SYS_SPK + 12] = 70; });
  const size_t nMark = Mark();
  ClickConnect();
  ASSERT_TRUE(WaitOnline());
  ASSERT_EQ(kHiLevel, g_SysBlock.pc_source_set[0]);
  EXPECT_EQ("60", std::string(m_pView->m_edtSourceLevel.GetWindowText().GetString()));
  EXPECT_EQ(60, m_pView->m_sldSourceLevel.GetPos());
  EXPECT_EQ(60, g_SysBlock.system_spk_type[12]);
  EXPECT_GE(Count(KeysSince(nMark), Sys(7)), 1);
  ExpectDeviceImageEqual();
}

TEST_F(InputMixViewTest, FocusChainOfTheLevelFieldsWithRealKeys) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  Click(m_pView->m_edtSourceLevel);  // the window takes the keys
  // The output page's level edit and the gain edit of its last band.
  CWnd &page = m_pView->OutputPageWnd();
  ASSERT_TRUE(page.IsWindowVisible());
  HWND h2827 = ::GetDlgItem(page.GetSafeHwnd(), 2827);
  HWND h5030 = ::GetDlgItem(page.GetSafeHwnd(), 5030);
  ASSERT_TRUE(::IsWindowVisible(h2827) && ::IsWindowVisible(h5030));
  HWND hSource = m_pView->m_edtSourceLevel.GetSafeHwnd();
  HWND hGain = m_pView->m_GainStrip.m_editLevel.GetSafeHwnd();
  struct Step {
    HWND hFrom;
    WORD vk;
    HWND hTo;
  } steps[] = {{hSource, VK_TAB, hGain},   {hGain, VK_TAB, h2827},  {hGain, VK_LEFT, hSource},
               {hSource, VK_LEFT, h5030},  {hSource, VK_RETURN, hGain}, {hGain, VK_RIGHT, h2827},
               {hGain, VK_RETURN, h2827}};
  for (const Step &s : steps) {
    ::SetFocus(s.hFrom);
    Pump(20);
    ASSERT_EQ(s.hFrom, Focused());
    KeyPress(s.vk);
    EXPECT_TRUE(PumpUntil([&] { return Focused() == s.hTo; }, 30000)) << "key " << s.vk;
  }
  // The mix page's edits: Tab and Right on, Left back, around the end.
  ShowMixPage();
  ::SetFocus(Mix().m_editLevel[0].GetSafeHwnd());
  KeyPress(VK_TAB);
  EXPECT_TRUE(PumpUntil([&] { return Focused() == Mix().m_editLevel[1].GetSafeHwnd(); }, 30000));
  KeyPress(VK_LEFT);
  EXPECT_TRUE(PumpUntil([&] { return Focused() == Mix().m_editLevel[0].GetSafeHwnd(); }, 30000));
}

// Tab, Right and Left through the display go round the six edits the page shows: from
// source 6 on to source 1, from source 1 back to source 6, never into the hidden rows.
TEST_F(InputMixViewTest, KeysMoveTheFocusOnlyAmongTheEditsShown) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ShowMixPage();
  HWND hFirst = Mix().m_editLevel[0].GetSafeHwnd(), hSixth = Mix().m_editLevel[5].GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(hSixth));
  ASSERT_FALSE(Mix().m_editLevel[6].IsWindowVisible());
  std::string why;
  ASSERT_TRUE(xserver::ClickOn(m_hFrame, xserver::CentreOf(hSixth), &why)) << why;
  ASSERT_TRUE(PumpUntil([&] { return Focused() == hSixth; }, 30000)) << "the click gave source 6 the focus";
  const struct {
    HWND hFrom;
    const char *pszKey;
    HWND hTo;
  } steps[] = {{hSixth, "Tab", hFirst}, {hFirst, "Left", hSixth}, {hSixth, "Right", hFirst}};
  for (const auto &s : steps) {
    ASSERT_EQ(s.hFrom, Focused());
    ASSERT_TRUE(xserver::Key(s.pszKey));
    EXPECT_TRUE(PumpUntil([&] { return Focused() == s.hTo; }, 30000))
        << s.pszKey << " moved the focus to source " << MixSourceOfEdit(::GetDlgCtrlID(Focused()));
  }
}

// With the mix page on screen, choosing another output by its strip's title shows that
// output's levels, on a clean background, and a level typed then goes to that output.
TEST_F(InputMixViewTest, ChoosingAnotherOutputShowsAndEditsItsMix) {
  Open(false);
  for (int k = 1; k <= 6; ++k) {
    Out(0)->SetMixLevel(k, static_cast<BYTE>(10 * k));
    Out(3)->SetMixLevel(k, static_cast<BYTE>(95 - 7 * k));
  }
  Mix().LoadCurrentOutput();
  ShowMixPage();
  Repaint();
  Click(m_pView->m_OutStrips[3].m_btnTitle);
  ASSERT_EQ(3, g_nCurOut);
  Pump(150);
  std::vector<HWND> levels;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(static_cast<int>(Out(3)->GetMixLevel(k)), Mix().m_editLevel[k - 1].GetValue()) << "source " << k;
    levels.push_back(Mix().m_editLevel[k - 1].GetSafeHwnd());
  }
  const std::vector<bool> same = SameAfterRepaint(levels, [&] { Repaint(); });
  for (size_t i = 0; i < same.size(); ++i)
    EXPECT_TRUE(same[i]) << "source " << i + 1;
  Click(Mix().m_editLevel[1]);
  Type("44");
  KeyPress(VK_TAB);
  Pump(60);
  EXPECT_EQ(44, static_cast<int>(Out(3)->GetMixLevel(2)));
  EXPECT_EQ(20, static_cast<int>(Out(0)->GetMixLevel(2)));
}

// The strips' route toggles 1..8 are the Hi.Level inputs: the source list shows them
// with Hi.Level only, and a toggle of a shown strip switches its output's source at the
// processor, off and back on.
TEST_F(InputMixViewTest, TheSourceListShowsTheStripsRouteTogglesOnlyForHiLevel) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  auto routesShown = [&](bool bShown) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      for (int k = 0; k < 8; ++k)
        EXPECT_EQ(bShown, m_pView->m_OutStrips[i].m_btnRoute[k].IsWindowVisible() != 0) << "strip " << i << " toggle " << k + 1;
  };
  // List entry -> source type; the processor's status reports the source chosen.
  const struct {
    int nEntry, nSource;
  } choices[] = {{2, 3}, {0, 0}, {1, 2}};  // AUX, S/PDIF, Phone
  for (const auto &c : choices) {
    SetDeviceSource(c.nSource);
    m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 2820, c.nEntry);
    Pump(30);
    routesShown(false);
  }
  SetDeviceSource(kHiLevel);
  m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 2820, 3);
  Pump(30);
  routesShown(true);

  ASSERT_EQ(0, g_nCurOut);
  Click(m_pView->m_OutStrips[0].m_btnTitle);  // the current output's title: the window takes the clicks
  Pump(600);
  COutRoute_Dlg &strip = m_pView->m_OutStrips[5];
  const int nLevel = Out(5)->GetMixLevel(3);
  const bool bOn = nLevel != 0;
  ASSERT_EQ(bOn, strip.GetRoute(3) != 0);
  std::vector<std::string> got = Run([&] {
    Click(strip.m_btnRoute[2]);
    Pump(60);
  });
  EXPECT_EQ(!bOn, strip.GetRoute(3) != 0);
  EXPECT_EQ(!bOn, Out(5)->GetMixLevel(3) != 0);
  EXPECT_GE(Count(got, OutKey(kItem33, 5)), 1) << ::testing::PrintToString(got);
  Pump(600);  // not a double click
  got = Run([&] {
    Click(strip.m_btnRoute[2]);
    Pump(60);
  });
  EXPECT_EQ(bOn, strip.GetRoute(3) != 0);
  EXPECT_EQ(bOn, Out(5)->GetMixLevel(3) != 0);
  EXPECT_GE(Count(got, OutKey(kItem33, 5)), 1) << ::testing::PrintToString(got);
  m_Server.WithDevice([&](CSimDevice &d) {
    EXPECT_EQ(0, memcmp(d.Block(0, KTV_CAT_OUTPUT, 5), &g_CurImage.out[5], sizeof(OUT_BLOCK)));
  });
}

// The page's window waits for its first showing. What came before it (the read, a route
// toggle of the strips, a switch of the language) is what it shows then; its tips keep the
// language of start-up.
TEST_F(InputMixViewTest, TheFirstShowingShowsWhatCameBeforeIt) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  EXPECT_EQ(nullptr, Mix().GetSafeHwnd()) << "made before it was shown";
  const BOOL bStartChinese = g_bChinese;
  m_pView->ToggleLanguage(TRUE);
  Pump(50);
  const bool bOn = Out(0)->GetMixLevel(1) != 0;
  Run([&] { Click(m_pView->m_OutStrips[0].m_btnRoute[0]); });
  ASSERT_EQ(!bOn, Out(0)->GetMixLevel(1) != 0);
  ShowMixPage();
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(Out(0)->GetMixLevel(k), Mix().m_editLevel[k - 1].GetValue()) << "source " << k;
    EXPECT_EQ(Out(0)->GetMixLevel(k), Mix().m_sliderLevel[k - 1].GetPos()) << "source " << k;
    EXPECT_EQ(k <= MIX_SHOWN_SOURCES, Mix().m_editLevel[k - 1].IsWindowVisible() != 0) << "source " << k;
  }
  EXPECT_EQ(MixSourceName(1, bStartChinese), TipText(Mix().m_tip, Mix().m_editLevel[0]));
  Screenshot(bStartChinese ? "inputmix_first_shown_en.png" : "inputmix_first_shown_cn.png");
  m_pView->ToggleLanguage(TRUE);
}

// The end of a read whose data hold a mix level the page refuses and a master word of
// 0x8000: the refusal is reported once, and the refresh still reaches the gain strip and
// the strips; the master word is clamped like any other level above the top.
TEST_F(InputMixViewTest, AReadWithARefusedLevelStillRefreshesTheStripsAndTheGainStrip) {
  Open(true);
  ASSERT_TRUE(WaitOnline());
  ASSERT_EQ(0, g_nCurOut);
  const bool bRoute = g_CurImage.out[7].byMix[0] != 0;
  {
    CSingleLock lock(&g_csSend, TRUE);  // as the I/O thread's read leaves the data
    g_CurImage.out[0].byMix[8] = 150;   // source 9 of the shown output
    g_CurImage.out[7].byMix[0] = bRoute ? 0 : 80;
    g_SysBlock.system_data[0] = 0x00;
    g_SysBlock.system_data[1] = 0x80;
  }
  CTestHooks::AnswerMessageBox("Data exception", IDYES);
  const std::vector<std::string> got = Run([&] { m_pView->SendMessage(WM_PRESET_RECEIVED, 0, 0); });
  EXPECT_GE(Count(got, Sys(KTV_SYS_RANGE_ERROR)), 1) << "the range report" << ::testing::PrintToString(got);
  ShowMixPage();
  EXPECT_EQ(100, Mix().m_editLevel[8].GetValue());
  EXPECT_EQ(!bRoute, m_pView->m_OutStrips[7].GetRoute(1) != 0) << "the strips followed the read";
  EXPECT_EQ(60, g_SysBlock.system_data[0] | (g_SysBlock.system_data[1] << 8));
  EXPECT_EQ(60, m_pView->m_GainStrip.GetSliderPos());
}

// Offline a reset of the equaliser changes the channel objects only: no mute of the master
// output waits in the queue for the next connection.
TEST_F(InputMixViewTest, AnEqualiserResetOfflineQueuesNothing) {
  Open(false);
  ASSERT_FALSE(m_pView->m_bConnected);
  Out(0)->GetBand(6)->SetGainCode(260);
  const int nQueued = m_pView->m_Command.GetQueueCount();
  CTestHooks::AnswerMessageBox("reset All EQ", IDYES);
  m_pView->m_OutputPage.SendMessage(WM_COMMAND, MAKEWPARAM(5687, BN_CLICKED), 0);
  Pump(100);
  EXPECT_EQ(200, Out(0)->GetBand(6)->GetGainCode());
  EXPECT_EQ(nQueued, m_pView->m_Command.GetQueueCount());
}

TEST_F(InputMixViewTest, ALayoutChosenOfflineKeepsTheEditsMadeBeforeIt) {
  Open(false);
  ASSERT_FALSE(g_bDevOnline);
  CKTV_OutData *pOut = Out(3);
  const short nLevel = static_cast<short>(pOut->GetLevel() - 55);
  pOut->SetLevel(nLevel);
  const int nImageGain = g_CurImage.out[3].band[4].wGain;
  pOut->GetBand(4)->SetGainCode(pOut->GetBand(4)->GetGainCode() + 30);
  const int nGain = pOut->GetBand(4)->GetGainCode();
  m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 1311, 3);
  Pump(30);
  pOut = Out(3);
  EXPECT_EQ(nLevel, pOut->GetLevel());
  EXPECT_EQ(nGain, pOut->GetBand(4)->GetGainCode());
  EXPECT_EQ(nImageGain + 30, g_CurImage.out[3].band[4].wGain);
  EXPECT_EQ(nLevel, g_CurImage.out[3].wLevel);
  // The layout's own mix reached objects, image and page alike.
  ShowMixPage();
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(g_CurImage.out[0].byMix[k - 1], Out(0)->GetMixLevel(k)) << k;
    EXPECT_EQ(g_CurImage.out[0].byMix[k - 1], Mix().m_editLevel[k - 1].GetValue()) << k;
  }
}

TEST_F(InputMixViewTest, ALoadWithARefusedLevelShowsEverySourceAndSaysSo) {
  Open(false);
  g_CurImage.out[0].byMix[8] = 150;  // source 9
  g_CurImage.out[0].byMix[11] = 33;  // source 12, after it
  CTestHooks::AnswerMessageBox("Data exception", IDYES);
  const int nQueued = m_pView->m_Command.GetQueueCount();
  EXPECT_FALSE(Mix().LoadCurrentOutput());  // before the page was ever shown
  EXPECT_EQ(nQueued + 1, m_pView->m_Command.GetQueueCount()) << "one range report";
  ShowMixPage();
  EXPECT_EQ(100, Mix().m_editLevel[8].GetValue());
  EXPECT_EQ(33, Mix().m_editLevel[11].GetValue()) << "the load went on after the refusal";
  // Answered No, the level is taken as the nearest bound and the load succeeds.
  CTestHooks::Reset();
  CTestHooks::AnswerMessageBox("Data exception", IDNO);
  const int nShownQueued = m_pView->m_Command.GetQueueCount();
  EXPECT_TRUE(Mix().LoadCurrentOutput());
  EXPECT_EQ(nShownQueued, m_pView->m_Command.GetQueueCount());
}

// Offline nothing is sent, so the image keeps exactly what the page wrote into it.
TEST_F(InputMixViewTest, QuickEditsOfSeveralSourcesLandInTheirOwnImageBytes) {
  Open(false);
  ShowMixPage();
  for (int k = 0; k < 16; ++k)
    PressButton(Out(0)->GetMixLevel(k + 1) > 0 ? g_MixSourceIds[k].nDown : g_MixSourceIds[k].nUp);
  Pump(50);
  for (int k = 1; k <= 16; ++k)
    EXPECT_EQ(Out(0)->GetMixLevel(k), g_CurImage.out[0].byMix[k - 1]) << "source " << k;
}

TEST_F(InputMixViewTest, ScreenshotsInBothLanguages) {
  Open(false);
  ShowMixPage();
  Mix().ShowLevel(1, 80);
  Screenshot("inputmix_view_en.png");
  m_pView->ToggleLanguage(TRUE);
  Pump(50);
  EXPECT_TRUE(Mix().m_editLevel[0].IsWindowVisible());
  Screenshot("inputmix_view_cn.png");
  m_pView->ToggleLanguage(TRUE);
}

}  // namespace
