// The portable rules of the parameter list: print arithmetic, the export's statements
// and the parameter table.
#include <gtest/gtest.h>

#include <map>
#include <string>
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
#include "model/Music_InData.h"

namespace {

TEST(ListPrintLayoutTest, ColumnsKeepTheirListProportionAcrossTheWorkWidth) {
  // edges has one entry more than widths, because it starts with the left edge at 0. In the first
  // case the widths add up to 200, so their running sums 100, 150 and 200 become 1000, 1500 and
  // 2000.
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
    // ScaleColumns works in place: slot 0 stays the left edge, and each later slot holds a width
    // going in and a right edge coming out. The array therefore needs one slot more than the
    // column count passed. With three widths of 30 across 100, adding up rounded widths would end
    // at 99, while the expected last edge is exactly 100.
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
  // A row takes its height plus one, and one row is held back: 550 / 50 - 1 = 10. Heights 40 and 0
  // both come to 0 - 1 = -1 by that sum, so the result has to be raised to 1.
  for (const Case &c : rows)
    EXPECT_EQ(c.nRowsPerPage, ListPrintLayout::RowsPerPage(c.nHeight, c.nRowHeight)) << c.nHeight;
  // rows -> pages at 10 a page: a full last page has no empty page after it
  const std::pair<int, int> pages[] = {{10, 1}, {20, 2}, {11, 2}, {25, 3}, {9, 1}, {1, 1}, {0, 1}};
  // A page that is only begun counts whole, so 11 rows need 2 pages, and a list without rows still
  // gives one page.
  for (const auto &p : pages) EXPECT_EQ(p.second, ListPrintLayout::PageCount(p.first, 10)) << p.first;
  EXPECT_EQ(174, ListPrintLayout::PageCount(174, 0));  // no rows per page: one a page
}

TEST(WorkbookSqlTest, StatementsReadAsTheExportWritesThem) {
  CStringArray names, values;
  names.Add("Args");
  names.Add("CH1");
  values.Add("EQ1 Type");
  values.Add("PEQ");
  // Names and values pair up by index. The texts are compared character by character, so the
  // double blanks and the blank after the closing bracket count too.
  EXPECT_STREQ("CREATE TABLE LB410 (  Args TEXT,  CH1 TEXT ) ", WorkbookSql::CreateTable("LB410", names).GetString());
  EXPECT_STREQ("INSERT INTO LB410 ( Args ,  CH1 ) VALUES( 'EQ1 Type' ,  'PEQ' )",
               WorkbookSql::InsertRow("LB410", names, values).GetString());
}

TEST(WorkbookSqlTest, QuotesInCellTextsAreDoubled) {
  // Each quote is doubled on its own, even beside another one: the two in a''b become four.
  // Escaping a text twice would therefore change what is stored, so it must happen once per value.
  const std::pair<const char *, const char *> cases[] = {
      {"O'Brien", "O''Brien"}, {"'", "''"}, {"a''b", "a''''b"}, {"'); DROP TABLE x; --", "''); DROP TABLE x; --"},
      {"no quote", "no quote"}, {"", ""}};
  // The result has no enclosing quotes; those belong to the statement that InsertRow builds.
  for (const auto &c : cases) EXPECT_STREQ(c.second, WorkbookSql::Escape(c.first).GetString()) << c.first;
}

// The attributes of a connection text as a driver manager splits them: ';' ends one
// outside braces, "}}" inside braces is one '}'.
std::map<std::string, std::string> Attributes(const std::string &text) {
  std::map<std::string, std::string> out;
  size_t i = 0;
  // Each turn reads one key and its value, then steps over one ';'. A rest without '=' ends the
  // loop and is dropped.
  while (i < text.size()) {
    const size_t eq = text.find('=', i);
    if (eq == std::string::npos) break;
    const std::string key = text.substr(i, eq - i);
    std::string value;
    i = eq + 1;
    // A brace opens a quoted value only directly after the '='; anywhere else it is an ordinary
    // character.
    if (i < text.size() && text[i] == '{') {
      for (++i; i < text.size(); ++i) {
        // A '}' ends the value unless another follows. For "x}}y" the first '}' passes this test,
        // the next line steps onto the second, and a single '}' is added.
        if (text[i] == '}' && (i + 1 >= text.size() || text[i + 1] != '}')) break;
        if (text[i] == '}') ++i;
        value += text[i];
      }
      ++i;  // the closing brace
    } else {
      while (i < text.size() && text[i] != ';') value += text[i++];
    }
    // A repeated key overwrites the earlier value, so the size of the map counts distinct keys.
    out[key] = value;
    if (i < text.size() && text[i] == ';') ++i;
  }
  return out;
}

TEST(WorkbookSqlTest, ConnectionTextKeepsAwkwardPathsWhole) {
  // The second path has the separators ';' and '=', the third a '}' that must arrive doubled. Left
  // single, it would end the value at C:\x.
  for (const char *pszFile : {"C:\\Users\\me\\LB410.xls", "Z:\\a;b=c\\LB410.xls", "C:\\x}y;{z\\t.xls"}) {
    const auto attrs = Attributes(WorkbookSql::ConnectText("Excel Driver (*.xls)", pszFile).GetString());
    ASSERT_EQ(1u, attrs.count("DBQ")) << pszFile;
    EXPECT_EQ(pszFile, attrs.at("DBQ"));
    EXPECT_EQ(pszFile, attrs.at("CREATE_DB"));
    EXPECT_EQ("Excel Driver (*.xls)", attrs.at("DRIVER"));
    // The value is the two quote characters themselves, as only braces are taken off by
    // Attributes.
    EXPECT_EQ("''", attrs.at("DSN"));
    // A path split at its own ';' would show up here as an extra key, such as b from the second
    // path.
    EXPECT_EQ(6u, attrs.size()) << pszFile;
  }
  // The '~' goes before the file name, not before the whole path, so the part file stands in the
  // same folder as the workbook.
  EXPECT_STREQ("C:\\a b\\~LB410.xls", WorkbookSql::PartFileFor("C:\\a b\\LB410.xls").GetString());
  EXPECT_STREQ("~LB410.xls", WorkbookSql::PartFileFor("LB410.xls").GetString());
}

TEST(WorkbookSqlTest, TheFirstDriverNamedExcelIsFound) {
  // The names are each ended by a zero, and an empty name ends the list. Two of them contain
  // Excel, and the earlier one must win.
  const char list[] = "SQL Server\0Microsoft Excel Driver (*.xls)\0Excel Two\0\0";
  EXPECT_STREQ("Microsoft Excel Driver (*.xls)", WorkbookSql::FindDriverIn(list, sizeof(list)).GetString());
  const char none[] = "SQL Server\0SQLite3\0\0";
  EXPECT_TRUE(WorkbookSql::FindDriverIn(none, sizeof(none)).IsEmpty());
  const char cut[] = {'E', 'x', 'c', 'e', 'l'};  // no ending zero: read no further than given
  // The given size ends the last name just as a zero would.
  EXPECT_STREQ("Excel", WorkbookSql::FindDriverIn(cut, sizeof(cut)).GetString());
}

TEST(ParameterTableTest, RowLabelsOfBothLanguages) {
  CStringArray en, cn;
  ParameterTable::LabelSource(FALSE, en);
  ParameterTable::LabelSource(TRUE, cn);
  // The sizes are asserted first because the rows below are read by index.
  ASSERT_EQ(ParameterTable::ROW_COUNT, en.GetSize());
  ASSERT_EQ(ParameterTable::ROW_COUNT, cn.GetSize());
  // Each EQ band takes six rows: type at offset 0, width at 3, Q at 4 and a blank at 5. EQ9 thus
  // starts at 8 * 6 = 48 and has its Q in row 52.
  const std::pair<int, const char *> enRows[] = {{0, "EQ1 Type"}, {3, "EQ1 Width"}, {4, "EQ1 Q"}, {5, ""},
                                                 {6, "EQ2 Type"}, {52, "EQ9 Q"}, {58, "HPF_Type"},
                                                 {77, "Attach"}, {91, "Effect B2"}};
  for (const auto &r : enRows) EXPECT_STREQ(r.second, en[r.first].GetString()) << r.first;
  const std::pair<int, const char *> cnRows[] = {{0, "均衡1类型"}, {15, "均衡3宽度"}, {16, "均衡3Q值"},
                                                 {18, "均衡4类型"}, {58, "低切类型"}, {66, "相  位"}};
  for (const auto &r : cnRows) EXPECT_STREQ(r.second, cn[r.first].GetString()) << r.first;
}

class ParameterValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitData();
    g_bChinese = 0;
    m_Data.LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), -1);
  }
  // Collects what FillValues reports, keyed by row and column. A cell that is not reported is
  // absent from the map, which lets the tests tell "not written" from "written empty".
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

  // The band belongs to m_Data, so the change reaches the next Fill, while the earlier map remains
  // a snapshot and has to be rebuilt. Row 3 now holds the shelf slope, and row 4 must not be
  // written.
  pBand->SetKind(1);
  cells = Fill();
  for (int r = 0; r <= 3; ++r) EXPECT_TRUE(cells.count(std::make_pair(r, 1))) << r;
  EXPECT_FALSE(cells.count(std::make_pair(4, 1)));
  EXPECT_STREQ(pBand->FormatShelfSlopeText().GetString(), cells[std::make_pair(3, 1)].GetString());
}

