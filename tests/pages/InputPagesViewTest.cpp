// The input page and the level and delay page inside the real view, opened by the view's
// openers, loaded from the simulator's data over loopback and driven with real input (a
// driver thread clicks and types while this thread runs the view). What the processor
// received is read from the simulator's memory and compared with the program's image.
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

CMVR512App theApp;

namespace {

using view_driver::CentreOf;
using view_driver::FocusOf;
using view_driver::Type;
using view_driver::Poll;
using view_driver::SendMouse;
using view_driver::ShotPath;

void Key(WORD vk) { view_driver::Key(vk, 30); }

void ClickAt(POINT pt) {
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x, pt.y);
  Sleep(60);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  Sleep(120);
}

void Click(CWnd &w) { ClickAt(CentreOf(w.GetSafeHwnd())); }

// Driver thread: clicks into the edit, selects its text as a user would and types over it.
void TypeInto(CWnd &edit, const char *pszText, WORD vkAfter = VK_RETURN) {
  Click(edit);
  EXPECT_TRUE(view_driver::SelectAllWithKeys(edit.GetSafeHwnd())) << "the field never had its whole text selected";
  Type(pszText);
  Key(vkAfter);
  Sleep(150);
}

bool Shot(HWND h, const char *pszName) {
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpFor(400);
  RECT r;
  GetWindowRect(h, &r);
  return SaveScreenPng(r, ShotPath(pszName).c_str());
}

// Driver thread: waits for the program's question box with this caption, keeps its text
// and answers it with the button (IDOK: Yes, IDCANCEL: No). FALSE when no box came.
bool AnswerBox(const wchar_t *pszCaption, int nButton, std::wstring *pText = nullptr) {
  HWND hBox = nullptr;
  if (!Poll([&] {
        hBox = FindWindowW(L"#32770", pszCaption);
        return hBox && IsWindowVisible(hBox);
      }, 30000))
    return false;
  Sleep(150);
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
void StepDelayUp(CNumEdit &field) {
  CSpinBtn *pStep = field.GetStepButton();
  RECT r;
  ::GetWindowRect(pStep->GetSafeHwnd(), &r);
  const POINT pt{r.right - 3, (r.top + r.bottom) / 2};
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x, pt.y);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x - 1, pt.y);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
}

// Pixels of a window's rectangle on the screen after a full repaint.
std::vector<DWORD> Pixels(HWND h) {
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpFor(300);
  RECT r;
  GetWindowRect(h, &r);
  return GrabScreen(r);
}

// The share of pixels that differ between two pictures of one size.
double ChangedShare(const std::vector<DWORD> &a, const std::vector<DWORD> &b) {
  if (a.size() != b.size() || a.empty())
    return 1.0;
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    n += a[i] != b[i];
  return static_cast<double>(n) / static_cast<double>(a.size());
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
    g_bStatusPosted = 0;
    g_nDelayUnit = 1;
    SeedDevice();
    m_Device.SetStatusFollowsSource(true);
    ASSERT_NO_FATAL_FAILURE(ConnectView());
    memcpy(g_SpeakerAssign.bySlotCode, Layout(), KTV_OUT_COUNT);
  }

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

ULONG_PTR InputPagesViewTest::s_gdiplus = 0;

