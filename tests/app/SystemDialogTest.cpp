// The system dialog: its limiter and noise-gate fields and its graph's knee drag, as the
// simulator receives them.
#include "tests/app/MenuCommandsFixture.h"
#include "tests/controls/XServer.h"

#include <cmath>

namespace {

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
      auto waitFor = [&](const char *pszWhat, const std::function<bool()> &done) {
        for (DWORD t0 = GetTickCount(); !done(); Sleep(10))
          if (GetTickCount() - t0 > 30000) {
            strWaited = pszWhat;
            return false;
          }
        return true;
      };
      auto screen = [&](POINT pt) {
        ClientToScreen(hGraph, &pt);
        return pt;
      };
      // Each move through the display, and on only once the pointer is there.
      auto moveTo = [&](POINT pt) {
        const POINT at = screen(pt);
        return xserver::Xdo("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y)) &&
               waitFor("the pointer at its place", [&] {
                 POINT now{};
                 return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
               });
      };
      const HCURSOR hSize = LoadCursorW(nullptr, IDC_SIZENESW);
      auto sizeCursor = [&] {
        CURSORINFO ci{};
        ci.cbSize = sizeof(ci);
        return GetCursorInfo(&ci) && ci.hCursor == hSize;
      };
      auto captured = [&] {
        GUITHREADINFO gi{};
        gi.cbSize = sizeof(gi);
        return GetGUIThreadInfo(dwUi, &gi) && gi.hwndCapture == hGraph;
      };
      // One drag, all of it through the display, each step waited for: the pointer onto
      // the knee where the field says it is (the graph shows its sizing cursor), a press,
      // moves up, and the release once the field follows.
      auto drag = [&] {
        double dLevel = 0;
        if (sscanf(TextOf(GetDlgItem(h, kField)).c_str(), "%lfdBu", &dLevel) != 1) {
          strWaited = "a level in the field";
          return false;
        }
        const int nLevel = static_cast<int>((dLevel + 30) * 10 + 0.5);
        const POINT from{static_cast<int>(nLeft + nLevel * dX), static_cast<int>(nBottom - nLevel * dY)};
        // The level moves with the pointer's height above the press.
        nExpect = nLevel + static_cast<int>(std::lround((from.y - nToY) / dY));
        char szText[32];
        snprintf(szText, sizeof szText, "%.1fdBu", nExpect * 0.1 - 30);
        strExpect = szText;
        std::string strWhy;
        if (!moveTo(POINT{from.x - 1, from.y}) || !xserver::ShownOnTopAt(hGraph, screen(from), &strWhy)) {
          strWaited = strWaited.empty() ? "the graph on top at the knee: " + strWhy : strWaited;
          return false;
        }
        if (!waitFor("the sizing cursor over the knee", sizeCursor))
          return false;
        if (!xserver::Xdo("mousedown 1")) {
          strWaited = "xdotool's press";
          return false;
        }
        bool bFollowed = waitFor("the press taken (the graph's capture)", captured);
        for (int i = 1; bFollowed && i <= 10; ++i)
          bFollowed = moveTo(POINT{from.x + i * 3, from.y + (nToY - from.y) * i / 10});  // sideways does not count
        bFollowed = bFollowed &&
                    waitFor("the field to follow the knee", [&] { return TextOf(GetDlgItem(h, kField)) == strExpect; });
        // The button goes up whatever happened, so that no later test starts with it down.
        const bool bReleased = xserver::Xdo("mouseup 1") && waitFor("the release taken", [&] { return !captured(); });
        return bFollowed && bReleased;
      };
      const bool bFollowed = drag();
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

}  // namespace
