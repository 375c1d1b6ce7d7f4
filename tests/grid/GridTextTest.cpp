// The grid's texts outside the grid: clipboard text, comma-separated files and the
// option lists of the option-list grid.
#include "grid/GridColumnOptions.h"
#include "grid/GridCsv.h"
#include "tests/grid/FakeGrid.h"

#include "framework/File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Each cell holds its own "row:column" text, so an untouched or misplaced cell can be told by its
// content.
struct TextGrid : CFakeGrid {
  TextGrid() : CFakeGrid(5, 5, 1, 1) { Fill(); }
};

TEST(GridClipboard, CopyWritesTabsAndLinesWithGapsAndSpaces) {
  TextGrid g;
  CString text;
  EXPECT_FALSE(g.BuildClipboardText(text));  // nothing selected
  g.SetItemText(1, 2, "");
  g.SetItemState(1, 1, GRID_CELL_SELECTED);
  g.SetItemState(1, 2, GRID_CELL_SELECTED);
  g.SetItemState(2, 3, GRID_CELL_SELECTED);
  ASSERT_TRUE(g.BuildClipboardText(text));
  // The text covers the bounds of the selection, rows 1 to 2 and columns 1 to 3. A selected empty
  // cell is written as a space and an unselected one as nothing, so (1,2) gives " " while (1,3),
  // (2,1) and (2,2) leave only their tabs. No line feed follows the last row.
  EXPECT_EQ("1:1\t \t\n\t\t2:3", text);

  TextGrid one;
  one.SetItemState(3, 3, GRID_CELL_SELECTED);
  ASSERT_TRUE(one.BuildClipboardText(text));
  // The text starts at the selection and not at the grid's corner, so a single cell has no tabs
  // around it.
  EXPECT_EQ("3:3", text);
}

TEST(GridClipboard, PasteSplitsLooselyAndDropsWhatFallsOutside) {
  TextGrid g;
  // Commas and tabs both separate cells, and spaces around a text are trimmed. The three lines go
  // to rows 1, 2 and 3.
  ASSERT_TRUE(g.PasteText(GRID_CELL_ID(1, 1), "a,,b\tc\r\n\nx , y\n"));
  EXPECT_EQ("a", g.GetItemText(1, 1));
  EXPECT_EQ("b", g.GetItemText(1, 2));  // two commas are one separator
  EXPECT_EQ("c", g.GetItemText(1, 3));  // the carriage return is trimmed
  EXPECT_EQ("", g.GetItemText(2, 1));   // the empty line empties one cell
  EXPECT_EQ("2:2", g.GetItemText(2, 2));
  EXPECT_EQ("x", g.GetItemText(3, 1));
  EXPECT_EQ("y", g.GetItemText(3, 2));
  EXPECT_EQ("4:1", g.GetItemText(4, 1));  // the final line feed adds nothing
  EXPECT_TRUE(g.GetModified(1, 1));

  TextGrid edge;
  edge.SetItemState(4, 4, GRID_CELL_SELECTED);
  // "p" and "q" fill the last two columns of the last row. The paste still reports success
  // although the rest has no place, and the grid does not grow.
  ASSERT_TRUE(edge.PasteText(GRID_CELL_ID(4, 3), "p\tq\tr\ns"));
  EXPECT_EQ("p", edge.GetItemText(4, 3));
  EXPECT_EQ("q", edge.GetItemText(4, 4));
  EXPECT_EQ(0u, edge.GetItemState(4, 4) & GRID_CELL_SELECTED);  // pasted cells leave the selection
  EXPECT_EQ(5, edge.GetRowCount());  // "r" and the line "s" fell outside
}

