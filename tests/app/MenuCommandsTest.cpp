// The preset and system popups opened and chosen with real clicks, and the factory reset
// with its question's texts in both languages.
#include "tests/app/MenuCommandsFixture.h"

CMVR512App theApp;

namespace {

const char kLoadAllEn[] = "Load All Presets";
const char kSaveAllEn[] = "Save All Presets";

TEST_F(MenuCommandsTest, PresetPopupStatesOfflineAndOnlineThroughRealClicks) {
  ASSERT_TRUE(WaitIdle());
  int nFileDialogs = 0;
  CTestHooks::SetFileDialogAnswer([&](BOOL, CString &) {
    ++nFileDialogs;
    return FALSE;
  });
  const std::vector<ItemState> online = {{723, "Load PC Presets File(&O)", false, false},
                                         {725, "Save As PC Presets File(&S)", false, false},
                                         {0, "", false, false},
                                         {724, kLoadAllEn, false, false},
                                         {726, kSaveAllEn, false, false}};
  // Online every item works: "Load All Presets" asks for its file.
  EXPECT_EQ(online, PopupAndChoose(8801, 3));
  EXPECT_EQ(1, nFileDialogs);

  GoOffline();
  std::vector<ItemState> offline = online;
  offline[3].bDisabled = offline[4].bDisabled = true;  // disabled, drawn as usual
  // Offline the whole-device items cannot be chosen; the single-file items still work.
  struct Case { int nPos; int nDialogs; } cases[] = {{3, 0}, {4, 0}, {0, 1}, {1, 1}};
  for (const Case &c : cases) {
    nFileDialogs = 0;
    EXPECT_EQ(offline, PopupAndChoose(8801, c.nPos, c.nPos == 3 ? "preset_popup_offline_en.png" : nullptr))
        << "position " << c.nPos;
    EXPECT_EQ(c.nDialogs, nFileDialogs) << "position " << c.nPos;
  }
  // The same in Chinese: "Load All Presets" drawn as usual, chosen, and nothing follows.
  m_pView->ToggleLanguage(TRUE);
  nFileDialogs = 0;
  const size_t nMessages = CTestHooks::MessageBoxTexts().size();
  const std::vector<ItemState> chinese = PopupAndChoose(8801, 3, "preset_popup_offline_cn.png");
  m_pView->ToggleLanguage(TRUE);
  ASSERT_EQ(offline.size(), chinese.size());
  EXPECT_TRUE(chinese[3].bDisabled && !chinese[3].bGrey) << chinese[3];
  EXPECT_EQ(0, nFileDialogs);
  EXPECT_EQ(nMessages, CTestHooks::MessageBoxTexts().size()) << "offline the item says nothing";

  // While the view's lock flag is set the button only says so.
  m_pView->m_bLocked = 1;
  EXPECT_TRUE(PopupAndChoose(8801, -1).empty()) << "no popup while locked";
  EXPECT_TRUE(Saw("The data is encrypting!"));
  m_pView->m_bLocked = 0;
}

TEST_F(MenuCommandsTest, SystemPopupItemsAndTheirCommandsThroughRealClicks) {
  ASSERT_TRUE(WaitIdle());
  CString strHelpText, strHelpCaption;
  AnswerDialogs([&](CDialog *pDlg, UINT nId) -> INT_PTR {
    if (nId == 115) {
      strHelpText = WideToUtf8(std::wstring(Utf8ToWide(TextOf(::GetDlgItem(pDlg->GetSafeHwnd(), 1001)).c_str())));
      strHelpCaption = TextOf(pDlg->GetSafeHwnd()).c_str();
    }
    return IDCANCEL;
  });
  const std::vector<UINT> ids = {729, 728, 727, 730, 731, 32775};
  // Opening a popup and leaving it runs no command: the work waits for a chosen item.
  for (int nButton : {8801, 8802}) {
    const int bChineseBefore = g_bChinese;
    EXPECT_FALSE(PopupAndChoose(nButton, -1).empty());
    EXPECT_TRUE(CTestHooks::DialogIds().empty()) << nButton;
    EXPECT_EQ(bChineseBefore, g_bChinese) << nButton;
  }
  for (int round = 0; round < 2; ++round) {  // online, then offline: the same, all enabled
    for (int pos = 0; pos < static_cast<int>(ids.size()); ++pos) {
      CTestHooks::Reset();
      CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
      AnswerDialogs([&](CDialog *pDlg, UINT nId) -> INT_PTR {
        if (nId == 115) {
          strHelpText = TextOf(::GetDlgItem(pDlg->GetSafeHwnd(), 1001)).c_str();
          strHelpCaption = TextOf(pDlg->GetSafeHwnd()).c_str();
        }
        return IDCANCEL;
      });
      const int bChineseBefore = g_bChinese;
      const std::vector<ItemState> items = PopupAndChoose(8802, pos);
      ASSERT_EQ(ids.size(), items.size());
      for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i], items[i].nId);
        EXPECT_FALSE(items[i].bDisabled || items[i].bGrey) << items[i];
      }
      switch (ids[pos]) {
      case 729:
        EXPECT_TRUE(WaitFor([&] { return bChineseBefore != g_bChinese; }, 30000)) << "the language switched";
        m_pView->ToggleLanguage(TRUE);
        break;
      case 728: EXPECT_TRUE(WaitFor([&] { return Opened(1189); }, 30000)); break;
      case 727:
        EXPECT_TRUE(WaitFor([&] { return Opened(270); }, 30000));
        // Closed without an update, the dialog leaves the link as it found it.
        if (round == 0)
          EXPECT_TRUE(WaitIdle()) << "online as before the update dialog";
        else
          EXPECT_EQ(0, m_pView->m_bConnected) << "offline as before the update dialog";
        break;
      case 730:
        EXPECT_TRUE(WaitFor([&] { return Opened(115); }, 30000));
        EXPECT_STREQ("Not find help file!", strHelpText.GetString());
        EXPECT_STREQ("Help", strHelpCaption.GetString());
        break;
      case 731: EXPECT_TRUE(WaitFor([&] { return Opened(269); }, 30000)); break;
      case 32775: EXPECT_TRUE(WaitFor([&] { return Opened(1276); }, 30000)); break;
      }
    }
    if (round == 0)
      GoOffline();
  }

  // In Chinese the help message is the Chinese one.
  g_bChinese = 1;
  m_pView->SendMessage(WM_COMMAND, 730, 0);
  EXPECT_STREQ("没有发现帮助文件!", strHelpText.GetString());
  EXPECT_STREQ("帮助", strHelpCaption.GetString());
  g_bChinese = 0;
}

