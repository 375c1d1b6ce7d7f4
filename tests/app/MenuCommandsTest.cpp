// The view's menu buttons, popups and commands inside the real view against the
// simulator over loopback: the popups are opened and their items chosen with real mouse
// input, the dialogs the commands open are driven with real input or answered through
// the framework's hooks, and what they write is looked at in the simulator.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/CaptionView.h"
#include "app/MVR512App.h"
#include "pages/output/JoDeSet_Dlg.h"
#include "app/InputNoise.h"
#include "app/MVR512View.h"
#include "app/ReMap_Dlg.h"
#include "pages/input/MixSources.h"
#include "pages/output/PhaseSettingDlg.h"
#include "controls/ShellGlobals.h"
#include "tests/controls/Screenshot.h"
#include "app/ShellResources.h"
#include "controls/BitmapSlider.h"
#include "framework/SingleLock.h"
#include "framework/TextConv.h"
#include "framework/win/MDIChildWnd.h"
#include "framework/win/TestHooks.h"
#include "link/KTVFrame.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"
#include "model/SpeakerAssign.h"
#include "tests/app/SimViewFixture.h"
#include "tests/app/ViewDriver.h"

CMVR512App theApp;

namespace {

using view_driver::CentreOf;
using view_driver::ClickNow;
using view_driver::FocusOf;
using view_driver::Key;
using view_driver::Poll;
using view_driver::TextOf;
using view_driver::Type;

// Types into a number field of a dialog on thread dwUi as a user does, from another thread:
// a click, and keys once the field has the focus (keys are queued for the window that has
// it then). A click into a field that had the focus already places the caret, so the text
// is selected with keys, which the field takes after the click. Enter commits once the
// field shows the text; the field then shows the value it took, formatted.
void TypeIntoField(DWORD dwUi, HWND hDlg, int nEdit, const char *psz) {
  HWND hEdit = GetDlgItem(hDlg, nEdit);
  ClickNow(hEdit);
  EXPECT_TRUE(Poll([&] { return FocusOf(dwUi) == hEdit; }, 30000))
      << "field " << nEdit << " never had the focus";
  EXPECT_TRUE(view_driver::SelectAllWithKeys(hEdit)) << "field " << nEdit << " never had its whole text selected";
  Type(psz, 5);
  EXPECT_TRUE(Poll([&] { return TextOf(hEdit) == psz; }, 30000))
      << "field " << nEdit << " never showed \"" << psz << "\" (it shows \"" << TextOf(hEdit) << "\")";
  Key(VK_RETURN, 0);
  EXPECT_TRUE(Poll([&] { return TextOf(hEdit) != psz; }, 30000))
      << "field " << nEdit << " kept \"" << psz << "\" after Enter";
}

// The texts of a dialog's plain statics, buttons and edits fit their controls whole in
// the control's own font (skinned buttons draw theirs in fonts of their own and are left
// out): a static's text, wrapped as the static wraps it, keeps within its height.
BOOL CALLBACK ExpectTextFits(HWND h, LPARAM lp) {
  const char *pszDialog = reinterpret_cast<const char *>(lp);
  wchar_t cls[32] = {}, text[512] = {};
  GetClassNameW(h, cls, 32);
  const int n = GetWindowTextW(h, text, 512);
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  const bool bStatic = lstrcmpiW(cls, L"Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
  const bool bButton = lstrcmpiW(cls, L"Button") == 0 && (style & BS_TYPEMASK) != BS_OWNERDRAW &&
                       (style & BS_TYPEMASK) != BS_GROUPBOX;
  const bool bEdit = lstrcmpiW(cls, L"Edit") == 0 && !(style & ES_MULTILINE);
  if (n == 0 || !IsWindowVisible(h) || !(bStatic || bButton || bEdit))
    return TRUE;
  RECT rc;
  GetClientRect(h, &rc);
  if (bEdit)
    SendMessageW(h, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
  HDC hdc = GetDC(h);
  HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
  RECT need = {0, 0, rc.right - rc.left, 0};
  const UINT flags = bStatic ? DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS : DT_CALCRECT | DT_SINGLELINE;
  DrawTextW(hdc, text, n, &need, flags);
  SelectObject(hdc, hOld);
  ReleaseDC(h, hdc);
  const int nRoom = bButton ? 4 : 0;  // a push button's frame
  EXPECT_LE(need.right - need.left, rc.right - rc.left - nRoom)
      << pszDialog << ": control " << GetDlgCtrlID(h) << " \"" << TextOf(h) << "\" is cut at the side";
  EXPECT_LE(need.bottom - need.top, rc.bottom - rc.top)
      << pszDialog << ": control " << GetDlgCtrlID(h) << " \"" << TextOf(h) << "\" is cut at the bottom";
  return TRUE;
}

// A picture of the window as it shows on the screen, as a BMP file in the screenshots
// folder; every text on it is first checked to show whole.
void SaveWindowShot(HWND hWnd, const char *pszName) {
  EnumChildWindows(hWnd, ExpectTextFits, reinterpret_cast<LPARAM>(pszName));
  view_driver::SaveWindowBmp(hWnd, view_driver::ShotPath(pszName));
}

// The mix-parameter dialog's row labels, painted in its background, stand level with their
// edits on the window: the middle of each label's ink lies within 2 px of its edit's middle.
void ExpectLabelsLevelWithEdits(HWND hDlg, const char *pszLanguage) {
  RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  int w = 0, h = 0;
  const std::vector<DWORD> px = ClientPixels(hDlg, &w, &h);
  for (int nEdit : {2821, 2820, 2819, 2818}) {
    RECT re;
    GetWindowRect(GetDlgItem(hDlg, nEdit), &re);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT *>(&re), 2);
    int nTop = -1, nBottom = -1;
    for (int y = std::max(0, static_cast<int>(re.top) - 10); y < std::min(h, static_cast<int>(re.bottom) + 10); ++y) {
      for (int x = 4; x < re.left - 4; ++x) {
        const DWORD c = px[static_cast<size_t>(y) * w + x];
        if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 128) {
          nTop = nTop < 0 ? y : nTop;
          nBottom = y;
          break;
        }
      }
    }
    ASSERT_GE(nTop, 0) << pszLanguage << ": no label beside edit " << nEdit;
    const double dInk = (nTop + nBottom) / 2.0, dEdit = (re.top + re.bottom - 1) / 2.0;
    printf("%s: label of edit %d: ink %d..%d, middle %.1f; edit %ld..%ld, middle %.1f\n", pszLanguage, nEdit, nTop,
           nBottom, dInk, re.top, re.bottom - 1, dEdit);
    EXPECT_NEAR(dEdit, dInk, 2.0) << pszLanguage << ": the label of edit " << nEdit << " is off its edit's middle";
  }
}

// Runs fn on a thread of its own once a visible window of the UI thread passes find;
// a window that fn leaves open is cancelled after a while, so a lost input fails the
// test instead of hanging it.
class WindowDriver {
public:
  WindowDriver(std::function<HWND()> find, std::function<void(HWND)> fn)
      : m_find(std::move(find)), m_fn(std::move(fn)), m_thread([this] { Run(); }) {}
  ~WindowDriver() { Join(); }
  void Join() {
    if (m_thread.joinable())
      m_thread.join();
  }
  bool Found() const { return m_bFound; }

private:
  void Run() {
    HWND h = nullptr;
    const DWORD dwStart = GetTickCount();
    while (!(h = m_find()) && GetTickCount() - dwStart < 30000)  // a busy machine opens windows slowly
      Sleep(10);
    if (!h)
      return;
    m_bFound = true;
    Sleep(150);
    m_fn(h);
    for (int i = 0; i < 200 && IsWindow(h) && IsWindowVisible(h); ++i)
      Sleep(10);
    if (IsWindow(h) && IsWindowVisible(h))
      PostMessageW(h, WM_CLOSE, 0, 0);
  }
  std::function<HWND()> m_find;
  std::function<void(HWND)> m_fn;
  std::atomic<bool> m_bFound{false};
  std::thread m_thread;
};

HWND FindPopupMenu() {
  HWND h = nullptr;
  while ((h = FindWindowExW(nullptr, h, L"#32768", nullptr)) != nullptr) {
    if (IsWindowVisible(h))
      return h;
  }
  return nullptr;
}

// A visible window of a thread that holds a control of the given id.
struct FindDialog {
  DWORD dwThread;
  int nControl;
  struct Ctx {
    int id;
    HWND found;
  };
  static BOOL CALLBACK Match(HWND h, LPARAM lp) {
    Ctx *c = reinterpret_cast<Ctx *>(lp);
    if (IsWindowVisible(h) && GetDlgItem(h, c->id)) {
      c->found = h;
      return FALSE;
    }
    return TRUE;
  }
  HWND operator()() const {
    Ctx ctx = {nControl, nullptr};
    EnumThreadWindows(dwThread, &FindDialog::Match, reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
  }
};

// One item of a popup as the menu window shows it.
struct ItemState {
  UINT nId;
  std::string strText;
  bool bDisabled;
  bool bGrey;
  bool operator==(const ItemState &o) const {
    return nId == o.nId && strText == o.strText && bDisabled == o.bDisabled && bGrey == o.bGrey;
  }
};

std::ostream &operator<<(std::ostream &os, const ItemState &s) {
  return os << "{" << s.nId << " \"" << s.strText << "\" disabled " << s.bDisabled << " grey " << s.bGrey << "}";
}

std::vector<ItemState> ReadItems(HMENU hMenu) {
  std::vector<ItemState> items;
  const int n = GetMenuItemCount(hMenu);
  for (int i = 0; i < n; ++i) {
    wchar_t w[128] = {};
    GetMenuStringW(hMenu, i, w, 128, MF_BYPOSITION);
    const UINT st = GetMenuState(hMenu, i, MF_BYPOSITION);
    items.push_back({GetMenuItemID(hMenu, i), WideToUtf8(std::wstring(w)).GetString(), (st & MF_DISABLED) != 0,
                     (st & MF_GRAYED) != 0});
  }
  return items;
}

class MenuCommandsTest : public SimViewFixture {
protected:
  void SetUp() override {
    StartProgram("TK57EditorMenuTest");
    SeedFromProgram();
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    ASSERT_NO_FATAL_FAILURE(ConnectView());
  }

