// The main window driven through the X server by a thread of its own while the UI thread
// runs the windows (a popup menu's own loop included): a popup opened with a click at its
// button and an entry picked where the display shows it. A click that would land on
// another window is never sent: it fails the case and names the window the display shows.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "framework/TextConv.h"
#include "tests/app/ViewDriver.h"
#include "tests/app/ViewFixture.h"
#include "tests/controls/XServer.h"

namespace xdrive {

using view_driver::ShownPopupOfClass;
using view_driver::WaitHandled;

inline POINT CentreOfRect(const RECT &rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// Driver thread: the display shows hPopup on top at its centre and at pt, and the click at
// pt goes through the X server to it. False (with the window the display shows instead)
// when a check failed and nothing was clicked.
inline bool CheckShownAndClick(HWND hPopup, POINT pt, std::string *pWhy) {
  if (!xserver::WaitShownOnTopAt(hPopup, xserver::CentreOf(hPopup), pWhy))
    return false;
  return xserver::ClickOn(hPopup, pt, pWhy);
}

// Runs the driver's steps on a thread of their own while this thread runs the windows.
inline void Drive(const std::function<void()> &fnSteps) {
  std::atomic<bool> done{false};
  std::thread driver([&] {
    fnSteps();
    done = true;
  });
  EXPECT_TRUE(WaitFor([&] { return done.load(); }, 180000, "the driver's steps"));
  driver.join();
  PumpFor(0);
}

// Driver thread: opens a button's popup menu with a click at its centre and clicks the
// item at nPos where the display shows it; *pText: the item's text.
inline void PickFromMenu(HWND hFrame, HWND hButton, int nPos, std::string *pText) {
  std::string why;
  ASSERT_TRUE(xserver::ClickOn(hButton, xserver::CentreOf(hButton), &why)) << "the menu's button: " << why;
  HWND hMenuWnd = nullptr;
  ASSERT_TRUE(view_driver::Poll([&] { return (hMenuWnd = ShownPopupOfClass(L"#32768")) != nullptr; }))
      << "no menu opened";
  WaitHandled(hFrame);
  HMENU hMenu = reinterpret_cast<HMENU>(SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
  wchar_t sz[128] = {};
  GetMenuStringW(hMenu, static_cast<UINT>(nPos), sz, 128, MF_BYPOSITION);
  *pText = WideToUtf8(std::wstring(sz)).GetString();
  RECT rc{};
  ASSERT_TRUE(GetMenuItemRect(nullptr, hMenu, static_cast<UINT>(nPos), &rc));
  const bool bClicked = CheckShownAndClick(hMenuWnd, CentreOfRect(rc), &why);
  EXPECT_TRUE(bClicked) << "the menu: " << why;
  if (!bClicked) {  // the test has failed: the menu's loop is ended, as Esc ends it
    PostMessageW(hMenuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
  EXPECT_TRUE(view_driver::Poll([&] { return !IsWindow(hMenuWnd) || !IsWindowVisible(hMenuWnd); }))
      << "the menu stayed open";
}

}  // namespace xdrive
