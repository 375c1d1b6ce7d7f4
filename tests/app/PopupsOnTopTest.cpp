// Every popup of the main window comes up where the user looks and takes the user's pick
// there: each choice box of the top bar and of the output page, the speaker-position menu
// of an output strip and the popup menus of the File and System buttons, opened with a
// click through the X server at the button's centre. The display (not Wine's own window
// order) must show the popup on top at its centre and at the entry to be picked; the entry
// is then clicked through the X server, and the box's text and what reached the simulator
// are checked. A click that would land on another window is never sent: it fails the case
// and names the window the display shows there.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "controls/SharedGdi.h"
#include "framework/TextConv.h"
#include "framework/win/TestHooks.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/SpeakerAssign.h"
#include "pages/output/OutputDlg.h"
#include "res/resource.h"
#include "tests/app/SimViewFixture.h"
#include "tests/app/ViewDriver.h"
#include "tests/app/XDrive.h"
#include "tests/controls/XServer.h"

CMVR512App theApp;

namespace {

using view_driver::Poll;
using xdrive::CentreOfRect;
using xdrive::CheckShownAndClick;
using xdrive::ShownPopupOfClass;
using xdrive::WaitHandled;

class PopupsOnTopTest : public SimViewFixture {
protected:
  void SetUp() override {
    StartProgram("TK57EditorPopupTest");
    SeedFromProgram();
    m_Device.SetStatusFollowsSource(true);  // a source picked is the one the processor reports
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    ASSERT_NO_FATAL_FAILURE(ConnectView());
    ASSERT_TRUE(WaitIdle());
    SetForegroundWindow(m_hFrame);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == m_hFrame; }, 30000, "the main window in front"));
  }

  void Drive(const std::function<void()> &fnSteps) { xdrive::Drive(fnSteps); }

  // Opens the box's list with a click at its centre and clicks entry nEntry where the
  // display shows it.
  void PickFromList(CComBoxBtn &box, int nEntry) {
    const HWND hBox = box.GetSafeHwnd(), hFrame = m_hFrame;
    Drive([=] {
      std::string why;
      ASSERT_TRUE(xserver::ClickOn(hBox, xserver::CentreOf(hBox), &why)) << "the box's button: " << why;
      HWND hPopup = nullptr;
      ASSERT_TRUE(Poll([&] { return (hPopup = ShownPopupOfClass(L"TkDropWnd")) != nullptr; })) << "no list opened";
      WaitHandled(hFrame);
      HWND hList = GetDlgItem(hPopup, static_cast<int>(DROPLIST_ID));
      RECT rc{};
      ASSERT_NE(LB_ERR, SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(nEntry), reinterpret_cast<LPARAM>(&rc)));
      MapWindowPoints(hList, nullptr, reinterpret_cast<POINT *>(&rc), 2);
      const bool bClicked = CheckShownAndClick(hPopup, CentreOfRect(rc), &why);
      EXPECT_TRUE(bClicked) << "the list: " << why;
      if (!bClicked) {  // the test has failed: the list is closed as its button closes it
        xserver::Click(xserver::CentreOf(hBox));
        return;
      }
      EXPECT_TRUE(Poll([&] { return !IsWindowVisible(hPopup); })) << "the list stayed open after the pick";
    });
  }

  void PickFromMenu(HWND hButton, int nPos, std::string *pText) {
    const HWND hFrame = m_hFrame;
    Drive([=] { xdrive::PickFromMenu(hFrame, hButton, nPos, pText); });
  }

  SYSTEM_BLOCK DeviceSystem() {
    SYSTEM_BLOCK s{};
    m_Server.WithDevice([&](CSimDevice &d) { memcpy(&s, d.System(), sizeof s); });
    return s;
  }
  OUT_BLOCK DeviceOutput(int nOutput) {
    OUT_BLOCK o{};
    m_Server.WithDevice([&](CSimDevice &d) { memcpy(&o, d.Block(0, KTV_CAT_OUTPUT, nOutput), sizeof o); });
    return o;
  }
  static bool Sent(const std::vector<std::string> &keys, const std::string &key) {
    for (const std::string &k : keys)
      if (k == key)
        return true;
    return false;
  }
  static std::string OutputKey(int nOutput, int nItem) {
    char sz[24];
    snprintf(sz, sizeof sz, "A1 00 04 %02X %02X", nOutput, nItem);
    return sz;
  }
};