bool Contains(const std::vector<std::string> &v, const std::string &s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The AUX mode heading stands inside its panel: the panel's top border, the row of frame
// colour above the first mode button, runs unbroken and no letter stands on or above it.
// The heading once sat across the border.
void ExpectAuxModeHeadingInsideItsPanel(CInPutDlg &page) {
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

TEST_F(InputPagesViewTest, InputPageLoadsTheShownInputAndItsEditsReachTheProcessor) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  ASSERT_TRUE(page.IsWindowVisible());
  EXPECT_EQ(&page, g_pInputPage);
  CMusic_InData *pIn = m_pView->m_pKtvData->GetMusic(1);
  ASSERT_EQ(pIn, page.CurrentInput()) << "Hi.Level, as the processor said";
  EXPECT_EQ(630, pIn->GetBand(4)->GetFreq());
  EXPECT_EQ(630, page.FreqEdit(4).GetValue());
  EXPECT_EQ(230, page.GainSpin(4).GetPos());
  EXPECT_FALSE(page.BypassButton(4).GetCheck());
  EXPECT_TRUE(page.BypassButton(0).GetCheck()) << "a flat band shows bypassed";
  EXPECT_TRUE(page.Button(IN_BTN_SOURCE0 + 1).GetCheck());
  EXPECT_TRUE(page.ModeBar().Button(2704)->GetCheck());
  EXPECT_TRUE(Shot(page.GetSafeHwnd(), "input_page_en.png"));
  ExpectAuxModeHeadingInsideItsPanel(page);

  const DWORD dwUi = GetCurrentThreadId();
  HWND hAfterEnter = nullptr;
  int nFocusAfterFreq = 0;
  std::vector<std::string> got = Drive([&] {
    TypeInto(page.GainEdit(2), "3.5");          // Enter moves on to the frequency of band 3
    hAfterEnter = FocusOf(dwUi);
    TypeInto(page.FreqEdit(6), "1200");
    nFocusAfterFreq = GetDlgCtrlID(FocusOf(dwUi));
    Click(page.BypassButton(4));                // +3 dB band made flat
    Click(page.Button(IN_BTN_HI_2WAY));
  });
  EXPECT_EQ(235, pIn->GetBand(2)->GetGainCode());
  EXPECT_FALSE(page.BypassButton(2).GetCheck());
  EXPECT_EQ(3553, GetDlgCtrlID(hAfterEnter)) << "Enter in a gain edit goes to the next band's frequency";
  EXPECT_EQ(1200, pIn->GetBand(6)->GetFreq()) << "focus after " << nFocusAfterFreq;
  EXPECT_TRUE(pIn->GetBand(4)->IsOff());
  EXPECT_TRUE(page.BypassButton(4).GetCheck());
  EXPECT_EQ(1, g_SysBlock.pc_source_set[3]);
  EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const std::string &k) { return k.rfind("A1 00 03 ", 0) == 0; }))
      << "a band of a music input";
  EXPECT_TRUE(Contains(got, "A1 00 09 02 00")) << "pc_source_set";

  // The source panel: AUX1, then AUX mode 6 CH, then a mix source from the popup.
  got = Drive([&] {
    Click(page.Button(IN_BTN_SOURCE0 + 3));
    Click(page.Button(IN_BTN_AUX_6CH));
    Click(page.Button(IN_BTN_MIX));
    Poll([] { HWND m = FindWindowW(L"#32768", nullptr); return m && IsWindowVisible(m); });
    Sleep(200);
    Key(VK_DOWN);
    Key(VK_RETURN);
    Sleep(200);
  });
  EXPECT_EQ(3, g_nCurSource);
  EXPECT_EQ(2, g_nSubMode);
  EXPECT_EQ(m_pView->m_pKtvData->GetMusic(3), page.CurrentInput());
  EXPECT_TRUE(page.ModeBar().Button(2713)->GetCheck()) << "the six-channel AUX1 jack";
  EXPECT_FALSE(::IsWindowVisible(page.Button(IN_BTN_SOURCE0 + 4).GetSafeHwnd()));
  EXPECT_FALSE(::IsWindowVisible(page.Button(IN_BTN_SOURCE0 + 5).GetSafeHwnd()));
  EXPECT_EQ(0, g_InputModes.nMode) << "the first source AUX1 in six channels may mix: S/PDIF";
  EXPECT_EQ(0, g_SysBlock.pc_source_set[4]);
  ExpectDeviceEqualsProgram();
}

// Sources 4 and 5 have no music input of their own: the page shows the AUX input for them
// and the mode bar's AUX3 jack chooses one without reading past the fourth input.
TEST_F(InputPagesViewTest, AuxSourcesShowTheAuxInputAndFallBackWithTheMode) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  std::vector<std::string> got = Drive([&] {
    Click(*page.ModeBar().Button(2708));  // AUX3 of the rear panel
  });
  EXPECT_EQ(5, g_nCurSource);
  EXPECT_EQ(5, g_SysBlock.pc_source_set[0]);
  EXPECT_EQ(m_pView->m_pKtvData->GetMusic(3), page.CurrentInput());
  EXPECT_TRUE(page.Button(IN_BTN_SOURCE0 + 5).GetCheck());
  EXPECT_TRUE(Contains(got, "A1 00 09 02 00"));
  // AUX mode 1 has no place for AUX3: AUX1 is shown.
  got = Drive([&] { Click(page.Button(IN_BTN_AUX_4CH)); });
  EXPECT_EQ(3, g_nCurSource);
  EXPECT_EQ(1, g_SysBlock.pc_source_set[1]);
  EXPECT_TRUE(page.ModeBar().Button(2710)->GetCheck());
  ExpectDeviceEqualsProgram();
}

