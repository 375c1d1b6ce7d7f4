// The connection choice, the channel-pair question, the link-group choice and the
// parameter-value list, each opened through its opener on the real view and worked
// with real input; pictures of each in both languages go to the screenshots folder.
#include "tests/legacy/LegacyViewTest.h"

#include <commctrl.h>

#include "framework/win/TestHooks.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/PrivateMessages.h"
#include "controls/BitButton.h"
#include "app/ShellResources.h"
#include "legacy/Adv_Seting.h"
#include "legacy/DataViewDlg.h"
#include "legacy/ParameterTable.h"
#include "model/InputModes.h"
#include "model/SpeakerAssign.h"
#include "tests/app/KeyLog.h"
#include "tests/controls/XServer.h"

CMVR512App theApp;

namespace legacy_test {
namespace {

COM_PORT_ENTRY Port(const char *pszName, BOOL bUsb) {
  COM_PORT_ENTRY e;
  e.strPortName = pszName;
  e.bUsb = bUsb;
  return e;
}

std::string ComboText(HWND hCombo) {
  const int n = static_cast<int>(SendMessageW(hCombo, CB_GETCURSEL, 0, 0));
  wchar_t w[256] = {};
  if (n >= 0) SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(w));
  return WideToUtf8(w).GetString();
}

bool Checked(HWND hDlg, int nId) { return SendMessageW(GetDlgItem(hDlg, nId), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Each link choice shows its whole text beside its circle, and the port list, clear of
// them, its whole port name beside its arrow.
void ExpectConnectTextsWhole(HWND h) {
  HWND hCombo = GetDlgItem(h, 1896);
  for (int nId : {1798, 1799, 1888}) {
    HWND hRadio = GetDlgItem(h, nId);
    EXPECT_LE(TextWidthIn(hRadio, TextOf(hRadio)) + GetSystemMetrics(SM_CXMENUCHECK) + 4, ClientWidthOf(hRadio))
        << TextOf(hRadio);
    EXPECT_FALSE(Overlap(hRadio, hCombo)) << TextOf(hRadio);
  }
  EXPECT_LE(TextWidthIn(hCombo, ComboText(hCombo)) + GetSystemMetrics(SM_CXVSCROLL) + 6, ClientWidthOf(hCombo))
      << ComboText(hCombo);
}

class LegacyDialogsTest : public LegacyViewTest {
 protected:
  void SetUp() override {
    LegacyViewTest::SetUp();
    m_nLinkWas = g_nLinkType;
  }
  void TearDown() override {
    LinkState().ChooseLinkType(m_nLinkWas);
    CTestHooks::Reset();
    LegacyViewTest::TearDown();
  }
  // The window with the keyboard focus on the window's thread.
  HWND Focused() {
    GUITHREADINFO gi{};
    gi.cbSize = sizeof(gi);
    GetGUIThreadInfo(m_dwUi, &gi);
    return gi.hwndFocus;
  }
  // The connection dialog over the given ports; the I/O thread rests meanwhile, as the
  // dialog rewrites the link type it runs on.
  void Connect(const std::vector<COM_PORT_ENTRY> &ports, int nLinkType, const std::function<void(HWND)> &script) {
    m_pView->m_fnEnumComPorts = [ports](COM_PORT_LIST &list) {
      for (COM_PORT_ENTRY e : ports) list.Add(e);
    };
    m_pView->SuspendIoThread();
    LinkState().ChooseLinkType(nLinkType);
    DriveOpener([&] { m_nResult = static_cast<int>(m_pView->ShowConnectDialog()); }, [&] {
      HWND h = Dialog(1896);
      ASSERT_NE(nullptr, h);
      script(h);
    });
    m_nChosenType = g_nLinkType;
    LinkState().ChooseLinkType(m_nLinkWas);
    m_pView->ResumeIoThread();
  }
  int m_nLinkWas = 0;
  int m_nResult = 0;
  int m_nChosenType = 0;
};

TEST_F(LegacyDialogsTest, ConnectionDialogChoosesTheLinkAndThePort) {
  const std::vector<COM_PORT_ENTRY> ports = {Port("Communications Port (COM1)", FALSE),
                                             Port("USB-SERIAL CH340 (COM7)", TRUE), Port("", FALSE),
                                             Port("Bluetooth Link (COM9)", FALSE)};
  // Opened as a serial link: COM checked, list enabled, the USB serial port offered.
  Connect(ports, KTV_LINK_SERIAL, [&](HWND h) {
    EXPECT_EQ("Link", TextOf(h));
    EXPECT_TRUE(Checked(h, 1888));
    HWND hCombo = GetDlgItem(h, 1896);
    EXPECT_TRUE(IsWindowEnabled(hCombo));
    EXPECT_EQ(3, SendMessageW(hCombo, CB_GETCOUNT, 0, 0)) << "the port without a name is left out";
    EXPECT_EQ("USB-SERIAL CH340 (COM7)", ComboText(hCombo));
    ExpectConnectTextsWhole(h);
    Shot(h, "connect_en.png");
    ClickItem(h, 1798);
    EXPECT_TRUE(Poll([&] { return Checked(h, 1798); }));
    EXPECT_FALSE(IsWindowEnabled(hCombo)) << "USB needs no port";
    ClickItem(h, 1888);
    EXPECT_TRUE(Poll([&] { return IsWindowEnabled(hCombo) != FALSE; }));
    ClickItem(h, 1896);  // opens the list; the last item taken with the keyboard
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_TRUE(Poll([&] { return ComboText(hCombo) == "Bluetooth Link (COM9)"; })) << ComboText(hCombo);
    ClickItem(h, IDOK);
  });
  EXPECT_EQ(IDOK, m_nResult);
  EXPECT_EQ(KTV_LINK_SERIAL, m_nChosenType);
  EXPECT_EQ(1, g_bLinkTypeSame);
  EXPECT_STREQ("Bluetooth Link (COM9)", m_pView->m_strComPort.GetString());

  // The remembered port is offered again; USB chosen instead: a change of link type.
  Connect(ports, KTV_LINK_USB, [&](HWND h) {
    EXPECT_TRUE(Checked(h, 1798));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, 1896)));
    EXPECT_EQ("Bluetooth Link (COM9)", ComboText(GetDlgItem(h, 1896)));
    ClickItem(h, 1799);
    ClickItem(h, IDOK);
  });
  EXPECT_EQ(KTV_LINK_NET, m_nChosenType);
  EXPECT_EQ(0, g_bLinkTypeSame);

