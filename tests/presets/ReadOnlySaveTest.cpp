// A preset file saved over a read-only one, through the program's own save (File > Save As
// PC Presets File picked through the X server, the path given to the file dialog): the
// file is read-only by its attribute (as Windows sets it) or by its Unix mode 444 (as a
// Linux user sets it; Wine reports it as the attribute). The save is refused with the
// save error, the old file stays byte for byte, and no temporary file is left beside it.
// A writable file is replaced without a word.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/win/TestHooks.h"
#include "res/resource.h"
#include "tests/app/SimViewFixture.h"
#include "tests/app/XDrive.h"

namespace {

const char kSaveError[] = "Save presets file error!";
const int kSaveFileItem = 1;  // "Save As PC Presets File" in the File menu

// A folder of this test under the Unix /tmp (Wine's drive Z: is the root), so that a Unix
// program can reach its files by their Unix paths.
std::string UnixFolder() { return "/tmp/tk57-readonly-" + std::to_string(GetCurrentProcessId()); }
std::string DosPath(const std::string &unixPath) {
  std::string dos = "Z:" + unixPath;
  for (char &c : dos)
    if (c == '/')
      c = '\\';
  return dos;
}

std::vector<char> Bytes(const std::string &dosPath) {
  std::vector<char> v;
  if (FILE *f = fopen(dosPath.c_str(), "rb")) {
    for (int c; (c = fgetc(f)) != EOF;)
      v.push_back(static_cast<char>(c));
    fclose(f);
  }
  return v;
}

bool ReadOnlyAttribute(const std::string &dosPath) {
  const DWORD dw = GetFileAttributesA(dosPath.c_str());
  return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_READONLY);
}

// The files of the folder, by name.
std::vector<std::string> FilesIn(const std::string &dosFolder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dosFolder + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE)
    return names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

// Runs a Unix command line (Wine starts Unix programs like any other).
bool RunUnix(const std::string &cmd) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string line = cmd;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  if (pi.hThread)
    CloseHandle(pi.hThread);
  if (pi.hProcess)
    CloseHandle(pi.hProcess);
  return true;
}

class ReadOnlySaveTest : public SimViewFixture {
protected:
  void SetUp() override {
    StartProgram("TK57EditorReadOnlySaveTest");
    SeedFromProgram();
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    ASSERT_NO_FATAL_FAILURE(ConnectView());
    CreateDirectoryA(DosPath(UnixFolder()).c_str(), nullptr);
    SetForegroundWindow(m_hFrame);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == m_hFrame; }, 30000, "the main window in front"));
  }
  void TearDown() override {
    for (const std::string &name : FilesIn(DosPath(UnixFolder()))) {
      const std::string path = DosPath(UnixFolder()) + "\\" + name;
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(DosPath(UnixFolder()).c_str());
    SimViewFixture::TearDown();
  }

  // File > Save As PC Presets File through the display, the dialog answered with the path.
  void SaveThroughTheMenu(const std::string &dosPath) {
    m_nFileDialogs = 0;
    CTestHooks::SetFileDialogAnswer([this, dosPath](BOOL, CString &path) {
      ++m_nFileDialogs;
      path = dosPath.c_str();
      return TRUE;
    });
    const HWND hFrame = m_hFrame, hFile = m_pView->GetDlgItem(IDC_VIEW_PRESET_MENU)->GetSafeHwnd();
    std::string text;
    xdrive::Drive([&] { xdrive::PickFromMenu(hFrame, hFile, kSaveFileItem, &text); });
    EXPECT_EQ("Save As PC Presets File(&S)", text);
  }
  int m_nFileDialogs = 0;
  bool Saw(const char *pszPart) {
    for (const CString &s : CTestHooks::MessageBoxTexts())
      if (strstr(s.GetString(), pszPart))
        return true;
    return false;
  }
};

TEST_F(ReadOnlySaveTest, AReadOnlyFileIsRefusedWithTheSaveErrorAndLeftAsItWas) {
  ASSERT_TRUE(WaitIdle());
  enum Way { WRITABLE, ATTRIBUTE, MODE_444 };
  struct Case {
    const char *pszName;
    Way way;
  } cases[] = {{"writable", WRITABLE}, {"attribute", ATTRIBUTE}, {"mode 444", MODE_444}};
  const std::string old = "an older preset file";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pszName);
    const std::string name = std::string("kept_") + std::to_string(c.way) + ".jssh";
    const std::string unixPath = UnixFolder() + "/" + name, dosPath = DosPath(unixPath);
    FILE *f = fopen(dosPath.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    fputs(old.c_str(), f);
    fclose(f);
    if (c.way == ATTRIBUTE) {
      ASSERT_TRUE(SetFileAttributesA(dosPath.c_str(), FILE_ATTRIBUTE_READONLY));
    } else if (c.way == MODE_444) {
      ASSERT_TRUE(RunUnix("/bin/chmod 444 " + unixPath));
    }
    ASSERT_TRUE(WaitFor([&] { return ReadOnlyAttribute(dosPath) == (c.way != WRITABLE); }, 30000,
                        "the file's read-only state"));
    CTestHooks::Reset();
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    SaveThroughTheMenu(dosPath);
    if (c.way == WRITABLE) {
      EXPECT_TRUE(WaitFor([&] { return Bytes(dosPath) != std::vector<char>(old.begin(), old.end()); }, 30000,
                          "the file replaced"));
      EXPECT_TRUE(CTestHooks::MessageBoxTexts().empty());
    } else {
      EXPECT_TRUE(WaitFor([&] { return Saw(kSaveError); }, 30000, "the save error"));
      EXPECT_EQ(std::vector<char>(old.begin(), old.end()), Bytes(dosPath)) << "the old file as it was";
      EXPECT_TRUE(ReadOnlyAttribute(dosPath)) << "still read-only";
    }
    EXPECT_EQ(1, m_nFileDialogs) << "one save asked for its file";
  }
  // Nothing but the three files: no temporary file beside them.
  std::vector<std::string> files = FilesIn(DosPath(UnixFolder()));
  std::sort(files.begin(), files.end());
  EXPECT_EQ((std::vector<std::string>{"kept_0.jssh", "kept_1.jssh", "kept_2.jssh"}), files);
}

}  // namespace