// Under the master slider the page's background is its panel's fill across the whole
// slider: the slider once ran past the panel's border into the Input group.
void ExpectMasterSliderInsideItsPanel(CLevel_Delay_Dlg &page) {
  const DWORD kPanelFill = 0xd2d5e0;
  CWnd *pSlider = page.GetDlgItem(2570);
  ASSERT_NE(nullptr, pSlider);
  CRect rc;
  pSlider->GetWindowRect(&rc);
  pSlider->ShowWindow(SW_HIDE);
  page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::vector<DWORD> under = GrabScreen(rc);
  pSlider->ShowWindow(SW_SHOW);
  const int y = rc.Height() / 2;
  int nOther = 0, nFirst = -1;
  for (int x = 0; x < rc.Width(); ++x) {
    if ((under[static_cast<size_t>(y) * rc.Width() + x] & 0xFFFFFF) != kPanelFill) {
      ++nOther;
      if (nFirst < 0)
        nFirst = x;
    }
  }
  EXPECT_EQ(0, nOther) << "the slider (" << rc.Width() << " pixels) leaves its panel at pixel " << nFirst;
}

TEST_F(InputPagesViewTest, LevelDelayPageLevelsMutesDelaysAndLinks) {
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  ASSERT_TRUE(page.IsWindowVisible());
  EXPECT_EQ(&page, g_pLevelDelayDlg);
  EXPECT_EQ(40, page.MasterEdit().GetValue());
  EXPECT_EQ(502, page.OutputEdit(2).GetValue());
  EXPECT_FALSE(page.OnButton(2).GetCheck());
  // Shared and unused fields: output 7 (15) and output 8 (18) have fields 9 and 11;
  // outputs 10 and 11 none.
  EXPECT_EQ(nullptr, page.Slot(10).pEdit);
  EXPECT_EQ(&page.DelayEdit(0), page.Slot(0).pEdit);
  EXPECT_EQ(0, page.DelaySpin(0).GetUserData());
  EXPECT_EQ(48 * 4, page.DelaySpin(5).GetPos()) << "front right woofer on output 4";
  EXPECT_TRUE(::IsWindowVisible(page.LinkButton(6802)->GetSafeHwnd())) << "front left: tweeter and woofer";
  EXPECT_TRUE(::IsWindowVisible(page.LinkButton(6800)->GetSafeHwnd()) == FALSE);
  EXPECT_TRUE(::IsWindowVisible(page.LinkButton(6804)->GetSafeHwnd())) << "front right: three ways";
  // Icons of the codes in use are shown beside their fields, the others hidden.
  EXPECT_EQ(6052, page.Icon(19).GetDlgCtrlID());
  EXPECT_TRUE(page.GetDlgItem(6052)->IsWindowVisible()) << "centre tweeter";
  EXPECT_TRUE(page.GetDlgItem(6060)->IsWindowVisible()) << "rear right full";
  EXPECT_FALSE(page.GetDlgItem(6058)->IsWindowVisible()) << "rear right tweeter: not in the layout";
  EXPECT_TRUE(Shot(page.GetSafeHwnd(), "level_delay_page_en.png"));
  ExpectMasterSliderInsideItsPanel(page);

  const DWORD dwUi = GetCurrentThreadId();
  int nAfterMaster = 0, nAfterOutput7 = 0;
  std::vector<std::string> got = Drive([&] {
    TypeInto(page.MasterEdit(), "-10", VK_TAB);
    nAfterMaster = GetDlgCtrlID(FocusOf(dwUi));
    TypeInto(page.OutputEdit(7), "-9.3", VK_RETURN);  // Enter moves on like Tab
    nAfterOutput7 = GetDlgCtrlID(FocusOf(dwUi));
    TypeInto(page.OutputEdit(0), "-20", VK_TAB);
    Click(page.OnButton(2));
    Click(page.PhaseButton(1));
    Click(page.UnitButton(2));
  });
  short nMaster = 0;
  memcpy(&nMaster, &g_SysBlock.system_data[0], sizeof(nMaster));
  EXPECT_EQ(50, nMaster);
  EXPECT_EQ(3000, nAfterMaster) << "Tab: the first music level";
  EXPECT_EQ(2568, nAfterOutput7) << "from the last field back to the master";
  CKTV_Data *pData = m_pView->m_pKtvData;
  EXPECT_EQ(400, pData->GetOutput(0)->GetLevel());
  EXPECT_EQ(1, pData->GetOutput(2)->GetOn());
  EXPECT_EQ(1, pData->GetOutput(1)->GetPhase());
  EXPECT_EQ(2, g_nDelayUnit);
  EXPECT_EQ(NUMTYPE_DELAY_CM, page.DelayEdit(0).GetDisplayType());
  EXPECT_EQ(48, pData->GetOutput(1)->GetDelay()) << "a unit changes only the texts";
  EXPECT_TRUE(Contains(got, "A1 00 09 05 00")) << "system_data";
  EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const std::string &k) {
    return k.rfind("A1 00 04 ", 0) == 0 && k.substr(k.size() - 2) == "1F";
  })) << "an output's level item";

  // The front-left link: its fields turn read-only and one step of output 0 moves output 1
  // by one whole centimetre too.
  const int nBefore1 = pData->GetOutput(1)->GetDelay();
  const int nBefore0 = pData->GetOutput(0)->GetDelay();
  got = Drive([&] {
    Click(*page.LinkButton(6802));
    Sleep(200);
    StepDelayUp(page.DelayEdit(0));  // a read-only field steps through its button
  });
  EXPECT_TRUE(WaitFor([&] { return pData->GetOutput(0)->GetDelay() != nBefore0; }, 10000));
  EXPECT_TRUE(WaitQuiet());
  EXPECT_EQ(1, g_SpeakerGroups.nFrontLeftState);
  EXPECT_TRUE(page.DelayEdit(0).GetStyle() & ES_READONLY);
  EXPECT_EQ(StepDelayCm(nBefore0, 1), pData->GetOutput(0)->GetDelay());
  EXPECT_EQ(StepDelayCm(nBefore1, 1), pData->GetOutput(1)->GetDelay());
  EXPECT_TRUE(page.Icon(1).GetCheck()) << "output 0 selected";
  ExpectDeviceEqualsProgram();

  // A source button of the page: AUX2 (strip 4) leaves none of the four pictures checked.
  got = Drive([&] {
    Click(page.SourceButton(4));
    // The pointer over output 4's phase button selects output 4 (front right midrange).
    const POINT pt = CentreOf(page.PhaseButton(3).GetSafeHwnd());
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x, pt.y);
    Sleep(100);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x + 2, pt.y);
    Sleep(300);
  });
  EXPECT_EQ(3, page.CurrentOutput());
  EXPECT_TRUE(page.Icon(8).GetCheck());
  EXPECT_EQ(4, g_nCurSource);
  EXPECT_EQ(4, g_SysBlock.pc_source_set[0]);
  for (int k = 0; k < 4; ++k)
    EXPECT_FALSE(page.SourceButton(k).GetCheck()) << k;
  EXPECT_TRUE(page.SourceButton(4).GetCheck());
  EXPECT_FALSE(page.MusicEdit(4).IsWindowEnabled()) << "no music input behind AUX2";
  EXPECT_TRUE(Contains(got, "A1 00 09 02 00"));
}