// One choice box: the entry picked, its text, the frame that carries it and the value the
// processor then holds.
struct BoxCase {
  const char *pszName;
  std::function<CComBoxBtn &(CMVR512View &)> box;
  int nEntry;
  const char *pszText;
  std::function<std::string()> key;
  std::function<int(const SYSTEM_BLOCK &, const OUT_BLOCK &)> deviceValue;
  int nWant;
};

TEST_F(PopupsOnTopTest, EveryChoiceBoxOpensOnTopAndTakesThePickWhereItShows) {
  const auto out = [] { return g_nCurOut; };
  const BoxCase cases[] = {
      {"Source", [](CMVR512View &v) -> CComBoxBtn & { return v.m_cmbSource; }, 2, "AUX",
       [] { return std::string("A1 00 09 02 00"); },
       [](const SYSTEM_BLOCK &s, const OUT_BLOCK &) { return static_cast<int>(s.pc_source_set[0]); }, 3},
      {"Mode", [](CMVR512View &v) -> CComBoxBtn & { return v.m_cmbMode; }, 1, "Phone",
       [] { return std::string("A1 00 09 02 00"); },
       [](const SYSTEM_BLOCK &s, const OUT_BLOCK &) { return static_cast<int>(s.pc_source_set[4]); }, 2},
      {"Layout", [](CMVR512View &v) -> CComBoxBtn & { return v.m_cmbLayout; }, 2, nullptr,
       [] { return std::string("A1 00 09 06 00"); },
       [](const SYSTEM_BLOCK &s, const OUT_BLOCK &) {
         return memcmp(s.system_spk_type, g_SysBlock.system_spk_type, sizeof s.system_spk_type) == 0 ? 1 : 0;
       }, 1},
      {"high-pass family", [](CMVR512View &v) -> CComBoxBtn & { return v.m_OutputPage.m_HpfFamilyCmb; }, 2,
       "Butter-W", [&] { return OutputKey(out(), 0x20); },
       [](const SYSTEM_BLOCK &, const OUT_BLOCK &o) { return static_cast<int>(o.xover.byHpfFamily); }, 2},
      {"low-pass family", [](CMVR512View &v) -> CComBoxBtn & { return v.m_OutputPage.m_LpfFamilyCmb; }, 0,
       "Link-Ril", [&] { return OutputKey(out(), 0x20); },
       [](const SYSTEM_BLOCK &, const OUT_BLOCK &o) { return static_cast<int>(o.xover.byLpfFamily); }, 0},
      {"high-pass slope", [](CMVR512View &v) -> CComBoxBtn & { return v.m_OutputPage.m_HpfSlopeCmb; }, 3,
       "24dB/Oct", [&] { return OutputKey(out(), 0x20); },
       [](const SYSTEM_BLOCK &, const OUT_BLOCK &o) { return static_cast<int>(o.xover.byHpfSlope); }, 3},
      {"low-pass slope", [](CMVR512View &v) -> CComBoxBtn & { return v.m_OutputPage.m_LpfSlopeCmb; }, 1,
       "12dB/Oct", [&] { return OutputKey(out(), 0x20); },
       [](const SYSTEM_BLOCK &, const OUT_BLOCK &o) { return static_cast<int>(o.xover.byLpfSlope); }, 1},
  };
  for (const BoxCase &c : cases) {
    SCOPED_TRACE(c.pszName);
    CComBoxBtn &box = c.box(*m_pView);
    ASSERT_TRUE(box.IsWindowVisible());
    ASSERT_NE(c.nEntry, box.GetCurSel()) << "the case picks an entry the box does not show yet";
    // Two clicks on one box within the double-click time would be a double click.
    PumpFor(GetDoubleClickTime() + 100);
    const size_t nMark = Mark();
    PickFromList(box, c.nEntry);
    if (HasFailure())
      return;
    ASSERT_TRUE(WaitQuiet());
    EXPECT_EQ(c.nEntry, box.GetCurSel());
    if (c.pszText) {
      EXPECT_EQ(c.pszText, std::string(box.GetWindowText().GetString()));
    }
    const std::vector<std::string> keys = KeysSince(nMark);
    EXPECT_TRUE(Sent(keys, c.key())) << c.key() << " not in " << ::testing::PrintToString(keys);
    EXPECT_EQ(c.nWant, c.deviceValue(DeviceSystem(), DeviceOutput(g_nCurOut)));
  }
}

