// The grid window under Wine, driven with real input: focus, selection and keys, the
// mouse and the preset menu, the wheel and scrolling, in-place editing (Chinese too),
// the real clipboard and OLE drops. Pictures go to build/win/screenshots.
#include "tests/grid/GridTestDlg.h"
#include "tests/grid/GridTestIds.h"
#include "tests/BuildPaths.h"
#include "tests/controls/GuiInput.h"
#include "tests/controls/Screenshot.h"

#include "framework/TextConv.h"
#include "framework/win/CmdUI.h"
#include "grid/win/GridDataSource.h"
#include "model/Globals.h"

#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class GridEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ::OleInitialize(nullptr);
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    build_paths::ScreenshotDir();
  }
  void TearDown() override {
    Gdiplus::GdiplusShutdown(m_token);
    ::OleUninitialize();
  }

 private:
  ULONG_PTR m_token = 0;
};
::testing::Environment *const g_env = ::testing::AddGlobalTestEnvironment(new GridEnvironment);

// ---- input ---------------------------------------------------------------------------

POINT CellCentre(CGridCtrl &grid, int row, int col) {
  CRect r;
  grid.GetCellBounds(row, col, r);
  POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ::ClientToScreen(grid.m_hWnd, &pt);
  return pt;
}

void MoveToScreen(POINT pt) {
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x, pt.y);
  PumpOnce();
}

void Click(CGridCtrl &grid, int row, int col, bool right = false) {
  MoveToScreen(CellCentre(grid, row, col));
  SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
  PumpOnce();
  SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
  PumpOnce();
}

void DoubleClick(CGridCtrl &grid, int row, int col) {
  MoveToScreen(CellCentre(grid, row, col));
  for (int i = 0; i < 2; ++i) {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
  }
  PumpOnce();
}

void Key(WORD vk, bool control = false) {
  INPUT in[4]{};
  int n = 0;
  auto add = [&](WORD k, DWORD flags) {
    in[n].type = INPUT_KEYBOARD;
    in[n].ki.wVk = k;
    in[n].ki.dwFlags = flags;
    ++n;
  };
  if (control) add(VK_CONTROL, 0);
  add(vk, 0);
  add(vk, KEYEVENTF_KEYUP);
  if (control) add(VK_CONTROL, KEYEVENTF_KEYUP);
  ::SendInput(static_cast<UINT>(n), in, sizeof(INPUT));
  PumpOnce();
}

// Types text as the keyboard of an input method delivers it: whole UTF-16 characters.
void TypeUnicode(const std::wstring &text) {
  for (wchar_t ch : text) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = ch;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
    PumpOnce();
  }
}

// A right click that opens the popup menu: the menu's own loop runs inside the press,
// so a helper thread waits for the menu, hands it to `whileOpen` and then sends `closeKeys`.
void RightClickMenu(CGridCtrl &grid, int row, int col, const std::function<void(HWND)> &whileOpen,
                    std::vector<WORD> closeKeys) {
  MoveToScreen(CellCentre(grid, row, col));
  std::atomic<bool> handDone{false};
  bool menuShown = false;
  std::thread hand([&] {
    HWND menu = nullptr;
    for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < 30000; ::Sleep(10)) {
      menu = ::FindWindowW(L"#32768", nullptr);
      if ((menuShown = menu && ::IsWindowVisible(menu))) break;
    }
    if (menuShown && whileOpen) {
      ::Sleep(200);  // the X server has drawn the menu for the picture
      whileOpen(menu);
    }
    for (WORD key : closeKeys) {
      INPUT in[2]{};
      in[0].type = in[1].type = INPUT_KEYBOARD;
      in[0].ki.wVk = in[1].ki.wVk = key;
      in[1].ki.dwFlags = KEYEVENTF_KEYUP;
      ::SendInput(2, in, sizeof(INPUT));
      ::Sleep(100);
    }
    handDone = true;
  });
  SendMouse(MOUSEEVENTF_RIGHTDOWN);
  SendMouse(MOUSEEVENTF_RIGHTUP);
  // The menu loop runs in here until the keys close it.
  const bool handFinished = PumpUntil([&] { return handDone.load(); }, 60000);
  hand.join();
  PumpOnce();
  EXPECT_TRUE(menuShown) << "no popup menu shown within 30 s of the right click";
  EXPECT_TRUE(handFinished) << "the keys closing the menu not sent within 60 s";
}