TEST_F(MenuCommandsTest, FactoryResetOnlineOfflineAndCancelled) {
  ASSERT_TRUE(WaitIdle());
  const int kMark = CSimDevice::SYS_DATA + 4;
  const BYTE byFactory = DeviceSystem(kMark);
  SetDeviceSystem(kMark, static_cast<BYTE>(byFactory ^ 0x5A));

  // Cancelled: nothing reaches the processor.
  INT_PTR answer = IDCANCEL;
  AnswerDialogs([&](CDialog *, UINT nId) -> INT_PTR { return nId == 1276 ? answer : IDCANCEL; });
  m_pView->SendMessage(WM_COMMAND, 32775, 0);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(byFactory ^ 0x5A, DeviceSystem(kMark));

  // OK online: the processor is back at its factory settings, no message; the program
  // reads it again.
  answer = IDOK;
  m_pView->SendMessage(WM_COMMAND, 32775, 0);
  ASSERT_TRUE(WaitFor([&] { return DeviceSystem(kMark) == byFactory; }, 30000));
  EXPECT_FALSE(Saw("No connection can be opened"));
  ASSERT_TRUE(WaitIdle());

  // OK offline: nothing is queued, and the message says why.
  SetDeviceSystem(kMark, static_cast<BYTE>(byFactory ^ 0x5A));
  GoOffline();
  m_pView->SendMessage(WM_COMMAND, 32775, 0);
  EXPECT_TRUE(WaitFor([&] { return Saw("No connection can be opened"); }, 30000, "the message of no connection"));
  EXPECT_EQ(byFactory ^ 0x5A, DeviceSystem(kMark));
}

