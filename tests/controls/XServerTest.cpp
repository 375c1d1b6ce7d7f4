// The display helper that every real-input test leans on: it must name the window the X
// server shows at a point, click there as a mouse does, and refuse a click that would land
// on another window than the one meant.
#include "tests/controls/GuiInput.h"
#include "tests/controls/XServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Press {
  UINT msg;
  DWORD dwTime;  // the X server's stamp, as Wine passes it on
};

struct Clicks {
  int nDown = 0;
  int nDouble = 0;
  std::vector<Press> presses;
};

LRESULT CALLBACK CountingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto *p = reinterpret_cast<Clicks *>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (p && msg == WM_LBUTTONDOWN) p->nDown++;
  if (p && msg == WM_LBUTTONDBLCLK) p->nDouble++;
  if (p && (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK))
    p->presses.push_back(Press{msg, static_cast<DWORD>(GetMessageTime())});
  return DefWindowProcW(h, msg, wp, lp);
}

HWND MakeTopLevel(const wchar_t *pszTitle, int x, int y, int cx, int cy, Clicks *pClicks, HWND hOwner = nullptr) {
  static bool s_registered = false;
  if (!s_registered) {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"TkXServerTest";
    s_registered = RegisterClassW(&wc) != 0;
  }
  HWND h = CreateWindowExW(0, L"TkXServerTest", pszTitle, WS_POPUP | WS_BORDER, x, y, cx, cy, hOwner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pClicks));
  ShowWindow(h, SW_SHOWNORMAL);
  std::string state;
  EXPECT_TRUE(PumpUntilHolds("the window viewable on the display", [&] { return xserver::Viewable(h, &state); }))
      << state;
  return h;
}

TEST(XServer, NamesTheWindowShownOnTopAndRefusesAClickOnACoveredOne) {
  Clicks under, over;
  HWND hUnder = MakeTopLevel(L"under", 100, 100, 300, 200, &under);
  HWND hOver = MakeTopLevel(L"over", 150, 120, 100, 80, &over, hUnder);
  const POINT inBoth{200, 160}, underOnly{350, 250};

  EXPECT_EQ(xserver::TopLevelShownAt(inBoth), hOver);
  EXPECT_EQ(xserver::TopLevelShownAt(underOnly), hUnder);
  std::string why;
  EXPECT_FALSE(xserver::ClickOn(hUnder, inBoth, &why, 1, 80, 1, 0));  // covered for good: no wait
  EXPECT_NE(why.find("\"over\""), std::string::npos) << why;

  ASSERT_TRUE(xserver::ClickOn(hOver, inBoth, &why)) << why;
  ASSERT_TRUE(PumpUntilHolds("the press on the window on top", [&] { return over.nDown == 1; }));
  EXPECT_EQ(under.nDown, 0);

  // A double click through the display arrives as a press and a double-click press: the
  // second press is the double click exactly when its stamp says so.
  ASSERT_TRUE(xserver::ClickOn(hUnder, underOnly, &why, 2)) << why;
  ASSERT_TRUE(PumpUntilHolds("both presses on the window underneath", [&] { return under.presses.size() == 2; }));
  const Press first = under.presses[0], second = under.presses[1];
  const bool bPaired = xserver::PairsAsDoubleClick(first.dwTime, second.dwTime);
  EXPECT_EQ(first.msg, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(second.msg, static_cast<UINT>(bPaired ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN))
      << "presses stamped " << second.dwTime - first.dwTime << " ms apart, double-click time " << GetDoubleClickTime()
      << " ms";
  if (!bPaired)  // load split the pair on the display: this run saw two clicks, not a double click
    RecordProperty("double_click_split_ms", static_cast<int>(second.dwTime - first.dwTime));
  DestroyWindow(hOver);
  DestroyWindow(hUnder);
}

}  // namespace
