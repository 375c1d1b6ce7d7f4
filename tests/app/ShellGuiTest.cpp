// The program as a user meets it: it starts in the language of the system (or the one
// stored), shows its borderless window, switches language, remembers it, and ends
// cleanly from its close button or a close request.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditorProcess.h"
#include "tests/BuildPaths.h"
#include "tests/controls/WindowFinder.h"
#include "tests/controls/XServer.h"

namespace {

const DWORD kStartTimeoutMs = 30000;
const DWORD kExitTimeoutMs = 60000;  // ending destroys every page: slow on a busy machine

// The Chinese cases run in a second pass of this program under a Chinese system locale
// (app_gui_tests_chinese); each pass runs only its own fixture's cases.
bool OnChineseSystem() {
  return GetSystemDefaultLCID() == 0x804;
}

// Waits until the setting has the text (the program writes it during its start-up).
bool WaitForSetting(const char *pszKey, const char *pszValue, const char *pszText, DWORD dwTimeoutMs) {
  const DWORD start = GetTickCount();
  do {
    if (ReadEditorSetting(pszKey, pszValue) == pszText)
      return true;
    PumpFor(50);
  } while (GetTickCount() - start < dwTimeoutMs);
  return false;
}

// Once painted, the window's first row of skin shows at the top left of its region.
bool WaitForPaint(HWND hWnd) {
  const DWORD start = GetTickCount();
  do {
    RECT r;
    GetWindowRect(hWnd, &r);
    HDC hdc = GetDC(nullptr);
    const COLORREF c = GetPixel(hdc, r.left + 40, r.top + 8);
    ReleaseDC(nullptr, hdc);
    if (c != CLR_INVALID && GetRValue(c) < 0x80 && GetGValue(c) < 0x80)  // the dark top bar
      return true;
    PumpFor(50);
  } while (GetTickCount() - start < 30000);
  return false;
}

// The base names, in lower case, of the modules the process has loaded.
std::string LoadedModules(HANDLE hProcess) {
  HMODULE modules[512];
  DWORD cbNeeded = 0;
  std::string names;
  if (!K32EnumProcessModules(hProcess, modules, sizeof(modules), &cbNeeded))
    return names;
  const DWORD n = std::min<DWORD>(cbNeeded / sizeof(HMODULE), 512);
  for (DWORD i = 0; i < n; ++i) {
    char sz[MAX_PATH] = {};
    K32GetModuleBaseNameA(hProcess, modules[i], sz, MAX_PATH);
    for (char *p = sz; *p; ++p)
      *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
    names += std::string(sz) + " ";
  }
  return names;
}

// Waits until no visible window of the frame waits for its paint. The first paint on a
// Chinese system takes its time (the first Chinese text loads the linked font), so a
// picture taken after a fixed pause showed most strips still white.
bool WaitForWholePaint(HWND hMain, DWORD dwTimeoutMs) {
  const DWORD start = GetTickCount();
  do {
    const bool bPending = GetUpdateRect(hMain, nullptr, FALSE) ||
                          finder::FirstShownChild(hMain, [](HWND h) { return GetUpdateRect(h, nullptr, FALSE) != 0; });
    if (!bPending) {
      printf("[ measure ] window drawn whole after %.2f s\n", (GetTickCount() - start) / 1000.0);
      return true;
    }
    PumpFor(50);
  } while (GetTickCount() - start < dwTimeoutMs);
  return false;
}

COLORREF ScreenPixel(int x, int y) {
  HDC hdc = GetDC(nullptr);
  const COLORREF c = GetPixel(hdc, x, y);
  ReleaseDC(nullptr, hdc);
  return c;
}

// Every strip shows its dark skin, and its on/off button (1001, on after start) its
// orange face.
void ExpectStripsDrawn(HWND hMain) {
  // The output strips: the shown children that hold a speaker button (2847) and an on/off
  // button (1001).
  const std::vector<HWND> strips =
      finder::ShownChildren(hMain, [](HWND h) { return GetDlgItem(h, 2847) && GetDlgItem(h, 1001); });
  ASSERT_EQ(12u, strips.size());
  for (size_t i = 0; i < strips.size(); ++i) {
    RECT r, on;
    GetWindowRect(strips[i], &r);
    const COLORREF back = ScreenPixel(r.left + 90, r.top + 20);
    EXPECT_TRUE(GetRValue(back) < 0x80 && GetGValue(back) < 0x80 && GetBValue(back) < 0x80)
        << "strip " << i + 1 << " shows " << std::hex << back << " where its skin is dark";
    GetWindowRect(GetDlgItem(strips[i], 1001), &on);
    const COLORREF face = ScreenPixel(on.left + 4, (on.top + on.bottom) / 2);
    EXPECT_TRUE(GetRValue(face) > 0xC0 && GetBValue(face) < 0x80)
        << "strip " << i + 1 << "'s on button shows " << std::hex << face;
  }
}

// Each of its twelve toggles shows its whole picture (36 x 18 pixels) inside the strip,
// whatever the system's dialog font.
void ExpectCurveTogglesWhole(HWND hMain) {
  // The curve strip beside the graph: the child that holds the toggles of outputs 1 (2839)
  // and 12 (2828).
  HWND hStrip = finder::FirstShownChild(hMain, [](HWND h) { return GetDlgItem(h, 2839) && GetDlgItem(h, 2828); });
  ASSERT_NE(nullptr, hStrip);
  RECT strip;
  GetWindowRect(hStrip, &strip);
  for (int id : {2839, 2840, 2819, 2820, 2821, 2822, 2823, 2824, 2825, 2826, 2827, 2828}) {
    RECT r;
    GetWindowRect(GetDlgItem(hStrip, id), &r);
    EXPECT_EQ(36, r.right - r.left) << id;
    EXPECT_EQ(18, r.bottom - r.top) << id;
    EXPECT_TRUE(r.left >= strip.left && r.right <= strip.right && r.top >= strip.top && r.bottom <= strip.bottom)
        << "toggle " << id << " reaches past the strip";
  }
}

// The help files' titles, as their projects give them: the viewer shows the title of the
// file it opened.
const wchar_t kEnglishHelpTitle[] = L"TK57 Editor Help";
const wchar_t kChineseHelpTitle[] = L"TK57 \u7f16\u8f91\u8f6f\u4ef6\u5e2e\u52a9";  // TK57 编辑软件帮助
const int kSystemMenuButton = 8802;
const int kSystemMenuItems = 6;
const int kHelpItemPosition = 3;

std::wstring ImageNameOf(DWORD dwPid) {
  std::wstring name;
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwPid);
  if (!h)
    return name;
  wchar_t path[MAX_PATH] = {};
  DWORD n = MAX_PATH;
  if (QueryFullProcessImageNameW(h, 0, path, &n))
    name = path;
  CloseHandle(h);
  const size_t slash = name.find_last_of(L"\\/");
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}

