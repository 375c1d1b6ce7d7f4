// The parameter list's printing and workbook export for real: scripts/legacy-output-test.sh
// gives it a CUPS PDF printer and an ODBC driver registered under a name with "Excel"
// (SQLite's); the list is opened through the view's opener, printed through the Print
// dialog, and exported into a table that is read back here.
#include "tests/legacy/LegacyViewTest.h"

#include <commctrl.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstdlib>
#include <string>

#include "app/DpiMode.h"
#include "controls/ShellGlobals.h"
#include "framework/win/TestHooks.h"
#include "legacy/ParameterTable.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"

CMVR512App theApp;

namespace legacy_test {
namespace {

// The program's own start-up step for 96 dots per inch, so that the pages are printed as
// the program prints them.
class ProgramStartUp : public ::testing::Environment {
 public:
  void SetUp() override { RunUnawareOfDpi(); }
};
::testing::Environment *const kStartUp = ::testing::AddGlobalTestEnvironment(new ProgramStartUp);

// Runs a query through the same ODBC connection text the export uses; each row's
// columns joined with "|".
std::vector<std::string> Query(const std::string &connect, const std::string &sql) {
  std::vector<std::string> rows;
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT st = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  std::wstring c = Utf8ToWide(connect.c_str());
  if (SQL_SUCCEEDED(SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR *>(&c[0]), static_cast<SQLSMALLINT>(c.size()),
                                      nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    std::wstring q = Utf8ToWide(sql.c_str());
    if (SQL_SUCCEEDED(SQLExecDirectW(st, reinterpret_cast<SQLWCHAR *>(&q[0]), static_cast<SQLINTEGER>(q.size())))) {
      SQLSMALLINT nCols = 0;
      SQLNumResultCols(st, &nCols);
      while (SQL_SUCCEEDED(SQLFetch(st))) {
        std::string row;
        for (SQLUSMALLINT i = 1; i <= nCols; ++i) {
          SQLWCHAR w[512] = {};
          SQLLEN len = 0;
          SQLGetData(st, i, SQL_C_WCHAR, w, sizeof(w), &len);
          row += (i > 1 ? "|" : "") + std::string(WideToUtf8(reinterpret_cast<wchar_t *>(w)).GetString());
        }
        rows.push_back(row);
      }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SQLDisconnect(dbc);
  }
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return rows;
}

void SetCell(HWND hList, int nRow, int nCol, const char *pszUtf8) {
  std::wstring w = Utf8ToWide(pszUtf8);
  LVITEMW item{};
  item.iSubItem = nCol;
  item.pszText = &w[0];
  SendMessageW(hList, LVM_SETITEMTEXTW, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
}

class LegacyOutputTest : public LegacyViewTest {
 protected:
  void TearDown() override {
    CTestHooks::Reset();
    LegacyViewTest::TearDown();
  }
};

// The workbook's Linux path, for a connection of this driver to the file itself.
std::string UnixPath(const std::string &strWine) {
  std::string s = strWine.substr(2);  // "Z:"
  for (char &c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string FileConnect(const std::string &strFile) {
  return "DRIVER={SQLite3 Excel Test};Database=" + UnixPath(strFile);
}

bool Exists(const std::string &strFile) {
  return GetFileAttributesW(Utf8ToWide(strFile.c_str()).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Folder(const std::string &strFile) { return strFile.substr(0, strFile.rfind('\\') + 1); }

TEST_F(LegacyOutputTest, ExportWritesEveryRowAndKeepsAwkwardTexts) {
  const char *pszFile = getenv("TK57_EXPORT_FILE");
  ASSERT_NE(nullptr, pszFile) << "run through scripts/legacy-output-test.sh";
  const std::string strFile = pszFile, strPart = Folder(strFile) + "~LB410.xls";
  int nAsked = 0;
  CTestHooks::SetFileDialogAnswer([&](BOOL bOpen, CString &path) {
    ++nAsked;
    EXPECT_FALSE(bOpen);
    path = pszFile;
    return TRUE;
  });
  std::vector<CString> messages;
  CTestHooks::SetMessageBoxAnswer([&](const CString &text, UINT) {
    messages.push_back(text);
    return IDOK;
  });
  const char *awkward[] = {"O'Brien", "'); DROP TABLE LB410; --", "a \"quoted\" ''twice''", "参数 ✓ 100%"};
  const std::string connect = FileConnect(strFile);
  DriveOpener([&] { m_pView->ShowParameterList(); }, [&] {
    HWND h = Dialog(1367);
    ASSERT_NE(nullptr, h);
    HWND hList = GetDlgItem(h, 1367);
    for (int i = 0; i < 4; ++i) SetCell(hList, 88 + i, 8, awkward[i]);
    // Twice: the second export replaces the first one's workbook, whole.
    for (int i = 1; i <= 2; ++i) {
      ClickItem(h, 1369);
      Poll([&] { return nAsked == i; });
      SendMessageW(h, WM_NULL, 0, 0);  // returns once the export has ended
      EXPECT_TRUE(messages.empty()) << messages.front().GetString();
      EXPECT_TRUE(Exists(strFile));
      EXPECT_FALSE(Exists(strPart)) << "the export's own file was left";
      const std::vector<std::string> count = Query(connect, "SELECT COUNT(*) FROM LB410");
      ASSERT_EQ(1u, count.size()) << "the table was not written";
      EXPECT_EQ(std::to_string(ParameterTable::ROW_COUNT), count[0]);
    }
    // A third export that cannot write (a folder stands where its file would go) says so
    // and leaves the workbook as it was.
    ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(strPart.c_str()).c_str(), nullptr));
    SetCell(hList, 0, 0, "changed");
    ClickItem(h, 1369);
    Poll([&] { return nAsked == 3 && !messages.empty(); });
    SendMessageW(h, WM_NULL, 0, 0);
    ASSERT_EQ(1u, messages.size());
    EXPECT_STREQ("Export failed! The file was not changed.", messages[0].GetString());
    RemoveDirectoryW(Utf8ToWide(strPart.c_str()).c_str());
    PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    Poll([&] { return !IsWindow(h); });
  });
  EXPECT_EQ(3, nAsked);
  const std::vector<std::string> first = Query(connect, "SELECT Args, CH1, OUT1 FROM LB410 LIMIT 1");
  ASSERT_EQ(1u, first.size());
  EXPECT_EQ("EQ1 Type|" + std::string(m_pView->m_pKtvData->GetMic(0)->GetBand(0)->FormatKindText().GetString()) + "|" +
                m_pView->m_pKtvData->GetOutput(0)->GetBand(0)->FormatKindText().GetString(),
            first[0]);
  // The effect's last rows of output 2's column, as typed.
  const std::vector<std::string> odd = Query(connect, "SELECT OUT2 FROM LB410 WHERE rowid > 88 ORDER BY rowid");
  EXPECT_EQ(std::vector<std::string>(awkward, awkward + 4), odd);
}

// The real save dialog takes the name of a workbook that does not exist yet.
TEST_F(LegacyOutputTest, SaveDialogAcceptsANewFile) {
  const char *pszFile = getenv("TK57_EXPORT_FILE");
  ASSERT_NE(nullptr, pszFile) << "run through scripts/legacy-output-test.sh";
  const std::string strNew = pszFile;
  DeleteFileW(Utf8ToWide(pszFile).c_str());
  ASSERT_FALSE(Exists(strNew));
  DriveOpener([&] { m_pView->ShowParameterList(); }, [&] {
    HWND h = Dialog(1367);
    ASSERT_NE(nullptr, h);
    ClickItem(h, 1369);
    HWND hSave = nullptr;
    Poll([&] {
      hSave = FindDialogWith(m_dwUi, 0);
      return hSave && hSave != h && TextOf(hSave) == "Load";
    });
    ASSERT_TRUE(hSave && TextOf(hSave) == "Load") << "no save dialog";
    ASSERT_TRUE(Poll([&] { return IsChild(hSave, FocusOf(m_dwUi)) != FALSE; })) << "the file name field focused";
    Key(VK_END);
    for (int i = 0; i < 80; ++i) Key(VK_BACK);
    Type(strNew.c_str());
    Key(VK_RETURN);
    Poll([&] { return !IsWindow(hSave); });
    SendMessageW(h, WM_NULL, 0, 0);
    PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    Poll([&] { return !IsWindow(h); });
  });
  const std::vector<std::string> count = Query(FileConnect(strNew), "SELECT COUNT(*) FROM LB410");
  ASSERT_EQ(1u, count.size()) << "the export did not run after the save dialog";
  EXPECT_EQ(std::to_string(ParameterTable::ROW_COUNT), count[0]);
}

TEST_F(LegacyOutputTest, PrintsTheListThroughThePrintDialog) {
  DriveOpener([&] { m_pView->ShowParameterList(); }, [&] {
    HWND h = Dialog(1367);
    ASSERT_NE(nullptr, h);
    ClickItem(h, 1366);
    HWND hPrint = nullptr;
    Poll([&] {
      hPrint = FindDialogWith(m_dwUi, 0);
      return hPrint && hPrint != h;
    });
    ASSERT_TRUE(hPrint && hPrint != h) << "no Print dialog";
    Shot(hPrint, "parameter_print_dialog.png");
    ClickItem(hPrint, IDOK);
    Poll([&] { return !IsWindow(hPrint); }, 20000);
    Poll([&] { return IsWindowEnabled(h); }, 30000);
    Sleep(300);
    PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    Poll([&] { return !IsWindow(h); }, 30000);
  });
}

}  // namespace
}  // namespace legacy_test
