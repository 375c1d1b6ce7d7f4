// The main view inside a test process: built through the frames and the document
// template as at start-up, then driven through its own operations and messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/AppRegistry.h"
#include "app/DisplayDlg.h"
#include "app/LockDataDlg.h"
#include "framework/win/TestHooks.h"
#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "model/PrivateMessages.h"
#include "app/ShellResources.h"
#include "framework/TextConv.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/SpeakerAssign.h"
#include "tests/app/ViewFixture.h"

// Drives the real main view and checks the effects in three places: the windows' own state, the
// globals it shares with the rest of the program (page, language, preset image, link groups) and
// the registry. The main fixture starts the program, opens the view and maximizes it before a test
// begins, and most tests then send the messages a click would send and compare. The communication
// log appears only later, while messages are pumped, so a test that needs it waits for it first.
// The last fixture opens the view itself, because its test must watch the opening.
extern CMVR512App theApp;

namespace {

// Reads through the program's own registry class. A key that cannot be opened gives "<absent>",
// which tells a missing key from an empty text.
std::string Setting(const char *pszKey, const char *pszValue) {
  std::string s = "<absent>";
  if (HKEY h = CAppRegistry::OpenKey(pszKey)) {
    CAppRegistry::ReadText(h, pszValue, 64, &s);
    RegCloseKey(h);
  }
  return s;
}

class ShellViewTest : public ViewFixture {
protected:
  void SetUp() override {
    StartProgram("TK57EditorViewTest");
    // A fatal failure inside OpenView returns only from OpenView. The wrapper ends SetUp as well,
    // so the next line never uses a frame that was not made.
    ASSERT_NO_FATAL_FAILURE(OpenView());
    // The maximized child fills the frame. The size test expects this: the view's client area
    // equals the whole 1284 x 732 window.
    m_pFrame->MDIGetActive()->MDIMaximize();
    PumpFor(0);
  }

  // Checks the pointer and then the window handle, since the object alone is not enough for a test
  // that asks about its window. Call it before any use of g_pLogDlg.
  static ::testing::AssertionResult WaitForLog() {
    return WaitFor([] { return g_pLogDlg && g_pLogDlg->GetSafeHwnd(); }, 30000, "the communication log made");
  }