TEST_F(PopupsOnTopTest, TheSpeakerPositionMenuOpensOnTopAndTakesThePickWhereItShows) {
  COutRoute_Dlg &strip = m_pView->m_OutStrips[0];
  // The first position the menu offers that output 1 does not hold yet.
  CMenu *pMenu = g_menuSpeaker.GetSubMenu(0);
  ASSERT_NE(nullptr, pMenu);
  strip.PrepareSpeakerMenu(pMenu);
  int nPos = -1;
  for (int i = 0; i < pMenu->GetMenuItemCount() && nPos < 0; ++i) {
    const UINT st = pMenu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    if (pMenu->GetMenuItemID(i) != static_cast<UINT>(-1) && !(st & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR)))
      nPos = i;
  }
  ASSERT_GE(nPos, 0) << "no position to pick";
  const int nCode = static_cast<int>(pMenu->GetMenuItemID(nPos)) - ID_SPEAKER_FIRST;
  ASSERT_NE(nCode, g_SpeakerAssign.bySlotCode[0]);
  const size_t nMark = Mark();
  std::string text;
  PickFromMenu(strip.m_btnSpeaker.GetSafeHwnd(), nPos, &text);
  if (HasFailure())
    return;
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(nCode, g_SpeakerAssign.bySlotCode[0]);
  EXPECT_EQ(text, std::string(strip.m_btnSpeaker.GetWindowText().GetString()));
  EXPECT_EQ(nCode, DeviceSystem().system_spk_type[0]) << ::testing::PrintToString(KeysSince(nMark));
}

TEST_F(PopupsOnTopTest, TheFileAndSystemMenusOpenOnTopAndTakeThePickWhereTheyShow) {
  int nFileDialogs = 0;
  CTestHooks::SetFileDialogAnswer([&](BOOL, CString &) {
    ++nFileDialogs;
    return FALSE;
  });
  // File: "Load PC Presets File" asks for its file; cancelled, nothing goes out.
  size_t nMark = Mark();
  std::string text;
  PickFromMenu(m_pView->GetDlgItem(8801)->GetSafeHwnd(), 0, &text);
  if (HasFailure())
    return;
  EXPECT_EQ("Load PC Presets File(&O)", text);
  EXPECT_TRUE(WaitFor([&] { return nFileDialogs == 1; }, 30000, "the file dialog of the File menu's pick"));
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(KeysSince(nMark).empty()) << ::testing::PrintToString(KeysSince(nMark));

  // System: the language switch, which the processor does not hear.
  const int bChineseBefore = g_bChinese;
  nMark = Mark();
  PickFromMenu(m_pView->GetDlgItem(8802)->GetSafeHwnd(), 0, &text);
  if (HasFailure())
    return;
  EXPECT_TRUE(WaitFor([&] { return g_bChinese != bChineseBefore; }, 30000, "the language switched"));
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(KeysSince(nMark).empty()) << ::testing::PrintToString(KeysSince(nMark));
  m_pView->ToggleLanguage(TRUE);
}

}  // namespace
