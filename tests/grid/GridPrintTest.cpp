// The grid printed on the default printer (the cups-pdf queue that
// scripts/grid-print-test.sh sets up): 30 rows make two pages.
#include "tests/grid/GridTestDlg.h"
#include "tests/grid/GridTestIds.h"

#include "model/Globals.h"

#include <commdlg.h>

#include <gtest/gtest.h>

namespace {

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

TEST_F(GridPrintTest, PrintsEveryRowOnTwoPages) {
  PrinterDC printer;
  ASSERT_NE(nullptr, printer.dc) << "no default printer";
  CGridCtrl &g = m_dlg.m_editGrid;
  g.SetItemText(1, 1, "first");
  g.SetItemText(30, 1, "last");
  ASSERT_TRUE(g.PrintOn(printer.dc));
  EXPECT_EQ(2, g.GetPrintPageCount());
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