  // Goes through screen coordinates, so the result depends neither on where the frame stands nor
  // on which window is the direct parent.
  CRect RectInView(CWnd *pWnd) const {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    m_pView->ScreenToClient(&rc);
    return rc;
  }
};

TEST_F(ShellViewTest, FillsTheFrameWithStripsAndPagesInTheirPlaces) {
  CRect rc;
  m_pFrame->GetWindowRect(&rc);
  EXPECT_EQ(CSize(1284, 732), rc.Size());
  m_pView->GetClientRect(&rc);
  EXPECT_EQ(CSize(1284, 732), rc.Size());
  // The pitch is uneven, 107 from 5 to 112 but 106 from 112 to 218, so each left edge is listed.
  // With a width of 103 the last strip ends at 1277, inside the 1284 of the view.
  const int left[12] = {5, 112, 218, 324, 431, 537, 643, 749, 855, 961, 1068, 1174};
  for (int i = 0; i < STRIP_COUNT; ++i)
    EXPECT_EQ(CRect(left[i], 62, left[i] + 103, 158), RectInView(&m_pView->m_OutStrips[i])) << i;
  EXPECT_EQ(CRect(968, 28, 1276, 54), RectInView(&m_pView->m_GainStrip));
  EXPECT_TRUE(m_pView->m_OutputPage.IsWindowVisible());  // page 1 after the defaults
  EXPECT_FALSE(m_pView->m_MixPage.IsWindowVisible());
  EXPECT_FALSE(m_pView->m_EncryptPage.IsWindowVisible());
  EXPECT_EQ("English", Setting("ZudOdo", "Language"));
  EXPECT_NE(nullptr, g_pDisplayDlg);
  // Nothing shows the lock overlay at start-up: it is not made.
  EXPECT_EQ(nullptr, m_pView->m_EncryptPage.GetSafeHwnd());
  // Nor the gain strip's step buttons, hidden and disabled for good: they get no windows.
  for (int id : {2817, 2818})
    EXPECT_EQ(nullptr, ::GetDlgItem(m_pView->m_GainStrip.GetSafeHwnd(), id)) << id;
}

// The communication log: made once the window is drawn, a hidden child of the view that
// leaves the keyboard focus where it was.
TEST_F(ShellViewTest, TheCommunicationLogIsMadeHiddenAfterTheFirstPaint) {
  ASSERT_TRUE(WaitForLog());
  const HWND hLog = g_pLogDlg->GetSafeHwnd();
  EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetParent(hLog));
  // GetParent also returns the owner of a popup, so the style is needed to show that the log is a
  // real child.
  EXPECT_TRUE(::GetWindowLongW(hLog, GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(::IsWindowVisible(hLog));
  // The focus could also sit in one of the log's controls, hence the IsChild test beside the plain
  // comparison.
  const HWND hFocus = ::GetFocus();
  EXPECT_FALSE(hFocus == hLog || ::IsChild(hLog, hFocus)) << "the hidden log took the keyboard focus";
  for (int id : {1221, 1024}) {
    ASSERT_NE(nullptr, ::GetDlgItem(hLog, id)) << id;
    EXPECT_EQ(0, ::GetWindowTextLengthW(::GetDlgItem(hLog, id))) << id;
  }
  ASSERT_TRUE(PumpTimerTicks(3));  // a timer that made it again would have ticked by then
  // A second creation would give another window handle, even if the pointer stayed the same.
  EXPECT_EQ(hLog, g_pLogDlg->GetSafeHwnd()) << "made once";
}

TEST_F(ShellViewTest, PageButtonsSwitchPagesAndTheCurrentOneDoesNothing) {
  EXPECT_EQ(1, g_nPage);
  // The buttons are not indexed by page number: m_btnPage[0] is lit for page 1 and m_btnPage[1]
  // for page 0.
  EXPECT_TRUE(m_pView->m_btnPage[0].GetCheck());
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(2562, BN_CLICKED), 0);  // page 0
  EXPECT_EQ(0, g_nPage);
  EXPECT_FALSE(m_pView->m_OutputPage.IsWindowVisible());
  EXPECT_TRUE(m_pView->m_btnPage[1].GetCheck());
  EXPECT_FALSE(m_pView->m_btnPage[0].GetCheck());
  // A second click on the current page's button must neither change the page nor clear the
  // button's check.
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(2562, BN_CLICKED), 0);
  EXPECT_EQ(0, g_nPage);
  EXPECT_TRUE(m_pView->m_btnPage[1].GetCheck());
  m_pView->SendMessage(WM_XPBTN_REPEAT, 0, 0);  // page 2
  EXPECT_EQ(2, g_nPage);
  EXPECT_FALSE(m_pView->m_OutputPage.IsWindowVisible());
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(2561, BN_CLICKED), 0);
  EXPECT_EQ(1, g_nPage);
  EXPECT_TRUE(m_pView->m_OutputPage.IsWindowVisible());
}

