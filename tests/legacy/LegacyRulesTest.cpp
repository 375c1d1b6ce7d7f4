// The portable rules of the parameter list: print arithmetic, the export's statements
// and the parameter table.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "legacy/ListPrintLayout.h"
#include "legacy/ParameterTable.h"
#include "legacy/WorkbookSql.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Effect_Data.h"
#include "model/MIC_InData.h"

namespace {

TEST(ListPrintLayoutTest, ColumnsKeepTheirListProportionAcrossTheWorkWidth) {
  struct Case {
    std::vector<int> widths;
    int nWork;
    std::vector<int> edges;
  } cases[] = {
      {{100, 50, 50}, 2000, {0, 1000, 1500, 2000}},  // a half, a quarter, a quarter
      {{110, 90, 90}, 290, {0, 110, 200, 290}},      // already the width: unchanged
      {{30, 30, 30}, 100, {0, 33, 66, 100}},         // cut towards zero
      {{0, 0, 0, 0}, 400, {0, 100, 200, 300, 400}},  // no widths at all: equal shares
      {{0, 80}, 800, {0, 0, 800}},                   // one empty column stays empty
  };
  for (const Case &c : cases) {
    std::vector<int> pos(1, 0);
    pos.insert(pos.end(), c.widths.begin(), c.widths.end());
    ListPrintLayout::ScaleColumns(pos.data(), static_cast<int>(c.widths.size()), c.nWork);
    EXPECT_EQ(c.edges, pos) << "work width " << c.nWork;
  }
}

TEST(ListPrintLayoutTest, RowsPerPageAndPagesFollowTheTableAndNeverDivideByZero) {
  struct Case {
    int nHeight, nRowHeight, nRowsPerPage;
  } rows[] = {
      {3000, 49, 59},  // 3000 / 50 - 1
      {550, 49, 10},
      {100, 49, 1},    // one row less than fits would be 1
      {40, 49, 1},     // too small for one row: still one, not zero or less
      {0, 49, 1},
  };
  for (const Case &c : rows)
    EXPECT_EQ(c.nRowsPerPage, ListPrintLayout::RowsPerPage(c.nHeight, c.nRowHeight)) << c.nHeight;
  const std::pair<int, int> pages[] = {{10, 2}, {25, 3}, {9, 1}, {0, 1}};  // rows -> pages at 10 a page
  for (const auto &p : pages) EXPECT_EQ(p.second, ListPrintLayout::PageCount(p.first, 10)) << p.first;
  EXPECT_EQ(175, ListPrintLayout::PageCount(174, 0));  // no rows per page: one a page
}

TEST(WorkbookSqlTest, StatementsReadAsTheExportWritesThem) {
  CStringArray names, values;
  names.Add("Args");
  names.Add("CH1");
  values.Add("EQ1 Type");
  values.Add("PEQ");
  EXPECT_STREQ("CREATE TABLE LB410 (  Args TEXT,  CH1 TEXT ) ", WorkbookSql::CreateTable("LB410", names).GetString());
  EXPECT_STREQ("INSERT INTO LB410 ( Args ,  CH1 ) VALUES( 'EQ1 Type' ,  'PEQ' )",
               WorkbookSql::InsertRow("LB410", names, values).GetString());
}

TEST(WorkbookSqlTest, QuotesInCellTextsAreDoubled) {
  const std::pair<const char *, const char *> cases[] = {
      {"O'Brien", "O''Brien"}, {"'", "''"}, {"a''b", "a''''b"}, {"'); DROP TABLE x; --", "''); DROP TABLE x; --"},
      {"no quote", "no quote"}, {"", ""}};
  for (const auto &c : cases) EXPECT_STREQ(c.second, WorkbookSql::Escape(c.first).GetString()) << c.first;
}

TEST(WorkbookSqlTest, TheFirstDriverNamedExcelIsFound) {
  const char list[] = "SQL Server\0Microsoft Excel Driver (*.xls)\0Excel Two\0\0";
  EXPECT_STREQ("Microsoft Excel Driver (*.xls)", WorkbookSql::FindDriverIn(list, sizeof(list)).GetString());
  const char none[] = "SQL Server\0SQLite3\0\0";
  EXPECT_TRUE(WorkbookSql::FindDriverIn(none, sizeof(none)).IsEmpty());
  const char cut[] = {'E', 'x', 'c', 'e', 'l'};  // no ending zero: read no further than given
  EXPECT_STREQ("Excel", WorkbookSql::FindDriverIn(cut, sizeof(cut)).GetString());
}

TEST(ParameterTableTest, RowLabelsOfBothLanguages) {
  CStringArray en, cn;
  ParameterTable::LabelSource(FALSE, en);
  ParameterTable::LabelSource(TRUE, cn);
  ASSERT_EQ(174, en.GetSize());
  ASSERT_EQ(174, cn.GetSize());
  const std::pair<int, const char *> enRows[] = {{0, "EQ1 Type"}, {3, "EQ1 Q"}, {4, ""}, {5, "EQ2 Type"},
                                                 {71, "EQ15Gain"}, {72, "EQ15req"}, {73, "EQ15Q"},
                                                 {154, ""}, {155, "HPF_Type"}, {171, "Attach"}, {173, ""}};
  for (const auto &r : enRows) EXPECT_STREQ(r.second, en[r.first].GetString()) << r.first;
  const std::pair<int, const char *> cnRows[] = {{0, "均衡1类型"}, {12, "均衡3频率"}, {13, "均衡3宽度"}, {14, "均衡3Q值"},
                                                 {16, "均衡4类型"}, {76, "低切类型"}, {84, "相  位"}, {95, ""}};
  for (const auto &r : cnRows) EXPECT_STREQ(r.second, cn[r.first].GetString()) << r.first;
}

class ParameterValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitData();
    g_bChinese = 0;
    m_Data.LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), -1);
  }
  std::map<std::pair<int, int>, CString> Fill() {
    std::map<std::pair<int, int>, CString> cells;
    ParameterTable::FillValues(m_Data, [&](int r, int c, const CString &s) { cells[{r, c}] = s; });
    return cells;
  }
  CKTV_Data m_Data;
};

