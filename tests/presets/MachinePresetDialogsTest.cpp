// The machine-preset manager and slot picker inside the real view, against the simulator
// over loopback, driven with real input. The dialogs are modal: a driver thread finds
// their windows and sends mouse and keys while this thread runs their loops. What the
// processor received is read from the simulator's memory and frame log.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/MVR512App.h"
#include "presets/ProgramDlg.h"
#include "grid/win/GridCtrl.h"
#include "tests/app/ModalViewFixture.h"
#include "tests/app/ViewDriver.h"
#include "tests/controls/XServer.h"

CMVR512App theApp;

namespace {

using namespace view_driver;

CGridCtrl *GridOf(HWND hDlg) { return static_cast<CGridCtrl *>(CWnd::FromHandlePermanent(GetDlgItem(hDlg, 2724))); }

// A step that failed may leave the dialog gone: the helpers then give nothing, not a crash.
POINT CellCentre(HWND hDlg, int nRow, int nCol) {
  CRect r;
  CGridCtrl *pGrid = GridOf(hDlg);
  if (!pGrid)
    return POINT{0, 0};
  pGrid->GetCellBounds(nRow, nCol, r);
  POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(GetDlgItem(hDlg, 2724), &pt);
  return pt;
}

std::string CellText(HWND hDlg, int nRow) {
  CGridCtrl *pGrid = GridOf(hDlg);
  return pGrid ? pGrid->GetItemText(nRow, 1).GetString() : "(no grid)";
}

class MachinePresetDialogsTest : public ModalViewFixture {
protected:
  MachinePresetDialogsTest() : ModalViewFixture("TK57EditorPresetTest") {}

