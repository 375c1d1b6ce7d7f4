// The window layer's plumbing: attachment at creation, message maps with ranges,
// update handlers, reflection to the child, the pre-translation walk and teardown.
#include "framework/win/Afx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests send Win32 messages to a visible host window and its children, then read the outcome
// from logs and counters kept by the window classes. The suite creates one host; each test clears
// its log and adds an owner-drawn button with id 300. Parent and child write to the same log, so
// its order shows who saw a message first. Sent messages are handled before SendMessage returns,
// while posted ones and timers need PumpPending.
const UINT WM_TEST_PING = WM_USER + 5;

// Handles what is queued now and returns without waiting for more. A message consumed by the
// pre-translation walk is neither translated nor dispatched.
void PumpPending() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

class CBaseWnd : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  std::vector<std::string> m_log;
  // Read by OnUpdate200; FALSE disables command 200, which must then not reach On200.
  BOOL m_bEnable200 = TRUE;
  int m_nUpdates = 0;
  // Keeps the last id received, so an id outside the range shows as an unchanged value.
  UINT m_nLastRange = 0;
  UINT m_nLastClickRange = 0;

 protected:
  // Returns the sum so that one check covers both parameters and the result: 40 and 2 give 42.
  LRESULT OnPing(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
  // The result of Default() must be returned, because zero from WM_NCCREATE cancels the creation.
  LRESULT OnNcCreateSeen(WPARAM, LPARAM) {
    m_log.push_back("nccreate");
    return Default();
  }
  int OnCreate(LPCREATESTRUCT cs) {
    m_log.push_back("create");
    return CWnd::OnCreate(cs);
  }
  void OnRange(UINT nID) { m_nLastRange = nID; }
  void OnClickRange(UINT nID) { m_nLastClickRange = nID; }
  void On200() { m_log.push_back("200"); }
  void OnUpdate200(CCmdUI *pCmdUI) {
    ++m_nUpdates;
    pCmdUI->Enable(m_bEnable200);
  }
  void OnChildClicked() { m_log.push_back("parent-clicked"); }
  // Answers 1 where the child's handler answers 2, so the result of WM_NOTIFY tells which of them
  // handled it.
  void OnChildNotify7(NMHDR *, LRESULT *pResult) {
    m_log.push_back("parent-notify");
    *pResult = 1;
  }
};

// Ranges include both ends: 100 to 110 takes 105 but not 111. The control range also needs its
// notification code, so 316 with BN_CLICKED does not match. The entry for 300 is the child's own
// id and must stay silent while the child handles its click.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_MESSAGE(WM_TEST_PING, OnPing)
  ON_MESSAGE(WM_NCCREATE, OnNcCreateSeen)
  ON_WM_CREATE()
  ON_COMMAND_RANGE(100, 110, OnRange)
  ON_CONTROL_RANGE(BN_DOUBLECLICKED, 310, 320, OnClickRange)
  ON_COMMAND(200, On200)
  ON_UPDATE_COMMAND_UI(200, OnUpdate200)
  ON_BN_CLICKED(300, OnChildClicked)
  ON_BN_CLICKED(301, OnChildClicked)
  ON_NOTIFY(7, 302, OnChildNotify7)
END_MESSAGE_MAP()

// A derived map without the base's entries still reaches them.
class CDerivedWnd : public CBaseWnd {
  DECLARE_MESSAGE_MAP()

 public:
  // TRUE consumes the message. The log entry comes first, so a swallowed F5 is recorded as well.
  BOOL PreTranslateMessage(MSG *pMsg) override {
    if (pMsg->message == WM_KEYDOWN) {
      m_log.push_back("parent-pretranslate");
      return pMsg->wParam == VK_F5;  // swallow F5 only
    }
    return FALSE;
  }