COLORREF ScreenPixel(CGridCtrl &grid, int x, int y) {
  grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  HDC dc = ::GetDC(grid.m_hWnd);
  const COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(grid.m_hWnd, dc);
  return c;
}

bool SaveWindowShot(HWND hWnd, const wchar_t *name) {
  RECT r;
  ::GetWindowRect(hWnd, &r);
  return SaveScreenPng(r, build_paths::ScreenshotPath(name).c_str());
}

HWND FindEditor(CGridCtrl &grid) { return ::FindWindowExW(grid.m_hWnd, nullptr, L"Edit", nullptr); }

CString ClipboardText() {
  CString text;
  if (!::OpenClipboard(nullptr)) return text;
  if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t *w = static_cast<const wchar_t *>(::GlobalLock(h))) {
      text = WideToUtf8(w);
      ::GlobalUnlock(h);
    }
  }
  ::CloseClipboard();
  return text;
}

void SetClipboardText(const CString &text) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::SetClipboardData(CF_UNICODETEXT, CGridDataSource::MakeTextBlock(text, CF_UNICODETEXT));
  ::CloseClipboard();
}

const char *const kNamesEn[6] = {"Living room", "KTV party", "Speech", "", "Night club", "Test"};
const char *const kNamesCn[6] = {"客厅", "KTV 派对", "演讲", "", "夜总会", "测试"};

// One dialog per test, shown at the top left of the screen and in front.
class GridWindowTest : public ::testing::Test {
 protected:
  void Open(bool chinese = false) {
    g_bChinese = chinese ? 1 : 0;  // the grids take the menu language when they are built
    m_dlg = std::make_unique<CGridTestDlg>();
    ASSERT_TRUE(m_dlg->Create(IDD_GRID_TEST, nullptr));
    m_dlg->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_dlg->ShowWindow(SW_SHOW);
    m_dlg->SetForegroundWindow();
    m_dlg->SetUpPresetGrid(chinese ? kNamesCn : kNamesEn, chinese ? "序号" : "No.", chinese ? "场景名" : "Preset");
    m_dlg->SetUpEditGrid(30, 4);
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == m_dlg->m_hWnd; }, 30000)) << "the dialog in front";
  }
  void TearDown() override {
    if (m_dlg) m_dlg->DestroyWindow();
    PumpOnce();
    m_dlg.reset();
    g_bChinese = 0;
  }
  CComboGridCtrl &Preset() { return m_dlg->m_presetGrid; }
  CGridCtrl &Edit() { return m_dlg->m_editGrid; }

  std::unique_ptr<CGridTestDlg> m_dlg;
};

// ---- the machine-preset grid -------------------------------------------------------------

TEST_F(GridWindowTest, PresetGridInBothLanguages) {
  for (bool chinese : {false, true}) {
    Open(chinese);
    CComboGridCtrl &g = Preset();
    EXPECT_EQ(GRID_CELL_ID(1, 1), g.GetFocusCell());
    EXPECT_EQ(GRID_CELL_SELECTED, g.GetItemState(1, 1));
    CRect focus, other;
    ASSERT_TRUE(g.GetCellBounds(1, 1, focus));
    ASSERT_TRUE(g.GetCellBounds(3, 1, other));
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), ScreenPixel(g, focus.left + 4, focus.top + 3));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), ScreenPixel(g, other.left + 4, other.top + 3));
    EXPECT_EQ(COLORREF(0xFF9933), ScreenPixel(g, other.left + 5, other.bottom));  // a grid line
    EXPECT_EQ(262, other.Width() + 1);
    EXPECT_TRUE(SaveWindowShot(g.m_hWnd, chinese ? L"grid_preset_cn.png" : L"grid_preset_en.png"));

    // The popup menu: its first items keep the language the grid was built in.
    bool shot = false;
    RightClickMenu(g, 3, 1, [&](HWND menu) {
      RECT dlgRect, menuRect, both;
      ::GetWindowRect(m_dlg->m_hWnd, &dlgRect);
      ::GetWindowRect(menu, &menuRect);
      ::UnionRect(&both, &dlgRect, &menuRect);
      shot = SaveScreenPng(both, build_paths::ScreenshotPath(chinese ? L"grid_menu_cn.png" : L"grid_menu_en.png").c_str());
    }, {VK_ESCAPE});
    EXPECT_TRUE(shot);
    CMenu &m = g.GetPresetMenu();
    EXPECT_EQ(chinese ? "加载 机器预置场景(&E)" : "Load Machine Preset(&E)", m.GetMenuString(ID_MACHINE_PRESET_LOAD, MF_BYCOMMAND));
    EXPECT_EQ(chinese ? "另存为 机器预置场景(&I)" : "Save As Machine Preset(&I)",
              m.GetMenuString(ID_MACHINE_PRESET_SAVE_AS, MF_BYCOMMAND));
    EXPECT_EQ(chinese ? "删除 机器预置场景(&D)" : "Delete Machine Preset(&D)",
              m.GetMenuString(ID_MACHINE_PRESET_DELETE, MF_BYCOMMAND));
    EXPECT_FALSE(::IsWindowVisible(::FindWindowW(L"#32768", nullptr)));
    TearDown();
  }
}