// Values that change while a page is shown are drawn on a clean background, as after a
// full repaint, not over their old text: the delays in another unit, another input's bands.
TEST_F(InputPagesViewTest, ChangedValuesAreDrawnOnACleanBackground) {
  auto repaint = [&] {
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpFor(150);
  };
  auto expectClean = [&](const std::vector<CWnd *> &fields, const char *pszWhat) {
    std::vector<HWND> windows;
    for (CWnd *p : fields)
      windows.push_back(p->GetSafeHwnd());
    const std::vector<bool> same = SameAfterRepaint(windows, repaint);
    for (size_t i = 0; i < same.size(); ++i)
      EXPECT_TRUE(same[i]) << pszWhat << " " << i;
  };
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &level = m_pView->m_LevelDelayPage;
  repaint();
  Click(level.UnitButton(2));
  PumpFor(150);
  std::vector<CWnd *> delays;
  for (int k = 0; k < LD_DELAY_FIELDS; ++k) {
    if (level.DelayEdit(k).IsWindowVisible())
      delays.push_back(&level.DelayEdit(k));
  }
  ASSERT_FALSE(delays.empty());
  expectClean(delays, "delay field");

  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &input = m_pView->m_InputPage;
  repaint();
  Click(input.Button(IN_BTN_SOURCE0 + 3));
  PumpFor(150);
  std::vector<CWnd *> bands;
  for (int k = 0; k < INPUT_BAND_COUNT; ++k) {
    bands.push_back(&input.FreqEdit(k));
    bands.push_back(&input.GainEdit(k));
  }
  expectClean(bands, "band field");
}