// The program's message box about a missing help file carries the caption "Help" or "帮助".
bool ShowsHelpBox(DWORD dwPid) {
  return finder::ShownDialogTitled(finder::OfProcess(dwPid), {L"Help", L"\u5e2e\u52a9"}) != nullptr;
}

class ShellGuiFixture : public ::testing::Test {
protected:
  void SetUp() override {
    DeleteEditorKey();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Local AppWizard-Generated Applications\\TK57");
  }
  void TearDown() override { m_editor.Kill(); }

  HWND StartAndWait() {
    EXPECT_TRUE(m_editor.Start());
    HWND hMain = m_editor.WaitForMainWindow(kStartTimeoutMs);
    EXPECT_NE(nullptr, hMain);
    if (hMain) {
      EXPECT_TRUE(WaitForPaint(hMain));
      EXPECT_TRUE(WaitForWholePaint(hMain, 30000));
    }
    return hMain;
  }

  void ExpectBorderlessMainWindow(HWND hMain) {
    RECT r;
    GetWindowRect(hMain, &r);
    EXPECT_EQ(1284, r.right - r.left);
    EXPECT_EQ(732, r.bottom - r.top);
    EXPECT_FALSE(GetWindowLongPtrW(hMain, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
    RECT box;
    ASSERT_NE(ERROR, GetWindowRgnBox(hMain, &box));
    EXPECT_EQ(2, box.left);
    EXPECT_EQ(2, box.top);
    EXPECT_EQ(1282, box.right);
    EXPECT_EQ(730, box.bottom);
  }

  void ExpectCleanExitAfterCloseButton() {
    ASSERT_TRUE(m_editor.Click(2773));
    ExpectExit();
  }
  void ExpectExit() {
    EXPECT_EQ(0, m_editor.WaitForExit(kExitTimeoutMs))
        << "the program did not end within " << kExitTimeoutMs / 1000 << " s; windows shown: " << m_editor.WindowsShown();
  }

  // As a user: the System button, then Help in its menu, both clicked where the display
  // shows them. The shell must start the help viewer on the file of the language shown:
  // its window, of hh.exe, carries that file's title and comes up on top.
  void ExpectHelpOpensInTheViewer(const wchar_t *pszTitle) {
    std::string why;
    HWND hButton = m_editor.FindControl(kSystemMenuButton);
    ASSERT_NE(nullptr, hButton);
    ASSERT_TRUE(xserver::ClickOn(hButton, xserver::CentreOf(hButton), &why)) << why;
    HWND hPopup = m_editor.WaitForPopupMenu(10000);
    ASSERT_NE(nullptr, hPopup) << "no system menu; windows shown: " << m_editor.WindowsShown();
    RECT rc;
    GetClientRect(hPopup, &rc);
    MapWindowPoints(hPopup, nullptr, reinterpret_cast<POINT *>(&rc), 2);
    const LONG nItemHeight = (rc.bottom - rc.top) / kSystemMenuItems;
    const POINT item = {(rc.left + rc.right) / 2, rc.top + nItemHeight * kHelpItemPosition + nItemHeight / 2};
    ASSERT_TRUE(xserver::ClickOn(hPopup, item, &why)) << why;

    // The viewer: a main window of another process than the test's and the program's.
    HWND hViewer = nullptr;
    const DWORD start = GetTickCount();
    bool bOnTop = false;
    do {
      hViewer = finder::ShownMainWindowTitled(finder::Everywhere(), pszTitle,
                                              {GetCurrentProcessId(), m_editor.ProcessId()});
      if (hViewer) {
        bOnTop = xserver::ShownOnTopAt(hViewer, xserver::CentreOf(hViewer));
      }
      ASSERT_FALSE(ShowsHelpBox(m_editor.ProcessId())) << "the program says it found no help file";
      if (bOnTop)
        break;
      PumpFor(200);
    } while (GetTickCount() - start < 60000);
    ASSERT_NE(nullptr, hViewer) << "no help viewer came up; the program shows: " << m_editor.WindowsShown();
    const DWORD dwViewer = finder::ProcessOf(hViewer);
    EXPECT_EQ(L"hh.exe", ImageNameOf(dwViewer));
    EXPECT_TRUE(bOnTop) << "the help viewer is not on top on the display";
    // The viewer is ours to end: the click started it.
    if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, dwViewer)) {
      TerminateProcess(h, 0);
      WaitForSingleObject(h, 10000);
      CloseHandle(h);
    }
  }