TEST_F(GridWindowTest, PresetMenuCommandGoesToTheParent) {
  Open();
  CComboGridCtrl &g = Preset();
  RightClickMenu(g, 3, 1, nullptr, {VK_DOWN, VK_RETURN});
  ASSERT_TRUE(PumpUntil([&] { return m_dlg->CountReports(WM_COMMAND, 0) > 0; }));
  bool load = false;
  for (const GridReport &r : m_dlg->m_reports) load |= r.message == WM_COMMAND && r.id == ID_MACHINE_PRESET_LOAD;
  EXPECT_TRUE(load);
  EXPECT_EQ(GRID_CELL_ID(3, 1), g.GetRightClickCell());
  EXPECT_EQ(GRID_CELL_ID(), g.GetFocusCell());  // a right press elsewhere clears the focus
  EXPECT_EQ(GRID_CELL_RANGE(3, 1, 3, 1), g.GetSelectionBounds());
}

// Once the menu has closed, the keys and double clicks work again at once.
TEST_F(GridWindowTest, RightClickLeavesTheMouseIdle) {
  Open();
  CComboGridCtrl &g = Preset();
  RightClickMenu(g, 1, 1, nullptr, {VK_ESCAPE});  // on the focus cell: the selection stays
  EXPECT_EQ(GridMouseIdle, g.GetMouseMode());
  Key(VK_DOWN);
  EXPECT_EQ(GRID_CELL_ID(2, 1), g.GetFocusCell());

  RightClickMenu(g, 4, 1, nullptr, {VK_ESCAPE});
  m_dlg->m_reports.clear();
  DoubleClick(g, 5, 1);
  ASSERT_EQ(1, m_dlg->CountReports(WM_NOTIFY, GRID_NM_DBLCLK));
  for (const GridReport &r : m_dlg->m_reports)
    if (r.code == GRID_NM_DBLCLK) {
      EXPECT_EQ(5, r.row);
    }
}

TEST_F(GridWindowTest, PresetGridCopiesButNeitherPastesNorEdits) {
  Open();
  CComboGridCtrl &g = Preset();
  Click(g, 2, 1);
  Key('C', true);
  EXPECT_EQ("KTV party", ClipboardText());
  SetClipboardText("other");
  Key('V', true);
  Key('X', true);
  EXPECT_EQ("KTV party", g.GetItemText(2, 1));
  TypeUnicode(L"z");
  EXPECT_EQ(nullptr, FindEditor(g));
  m_dlg->m_reports.clear();
  Key(VK_DELETE);  // Delete still empties the name and tells the dialog
  EXPECT_EQ("", g.GetItemText(2, 1));
  EXPECT_EQ(1, m_dlg->CountReports(WM_NOTIFY, GRID_LVN_DELETEITEM));
}