// In Chinese both pages draw their Chinese pictures and ask their questions in Chinese.
TEST_F(InputPagesViewTest, BothPagesInChinese) {
  ASSERT_NO_FATAL_FAILURE(StartFresh());  // the pages' first pictures
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &input = m_pView->m_InputPage;
  const std::vector<DWORD> inputEn = Pixels(input.GetSafeHwnd());
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  HWND hLevel = m_pView->m_LevelDelayPage.GetSafeHwnd();
  const std::vector<DWORD> levelEn = Pixels(hLevel);
  std::vector<std::vector<DWORD>> rolesEn;  // the output strips' role pictures
  for (int n = 0; n < 8; ++n)
    rolesEn.push_back(Pixels(m_pView->m_LevelDelayPage.GetDlgItem(2696 + n)->GetSafeHwnd()));

  m_pView->ToggleLanguage(TRUE);  // the view's language switch
  ASSERT_EQ(1, g_bChinese);
  ASSERT_TRUE(m_pView->OpenInputPage());
  EXPECT_TRUE(Shot(input.GetSafeHwnd(), "input_page_cn.png"));
  ExpectAuxModeHeadingInsideItsPanel(input);
  EXPECT_GT(ChangedShare(inputEn, Pixels(input.GetSafeHwnd())), 0.01) << "the input page's Chinese picture";
  std::wstring text;
  bool bAsked = false;
  Drive([&] {
    Click(input.Button(IN_BTN_RESET_EQ));
    bAsked = AnswerBox(L"\u63d0\u793a", IDCANCEL, &text);  // 提示
  });
  EXPECT_TRUE(bAsked);
  EXPECT_EQ(L"\u662f\u5426\u91cd\u7f6e\u6240\u6709\u5747\u8861?", text);  // 是否重置所有均衡?

  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  EXPECT_FALSE(input.IsWindowVisible());
  EXPECT_TRUE(Shot(hLevel, "level_delay_page_cn.png"));
  EXPECT_GT(ChangedShare(levelEn, Pixels(hLevel)), 0.01) << "the level page's Chinese picture";
  for (int n = 0; n < 8; ++n)  // they once kept their English names
    EXPECT_GT(ChangedShare(rolesEn[n], Pixels(m_pView->m_LevelDelayPage.GetDlgItem(2696 + n)->GetSafeHwnd())), 0.05)
        << "output " << n + 1 << "'s role picture in Chinese";
}

// The master and an output level typed down to their bottom show the off word; the
// language command, chosen while the page is shown, turns it both ways.
TEST_F(InputPagesViewTest, TheLevelPagesOffWordsFollowTheLanguageSwitch) {
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  Drive([&] {
    TypeInto(page.MasterEdit(), "-60", VK_TAB);
    TypeInto(page.OutputEdit(0), "-60", VK_TAB);
  });
  ASSERT_EQ(0, m_pView->m_pKtvData->GetOutput(0)->GetLevel());
  CNumEdit *fields[] = {&page.MasterEdit(), &page.OutputEdit(0)};
  for (CNumEdit *p : fields)
    ASSERT_EQ("OFF", p->GetWindowText().str()) << p->GetDlgCtrlID();
  m_pView->SendMessage(WM_COMMAND, 729, 0);
  ASSERT_EQ(1, g_bChinese);
  for (CNumEdit *p : fields)
    EXPECT_EQ("\xE5\x85\xB3\xE9\x97\xAD", p->GetWindowText().str()) << p->GetDlgCtrlID();  // 关闭
  EXPECT_TRUE(Shot(page.GetSafeHwnd(), "level_delay_page_off_cn.png"));
  m_pView->SendMessage(WM_COMMAND, 729, 0);
  ASSERT_EQ(0, g_bChinese);
  for (CNumEdit *p : fields)
    EXPECT_EQ("OFF", p->GetWindowText().str()) << p->GetDlgCtrlID();
  EXPECT_TRUE(Shot(page.GetSafeHwnd(), "level_delay_page_off_en.png"));
}

// The processor reports a source of its own while the user changes the page's source:
// the report waiting for the view is dropped, and the next one still reaches the view.
TEST_F(InputPagesViewTest, ADroppedStatusReportLetsTheNextOneThrough) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  ASSERT_TRUE(WaitQuiet());
  auto deviceSource = [&](BYTE s) {
    BYTE status[CSimDevice::STATUS_SIZE] = {};
    status[KTV_STATUS_SOURCE] = s;
    m_Server.WithDevice([&](CSimDevice &d) { d.SetStatus(status, sizeof(status)); });
  };
  // The processor's panel switches to Phone. Its report waits in the view's queue (this
  // thread runs the view and takes nothing) while the user picks S/PDIF on the page.
  deviceSource(2);
  ASSERT_TRUE(Poll([] { return g_bStatusPosted.load() != 0; }, 30000)) << "no status report for the view";
  CWnd &spdif = page.Button(IN_BTN_SOURCE0);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(3960, BN_CLICKED), reinterpret_cast<LPARAM>(spdif.GetSafeHwnd()));
  EXPECT_EQ(0, g_nCurSource);
  // The processor takes the choice; later its panel switches to AUX, which the view shows.
  ASSERT_TRUE(WaitQuiet());
  deviceSource(3);
  EXPECT_TRUE(WaitFor([] { return g_nCurSource == 3; }, 30000)) << "the view no longer follows the processor";
}

