// The colour list in a dialog of its own, painted on the screen and worked with the mouse.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "framework/win/Afx.h"
#include "legacy/ColorListCtrl.h"
#include "tests/controls/GuiInput.h"

namespace {

// Hosts two lists from template 3100. SetUp gives m_List its columns and rows, while m_Plain is
// left without columns for the test that needs a list with no header.
class CListHostDlg : public CDialog {
 public:
  CListHostDlg() : CDialog(3100) {}
  CColorListCtrl m_List;
  CColorListCtrl m_Plain;

 protected:
  void DoDataExchange(CDataExchange *pDX) override {
    DDX_Control(pDX, 3101, m_List);
    DDX_Control(pDX, 3102, m_Plain);
  }
};

class ColorListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Dlg.Create(3100, nullptr));
    // Runs DoDataExchange, which binds the two members to controls 3101 and 3102; the inserts
    // below go through that binding.
    m_Dlg.UpdateData(FALSE);
    m_Dlg.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The window must be visible, because the colour checks read pixels from the screen.
    m_Dlg.ShowWindow(SW_SHOW);
    CColorListCtrl &l = m_Dlg.m_List;
    // Columns 1 and 2 are both headed "Value", but the rows below get text only in columns 0 and
    // 1, so column 2 stays blank.
    for (int c = 0; c < 3; ++c) l.InsertColumn(c, c ? "Value" : "Name", LVCFMT_LEFT, 120, c);
    for (int r = 0; r < 5; ++r) {
      CString s;
      s.Format("Row %d", r);
      l.InsertItem(r, s);
      l.SetItemText(r, 1, "text");
    }
    PumpOnce();
  }
  void TearDown() override { m_Dlg.DestroyWindow(); }
  // The centre of a cell, in the list's client coordinates.
  POINT CellCentre(int nRow, int nColumn) {
    RECT r{};
    // LVM_GETSUBITEMRECT takes its input in the rectangle itself: the column in top and the wanted
    // part in left. The reply overwrites both.
    r.top = nColumn;
    r.left = LVIR_BOUNDS;
    m_Dlg.m_List.SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&r));
    // Only y is the middle; x is 6 pixels in from the left edge. For column 0, LVIR_BOUNDS returns
    // the whole row, so a middle x would fall in another column.
    return POINT{r.left + 6, (r.top + r.bottom) / 2};
  }
  // Forces a redraw before reading, so it shows what the records paint but cannot prove that the
  // control repainted by itself. A test of that must call ScreenPixel directly.
  COLORREF PixelAt(int nRow, int nColumn) {
    m_Dlg.m_List.RedrawWindow();
    PumpOnce();
    const POINT pt = CellCentre(nRow, nColumn);
    return ScreenPixel(m_Dlg.m_List, pt.x, pt.y);
  }
  CListHostDlg m_Dlg;
};

TEST_F(ColorListTest, TheLastRecordOfACellDecidesItsColours) {
  CColorListCtrl &l = m_Dlg.m_List;
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(window, PixelAt(1, 2));
  l.SetCellColor(1, 2, RGB(0, 0, 0), RGB(255, 0, 0));
  l.SetCellColor(1, 2, RGB(0, 0, 0), RGB(0, 160, 0));
  EXPECT_EQ(RGB(0, 160, 0), PixelAt(1, 2));
  EXPECT_EQ(window, PixelAt(1, 1)) << "its neighbour keeps the window colour";
  l.SetRowColor(3, RGB(255, 255, 255), RGB(0, 0, 200));
  EXPECT_EQ(RGB(0, 0, 200), PixelAt(3, 0));
  EXPECT_EQ(RGB(0, 0, 200), PixelAt(3, 2));
  l.ClearColors();
  EXPECT_EQ(0, l.GetColorCount());
  EXPECT_EQ(window, PixelAt(3, 2));
}