TEST_F(GridWindowTest, CreateMakesAGridWindowOfItsOwnClass) {
  Open();
  CGridCtrl grid(5, 3, 1, 1);
  ASSERT_TRUE(grid.Create(CRect(0, 0, 200, 100), m_dlg.get(), 3001));
  wchar_t cls[64] = {};
  ::GetClassNameW(grid.m_hWnd, cls, 64);
  EXPECT_STREQ(L"TkGridWindow", cls);
  EXPECT_EQ(grid.GetDefaultRowHeight(), grid.GetRowHeight(4));
  EXPECT_EQ(grid.GetDefaultColumnWidth(), grid.GetColumnWidth(2));
  // A handle that is not a font changes nothing.
  const int height = grid.GetDefaultRowHeight();
  grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(BLACK_PEN)), TRUE);
  EXPECT_EQ(height, grid.GetDefaultRowHeight());
  grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  EXPECT_NE(nullptr, reinterpret_cast<HFONT>(grid.SendMessage(WM_GETFONT)));
}

// ---- the editable grid -----------------------------------------------------------------

TEST_F(GridWindowTest, ClicksAndKeysMoveTheFocusAndSelection) {
  Open();
  CGridCtrl &g = Edit();
  m_dlg->m_reports.clear();
  Click(g, 2, 2);
  EXPECT_EQ(GRID_CELL_ID(2, 2), g.GetFocusCell());
  EXPECT_EQ(GRID_CELL_SELECTED, g.GetItemState(2, 2));
  EXPECT_EQ(::GetFocus(), g.m_hWnd);
  EXPECT_EQ(1, m_dlg->CountReports(WM_NOTIFY, GRID_LVN_ITEMCHANGED));
  EXPECT_EQ(1, m_dlg->CountReports(WM_COMMAND, BN_CLICKED));

  Key(VK_RIGHT);
  EXPECT_EQ(GRID_CELL_ID(2, 3), g.GetFocusCell());
  EXPECT_EQ(GRID_CELL_RANGE(2, 3, 2, 3), g.GetSelectionBounds());
  Key(VK_TAB);  // from the last column to the next row
  EXPECT_EQ(GRID_CELL_ID(3, 1), g.GetFocusCell());
  Key(VK_UP);
  Key(VK_UP);
  Key(VK_UP);  // from the first normal row to the last
  EXPECT_EQ(GRID_CELL_ID(29, 1), g.GetFocusCell());
  EXPECT_TRUE(g.IsCellVisible(29, 1));
  Key(VK_DOWN);  // and round to row 1
  EXPECT_EQ(GRID_CELL_ID(1, 1), g.GetFocusCell());
  EXPECT_EQ(0, g.GetScrollPosition(GridScroll::Vert));
  Key(VK_DELETE);
  EXPECT_EQ("", g.GetItemText(1, 1));
  EXPECT_EQ(1, m_dlg->CountReports(WM_NOTIFY, GRID_LVN_DELETEITEM));
  // A heading click neither moves the focus nor selects.
  Click(g, 0, 2);
  EXPECT_EQ(GRID_CELL_ID(1, 1), g.GetFocusCell());

  // With drag and drop on, a click on an unselected cell of the focused grid focuses
  // it; only a press on a cell that was selected already waits for a drag.
  Click(g, 3, 2);
  EXPECT_EQ(GRID_CELL_ID(3, 2), g.GetFocusCell());
  EXPECT_EQ(GridMouseIdle, g.GetMouseMode());
}

TEST_F(GridWindowTest, WheelAndScrollBars) {
  Open();
  CGridCtrl &g = Edit();
  Click(g, 1, 1);
  const int lines = CGridCtrl::GetWheelScrollLines();
  SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA));
  ASSERT_TRUE(PumpUntil([&] { return g.GetFirstScrolledCell().row == 1 + lines; }));
  SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(WHEEL_DELTA));
  ASSERT_TRUE(PumpUntil([&] { return g.GetFirstScrolledCell().row == 1; }));

  Key(VK_NEXT);  // a page down moves the focus by the rows scrolled
  EXPECT_GT(g.GetFirstScrolledCell().row, 1);
  EXPECT_GT(g.GetFocusCell().row, 1);
  EXPECT_TRUE(g.IsCellVisible(g.GetFocusCell()));
  Key(VK_END);
  EXPECT_EQ(GRID_CELL_ID(29, 1), g.GetFocusCell());
  EXPECT_TRUE(g.IsCellVisible(29, 1));
  // The heading row and column stay in place while the cells scroll.
  CRect heading;
  EXPECT_TRUE(g.GetCellBounds(0, 1, heading));
  EXPECT_EQ(0, heading.top);
  EXPECT_TRUE(SaveWindowShot(m_dlg->m_hWnd, L"grid_scrolled.png"));
  Key(VK_HOME);
  EXPECT_EQ(GRID_CELL_ID(1, 1), g.GetFocusCell());
  EXPECT_EQ(0, g.GetScrollPosition(GridScroll::Vert));
}

