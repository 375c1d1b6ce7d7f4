// The coloured report list in a host dialog, painted on the screen and worked with real
// keys and mouse.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "controls/SharedGdi.h"
#include "framework/win/Afx.h"
#include "legacy/ListCtrlCl.h"
#include "tests/controls/GuiInput.h"
#include "tests/controls/Screenshot.h"

namespace {

// Shows a colour list in a modeless dialog and judges it from outside, by pixels read off the
// screen, window messages and injected keys and mouse moves. The fixture fills the list with eight
// rows and three columns before each test, so the tests start from a list with no colours set.
// Painting has to finish before a pixel is read, which is why the helpers redraw and pump messages
// first. One test skips the screen and asks fresh, hidden lists for their colour records directly.
class CClHostDlg : public CDialog {
 public:
  CClHostDlg() : CDialog(3100) {}
  CListCtrlCl m_List;

 protected:
  void DoDataExchange(CDataExchange *pDX) override { DDX_Control(pDX, 3103, m_List); }
};

const COLORREF kGrey = RGB(128, 128, 128);

class ListCtrlClTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CreateSharedFonts(); }
  void SetUp() override {
    ASSERT_TRUE(m_Dlg.Create(3100, nullptr));
    // Runs DoDataExchange, which ties m_List to control 3103; the list calls below need that
    // window.
    m_Dlg.UpdateData(FALSE);
    m_Dlg.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_Dlg.ShowWindow(SW_SHOW);
    CListCtrlCl &l = m_Dlg.m_List;
    l.SetBkColor(kGrey);
    l.InsertColumn(0, "Channel", LVCFMT_CENTER, 70, 0);
    l.InsertColumn(1, "Map", LVCFMT_RIGHT, 110, 1);
    // The format 3 is neither the left (0), right (1) nor centre (2) code;
    // AlignmentCodesAndRowHeight checks what the header records for it.
    l.InsertColumn(2, "Edit", 3, 60, 2);
    for (int r = 0; r < 8; ++r) {
      CString s;
      s.Format("CH%d", r + 1);
      l.InsertItem(r, s);
      l.SetItemText(r, 1, "FL-Tweeter");
    }
    l.SetRowHeight(18);
    PumpOnce();
  }
  void TearDown() override { m_Dlg.DestroyWindow(); }
  RECT Cell(int nRow, int nColumn) {
    RECT r{};
    // The message takes its input from the rectangle it later fills: top carries the column index
    // and left the part wanted.
    r.top = nColumn;
    r.left = LVIR_LABEL;
    m_Dlg.m_List.SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // A pixel near the cell's left edge, clear of its text.
  COLORREF Back(int nRow, int nColumn) {
    // The pixel comes from the screen and not from the list's data, so a colour set just before
    // must be painted first.
    m_Dlg.m_List.RedrawWindow();
    PumpOnce();
    const RECT r = Cell(nRow, nColumn);
    return ScreenPixel(m_Dlg.m_List, r.left + 2, r.top + 2);
  }
  void SetState(int nRow, UINT nState) {
    LVITEMW item{};
    // Mask and state are the same bits, so this only switches states on; it cannot clear one.
    item.stateMask = nState;
    item.state = nState;
    m_Dlg.m_List.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
  }
  // The search starts before row 0 and gives the first selected row, or -1 if there is none.
  int Selected() { return static_cast<int>(m_Dlg.m_List.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }
  CClHostDlg m_Dlg;
};

TEST_F(ListCtrlClTest, BackgroundsOfColumnsRowsAndOneCell) {
  CListCtrlCl &l = m_Dlg.m_List;
  EXPECT_EQ(kGrey, Back(1, 1)) << "no colour: the list's background";
  const RECT text = Cell(0, 0);
  EXPECT_GT(CountPixels(l, text, [](COLORREF c) { return c == RGB(0, 0, 0); }), 5) << "black text";
  l.SetColumnBkColor(1, RGB(255, 0, 0));
  l.SetColumnBkColor(1, RGB(0, 255, 0));
  EXPECT_EQ(RGB(255, 0, 0), Back(2, 1)) << "the first colour of a column stays";
  l.SetRowBkColor(3, RGB(255, 255, 0));
  EXPECT_EQ(RGB(255, 255, 0), Back(3, 2));
  // The column comes first here, while Back takes the row first: this colours row 4, column 0.
  l.SetItemBkColor(0, 4, RGB(0, 0, 255));
  EXPECT_EQ(kGrey, Back(3, 2)) << "a cell colour replaces the row's";
  EXPECT_EQ(RGB(0, 0, 255), Back(4, 0));
  l.SetItemBkColor(1, 5, RGB(0, 128, 255));
  EXPECT_EQ(RGB(0, 128, 255), Back(5, 1)) << "the cell over its column";
  // The record for row 5 has displaced the one for row 4, but column 1 keeps its own red, so that
  // shows again.
  EXPECT_EQ(RGB(255, 0, 0), Back(4, 1));
  // Row 5 covers both cases: column 1 has a cell colour beneath the highlight and column 2 has no
  // colour at all.
  SetState(5, LVIS_SELECTED);
  EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), Back(5, 1)) << "a selected row shows the highlight";
  EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), Back(5, 2));
  SaveWindowPng(m_Dlg.GetSafeHwnd(), ScreenshotPath("legacy_list_cl.png").c_str());
}