  EditorProcess m_editor;
};

// On an English system (app_gui_tests).
class ShellGuiTest : public ShellGuiFixture {
protected:
  void SetUp() override {
    ASSERT_FALSE(OnChineseSystem()) << "an English system is needed: the Chinese pass runs ShellGuiChineseTest only";
    ShellGuiFixture::SetUp();
  }
};

// On a Chinese system (app_gui_tests_chinese): a locale that did not take fails the pass.
class ShellGuiChineseTest : public ShellGuiFixture {
protected:
  void SetUp() override {
    const char *pszLang = getenv("LC_ALL");
    ASSERT_TRUE(OnChineseSystem()) << "the Chinese system locale did not take (LC_ALL=" << (pszLang ? pszLang : "")
                                   << ", system LCID 0x" << std::hex << GetSystemDefaultLCID()
                                   << "): is zh_CN.UTF-8 generated (scripts/setup.sh)?";
    ShellGuiFixture::SetUp();
  }
};

TEST_F(ShellGuiTest, FirstStartFollowsAnEnglishSystemAndEndsFromTheCloseButton) {
  HWND hMain = StartAndWait();
  ASSERT_NE(nullptr, hMain);
  ExpectBorderlessMainWindow(hMain);
  EXPECT_TRUE(WaitForSetting("ZudOdo", "Language", "English", 30000));
  EXPECT_NE("<absent>", ReadEditorSetting("ZudOdo", "Path"));
  EXPECT_EQ("", ReadEditorSetting("ZudOdo", "Name"));
  EXPECT_EQ("1", ReadEditorSetting("Line_Set", "Line_Set"));
  for (const char *value : {"File_Path", "AllFile_Path", "Map_Path", "Hex"})
    EXPECT_NE("<absent>", ReadEditorSetting("PC_File", value)) << value;
  // The hidden controls stay hidden; the page buttons too, once the language is applied.
  for (int id : {2561, 2562, 2563, 2776, 2770, 1002}) {
    HWND h = m_editor.FindControl(id);
    ASSERT_NE(nullptr, h) << id;
    EXPECT_FALSE(IsWindowVisible(h)) << id;
  }
  ExpectStripsDrawn(hMain);
  ExpectCurveTogglesWhole(hMain);
  // The file and print dialogs' library, the web's and the sound's are bound on their first
  // use, not at every start.
  const std::string modules = LoadedModules(m_editor.Process());
  EXPECT_NE(std::string::npos, modules.find("user32.dll")) << modules;
  for (const char *pszLate : {"comdlg32.dll", "wininet.dll", "winmm.dll"})
    EXPECT_EQ(std::string::npos, modules.find(pszLate)) << pszLate << " in " << modules;
  EXPECT_TRUE(SaveWindowPng(hMain, build_paths::ScreenshotPath("main-en.png")));
  printf("[ measure ] first window after %.2f s\n", m_editor.SecondsToWindow());

  // A new display mode puts the window in the corner and keeps its size.
  SendMessageW(hMain, WM_DISPLAYCHANGE, 24, MAKELPARAM(1400, 800));
  RECT r;
  GetWindowRect(hMain, &r);
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(0, r.top);
  EXPECT_EQ(1284, r.right - r.left);
  EXPECT_EQ(732, r.bottom - r.top);

  ExpectCleanExitAfterCloseButton();
  EXPECT_EQ("English", ReadEditorSetting("ZudOdo", "Language"));
  // The framework's recent-file list has its key, and stays empty.
  HKEY hKey = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER,
                                         L"Software\\Local AppWizard-Generated Applications\\TK57\\Recent File List",
                                         0, KEY_READ, &hKey));
  DWORD nValues = 99;
  RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nValues, nullptr, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(0u, nValues);
  RegCloseKey(hKey);
}