 protected:
  void OnTimer(UINT_PTR nIDEvent) { m_log.push_back("timer " + std::to_string(nIDEvent)); }
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

// A child that handles its own notifications, drawing and colour.
class CSelfButton : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  int m_nDraws = 0, m_nClicks = 0, m_nNotifies = 0, m_nKeys = 0;
  // Points at the parent's log once SetUp has run. Buttons that tests make themselves leave it
  // null, hence the check before use.
  std::vector<std::string> *m_pLog = nullptr;
  // A member, because the system goes on using the brush after CtlColor has returned its handle.
  CBrush m_brush{RGB(1, 2, 3)};
  void DrawItem(LPDRAWITEMSTRUCT) override { ++m_nDraws; }
  BOOL PreTranslateMessage(MSG *pMsg) override {
    if (pMsg->message == WM_KEYDOWN && m_pLog) m_pLog->push_back("child-pretranslate");
    return FALSE;
  }

 protected:
  void OnClicked() { ++m_nClicks; }
  void OnNotify7(NMHDR *, LRESULT *pResult) {
    ++m_nNotifies;
    *pResult = 2;
  }
  HBRUSH CtlColor(CDC *, UINT) { return m_brush; }
  // Counts key messages that were dispatched, so a key swallowed during pre-translation is missing
  // here.
  void OnKeyDown(UINT, UINT, UINT) { ++m_nKeys; }
};

BEGIN_MESSAGE_MAP(CSelfButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
  ON_NOTIFY_REFLECT(7, OnNotify7)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// Makes a child of its own while it is itself being made, as pages make their strips.
class CNestingWnd : public CBaseWnd {
 public:
  CBaseWnd m_inner;
  HWND m_hRawAfter = nullptr;
  // Both children are made while the outer CreateEx is still running: the first has an object, the
  // second is made directly by the system. The second must not pick up an object left over from
  // either creation. The base call follows, so the outer window still logs its own WM_CREATE.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      m_inner.CreateEx(0, nullptr, "inner", WS_CHILD, CRect(0, 0, 5, 5), this, 11);
      m_hRawAfter = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, m_hWnd, nullptr, nullptr, nullptr);
    }
    return CBaseWnd::WindowProc(message, wParam, lParam);
  }
};

// One host window for the suite (Wine takes seconds to take a shown top-level
// window down without a window manager); each test gets a fresh child.
class MessageMap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_wnd = new CDerivedWnd;
    ASSERT_TRUE(s_wnd->CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(10, 10, 300, 200), nullptr, 0));
    // Copied now because SetUp clears the host's log before the first test can look at it.
    s_creationLog = s_wnd->m_log;
  }
  static void TearDownTestSuite() {
    delete s_wnd;
    s_wnd = nullptr;
  }
  void SetUp() override {
    // The host outlives each test, so its log, flag and update count are reset here. The last
    // range ids are not, so a test must set them before comparing.
    wnd.m_log.clear();
    wnd.m_bEnable200 = TRUE;
    wnd.m_nUpdates = 0;
    // Id 300 also has an entry in the parent's map, which lets tests see whether reflection comes
    // first. BS_OWNERDRAW makes painting arrive as a draw request.
    ASSERT_TRUE(child.Create("child", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 80, 30), &wnd, 300));
    child.m_pLog = &wnd.m_log;
  }
  static CDerivedWnd *s_wnd;
  static std::vector<std::string> s_creationLog;
  // Bound when the fixture is constructed, which the test framework does after SetUpTestSuite has
  // set the pointer.
  CDerivedWnd &wnd = *s_wnd;
  CSelfButton child;
};
CDerivedWnd *MessageMap::s_wnd = nullptr;
std::vector<std::string> MessageMap::s_creationLog;

TEST_F(MessageMap, ObjectIsAttachedBeforeTheFirstCreationMessage) {
  // Stops the test before the two entries below are indexed.
  ASSERT_GE(s_creationLog.size(), 2u);
  EXPECT_EQ(s_creationLog[0], "nccreate");
  EXPECT_EQ(s_creationLog[1], "create");
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
  EXPECT_TRUE(wnd.IsKindOf(RUNTIME_CLASS(CWnd)));
}