  // The remembered port has gone and no port is on USB: the first item.
  Connect({Port("Communications Port (COM1)", FALSE), Port("Communications Port (COM2)", FALSE)}, KTV_LINK_SERIAL,
          [&](HWND h) {
            EXPECT_EQ("Communications Port (COM1)", ComboText(GetDlgItem(h, 1896)));
            ClickItem(h, IDOK);
          });
  EXPECT_STREQ("Communications Port (COM1)", m_pView->m_strComPort.GetString());

  // No port at all: "NULL". Cancel (the close box) changes nothing.
  g_bChinese = 1;
  Connect({}, KTV_LINK_NET, [&](HWND h) {
    EXPECT_EQ("联机", TextOf(h));
    EXPECT_EQ("使用WIFI无线连接到设备", TextOf(GetDlgItem(h, 1799)));
    EXPECT_EQ("NULL", ComboText(GetDlgItem(h, 1896)));
    EXPECT_TRUE(Checked(h, 1799));
    ExpectConnectTextsWhole(h);
    Shot(h, "connect_cn.png");
    ClickItem(h, 1888);
    PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    Poll([&] { return !IsWindow(h); });
  });
  EXPECT_EQ(IDCANCEL, m_nResult);
  EXPECT_EQ(KTV_LINK_NET, m_nChosenType);
  EXPECT_STREQ("Communications Port (COM1)", m_pView->m_strComPort.GetString());
}

// Driver thread: a click through the display at the centre of control nId, which must be
// where the display shows the dialog on top; a click that would land elsewhere is not sent.
void ClickShown(HWND hDlg, int nId) {
  std::string strWhy;
  HWND h = GetDlgItem(hDlg, nId);
  EXPECT_TRUE(xserver::ClickOn(h, xserver::CentreOf(h), &strWhy)) << "control " << nId << ": " << strWhy;
}

TEST_F(LegacyDialogsTest, ChannelPairQuestionAnswersWhoseDataApply) {
  int nAnswer = -2;
  DriveOpener([&] { nAnswer = m_pView->AskChannelLinkSource(0); }, [&] {
    HWND h = Dialog(2259);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Linking of CH1 and CH2 channel", TextOf(h));
    EXPECT_EQ("CH1 be applied?", TextOf(GetDlgItem(h, 2259)));
    EXPECT_EQ("CH2 be applied? ", TextOf(GetDlgItem(h, 2258)));
    Shot(h, "channel_pair_en.png");
    ClickShown(h, IDOK);  // untouched: the first channel
  });
  EXPECT_EQ(0, nAnswer);

  DriveOpener([&] { nAnswer = m_pView->AskChannelLinkSource(2); }, [&] {
    HWND h = Dialog(2259);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("CH6 be applied? ", TextOf(GetDlgItem(h, 2258)));
    ClickShown(h, 2258);
    ClickShown(h, IDOK);
  });
  EXPECT_EQ(1, nAnswer);

  // A pair the dialog does not know keeps the template's texts; Cancel answers nothing.
  g_bChinese = 1;
  DriveOpener([&] { nAnswer = m_pView->AskChannelLinkSource(3); }, [&] {
    HWND h = Dialog(2259);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Link", TextOf(h));
    EXPECT_EQ("", TextOf(GetDlgItem(h, 2259)));
    EXPECT_EQ("", TextOf(GetDlgItem(h, 2258)));
    Shot(h, "channel_pair_cn.png");
    ClickShown(h, 2258);
    ClickShown(h, IDCANCEL);
  });
  EXPECT_EQ(-1, nAnswer);
}

TEST_F(LegacyDialogsTest, GroupChoiceOffersOnlyTheEnabledGroups) {
  int nGroup = -1;
  const BOOL enable[4] = {TRUE, FALSE, TRUE, TRUE};
  DriveOpener([&] { nGroup = m_pView->AskLinkGroup(enable); }, [&] {
    HWND h = Dialog(2834);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Join Group", TextOf(h));
    EXPECT_EQ("Please select the group you want to join:", TextOf(GetDlgItem(h, 2834)));
    Shot(h, "group_en.png");
    // Group 2 is disabled: its click chooses nothing, and the dialog takes the next one.
    ClickShown(h, 2820);
    ClickShown(h, 2821);
  });
  EXPECT_EQ(3, nGroup);

  g_bChinese = 1;
  const BOOL only4[4] = {FALSE, FALSE, FALSE, TRUE};
  DriveOpener([&] { nGroup = m_pView->AskLinkGroup(only4); }, [&] {
    HWND h = Dialog(2834);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("加入联调组", TextOf(h));
    Shot(h, "group_cn.png");
    ClickShown(h, IDOK);
  });
  EXPECT_EQ(4, nGroup);

  const BOOL none[4] = {FALSE, FALSE, FALSE, FALSE};
  DriveOpener([&] { nGroup = m_pView->AskLinkGroup(none); }, [&] {
    HWND h = Dialog(2834);
    ASSERT_NE(nullptr, h);
    // The default button is disabled: Enter chooses nothing, and Escape then cancels.
    xserver::Key("Return");
    xserver::Key("Escape");
    Poll([&] { return !IsWindow(h); });
  });
  EXPECT_EQ(0, nGroup);
}

std::string Cell(HWND hList, int nRow, int nCol) {
  wchar_t w[256] = {};
  LVITEMW item{};
  item.iSubItem = nCol;
  item.pszText = w;
  item.cchTextMax = 256;
  SendMessageW(hList, LVM_GETITEMTEXTW, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
  return WideToUtf8(w).GetString();
}

// A spreadsheet driver listed in the prefix while it lives: the export looks for no more
// than its name.
struct ListedSpreadsheetDriver {
  static constexpr const wchar_t *kList = L"Software\\ODBC\\ODBCINST.INI\\ODBC Drivers";
  static constexpr const wchar_t *kName = L"Listed Excel Test";
  ListedSpreadsheetDriver() {
    HKEY hKey = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kList, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
      return;
    const wchar_t szValue[] = L"Installed";
    RegSetValueExW(hKey, kName, 0, REG_SZ, reinterpret_cast<const BYTE *>(szValue), sizeof(szValue));
    RegCloseKey(hKey);
  }
  ~ListedSpreadsheetDriver() {
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kList, 0, KEY_SET_VALUE, &hKey) != ERROR_SUCCESS)
      return;
    RegDeleteValueW(hKey, kName);
    RegCloseKey(hKey);
  }
};