// The report list's colour records: the first record of a column decides, a row gives each
// of its cells a record, and a single cell's record replaces every earlier cell record.
TEST_F(ListCtrlClTest, ColourRecordsTable) {
  enum Kind { COLUMN, ROW, CELL };
  struct Record {
    Kind kind;
    // A COLUMN record ignores nRow and a ROW record ignores nColumn; the table puts 0 there.
    int nRow, nColumn;
    COLORREF clr;
  };
  struct Probe {
    int nRow, nColumn;
    // Since 0 means no record, black cannot be used as a colour in this table.
    COLORREF clrColumn, clrCell;  // 0: no record of that kind
  };
  struct Case {
    const char *pszName;
    std::vector<Record> records;
    std::vector<Probe> probes;
  };
  const COLORREF A = RGB(200, 0, 0), B = RGB(0, 200, 0), C = RGB(0, 0, 200);
  const Case cases[] = {
      {"a column twice: the first stays", {{COLUMN, 0, 1, A}, {COLUMN, 0, 1, B}}, {{5, 1, A, 0}, {5, 0, 0, 0}}},
      {"a row", {{ROW, 3, 0, A}}, {{3, 0, 0, A}, {3, 2, 0, A}, {2, 2, 0, 0}}},
      {"a cell replaces a row", {{ROW, 3, 0, A}, {CELL, 4, 0, B}}, {{3, 2, 0, 0}, {4, 0, 0, B}}},
      {"one cell at a time", {{CELL, 1, 3, A}, {CELL, 2, 3, C}}, {{1, 3, 0, 0}, {2, 3, 0, C}}},
      {"a row after a cell keeps both", {{CELL, 4, 0, B}, {ROW, 2, 0, C}}, {{4, 0, 0, B}, {2, 1, 0, C}}},
  };
  for (const Case &c : cases) {
    CListCtrlCl l;  // a fresh list, and so a fresh record set, for each case
    // Without WS_VISIBLE nothing is painted; only the records are asked for.
    ASSERT_TRUE(l.Create(WS_CHILD | LVS_REPORT, RECT{0, 0, 300, 100}, &m_Dlg, 3150));
    // Four columns cover the highest column index in the table, 3.
    for (int col = 0; col < 4; ++col) l.InsertColumn(col, "", LVCFMT_LEFT, 50, col);
    for (const Record &r : c.records) {
      if (r.kind == COLUMN) l.SetColumnBkColor(r.nColumn, r.clr);
      else if (r.kind == ROW) l.SetRowBkColor(r.nRow, r.clr);
      else l.SetItemBkColor(r.nColumn, r.nRow, r.clr);
    }
    for (const Probe &p : c.probes) {
      COLORREF clr = 0;
      EXPECT_EQ(p.clrColumn != 0, l.LookupColumnBkColor(p.nColumn, clr) != FALSE) << c.pszName;
      if (p.clrColumn) {
        EXPECT_EQ(p.clrColumn, clr) << c.pszName;
      }
      // Reset so that a colour left by the column lookup cannot pass for the cell's.
      clr = 0;
      EXPECT_EQ(p.clrCell != 0, l.LookupItemBkColor(p.nColumn, p.nRow, clr) != FALSE)
          << c.pszName << ": cell " << p.nRow << "," << p.nColumn;
      if (p.clrCell) {
        EXPECT_EQ(p.clrCell, clr) << c.pszName;
      }
    }
    l.DestroyWindow();
  }
}