TEST_F(ShellViewTest, PresetNamesReachTheCaptionAndTheImage) {
  // Twenty letters are cut at two lengths: the image keeps 13 (up to M), while the edit field, the
  // button and g_strGroupName keep 12 (up to L).
  m_pView->SetPresetName("ABCDEFGHIJKLMNOPQRST");
  EXPECT_STREQ("ABCDEFGHIJKLM", g_CurImage.szName);
  EXPECT_EQ("ABCDEFGHIJKL", m_pView->m_edtPresetName.GetWindowText());
  EXPECT_EQ("ABCDEFGHIJKL", m_pView->m_btnPresetName.GetWindowText());
  EXPECT_TRUE(m_pView->m_btnPresetName.GetCheck());
  EXPECT_EQ("ABCDEFGHIJKL", g_strGroupName);
  EXPECT_EQ(1, g_bSendGroupName);

  m_pView->SetPresetName("默认默认默认默认");  // only Chinese: the device gets "Custom"
  EXPECT_STREQ("Custom", g_CurImage.szName);

  // The scanner's message: the caption follows; the scanner sent the name itself.
  g_bSendGroupName = 0;
  // The flag was cleared just before, so the 0 below shows that this message updates the caption
  // without asking for another send.
  m_pView->SendMessage(WM_PRESET_NAME_CHANGED, 0, 0);
  EXPECT_EQ("Custom", m_pView->m_btnPresetName.GetWindowText());
  EXPECT_EQ(0, g_bSendGroupName);

  // A name read from the device: "Custom" of the current data follows the language.
  std::memset(g_CurImage.szName, 0, sizeof(g_CurImage.szName));
  // Copies eight characters and no terminator; the zeroed buffer ends the text. The spaces around
  // the word must not keep it from being recognised.
  std::memcpy(g_CurImage.szName, " Custom ", 8);
  g_SysBlock.cur_password_data[0] = 0;
  g_bChinese = 1;
  m_pView->ShowReceivedPresetName();
  EXPECT_EQ("自定义", m_pView->m_btnPresetName.GetWindowText());
  std::memset(g_CurImage.szName, 0, sizeof(g_CurImage.szName));
  // An empty name takes the check off the button, the reverse of what SetPresetName did above.
  m_pView->ShowReceivedPresetName();
  EXPECT_FALSE(m_pView->m_btnPresetName.GetCheck());
}

TEST_F(ShellViewTest, LanguageSwitchRelabelsSavesAndHidesThePageButtons) {
  m_pView->SendMessage(WM_COMMAND, 729, 0);  // the system menu's language item
  EXPECT_EQ(1, g_bChinese);
  EXPECT_EQ("Chinese", Setting("ZudOdo", "Language"));
  for (CBitButton &b : m_pView->m_btnPage)
    EXPECT_FALSE(b.IsWindowVisible());
  // The link label is hidden in Chinese, yet its text is still translated, so it is right when it
  // is shown again.
  EXPECT_FALSE(m_pView->m_stcLink.IsWindowVisible());
  EXPECT_EQ(g_strNotConnCn, m_pView->m_stcLink.GetWindowText());
  // The item names the language it would switch to, so it reads "English" while Chinese is shown.
  EXPECT_EQ("English", m_pView->m_SystemMenu.GetSubMenu(0)->GetMenuString(729, MF_BYCOMMAND));
  EXPECT_EQ("固件更新", m_pView->m_SystemMenu.GetSubMenu(0)->GetMenuString(727, MF_BYCOMMAND));
  EXPECT_EQ(5, m_pView->m_PresetMenu.GetSubMenu(0)->GetMenuItemCount());  // 723, 725, -, 724, 726

  // The same command switches back; there is no separate item for each language.
  m_pView->SendMessage(WM_COMMAND, 729, 0);
  EXPECT_EQ(0, g_bChinese);
  EXPECT_EQ("English", Setting("ZudOdo", "Language"));
  EXPECT_EQ(g_strNotConnEn, m_pView->m_stcLink.GetWindowText());
  CString other = m_pView->m_SystemMenu.GetSubMenu(0)->GetMenuString(729, MF_BYCOMMAND);
  EXPECT_TRUE(other == "Chinese" || other == "中文");
  EXPECT_EQ("Save All Presets", m_pView->m_PresetMenu.GetSubMenu(0)->GetMenuString(726, MF_BYCOMMAND));
}

