// The gradient header, the list class, the file-dialog wrapper and the warning dialog,
// each driven once under Wine.
#include "controls/FileDialogST.h"
#include "controls/HeaderCtrlCl.h"
#include "controls/JodeListCtrl.h"
#include "controls/ModelLink.h"
#include "controls/SharedGdi.h"
#include "controls/WarnDlg.h"
#include "tests/controls/GuiInput.h"

#include <commctrl.h>
#include <dlgs.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Process-wide setup that runs before the first test: OLE for the shell's dialogs, the list view
// classes (the header's among them) and the shared fonts.
class ListEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ::OleInitialize(nullptr);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    CreateSharedFonts();
  }
  void TearDown() override { ::OleUninitialize(); }
};
::testing::Environment *const g_env = ::testing::AddGlobalTestEnvironment(new ListEnvironment);

// Runs fn on the first dialog of this thread that shows up while a modal loop runs.
std::function<void(HWND)> g_onDialog;
HWND g_exclude = nullptr;
// Returning FALSE stops the enumeration at the first match. "#32770" is the window class of system
// dialogs; hidden ones are passed over, so a callback gets a dialog that is already on screen.
BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam) {
  wchar_t cls[16] = {};
  ::GetClassNameW(hWnd, cls, 16);
  if (hWnd != g_exclude && ::IsWindowVisible(hWnd) && wcscmp(cls, L"#32770") == 0) {
    *reinterpret_cast<HWND *>(lParam) = hWnd;
    return FALSE;
  }
  return TRUE;
}
// Ticks until a dialog is up, then runs the callback once. It is a thread timer, so the modal loop
// that blocks the test is what dispatches it.
void CALLBACK WatchForDialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dlg = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dlg));
  if (!dlg || !g_onDialog) return;
  ::KillTimer(nullptr, id);
  // The callback is moved out of the global's way before it runs, so it may itself call
  // OnNextDialog without overwriting the function being executed or losing the new one.
  auto fn = g_onDialog;
  g_onDialog = nullptr;
  fn(dlg);
}
// Call this before the modal call it is meant for, which does not return until the dialog closes.
// One callback is held at a time.
void OnNextDialog(std::function<void(HWND)> fn) {
  g_onDialog = std::move(fn);
  ::SetTimer(nullptr, 0, 100, WatchForDialog);
}

std::wstring WindowText(HWND h) {
  wchar_t buf[256] = {};
  ::GetWindowTextW(h, buf, 256);
  return buf;
}

// The path ends in a backslash; callers append a file name directly or strip that last character.
std::string TempDir() {
  char dir[MAX_PATH];
  ::GetTempPathA(MAX_PATH, dir);
  return dir;
}

// One host window serves all the tests of the suite, so each test destroys the child controls it
// puts there.
class ListAndDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_host = new CRecordingWnd;
    ASSERT_TRUE(s_host->CreatePopup("Lists", 60, 60, 460, 260));
    g_exclude = s_host->m_hWnd;
  }
  static void TearDownTestSuite() {
    s_host->DestroyWindow();
    delete s_host;
  }
  static CRecordingWnd *s_host;
};
CRecordingWnd *ListAndDialogs::s_host = nullptr;

