// A dialog that is up keeps the rest of the program out of reach, whatever it opens on
// top of itself: the firmware update dialog inside the real view, against the simulator
// over loopback, worked through the display (clicks and keys through the X server) while
// this thread runs its loop.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/MVR512App.h"
#include "framework/win/TestHooks.h"
#include "res/resource.h"
#include "tests/app/ModalOwnerFixture.h"
#include "tests/app/ViewDriver.h"
#include "tests/controls/XServer.h"

CMVR512App theApp;

namespace {

using namespace view_driver;
using namespace modal_owner;

const UINT kFirmwareUpdate = 727;  // the System menu's item
const UINT kUpdateDialog = 270;

class ModalOwnerTest : public ModalOwnerFixture {
protected:
  ModalOwnerTest() : ModalOwnerFixture("TK57EditorModalOwnerTest") {}

  // Driver thread: after the file dialog closed, the update dialog is the one the user can
  // reach: the frame disabled, the dialog in front and on top on the display, and a click
  // on the frame's System button opens nothing.
  void ExpectUpdateDialogInFront(HWND hDlg, HWND hSystem, const char *pszWay) {
    SCOPED_TRACE(pszWay);
    EXPECT_TRUE(Poll([&] { return GetForegroundWindow() == hDlg; }, 30000))
        << "in front: " << xserver::Describe(GetForegroundWindow());
    EXPECT_FALSE(IsWindowEnabled(m_hFrame)) << "the frame takes input under the update dialog";
    std::string strWhy;
    EXPECT_TRUE(xserver::WaitShownOnTopAt(hDlg, xserver::CentreOf(hDlg), &strWhy)) << strWhy;

    const int nDialogs = OpenedCount();
    const int nSystemPresses = PressesOn(hSystem);
    // The click lands on the frame (the display shows it there) but must reach nothing.
    EXPECT_TRUE(xserver::ClickOn(hSystem, xserver::CentreOf(hSystem), &strWhy)) << strWhy;
    // A click on the dialog's path field after it: once the field has it, the one before
    // has been handled too.
    HWND hPath = GetDlgItem(hDlg, IDC_UPGRADE_PATH);
    const int nPathPresses = PressesOn(hPath);
    ClickControl(hPath, "the update dialog's path field");
    EXPECT_TRUE(Poll([&] { return PressesOn(hPath) > nPathPresses; }, 30000)) << "the path field took no click";
    EXPECT_EQ(nSystemPresses, PressesOn(hSystem)) << "the System button took a click";
    EXPECT_EQ(nullptr, finder::ShownPopupMenu(finder::Everywhere())) << "a popup menu opened";
    EXPECT_EQ(nDialogs, OpenedCount()) << "a second dialog opened";
  }

  static int OpenedCount() {
    int n = 0;
    for (UINT nId : CTestHooks::DialogIds())
      n += nId == kUpdateDialog;
    return n;
  }

  // Driver thread: Browse, and the file dialog that it opens over the update dialog.
  HWND Browse(HWND hDlg) {
    ClickControl(GetDlgItem(hDlg, IDC_UPGRADE_BROWSE), "Browse");
    HWND hFile = nullptr;
    Poll([&] { return (hFile = OtherDialogOf(m_dwUi, hDlg)) != nullptr; });
    // As a user meets it: the file dialog has come up in front before anything is clicked.
    EXPECT_TRUE(Poll([&] { return hFile && GetForegroundWindow() == hFile; }))
        << "in front: " << xserver::Describe(GetForegroundWindow());
    return hFile;
  }
};

TEST_F(ModalOwnerTest, TheUpdateDialogKeepsTheFrameOutOfReachAfterItsFileDialog) {
  // A firmware file, its whole path typed into the file dialog.
  char szDir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, szDir);
  strcat(szDir, "tk57_modal_owner");
  CreateDirectoryA(szDir, nullptr);
  const std::string strFile = std::string(szDir) + "\\owner.bin";
  FILE *f = fopen(strFile.c_str(), "wb");
  ASSERT_TRUE(f);
  fputs("firmware", f);
  fclose(f);

  HWND hSystem = m_pView->GetDlgItem(IDC_VIEW_SYSTEM_MENU)->GetSafeHwnd();
  Drive(kFirmwareUpdate, [&] {
    HWND hDlg = Dialog(IDC_UPGRADE_BROWSE);
    ASSERT_NE(nullptr, hDlg) << "no update dialog";
    std::string strWhy;
    ASSERT_TRUE(xserver::WaitShownOnTopAt(hDlg, xserver::CentreOf(hDlg), &strWhy)) << strWhy;

    // Cancelled.
    HWND hFile = Browse(hDlg);
    ASSERT_NE(nullptr, hFile) << "no file dialog";
    ClickControl(GetDlgItem(hFile, IDCANCEL), "the file dialog's Cancel");
    ASSERT_TRUE(Poll([&] { return !IsWindow(hFile) || !IsWindowVisible(hFile); })) << "the file dialog stays";
    ExpectUpdateDialogInFront(hDlg, hSystem, "after Cancel");

    // A file chosen: its name typed and the dialog's OK.
    hFile = Browse(hDlg);
    ASSERT_NE(nullptr, hFile) << "no file dialog";
    HWND hName = GetDlgItem(hFile, 1148);  // the file name box
    if (!hName)
      hName = GetDlgItem(hFile, 1152);
    ASSERT_NE(nullptr, hName) << "no file name field";
    ClickControl(hName, "the file name field");
    EXPECT_TRUE(xserver::Xdo("type --delay 40 '" + strFile + "'"));
    ClickControl(GetDlgItem(hFile, IDOK), "the file dialog's OK");
    ASSERT_TRUE(Poll([&] { return !IsWindow(hFile) || !IsWindowVisible(hFile); })) << "the file dialog stays";
    EXPECT_TRUE(Poll([&] { return TextOf(GetDlgItem(hDlg, IDC_UPGRADE_PATH)).find("owner.bin") != std::string::npos; }))
        << "the path field shows " << TextOf(GetDlgItem(hDlg, IDC_UPGRADE_PATH));
    ExpectUpdateDialogInFront(hDlg, hSystem, "after a file was chosen");

    ClickControl(GetDlgItem(hDlg, IDC_UPGRADE_CANCEL), "Quit");
    EXPECT_TRUE(Poll([&] { return !IsWindow(hDlg) || !IsWindowVisible(hDlg); })) << "the update dialog stays";
  });
  EXPECT_TRUE(IsWindowEnabled(m_hFrame)) << "the frame takes input again once the update dialog has gone";
  EXPECT_EQ(1, OpenedCount());
}

}  // namespace