// Every value stands beside the label that names it, for each of the eighteen channels and
// in both languages; no value stands in a row without a label.
TEST_F(ParameterValuesTest, EachValueStandsBesideItsOwnLabel) {
  for (int b = 0; b < 3; ++b) m_Data.GetOutput(11)->GetBand(b)->SetKind(0);  // peaking: a Q row
  const auto cells = Fill();
  struct Expect {
    int nColumn;
    CString strEn, strCn;
    CString strText;
  };
  // Columns run from 1: the mic, music 0 to 3 in 2 to 5, the effect in 6 and outputs 0 to 11 in 7
  // to 18.
  std::vector<Expect> expects;
  CMIC_InData *pMic = m_Data.GetMic(0);
  expects.push_back({1, "Gain", "增益", pMic->FormatVolumeText()});
  expects.push_back({1, "Mic Level", "话筒级别", pMic->FormatMicLevelText()});
  expects.push_back({1, "Gate", "噪声门", pMic->FormatGateText()});
  expects.push_back({1, "EQ9 Type", "均衡9类型", pMic->GetBand(8)->FormatKindText()});
  expects.push_back({1, "HPF_Freq", "低切频率", pMic->GetHPF()->FormatFreqText()});
  for (int i = 0; i < 4; ++i) expects.push_back({2 + i, "Gain", "增益", m_Data.GetMusic(i)->FormatLevelText()});
  expects.push_back({5, "EQ7 Freq", "均衡7频率", m_Data.GetMusic(3)->GetBand(6)->FormatFreqText()});
  CEffect_Data *pEffect = m_Data.GetEffect();
  expects.push_back({6, "Effect A0", "效果A0", pEffect->FormatA0Text()});
  expects.push_back({6, "Effect B5", "效果B5", pEffect->FormatB5Text()});
  expects.push_back({6, "EQ3 Q", "均衡3Q值", pEffect->GetBand(2)->FormatQText()});
  for (int o = 0; o < 12; ++o) {
    CKTV_OutData *p = m_Data.GetOutput(o);
    const int c = 7 + o;
    const int nLastBand = o < 2 ? 6 : 3;
    // Labels number the bands from 1 but GetBand counts from 0, so "EQ6 Gain" is compared with
    // GetBand(5).
    const CString strBand = CString("EQ") + CString(std::to_string(nLastBand).c_str());
    const CString strBandCn = CString("均衡") + CString(std::to_string(nLastBand).c_str());
    expects.push_back({c, "Gain", "增益", p->FormatLevelText()});
    expects.push_back({c, "Delay", "延  时", p->FormatDelayText()});
    expects.push_back({c, "POL", "相  位", p->FormatPhaseText()});
    expects.push_back({c, "Mute", "静  音", p->FormatOnText()});
    expects.push_back({c, "IN 3", "输入3", p->FormatIn3Text()});
    expects.push_back({c, "Release", "释放时间", p->FormatLimitReleaseText()});
    expects.push_back({c, "HPF_Type", "低切类型", p->GetHPF()->FormatFamilyText()});
    expects.push_back({c, "EQ1 Type", "均衡1类型", p->GetBand(0)->FormatKindText()});
    expects.push_back({c, strBand + " Gain", strBandCn + "增益", p->GetBand(nLastBand - 1)->FormatGainText()});
  }
  expects.push_back({18, "EQ3 Q", "均衡3Q值", m_Data.GetOutput(11)->GetBand(2)->FormatQText()});
  // The cells were filled once, before this loop; only the labels change, so a row must mean the
  // same in both languages.
  for (BOOL bChinese : {FALSE, TRUE}) {
    CStringArray labels;
    ParameterTable::LabelSource(bChinese, labels);
    for (const Expect &e : expects) {
      const CString strLabel = bChinese ? e.strCn : e.strEn;
      int nRow = -1;
      for (int r = 0; r < labels.GetSize() && nRow < 0; ++r)
        if (labels[r] == strLabel) nRow = r;
      ASSERT_GE(nRow, 0) << "no row labelled " << strLabel.GetString();
      // find leaves the map as it is, and the assertion keeps a missing cell from being
      // dereferenced.
      const auto it = cells.find({nRow, e.nColumn});
      ASSERT_NE(cells.end(), it) << strLabel.GetString() << " column " << e.nColumn << " is empty";
      EXPECT_STREQ(e.strText.GetString(), it->second.GetString()) << strLabel.GetString() << " column " << e.nColumn;
    }
    // The reverse check, from values to labels: an empty text may be written to an unlabelled row,
    // a visible one may not.
    for (const auto &cell : cells) {
      ASSERT_LT(cell.first.first, labels.GetSize());
      EXPECT_FALSE(labels[cell.first.first].IsEmpty() && !cell.second.IsEmpty())
          << "a value in unlabelled row " << cell.first.first << " column " << cell.first.second;
    }
  }
  // Every channel has its column, the label column is the list's own.
  std::map<int, int> perColumn;
  for (const auto &c : cells) ++perColumn[c.first.second];
  // count() adds no entry for column 0, which [] would do, and that would spoil the number of
  // columns compared next.
  EXPECT_EQ(0u, perColumn.count(0));
  EXPECT_EQ(ParameterTable::CHANNEL_COUNT, static_cast<int>(perColumn.size()));
  EXPECT_STREQ("OUT12", ParameterTable::Heading(FALSE, ParameterTable::COLUMN_COUNT - 1).GetString());
}

}  // namespace