TEST_F(LegacyDialogsTest, ParameterListShowsEveryChannelsValues) {
  // The output test registers one in the prefix while it runs; one left there would make
  // the first export below ask for a file, as it should.
  ASSERT_TRUE(CDataViewDlg::FindExcelDriver().IsEmpty())
      << "the prefix holds a spreadsheet driver: " << CDataViewDlg::FindExcelDriver().GetString();
  int nFileDialogs = 0;
  std::string askedIn;  // the editor modes the export asked for a file in
  CTestHooks::SetFileDialogAnswer([&](BOOL, CString &) {
    ++nFileDialogs;
    askedIn += " " + std::to_string(g_nEditMode);
    return FALSE;
  });
  const std::string level1 = m_pView->m_pKtvData->GetOutput(0)->FormatLevelText().GetString();
  const std::string micOn = m_pView->m_pKtvData->GetMic(0)->FormatOnText().GetString();
  const std::string level12 = m_pView->m_pKtvData->GetOutput(11)->FormatLevelText().GetString();
  DriveOpener([&] { m_pView->ShowParameterList(); }, [&] {
    HWND h = Dialog(1367);
    ASSERT_NE(nullptr, h);
    HWND hList = GetDlgItem(h, 1367);
    EXPECT_EQ("Report", TextOf(h));
    EXPECT_EQ("Print", TextOf(GetDlgItem(h, 1366)));
    EXPECT_EQ(ParameterTable::ROW_COUNT, SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    HWND hHeader = reinterpret_cast<HWND>(SendMessageW(hList, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(19, SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0));
    EXPECT_EQ("EQ1 Q", Cell(hList, 4, 0));
    // Each output's level beside "Gain", output 12's in the last column.
    EXPECT_EQ("Gain", Cell(hList, 68, 0));
    EXPECT_EQ(level1, Cell(hList, 68, 7));
    EXPECT_EQ(level12, Cell(hList, 68, 18));
    EXPECT_EQ("Mute", Cell(hList, 73, 0));
    EXPECT_EQ(micOn, Cell(hList, 73, 1));
    Shot(h, "parameter_list_en.png");
    // Export: without a spreadsheet driver nothing is asked or written. With one it asks
    // for the file (cancelled here) in editor mode 1; in a mode other than 1 or 2 the button
    // does nothing at all. Each click is known handled once a click on the list after it
    // has taken the focus there.
    HWND hExport = GetDlgItem(h, 1369);
    const auto exportClickHandled = [&] {
      ClickItem(h, 1369);
      EXPECT_TRUE(Poll([&] { return Focused() == hExport; })) << "the export button never took the click";
      ClickItem(h, 1367);
      EXPECT_TRUE(Poll([&] { return Focused() == hList; })) << "the list never took the click after the export";
    };
    exportClickHandled();
    EXPECT_EQ(0, nFileDialogs) << "asked for a file with no driver";
    {
      ListedSpreadsheetDriver driver;
      EXPECT_EQ("Listed Excel Test", std::string(CDataViewDlg::FindExcelDriver().GetString()));
      exportClickHandled();
      g_nEditMode = 3;
      exportClickHandled();
      g_nEditMode = 1;
    }
    EXPECT_TRUE(CDataViewDlg::FindExcelDriver().IsEmpty()) << "the driver listed for the test is still there";
    EXPECT_TRUE(IsWindowVisible(h));
    ClickItem(h, IDCANCEL);
    PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    Poll([&] { return !IsWindow(h); });
  });
  EXPECT_EQ(" 1", askedIn) << "the editor modes the export asked for a file in";

  g_bChinese = 1;
  DriveOpener([&] { m_pView->ShowParameterList(); }, [&] {
    HWND h = Dialog(1367);
    ASSERT_NE(nullptr, h);
    HWND hList = GetDlgItem(h, 1367);
    EXPECT_EQ("参数值显示", TextOf(h));
    EXPECT_EQ("导出Excel", TextOf(GetDlgItem(h, 1369)));
    EXPECT_EQ("均衡3宽度", Cell(hList, 15, 0));
    EXPECT_EQ("增益", Cell(hList, 68, 0));
    Shot(h, "parameter_list_cn.png");
    PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    Poll([&] { return !IsWindow(h); });
  });
}

}  // namespace
}  // namespace legacy_test