TEST_F(MessageMap, WindowsMadeDuringAnotherOnesCreationAreEachAttachedToTheirOwnObject) {
  CNestingWnd outer;
  ASSERT_TRUE(outer.CreateEx(0, nullptr, "outer", WS_CHILD, CRect(0, 0, 50, 50), &wnd, 10));
  EXPECT_EQ(CWnd::FromHandlePermanent(outer.m_hWnd), &outer);
  ASSERT_NE(outer.m_inner.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(outer.m_inner.m_hWnd), &outer.m_inner);
  EXPECT_EQ(outer.m_inner.m_log, (std::vector<std::string>{"nccreate", "create"}));
  ASSERT_NE(outer.m_hRawAfter, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(outer.m_hRawAfter), nullptr);  // made without an object

  // A creation that fails leaves no object waiting for the next window.
  CBaseWnd failed;
  // The class name is not registered, so no window message ever arrives to claim the object. The
  // raw window made next would receive it if it were still waiting.
  EXPECT_FALSE(failed.CreateEx(0, "NoSuchClassHere", "x", WS_CHILD, CRect(0, 0, 5, 5), &wnd, 12));
  HWND raw = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, wnd.m_hWnd, nullptr, nullptr, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  EXPECT_EQ(failed.m_hWnd, nullptr);
  ::DestroyWindow(raw);
  // A later creation through the framework must still attach normally after the failure.
  CBaseWnd next;
  ASSERT_TRUE(next.CreateEx(0, nullptr, "next", WS_CHILD, CRect(0, 0, 5, 5), &wnd, 13));
  EXPECT_EQ(CWnd::FromHandlePermanent(next.m_hWnd), &next);
  EXPECT_EQ(next.m_log, (std::vector<std::string>{"nccreate", "create"}));
}

TEST_F(MessageMap, MessagesCommandsAndRangesReachTheirHandlers) {
  EXPECT_EQ(wnd.SendMessage(WM_TEST_PING, 40, 2), 42);
  // A zero lParam and a zero high word mark a menu command; 111 below is one past the end of the
  // range.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(105, 0), 0);
  EXPECT_EQ(wnd.m_nLastRange, 105u);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(111, 0), 0);
  EXPECT_EQ(wnd.m_nLastRange, 105u);
  // A control notification carries a window handle. This button has no object, so the message goes
  // to the parent's map. The id comes from wParam, which is why 315 works although the button was
  // made without an id.
  HWND raw = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 5, 5, wnd.m_hWnd, nullptr, nullptr, nullptr);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(315, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(raw));
  EXPECT_EQ(wnd.m_nLastClickRange, 315u);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(316, BN_CLICKED), reinterpret_cast<LPARAM>(raw));
  EXPECT_EQ(wnd.m_nLastClickRange, 315u);  // another notification code
  ::DestroyWindow(raw);
  wnd.SetTimer(77, 1);
  const auto ticked = [&] { return std::find(wnd.m_log.begin(), wnd.m_log.end(), "timer 77") != wnd.m_log.end(); };
  // Timer messages come only through the queue, so the loop pumps until the entry appears or 30
  // seconds pass. The unsigned subtraction stays right when the tick count wraps.
  for (const DWORD dwStart = ::GetTickCount(); !ticked() && ::GetTickCount() - dwStart < 30000; ::Sleep(1))
    PumpPending();
  wnd.KillTimer(77);
  EXPECT_NE(std::find(wnd.m_log.begin(), wnd.m_log.end(), "timer 77"), wnd.m_log.end());
}

TEST_F(MessageMap, UpdateHandlerRunsOnceAndCanDropTheCommand) {
  wnd.m_log.clear();
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(200, 0), 0);
  // The update handler runs before the command to decide whether it is enabled, and must do so
  // once, not once per map searched.
  EXPECT_EQ(wnd.m_nUpdates, 1);
  EXPECT_EQ(wnd.m_log, std::vector<std::string>{"200"});
  wnd.m_bEnable200 = FALSE;
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(200, 0), 0);
  EXPECT_EQ(wnd.m_nUpdates, 2);
  EXPECT_EQ(wnd.m_log.size(), 1u);  // disabled: not carried out
  // A control notification with the same id is not a menu command: no enable test.
  wnd.m_bEnable200 = TRUE;
  // BN_CLICKED is 0, so wParam equals that of the menu command above; the window handle in lParam
  // is the only difference. The update count must therefore stay at 2.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(200, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
  EXPECT_EQ(wnd.m_nUpdates, 2);
}