TEST_F(ShellGuiChineseTest, FirstStartOnAChineseSystemIsChineseAndEndsOnACloseRequest) {
  HWND hMain = StartAndWait();
  ASSERT_NE(nullptr, hMain);
  ExpectBorderlessMainWindow(hMain);
  EXPECT_TRUE(WaitForSetting("ZudOdo", "Language", "Chinese", 30000));
  ExpectStripsDrawn(hMain);
  ExpectCurveTogglesWhole(hMain);
  EXPECT_TRUE(SaveWindowPng(hMain, build_paths::ScreenshotPath("main-cn.png")));

  PostMessageW(hMain, WM_CLOSE, 0, 0);  // as Alt+F4 or the task bar would
  ExpectExit();
}

TEST_F(ShellGuiTest, TheStoredLanguageWinsAndTheSwitchIsRemembered) {
  WriteEditorSetting("ZudOdo", "Language", "Chinese");
  HWND hMain = StartAndWait();
  ASSERT_NE(nullptr, hMain);
  HWND hView = m_editor.FindOwnerOfControl(2773);
  ASSERT_NE(nullptr, hView);
  EXPECT_EQ("Chinese", ReadEditorSetting("ZudOdo", "Language"));

  // As a user: the system button opens its menu; the first item is the other language.
  ASSERT_TRUE(m_editor.Click(8802));
  ASSERT_NE(nullptr, m_editor.WaitForPopupMenu(30000));
  EditorProcess::PressKey(VK_DOWN);
  EditorProcess::PressKey(VK_RETURN);
  EXPECT_TRUE(WaitForSetting("ZudOdo", "Language", "English", 30000));
  // Then as the menu hands the item to the view.
  PostMessageW(hView, WM_COMMAND, 729, 0);
  EXPECT_TRUE(WaitForSetting("ZudOdo", "Language", "Chinese", 30000));
  PostMessageW(hView, WM_COMMAND, 729, 0);
  EXPECT_TRUE(WaitForSetting("ZudOdo", "Language", "English", 30000));
  ExpectCleanExitAfterCloseButton();

  // The next start keeps it (read once the program has ended: whatever it wrote is there).
  hMain = StartAndWait();
  ASSERT_NE(nullptr, hMain);
  ExpectCleanExitAfterCloseButton();
  EXPECT_EQ("English", ReadEditorSetting("ZudOdo", "Language"));
}