namespace legacy_test {
namespace {

bool Shown(HWND h, int nId) { return IsWindowVisible(GetDlgItem(h, nId)) != FALSE; }
bool ButtonChecked(HWND h, int nId) {
  CBitButton *p = static_cast<CBitButton *>(CWnd::FromHandlePermanent(GetDlgItem(h, nId)));
  return p && p->GetCheck();
}
bool HasPreset(const std::vector<std::string> &keys, const char *pszPreset) {
  for (const std::string &k : keys)
    if (k.size() > 5 && k.compare(3, 2, pszPreset) == 0) return true;
  return false;
}

// Closes the panel with its close button. A language switch re-skins the panel while the
// click may already be on its way, and a busy machine lets it miss: it is given again.
void ClosePanel(HWND h) {
  for (int nTry = 0; nTry < 3 && IsWindow(h); ++nTry) {
    ClickItem(h, 2821);
    Poll([&] { return !IsWindow(h); }, 10000);
  }
}

class QuickSettingsTest : public LegacyDialogsTest {};

TEST_F(QuickSettingsTest, PanelRecallsPresetsAndFollowsTheView) {
  BOOL bUnlocked = TRUE;
  std::vector<std::string> got = DriveOpener([&] { bUnlocked = m_pView->ShowQuickSettings(); }, [&] {
    HWND h = Dialog(2835);
    ASSERT_NE(nullptr, h);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(325, r.right - r.left);
    EXPECT_EQ(620, r.bottom - r.top);
    EXPECT_EQ(std::string(g_strSetDlgTitle.GetString()), TextOf(h));
    EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    // It opens on the main page.
    EXPECT_TRUE(Shown(h, 2833) && Shown(h, 2832) && Shown(h, 2835));
    EXPECT_FALSE(Shown(h, 2822) || Shown(h, 2827) || Shown(h, 2834));
    EXPECT_FALSE(ButtonChecked(h, 2835)) << "English: the button offers Chinese";
    Shot(h, "quick_main_en.png");
    ClickItem(h, 2833);
    // The dialog's thread takes the click when it can: the page change is waited for.
    EXPECT_TRUE(Poll([&] { return Shown(h, 2822) && Shown(h, 2827) && Shown(h, 2834); }))
        << "the modes page never showed";
    EXPECT_TRUE(Poll([&] { return !Shown(h, 2833); })) << "the main page stayed";
    // Until a preset is recalled or reported the panel claims none as current.
    for (int nId = 2822; nId <= 2827; ++nId) EXPECT_FALSE(ButtonChecked(h, nId)) << nId;
    Shot(h, "quick_modes_en.png");
    const int nEnded = TransfersEnded();
    ClickItem(h, 2823);  // mode 2: the processor recalls stored preset 2
    WaitEnabled(h, nEnded);
    Poll([&] { return !g_bBusy && g_bDevOnline; }, 20000);
    EXPECT_TRUE(ButtonChecked(h, 2823));
    // The view's messages, as the panel would take them.
    SendMessageW(h, WM_PRESET_RECEIVED, 0, 0);
    SendMessageW(h, WM_PRESET_RECEIVED, 11, 0);
    EXPECT_TRUE(ButtonChecked(h, 2823));
    SendMessageW(h, WM_PRESET_RECEIVED, 7, 0);  // the processor holds presets 1 to 6
    EXPECT_TRUE(ButtonChecked(h, 2823));
    SendMessageW(h, WM_PRESET_RECEIVED, 6, 0);
    EXPECT_FALSE(ButtonChecked(h, 2823));
    EXPECT_TRUE(ButtonChecked(h, 2827));
    SendMessageW(h, WM_LINK_FAILED, 0, 0);
    EXPECT_FALSE(ButtonChecked(h, 2827));
    EXPECT_FALSE(ButtonChecked(h, 2819));
    ClickItem(h, 2834);
    EXPECT_TRUE(Poll([&] { return Shown(h, 2833); })) << "back on the main page";
    ClickItem(h, 2835);  // to Chinese: the panel and the view
    EXPECT_TRUE(Poll([&] { return g_bChinese == 1; })) << "switched to Chinese";
    EXPECT_TRUE(ButtonChecked(h, 2835));
    Shot(h, "quick_main_cn.png");
    ClickItem(h, 2832);  // the password, closed with its own button: the panel stays
    HWND hPw = Dialog(2818);
    ASSERT_NE(nullptr, hPw);
    Shot(hPw, "quick_password_cn.png");
    ClickItem(hPw, 2819);
    Poll([&] { return !IsWindow(hPw); });
    EXPECT_TRUE(IsWindowVisible(h));
    ClickItem(h, 2833);
    Shot(h, "quick_modes_cn.png");
    ClickItem(h, 2834);
    EXPECT_TRUE(Poll([&] { return Shown(h, 2833); })) << "back on the main page";
    ClickItem(h, 2835);
    EXPECT_TRUE(Poll([&] { return g_bChinese == 0; })) << "switched back to English";
    ClosePanel(h);
  });
  EXPECT_FALSE(bUnlocked) << "closed without the password";
  EXPECT_TRUE(HasPreset(got, "02")) << "no request for preset 2";
}

TEST_F(QuickSettingsTest, SettingsPasswordUnlocksAndStaysOutOfMessages) {
  std::vector<CString> messages;
  CTestHooks::SetMessageBoxAnswer([&](const CString &text, UINT) {
    messages.push_back(text);
    return IDOK;
  });
  BOOL bUnlocked = FALSE;
  DriveOpener([&] { bUnlocked = m_pView->ShowQuickSettings(); }, [&] {
    HWND h = Dialog(2835);
    ASSERT_NE(nullptr, h);
    ClickItem(h, 2832);
    HWND hPw = Dialog(2818);
    ASSERT_NE(nullptr, hPw);
    Shot(hPw, "quick_password_en.png");
    HWND hEdit = GetDlgItem(hPw, 2818);
    Type("RQ3507");  // the right letters in the wrong case
    ClickItem(hPw, IDOK);
    EXPECT_TRUE(IsWindowVisible(hPw)) << "a wrong password keeps the dialog";
    Key(VK_ESCAPE);  // Escape does not cancel
    EXPECT_TRUE(IsWindowVisible(hPw));
    ClickAt(CentreOf(hEdit));
    Key(VK_END);
    for (int i = 0; i < 8; ++i) Key(VK_BACK);
    Type("rq3507!x");  // "!" is refused, "x" is a seventh character
    EXPECT_EQ(6, GetWindowTextLengthW(hEdit));
    Key(VK_RETURN);
    Poll([&] { return !IsWindow(hPw) && !IsWindow(h); });
  });
  EXPECT_TRUE(bUnlocked);
  ASSERT_EQ(1u, messages.size());
  EXPECT_STREQ("Password error!", messages[0].GetString());
  for (const CString &m : messages) {
    EXPECT_EQ(-1, m.Find(g_strSetPassword)) << "the password shows in a message";
    EXPECT_EQ(-1, m.Find("RQ3507")) << "the typed text shows in a message";
  }
}

// Enter on the "Password error!" box, through the display's keyboard: its press closes
// the box, and the key held on (a repeat, then its release) reaches the password dialog
// underneath, where Enter in the edit runs its OK: it must press nothing there. The repeat
// is given as the next press of the held key after the box has gone, and each step is
// seen taken by a different key whose effect shows in the edit. A fresh Enter then acts
// as always, and a box closed with a click is not shown again.
TEST_F(QuickSettingsTest, EnterThatClosesThePasswordErrorActsOnce) {
  std::vector<CString> messages;
  CTestHooks::SetMessageBoxAnswer([&](const CString &text, UINT) {
    messages.push_back(text);
    return 0;  // the real box, on the screen
  });
  KeyLog log;
  std::string strWhy, strAfterRepeat, strAfterRelease, strAfterClick;
  bool bBoxShown = false, bBoxClosed = false, bFreshEnterShowsIt = false;
  DriveOpener([&] { m_pView->ShowQuickSettings(); }, [&] {
    HWND h = Dialog(2835);
    ASSERT_NE(nullptr, h);
    ClickItem(h, 2832);
    HWND hPw = Dialog(2818), hBox = nullptr;
    ASSERT_NE(nullptr, hPw);
    HWND hEdit = GetDlgItem(hPw, 2818), hOk = GetDlgItem(hPw, IDOK);
    // A box over the dialog: a shown window that the dialog owns.
    const auto boxShown = [&] {
      return finder::FirstWindow(finder::OfThread(m_dwUi),
                                 [&](HWND hw) { return IsWindowVisible(hw) && GetWindow(hw, GW_OWNER) == hPw; });
    };
    const auto edit = [&] { return TextOf(hEdit); };
    // Waits until the edit holds strWanted or a box is shown; says which.
    const auto typedOrBox = [&](const std::string &strWanted, std::string *pSeen) {
      Poll([&] { return edit() == strWanted || boxShown(); }, 60000);
      *pSeen = boxShown() ? "a box" : edit();
    };
    // Closes the box on the screen with a click on its OK; false when none was there.
    const auto clickBoxAway = [&] {
      HWND hShown = boxShown();
      if (!hShown)
        return false;
      HWND hBoxOk = GetDlgItem(hShown, IDOK);
      xserver::ClickOn(hBoxOk, xserver::CentreOf(hBoxOk), &strWhy);
      Poll([&] { return !IsWindow(hShown) || !IsWindowVisible(hShown); }, 10000);
      return true;
    };
    ASSERT_TRUE(xserver::ClickOn(hEdit, xserver::CentreOf(hEdit), &strWhy)) << strWhy;
    xserver::Xdo("type x");
    Poll([&] { return edit() == "x"; });
    // A wrong password: the box, opened with a click so that no key is down under it.
    ASSERT_TRUE(xserver::ClickOn(hOk, xserver::CentreOf(hOk), &strWhy)) << strWhy;
    bBoxShown = Poll([&] { return (hBox = boxShown()) != nullptr; }) &&
                xserver::WaitShownOnTopAt(hBox, xserver::CentreOf(hBox), &strWhy);
    if (bBoxShown) {
      xserver::Xdo("keydown Return");
      bBoxClosed = Poll([&] { return !IsWindow(hBox) || !IsWindowVisible(hBox); });
      view_driver::KeyRepeat(VK_RETURN);  // the held key's next press
      xserver::Xdo("type 7");
      typedOrBox("x7", &strAfterRepeat);
      xserver::Xdo("keyup Return");
      xserver::Xdo("type 8");
      typedOrBox("x78", &strAfterRelease);
      if (!boxShown()) {
        xserver::Key("Return");
        bFreshEnterShowsIt = Poll([&] { return boxShown() != nullptr; });
        clickBoxAway();
        xserver::Xdo("type 9");
        typedOrBox("x789", &strAfterClick);
      }
      for (int i = 0; i < 5 && clickBoxAway(); ++i) {
      }
    }
    ClickItem(hPw, 2819);
    Poll([&] { return !IsWindow(hPw); });
    ClosePanel(h);
  });
  ASSERT_TRUE(bBoxShown) << "the message on top of the display: " << strWhy;
  EXPECT_TRUE(bBoxClosed) << "Enter closed the message";
  EXPECT_EQ("x7", strAfterRepeat) << "the held Enter's next press acted on the dialog; keys taken:" << log.Text();
  EXPECT_EQ("x78", strAfterRelease) << "the held Enter's release acted on the dialog; keys taken:" << log.Text();
  EXPECT_TRUE(bFreshEnterShowsIt) << "a fresh Enter in the edit; keys taken:" << log.Text();
  EXPECT_EQ("x789", strAfterClick) << "the box closed with a click came back; keys taken:" << log.Text();
  EXPECT_EQ(2u, messages.size()) << "the message shown by the click and by the fresh Enter only; keys taken:"
                                 << log.Text();
}

// Buttons 2828 to 2831 would recall presets 7 to 10, which the processor does not hold:
// they never show, and their commands send nothing (no mute, no read).
TEST_F(QuickSettingsTest, ModesBeyondTheProcessorsPresetsAreRefused) {
  const std::vector<std::string> got = DriveOpener([&] { m_pView->ShowQuickSettings(); }, [&] {
    HWND h = Dialog(2835);
    ASSERT_NE(nullptr, h);
    for (int id = 2828; id <= 2831; ++id) EXPECT_FALSE(Shown(h, id)) << id << " on the first page";
    ClickItem(h, 2833);
    EXPECT_TRUE(Poll([&] { return Shown(h, 2827); })) << "the second page";
    for (int id = 2828; id <= 2831; ++id) EXPECT_FALSE(Shown(h, id)) << id << " on the second page";
    for (int id = 2828; id <= 2831; ++id) {
      SendMessageW(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, id)));
      EXPECT_FALSE(ButtonChecked(h, id)) << id;
    }
    EXPECT_FALSE(g_bBusy);
    ClosePanel(h);
  });
  EXPECT_TRUE(got.empty()) << got.size() << " frames, the first " << got.front();
}