TEST_F(MessageMap, NotificationsColoursAndDrawingAreReflectedToTheChild) {
  wnd.m_log.clear();
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(300, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
  EXPECT_EQ(child.m_nClicks, 1);
  EXPECT_TRUE(wnd.m_log.empty());  // the child took it

  NMHDR nm{child.m_hWnd, 302, 7};
  // The 2 is the child's answer travelling back through the parent's SendMessage.
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 302, reinterpret_cast<LPARAM>(&nm)), 2);
  EXPECT_EQ(child.m_nNotifies, 1);
  NMHDR other{nullptr, 302, 7};  // from a window without an object: the parent's map
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 302, reinterpret_cast<LPARAM>(&other)), 1);

  HDC dc = ::GetDC(child.m_hWnd);
  LRESULT brush = wnd.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child.m_hWnd));
  ::ReleaseDC(child.m_hWnd, dc);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(child.m_brush));

  // The count is tested as at least one because the visible button may already have been painted
  // before this call.
  child.RedrawWindow();
  EXPECT_GE(child.m_nDraws, 1);

  // A child without an object: the parent's own handler.
  wnd.m_log.clear();
  CButton plain;
  ASSERT_TRUE(plain.Create("plain", WS_CHILD, CRect(0, 40, 50, 60), &wnd, 301));
  // Detach leaves a working button with id 301 but no object to reflect to, so the parent's entry
  // for 301 is reached.
  HWND h = plain.Detach();
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(301, BN_CLICKED), reinterpret_cast<LPARAM>(h));
  EXPECT_EQ(wnd.m_log, std::vector<std::string>{"parent-clicked"});
  ::DestroyWindow(h);
}

TEST_F(MessageMap, PreTranslateWalksFromTheTargetUpThroughItsParents) {
  wnd.m_log.clear();
  child.SetFocus();
  // Posted, not sent, because only queued messages go through the pre-translation walk.
  child.PostMessage(WM_KEYDOWN, VK_F4, 0);
  child.PostMessage(WM_KEYDOWN, VK_F5, 0);
  PumpPending();
  // Each key is shown to the child and then to its parent, so two keys give four entries. F4
  // passes both and reaches OnKeyDown; F5 stops at the parent.
  EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"child-pretranslate", "parent-pretranslate", "child-pretranslate",
                                                 "parent-pretranslate"}));
  EXPECT_EQ(child.m_nKeys, 1);  // F5 was swallowed by the parent
}