// The first typed character opens the editor and stays in it, also the characters whose
// codes are those of the space bar and the navigation keys.
TEST_F(GridWindowTest, TheFirstTypedCharacterIsKept) {
  Open();
  CGridCtrl &g = Edit();
  const wchar_t *typed[] = {L" a", L"!b", L"%c", L"(d", L"'e", L"#f"};
  int nRow = 0;
  for (const wchar_t *psz : typed) {
    nRow = nRow % 3 + 1;  // another cell each time: a click on the focus cell would edit it
    Click(g, nRow, 1);
    TypeUnicode(psz);
    HWND editor = FindEditor(g);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(std::string(WideToUtf8(psz).GetString()), std::string(CWnd::FromHandle(editor)->GetWindowText().GetString()));
    Key(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return FindEditor(g) == nullptr; }));
    EXPECT_EQ(std::string(WideToUtf8(psz).GetString()), std::string(g.GetItemText(nRow, 1).GetString()));
  }
}

TEST_F(GridWindowTest, InPlaceEditingTakesTypedAndChineseText) {
  Open();
  CGridCtrl &g = Edit();
  Click(g, 1, 1);
  m_dlg->m_reports.clear();
  TypeUnicode(L"abc");
  HWND editor = FindEditor(g);
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ("abc", CWnd::FromHandle(editor)->GetWindowText());
  Key(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return FindEditor(g) == nullptr; }));
  EXPECT_EQ("abc", g.GetItemText(1, 1));
  EXPECT_TRUE(g.GetModified(1, 1));
  EXPECT_EQ(1, m_dlg->CountReports(WM_NOTIFY, GRID_LVN_BEGINLABELEDIT));
  EXPECT_EQ(1, m_dlg->CountReports(WM_NOTIFY, GRID_LVN_ENDLABELEDIT));

  // Chinese, as an input method delivers it, reaches the cell whole.
  TypeUnicode(L"中文字");
  ASSERT_NE(nullptr, FindEditor(g));
  EXPECT_TRUE(SaveWindowShot(m_dlg->m_hWnd, L"grid_edit_chinese.png"));
  Key(VK_DOWN);  // an edit opened by typing ends on an arrow and goes on below
  EXPECT_EQ("中文字", g.GetItemText(1, 1));
  EXPECT_EQ(GRID_CELL_ID(2, 1), g.GetFocusCell());
  ASSERT_TRUE(PumpUntil([&] { return FindEditor(g) != nullptr; }));
  TypeUnicode(L"123456789");  // the editor keeps eight characters
  EXPECT_EQ("12345678", CWnd::FromHandle(FindEditor(g))->GetWindowText());
  Key(VK_ESCAPE);  // and Escape gives the old text back
  ASSERT_TRUE(PumpUntil([&] { return FindEditor(g) == nullptr; }));
  EXPECT_EQ("2:1", g.GetItemText(2, 1));
  EXPECT_FALSE(g.GetModified(2, 1));

  DoubleClick(g, 3, 2);  // a double click edits with the caret at the end
  ASSERT_TRUE(PumpUntil([&] { return FindEditor(g) != nullptr; }));
  TypeUnicode(L"x");
  Key(VK_LEFT);  // the arrows move the caret of a mouse-opened editor
  ASSERT_NE(nullptr, FindEditor(g));
  Key(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return g.GetItemText(3, 2) == "3:2x"; }));
  EXPECT_EQ(GRID_CELL_ID(3, 3), g.GetFocusCell());
  Key(VK_ESCAPE);
}