TEST_F(ListAndDialogs, HeaderPaintsItsGradientAlignsItsColumnsAndScalesItsHeight) {
  HWND h = ::CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | HDS_HORZ, 0, 0, 400, 21, s_host->m_hWnd,
                             reinterpret_cast<HMENU>(7), ::GetModuleHandleW(nullptr), nullptr);
  CHeaderCtrlCl header;
  ASSERT_TRUE(header.SubclassWindow(h));
  // Four columns of 80 pixels fill 0 to 319 of the 400, which leaves a stretch without items for
  // the gradient check at x = 390.
  for (int i = 0; i < 4; ++i) header.InsertItem(i, "", 80);
  header.m_HChar.Add("WW");
  header.m_HChar.Add("WW");
  header.m_HChar.Add("WW");
  header.m_HChar.Add("WW");
  // One character per column: 0 is left, 1 centred, 2 right.
  header.m_Format = "012";  // the fourth column has no character: centred
  // Paints synchronously, since the pixel checks below read what is on screen without a repaint.
  header.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpOnce();
  CRect r;
  header.GetItemRect(0, &r);
  // The expected colours depend on this height: row 10 is 180 - 3 * 10 = 150, and row 20 is 120.
  ASSERT_EQ(r.Height(), 21);
  // 21 rows from RGB(180,179,179) down by 3 per row (the last is RGB(120,119,119)).
  EXPECT_EQ(ScreenPixel(header, 78, 0), RGB(180, 179, 179));
  EXPECT_EQ(ScreenPixel(header, 78, 1), RGB(177, 176, 176));
  EXPECT_EQ(ScreenPixel(header, 78, 20), RGB(120, 119, 119));
  EXPECT_EQ(ScreenPixel(header, 390, 10), RGB(150, 149, 149));  // past the last item too
  // Dark text pixels: the first column's at its left, the third's at its right, the
  // second and fourth in their middles.
  auto dark = [](COLORREF c) { return GetRValue(c) < 60; };
  EXPECT_GT(CountPixels(header, CRect(3, 0, 30, 21), dark), 0);
  EXPECT_EQ(CountPixels(header, CRect(50, 0, 79, 21), dark), 0);
  EXPECT_EQ(CountPixels(header, CRect(80, 0, 95, 21), dark), 0);
  EXPECT_GT(CountPixels(header, CRect(110, 0, 130, 21), dark), 0);
  EXPECT_EQ(CountPixels(header, CRect(160, 0, 185, 21), dark), 0);
  EXPECT_GT(CountPixels(header, CRect(210, 0, 237, 21), dark), 0);
  EXPECT_GT(CountPixels(header, CRect(270, 0, 290, 21), dark), 0);
  // The layout grows by the height factor.
  RECT area{0, 0, 400, 200};
  WINDOWPOS plain{}, scaled{};
  HDLAYOUT layout{&area, &plain};
  header.m_fHeight = 1.0f;
  header.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  // HDM_LAYOUT moves the top of the rectangle below the header, so the second call needs a fresh
  // one.
  area = RECT{0, 0, 400, 200};
  layout.pwpos = &scaled;
  header.m_fHeight = 1.5f;
  header.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  // The cast truncates: a plain height of 21 would give 31, not 32.
  EXPECT_EQ(scaled.cy, static_cast<int>(plain.cy * 1.5f));
  EXPECT_EQ(area.top, scaled.cy);
  header.DestroyWindow();
}

TEST_F(ListAndDialogs, ListClassTakesColumnsAndItemsAndIgnoresClicks) {
  CJodeListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 30, 300, 200), s_host, 8));
  EXPECT_NE(list.GetHeaderCtrl(), nullptr);
  EXPECT_EQ(list.InsertColumn(0, "Name", 120), 0);
  EXPECT_EQ(list.InsertItem(0, "first"), 0);
  EXPECT_EQ(list.GetItemCount(), 1);
  // The top byte is set, which no RGB() colour has.
  EXPECT_EQ(list.m_clrText, 0xFF000000u);
  s_host->SetForegroundWindow();
  MoveTo(list, 30, 30);
  // Read before the click, so that only the new release satisfies the wait.
  const int ups = DispatchedCount(list.m_hWnd, WM_LBUTTONUP);
  LeftDown();
  LeftUp();
  EXPECT_TRUE(PumpUntilDispatched(list.m_hWnd, WM_LBUTTONUP, ups + 1));  // handled to the release
  EXPECT_EQ(list.GetSelectedCount(), 0);  // the class swallows clicks
  list.DestroyWindow();
}