TEST_F(ShellViewTest, KeysOfTheSourceLevelField) {
  m_pFrame->SetForegroundWindow();
  m_pView->m_edtSourceLevel.SetFocus();
  // Fatal, because the keys below mean something only if the field really has the focus.
  ASSERT_EQ(m_pView->m_edtSourceLevel.GetSafeHwnd(), ::GetFocus());
  // Tab and the arrows are posted to the view as moves between fields, Enter as a commit,
  // and each key still reaches the field itself.
  MSG msg = {m_pView->m_edtSourceLevel.GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(m_pView->PreTranslateMessage(&msg));
  MSG posted;
  // The filter spans both private messages, so a wrong one would be caught too. PM_REMOVE empties
  // the queue for the next key's check.
  ASSERT_TRUE(PeekMessageW(&posted, m_pView->GetSafeHwnd(), WM_EDIT_NAVIGATE, WM_EDIT_COMMIT, PM_REMOVE));
  EXPECT_EQ(static_cast<UINT>(WM_EDIT_NAVIGATE), posted.message);
  EXPECT_EQ(2817u, posted.wParam);
  // 39 is VK_RIGHT: Tab is reported as a move to the right. The left arrow below keeps its own
  // code, 37.
  EXPECT_EQ(39, posted.lParam);
  msg.wParam = VK_LEFT;
  m_pView->PreTranslateMessage(&msg);
  ASSERT_TRUE(PeekMessageW(&posted, m_pView->GetSafeHwnd(), WM_EDIT_NAVIGATE, WM_EDIT_COMMIT, PM_REMOVE));
  EXPECT_EQ(37, posted.lParam);
  msg.wParam = VK_RETURN;
  m_pView->PreTranslateMessage(&msg);
  ASSERT_TRUE(PeekMessageW(&posted, m_pView->GetSafeHwnd(), WM_EDIT_NAVIGATE, WM_EDIT_COMMIT, PM_REMOVE));
  EXPECT_EQ(static_cast<UINT>(WM_EDIT_COMMIT), posted.message);
  // Escape takes the focus to the view.
  msg.wParam = VK_ESCAPE;
  EXPECT_FALSE(m_pView->PreTranslateMessage(&msg));
  EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetFocus());
  // Outside an edit, Tab on the output page asks it to enter its band rows; elsewhere
  // nothing is posted.
  msg.hwnd = m_pView->GetSafeHwnd();
  msg.wParam = VK_TAB;
  ASSERT_EQ(1, g_nPage);
  m_pView->PreTranslateMessage(&msg);
  // A filter on the view also returns messages posted to its children, so the window in the
  // message has to be compared to see that the page got it.
  ASSERT_TRUE(PeekMessageW(&posted, m_pView->GetSafeHwnd(), WM_EDIT_NAVIGATE, WM_EDIT_COMMIT, PM_REMOVE));
  EXPECT_EQ(m_pView->OutputPageWnd().GetSafeHwnd(), posted.hwnd);
  // Only the global changes; no page is really switched. It is set back before the check, so a
  // failure there cannot leave it wrong.
  g_nPage = 0;
  m_pView->PreTranslateMessage(&msg);
  g_nPage = 1;
  EXPECT_FALSE(PeekMessageW(&posted, m_pView->GetSafeHwnd(), WM_EDIT_NAVIGATE, WM_EDIT_COMMIT, PM_REMOVE));
}

// Shared between the test and its thread, and kept on the test's stack, so the test must wait for
// the thread to end before it returns.
struct LockHolder {
  HANDLE hHeld = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  char szSeen[KTV_NAME_SIZE] = {};
};

// Holds the send lock as the scanner does and looks at the name meanwhile.
DWORD WINAPI HoldSendLock(LPVOID p) {
  auto *h = static_cast<LockHolder *>(p);
  // The lock is taken before the event is set, so once the test sees the event, the lock is surely
  // held.
  g_csSend.Lock();
  SetEvent(h->hHeld);
  // Gives the test time to reach SetPresetName while the lock is held. A setter that ignored the
  // lock would write "New" in this pause, and the copy below would show it.
  Sleep(300);
  std::memcpy(h->szSeen, g_CurImage.szName, KTV_NAME_SIZE);
  g_csSend.Unlock();
  return 0;
}