TEST_F(GridWindowTest, RealClipboardCopyCutAndPaste) {
  Open();
  CGridCtrl &g = Edit();
  Click(g, 1, 1);
  g.SetSelectedRange(1, 1, 2, 2);
  Key('C', true);
  EXPECT_EQ("1:1\t1:2\n2:1\t2:2", ClipboardText());

  SetClipboardText("p\tq\r\nr\ts\n");
  g.SetItemState(4, 2, GRID_CELL_READ_ONLY);
  Click(g, 3, 1);
  m_dlg->m_reports.clear();
  Key('V', true);
  EXPECT_EQ("p", g.GetItemText(3, 1));
  EXPECT_EQ("q", g.GetItemText(3, 2));
  EXPECT_EQ("r", g.GetItemText(4, 1));
  EXPECT_EQ("4:2", g.GetItemText(4, 2));  // read-only: kept
  EXPECT_EQ(3, m_dlg->CountReports(WM_NOTIFY, GRID_LVN_ENDLABELEDIT));

  // Paste is offered only where the focus cell can take it.
  CCmdUI paste(ID_EDIT_PASTE);
  g.OnUpdateEditPaste(&paste);
  EXPECT_TRUE(paste.m_bEnabled);
  g.SetItemState(3, 1, GRID_CELL_READ_ONLY);
  g.OnUpdateEditPaste(&paste);
  EXPECT_FALSE(paste.m_bEnabled);

  Click(g, 5, 3);
  Key('X', true);
  EXPECT_EQ("5:3", ClipboardText());
  EXPECT_EQ("", g.GetItemText(5, 3));
}

TEST_F(GridWindowTest, OptionColumnsTakeOnlyTheirOptionsAndEditThroughAList) {
  Open();
  CComboGridCtrl &g = Preset();
  EXPECT_TRUE(g.SetItemText(2, 1, "anything"));  // no options yet: every text
  EXPECT_FALSE(g.SetColumnOptions(0, {"x"}));    // a fixed column takes none
  EXPECT_TRUE(g.SetColumnOptions(1, {"Low", "High"}));
  EXPECT_FALSE(g.SetItemText(2, 1, "low"));
  EXPECT_EQ("anything", g.GetItemText(2, 1));
  EXPECT_TRUE(g.SetItemText(0, 1, "Heading"));  // headings take any text
  GRID_ITEM item;
  item.row = 2;
  item.col = 1;
  item.mask = GRID_MASK_TEXT | GRID_MASK_FORMAT;
  item.text = "nope";
  item.format = 0;
  EXPECT_FALSE(g.SetItem(&item));
  EXPECT_EQ(0x8025u, g.GetItemFormat(2, 1));  // nothing changed
  EXPECT_FALSE(g.SelectColumnOption(2, 1, 2));
  EXPECT_FALSE(g.SelectColumnOption(2, 1, -1));
  EXPECT_TRUE(g.SelectColumnOption(2, 1, 1));
  EXPECT_EQ("High", g.GetItemText(2, 1));

  g.AllowEditing(TRUE);
  DoubleClick(g, 3, 1);
  HWND list = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (list = ::FindWindowExW(g.m_hWnd, nullptr, L"ComboBox", nullptr)) != nullptr; }));
  EXPECT_EQ("Speech", CWnd::FromHandle(list)->GetWindowText());  // not an option: shown as it is
  Key(VK_DOWN);
  Key(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return ::FindWindowExW(g.m_hWnd, nullptr, L"ComboBox", nullptr) == nullptr; }));
  EXPECT_EQ("Low", g.GetItemText(3, 1));
}

// ---- OLE drag and drop ----------------------------------------------------------------------

// The drag loop of thread `tid` has begun: the mouse is captured by a window that is
// neither `dlg` nor one of its children (those take the capture for a press of their own).
bool WaitDragLoop(DWORD tid, HWND dlg) {
  for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < 30000; ::Sleep(10)) {
    GUITHREADINFO gi{};
    gi.cbSize = sizeof(gi);
    if (::GetGUIThreadInfo(tid, &gi) && gi.hwndCapture && gi.hwndCapture != dlg && !::IsChild(dlg, gi.hwndCapture))
      return true;
  }
  return false;
}

// The hand of a drag once the loop runs: the pointer from `from` to `to` in steps, and the
// button let go there. The pauses only pace the moves; the loop takes them in order.
void MoveAndDrop(POINT from, POINT to) {
  for (int i = 1; i <= 10; ++i) {
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from.x + (to.x - from.x) * i / 10,
              from.y + (to.y - from.y) * i / 10);
    ::Sleep(60);
  }
  SendMouse(MOUSEEVENTF_LEFTUP);
}