// Records in the order they are set, and what a cell then shows: the last record that
// names the cell (its own or its row's) decides; no record leaves the window colours.
TEST_F(ColorListTest, ColourRecordsTable) {
  struct Record {
    int nRow, nColumn;  // column -1: the whole row
    COLORREF clrBack;
  };
  // As 0 stands for the window colour, a black background, which is also 0, cannot be expected
  // here.
  struct Probe {
    int nRow, nColumn;
    COLORREF clrBack;  // 0: the window colour
  };
  struct Case {
    const char *pszName;
    std::vector<Record> records;
    std::vector<Probe> probes;
  };
  const COLORREF A = RGB(200, 0, 0), B = RGB(0, 200, 0), C = RGB(0, 0, 200);
  const Case cases[] = {
      {"none", {}, {{0, 0, 0}, {4, 2, 0}}},
      {"one cell", {{1, 2, A}}, {{1, 2, A}, {1, 1, 0}, {2, 2, 0}}},
      {"the same cell twice", {{1, 2, A}, {1, 2, B}}, {{1, 2, B}}},
      {"a row", {{3, -1, A}}, {{3, 0, A}, {3, 2, A}, {2, 0, 0}}},
      {"a cell over its row", {{3, -1, A}, {3, 1, B}}, {{3, 1, B}, {3, 0, A}, {3, 2, A}}},
      {"a row over its cell", {{3, 1, B}, {3, -1, C}}, {{3, 1, C}, {3, 0, C}}},
      {"other rows untouched", {{0, -1, A}, {4, 2, B}}, {{1, 1, 0}, {4, 1, 0}, {4, 2, B}, {0, 2, A}}},
  };
  CColorListCtrl &l = m_Dlg.m_List;
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  for (const Case &c : cases) {
    // Records add up across calls, so each case has to start from an empty list.
    l.ClearColors();
    for (const Record &r : c.records) {
      if (r.nColumn < 0) l.SetRowColor(r.nRow, RGB(0, 0, 0), r.clrBack);
      else l.SetCellColor(r.nRow, r.nColumn, RGB(0, 0, 0), r.clrBack);
    }
    for (const Probe &p : c.probes) {
      COLORREF text = 0, back = 0;
      // Asks the control for the resolved colours instead of reading pixels, so no painting is
      // involved. In "a row over its cell", cell 3,1 is set to B and then row 3 to C, so the probe
      // expects C.
      l.CellColors(p.nRow, p.nColumn, text, back);
      EXPECT_EQ(p.clrBack ? p.clrBack : window, back) << c.pszName << ": cell " << p.nRow << "," << p.nColumn;
    }
  }
}

// A deleted row's colours go; the rows below move up with their colours, on the screen too.
TEST_F(ColorListTest, DeletingARowDropsOnlyItsRecords) {
  CColorListCtrl &l = m_Dlg.m_List;
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  // One record on the row to be deleted, one below it and one above. Deleting row 2 drops the
  // first, moves the second from row 3 to row 2 and leaves the third, so the count goes from three
  // to two.
  l.SetCellColor(2, 0, RGB(1, 1, 1), RGB(10, 10, 10));
  l.SetCellColor(3, 1, RGB(2, 2, 2), RGB(20, 20, 20));
  l.SetCellColor(1, 1, RGB(3, 3, 3), RGB(30, 30, 30));
  EXPECT_EQ(RGB(20, 20, 20), PixelAt(3, 1));
  EXPECT_TRUE(l.DeleteItem(2));
  EXPECT_EQ(2, l.GetColorCount());
  EXPECT_STREQ("Row 3", l.GetItemText(2, 0).GetString());
  COLORREF text = 0, back = 0;
  l.CellColors(2, 1, text, back);  // the former row 3 keeps its colour
  EXPECT_EQ(RGB(20, 20, 20), back);
  l.CellColors(3, 1, text, back);
  EXPECT_EQ(window, back);
  l.CellColors(1, 1, text, back);  // rows above are untouched
  EXPECT_EQ(RGB(30, 30, 30), back);
  PumpOnce();  // as the list shows it, without a redraw of the test's own
  const POINT moved = CellCentre(2, 1), below = CellCentre(3, 1);
  EXPECT_EQ(RGB(20, 20, 20), ScreenPixel(l, moved.x, moved.y));
  EXPECT_EQ(window, ScreenPixel(l, below.x, below.y));
  // Only four rows remain, so this delete fails, and a failed delete must leave the records as
  // they were.
  EXPECT_FALSE(l.DeleteItem(99));
  EXPECT_EQ(2, l.GetColorCount());
  EXPECT_TRUE(l.DeleteAllItems());
  EXPECT_EQ(0, l.GetColorCount());
}

TEST_F(ColorListTest, RowColourWithoutAHeaderDoesNothing) {
  CColorListCtrl &plain = m_Dlg.m_Plain;
  // The case needs a list with no header window. Where one exists anyway the condition cannot be
  // set up, so the test is skipped, not failed.
  if (plain.GetHeaderCtrl()) GTEST_SKIP() << "this list view made a header for its list mode";
  plain.SetRowColor(0, RGB(1, 2, 3), RGB(4, 5, 6));
  EXPECT_EQ(0, plain.GetColorCount());
}

TEST_F(ColorListTest, HeaderDividersCannotBeDragged) {
  CColorListCtrl &l = m_Dlg.m_List;
  CWnd *pHeader = CWnd::FromHandle(l.GetHeaderCtrl());
  RECT r{};
  ::SendMessageW(pHeader->GetSafeHwnd(), HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  const int nWidth = static_cast<int>(l.SendMessage(LVM_GETCOLUMNWIDTH, 0));
  // One pixel inside the right edge of the first header item is where its divider is grabbed. The
  // drag then runs 61 pixels to the right, which would visibly widen the 120-pixel column if
  // dividers could move.
  MoveTo(*pHeader, r.right - 1, (r.top + r.bottom) / 2);
  LeftDown();
  DragPath(*pHeader, POINT{r.right - 1, (r.top + r.bottom) / 2}, POINT{r.right + 60, (r.top + r.bottom) / 2});
  LeftUp();
  PumpOnce();
  EXPECT_EQ(nWidth, l.SendMessage(LVM_GETCOLUMNWIDTH, 0));
}

}  // namespace
