// The drop-down button and its popup list, driven with real input.
#include <gtest/gtest.h>

#include "GuiHarness.h"
#include "app/PrivateMessages.h"
#include "controls/ComBoxBtn.h"
#include "model/Globals.h"

namespace {

enum { ID_BOX = 4705, NOTIFY_ID = 2820, ID_OTHER = 4710 };

const char *const kSources[] = {"S/PDIF", "Phone", "AUX", "Hi.Level", "OFF"};

class ComBoxBtnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    g_bSourceIsMode = 0;
    ASSERT_TRUE(m_Host.Prepare("Drop-down button", 400, 260));
    ASSERT_TRUE(CreateBound(m_Box, "BUTTON", "", WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 140, 44), &m_Host, ID_BOX));
    ASSERT_TRUE(m_Other.Create("other", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(250, 20, 330, 44), &m_Host, ID_OTHER));
    ASSERT_TRUE(m_Box.CreateDropList(&m_Host, NOTIFY_ID));
    m_Box.ResetContent();
    for (const char *s : kSources) m_Box.AddString(s);
    m_Box.EnableMoveNotify(TRUE);
    m_Box.SetCurSel(0);
    Pump(30);
    m_Host.Clear();
  }
  void TearDown() override {
    g_bSourceIsMode = 0;
    MoveMouse(&m_Host, 380, 240);
    m_Host.MoveWindow(20, 20, 400, 260, TRUE);
  }

  std::vector<RecordedMsg> Picks() { return m_Host.Of(WM_COMBOXBTN_SELCHANGE); }
  CRect PopupRect() {
    CRect rc;
    m_Box.GetDropWnd()->GetWindowRect(&rc);
    return rc;
  }
  CRect BoxScreenRect() {
    CRect rc;
    m_Box.GetWindowRect(&rc);
    return rc;
  }
  // A point of the popup's item i, in host client coordinates.
  CPoint ItemPoint(int i) {
    CRect item;
    m_Box.GetDropWnd()->GetList()->GetItemRect(i, &item);
    CPoint p = item.CenterPoint();
    m_Box.GetDropWnd()->GetList()->ClientToScreen(&p);
    m_Host.ScreenToClient(&p);
    return p;
  }

  CTestHost &m_Host = SharedHost();
  CComBoxBtn m_Box;
  CButton m_Other;
};

TEST_F(ComBoxBtnTest, ClickOpensTheListUnderTheButtonAndAPickIsPosted) {
  Click(&m_Host, 60, 32);
  ASSERT_TRUE(m_Box.GetDropWnd()->IsWindowVisible());
  CRect pop = PopupRect(), box = BoxScreenRect();
  EXPECT_EQ(box.left, pop.left);
  EXPECT_EQ(box.bottom - 1, pop.top);
  EXPECT_EQ(box.bottom + 5 * 14, pop.bottom);  // five items of the 14-pixel font
  EXPECT_EQ(box.Width(), pop.Width());
  SaveScreenshot(&m_Host, "comboxbtn_open_en");

  CPoint p = ItemPoint(2);
  MoveMouse(&m_Host, p.x, p.y);
  EXPECT_EQ(2, m_Box.GetCurSel());  // hot tracking
  EXPECT_TRUE(Picks().empty());
  Click(&m_Host, p.x, p.y);
  Pump(50);
  EXPECT_FALSE(m_Box.GetDropWnd()->IsWindowVisible());
  ASSERT_EQ(1u, Picks().size());
  EXPECT_EQ(NOTIFY_ID, static_cast<int>(Picks()[0].wParam));
  EXPECT_EQ(2, static_cast<int>(Picks()[0].lParam));
  EXPECT_EQ("AUX", m_Box.GetWindowText());
  EXPECT_EQ(2, m_Box.GetCurSel());
  EXPECT_EQ(2, m_Box.GetDropWnd()->GetList()->GetLastPick());
}

TEST_F(ComBoxBtnTest, SecondClickOnTheButtonCloses) {
  Click(&m_Host, 60, 32);
  ASSERT_TRUE(m_Box.GetDropWnd()->IsWindowVisible());
  Pump(::GetDoubleClickTime() + 50);
  Click(&m_Host, 60, 32);
  EXPECT_FALSE(m_Box.GetDropWnd()->IsWindowVisible());
  EXPECT_TRUE(Picks().empty());
}

TEST_F(ComBoxBtnTest, SetCurSelClampsAndPostsNothing) {
  m_Box.SetCurSel(99);
  EXPECT_EQ(4, m_Box.GetCurSel());
  EXPECT_EQ("OFF", m_Box.GetWindowText());
  m_Box.SetCurSel(-3);
  EXPECT_EQ("S/PDIF", m_Box.GetWindowText());
  Pump(30);
  EXPECT_TRUE(Picks().empty());
}