TEST(GridClipboard, PasteSkipsReadOnlyAndHeadingCellsBeyondTheStart) {
  TextGrid g;
  g.SetItemState(1, 2, GRID_CELL_READ_ONLY);
  g.SetItemState(2, 1, GRID_CELL_READ_ONLY);
  CFakeGrid h(5, 5, 2, 1);
  h.Fill();
  // A skipped cell uses up its text: "b" is dropped at (1,2) and "c" still goes to column 3, so
  // the columns stay in line.
  ASSERT_TRUE(g.PasteText(GRID_CELL_ID(1, 1), "a\tb\tc\nd\te"));
  EXPECT_EQ("a", g.GetItemText(1, 1));
  EXPECT_EQ("1:2", g.GetItemText(1, 2));  // read-only keeps its text
  EXPECT_EQ("c", g.GetItemText(1, 3));
  EXPECT_EQ("2:1", g.GetItemText(2, 1));
  EXPECT_EQ("e", g.GetItemText(2, 2));
  EXPECT_FALSE(g.GetModified(1, 2));

  // Two heading rows: a paste from row 2 never writes into them.
  h.SetItemState(2, 1, 0);
  ASSERT_TRUE(h.PasteText(GRID_CELL_ID(2, 1), "a\tb"));
  EXPECT_EQ("a", h.GetItemText(2, 1));
  EXPECT_FALSE(h.PasteText(GRID_CELL_ID(9, 9), "a"));
  h.SetItemState(3, 1, GRID_CELL_READ_ONLY);
  // A read-only cell as the start refuses the whole paste, while one further on is merely skipped.
  // A start outside the grid and a grid with editing off refuse it as well.
  EXPECT_FALSE(h.PasteText(GRID_CELL_ID(3, 1), "a"));
  h.AllowEditing(FALSE);
  EXPECT_FALSE(h.PasteText(GRID_CELL_ID(2, 2), "a"));
}

TEST(GridClipboard, CutEmptiesOnlyEditableCellsInNotifiedPairs) {
  TextGrid g;
  g.SetSelectedRange(1, 1, 1, 2);
  GRID_ITEM item;
  item.row = 1;
  item.col = 2;
  item.mask = GRID_MASK_STATE;
  item.state = GRID_CELL_SELECTED | GRID_CELL_READ_ONLY;
  // SetItem leaves the selection map alone, so (1,2) stays in the selection while it gains the
  // read-only bit.
  g.SetItem(&item);
  g.CutSelectedText();
  EXPECT_EQ("", g.GetItemText(1, 1));
  EXPECT_EQ(0u, g.GetItemState(1, 1) & GRID_CELL_SELECTED);
  EXPECT_EQ("1:2", g.GetItemText(1, 2));
  EXPECT_TRUE(g.GetItemState(1, 2) & GRID_CELL_SELECTED);
  // Each emptied cell gets a begin and an end notification; the read-only cell gets neither and
  // stays selected.
  const std::vector<CFakeGrid::Note> expected = {{1, 1, GRID_LVN_BEGINLABELEDIT}, {1, 1, GRID_LVN_ENDLABELEDIT}};
  EXPECT_EQ(expected, g.notes);
}

// Gives each test a file of its own, named after the running test, and removes it afterwards.
class GridCsvFile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_path = ::testing::TempDir() + "grid_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
  }
  void TearDown() override { std::remove(m_path.c_str()); }
  std::string Read() const {
    // Binary mode keeps the line ends as they are on disk, so the tests compare the real bytes.
    CFile f(m_path.c_str(), CFile::modeRead | CFile::typeBinary);
    std::string s(static_cast<size_t>(f.GetLength()), '\0');
    f.Read(&s[0], static_cast<UINT>(s.size()));
    return s;
  }
  void Write(const std::string &s) const {
    CFile f(m_path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.Write(s.data(), static_cast<UINT>(s.size()));
  }
  std::string m_path;
};