// Drags text with the real drag loop: a helper thread presses the button, and once the
// loop runs moves the pointer from `from` to `to` and lets go.
DWORD DragText(HWND dlg, const CString &text, POINT from, POINT to) {
  const DWORD tid = ::GetCurrentThreadId();
  bool looping = false;
  std::thread hand([&] {
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from.x, from.y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    looping = WaitDragLoop(tid, dlg);
    MoveAndDrop(from, to);
  });
  EXPECT_TRUE(PumpUntil([] { return ::GetAsyncKeyState(VK_LBUTTON) < 0; }, 30000)) << "the button pressed";
  CGridDataSource *source = new CGridDataSource(text);
  DWORD effect = DROPEFFECT_NONE;
  ::DoDragDrop(source, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
  source->Release();
  hand.join();
  PumpOnce();
  EXPECT_TRUE(looping) << "no drag loop took the mouse within 30 s";
  return effect;
}

TEST_F(GridWindowTest, OleDropPastesIntoAnEditableGrid) {
  Open();
  CGridCtrl &g = Edit();
  RECT dlg;
  ::GetWindowRect(m_dlg->m_hWnd, &dlg);
  const POINT start{dlg.left + 10, dlg.bottom - 10};
  m_dlg->m_reports.clear();
  const DWORD effect = DragText(m_dlg->m_hWnd, "dropped\tin", start, CellCentre(g, 2, 1));
  EXPECT_EQ(DWORD(DROPEFFECT_MOVE), effect);
  EXPECT_EQ("dropped", g.GetItemText(2, 1));
  EXPECT_EQ("in", g.GetItemText(2, 2));
  EXPECT_EQ(0u, g.GetItemState(2, 1) & GRID_CELL_DROP_HIGHLIGHT);
  EXPECT_EQ(2, m_dlg->CountReports(WM_NOTIFY, GRID_LVN_ENDLABELEDIT));
}

TEST_F(GridWindowTest, PresetGridRefusesADrop) {
  Open();
  CComboGridCtrl &g = Preset();
  RECT dlg;
  ::GetWindowRect(m_dlg->m_hWnd, &dlg);
  const DWORD effect = DragText(m_dlg->m_hWnd, "dropped", POINT{dlg.left + 10, dlg.bottom - 10}, CellCentre(g, 2, 1));
  EXPECT_EQ(DWORD(DROPEFFECT_NONE), effect);
  EXPECT_EQ("KTV party", g.GetItemText(2, 1));
  EXPECT_EQ(0u, g.GetItemState(2, 1) & GRID_CELL_DROP_HIGHLIGHT);
}

// A grid starts the drag of its own selection; a move drop into the other grid cuts it.
TEST_F(GridWindowTest, DragFromOneGridToAnother) {
  Open();
  CGridCtrl &source = Preset();
  source.AllowEditing(TRUE);
  source.EnableDragAndDrop(TRUE);
  Click(source, 3, 1);
  CGridCtrl &target = Edit();
  const POINT from = CellCentre(source, 3, 1), to = CellCentre(target, 1, 2);
  const DWORD tid = ::GetCurrentThreadId();
  const HWND dlg = m_dlg->m_hWnd;
  bool looping = false;
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(PumpUntil([] { return ::GetAsyncKeyState(VK_LBUTTON) < 0; }, 30000)) << "the button pressed";
  std::thread hand([&] {
    looping = WaitDragLoop(tid, dlg);
    MoveAndDrop(from, to);
  });
  PumpOnce();
  m_dlg->m_reports.clear();
  source.StartDragging();
  hand.join();
  PumpOnce();
  EXPECT_TRUE(looping) << "no drag loop took the mouse within 30 s";
  EXPECT_EQ(1, m_dlg->CountReports(WM_NOTIFY, GRID_LVN_BEGINDRAG));
  EXPECT_EQ("Speech", target.GetItemText(1, 2));
  EXPECT_EQ("", source.GetItemText(3, 1));
  EXPECT_EQ(GridMouseIdle, source.GetMouseMode());
}

}  // namespace