// Choosing a source the page offers, in each AUX mode, lights one shown jack of the rear
// panel; that jack chooses the same source back.
TEST_F(InputPagesViewTest, ModeBarLightsOneShownJackPerSource) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  static const int kJacks[] = {2704, 2705, 2706, 2707, 2708, 2710, 2711, 2712, 2713, 2714, 2715};
  // Both S/PDIF and Phone fitted: every source in mode 0, no AUX3 in mode 1, neither AUX2
  // nor AUX3 in mode 2.
  static const std::vector<int> kShown[3] = {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, {0, 1, 2, 3}};
  for (int nMode = 0; nMode < 3; ++nMode) {
    Drive([&] { Click(page.Button(IN_BTN_AUX_2CH + nMode)); });
    ASSERT_EQ(nMode, g_nSubMode);
    std::vector<int> shown;
    for (int s = 0; s < INPUT_SOURCE_COUNT; ++s) {
      if (page.Button(IN_BTN_SOURCE0 + s).IsWindowVisible())
        shown.push_back(s);
    }
    EXPECT_EQ(kShown[nMode], shown) << "mode " << nMode;
    for (int s : shown) {
      CBitButton &source = page.Button(IN_BTN_SOURCE0 + s);
      Drive([&] { Click(source); });
      ASSERT_EQ(s, g_nCurSource) << "mode " << nMode;
      // A jack of another mode may keep its light while hidden: the user sees none of it.
      std::vector<CBtnPng *> lit;
      for (int id : kJacks) {
        CBtnPng *pJack = page.ModeBar().Button(id);
        if (pJack->GetCheck() && pJack->IsWindowVisible())
          lit.push_back(pJack);
      }
      ASSERT_EQ(1u, lit.size()) << "mode " << nMode << " source " << s;
      Drive([&] { Click(*lit[0]); });
      EXPECT_EQ(s, g_nCurSource) << "the jack of mode " << nMode << " source " << s;
    }
  }
  ExpectDeviceEqualsProgram();
}

// The three EQ buttons ask first. Yes changes the input, which reaches the processor, and
// the bands shown are its new values; No changes nothing.
TEST_F(InputPagesViewTest, EqButtonsAskAndTheBandsShowTheResult) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  CMusic_InData *pIn = m_pView->m_pKtvData->GetMusic(1);
  auto expectBandsShown = [&](const char *pszAfter) {
    for (int k = 0; k < INPUT_BANDS_SHOWN; ++k) {
      CFilter *b = pIn->GetBand(k);
      EXPECT_EQ(b->GetFreq(), page.FreqEdit(k).GetValue()) << pszAfter << ", band " << k;
      EXPECT_EQ(b->GetBandwidthStep(), page.QEdit(k).GetValue()) << pszAfter << ", band " << k;
      EXPECT_EQ(b->IsOff() ? 200 : b->GetGainCode(), page.GainSpin(k).GetPos()) << pszAfter << ", band " << k;
      EXPECT_EQ(b->IsOff() != 0, page.BypassButton(k).GetCheck() != 0) << pszAfter << ", band " << k;
    }
  };
  auto press = [&](int nButton, int nAnswer) {
    std::wstring text;
    Drive([&] {
      Click(page.Button(nButton));
      EXPECT_TRUE(AnswerBox(L"Prompting", nAnswer, &text)) << "no question";
    });
    return text;
  };

  EXPECT_EQ(L"Whether the reset All EQ?", press(IN_BTN_RESET_EQ, IDCANCEL));
  EXPECT_EQ(630, pIn->GetBand(4)->GetFreq()) << "No keeps the input";
  press(IN_BTN_RESET_EQ, IDOK);
  EXPECT_NE(630, pIn->GetBand(4)->GetFreq());
  expectBandsShown("reset");

  Drive([&] { TypeInto(page.GainEdit(2), "3.5"); });
  ASSERT_EQ(235, pIn->GetBand(2)->GetGainCode());
  EXPECT_EQ(L"Whether the P.EQ Mode convert to G.EQ Mode?", press(IN_BTN_EQ_MODE, IDOK));
  EXPECT_TRUE(pIn->GetFreqLock());
  EXPECT_TRUE(page.Button(IN_BTN_EQ_MODE).GetCheck());
  EXPECT_FALSE(page.FreqEdit(2).IsWindowVisible());
  expectBandsShown("to G.EQ");

  Drive([&] { TypeInto(page.GainEdit(3), "2"); });
  ASSERT_EQ(220, pIn->GetBand(3)->GetGainCode());
  EXPECT_EQ(L"Whether ByPass All EQ?", press(IN_BTN_BYPASS_ALL, IDOK));
  EXPECT_TRUE(pIn->GetBand(3)->IsOff());
  EXPECT_TRUE(page.Button(IN_BTN_BYPASS_ALL).GetCheck());
  expectBandsShown("bypassed");
  EXPECT_EQ(L"Whether Restore All EQ?", press(IN_BTN_BYPASS_ALL, IDCANCEL));
  EXPECT_TRUE(pIn->GetBand(3)->IsOff()) << "No keeps the bypass";
  EXPECT_TRUE(page.Button(IN_BTN_BYPASS_ALL).GetCheck());
  press(IN_BTN_BYPASS_ALL, IDOK);
  EXPECT_FALSE(pIn->GetBand(3)->IsOff());
  EXPECT_EQ(220, page.GainSpin(3).GetPos());
  expectBandsShown("restored");
  ExpectDeviceEqualsProgram();
}