TEST_F(ListAndDialogs, FileDialogSplitsPathsAndListsAMultipleSelection) {
  // The dialog is never run here; the getters work on the preset path alone.
  CFileDialogST one(TRUE, "txt", "C:\\dir\\sub\\name.part.txt", OFN_HIDEREADONLY, "Text|*.txt|", nullptr);
  EXPECT_EQ(one.GetFullPath(), CString("C:\\dir\\sub\\name.part.txt"));
  // Only the last dot starts the extension, so "name.part" stays whole.
  EXPECT_EQ(one.GetBaseName(), CString("name.part"));
  EXPECT_EQ(one.GetExtension(), CString(".txt"));
  EXPECT_EQ(one.GetFolderPath(), CString("C:\\dir\\sub\\"));
  EXPECT_EQ(one.GetDrive(), CString("C:"));
  POSITION pos = one.GetFirstSelection();
  EXPECT_EQ(one.GetNextSelection(pos), CString("C:\\dir\\sub\\name.part.txt"));
  EXPECT_EQ(pos, nullptr);

  // Each buffer imitates what the dialog leaves in lpstrFile: a folder followed by names, or one
  // full path. The strings hold embedded zeros, so their lengths are given explicitly.
  struct Case {
    std::wstring buffer;
    bool explorer;
    std::vector<const char *> paths;
  } cases[] = {
      {std::wstring(L"C:\\dir\0a.txt\0b.txt\0", 19), true, {"C:\\dir\\a.txt", "C:\\dir\\b.txt"}},
      {std::wstring(L"C:\\dir\\\0a.txt\0b.txt\0", 20), true, {"C:\\dir\\a.txt", "C:\\dir\\b.txt"}},
      {std::wstring(L"C:\\dir\\only.txt\0", 16), true, {"C:\\dir\\only.txt"}},
      {std::wstring(L"C:\\dir a.txt b.txt"), false, {"C:\\dir\\a.txt", "C:\\dir\\b.txt"}},
  };
  for (const Case &c : cases) {
    CFileDialogST multi(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, nullptr, nullptr);
    // Without the explorer flag the parts are separated by spaces instead of zeros.
    if (!c.explorer) multi.m_ofn.Flags &= ~OFN_EXPLORER;
    // Zeroing the buffer first supplies the second terminator that ends the list after the copied
    // text.
    memset(multi.m_ofn.lpstrFile, 0, MAX_PATH * sizeof(wchar_t));
    memcpy(multi.m_ofn.lpstrFile, c.buffer.data(), c.buffer.size() * sizeof(wchar_t));
    POSITION p = multi.GetFirstSelection();
    // Collecting stops at five, so a walk that fails to end shows up as a wrong count instead of a
    // hang.
    std::vector<CString> got;
    while (p && got.size() < 5) got.push_back(multi.GetNextSelection(p));
    // Fatal on mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.paths.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], CString(c.paths[i]));
  }
}

TEST_F(ListAndDialogs, FileDialogRunsTheOpenDialogOnce) {
  // The file has to exist, as OFN_FILEMUSTEXIST makes the dialog refuse a missing one.
  const std::string path = TempDir() + "tk57_choose.txt";
  FILE *f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("x", f);
  std::fclose(f);
  CFileDialogST dlg(TRUE, "txt", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Text|*.txt|", s_host);
  const std::wstring wpath(path.begin(), path.end());
  OnNextDialog([&](HWND d) {
    // The name field is a combo box in some dialog layouts and a plain edit in others.
    HWND edit = ::GetDlgItem(d, cmb13);
    if (!edit) edit = ::GetDlgItem(d, edt1);
    ::SetWindowTextW(edit, wpath.c_str());
    ::PostMessageW(d, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dlg.Run(), IDOK);
  EXPECT_STRCASEEQ(dlg.GetFullPath().GetString(), path.c_str());
  EXPECT_EQ(dlg.GetNameWithExt(), CString("tk57_choose.txt"));
  EXPECT_EQ(dlg.GetExtension(), CString(".txt"));
  // The folder browser opens on the folder given and answers it.
  std::string folder = TempDir();
  // Drops the trailing backslash so the text can equal the folder the browser answers.
  folder.pop_back();
  CFileDialogST browse;
  OnNextDialog([](HWND d) { ::PostMessageW(d, WM_COMMAND, IDOK, 0); });
  EXPECT_EQ(browse.BrowseForFolder("Folder", reinterpret_cast<LPARAM>(folder.c_str()), BIF_RETURNONLYFSDIRS, s_host), IDOK);
  EXPECT_STRCASEEQ(browse.GetChosenFolder().GetString(), folder.c_str());
  CFileDialogST cancelled(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, s_host);
  OnNextDialog([](HWND d) { ::PostMessageW(d, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(cancelled.Run(), IDCANCEL);
  std::remove(path.c_str());
}

TEST_F(ListAndDialogs, WarningDialogShowsItsMessageAndTheQuitCaptionOfTheLanguage) {
  for (int chinese : {0, 1}) {
    g_bChinese = chinese;
    CWarnDlg dlg(s_host);
    dlg.m_strMsg = "Disk full";
    // Filled while the dialog is open, since its windows are gone once DoModal returns.
    std::wstring caption, button, text;
    OnNextDialog([&](HWND d) {
      caption = WindowText(d);
      button = WindowText(::GetDlgItem(d, IDOK));
      text = WindowText(::GetDlgItem(d, IDC_WARN_TEXT));
      ::PostMessageW(::GetDlgItem(d, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(caption, L"MVR512 Software");
    EXPECT_EQ(button, chinese ? L"退出" : L"Quit");
    EXPECT_EQ(text, L"Disk full");
  }
  // The flag is global, so it goes back to 0 for whatever test runs next.
  g_bChinese = 0;
}

}  // namespace
