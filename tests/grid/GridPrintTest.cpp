// The grid printed on the default printer (the cups-pdf queue that
// scripts/grid-print-test.sh sets up) by a process that made the program's start-up step
// for 96 dots per inch: 30 rows make two pages, and the script reads their texts back.
#include "tests/grid/GridTestDlg.h"
#include "tests/grid/GridTestIds.h"

#include "app/DpiMode.h"
#include "model/Globals.h"

#include <commdlg.h>

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

// The program's own start-up step, before any window exists.
class ProgramStartUp : public ::testing::Environment {
 public:
  void SetUp() override { RunUnawareOfDpi(); }
};
::testing::Environment *const kStartUp = ::testing::AddGlobalTestEnvironment(new ProgramStartUp);

struct PrinterDC {
  PrinterDC() {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (::PrintDlgW(&pd)) dc = pd.hDC;
    if (pd.hDevMode) ::GlobalFree(pd.hDevMode);
    if (pd.hDevNames) ::GlobalFree(pd.hDevNames);
  }
  ~PrinterDC() {
    if (dc) ::DeleteDC(dc);
  }
  HDC dc = nullptr;
};

class GridPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::OleInitialize(nullptr);
    ASSERT_TRUE(m_dlg.Create(IDD_GRID_TEST, nullptr));
    m_dlg.SetWindowText("Machine presets");
    m_dlg.SetUpEditGrid(31, 4);
  }
  void TearDown() override {
    m_dlg.DestroyWindow();
    ::OleUninitialize();
  }
  CGridTestDlg m_dlg;
};

// The printer answers with its own resolution and paper while the screen reads 96; the
// rows' texts "row1" to "row30" are checked on the pages by the script.
TEST_F(GridPrintTest, PrintsEveryRowOnTheRealPaper) {
  PrinterDC printer;
  ASSERT_NE(nullptr, printer.dc) << "no default printer";
  HDC screen = ::GetDC(nullptr);
  EXPECT_EQ(96, ::GetDeviceCaps(screen, LOGPIXELSY));
  ::ReleaseDC(nullptr, screen);
  EXPECT_EQ(300, ::GetDeviceCaps(printer.dc, LOGPIXELSY));
  EXPECT_EQ(2479, ::GetDeviceCaps(printer.dc, HORZRES)) << "A4 at 300 dots per inch";
  EXPECT_EQ(3508, ::GetDeviceCaps(printer.dc, VERTRES));
  CGridCtrl &g = m_dlg.m_editGrid;
  for (int r = 1; r < 31; ++r) g.SetItemText(r, 1, ("row" + std::to_string(r)).c_str());
  ASSERT_TRUE(g.PrintOn(printer.dc));
  EXPECT_EQ(2, g.GetPrintPageCount());
}

TEST_F(GridPrintTest, AFooterTimeWithoutALocalTimeIsEmpty) {
  EXPECT_FALSE(CGridCtrl::FooterTimeText(std::time(nullptr)).IsEmpty());
  EXPECT_TRUE(CGridCtrl::FooterTimeText(static_cast<std::time_t>(-1)).IsEmpty());
}

TEST_F(GridPrintTest, HeadingRowsAloneAreNotPrinted) {
  CGridCtrl &g = m_dlg.m_editGrid;
  g.SetRowCount(1);  // only the fixed heading row is left
  HDC screen = ::GetDC(nullptr);  // never reaches a page: nothing is set up
  EXPECT_FALSE(g.PrintOn(screen));
  EXPECT_EQ(0, g.GetPrintPageCount());
  ::ReleaseDC(nullptr, screen);
}

}  // namespace
