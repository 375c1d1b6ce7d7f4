// A box raised by a timer while the system's Save As dialog is up is owned by that dialog:
// the user cannot close the file dialog under the box, and the frame stays out of reach
// until the last modal window has gone. The real view against the simulator, worked
// through the display (clicks through the X server) while this thread runs the loops.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/MVR512App.h"
#include "res/resource.h"
#include "tests/app/ModalOwnerFixture.h"
#include "tests/app/ViewDriver.h"
#include "tests/controls/Screenshot.h"
#include "tests/controls/XServer.h"

CMVR512App theApp;

namespace {

using namespace view_driver;
using namespace modal_owner;

const char kBoxText[] = "A box raised while the file dialog is up";

// The box the timer raises: the program's own (AfxMessageBox) or the system's
// (CWnd::MessageBox).
bool g_bSystemBox = false;
CWnd *g_pView = nullptr;

// The Save As dialog of the thread: the dialog with a file name field.
HWND SaveAsDialog(DWORD dwThread) {
  HWND h = FindDialogWith(dwThread, 1148);  // the file name box
  return h ? h : FindDialogWith(dwThread, 1152);
}

// UI thread: once the file dialog is up, the box, from inside the file dialog's loop.
void CALLBACK RaiseBox(HWND, UINT, UINT_PTR nId, DWORD) {
  if (!SaveAsDialog(GetCurrentThreadId()))
    return;
  KillTimer(nullptr, nId);
  if (g_bSystemBox)
    g_pView->MessageBox(kBoxText, "TK57", MB_OK);
  else
    AfxMessageBox(kBoxText, MB_OK, 0);
}

class SystemDialogOwnerTest : public ModalOwnerFixture, public ::testing::WithParamInterface<bool> {
protected:
  SystemDialogOwnerTest() : ModalOwnerFixture("TK57EditorSystemDialogOwnerTest") {}

  // Driver thread: a point where the display shows the frame on top.
  POINT FramePoint() {
    RECT rc;
    GetWindowRect(m_hFrame, &rc);
    const POINT candidates[] = {xserver::CentreOf(m_pView->GetDlgItem(IDC_VIEW_SYSTEM_MENU)->GetSafeHwnd()),
                                {rc.left + 40, rc.bottom - 40}, {rc.right - 40, rc.bottom - 40},
                                {rc.left + 40, rc.top + 80}, {rc.right - 40, rc.top + 80}};
    for (POINT pt : candidates)
      if (xserver::ShownOnTopAt(m_hFrame, pt))
        return pt;
    ADD_FAILURE() << "the display shows the frame nowhere";
    return candidates[0];
  }

  // Driver thread: a click on the frame reaches nothing. A click inside hHandled (a window
  // that takes clicks) follows it: once that one is noted, the one before was handled.
  void ExpectFrameOutOfReach(HWND hHandled, const char *pszWhen) {
    SCOPED_TRACE(pszWhen);
    EXPECT_FALSE(IsWindowEnabled(m_hFrame)) << "the frame takes input";
    const int nFrame = PressesWithin(m_hFrame);
    EXPECT_TRUE(xserver::Click(FramePoint()));
    ClickInside(hHandled);
    EXPECT_EQ(nFrame, PressesWithin(m_hFrame)) << "a click reached the frame";
    EXPECT_FALSE(IsWindowEnabled(m_hFrame)) << "the frame takes input";
  }

  // Driver thread: a click near the top left of hWnd's client area, waited for.
  void ClickInside(HWND hWnd) {
    POINT pt{12, 12};
    ClientToScreen(hWnd, &pt);
    const int nBefore = PressesWithin(hWnd);
    std::string strWhy;
    EXPECT_TRUE(xserver::ClickOn(hWnd, pt, &strWhy)) << strWhy;
    EXPECT_TRUE(Poll([&] { return PressesWithin(hWnd) > nBefore; }, 30000)) << xserver::Describe(hWnd) << " took no click";
  }
};

TEST_P(SystemDialogOwnerTest, ABoxOverTheSaveAsDialogKeepsTheFrameDisabledUntilBothHaveGone) {
  g_bSystemBox = GetParam();
  g_pView = m_pView;
  const UINT_PTR nTimer = SetTimer(nullptr, 0, 100, RaiseBox);
  Drive(ID_PRESET_SAVE_FILE, [&] {
    HWND hFile = nullptr;
    ASSERT_TRUE(Poll([&] { return (hFile = SaveAsDialog(m_dwUi)) != nullptr; })) << "no Save As dialog";
    HWND hBox = nullptr;
    ASSERT_TRUE(Poll([&] { return (hBox = OtherDialogOf(m_dwUi, hFile)) != nullptr && GetDlgItem(hBox, IDOK); }))
        << "no box";
    std::string strWhy;
    EXPECT_TRUE(xserver::WaitShownOnTopAt(hBox, xserver::CentreOf(hBox), &strWhy)) << strWhy;
    EXPECT_EQ(hFile, GetWindow(hBox, GW_OWNER)) << "owned by " << xserver::Describe(GetWindow(hBox, GW_OWNER));
    RECT rcFrame;
    GetWindowRect(m_hFrame, &rcFrame);
    EXPECT_TRUE(SaveScreenPng(rcFrame, build_paths::ScreenshotPath(g_bSystemBox ? "box_over_save_as_system.png"
                                                                                   : "box_over_save_as_program.png")
                                              .c_str()));

    // The file dialog first: its Cancel takes no click under the box.
    ClickControl(GetDlgItem(hFile, IDCANCEL), "the file dialog's Cancel");
    ExpectFrameOutOfReach(hBox, "with the box up, after the file dialog's Cancel");
    EXPECT_TRUE(IsWindowVisible(hFile)) << "the file dialog closed under the box";

    // Then the box; the file dialog is still up.
    ClickControl(GetDlgItem(hBox, IDOK), "the box's OK");
    EXPECT_TRUE(Poll([&] { return !IsWindow(hBox) || !IsWindowVisible(hBox); })) << "the box stays";
    if (IsWindow(hFile) && IsWindowVisible(hFile)) {
      EXPECT_TRUE(Poll([&] { return IsWindowEnabled(hFile) != FALSE; })) << "the file dialog stays disabled";
      ExpectFrameOutOfReach(hFile, "with the file dialog up, after the box");
      ClickControl(GetDlgItem(hFile, IDCANCEL), "the file dialog's Cancel");
      EXPECT_TRUE(Poll([&] { return !IsWindow(hFile) || !IsWindowVisible(hFile); })) << "the file dialog stays";
    }
  });
  KillTimer(nullptr, nTimer);
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(m_hFrame) != FALSE; }, 30000))
      << "the frame takes no input once both have gone";
}

INSTANTIATE_TEST_SUITE_P(Boxes, SystemDialogOwnerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                           return std::string(info.param ? "SystemBox" : "ProgramBox");
                         });

}  // namespace
