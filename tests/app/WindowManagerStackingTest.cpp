// Where a window manager stacks the windows (scripts/under-wm.sh runs this program on a
// display of its own with one, in a prefix whose windows are managed), the program leaves
// the stacking to it: each choice list opened with a click through the X server is on top
// on the display, stays on top after its button took the focus, and closes on Esc; and no
// window's top-most state changes while a window takes the focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/MVR512App.h"
#include "controls/DropListBox.h"
#include "tests/app/ChoiceBoxes.h"
#include "tests/app/ModalViewFixture.h"
#include "tests/app/ViewDriver.h"
#include "tests/controls/XServer.h"

CMVR512App theApp;

namespace {

using namespace view_driver;

// The top-most state of each window of the UI thread as last placed, and every change of it
// made while a window takes the focus.
std::mutex g_mtxTopMost;
std::map<HWND, bool> g_topMost;
std::vector<std::string> g_changes;
int g_nInFocusChange = 0;  // the UI thread's own count

LRESULT CALLBACK EnterFocusChange(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HC_ACTION && reinterpret_cast<const CWPSTRUCT *>(lParam)->message == WM_SETFOCUS)
    ++g_nInFocusChange;
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK NoteTopMost(int nCode, WPARAM wParam, LPARAM lParam) {
  const auto *p = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
  if (nCode == HC_ACTION && p->message == WM_SETFOCUS && g_nInFocusChange > 0)
    --g_nInFocusChange;
  if (nCode == HC_ACTION && p->message == WM_WINDOWPOSCHANGED) {
    const bool bTopMost = (GetWindowLongPtrW(p->hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    std::lock_guard<std::mutex> lock(g_mtxTopMost);
    const auto seen = g_topMost.find(p->hwnd);
    if (g_nInFocusChange > 0 && seen != g_topMost.end() && seen->second != bTopMost)
      g_changes.push_back(xserver::Describe(p->hwnd) + (bTopMost ? " made top-most" : " made not top-most"));
    g_topMost[p->hwnd] = bTopMost;
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

std::vector<std::string> TopMostChanges() {
  std::lock_guard<std::mutex> lock(g_mtxTopMost);
  return g_changes;
}

class WindowManagerStackingTest : public ModalViewFixture {
protected:
  WindowManagerStackingTest() : ModalViewFixture("TK57EditorWindowManagerTest") {}

  void SetUp() override {
    ModalViewFixture::SetUp();
    m_hEnter = SetWindowsHookExW(WH_CALLWNDPROC, EnterFocusChange, nullptr, GetCurrentThreadId());
    m_hNote = SetWindowsHookExW(WH_CALLWNDPROCRET, NoteTopMost, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(m_hEnter && m_hNote);
  }
  // The window goes through the fixture's own tear-down, or its threads would run on
  // into the program's exit.
  void TearDown() override {
    for (HHOOK h : {m_hEnter, m_hNote})
      if (h)
        UnhookWindowsHookEx(h);
    ModalViewFixture::TearDown();
  }

  HHOOK m_hEnter = nullptr;
  HHOOK m_hNote = nullptr;
};

// Driver thread: the list of the choice box hBox, opened and closed as a user does.
void OpenFocusAndClose(HWND hBox, DWORD dwUi) {
  std::string why;
  ASSERT_TRUE(xserver::ClickOn(hBox, xserver::CentreOf(hBox), &why)) << "the box's button: " << why;
  HWND hPopup = nullptr;
  ASSERT_TRUE(Poll([&] { return (hPopup = ShownPopupOfClass(L"TkDropWnd")) != nullptr; })) << "no list opened";
  HWND hList = GetDlgItem(hPopup, static_cast<int>(DROPLIST_ID));
  EXPECT_TRUE(xserver::WaitShownOnTopAt(hPopup, xserver::CentreOf(hPopup), &why))
      << "the list when it opened: " << why;
  // The button took the focus after the list opened; the display still shows the list.
  EXPECT_TRUE(Poll([&] { return FocusOf(dwUi) == hBox; })) << "the box's button did not take the focus";
  WaitHandled(GetAncestor(hBox, GA_ROOT));
  RECT rc{};
  SendMessageW(hList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
  MapWindowPoints(hList, nullptr, reinterpret_cast<POINT *>(&rc), 2);
  const POINT ptEntry{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  EXPECT_TRUE(xserver::ShownOnTopAt(hPopup, ptEntry, &why)) << "the list after the focus moved: " << why;
  EXPECT_TRUE(xserver::Key("Escape"));
  EXPECT_TRUE(Poll([&] { return !IsWindowVisible(hPopup); })) << "the list stays open";
  if (IsWindowVisible(hPopup))  // the test has failed: its button closes it
    xserver::Click(xserver::CentreOf(hBox));
}

TEST_F(WindowManagerStackingTest, ChoiceListsShowOnTopAndNoFocusChangeTogglesTopMost) {
  for (const ChoiceBox &b : ChoiceBoxes()) {
    SCOPED_TRACE(b.pszName);
    CComBoxBtn &box = b.box(*m_pView);
    ASSERT_TRUE(box.IsWindowVisible());
    const int nBefore = box.GetCurSel();
    // Two clicks on one box within the double-click time would be a double click.
    PumpFor(GetDoubleClickTime() + 100);
    const HWND hBox = box.GetSafeHwnd();
    const DWORD dwUi = m_dwUi;
    const std::vector<std::string> keys = Drive(0, [=] { OpenFocusAndClose(hBox, dwUi); });
    EXPECT_EQ(nBefore, box.GetCurSel());
    EXPECT_TRUE(keys.empty()) << ::testing::PrintToString(keys);
    if (HasFailure())
      break;
  }
  EXPECT_TRUE(TopMostChanges().empty()) << ::testing::PrintToString(TopMostChanges());
}

}  // namespace