// The explanation of the factory-reset question fills its lines evenly: its text on one
// line is at least 0.8 of the width its wrapped lines take in the box, so no word is left
// on a line of its own. Its lines fit the box, and the box lies inside the dialog above
// the buttons.
void ExpectExplanationEven(HWND hDlg, const char *pszLanguage) {
  HWND hText = GetDlgItem(hDlg, 2884);
  RECT box, client, ok;
  GetWindowRect(hText, &box);
  GetWindowRect(GetDlgItem(hDlg, IDOK), &ok);
  MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT *>(&box), 2);
  MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT *>(&ok), 2);
  GetClientRect(hDlg, &client);
  wchar_t text[256] = {};
  const int n = GetWindowTextW(hText, text, 256);
  HDC hdc = GetDC(hText);
  HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageW(hText, WM_GETFONT, 0, 0)));
  RECT wrapped = {0, 0, box.right - box.left, 0}, line = {0, 0, 0, 0};
  DrawTextW(hdc, text, n, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  DrawTextW(hdc, text, n, &line, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(hdc, hOld);
  ReleaseDC(hText, hdc);
  const int nLines = (wrapped.bottom + line.bottom - 1) / line.bottom;
  const double dFill = static_cast<double>(line.right) / (nLines * (box.right - box.left));
  printf("%s: explanation %d px on one line, %d line(s) in a box %ld x %ld: fill %.2f\n", pszLanguage,
         static_cast<int>(line.right), nLines, box.right - box.left, box.bottom - box.top, dFill);
  EXPECT_GE(dFill, 0.8) << pszLanguage << ": a line of the explanation stands nearly empty";
  EXPECT_LE(wrapped.bottom, box.bottom - box.top) << pszLanguage;
  EXPECT_TRUE(box.left >= 0 && box.right <= client.right && box.bottom <= ok.top) << pszLanguage;
}

// The confirmation in both languages, as the user sees it; Quit by a real click.
TEST_F(MenuCommandsTest, FactoryResetDialogTextsInBothLanguages) {
  ASSERT_TRUE(WaitIdle());
  const DWORD dwUi = GetCurrentThreadId();
  struct Lang { int bChinese; const char *pszShot; std::vector<std::string> texts; } langs[] = {
      {0, "factory_reset_en.bmp", {"Restore factory settings", "Warning! ", "   This operation will restore factory Settings", "OK", "Quit"}},
      {1, "factory_reset_cn.bmp", {"恢复出厂设置", "警告!", "   该操作将引起设备重启并恢复到出厂时的状态", "确定", "取消"}},
  };
  const int kMark = CSimDevice::SYS_DATA + 4;
  const BYTE byBefore = static_cast<BYTE>(DeviceSystem(kMark) ^ 0x33);
  SetDeviceSystem(kMark, byBefore);
  for (const Lang &l : langs) {
    g_bChinese = l.bChinese;
    std::vector<std::string> seen;
    WindowDriver driver(FindDialog{dwUi, 2885}, [&](HWND h) {
      seen = {TextOf(h), TextOf(GetDlgItem(h, 2885)), TextOf(GetDlgItem(h, 2884)), TextOf(GetDlgItem(h, 1)),
              TextOf(GetDlgItem(h, 2))};
      ExpectExplanationEven(h, l.bChinese ? "Chinese" : "English");
      SaveWindowShot(h, l.pszShot);
      ClickNow(GetDlgItem(h, 2));
    });
    m_pView->SendMessage(WM_COMMAND, 32775, 0);
    driver.Join();
    EXPECT_EQ(l.texts, seen);
  }
  g_bChinese = 0;
  ASSERT_TRUE(WaitQuiet());  // what the answers sent has gone out
  EXPECT_EQ(byBefore, DeviceSystem(kMark)) << "Quit sends nothing";
}

}  // namespace