TEST_F(ListCtrlClTest, AlignmentCodesAndRowHeight) {
  CListCtrlCl &l = m_Dlg.m_List;
  // One digit per column: centre is recorded as 1 and right as 2, and the odd format 3 of the last
  // column also becomes 1.
  EXPECT_STREQ("121", l.m_Header.m_Format.GetString());
  EXPECT_EQ(3, l.m_Header.m_HChar.GetSize());
  RECT r = Cell(0, 0);
  EXPECT_EQ(18, r.bottom - r.top) << "the height at once";
  // Right-aligned: the text ends near the cell's right edge.
  const RECT map = Cell(1, 1);
  // Only the last 12 pixels of the cell are searched, where left-aligned text this short would
  // leave nothing black.
  const RECT right{map.right - 12, map.top, map.right, map.bottom};
  m_Dlg.m_List.RedrawWindow();
  PumpOnce();
  EXPECT_GT(CountPixels(l, right, [](COLORREF c) { return c == RGB(0, 0, 0); }), 0);
  l.SetRowHeight(24);
  r = Cell(0, 0);
  EXPECT_EQ(24, r.bottom - r.top);
  l.SetRowHeight(0);  // from now on the list's own height is answered unchanged
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_LISTVIEW;
  mis.itemHeight = 15;
  l.MeasureItem(&mis);
  EXPECT_EQ(15u, mis.itemHeight);
  EXPECT_TRUE(l.ClearColumnHeadings());
  EXPECT_EQ(0, l.m_Header.m_HChar.GetSize());
  // Clearing empties the heading texts but leaves the alignment codes.
  EXPECT_STREQ("121", l.m_Header.m_Format.GetString());
}

TEST_F(ListCtrlClTest, NavigationKeysAndDividers) {
  CListCtrlCl &l = m_Dlg.m_List;
  // Keyboard moves in a list view start from the focused row, so row 4 gets the focus as well as
  // the selection.
  SetState(4, LVIS_SELECTED | LVIS_FOCUSED);
  l.SetFocus();
  PumpOnce();
  // A plain list would end on row 0 after the closing Home, so a selection still on row 4 shows
  // the keys were held back.
  for (WORD vk : {VK_NEXT, VK_DOWN, VK_UP, VK_END, VK_HOME}) KeyPress(vk);
  PumpOnce();
  EXPECT_EQ(4, Selected());
  KeyPress(VK_PRIOR);  // Page Up moves as in a plain list
  PumpOnce();
  EXPECT_LT(Selected(), 4);
  CWnd *pHeader = CWnd::FromHandle(l.GetHeaderCtrl());
  RECT r{};
  ::SendMessageW(pHeader->GetSafeHwnd(), HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  const int y = (r.top + r.bottom) / 2;
  // One pixel inside the right edge of the first heading is where a divider is grabbed. The
  // rectangle is in header coordinates, hence the moves relative to pHeader.
  MoveTo(*pHeader, r.right - 1, y);
  LeftDown();
  DragPath(*pHeader, POINT{r.right - 1, y}, POINT{r.right + 50, y});
  LeftUp();
  PumpOnce();
  // A drag of 50 pixels that took effect would give 120; the width stays at the 70 set in SetUp.
  EXPECT_EQ(70, l.SendMessage(LVM_GETCOLUMNWIDTH, 0));
}

}  // namespace