TEST_F(ShellGuiChineseTest, AStoredEnglishWinsOnAChineseSystem) {
  WriteEditorSetting("ZudOdo", "Language", "English");
  HWND hMain = StartAndWait();
  ASSERT_NE(nullptr, hMain);
  ExpectCleanExitAfterCloseButton();
  EXPECT_EQ("English", ReadEditorSetting("ZudOdo", "Language"));  // whatever it wrote is there
}

TEST_F(ShellGuiTest, ServerSwitchesEndTheProgramAtOnce) {
  for (const wchar_t *args : {L"/RegServer", L"-unregserver"}) {
    ASSERT_TRUE(m_editor.Start(args));
    EXPECT_EQ(0, m_editor.WaitForExit(kExitTimeoutMs)) << "the program did not end on a server switch";
    EXPECT_EQ("<absent>", ReadEditorSetting("ZudOdo", "Language"));  // no window, no view
    m_editor.Kill();
  }
  // Any further text makes it no switch: the program starts.
  ASSERT_TRUE(m_editor.Start(L"/RegServer x"));
  ASSERT_NE(nullptr, m_editor.WaitForMainWindow(kStartTimeoutMs));
  ExpectCleanExitAfterCloseButton();
}

TEST_F(ShellGuiTest, AnOverLongStoredLanguageCountsAsNone) {
  WriteEditorSetting("ZudOdo", "Language", "Chinese-and-more");
  HWND hMain = StartAndWait();
  ASSERT_NE(nullptr, hMain);
  EXPECT_TRUE(WaitForSetting("ZudOdo", "Language", "English", 30000));
  ExpectCleanExitAfterCloseButton();
}

TEST_F(ShellGuiTest, HelpOpensTheEnglishHelpFileInTheViewer) {
  HWND hMain = StartAndWait();
  ASSERT_NE(nullptr, hMain);
  ExpectHelpOpensInTheViewer(kEnglishHelpTitle);
  if (HasFatalFailure())
    return;  // a message box in the way: the tear-down ends the program
  ExpectCleanExitAfterCloseButton();
}

TEST_F(ShellGuiChineseTest, HelpOpensTheChineseHelpFileInTheViewer) {
  HWND hMain = StartAndWait();
  ASSERT_NE(nullptr, hMain);
  ExpectHelpOpensInTheViewer(kChineseHelpTitle);
  if (HasFatalFailure())
    return;  // a message box in the way: the tear-down ends the program
  ExpectCleanExitAfterCloseButton();
}

}  // namespace