TEST_F(MessageMap, SubclassedWindowOutlivesItsObjectAndDetachesInOrder) {
  HWND h = nullptr;
  {
    CSelfButton temp;
    ASSERT_TRUE(temp.Create("t", WS_CHILD, CRect(0, 0, 10, 10), &wnd, 350));
    h = temp.Detach();  // the object goes; the window keeps the entry procedure
  }
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  ::SetWindowTextW(h, L"still alive");  // handled by the button's own procedure
  wchar_t buf[32] = {0};
  ::GetWindowTextW(h, buf, 32);
  EXPECT_STREQ(buf, L"still alive");

  // Taken from the window class, not the window, whose procedure is still the framework's.
  // Unsubclassing must put back this one.
  const auto original = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(h, GCLP_WNDPROC));
  CSelfButton again;
  ASSERT_TRUE(again.SubclassWindow(h));
  EXPECT_EQ(CWnd::FromHandlePermanent(h), &again);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(h, GWLP_WNDPROC)), &AfxWndProc);
  EXPECT_EQ(again.UnsubclassWindow(), h);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(h, GWLP_WNDPROC)), original);
  ::DestroyWindow(h);

  struct CTracked : CWnd {
    bool *pDone;
    explicit CTracked(bool *p) : pDone(p) {}
    // Records whether the handle was already cleared when this hook ran. The flag starts false, so
    // it also stays false if the hook is never called.
    void PostNcDestroy() override { *pDone = (m_hWnd == nullptr); }
  };
  bool detachedFirst = false;
  CTracked tracked(&detachedFirst);
  ASSERT_TRUE(tracked.CreateEx(0, nullptr, "x", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // Copied first, since destruction clears the member.
  HWND th = tracked.m_hWnd;
  ::DestroyWindow(th);
  EXPECT_TRUE(detachedFirst);
  EXPECT_EQ(tracked.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(th), nullptr);
}

TEST_F(MessageMap, WindowsWithoutObjectsGetTemporaryWrappers) {
  HWND h = ::CreateWindowExW(0, L"STATIC", L"raw", WS_CHILD, 0, 0, 5, 5, wnd.m_hWnd, nullptr, nullptr, nullptr);
  // The second call must return the same temporary wrapper while it lasts. The permanent lookup
  // does not see it, and the pointer must not be used after AfxDeleteTempMaps.
  CWnd *a = CWnd::FromHandle(h);
  EXPECT_EQ(CWnd::FromHandle(h), a);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  EXPECT_STREQ(a->GetWindowText(), "raw");
  AfxDeleteTempMaps();
  EXPECT_TRUE(::IsWindow(h));  // the wrapper went, the window stays
  ::DestroyWindow(h);
}

TEST_F(MessageMap, RegisteredClassesCarryTheirAttributes) {
  HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  const char *cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, brush);
  ASSERT_NE(cls, nullptr);
  // Compares pointers, not text: an equal attribute set must give back the same name string.
  EXPECT_EQ(AfxRegisterWndClass(CS_DBLCLKS, nullptr, brush), cls);  // once per attribute set
  CBaseWnd w;
  ASSERT_TRUE(w.CreateEx(0, cls, "x", WS_CHILD, CRect(0, 0, 10, 10), &wnd, 9));
  EXPECT_EQ(::GetClassLongPtrW(w.m_hWnd, GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(::GetClassLongPtrW(w.m_hWnd, GCLP_HBRBACKGROUND)), brush);
  // A window of a custom class must still dispatch through its message map: 1 + 1 gives 2.
  EXPECT_EQ(w.SendMessage(WM_TEST_PING, 1, 1), 2);
}

TEST_F(MessageMap, TextsCrossTheBoundaryAsUtf8) {
  wnd.SetWindowText("音量 Level");
  EXPECT_STREQ(wnd.GetWindowText(), "音量 Level");
  // Read directly from the system, bypassing the framework's conversion: the six UTF-8 bytes of
  // the Chinese word must be two UTF-16 units.
  wchar_t buf[32] = {0};
  ::GetWindowTextW(wnd.m_hWnd, buf, 32);
  EXPECT_STREQ(buf, L"\x97F3\x91CF Level");
}

TEST_F(MessageMap, ListControlsTakeAndGiveUtf8Items) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD, CRect(0, 40, 100, 120), &wnd, 310));
  // The list has no sort style, so items are appended: indexes 0 and 1, a null text counting as an
  // empty item. Inserting at 0 then shifts them to 1 and 2.
  EXPECT_EQ(list.AddString("音量"), 0);
  EXPECT_EQ(list.AddString(nullptr), 1);
  EXPECT_EQ(list.InsertString(0, "Level"), 0);
  // Starts non-empty so that a lookup which leaves the string untouched is noticed.
  CString text("stale");
  list.GetText(1, text);
  EXPECT_STREQ(text, "音量");
  list.GetText(2, text);
  EXPECT_STREQ(text, "");
  text = "stale";
  list.GetText(7, text);  // no such item
  EXPECT_STREQ(text, "");

  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 130, 100, 200), &wnd, 311));
  EXPECT_EQ(combo.AddString("Pol+"), 0);
  EXPECT_EQ(combo.AddString("反相"), 1);
  // Inserting at 1 pushes the item there to 2, where GetLBText finds it below.
  EXPECT_EQ(combo.InsertString(1, "正相"), 1);
  combo.GetLBText(2, text);
  EXPECT_STREQ(text, "反相");
  // A start index of -1 searches the whole list from its first item.
  EXPECT_EQ(combo.FindStringExact(-1, "正相"), 1);
  EXPECT_EQ(combo.FindStringExact(-1, "missing"), CB_ERR);
  text = "stale";
  combo.GetLBText(9, text);
  EXPECT_STREQ(text, "");
}

}  // namespace
