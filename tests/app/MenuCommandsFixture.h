// The view's menu buttons, popups and commands inside the real view against the
// simulator over loopback: the popups are opened and their items chosen with real mouse
// input, the dialogs the commands open are driven with real input or answered through
// the framework's hooks, and what they write is looked at in the simulator.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
inline void TypeIntoField(DWORD dwUi, HWND hDlg, int nEdit, const char *psz) {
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
inline BOOL CALLBACK ExpectTextFits(HWND h, LPARAM lp) {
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
inline void SaveWindowShot(HWND hWnd, const char *pszName) {
  EnumChildWindows(hWnd, ExpectTextFits, reinterpret_cast<LPARAM>(pszName));
  view_driver::SaveWindowBmp(hWnd, view_driver::ShotPath(pszName));
}

// The mix-parameter dialog's row labels, painted in its background, stand level with their
// edits on the window: the middle of each label's ink lies within 2 px of its edit's middle.
inline void ExpectLabelsLevelWithEdits(HWND hDlg, const char *pszLanguage) {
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
    for (const DWORD dwDone = GetTickCount(); IsWindow(h) && IsWindowVisible(h) && GetTickCount() - dwDone < 30000;)
      Sleep(10);
    if (IsWindow(h) && IsWindowVisible(h))
      PostMessageW(h, WM_CLOSE, 0, 0);
  }
  std::function<HWND()> m_find;
  std::function<void(HWND)> m_fn;
  std::atomic<bool> m_bFound{false};
  std::thread m_thread;
};

inline HWND FindPopupMenu() {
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

inline std::ostream &operator<<(std::ostream &os, const ItemState &s) {
  return os << "{" << s.nId << " \"" << s.strText << "\" disabled " << s.bDisabled << " grey " << s.bGrey << "}";
}

inline std::vector<ItemState> ReadItems(HMENU hMenu) {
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
    PumpFor(0);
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
      const bool bTakes = nChoose >= 0 && nChoose < static_cast<int>(items.size()) && items[nChoose].nId != 0 &&
                          !items[nChoose].bDisabled &&
                          !items[nChoose].bGrey;
      if (nChoose >= 0 && GetMenuItemRect(nullptr, hMenu, nChoose, &rc))
        ClickNow(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
      // A disabled item keeps the popup open: Esc, taken after the click, closes it.
      if (!bTakes)
        Key(VK_ESCAPE, 0);
      view_driver::Poll([&] { return !IsWindowVisible(hMenuWnd); });
    });
    // Two clicks on one button within the double-click time would make a double click: the
    // second waits that long at least (a minimum the system needs, not a wait for an event).
    const HWND hButton = m_pView->GetDlgItem(nButton)->GetSafeHwnd();
    const DWORD dwApart = GetDoubleClickTime() + 100, dwSince = GetTickCount() - m_dwLastButtonClick;
    if (hButton == m_hLastButton && dwSince < dwApart)
      PumpFor(dwApart - dwSince);
    m_hLastButton = hButton;
    m_dwLastButtonClick = GetTickCount();
    ClickNow(hButton);
    WaitFor([&] { return driver.Found(); }, 30000);
    driver.Join();
    PumpFor(0);  // what the choice posted runs
    return items;
  }
  HWND m_hLastButton = nullptr;
  DWORD m_dwLastButtonClick = 0;

};

// Every modal dialog is recorded and cancelled; the answer can be changed per template.
inline void AnswerDialogs(std::function<INT_PTR(CDialog *, UINT)> fn) { CTestHooks::SetModalAnswer(std::move(fn)); }

// The output block of output j as the simulator holds it.
inline OUT_BLOCK DeviceOutput(CSimNetServer &server, int j) {
  OUT_BLOCK b{};
  server.WithDevice([&](CSimDevice &d) { memcpy(&b, d.Image(0) + KTV_IMG_OUT + sizeof(OUT_BLOCK) * j, sizeof b); });
  return b;
}