TEST_F(ShellViewTest, PresetNameWaitsForTheSendLock) {
  // Four bytes: the three letters and the terminator.
  std::memcpy(g_CurImage.szName, "Old", 4);
  LockHolder holder;
  HANDLE hThread = CreateThread(nullptr, 0, HoldSendLock, &holder, 0, nullptr);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(holder.hHeld, 60000));
  m_pView->SetPresetName("New");
  // The thread's copy may be read only after it has ended; this wait also keeps holder alive long
  // enough.
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hThread, 60000));
  CloseHandle(hThread);
  CloseHandle(holder.hHeld);
  EXPECT_STREQ("Old", holder.szSeen);
  EXPECT_STREQ("New", g_CurImage.szName);
  EXPECT_EQ("New", CKTV_Data::GetGroupName());
}

TEST_F(ShellViewTest, TransferBarIsGreyBehindItsFill) {
  EXPECT_EQ(0x808080u, m_pView->m_prgTransfer.GetBackColour());
}

TEST_F(ShellViewTest, SpeakerCaptionsInBothLanguages) {
  // The index is the speaker code: 3 is FL-Woofer, 9 FR-Woofer, 24 Subwoofer. The doubled
  // ampersand is how a caption writes a single one.
  const char *const kEnglish[SPK_CODE_COUNT] = {
      "NULL", "FL-Tweeter", "FL-Midrange", "FL-Woofer", "FL-M && T", "FL-M && WF", "FL-Full",
      "FR-Tweeter", "FR-Midrange", "FR-Woofer", "FR-M && T", "FR-M && WF", "FR-Full",
      "RL-Tweeter", "RL-Woofer", "RL-Full", "RR-Tweeter", "RR-Woofer", "RR-Full",
      "C-Tweeter", "C-Woofer", "C-Full", "L-Subwoofer", "R-Subwoofer", "Subwoofer"};
  const char *const kChinese[SPK_CODE_COUNT] = {
      "空", "前置左高频", "前置左中频", "前置左低频", "前置左中高频", "前置左中低频", "前置左全频",
      "前置右高频", "前置右中频", "前置右低频", "前置右中高频", "前置右中低频", "前置右全频",
      "后置左高频", "后置左低频", "后置左全频", "后置右高频", "后置右低频", "后置右全频",
      "中置高频", "中置低频", "中置全频", "左超低频", "右超低频", "超低频"};
  for (int c = 0; c < SPK_CODE_COUNT; ++c) {
    // The language is a global read at each load, so one caption id must give both texts within
    // the same pass.
    g_bChinese = 0;
    EXPECT_EQ(kEnglish[c], LoadResourceString(GetSpeakerCaptionId(c))) << c;
    g_bChinese = 1;
    EXPECT_EQ(kChinese[c], LoadResourceString(GetSpeakerCaptionId(c))) << c;
  }
  g_bChinese = 0;
}

TEST_F(ShellViewTest, LeftRightLinkOfTheImagePutsPartnersIntoOneGroup) {
  // Neighbouring slots hold left and right partners: 3 and 9 are the front woofers, 14 and 17 the
  // rear ones. Codes 21 (centre) and 24 (subwoofer) have no partner.
  const BYTE kCodes[12] = {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24};
  for (int i = 0; i < 12; ++i)
    g_SpeakerAssign.bySlotCode[i] = kCodes[i];
  // The link flag is one byte inside the image, so it is set by its offset, as if it had come with
  // the data.
  reinterpret_cast<BYTE *>(&g_CurImage)[KTV_IMG_LOCK + 1] = 1;
  m_pView->ApplyOutputLinkState();
  EXPECT_EQ(1, g_bOutLinked);
  EXPECT_TRUE(m_pView->m_btnLinkLR.GetCheck());
  // Each right output edits with its left partner; centre and subwoofer stay alone.
  const int kGroup[12] = {0, 0, 2, 2, 4, 4, 6, 6, 8, 8, 10, 11};
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(kGroup[i], g_nOutLinkGroup[i]) << i;

  reinterpret_cast<BYTE *>(&g_CurImage)[KTV_IMG_LOCK + 1] = 0;
  m_pView->ApplyOutputLinkState();
  // With the flag off each output is its own group, so an edit reaches no other output.
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(i, g_nOutLinkGroup[i]) << i;
}