TEST_F(ComBoxBtnTest, WheelStepsOneItemPerNotchAndRepeatsAtTheEnds) {
  m_Box.SetFocus();
  Wheel(&m_Host, 60, 32, -120);  // towards the user: next
  ASSERT_EQ(1u, Picks().size());
  EXPECT_EQ(1, static_cast<int>(Picks()[0].lParam));
  EXPECT_EQ("Phone", m_Box.GetWindowText());
  Wheel(&m_Host, 60, 32, 240);  // two notches in one message: one item back
  ASSERT_EQ(2u, Picks().size());
  EXPECT_EQ(0, static_cast<int>(Picks()[1].lParam));
  Wheel(&m_Host, 60, 32, 120);  // at the first item: posted again, unchanged
  ASSERT_EQ(3u, Picks().size());
  EXPECT_EQ(0, static_cast<int>(Picks()[2].lParam));
  Wheel(&m_Host, 60, 32, -60);
  EXPECT_EQ(3u, Picks().size());
  Wheel(&m_Host, 60, 32, -60);  // small deltas add up to a notch
  EXPECT_EQ(4u, Picks().size());
  EXPECT_EQ(0, m_Box.GetDropWnd()->GetList()->GetLastPick());  // the wheel is no pick
}

TEST_F(ComBoxBtnTest, ListFlipsAboveNearTheBottomOfTheScreen) {
  RECT work;
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  m_Host.MoveWindow(20, work.bottom - 90, 400, 90, TRUE);
  Pump(50);
  Click(&m_Host, 60, 32);
  ASSERT_TRUE(m_Box.GetDropWnd()->IsWindowVisible());
  CRect pop = PopupRect(), box = BoxScreenRect();
  EXPECT_EQ(box.top, pop.bottom);
  EXPECT_EQ(box.top - 70, pop.top);
  Click(&m_Host, 380, 60);  // elsewhere: the list loses the focus or the click closes it
  Pump(50);
  m_Box.GetDropWnd()->ShowWindow(SW_HIDE);
}

TEST_F(ComBoxBtnTest, LongListsScrollAt130Pixels) {
  m_Box.ResetContent();
  for (int i = 0; i < 31; ++i) {
    CString s;
    s.Format("%d Hz", 20 + i * 10);
    m_Box.AddString(s);
  }
  Click(&m_Host, 60, 32);
  CRect pop = PopupRect(), box = BoxScreenRect();
  EXPECT_EQ(130, pop.bottom - box.bottom);  // the list's height; the popup overlaps the button by one
  EXPECT_TRUE(m_Box.GetDropWnd()->GetList()->GetStyle() & WS_VSCROLL);
  m_Box.GetDropWnd()->ShowWindow(SW_HIDE);
}

TEST_F(ComBoxBtnTest, KeyboardMoveInTheOpenListClosesItAndReturnsToTheLastPick) {
  Click(&m_Host, 60, 32);
  ASSERT_TRUE(m_Box.GetDropWnd()->IsWindowVisible());
  MoveMouse(&m_Host, 62, 33);  // a move over the button hands the keyboard to the list
  EXPECT_EQ(m_Box.GetDropWnd()->GetList(), CWnd::GetFocus());
  std::vector<RecordedMsg> moves = m_Host.Of(WM_CTRL_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(static_cast<WPARAM>(-1), moves.back().wParam);
  EXPECT_EQ(ID_BOX, static_cast<int>(moves.back().lParam));
  PressKey(VK_DOWN);
  Pump(50);
  EXPECT_FALSE(m_Box.GetDropWnd()->IsWindowVisible());
  EXPECT_EQ(0, m_Box.GetCurSel());
  EXPECT_TRUE(Picks().empty());
}

TEST_F(ComBoxBtnTest, MovesReportToTheParentWhileClosed) {
  m_Other.SetFocus();
  Pump(20);
  MoveMouse(&m_Host, 40, 30);
  MoveMouse(&m_Host, 41, 30);
  std::vector<RecordedMsg> moves = m_Host.Of(WM_CTRL_MOUSEMOVE);
  ASSERT_EQ(2u, moves.size());
  EXPECT_EQ(ID_BOX, static_cast<int>(moves[0].lParam));
  EXPECT_EQ(0u, moves[0].wParam);
  MoveMouse(&m_Host, 41, 30);  // the same point again: nothing
  EXPECT_EQ(2u, m_Host.Of(WM_CTRL_MOUSEMOVE).size());
}

TEST_F(ComBoxBtnTest, SecondItemSelectsTheRememberedPick) {
  m_Box.ResetContent();
  m_Box.AddString("one");
  EXPECT_EQ(LB_ERR, m_Box.GetCurSel());
  m_Box.AddString("two");
  EXPECT_EQ(0, m_Box.GetCurSel());
}

TEST_F(ComBoxBtnTest, SourceModeBoxShowsItsCaptionInTheHighlightColour) {
  CComBoxBtn mode;
  ASSERT_TRUE(CreateBound(mode, "BUTTON", "", WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 80, 140, 104), &m_Host,
                          COMBOXBTN_SOURCE_MODE_ID));
  mode.CreateDropList(&m_Host, 1310);
  mode.AddString("WWWWWWWW");
  mode.AddString("x");
  mode.SetCurSel(0);
  auto redPixels = [&]() {
    Pump(50);
    int n = 0;
    for (int x = 30; x < 110; ++x)
      for (int y = 84; y < 100; ++y) {
        COLORREF c = ScreenPixel(&m_Host, x, y);
        if (GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80) ++n;
      }
    return n;
  };
  EXPECT_EQ(0, redPixels());
  g_bSourceIsMode = 1;
  mode.Invalidate(TRUE);
  EXPECT_GT(redPixels(), 20);
}

}  // namespace