TEST_F(QuickSettingsTest, ModesNeedTheLink) {
  std::vector<CString> messages;
  CTestHooks::SetMessageBoxAnswer([&](const CString &text, UINT) {
    messages.push_back(text);
    return IDOK;
  });
  DriveOpener([&] { m_pView->ShowQuickSettings(); }, [&] {
    HWND h = Dialog(2835);
    ASSERT_NE(nullptr, h);
    ClickItem(h, 2819);  // disconnects
    Poll([&] { return !m_pView->m_bConnected; });
    EXPECT_FALSE(ButtonChecked(h, 2819));
    ClickItem(h, 2833);
    ClickItem(h, 2822);
    EXPECT_FALSE(ButtonChecked(h, 2822));
    ClosePanel(h);
  });
  ASSERT_FALSE(messages.empty());
  EXPECT_STREQ("Connection failure!", messages.back().GetString());
}

}  // namespace
}  // namespace legacy_test

namespace legacy_test {
namespace {

// The advanced settings dialog through its opener: its edits reach the processor as the
// output limiters and system items, and the view keeps it up to date while it is open.
class AdvancedSettingsTest : public LegacyDialogsTest {
 protected:
  void SetUp() override {
    LegacyDialogsTest::SetUp();
    memcpy(m_nGroupsWas, g_nOutLinkGroup, sizeof(m_nGroupsWas));
    m_bLinkedWas = g_bOutLinked;
    m_nLineSetWas = g_nLineSet;
  }
  void TearDown() override {
    memcpy(g_nOutLinkGroup, m_nGroupsWas, sizeof(m_nGroupsWas));
    g_bOutLinked = m_bLinkedWas;
    g_nLineSet = m_nLineSetWas;
    LegacyDialogsTest::TearDown();
  }
  BYTE DeviceSystem(int nOffset) {
    BYTE b = 0;
    m_Server.WithDevice([&](CSimDevice &d) { b = d.System()[nOffset]; });
    return b;
  }
  // A limiter word of output o in the processor's current data.
  int DeviceOutWord(int o, int nOffset) {
    int v = 0;
    m_Server.WithDevice([&](CSimDevice &d) {
      const uint8_t *p = d.Image(0) + CSimDevice::OUT_OFS + o * CSimDevice::OUT_SIZE + nOffset;
      v = p[0] | (p[1] << 8);
    });
    return v;
  }
  // Frames of one system item (its number in the channel field of the key).
  size_t SystemFrames(const char *pszItem) {
    size_t n = 0;
    for (const std::string &k : Keys())
      if (k.size() > 11 && k.compare(6, 2, "09") == 0 && k.compare(9, 2, pszItem) == 0) ++n;
    return n;
  }
  static void ClickRow(HWND hList, int nRow) {
    RECT rc{};
    rc.left = LVIR_BOUNDS;
    SendMessageW(hList, LVM_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(hList, &pt);
    ClickAt(pt);
  }
  // Clicks the edit and types over its whole text, selected once the click has given the
  // field the focus (a click taken after the selection would drop it); the typed keys may
  // still be on their way when this returns.
  void Retype(HWND hDlg, int nId, const char *pszText) {
    HWND hEdit = GetDlgItem(hDlg, nId);
    ClickItem(hDlg, nId);
    EXPECT_TRUE(Poll([&] { return Focused() == hEdit; })) << "field " << nId;
    SendMessageW(hEdit, EM_SETSEL, 0, -1);
    Type(pszText);
  }
  static std::string AddressText(HWND hAddr) {
    DWORD dw = 0;
    SendMessageW(hAddr, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dw));
    char sz[32];
    snprintf(sz, sizeof(sz), "%lu.%lu.%lu.%lu", static_cast<unsigned long>(FIRST_IPADDRESS(dw)),
             static_cast<unsigned long>(SECOND_IPADDRESS(dw)), static_cast<unsigned long>(THIRD_IPADDRESS(dw)),
             static_cast<unsigned long>(FOURTH_IPADDRESS(dw)));
    return sz;
  }
  // Opens the source menu with a click on the source box; nPos < 0 leaves it open.
  static HWND OpenSourceMenu(HWND hDlg) {
    ClickItem(hDlg, 2796);
    HWND hMenu = nullptr;
    Poll([&] { return (hMenu = FindWindowW(L"#32768", nullptr)) != nullptr && IsWindowVisible(hMenu); });
    return hMenu;
  }
  static void ChooseSource(HWND hDlg, int nPos) {
    HWND hMenuWnd = OpenSourceMenu(hDlg);
    ASSERT_NE(nullptr, hMenuWnd);
    HMENU hMenu = reinterpret_cast<HMENU>(SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
    RECT rc{};
    ASSERT_TRUE(GetMenuItemRect(nullptr, hMenu, static_cast<UINT>(nPos), &rc));
    ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    Poll([&] { return !IsWindowVisible(hMenuWnd); });
  }

  int m_nGroupsWas[KTV_OUT_COUNT] = {};
  int m_bLinkedWas = 0;
  int m_nLineSetWas = 1;
};

// The screen colour near the top left of a cell, 0x00RRGGBB.
DWORD CellPixel(HWND hList, int nRow, int nColumn) {
  RECT r{};
  r.top = nColumn;
  r.left = LVIR_BOUNDS;
  SendMessageW(hList, LVM_GETSUBITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&r));
  POINT pt{r.left + 2, r.top + 2};
  ClientToScreen(hList, &pt);
  const RECT one{pt.x, pt.y, pt.x + 1, pt.y + 1};
  return GrabScreen(one)[0] & 0xFFFFFF;
}

// The source box names the current source as the source menu does.
std::string SourceBoxText(HWND h) { return ComboText(GetDlgItem(h, 2796)); }
std::string SourceName(int nMode) {
  static const char *const kEn[] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"};
  static const char *const kCn[] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"};
  return (g_bChinese ? kCn : kEn)[nMode >= 0 && nMode < 6 ? nMode : 6];
}

// A group of three: both partners of the chosen output show the red Link cell.
TEST_F(AdvancedSettingsTest, EveryPartnerShowsTheLinkCell) {
  g_bOutLinked = 1;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) g_nOutLinkGroup[i] = 10 + i;
  g_nOutLinkGroup[3] = g_nOutLinkGroup[5] = g_nOutLinkGroup[1];
  DriveOpener([&] { m_pView->ShowAdvancedSettings(); }, [&] {
    HWND h = Dialog(2757);
    ASSERT_NE(nullptr, h);
    HWND hList = GetDlgItem(h, 2757);
    ClickRow(hList, 1);
    const DWORD red = 0xFF0000;
    EXPECT_TRUE(Poll([&] { return CellPixel(hList, 3, 3) == red && CellPixel(hList, 5, 3) == red; }))
        << std::hex << CellPixel(hList, 3, 3) << " " << CellPixel(hList, 5, 3);
    EXPECT_EQ("Link", Cell(hList, 3, 3));
    EXPECT_EQ("Link", Cell(hList, 5, 3));
    EXPECT_NE(red, CellPixel(hList, 1, 3)) << "the chosen output is no partner of its own";
    EXPECT_NE(red, CellPixel(hList, 2, 3));
    Shot(h, "advanced_link_group.png");
    // Another output: the group's red cells go.
    ClickRow(hList, 0);
    EXPECT_TRUE(Poll([&] { return CellPixel(hList, 3, 3) != red && CellPixel(hList, 5, 3) != red; }));
    ClickItem(h, IDCANCEL);
    Poll([&] { return !IsWindow(h); });
  });
}

TEST_F(AdvancedSettingsTest, EditsReachTheProcessor) {
  // Outputs 2 and 4 form a link group.
  g_bOutLinked = 1;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) g_nOutLinkGroup[i] = 10 + i;
  g_nOutLinkGroup[3] = g_nOutLinkGroup[1];
  g_nLineSet = 1;
  int nAllowed = -1;
  for (int i = 0; i < KTV_INPUT_MODE_NONE && nAllowed < 0; ++i)
    if (g_InputModes.nModeRow[i]) nAllowed = i;
  ASSERT_GE(nAllowed, 0);
  const CString strLastSpeaker = LoadResourceString(6200 + g_SpeakerAssign.bySlotCode[11]);
  const int nAttackWas = DeviceOutWord(11, 282);
  DriveOpener([&] { m_nResult = static_cast<int>(m_pView->ShowAdvancedSettings()); }, [&] {
    HWND h = Dialog(2757);
    ASSERT_NE(nullptr, h);
    HWND hList = GetDlgItem(h, 2757);
    EXPECT_EQ("Advanced Setting", TextOf(h));
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(666, r.right - r.left);
    EXPECT_EQ(284, r.bottom - r.top);
    EXPECT_EQ(h, g_pAdvDlg ? g_pAdvDlg->GetSafeHwnd() : nullptr);
    // A row for each of the twelve outputs, with its speaker name; CH1 is edited.
    EXPECT_EQ(12, SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    EXPECT_EQ("CH12", Cell(hList, 11, 0));
    EXPECT_EQ(std::string(strLastSpeaker.GetString()), Cell(hList, 11, 1));
    EXPECT_EQ("Edit", Cell(hList, 0, 2));
    EXPECT_EQ(SourceName(KTV_INPUT_MODE_NONE), SourceBoxText(h));
    Shot(h, "advanced_en.png");

    // CH2 marks its link partner CH4; its limiter edits reach both outputs.
    ClickRow(hList, 1);
    EXPECT_TRUE(Poll([&] { return Cell(hList, 1, 2) == "Edit"; }));
    EXPECT_EQ("", Cell(hList, 0, 2));
    EXPECT_EQ("Edit", Cell(hList, 1, 2));
    EXPECT_EQ("Edit", Cell(hList, 3, 2));
    EXPECT_EQ("Link", Cell(hList, 3, 3));
    Retype(h, 2758, "-10");  // dBu: code 200
    Key(VK_RETURN);
    EXPECT_TRUE(Poll([&] { return DeviceOutWord(1, 280) == 200 && DeviceOutWord(3, 280) == 200; }))
        << DeviceOutWord(1, 280) << " " << DeviceOutWord(3, 280);
    EXPECT_NE(std::string::npos, TextOf(GetDlgItem(h, 2758)).find("-10"));
    Retype(h, 2760, "300");  // ms: release code 250
    Key(VK_RETURN);
    EXPECT_TRUE(Poll([&] { return DeviceOutWord(1, 284) == 250 && DeviceOutWord(3, 284) == 250; }))
        << DeviceOutWord(1, 284);
    // Back to CH1: the group's marks go.
    ClickRow(hList, 0);
    EXPECT_TRUE(Poll([&] { return Cell(hList, 0, 2) == "Edit"; }));
    EXPECT_EQ("", Cell(hList, 1, 2));
    EXPECT_EQ("", Cell(hList, 3, 2));
    EXPECT_EQ("", Cell(hList, 3, 3));
    // The last row scrolls into view when chosen.
    SendMessageW(hList, LVM_ENSUREVISIBLE, 11, FALSE);
    ClickRow(hList, 11);
    EXPECT_TRUE(Poll([&] { return Cell(hList, 11, 2) == "Edit"; }));
    Retype(h, 2759, "5");
    Key(VK_RETURN);

    // Noise threshold: bytes 3 and 7 of the system data; Enter moves on to the address.
    Retype(h, 2765, "-50");  // dBu: code 70
    Key(VK_RETURN);
    EXPECT_TRUE(Poll([&] { return DeviceSystem(CSimDevice::SYS_DATA + 3) == 70; }));
    EXPECT_EQ(70, DeviceSystem(CSimDevice::SYS_DATA + 7));
    HWND hAddr = GetDlgItem(h, 2739);
    EXPECT_TRUE(Focused() == hAddr || IsChild(hAddr, Focused()));
    const size_t nSystemData = SystemFrames("05");
    Retype(h, 2765, "-50");  // the stored value: nothing is sent
    Key(VK_RETURN);

    // Source menu: OFF is current, so choosing it sends nothing; another source goes out
    // in byte 4, OFF as 0xFF. That one goes out after anything the steps before it sent
    // (the system data before the source), so once it is there nothing else came.
    const size_t nSourceSets = SystemFrames("02");
    ChooseSource(h, KTV_INPUT_MODE_NONE);
    ChooseSource(h, nAllowed);
    EXPECT_TRUE(Poll([&] { return SystemFrames("02") > nSourceSets && DeviceSystem(CSimDevice::SYS_SOURCE + 4) == nAllowed; }));
    EXPECT_EQ(nSystemData, SystemFrames("05")) << "the stored threshold sent again";
    EXPECT_EQ(nSourceSets + 1, SystemFrames("02")) << "the current source sent again";
    EXPECT_EQ(SourceName(nAllowed), SourceBoxText(h));
    ChooseSource(h, KTV_INPUT_MODE_NONE);
    EXPECT_TRUE(Poll([&] { return DeviceSystem(CSimDevice::SYS_SOURCE + 4) == 0xFF; }));

    // The EQ-curve option.
    ClickItem(h, 2797);
    EXPECT_TRUE(Poll([&] { return g_nLineSet == 0; })) << "the curve option off";
    EXPECT_FALSE(ButtonChecked(h, 2797));

    // Enter walks the edits and wraps from the volts field to the first; left comes back.
    ClickItem(h, 2778);
    Key(VK_RETURN);
    EXPECT_TRUE(Poll([&] { return Focused() == GetDlgItem(h, 2731); }));
    PostMessageW(h, WM_EDIT_NAVIGATE, 2731, VK_LEFT);
    EXPECT_TRUE(Poll([&] { return Focused() == GetDlgItem(h, 2778); }));
    // Escape does not close the dialog: a click after it, which comes to the window's
    // thread behind it, still finds the dialog there and takes the focus into a field.
    Key(VK_ESCAPE);
    ClickItem(h, 2765);
    EXPECT_TRUE(Poll([&] { return Focused() == GetDlgItem(h, 2765); }))
        << "the click after Escape did not reach the dialog; the focus is on " << TextOf(Focused());
    EXPECT_TRUE(IsWindowVisible(h));

    ClickItem(h, IDCANCEL);
    Poll([&] { return !IsWindow(h); });
  });
  EXPECT_EQ(IDCANCEL, m_nResult);
  EXPECT_EQ(nullptr, g_pAdvDlg);
  const int nAttack = m_pView->m_pKtvData->GetOutput(11)->GetLimitAttack();
  EXPECT_NE(nAttackWas, nAttack);
  EXPECT_EQ(nAttack, DeviceOutWord(11, 282)) << "the attack of the last output";
}

TEST_F(AdvancedSettingsTest, NetworkFieldsAndTheViewsCalls) {
  std::vector<CString> messages;
  CTestHooks::SetMessageBoxAnswer([&](const CString &text, UINT) {
    messages.push_back(text);
    return IDOK;
  });
  // The module's reset is quick here: the link reports it after 0.3 s, not 34 s.
  NET_TIME_LIMITS limits = g_NetTimeLimits;
  limits.dwResetWaitMs = 200;
  limits.dwResetResultMs = 100;
  m_pView->m_NetLink.SetTimeLimits(limits);
  g_bChinese = 1;
  const std::string port = std::to_string(g_nNetPort);
  DriveOpener([&] { m_nResult = static_cast<int>(m_pView->ShowAdvancedSettings()); }, [&] {
    HWND h = Dialog(2757);
    ASSERT_NE(nullptr, h);
    HWND hPort = GetDlgItem(h, 2741), hApply = GetDlgItem(h, 2743), hNoise = GetDlgItem(h, 2765);
    EXPECT_EQ("高级", TextOf(h));
    EXPECT_EQ("编辑", Cell(GetDlgItem(h, 2757), 0, 2));
    EXPECT_EQ(port, TextOf(hPort));
    EXPECT_FALSE(IsWindowEnabled(hApply));
    EXPECT_EQ(SourceName(g_InputModes.nMode), SourceBoxText(h));
    Shot(h, "advanced_cn.png");
    HWND hMenu = OpenSourceMenu(h);
    ASSERT_NE(nullptr, hMenu);
    Shot(hMenu, "advanced_source_menu_cn.png");
    Key(VK_ESCAPE);
    Poll([&] { return !IsWindowVisible(hMenu); });

    // The port: above 65535 shows 65535; leaving it at 0 shows 1.
    Retype(h, 2741, "99999");
    EXPECT_TRUE(Poll([&] { return TextOf(hPort) == "65535"; })) << TextOf(hPort);
    EXPECT_TRUE(IsWindowEnabled(hApply));
    Retype(h, 2741, "0");
    ClickItem(h, 2765);
    EXPECT_TRUE(Poll([&] { return TextOf(hPort) == "1"; })) << TextOf(hPort);
    Retype(h, 2741, "8899");
    // The address, typed into the emptied control.
    HWND hAddr = GetDlgItem(h, 2739);
    SendMessageW(hAddr, IPM_CLEARADDRESS, 0, 0);
    RECT rc;
    GetWindowRect(hAddr, &rc);
    ClickAt(POINT{rc.left + 12, (rc.top + rc.bottom) / 2});
    Type("127.0.0.2");
    ClickItem(h, 2765);
    EXPECT_TRUE(Poll([&] { return AddressText(hAddr) == "127.0.0.2"; })) << AddressText(hAddr);
    EXPECT_TRUE(IsWindowEnabled(hApply));
    ClickItem(h, 2743);
    EXPECT_TRUE(Poll([&] { return g_nNetPort == 8899; }));
    EXPECT_STREQ("127.0.0.2", g_strDevAddr.GetString());

    // The view's preset refresh reloads the system bytes.
    g_SysBlock.system_data[3] = 40;  // -80 dBu
    PostMessageW(m_pView->GetSafeHwnd(), WM_PRESET_RECEIVED, 0, 0);
    EXPECT_TRUE(Poll([&] { return TextOf(hNoise).find("-80") != std::string::npos; })) << TextOf(hNoise);

    // The module's defaults: the view closes the network link and shows the module's
    // address and port; the button follows the link.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, 2790)));
    ClickItem(h, 2790);
    EXPECT_TRUE(Poll([&] { return !IsWindowEnabled(GetDlgItem(h, 2790)); }, 15000));
    EXPECT_TRUE(Poll([&] { return TextOf(hPort) == "8899"; }));
    EXPECT_EQ("10.10.100.254", AddressText(GetDlgItem(h, 2739)));
    EXPECT_FALSE(IsWindowEnabled(hApply));
    ClickItem(h, IDCANCEL);
    Poll([&] { return !IsWindow(h); });
  });
  EXPECT_EQ(IDCANCEL, m_nResult);
  EXPECT_EQ(1u, SystemFrames("41")) << "one request for the module's defaults";
  EXPECT_FALSE(messages.empty());
}

}  // namespace
}  // namespace legacy_test