TEST_F(GridCsvFile, RoundTripKeepsEveryTextAndWritesHeadingsOnce) {
  TextGrid g;
  g.SetItemText(0, 1, "Name");
  // The texts below each strain the format in one way: a separator, quotes, a line break inside a
  // field, bytes beyond ASCII and an empty field.
  g.SetItemText(1, 1, "a,b");
  g.SetItemText(2, 2, "say \"hi\"");
  g.SetItemText(3, 3, "two\nlines");
  g.SetItemText(4, 4, "\xE4\xB8\xAD\xE6\x96\x87");  // Chinese, as stored
  g.SetItemText(4, 1, "");
  ASSERT_TRUE(g.SaveCsv(m_path.c_str()));
  const std::string saved = Read();
  EXPECT_EQ(0u, saved.find("0:0,Name,0:2"));
  // The first and the last place where "Name" occurs are the same, so it occurs once.
  EXPECT_EQ(saved.find("Name"), saved.rfind("Name"));  // the heading row is written once

  // Starts with no cells at all, so the row and column counts must come from the file.
  CFakeGrid back(0, 0, 0, 0);
  ASSERT_TRUE(back.LoadCsv(m_path.c_str()));
  ASSERT_EQ(5, back.GetRowCount());
  ASSERT_EQ(5, back.GetColumnCount());
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.GetItemText(r, c), back.GetItemText(r, c)) << r << "," << c;
  // The fixed counts do not come back with the file: the saved heading row loads as a normal row.
  EXPECT_EQ(0, back.GetFixedRowCount());
  EXPECT_EQ(0x25u, back.GetItemFormat(2, 2));
}

TEST_F(GridCsvFile, LoadReadsWholeLongLinesAndEmptyFields) {
  const std::string longText(3000, 'x');
  // The first line sets three columns. The second holds a 3000-character field and an empty one,
  // the third only one field, and the closing line feed must not add a row.
  Write("A,B,C\r\n" + longText + ",,end\r\nq\n");
  CFakeGrid g(0, 0, 0, 0);
  ASSERT_TRUE(g.LoadCsv(m_path.c_str()));
  ASSERT_EQ(3, g.GetRowCount());  // the long line stays one row
  EXPECT_EQ(longText.c_str(), g.GetItemText(1, 0));
  EXPECT_EQ("", g.GetItemText(1, 1));
  EXPECT_EQ("end", g.GetItemText(1, 2));
  EXPECT_EQ("q", g.GetItemText(2, 0));
}

TEST_F(GridCsvFile, MissingFileChangesNothing) {
  TextGrid g;
  // The grid is filled beforehand, so a load that cleared it before opening the file would show in
  // the row count.
  EXPECT_FALSE(g.LoadCsv((m_path + ".none").c_str()));
  EXPECT_EQ(5, g.GetRowCount());
  EXPECT_FALSE(g.SaveCsv("/nonexistent-dir/x.csv"));
}

TEST(GridCsvText, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ("plain", CGridCsv::FormatField("plain"));
  EXPECT_EQ("\"a,b\"", CGridCsv::FormatField("a,b"));
  EXPECT_EQ("\"a\"\"b\"", CGridCsv::FormatField("a\"b"));
  // The leading byte order mark is not part of the first field. A quoted field may contain a line
  // break, and the four quotes are an enclosing pair around one doubled quote, which reads as a
  // single quote.
  const auto records = CGridCsv::Parse("\xEF\xBB\xBF" "a,\"b\r\nc\",\"\"\"\"\n");
  ASSERT_EQ(1u, records.size());
  ASSERT_EQ(3u, records[0].size());
  EXPECT_EQ("a", records[0][0]);
  EXPECT_EQ("b\r\nc", records[0][1]);
  EXPECT_EQ("\"", records[0][2]);
}

TEST(GridOptions, OptionColumnsAcceptOnlyTheirOptions) {
  CGridColumnOptions options;
  // A column without an option list accepts any text.
  EXPECT_TRUE(options.Allows(1, "anything"));
  options.Add(1, {"Low", "High"});
  options.Add(1, {"Other"});  // a second entry for the column is never used
  // Find gives the position of the column's first entry, and -1 for a column without one; that is
  // why "Other" in the second entry is refused.
  EXPECT_EQ(0, options.Find(1));
  EXPECT_EQ(-1, options.Find(2));
  EXPECT_TRUE(options.Allows(1, "High"));
  // Options are compared with case, so "high" does not match "High".
  EXPECT_FALSE(options.Allows(1, "high"));
  EXPECT_FALSE(options.Allows(1, "Other"));
}

}  // namespace