  void GoOffline() {
    ASSERT_TRUE(WaitIdle());
    m_pView->OnConnectButton();  // closes the link
    ASSERT_TRUE(WaitFor([&] { return !m_pView->m_bConnected; }, 30000));
    PumpFor(200);
  }
  BYTE DeviceSystem(int nOffset) {
    BYTE b = 0;
    m_Server.WithDevice([&](CSimDevice &d) { b = d.System()[nOffset]; });
    return b;
  }
  void SetDeviceSystem(int nOffset, BYTE b) {
    m_Server.WithDevice([&](CSimDevice &d) { d.System()[nOffset] = b; });
  }
  bool Saw(const char *pszPart) {
    for (const CString &s : CTestHooks::MessageBoxTexts())
      if (strstr(s.GetString(), pszPart))
        return true;
    return false;
  }
  bool Opened(UINT nTemplate) {
    for (UINT id : CTestHooks::DialogIds())
      if (id == nTemplate)
        return true;
    return false;
  }

  // Opens the popup of a menu button with a real click, reads its items as the menu window
  // shows them (and takes its picture when named), then clicks the item at nChoose (-1:
  // closes the popup with Esc).
  std::vector<ItemState> PopupAndChoose(int nButton, int nChoose, const char *pszShot = nullptr) {
    SetForegroundWindow(m_hFrame);
    PumpFor(50);
    std::vector<ItemState> items;
    WindowDriver driver(FindPopupMenu, [&](HWND hMenuWnd) {
      HMENU hMenu = reinterpret_cast<HMENU>(SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
      items = ReadItems(hMenu);
      if (pszShot)
        view_driver::Shot(hMenuWnd, pszShot);
      RECT rc = {};
      if (nChoose >= 0 && GetMenuItemRect(nullptr, hMenu, nChoose, &rc))
        ClickNow(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
      else
        Key(VK_ESCAPE, 0);
      Sleep(100);
      if (IsWindowVisible(hMenuWnd))
        Key(VK_ESCAPE, 0);  // a disabled item keeps the popup open
    });
    ClickNow(m_pView->GetDlgItem(nButton)->GetSafeHwnd());
    WaitFor([&] { return driver.Found(); }, 30000);
    driver.Join();
    PumpFor(200);
    return items;
  }

};

// Every modal dialog is recorded and cancelled; the answer can be changed per template.
void AnswerDialogs(std::function<INT_PTR(CDialog *, UINT)> fn) { CTestHooks::SetModalAnswer(std::move(fn)); }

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
  PumpFor(300);
  EXPECT_TRUE(Saw("No connection can be opened"));
  EXPECT_EQ(byFactory ^ 0x5A, DeviceSystem(kMark));
}

// After each read the top bar's layout list shows the layout the processor's data carry:
// "One" for data of layout 1, "Default" for any other, without a language switch.
TEST_F(MenuCommandsTest, AReadShowsTheSpeakerLayoutOfItsData) {
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ("Default", std::string(m_pView->m_cmbLayout.GetWindowText().GetString()));
  // What the processor holds: its factory data, then layout 1's, made by the program's own
  // layout rule on a copy of its data.
  struct Read {
    DEVICE_IMAGE image;
    SYSTEM_BLOCK system;
    const char *pszShown;
    int nEntry;
  };
  std::vector<Read> reads(2);
  m_Server.WithDevice([&](CSimDevice &d) {
    memcpy(&reads[1].image, d.Image(0), sizeof(DEVICE_IMAGE));
    memcpy(&reads[1].system, d.System(), sizeof(SYSTEM_BLOCK));
  });
  {
    CSingleLock lock(&g_csSend, TRUE);
    const DEVICE_IMAGE image = g_CurImage;
    const SYSTEM_BLOCK system = g_SysBlock;
    const SPEAKER_ASSIGN assign = g_SpeakerAssign;
    ApplySpeakerLayout(1);
    reads[0].image = g_CurImage;
    reads[0].system = g_SysBlock;
    g_CurImage = image;
    g_SysBlock = system;
    g_SpeakerAssign = assign;
  }
  reads[0].pszShown = "One";
  reads[0].nEntry = 1;
  reads[1].pszShown = "Default";
  reads[1].nEntry = 0;
  for (const Read &r : reads) {
    ASSERT_NO_FATAL_FAILURE(CloseLink());
    m_Server.WithDevice([&](CSimDevice &d) {
      memcpy(d.Image(0), &r.image, sizeof(DEVICE_IMAGE));
      memcpy(d.System(), &r.system, sizeof(SYSTEM_BLOCK));
    });
    ASSERT_NO_FATAL_FAILURE(ConnectView());
    EXPECT_EQ(r.pszShown, std::string(m_pView->m_cmbLayout.GetWindowText().GetString()));
    EXPECT_EQ(r.nEntry, m_pView->m_cmbLayout.GetCurSel());
  }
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
  PumpFor(300);
  EXPECT_EQ(byBefore, DeviceSystem(kMark)) << "Quit sends nothing";
}

// The mix parameters typed with real keys: the three source-set rows go out at once with
// item 2, the noise threshold with item 5 through the scanner, both seen in the simulator.
TEST_F(MenuCommandsTest, MixParametersReachTheSimulator) {
  ASSERT_TRUE(WaitIdle());
  const DWORD dwUi = GetCurrentThreadId();
  std::vector<std::string> shown;
  std::string refreshed;
  const HWND hView = m_pView->GetSafeHwnd();
  auto typeInto = [&](HWND hDlg, int nEdit, const char *psz) { TypeIntoField(dwUi, hDlg, nEdit, psz); };
  {
    WindowDriver driver(FindDialog{dwUi, 2821}, [&](HWND h) {
      shown = {TextOf(h), TextOf(GetDlgItem(h, 2821)), TextOf(GetDlgItem(h, 2820)), TextOf(GetDlgItem(h, 2819)),
               TextOf(GetDlgItem(h, 2818))};
      typeInto(h, 2821, "-20");
      typeInto(h, 2820, "30");
      typeInto(h, 2819, "45");  // above the range: 30 s
      typeInto(h, 2818, "-70");
      shown.push_back(IsWindowVisible(h) ? "open" : "closed");
      // Data read from the processor while the dialog is open show at once.
      g_SysBlock.pc_source_set[7] = 12;
      SendMessageW(hView, WM_PRESET_RECEIVED, 0, 0);
      refreshed = TextOf(GetDlgItem(h, 2819));
      g_SysBlock.pc_source_set[7] = 30;
      SendMessageW(hView, WM_PRESET_RECEIVED, 0, 0);
      ExpectLabelsLevelWithEdits(h, "English");
      SaveWindowShot(h, "mix_parameters_en.bmp");
      PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    m_pView->SendMessage(WM_COMMAND, 728, 0);
    driver.Join();
  }
  EXPECT_EQ(nullptr, g_pMixDlg);
  ASSERT_EQ(6u, shown.size());
  EXPECT_EQ("Mix parameter settings", shown[0]);
  EXPECT_EQ("open", shown[5]) << "Enter keeps the dialog open";
  EXPECT_EQ("12s", refreshed);
  EXPECT_EQ(100, g_SysBlock.pc_source_set[5]);
  EXPECT_EQ(90, g_SysBlock.pc_source_set[6]);
  EXPECT_EQ(30, g_SysBlock.pc_source_set[7]);
  EXPECT_EQ(50, g_SysBlock.system_data[3]);
  EXPECT_EQ(50, g_SysBlock.system_data[7]);
  ASSERT_TRUE(WaitFor([&] { return DeviceSystem(CSimDevice::SYS_SOURCE + 5) == 100; }, 30000));
  EXPECT_EQ(90, DeviceSystem(CSimDevice::SYS_SOURCE + 6));
  EXPECT_EQ(30, DeviceSystem(CSimDevice::SYS_SOURCE + 7));
  ASSERT_TRUE(WaitFor([&] { return DeviceSystem(CSimDevice::SYS_DATA + 3) == 50; }, 30000));
  EXPECT_EQ(50, DeviceSystem(CSimDevice::SYS_DATA + 7));

  // Shown values: edges of the rows, and the noise threshold's "OFF", in Chinese.
  g_SysBlock.pc_source_set[5] = 0;
  g_SysBlock.pc_source_set[6] = 0;
  g_SysBlock.pc_source_set[7] = 2;
  g_SysBlock.system_data[3] = 0;
  g_bChinese = 1;
  {
    WindowDriver driver(FindDialog{dwUi, 2821}, [&](HWND h) {
      shown = {TextOf(h), TextOf(GetDlgItem(h, 2821)), TextOf(GetDlgItem(h, 2820)), TextOf(GetDlgItem(h, 2819)),
               TextOf(GetDlgItem(h, 2818))};
      ExpectLabelsLevelWithEdits(h, "Chinese");
      SaveWindowShot(h, "mix_parameters_cn.bmp");
      PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    m_pView->SendMessage(WM_COMMAND, 728, 0);
    driver.Join();
  }
  g_bChinese = 0;
  ASSERT_EQ(5u, shown.size());
  EXPECT_EQ("混音参数设置", shown[0]);
  EXPECT_EQ("-120dBu", shown[1]);
  EXPECT_EQ("120dB", shown[2]);
  EXPECT_EQ("2s", shown[3]);
  EXPECT_EQ("关闭", shown[4]);
}

// The output block of output j as the simulator holds it.
OUT_BLOCK DeviceOutput(CSimNetServer &server, int j) {
  OUT_BLOCK b{};
  server.WithDevice([&](CSimDevice &d) { memcpy(&b, d.Image(0) + KTV_IMG_OUT + sizeof(OUT_BLOCK) * j, sizeof b); });
  return b;
}

TEST_F(MenuCommandsTest, CopyPasteAndEqResetReachTheSimulator) {
  ASSERT_TRUE(WaitIdle());
  CKTV_Data *pData = m_pView->m_pKtvData;
  const int kMaster = CSimDevice::SYS_DATA + 6;
  const BYTE byMasterOn = DeviceSystem(kMaster);

  // Copy: output 6 takes output 3's bands.
  pData->GetOutput(2)->GetBand(4)->ResetBand(1234);
  m_pView->CopyOutputChannel(2, 5);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(1234, DeviceOutput(m_Server, 5).band[4].wFreq);
  const OUT_BLOCK copied = DeviceOutput(m_Server, 5);
  EXPECT_EQ(0, memcmp(&g_CurImage.out[5], &copied, sizeof copied));

  // Paste onto a tweeter (any of the five codes): a high-pass that is off gets the
  // steepest slope, one that is on keeps its own; onto a woofer: as copied. (The filters
  // hold nothing below 20 Hz, so the paste never meets a lower high-pass.)
  struct Case { BYTE byCode; XOVER_ITEM from; WORD wHpf, wLpf; BYTE bySlope; } cases[] = {
      {1, {80, 0, KTV_HPF_SLOPE_OFF, 1000, 0, 3}, 80, 1000, 7},
      {7, {200, 0, KTV_HPF_SLOPE_OFF, 5000, 0, 3}, 200, 5000, 7},
      {13, {20, 0, KTV_HPF_SLOPE_OFF, 15000, 0, 3}, 20, 15000, 7},
      {16, {20, 0, 3, 20000, 0, 3}, 20, 20000, 3},
      {19, {2000, 0, KTV_HPF_SLOPE_OFF, 20000, 0, 3}, 2000, 20000, 7},
      {3, {80, 0, KTV_HPF_SLOPE_OFF, 1000, 0, 3}, 80, 1000, KTV_HPF_SLOPE_OFF},
  };
  const BYTE bySlotCode = g_SpeakerAssign.bySlotCode[5];
  for (const Case &c : cases) {
    pData->GetOutput(5)->SetSpeakerCode(c.byCode);  // the output's code and its slot's agree
    g_SpeakerAssign.bySlotCode[5] = c.byCode;
    pData->GetOutput(2)->LoadFiltersFromImage(&c.from);
    XOVER_ITEM loaded{};
    pData->GetOutput(2)->GetFilters(&loaded);
    ASSERT_EQ(0, memcmp(&c.from, &loaded, sizeof loaded)) << "code " << int(c.byCode) << ": the source holds the case";
    m_pView->PasteOutputChannel(2, 5);
    ASSERT_TRUE(WaitIdle());
    const XOVER_ITEM got = DeviceOutput(m_Server, 5).xover;
    EXPECT_EQ(c.wHpf, got.wHpfFreq) << "code " << int(c.byCode);
    EXPECT_EQ(c.wLpf, got.wLpfFreq) << "code " << int(c.byCode);
    EXPECT_EQ(c.bySlope, got.byHpfSlope) << "code " << int(c.byCode);
    EXPECT_EQ(byMasterOn, DeviceSystem(kMaster)) << "the master is on again after the paste";
  }
  g_SpeakerAssign.bySlotCode[5] = bySlotCode;

  // Equaliser reset of output 3 in a group with output 8: both reset, output 5 not.
  for (int j : {2, 7, 4})
    pData->GetOutput(j)->GetBand(10)->ResetBand(777);
  for (int j = 0; j < KTV_OUT_COUNT; ++j)
    g_nOutLinkGroup[j] = j;
  g_nOutLinkGroup[7] = 2;
  g_nCurOut = 2;
  m_pView->ResetOutputEq();
  ASSERT_TRUE(WaitIdle());
  for (int b = 0; b < KTV_OUT_BANDS; ++b) {
    EXPECT_EQ(g_nIsoFreq[b], DeviceOutput(m_Server, 2).band[b].wFreq) << "band " << b;
    EXPECT_EQ(g_nIsoFreq[b], DeviceOutput(m_Server, 7).band[b].wFreq) << "band " << b;
  }
  EXPECT_EQ(777, pData->GetOutput(4)->GetBand(10)->GetFreq());
  EXPECT_EQ(byMasterOn, DeviceSystem(kMaster));

  // Offline a copy changes only the channel objects: the image keeps what the processor
  // holds, and nothing more waits to go out.
  GoOffline();
  pData->GetOutput(0)->GetBand(0)->ResetBand(4321);
  const OUT_BLOCK before = g_CurImage.out[1];
  const int nQueued = m_pView->m_Command.GetQueueCount();
  m_pView->CopyOutputChannel(0, 1);
  EXPECT_EQ(4321, pData->GetOutput(1)->GetBand(0)->GetFreq());
  EXPECT_EQ(0, memcmp(&before, &g_CurImage.out[1], sizeof before));
  EXPECT_EQ(nQueued, m_pView->m_Command.GetQueueCount());
}

// The hidden system button's dialog: the limiter and noise-gate fields typed with real
// keys reach the simulator through the change scanner; the compressor column is not offered.
TEST_F(MenuCommandsTest, SystemDialogLimiterAndNoiseGateReachTheSimulator) {
  ASSERT_TRUE(WaitIdle());
  const DWORD dwUi = GetCurrentThreadId();
  CKTV_Data *pData = m_pView->m_pKtvData;
  pData->GetOutput(1)->LoadLimitItem(reinterpret_cast<const BYTE *>("\xA4\x01\x14\x00\x14\x00"));  // 420, 20, 20
  std::vector<std::string> shown;
  bool bCompressorShown = true;
  struct Selectors { bool bSideHidden, bReleaseHidden; int nSides, nFactors; };
  std::vector<Selectors> selectors;
  std::vector<std::pair<BOOL, BOOL>> sides;
  auto typeInto = [&](HWND hDlg, int nEdit, const char *psz) { TypeIntoField(dwUi, hDlg, nEdit, psz); };
  {
    WindowDriver driver(FindDialog{dwUi, 5620}, [&](HWND h) {
      shown = {TextOf(h), TextOf(GetDlgItem(h, 5621)), TextOf(GetDlgItem(h, 5631)), TextOf(GetDlgItem(h, 5701))};
      bCompressorShown = IsWindowVisible(GetDlgItem(h, 9500)) || IsWindowVisible(GetDlgItem(h, 9510));
      for (int k = 0; k < 6; ++k) {
        HWND hSide = GetDlgItem(h, 9130 + k), hRelease = GetDlgItem(h, 5640 + k);
        selectors.push_back({hSide && !IsWindowVisible(hSide), hRelease && !IsWindowVisible(hRelease),
                             static_cast<int>(SendMessageW(hSide, CB_GETCOUNT, 0, 0)),
                             static_cast<int>(SendMessageW(hRelease, CB_GETCOUNT, 0, 0))});
      }
      // The hidden side selector of output 2, changed from outside: "R" and then "L+R".
      HWND hSide = GetDlgItem(h, 9131);
      SendMessageW(hSide, CB_SETCURSEL, 1, 0);
      SendMessageW(h, WM_COMMAND, MAKEWPARAM(9131, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hSide));
      sides.push_back({pData->GetOutput(1)->IsInLeftOff(), pData->GetOutput(1)->IsInRightOff()});
      SendMessageW(hSide, CB_SETCURSEL, 2, 0);
      SendMessageW(h, WM_COMMAND, MAKEWPARAM(9131, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hSide));
      sides.push_back({pData->GetOutput(1)->IsInLeftOff(), pData->GetOutput(1)->IsInRightOff()});
      SaveWindowShot(h, "system_dialog_en.bmp");
      typeInto(h, 5620, "-10");   // limiter level of output 1: code 200
      typeInto(h, 5702, "300");   // release of output 3: 250 stored
      typeInto(h, 2059, "-30");   // noise gate: code 90
      shown.push_back(IsWindowVisible(h) ? "open" : "closed");
      PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(8803, BN_CLICKED), 0);
    driver.Join();
  }
  ASSERT_EQ(5u, shown.size());
  EXPECT_EQ("System", shown[0]);
  EXPECT_EQ("12.0dBu", shown[1]);
  EXPECT_EQ("14ms", shown[2]);
  EXPECT_EQ("70ms", shown[3]);
  EXPECT_EQ("open", shown[4]) << "Enter keeps the dialog open";
  EXPECT_FALSE(bCompressorShown);
  ASSERT_EQ(6u, selectors.size());
  for (const Selectors &sel : selectors) {
    EXPECT_TRUE(sel.bSideHidden && sel.bReleaseHidden);
    EXPECT_EQ(3, sel.nSides);
    EXPECT_EQ(6, sel.nFactors);
  }
  EXPECT_EQ((std::vector<std::pair<BOOL, BOOL>>{{TRUE, FALSE}, {FALSE, FALSE}}), sides);
  EXPECT_EQ(200, pData->GetOutput(0)->GetLimitThreshold());
  EXPECT_EQ(250, pData->GetOutput(2)->GetLimitRelease());
  ASSERT_TRUE(WaitFor([&] { return DeviceOutput(m_Server, 0).wLimThreshold == 200; }, 30000));
  ASSERT_TRUE(WaitFor([&] { return DeviceOutput(m_Server, 2).wLimRelease == 250; }, 30000));
  ASSERT_TRUE(WaitFor([&] {
    BYTE b = 0;
    m_Server.WithDevice([&](CSimDevice &d) { b = d.Image(0)[KTV_IMG_MUSIC + offsetof(MUSIC_BLOCK, byGateThreshold)]; });
    return b == 90;
  }, 30000));

  g_bChinese = 1;
  {
    WindowDriver driver(FindDialog{dwUi, 5620}, [&](HWND h) {
      shown = {TextOf(h), TextOf(GetDlgItem(h, 2059))};
      SaveWindowShot(h, "system_dialog_cn.bmp");
      PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(8803, BN_CLICKED), 0);
    driver.Join();
  }
  g_bChinese = 0;
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ("系统", shown[0]);
}

// The system dialog's graph: dragging output 4's knee with the mouse sets its limiter
// level field, the channel and the processor, and the knee is drawn where it went.
TEST_F(MenuCommandsTest, SystemDialogKneeDragReachesTheSimulator) {
  ASSERT_TRUE(WaitIdle());
  const DWORD dwUi = GetCurrentThreadId();
  CKTV_Data *pData = m_pView->m_pKtvData;
  pData->GetOutput(3)->LoadLimitItem(reinterpret_cast<const BYTE *>("\x2C\x01\x14\x00\x14\x00"));  // 300, 20, 20
  const int kGraph = 2513 + 3, kField = 5620 + 3, kLift = 60;
  int nExpect = -1;
  std::string strExpect;  // the level the drag must reach, as the field shows it
  std::string strField, strWaited;
  bool bKneeDrawn = false;
  {
    WindowDriver driver(FindDialog{dwUi, kGraph}, [&](HWND h) {
      HWND hGraph = GetDlgItem(h, kGraph);
      RECT rc;
      GetClientRect(hGraph, &rc);
      const int nLeft = 20, nTop = 5, nRight = rc.right - 10, nBottom = rc.bottom - 15;
      const double dY = (nBottom - nTop) / 420.0, dX = (nRight - nLeft) / 420.0;
      const int nToY = nBottom - kLift;
      // Every event carries its place: on a busy machine a pointer move of the display's
      // can arrive late and would put a press, or the knee, elsewhere.
      auto send = [&](POINT pt, DWORD dwButton) {
        ClientToScreen(hGraph, &pt);
        view_driver::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwButton, pt.x, pt.y);
      };
      auto move = [&](POINT pt) { send(pt, 0); };
      auto waitFor = [&](const char *pszWhat, const std::function<bool()> &done) {
        for (DWORD t0 = GetTickCount(); !done(); Sleep(10))
          if (GetTickCount() - t0 > 30000) {
            strWaited = pszWhat;
            return false;
          }
        return true;
      };
      const HCURSOR hSize = LoadCursorW(nullptr, IDC_SIZENESW);
      auto sizeCursor = [&] {
        CURSORINFO ci{};
        ci.cbSize = sizeof(ci);
        return GetCursorInfo(&ci) && ci.hCursor == hSize;
      };
      // One drag from where the field says the knee is: press on it, move up, and the
      // button goes up where the knee went once the field follows (it never did in one
      // loaded run: the press or the moves were lost, so a drag that does not take within
      // a few seconds is let go and made again).
      auto drag = [&](DWORD dwFollowMs) {
        double dLevel = 0;
        if (sscanf(TextOf(GetDlgItem(h, kField)).c_str(), "%lfdBu", &dLevel) != 1)
          return false;
        const int nLevel = static_cast<int>((dLevel + 30) * 10 + 0.5);
        const POINT from{static_cast<int>(nLeft + nLevel * dX), static_cast<int>(nBottom - nLevel * dY)};
        // The level moves with the pointer's height above the press.
        nExpect = nLevel + static_cast<int>(std::lround((from.y - nToY) / dY));
        char szText[32];
        snprintf(szText, sizeof szText, "%.1fdBu", nExpect * 0.1 - 30);
        strExpect = szText;
        move(POINT{from.x - 1, from.y});
        move(from);
        if (!waitFor("the sizing cursor over the knee", sizeCursor))
          return false;
        send(from, MOUSEEVENTF_LEFTDOWN);
        POINT last = from;
        for (int i = 1; i <= 10; ++i) {
          last = POINT{from.x + i * 3, from.y + (nToY - from.y) * i / 10};  // sideways does not count
          move(last);
          Sleep(15);
        }
        bool bFollowed = false;
        for (DWORD t0 = GetTickCount(); !bFollowed && GetTickCount() - t0 < dwFollowMs; Sleep(100)) {
          bFollowed = TextOf(GetDlgItem(h, kField)) == strExpect;
          if (!bFollowed)
            move(last);
        }
        send(last, MOUSEEVENTF_LEFTUP);
        return bFollowed;
      };
      bool bFollowed = false;
      for (int nTry = 1; nTry <= 5 && !bFollowed && strWaited.empty(); ++nTry)
        bFollowed = drag(nTry < 5 ? 5000 : 30000);
      if (!bFollowed && strWaited.empty())
        strWaited = "the field to follow the knee (five drags)";
      if (bFollowed) {
        const POINT moved{static_cast<int>(nLeft + nExpect * dX), static_cast<int>(nBottom - nExpect * dY)};
        HDC hdc = GetDC(hGraph);
        bKneeDrawn = GetPixel(hdc, moved.x, moved.y) == RGB(255, 255, 0);
        ReleaseDC(hGraph, hdc);
      }
      strField = TextOf(GetDlgItem(h, kField));
      PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(8803, BN_CLICKED), 0);
    driver.Join();
  }
  ASSERT_EQ("", strWaited) << "gave up waiting for " << strWaited << "; the field shows " << strField;
  ASSERT_NE("", strExpect) << "the drag never began";
  EXPECT_EQ(strExpect, strField);
  EXPECT_TRUE(bKneeDrawn);
  EXPECT_EQ(nExpect, pData->GetOutput(3)->GetLimitThreshold());
  EXPECT_TRUE(WaitFor([&] { return DeviceOutput(m_Server, 3).wLimThreshold == nExpect; }, 30000))
      << "the dragged level never reached the simulator";
}

// The main frame's mode commands: the editor modes refuse without their template, the
// caption page replaces the editor, and its buttons' editor modes refuse as well.
TEST_F(MenuCommandsTest, ModeCommandsAndTheCaptionPage) {
  ASSERT_TRUE(WaitIdle());
  m_pFrame->SendMessage(WM_COMMAND, 8000, 0);
  m_pFrame->SendMessage(WM_COMMAND, 8001, 0);
  PumpFor(100);
  ASSERT_NE(nullptr, m_pFrame->MDIGetActive());
  EXPECT_EQ(m_pView, m_pFrame->MDIGetActive()->GetActiveView()) << "the editor stays";

  g_strMachineType = "TK57";
  m_pFrame->SendMessage(WM_COMMAND, 32774, 0);
  m_pView = nullptr;  // closed with its document
  PumpFor(200);
  ASSERT_NE(nullptr, m_pFrame->MDIGetActive());
  CFormView *pPage = m_pFrame->MDIGetActive()->GetActiveView();
  ASSERT_NE(nullptr, dynamic_cast<CCaptionView *>(pPage));
  EXPECT_EQ("TK57", TextOf(m_hFrame));
  HWND hButton = ::GetDlgItem(pPage->GetSafeHwnd(), 1781);
  ASSERT_TRUE(IsWindowVisible(hButton));
  SetForegroundWindow(m_hFrame);
  ClickNow(hButton);
  PumpFor(300);
  EXPECT_EQ(pPage, m_pFrame->MDIGetActive()->GetActiveView()) << "editor mode 1 refused";
}

// The remap question: Enter empties, its second button restores the defaults, Esc and the
// close box do nothing; the texts follow the language.
TEST_F(MenuCommandsTest, RemapQuestionAnswersAndTexts) {
  ASSERT_TRUE(WaitIdle());  // the read's progress window would take the clicks
  const DWORD dwUi = GetCurrentThreadId();
  struct Case { int bChinese; std::function<void(HWND)> answer; int nResult; const char *pszShot; } cases[] = {
      {0, [](HWND) { Key(VK_RETURN, 0); }, CReMap_Dlg::RESULT_EMPTY, "remap_en.bmp"},
      {0, [](HWND h) { ClickNow(GetDlgItem(h, 2768)); }, CReMap_Dlg::RESULT_DEFAULT, ""},
      {0, [](HWND) { Key(VK_ESCAPE, 0); }, CReMap_Dlg::RESULT_NONE, ""},
      {1, [](HWND h) { PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, CReMap_Dlg::RESULT_NONE, "remap_cn.bmp"},
  };
  for (const Case &c : cases) {
    g_bChinese = c.bChinese;
    std::vector<std::string> texts;
    WindowDriver driver(FindDialog{dwUi, 2769}, [&](HWND h) {
      texts = {TextOf(h), TextOf(GetDlgItem(h, 1)), TextOf(GetDlgItem(h, 2768)), TextOf(GetDlgItem(h, 2)),
               TextOf(GetDlgItem(h, 2769))};
      if (*c.pszShot)
        SaveWindowShot(h, c.pszShot);
      SetForegroundWindow(h);
      Sleep(50);
      c.answer(h);
    });
    CReMap_Dlg dlg(m_pView);
    dlg.DoModal();
    driver.Join();
    EXPECT_EQ(c.nResult, dlg.m_nResult);
    const std::vector<std::string> want =
        c.bChinese ? std::vector<std::string>{"提示", "清空", "默认", "取消", "输出配置清空或恢复默认"}
                   : std::vector<std::string>{"Prompting", "Emptied", "Default", "Cancel",
                                              "The output map emptied or restore default"};
    EXPECT_EQ(want, texts);
  }
  g_bChinese = 0;
}

// The remap button with a real click, its question answered per case: Cancel changes
// nothing; "Emptied" and "Default" reach the processor as items 6 and 7, each output's
// crossover follows its new code, and the left/right link is taken down (the lock record's
// link byte goes out as 0). While the data are locked the button refuses.
TEST_F(MenuCommandsTest, RemapButtonEmptiesOrRestoresTheSpeakerMap) {
  ASSERT_TRUE(WaitIdle());
  CKTV_Data *pData = m_pView->m_pKtvData;
  const BYTE kDefaults[KTV_OUT_COUNT] = {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24};
  auto deviceCodes = [&] {
    std::vector<int> v;
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      v.push_back(DeviceSystem(CSimDevice::SYS_SPK + i));
    return v;
  };
  auto deviceLinkByte = [&] {
    BYTE b = 0;
    m_Server.WithDevice([&](CSimDevice &d) { b = d.Image(0)[KTV_IMG_LOCK + 1]; });
    return b;
  };
  auto sameFilters = [](const XOVER_ITEM &a, const XOVER_ITEM &b) { return memcmp(&a, &b, sizeof a) == 0; };
  // Linked as a stored link would leave it, on both sides.
  auto link = [&] {
    g_bOutLinked = 1;
    g_CurImage.out[0].lock.byLinked = 1;
    g_nOutLinkGroup[1] = 0;
    m_Server.WithDevice([&](CSimDevice &d) { d.Image(0)[KTV_IMG_LOCK + 1] = 1; });
  };
  int nAnswer = CReMap_Dlg::RESULT_NONE;
  auto press = [&] {
    CTestHooks::Reset();
    AnswerDialogs([&](CDialog *pDlg, UINT nId) -> INT_PTR {
      if (nId != CReMap_Dlg::IDD)
        return IDCANCEL;
      static_cast<CReMap_Dlg *>(pDlg)->m_nResult = nAnswer;
      return nAnswer ? IDOK : IDCANCEL;
    });
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    // A click on a button the cursor already rests on can go unseen: it moves off first.
    for (int attempt = 0; attempt < 3 && !Opened(CReMap_Dlg::IDD) && !Saw("encrypting"); ++attempt) {
      SetForegroundWindow(m_hFrame);
      SetCursorPos(5, 5);
      PumpFor(100);
      ClickNow(m_pView->GetDlgItem(4702)->GetSafeHwnd());
      WaitFor([&] { return Opened(CReMap_Dlg::IDD) || Saw("encrypting"); }, 1500);
    }
  };

  link();
  nAnswer = CReMap_Dlg::RESULT_NONE;
  press();
  EXPECT_TRUE(Opened(CReMap_Dlg::IDD));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(1, g_bOutLinked) << "Cancel changes nothing";
  EXPECT_EQ(0, g_nOutLinkGroup[1]);
  EXPECT_EQ(std::vector<int>(kDefaults, kDefaults + KTV_OUT_COUNT), deviceCodes());

  nAnswer = CReMap_Dlg::RESULT_EMPTY;
  press();
  ASSERT_TRUE(WaitFor([&] { return deviceCodes() == std::vector<int>(KTV_OUT_COUNT, 0); }, 30000))
      << ::testing::PrintToString(deviceCodes()) << " local " << int(g_SysBlock.system_spk_type[0]) << " "
      << int(g_SysBlock.system_spk_type[4]) << " scan " << g_nScanOrder;
  ASSERT_TRUE(WaitFor([&] { return deviceLinkByte() == 0; }, 30000));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(1, g_nScanOrder);
  EXPECT_EQ(0, g_bOutLinked);
  EXPECT_EQ(0, g_bLinkLRView);
  EXPECT_FALSE(m_pView->m_btnLinkLR.GetCheck());
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    EXPECT_EQ(i, g_nOutLinkGroup[i]);
    EXPECT_EQ(0, pData->GetOutput(i)->GetSpeakerCode());
  }
  ASSERT_TRUE(WaitQuiet()) << "a jump of a filter frequency goes out an octave a pass";
  XOVER_ITEM emptied{};
  pData->GetOutput(4)->GetFilters(&emptied);
  ASSERT_TRUE(WaitFor([&] { return sameFilters(DeviceOutput(m_Server, 4).xover, emptied); }, 30000));

  link();
  nAnswer = CReMap_Dlg::RESULT_DEFAULT;
  press();
  ASSERT_TRUE(WaitFor([&] { return deviceCodes() == std::vector<int>(kDefaults, kDefaults + KTV_OUT_COUNT); }, 30000));
  ASSERT_TRUE(WaitFor([&] { return deviceLinkByte() == 0; }, 30000));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(0, g_nScanOrder);
  EXPECT_EQ(1, g_nOutLinkGroup[1]);
  ASSERT_TRUE(WaitQuiet()) << "a jump of a filter frequency goes out an octave a pass";
  XOVER_ITEM restored{};
  pData->GetOutput(4)->GetFilters(&restored);
  EXPECT_FALSE(sameFilters(emptied, restored)) << "output 5 is a tweeter again";
  EXPECT_GE(restored.wHpfFreq, 20);
  ASSERT_TRUE(WaitFor([&] { return sameFilters(DeviceOutput(m_Server, 4).xover, restored); }, 30000));
  // Each output's position button is shown again, and it mixes its code's default sources.
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    const int k = COutputDlg::SpeakerPosition(kDefaults[i], FALSE);
    ASSERT_GE(k, 0) << "code " << int(kDefaults[i]);
    EXPECT_TRUE(m_pView->m_OutputPage.m_SpeakerBtn[k].IsWindowVisible()) << "output " << i + 1;
    BYTE byLevels[MIX_SOURCE_COUNT];
    DefaultMixLevels(kDefaults[i], byLevels);
    for (int src = 1; src <= MIX_SOURCE_COUNT; ++src)
      EXPECT_EQ(byLevels[src - 1], pData->GetOutput(i)->GetMixLevel(src)) << "output " << i + 1 << " source " << src;
  }

  // Locked: the message, no question, nothing changed.
  g_bDataLocked = 1;
  nAnswer = CReMap_Dlg::RESULT_EMPTY;
  press();
  g_bDataLocked = 0;
  EXPECT_TRUE(Saw("The data is encrypting!"));
  EXPECT_FALSE(Opened(CReMap_Dlg::IDD));
  PumpFor(300);
  EXPECT_EQ(std::vector<int>(kDefaults, kDefaults + KTV_OUT_COUNT), deviceCodes());
}

// The phase panel as a strip would hold it (nothing opens it in use): its caption and
// picture in both languages, the slider messages it swallows, Enter and Esc that leave it
// open, and its refresh from the output's limiter times.
TEST_F(MenuCommandsTest, PhasePanelInBothLanguages) {
  ASSERT_TRUE(WaitIdle());  // the read's progress window would take the clicks
  CKTV_OutData *pOut = m_pView->m_pKtvData->GetOutput(2);
  pOut->SetPhase(1);
  pOut->SetLimitAttack(90);
  pOut->SetLimitRelease(5000);
  for (int bChinese : {0, 1}) {
    g_bChinese = bChinese;
    CPhaseSettingDlg dlg(m_pView);
    dlg.m_nOutput = 2;
    dlg.m_pOutput = pOut;
    dlg.m_strSpeakerName = bChinese ? "左前高音" : "Front L tweeter";
    ASSERT_TRUE(dlg.Create(CPhaseSettingDlg::IDD, m_pView));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    PumpFor(200);
    HWND h = dlg.GetSafeHwnd();
    EXPECT_EQ(bChinese ? "相位设置" : "Sets of Phase", TextOf(h));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDOK)) || IsWindowVisible(GetDlgItem(h, IDCANCEL)));
    EXPECT_EQ(1, dlg.SendMessage(WM_USER + 9425, 0, 0));
    EXPECT_EQ(1, dlg.SendMessage(WM_USER + 9426, 0, 0));
    // The refresh puts the output's limiter attack and release on the two sliders.
    pOut->SetLimitAttack(static_cast<short>(120 + bChinese));
    pOut->SetLimitRelease(static_cast<short>(8000 + bChinese));
    dlg.Refresh();
    PumpFor(100);
    auto *pAttack = static_cast<CBitmapSlider *>(dlg.GetDlgItem(2850));
    auto *pRelease = static_cast<CBitmapSlider *>(dlg.GetDlgItem(2854));
    ASSERT_TRUE(pAttack && pRelease);
    EXPECT_EQ(120 + bChinese, pAttack->GetPos());
    EXPECT_EQ(8000 + bChinese, pRelease->GetPos());
    SaveWindowShot(h, bChinese ? "phase_panel_cn.bmp" : "phase_panel_en.bmp");
    Key(VK_RETURN, 0);
    Key(VK_ESCAPE, 0);
    PumpFor(200);
    EXPECT_TRUE(IsWindow(h) && IsWindowVisible(h)) << "Enter and Esc leave the panel open";
    dlg.DestroyWindow();
  }
  g_bChinese = 0;
}

// Rows of a list view as "label:name" texts.
std::vector<std::string> ListRows(HWND hList) {
  std::vector<std::string> rows;
  const int n = static_cast<int>(SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < n; ++r) {
    std::string row;
    for (int c = 0; c < 2; ++c) {
      wchar_t w[64] = {};
      LVITEMW item = {};
      item.iSubItem = c;
      item.pszText = w;
      item.cchTextMax = 64;
      SendMessageW(hList, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
      row += (c ? ":" : "") + std::string(WideToUtf8(std::wstring(w)).GetString());
    }
    rows.push_back(row);
  }
  return rows;
}

// The notifications the channel link dialog posts, kept by the page's stand-in window.
std::vector<std::pair<WPARAM, LPARAM>> s_notes;
LRESULT CALLBACK KeepLinkNotes(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 302)
    s_notes.push_back({w, l});
  return DefWindowProcW(h, m, w, l);
}

// The dialog is set up once its operable list holds rows.
void WaitForRows(HWND hList) {
  for (int i = 0; i < 300 && SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0) == 0; ++i)
    Sleep(10);
  Sleep(100);
}

bool RowSelected(HWND hList, int r) {
  return (SendMessageW(hList, LVM_GETITEMSTATE, r, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// Counts the NM_CLICK notifications one list has sent its dialog and the dialog has
// handled (the dialog records its selection then), so that a driver knows a click done
// before it looks or clicks again: a click given again while the first is still queued
// would pair with it into a double click, or toggle the row back with Ctrl held.
class ListClickCounter {
public:
  explicit ListClickCounter(HWND hList) {
    s_hList = hList;
    s_nClicks = 0;
    m_hHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterMessage, nullptr, GetWindowThreadProcessId(hList, nullptr));
  }
  ~ListClickCounter() { UnhookWindowsHookEx(m_hHook); }
  ListClickCounter(const ListClickCounter &) = delete;
  ListClickCounter &operator=(const ListClickCounter &) = delete;
  long Count() const { return s_nClicks; }

private:
  static LRESULT CALLBACK AfterMessage(int nCode, WPARAM w, LPARAM l) {
    const CWPRETSTRUCT *p = reinterpret_cast<const CWPRETSTRUCT *>(l);
    if (nCode == HC_ACTION && p->message == WM_NOTIFY) {
      const NMHDR *pHdr = reinterpret_cast<const NMHDR *>(p->lParam);
      if (pHdr->hwndFrom == s_hList && pHdr->code == static_cast<UINT>(NM_CLICK))
        ++s_nClicks;
    }
    return CallNextHookEx(nullptr, nCode, w, l);
  }
  static HWND s_hList;
  static std::atomic<long> s_nClicks;
  HHOOK m_hHook = nullptr;
};
HWND ListClickCounter::s_hList = nullptr;
std::atomic<long> ListClickCounter::s_nClicks{0};

// Clicks row r of a list view, with Ctrl held to add it to the selection, and waits until
// the dialog has handled the click; a click that never arrives is given again once a
// double click's time has passed.
void ClickRow(HWND hList, int r, bool bAdd, const ListClickCounter &clicks) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    RECT rc = {};
    rc.left = LVIR_LABEL;
    SendMessageW(hList, LVM_GETITEMRECT, r, reinterpret_cast<LPARAM>(&rc));
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(hList, &pt);
    INPUT key = {};
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_CONTROL;
    const long nBefore = clicks.Count();
    if (bAdd) {
      SendInput(1, &key, sizeof key);
      view_driver::Poll([] { return GetAsyncKeyState(VK_CONTROL) < 0; }, 3000);  // Ctrl is down before the click
    }
    ClickNow(pt);
    if (bAdd) {
      key.ki.dwFlags = KEYEVENTF_KEYUP;
      SendInput(1, &key, sizeof key);
    }
    if (view_driver::Poll([&] { return clicks.Count() > nBefore; }, 15000))
      return;
    Sleep(GetDoubleClickTime() + 100);
  }
}

// Picks rows a and b of the operable list with real clicks, as a user does. A loaded run
// once saw the Ctrl of the second click lost three times over (Wine can resync its
// modifier keys with the display's, which never saw that Ctrl), so the pick is tried
// until both rows are selected, and says so when they never are.
void PickTwoRows(HWND hList, int a, int b) {
  const ListClickCounter clicks(hList);
  for (int attempt = 0; attempt < 10; ++attempt) {
    ClickRow(hList, a, false, clicks);
    ClickRow(hList, b, true, clicks);
    if (RowSelected(hList, a) && RowSelected(hList, b))
      return;
    Sleep(GetDoubleClickTime() + 100);
  }
  ADD_FAILURE() << "rows " << a << " and " << b << " were never selected together";
}

// Picks two operable rows and presses ">>", waiting for the rows to move.
void MoveTwoRows(HWND hDlg, int a, int b) {
  HWND hOp = GetDlgItem(hDlg, 2832), hRel = GetDlgItem(hDlg, 2833);
  const LRESULT nBefore = SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0);
  PickTwoRows(hOp, a, b);
  ClickNow(GetDlgItem(hDlg, 2819));
  view_driver::Poll([&] { return SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0) == nBefore + 2; }, 15000);
}

// The channel link dialog with real clicks: a new group of outputs 1, 3 and 5; "<<";
// the join mode's lists; and the refusal for outputs 9..12, whose link state lies
// outside the dialog's matrix.
TEST_F(MenuCommandsTest, ChannelLinkDialog) {
  ASSERT_TRUE(WaitIdle());  // the read's progress window would take the clicks
  const DWORD dwUi = GetCurrentThreadId();
  int masks[KTV_OUT_COUNT];
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    masks[i] = 1 << i;
  // The page's stand-in: a window that keeps the notifications it gets.
  s_notes.clear();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = KeepLinkNotes;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LinkNotesForTest";
  RegisterClassW(&wc);
  HWND hNotes = CreateWindowW(L"LinkNotesForTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  CWnd *pNotes = CWnd::FromHandle(hNotes);
  auto notified = [&](WPARAM *pw, LPARAM *pl) {
    if (s_notes.empty())
      return false;
    *pw = s_notes.front().first;
    *pl = s_notes.front().second;
    s_notes.erase(s_notes.begin());
    return true;
  };
  std::vector<std::string> relation, operable, afterUndo, second;
  bool bOpenAfterOk = true;
  bool bMoveShown = false, bGroupShown = true;
  {
    WindowDriver driver(FindDialog{dwUi, 2832}, [&](HWND h) {
      HWND hOp = GetDlgItem(h, 2832), hRel = GetDlgItem(h, 2833);
      WaitForRows(hOp);
      bMoveShown = IsWindowVisible(GetDlgItem(h, 2819)) != FALSE;
      bGroupShown = IsWindowVisible(GetDlgItem(h, 2822)) || IsWindowVisible(GetDlgItem(h, 2821));
      SaveWindowShot(h, "channel_link_en.bmp");
      ClickNow(GetDlgItem(h, 2820));  // "<<" without a move: nothing
      Sleep(200);
      MoveTwoRows(h, 1, 3);          // Channel3, Channel5
      relation = ListRows(hRel);
      operable = ListRows(hOp);
      ClickNow(GetDlgItem(h, 2820));
      view_driver::Poll([&] { return SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0) == 1; }, 15000);
      afterUndo = ListRows(hRel);
      MoveTwoRows(h, 1, 3);
      second = ListRows(hRel);
      ClickNow(GetDlgItem(h, 1));
      bOpenAfterOk = !view_driver::Poll([&] { return !IsWindowVisible(h); }, 30000);
    });
    CJoDeSet_Dlg dlg(m_pView);
    dlg.SetOpener(0, TRUE);
    dlg.SetLinkMasks(masks, pNotes);
    dlg.DoModal();
    driver.Join();
  }
  EXPECT_TRUE(bMoveShown);
  EXPECT_FALSE(bGroupShown);
  EXPECT_EQ((std::vector<std::string>{"1:Channel1", "1:Channel3", "1:Channel5"}), relation);
  EXPECT_EQ((std::vector<std::string>{"1:Channel2", "2:Channel4", "3:Channel6", "4:Channel7", "5:Channel8"}), operable);
  EXPECT_EQ((std::vector<std::string>{"1:Channel1"}), afterUndo);
  EXPECT_EQ(relation, second) << "the same move after \"<<\"";
  EXPECT_FALSE(bOpenAfterOk);
  EXPECT_EQ(0x15, masks[0]);
  EXPECT_EQ(0x15, masks[2]);
  EXPECT_EQ(0x15, masks[4]);
  EXPECT_EQ(1 << 1, masks[1]);
  WPARAM w = 99;
  LPARAM l = 99;
  PumpFor(50);
  ASSERT_TRUE(notified(&w, &l));
  EXPECT_EQ(0u, w);
  EXPECT_EQ(0, l);

  // Join mode from output 1 with groups {1, 2} and {3, 4}; Chinese texts.
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    masks[i] = 1 << i;
  masks[0] = masks[1] = 0x3;
  masks[2] = masks[3] = 0xC;
  g_bChinese = 1;
  std::vector<std::string> visible;
  {
    WindowDriver driver(FindDialog{dwUi, 2832}, [&](HWND h) {
      WaitForRows(GetDlgItem(h, 2832));
      operable = ListRows(GetDlgItem(h, 2832));
      relation = ListRows(GetDlgItem(h, 2833));
      for (int id : {2819, 2822, 2821, 2823, 2824})
        if (IsWindowVisible(GetDlgItem(h, id)))
          visible.push_back(TextOf(GetDlgItem(h, id)));
      visible.push_back(TextOf(h));
      SaveWindowShot(h, "channel_link_cn.bmp");
      Key(VK_ESCAPE, 0);
    });
    CJoDeSet_Dlg dlg(m_pView);
    dlg.SetOpener(0, FALSE);
    dlg.SetLinkMasks(masks, pNotes);
    dlg.DoModal();
    driver.Join();
  }
  g_bChinese = 0;
  EXPECT_EQ((std::vector<std::string>{"1:通道1", "2:通道2"}), operable);
  EXPECT_EQ((std::vector<std::string>{"2:通道3", "2:通道4"}), relation);
  EXPECT_EQ((std::vector<std::string>{">>2", "联调设置"}), visible);
  EXPECT_EQ(0x3, masks[0]) << "Esc writes nothing";
  PumpFor(50);
  EXPECT_FALSE(notified(&w, &l));

  // Outputs 9..12: the dialog does not open and nothing is written.
  for (int nOpener : {8, 11}) {
    EXPECT_FALSE(CJoDeSet_Dlg::CanOpenFor(nOpener));
    CJoDeSet_Dlg dlg(m_pView);
    dlg.SetOpener(nOpener, TRUE);
    dlg.SetLinkMasks(masks, pNotes);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
  }
  EXPECT_EQ(0xC, masks[2]);
  PumpFor(50);
  EXPECT_FALSE(notified(&w, &l));
  DestroyWindow(hNotes);
}

}  // namespace