TEST_F(ShellViewTest, LongChineseFolderComesBackWhole) {
  // A folder well within MAX_PATH UTF-16 units but far beyond MAX_PATH bytes of UTF-8.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring path = std::wstring(temp) + L"tk57-文件夹";
  std::vector<std::wstring> made;
  while (true) {
    // A folder left from an earlier run is accepted, so it does not fail the test.
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    made.push_back(path);
    // Each level adds 21 units, a backslash and 20 characters. The loop stops when one more would
    // pass 240, which stays below the limit for creating folders.
    if (path.size() + 21 > 240)
      break;
    path += L"\\" + std::wstring(20, L'\u6587');
  }
  const CString utf8 = WideToUtf8(path);
  // Each of the added characters takes three bytes in UTF-8, so the text passes 600 bytes, well
  // over MAX_PATH (260).
  ASSERT_GT(utf8.GetLength(), 3 * 200);
  m_pView->LoadPcFolder(0);  // makes the key
  HKEY h = CAppRegistry::OpenKey("PC_File");
  ASSERT_NE(nullptr, h);
  CAppRegistry::WriteText(h, "File_Path", utf8.GetString());
  // Folder number 1 lands in m_szPcFolder[0]: the argument counts from one, the array from zero.
  m_pView->LoadPcFolder(1);
  EXPECT_EQ(utf8, m_pView->m_szPcFolder[0]);
  // The stored text is blanked first, so what is read back can only come from SavePcFolder.
  CAppRegistry::WriteText(h, "File_Path", "");
  m_pView->SavePcFolder(1);
  std::string back;
  CAppRegistry::ReadText(h, "File_Path", MAX_PATH, &back);
  RegCloseKey(h);
  EXPECT_EQ(std::string(utf8.GetString()), back);
  // Deepest first, because RemoveDirectoryW removes only empty folders.
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    RemoveDirectoryW(it->c_str());
}

TEST_F(ShellViewTest, TooHighMasterLevelComesBackAs60) {
  const short level = 80;
  // The level is a 16-bit number at the start of a byte block; memcpy reads and writes it without
  // an assumption about alignment.
  std::memcpy(&g_SysBlock.system_data[0], &level, sizeof(level));
  // The refresh must correct the stored level itself and not just what is displayed, so the block
  // is read again afterwards.
  m_pView->RefreshAll();
  short now = 0;
  std::memcpy(&now, &g_SysBlock.system_data[0], sizeof(now));
  EXPECT_EQ(60, now);
}

TEST_F(ShellViewTest, TheBackgroundDragsTheWindow) {
  CRect before;
  m_pFrame->GetWindowRect(&before);
  // The point must lie on bare background, since a control there would take the click in real use.
  // The drag from (40, 300) to (65, 310) moves the frame by 25 and 10.
  m_pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 300));
  EXPECT_EQ(1, m_pView->m_bDragging);
  m_pView->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(65, 310));
  m_pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(65, 310));
  EXPECT_EQ(0, m_pView->m_bDragging);
  CRect after;
  m_pFrame->GetWindowRect(&after);
  EXPECT_EQ(before.left + 25, after.left);
  EXPECT_EQ(before.top + 10, after.top);
  EXPECT_EQ(before.Size(), after.Size());
}

TEST_F(ShellViewTest, CloseButtonReleasesTheDialogsAndEndsTheLoop) {
  ASSERT_TRUE(WaitForLog());
  // Both handles are copied now: after the close g_pLogDlg is null and the view must not be used
  // any more.
  const HWND hLog = g_pLogDlg->GetSafeHwnd();
  const HWND hFrame = m_hFrame;
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(2773, BN_CLICKED), 0);
  EXPECT_FALSE(::IsWindow(hFrame));
  EXPECT_EQ(nullptr, g_pDisplayDlg);
  EXPECT_EQ(nullptr, g_pLogDlg);
  EXPECT_FALSE(::IsWindow(hLog));
  MSG msg;
  // Taking WM_QUIT out of the queue also keeps it from ending a message loop of a later test.
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(ShellViewTest, CloseByOtherMeansReleasesTheSameThings) {
  ASSERT_TRUE(WaitForLog());
  const HWND hLog = g_pLogDlg->GetSafeHwnd();
  const HWND hFrame = m_hFrame;
  // Goes to the frame and not through the view's button, so the release must not depend on the
  // button's handler.
  m_pFrame->SendMessage(WM_CLOSE);
  EXPECT_FALSE(::IsWindow(hFrame));
  EXPECT_EQ(nullptr, g_pDisplayDlg);
  EXPECT_EQ(nullptr, g_pLogDlg);
  EXPECT_FALSE(::IsWindow(hLog));
}

}  // namespace