// AUX2 has no equaliser of its own: the page shows the AUX input's read-only, and a click
// there changes nothing, on the processor least of all.
TEST_F(InputPagesViewTest, Aux2ShowsTheAuxEqualiserReadOnly) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  CMusic_InData *pAux = m_pView->m_pKtvData->GetMusic(3);
  const BOOL bOff = pAux->GetBand(4)->IsOff();
  std::vector<std::string> got = Drive([&] {
    Click(page.Button(IN_BTN_SOURCE0 + 4));
    Click(page.BypassButton(4));
  });
  EXPECT_EQ(4, g_nCurSource);
  EXPECT_EQ(bOff, pAux->GetBand(4)->IsOff()) << "AUX1's band";
  EXPECT_FALSE(std::any_of(got.begin(), got.end(), [](const std::string &k) { return k.rfind("A1 00 03 03", 0) == 0; }))
      << "a band of the AUX input was sent";
  for (int nButton : {IN_BTN_BYPASS_ALL, IN_BTN_RESET_EQ, IN_BTN_EQ_MODE})
    EXPECT_FALSE(page.Button(nButton).IsWindowEnabled()) << nButton;
  EXPECT_FALSE(page.GainEdit(2).IsWindowEnabled());
  EXPECT_FALSE(page.BypassButton(2).IsWindowEnabled());
  EXPECT_FALSE(page.Graph().IsWindowEnabled());

  Drive([&] { Click(page.Button(IN_BTN_SOURCE0 + 3)); });
  EXPECT_TRUE(page.GainEdit(2).IsWindowEnabled()) << "AUX1 edits its own";
  EXPECT_TRUE(page.Graph().IsWindowEnabled());
  ExpectDeviceEqualsProgram();
}

// The level page's source choice reaches the hidden input page by its sync message; the
// master mute keeps the level; a speaker link toggled back makes its fields editable again.
TEST_F(InputPagesViewTest, LevelPageSourceMasterMuteAndALinkToggledBack) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &input = m_pView->m_InputPage;
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &level = m_pView->m_LevelDelayPage;
  std::vector<std::string> got = Drive([&] {
    Click(level.SourceButton(2));
    Click(level.MasterButton());
    Click(*level.LinkButton(6810));
    Sleep(700);  // two clicks, not a double click
    Click(*level.LinkButton(6810));
  });
  EXPECT_EQ(2, g_nCurSource);
  for (int s = 0; s < INPUT_SOURCE_COUNT; ++s)
    EXPECT_EQ(s == 2, input.Button(IN_BTN_SOURCE0 + s).GetCheck() != 0) << "input button " << s;
  EXPECT_EQ(m_pView->m_pKtvData->GetMusic(2), input.CurrentInput());
  EXPECT_EQ(0, g_SysBlock.system_data[6]);
  EXPECT_FALSE(level.MasterButton().GetCheck());
  EXPECT_EQ(40, level.MasterEdit().GetValue()) << "a mute keeps the level";
  EXPECT_EQ(0, g_SpeakerGroups.nCentreState);
  EXPECT_FALSE(level.LinkButton(6810)->GetCheck());
  EXPECT_FALSE(level.DelayEdit(6).GetStyle() & ES_READONLY);
  EXPECT_FALSE(level.DelayEdit(7).GetStyle() & ES_READONLY);
  EXPECT_TRUE(Contains(got, "A1 00 09 05 00")) << "system_data";
  ExpectDeviceEqualsProgram();
}