TEST_F(ParameterValuesTest, APeakingBandFillsFiveRowsAndAShelfFour) {
  CFilter *pBand = m_Data.GetMic(0)->GetBand(0);
  pBand->SetKind(0);
  auto cells = Fill();
  for (int r = 0; r <= 4; ++r) EXPECT_TRUE(cells.count(std::make_pair(r, 1))) << r;
  EXPECT_FALSE(cells.count(std::make_pair(5, 1)));
  EXPECT_STREQ(pBand->FormatQText().GetString(), cells[std::make_pair(4, 1)].GetString());

  pBand->SetKind(1);
  cells = Fill();
  for (int r = 0; r <= 3; ++r) EXPECT_TRUE(cells.count(std::make_pair(r, 1))) << r;
  EXPECT_FALSE(cells.count(std::make_pair(4, 1)));
  EXPECT_STREQ(pBand->FormatShelfSlopeText().GetString(), cells[std::make_pair(3, 1)].GetString());
}

TEST_F(ParameterValuesTest, OnlyTheListsTenColumnsAreWritten) {
  auto cells = Fill();
  std::map<int, int> perColumn;
  for (const auto &c : cells) ++perColumn[c.first.second];
  EXPECT_EQ(0, perColumn.count(0));  // the label column is the list's own
  for (int c = 1; c < ParameterTable::COLUMN_COUNT; ++c) EXPECT_GT(perColumn[c], 0) << c;
  EXPECT_EQ(ParameterTable::COLUMN_COUNT - 1, static_cast<int>(perColumn.size()));
  // Output 1 (column 7) carries its level; its limiter release reads as the model says.
  EXPECT_STREQ(m_Data.GetOutput(0)->FormatLevelText().GetString(), cells[std::make_pair(68, 7)].GetString());
  EXPECT_STREQ(m_Data.GetOutput(2)->FormatLimitReleaseText().GetString(), cells[std::make_pair(78, 9)].GetString());
  EXPECT_STREQ(m_Data.GetEffect()->FormatA0Text().GetString(), cells[std::make_pair(84, 6)].GetString());
}

}  // namespace