namespace {

TEST_F(ShellViewTest, UploadButtonRunsTheCloudShareWindow) {
  CTestHooks::Reset();
  // The answers are set before the click, because SendMessage returns only when the handler, with
  // its dialog, is done.
  CTestHooks::AnswerDialog(CLoadingAndUpDownDlg::IDD, IDOK);
  CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });  // no share server here
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(2822, BN_CLICKED), 0);
  const std::vector<UINT> &ids = CTestHooks::DialogIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<UINT>(CLoadingAndUpDownDlg::IDD)), ids.end());
  EXPECT_EQ(m_pView, m_pView->m_CloudDlg.m_pView);
  EXPECT_EQ(std::string(m_pView->m_szDataFilter[2]), m_pView->m_CloudDlg.m_strPresetPattern.str());
  // The hooks are static and outlive the test, so the answers are removed for the tests that
  // follow.
  CTestHooks::Reset();
}

// Windows hidden while the view starts: the page's position buttons of the start-up layout
// are shown once, not hidden and shown again (each costs Wine's server requests).
std::vector<HWND> g_hiddenAtStart;

// Runs before the window's own procedure gets the message. WM_SHOWWINDOW with a zero wParam means
// hiding. A hook procedure receives no user data, so the handles go into a global.
LRESULT CALLBACK RecordHides(int nCode, WPARAM wParam, LPARAM lParam) {
  const auto *p = reinterpret_cast<const CWPSTRUCT *>(lParam);
  if (nCode == HC_ACTION && p->message == WM_SHOWWINDOW && !p->wParam) g_hiddenAtStart.push_back(p->hwnd);
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Derives from ViewFixture directly, so no view is open yet when the test begins and the hook can
// go in first.
class StartUpViewTest : public ViewFixture {};

TEST_F(StartUpViewTest, PositionButtonsOfTheLayoutAreNotHiddenAndShownAgain) {
  StartProgram("TK57EditorViewTest");
  g_hiddenAtStart.clear();
  // Limited to this thread, which makes the view's windows, and set before OpenView so that no
  // hide at start-up is missed.
  HHOOK hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordHides, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(nullptr, hHook);
  OpenView();
  ::UnhookWindowsHookEx(hHook);
  // Comes after the hook is removed, since a failed ASSERT leaves the test at once.
  ASSERT_NE(nullptr, m_pView);
  COutputDlg &page = m_pView->m_OutputPage;
  int nShown = 0;
  for (int k = 0; k < SPEAKER_POSITIONS; ++k) {
    for (CWnd *p : {static_cast<CWnd *>(&page.m_SpeakerBtn[k]), static_cast<CWnd *>(&page.m_SpeakerDelayEdit[k])}) {
      // Reads the window's own style bit. IsWindowVisible would also depend on whether its parents
      // are shown.
      if (!(p->GetStyle() & WS_VISIBLE)) continue;
      ++nShown;
      const bool bHidden = std::count(g_hiddenAtStart.begin(), g_hiddenAtStart.end(), p->m_hWnd) > 0;
      EXPECT_FALSE(bHidden) << "position " << k << ", id " << p->GetDlgCtrlID();
    }
  }
  // Two windows for each output, its button and its delay field, make 24. Without this count the
  // loop would pass even if nothing were shown.
  EXPECT_EQ(nShown, 2 * 12);  // the start-up layout places all twelve outputs
}

}  // namespace