// Outputs 0 and 1 gathered into a link group with their strips' badges: a level or an
// on/off change of one on the level page moves the other, as on the output page.
TEST_F(InputPagesViewTest, LevelAndOnOffFollowTheLinkGroup) {
  auto badge = [&](int ch, WPARAM action) {
    m_pView->m_OutStrips[ch].SendMessage(WM_BITBTN_MOUSE, action, 0);
    PumpFor(30);
  };
  badge(0, WM_LBUTTONDBLCLK);  // a new group, output 0 selected
  badge(1, WM_LBUTTONDOWN);    // output 1 joins it
  ASSERT_TRUE(WaitQuiet());
  ASSERT_EQ(g_nOutLinkGroup[0], g_nOutLinkGroup[1]);
  ASSERT_NE(g_nOutLinkGroup[0], g_nOutLinkGroup[2]);
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  CKTV_Data *pData = m_pView->m_pKtvData;
  const int nLevel0 = pData->GetOutput(0)->GetLevel(), nLevel1 = pData->GetOutput(1)->GetLevel();
  const int nLevel2 = pData->GetOutput(2)->GetLevel();

  Drive([&] { TypeInto(page.OutputEdit(0), "-20", VK_TAB); });
  EXPECT_EQ(400, pData->GetOutput(0)->GetLevel());
  EXPECT_EQ(nLevel1 + 400 - nLevel0, pData->GetOutput(1)->GetLevel()) << "the same change";
  EXPECT_EQ(pData->GetOutput(1)->GetLevel(), page.OutputEdit(1).GetValue());
  EXPECT_EQ(nLevel2, pData->GetOutput(2)->GetLevel()) << "not in the group";

  Drive([&] { Click(page.OnButton(0)); });
  EXPECT_EQ(0, pData->GetOutput(0)->GetOn());
  EXPECT_EQ(0, pData->GetOutput(1)->GetOn());
  EXPECT_FALSE(page.OnButton(1).GetCheck());
  EXPECT_EQ(1, pData->GetOutput(3)->GetOn()) << "not in the group";
  ExpectDeviceEqualsProgram();
}

// The processor mixes S/PDIF into Hi.Level.
class InputPagesMixTest : public InputPagesViewTest {
 protected:
  void SeedMore(SYSTEM_BLOCK &sys, DEVICE_IMAGE &) override { sys.pc_source_set[4] = 0; }
};

// Opened alone, before the input page ever was, the level page still turns off a mix
// source that the new source would mix with itself.
TEST_F(InputPagesMixTest, LevelPageAloneTurnsOffAMixSourceOfTheSourceItself) {
  ASSERT_EQ(0, g_InputModes.nMode) << "the processor's mix source, as read";
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  Drive([&] { Click(page.SourceButton(0)); });
  EXPECT_EQ(0, g_nCurSource);
  EXPECT_EQ(KTV_INPUT_MODE_NONE, g_InputModes.nMode);
  EXPECT_EQ(0xFF, g_SysBlock.pc_source_set[4]);
  ExpectDeviceEqualsProgram();
}

// Front left of three speakers; codes 2 and 4 (outputs 1 and 2) share one delay field.
const BYTE kSharedLayout[KTV_OUT_COUNT] = {1, 2, 4, 7, 8, 19, 20, 15, 18, 24, 0, 0};

class InputPagesSharedFieldTest : public InputPagesViewTest {
 protected:
  const BYTE *Layout() const override { return kSharedLayout; }
};

// Linked, each member moves one step from its own delay, whichever field was stepped and
// whichever output a shared field shows.
TEST_F(InputPagesSharedFieldTest, LinkedStepsMoveEachMemberFromItsOwnDelay) {
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  CLevel_Delay_Dlg &page = m_pView->m_LevelDelayPage;
  CKTV_Data *pData = m_pView->m_pKtvData;
  ASSERT_EQ(page.Slot(1).pEdit, page.Slot(2).pEdit) << "outputs 1 and 2 share a field";
  ASSERT_EQ(2, page.Slot(1).pSpin->GetUserData()) << "the shared field shows output 2";
  CBtnPng *pLink = nullptr;
  for (int id = 6800; id <= 6803; ++id) {
    if (::IsWindowVisible(page.LinkButton(id)->GetSafeHwnd()))
      pLink = page.LinkButton(id);
  }
  ASSERT_NE(nullptr, pLink) << "the front-left link";
  auto delays = [&] {
    return std::vector<int>{pData->GetOutput(0)->GetDelay(), pData->GetOutput(1)->GetDelay(),
                            pData->GetOutput(2)->GetDelay()};
  };
  ASSERT_EQ((std::vector<int>{0, 48, 96}), delays());

  Drive([&] {
    Click(*pLink);
    Sleep(200);
    StepDelayUp(page.DelayEdit(0));  // output 0's field, in ms: 1/48 ms a step
  });
  EXPECT_TRUE(WaitFor([&] { return delays()[0] != 0; }, 10000));
  EXPECT_TRUE(WaitQuiet());
  EXPECT_EQ((std::vector<int>{1, 49, 97}), delays());
  EXPECT_EQ(97, page.DelaySpin(1).GetPos()) << "the shared field still shows output 2";

  Drive([&] { StepDelayUp(page.DelayEdit(1)); });  // the shared field: output 2 steps
  EXPECT_TRUE(WaitFor([&] { return delays()[2] != 97; }, 10000));
  EXPECT_TRUE(WaitQuiet());
  EXPECT_EQ((std::vector<int>{2, 50, 98}), delays()) << "one step each, not two for output 1";
  ExpectDeviceEqualsProgram();
}

}  // namespace