  // Driver thread: the name prompt, its field emptied and nName typed, then OK.
  void EnterName(const char *pszName) {
    HWND h = Dialog(2726);
    ASSERT_NE(nullptr, h) << "no name prompt";
    HWND hEdit = GetDlgItem(h, 2726);
    // Keys go to the window that has the focus when they are sent: each step waits until
    // the one before it has been taken, however busy the machine.
    // A click that a window still going away took is given again.
    bool bFocused = false;
    for (int i = 0; i < 3 && !bFocused; ++i) {
      ClickAt(CentreOf(hEdit));
      bFocused = Poll([&] { return FocusOf(m_dwUi) == hEdit; }, 15000);
    }
    ASSERT_TRUE(bFocused) << "the name field never took the focus";
    Key(VK_END);
    for (int i = GetWindowTextLengthW(hEdit); i > 0; --i)
      Key(VK_BACK);
    ASSERT_TRUE(Poll([&] { return GetWindowTextLengthW(hEdit) == 0; })) << "the name field was not emptied";
    Type(pszName);
    ASSERT_TRUE(Poll([&] { return TextOf(hEdit) == pszName; })) << "the typed name never showed: " << TextOf(hEdit);
    ClickItem(h, IDOK);
    Poll([&] { return !IsWindow(h); });
  }
  // Driver thread: a click on a row's name, waited for until the grid has the focus, since
  // a key goes to the window that has the focus when it is sent.
  void ClickOnGrid(HWND hDlg, int nRow) {
    ClickAt(CellCentre(hDlg, nRow, 1));
    EXPECT_TRUE(Poll([&] { return FocusOf(m_dwUi) == GetDlgItem(hDlg, 2724); }, 30000)) << "the grid never had the focus";
  }
  // Driver thread: the popup menu a click opened is on top on the display, its loop takes
  // the keys of the dialog's thread, and its first item is lit under the pointer.
  void WaitMenuTakesKeys() {
    HWND m = nullptr;
    std::string strSeen = "no menu shown";
    const bool bTakes = Poll([&] {
      m = FindWindowW(L"#32768", nullptr);
      if (!m || !IsWindowVisible(m))
        return false;
      GUITHREADINFO gi{};
      gi.cbSize = sizeof(gi);
      if (!GetGUIThreadInfo(m_dwUi, &gi) || !(gi.flags & GUI_INMENUMODE)) {
        strSeen = "the menu shown, its loop not taking the keys";
        return false;
      }
      // The pointer goes onto the first item, and the menu must have taken that move (the
      // item lit) before any key: a move taken after the keys would light the item under
      // the pointer in place of the one the keys chose.
      HMENU hMenu = reinterpret_cast<HMENU>(SendMessageW(m, MN_GETHMENU, 0, 0));
      RECT r{};
      if (!hMenu || !GetMenuItemRect(nullptr, hMenu, 0, &r)) {
        strSeen = "the menu's first item not found";
        return false;
      }
      if (!xserver::ShownOnTopAt(m, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, &strSeen))
        return false;
      strSeen = "the pointer on the first item, the item not lit";
      return (GetMenuState(hMenu, 0, MF_BYPOSITION) & MF_HILITE) != 0;
    });
    ASSERT_TRUE(bTakes) << "the grid's popup menu never took the keys on top of the display: " << strSeen;
  }
  // Driver thread: saves under a name through the manager, by a double click on the row.
  void ManagerSave(HWND hDlg, int nRow, const char *pszName) {
    // A double click that a busy dialog took as two single clicks is given again.
    for (int i = 0; i < 3 && !FindDialogWith(m_dwUi, 2726); ++i) {
      ClickAt(CellCentre(hDlg, nRow, 1), false, true);
      Poll([&] { return FindDialogWith(m_dwUi, 2726) != nullptr; }, 10000);
    }
    EnterName(pszName);
  }
};

std::string SysKey(const char *pszType, int nPreset, int nItem) {
  char sz[40];
  snprintf(sz, sizeof(sz), "%s %02X 09 %02X 00", pszType, nPreset, nItem);
  return sz;
}

// Every line of each slot's label at least 6 pixels clear of the slot's edges.
void ExpectSlotLabelsInside(HWND hPicker) {
  for (int n = 1; n <= KTV_PRESET_COUNT; ++n) {
    HWND hSlot = GetDlgItem(hPicker, 2818 + n);
    EXPECT_LE(WidestLineIn(hSlot, TextOf(hSlot)) + 12, ClientWidthOf(hSlot)) << TextOf(hSlot);
  }
}

// The heading and the six names show whole: the last row and the name column end inside
// the grid, which needs no scroll bar.
void ExpectRowsWhole(HWND hDlg) {
  CGridCtrl *pGrid = GridOf(hDlg);
  ASSERT_NE(nullptr, pGrid);
  CRect cell, client;
  pGrid->GetCellBounds(KTV_PRESET_COUNT, 1, cell);
  pGrid->GetClientRect(&client);
  EXPECT_LT(cell.bottom, client.bottom) << "row 6 cut";
  EXPECT_LT(cell.right, client.right) << "the names cut";
  EXPECT_FALSE(pGrid->GetStyle() & (WS_VSCROLL | WS_HSCROLL)) << "a scroll bar over a grid that shows all";
  EXPECT_GE(cell.Height() + 1, TextSizeIn(pGrid->GetSafeHwnd(), "序号 Preset").cy) << "rows lower than their text";
}

bool Contains(const std::vector<std::string> &v, const std::string &s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(MachinePresetDialogsTest, ManagerSavesLoadsAndDeletesThroughItsGrid) {
  // Save as (721): a double click on row 3 asks for the name; the data go to slot 3.
  std::string cell3;
  std::vector<std::string> got = Drive(721, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Save As Machine Preset", TextOf(h));
    EXPECT_EQ("STORED 3", CellText(h, 3));
    EXPECT_EQ("a一二三四五六", CellText(h, 5)) << "the 13 bytes the processor gives";
    ExpectRowsWhole(h);
    Shot(h, "presets_manager_en.png");
    const int nEnded = TransfersEnded();
    ManagerSave(h, 3, "Stage 3");
    WaitEnabled(h, nEnded);
    cell3 = CellText(h, 3);
    Key(VK_RETURN);  // neither acts nor closes
    Key(VK_ESCAPE);
    // A click after the keys, which comes to the window's thread behind them, still finds
    // the dialog there: its grid takes the click.
    ClickAt(CellCentre(h, 4, 1));
    EXPECT_TRUE(Poll([&] { CGridCtrl *p = GridOf(h); return p && p->GetFocusCell().row == 4; }))
        << "the click after Return and Escape did not reach the grid";
    EXPECT_TRUE(IsWindowVisible(h));
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ("Stage 3", cell3);
  EXPECT_TRUE(Contains(got, SysKey("A1", 3, 0))) << "the name of slot 3";
  EXPECT_TRUE(Contains(got, "A1 03 04 0B 00")) << "the blocks of slot 3";
  EXPECT_EQ("Stage 3", DeviceName(3));
  EXPECT_EQ("Stage 3", DeviceName(0)) << "the current name";
  EXPECT_EQ("Stage 3", FieldBytes(g_PresetImage[2].szName));
  EXPECT_EQ(nullptr, g_pProgramDlg);

  // Load (720): row 2 chosen with a click, then the action button. The grid's popup
  // deletes in every mode, for the row clicked on: its last item, declined here.
  std::string askPopup;
  got = Drive(720, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    ClickAt(CellCentre(h, 2, 1));
    const int nEnded = TransfersEnded();
    ClickItem(h, 2727);
    WaitEnabled(h, nEnded);
    ClickAt(CellCentre(h, 5, 1), true);
    ASSERT_NO_FATAL_FAILURE(WaitMenuTakesKeys());
    Key(VK_UP);
    Key(VK_RETURN);
    askPopup = Answer(2);
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ("Are you delete No.5 preset?", askPopup);
  EXPECT_TRUE(Contains(got, "A2 02 04 00 00")) << "slot 2 recalled and read";
  EXPECT_EQ("STORED 2", FieldBytes(g_CurImage.szName));

  // Delete (722) with the Delete key: No keeps the name on screen, Yes blanks it.
  std::string afterNo, afterYes, askNo;
  got = Drive(722, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    ClickOnGrid(h, 4);
    Key(VK_DELETE);
    askNo = Answer(2);
    Poll([&] { return !CellText(h, 4).empty(); });
    afterNo = CellText(h, 4);
    ClickOnGrid(h, 4);
    Key(VK_DELETE);
    Answer(1);
    Poll([&] { return CellText(h, 4).empty(); });
    afterYes = CellText(h, 4) + "|";
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ("Are you delete No.4 preset?", askNo);
  EXPECT_EQ("STORED 4", afterNo);
  EXPECT_EQ("|", afterYes);
  EXPECT_EQ((std::vector<std::string>{SysKey("A1", 4, 0)}), got) << "only the blank name of slot 4";
  EXPECT_EQ("", DeviceName(4));
  EXPECT_EQ("STORED 6", DeviceName(6)) << "others untouched";
}

TEST_F(MachinePresetDialogsTest, DeletingTheCurrentPresetResetsItsNumberAndAPickerSlotTakesItsDefault) {
  g_SysBlock.cur_password_data[0] = 2;
  std::vector<std::string> got = Drive(722, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    ClickAt(CellCentre(h, 2, 1));
    ClickItem(h, 2727);
    Answer(1);
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ((std::vector<std::string>{SysKey("A1", 2, 0), SysKey("A1", 0, 52)}), got);
  EXPECT_EQ(0, g_SysBlock.cur_password_data[0]);
  EXPECT_EQ("", DeviceName(2));

  // A right click on a slot of the picker, opened with the view's load button.
  std::string ask, label;
  const HWND hView = m_pView->GetSafeHwnd();
  got = Drive(0, [&] {
    ClickItem(hView, 4703);
    HWND h = Dialog(2819);
    ASSERT_NE(nullptr, h);
    ClickItem(h, 2821, true);
    ask = Answer(1);
    Poll([&] { return TextOf(GetDlgItem(h, 2821)) == "Memory3"; });
    label = TextOf(GetDlgItem(h, 2821));
    ClickItem(h, IDOK);
  });
  EXPECT_EQ("Are you delete No.3 preset?", ask);
  EXPECT_EQ("Memory3", label);
  EXPECT_EQ((std::vector<std::string>{SysKey("A1", 3, 0)}), got);
  EXPECT_EQ("", DeviceName(3));
  EXPECT_EQ(0, g_bPresetSlotDlg);
}

// Every refusal leaves the names, the images and the processor as they were.
TEST_F(MachinePresetDialogsTest, RefusalsChangeNothing) {
  struct Case {
    const char *pszWhat;
    UINT nCommand;        // 721: manager save as; 4704: picker save; 4703: picker load
    const char *pszName;  // typed into the prompt (null: no prompt)
    const char *pszMessage;
    bool bOffline;
    bool bLocked;
  } cases[] = {
      {"empty", 721, "", "The machine preset name can not be empty!", false, false},
      {"blank", 721, "   ", "The machine preset name can not be all spaces!", false, false},
      {"duplicate", 721, "STORED 2", "Have been the same machine preset name!", false, false},
      {"too long", 721, "一二三四五六七", "Char len error!", false, false},
      {"offline", 721, "New", "Not connected to device!", true, false},
      {"picker empty", 4704, "", "Please enter the preset name!", false, false},
      {"picker duplicate", 4704, "STORED 6", "Have been the same machine preset name!", false, false},
      {"picker too long", 4704, "ab一二三四五六", "Char len error!", false, false},
      {"picker offline", 4704, nullptr, "Not connected to device!", true, false},
      {"picker locked", 4704, nullptr, "The data is encrypting!", false, true},
      {"picker load locked", 4703, nullptr, "The data is encrypting!", false, true},
  };
  DEVICE_IMAGE stored[KTV_PRESET_COUNT];
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pszWhat);
    memcpy(stored, g_PresetImage, sizeof(stored));
    const std::string curName = FieldBytes(g_CurImage.szName);
    m_pView->m_bLocked = c.bLocked ? 1 : 0;
    if (c.bOffline)
      g_bDevOnline = 0;
    std::string message, cell;
    const std::vector<std::string> got = Drive(c.nCommand, [&] {
      if (c.bLocked) {
        message = Answer();
        return;
      }
      if (c.nCommand == 721) {
        HWND h = Dialog(2724);
        ASSERT_NE(nullptr, h);
        ManagerSave(h, 1, c.pszName);
        message = Answer();
        cell = CellText(h, 1);
        ClickItem(h, IDCANCEL);
        return;
      }
      HWND h = Dialog(2819);
      ASSERT_NE(nullptr, h);
      ClickItem(h, 2819);
      if (c.pszName)
        EnterName(c.pszName);
      message = Answer();
      cell = TextOf(GetDlgItem(h, 2819));
      ClickItem(h, IDOK);
    });
    g_bDevOnline = 1;
    m_pView->m_bLocked = 0;
    EXPECT_EQ(c.pszMessage, message);
    if (!c.bLocked) {
      EXPECT_EQ(c.nCommand == 721 || !c.bOffline ? "STORED 1" : "Memory1", cell);
    }
    EXPECT_TRUE(got.empty()) << ::testing::PrintToString(got);
    EXPECT_EQ(0, memcmp(stored, g_PresetImage, sizeof(stored)));
    EXPECT_EQ(curName, FieldBytes(g_CurImage.szName));
    EXPECT_EQ("STORED 1", DeviceName(1));
  }
  // Offline, a delete from the picker is refused rather than reported done.
  g_bDevOnline = 0;
  std::string message, label;
  Drive(4703, [&] {
    HWND h = Dialog(2819);
    ASSERT_NE(nullptr, h);
    ClickItem(h, 2821, true);
    message = Answer();
    label = TextOf(GetDlgItem(h, 2821));
    ClickItem(h, IDOK);
  });
  g_bDevOnline = 1;
  EXPECT_EQ("Not connected to device!", message);
  EXPECT_EQ("Memory3", label);
  EXPECT_EQ("STORED 3", FieldBytes(g_PresetImage[2].szName));
  EXPECT_EQ(0, g_bPresetSlotDlg);
}

// Chinese names of every length up to the 13 bytes a name holds, saved from the picker
// and shown whole on its buttons and in the manager's grid.
TEST_F(MachinePresetDialogsTest, ChineseNamesOfEveryLengthAreSavedAndShownWhole) {
  g_bChinese = 1;
  m_pView->ToggleLanguage(FALSE);
  const char *names[KTV_PRESET_COUNT] = {"一", "一二", "一二三", "一二三四", "一二三四五", "一二三四五六"};
  // A name of 15 bytes, as a preset file may bring one.
  const std::string long15 = Gbk("a一二三四五六七");
  memcpy(g_PresetImage[4].szName, long15.data(), long15.size());
  std::vector<std::string> labels;
  std::string slot5Before;
  const HWND hView = m_pView->GetSafeHwnd();
  Drive(0, [&] {
    ClickItem(hView, 4704);  // the view's save button
    HWND h = Dialog(2819);
    ASSERT_NE(nullptr, h);
    slot5Before = TextOf(GetDlgItem(h, 2823));
    ExpectSlotLabelsInside(h);
    Shot(h, "presets_picker_long_name_cn.png");
    for (int n = 1; n <= KTV_PRESET_COUNT; ++n) {
      const int nEnded = TransfersEnded();
      ClickItem(h, 2818 + n);
      EnterName(names[n - 1]);
      WaitEnabled(h, nEnded);
    }
    // The thirteenth byte: six characters and a digit.
    const int nEnded = TransfersEnded();
    ClickItem(h, 2824);
    EnterName("一二三四五六7");
    WaitEnabled(h, nEnded);
    for (int n = 1; n <= KTV_PRESET_COUNT; ++n)
      labels.push_back(TextOf(GetDlgItem(h, 2818 + n)));
    ExpectSlotLabelsInside(h);
    Shot(h, "presets_picker_saved_cn.png");
    ClickItem(h, IDOK);
  });
  EXPECT_EQ("a一二三四五六\n七", slot5Before) << "15 bytes on two lines, broken between characters";
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(names[n - 1], labels[n - 1]);
    EXPECT_EQ(Gbk(names[n - 1]), DeviceName(n)) << n;
  }
  EXPECT_EQ("一二三四五六7", labels[5]);
  EXPECT_EQ(Gbk("一二三四五六7"), DeviceName(6));
  EXPECT_EQ(13u, DeviceName(6).size());
  std::vector<std::string> cells;
  Drive(720, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("加载 机器预置场景", TextOf(h));
    EXPECT_EQ("加载", TextOf(GetDlgItem(h, 2727)));
    for (int r = 1; r <= KTV_PRESET_COUNT; ++r)
      cells.push_back(CellText(h, r));
    ExpectRowsWhole(h);
    Shot(h, "presets_manager_cn.png");
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ((std::vector<std::string>{"一", "一二", "一二三", "一二三四", "一二三四五", "一二三四五六7"}), cells);
}

// The picker and the manager in both languages, looked at as pictures.
TEST_F(MachinePresetDialogsTest, PickerAndManagerInBothLanguages) {
  for (int lang = 0; lang < 2; ++lang) {
    g_bChinese = lang;
    for (UINT nCommand : {4703u, 4704u}) {
      std::string name = std::string("presets_picker_") + (nCommand == 4703 ? "load_" : "save_") + (lang ? "cn" : "en") + ".png";
      COLORREF accent = 0;
      std::string label1;
      Drive(nCommand, [&] {
        HWND h = Dialog(2819);
        ASSERT_NE(nullptr, h);
        EXPECT_TRUE(Shot(h, name.c_str()));
        HDC dc = GetDC(h);
        accent = GetPixel(dc, 100, 2);
        ReleaseDC(h, dc);
        label1 = TextOf(GetDlgItem(h, 2819));
        Key(VK_ESCAPE);  // does not close the picker
        EXPECT_TRUE(IsWindowVisible(h));
        ClickItem(h, IDOK);
      });
      EXPECT_EQ(RGB(0xea, 0x78, 0x00), accent) << name << ": the background's top bar";
      EXPECT_EQ("STORED 1", label1);
    }
    Drive(722, [&] {
      HWND h = Dialog(2724);
      ASSERT_NE(nullptr, h);
      EXPECT_EQ(lang ? "删除 机器预置场景" : "Delete Machine Preset", TextOf(h));
      EXPECT_EQ(lang ? "退出" : "Quit", TextOf(GetDlgItem(h, IDCANCEL)));
      EXPECT_EQ(std::string(lang ? "场景名" : "Preset"), GridOf(h)->GetItemText(0, 1).GetString());
      Shot(h, lang ? "presets_manager_delete_cn.png" : "presets_manager_delete_en.png");
      ClickAt(CellCentre(h, 2, 1), false, true);
      Shot(Dialog(1001), lang ? "presets_delete_question_cn.png" : "presets_delete_question_en.png");
      Answer(2);
      ClickItem(h, IDCANCEL);
    });
    Drive(721, [&] {
      HWND h = Dialog(2724);
      ASSERT_NE(nullptr, h);
      ClickAt(CellCentre(h, 2, 1), false, true);
      HWND p = Dialog(2726);
      ASSERT_NE(nullptr, p);
      EXPECT_EQ(lang ? "请输入场景名" : "Please enter the preset name", TextOf(p));
      EXPECT_EQ(lang ? "序号:2" : "No.2", TextOf(GetDlgItem(p, 2725)));
      EXPECT_EQ("STORED 2", TextOf(GetDlgItem(p, 2726)));
      Shot(p, lang ? "presets_name_prompt_cn.png" : "presets_name_prompt_en.png");
      ClickItem(p, IDCANCEL);
      Poll([&] { return !IsWindow(p); });
      ClickItem(h, IDCANCEL);
    });
  }
}

}  // namespace
