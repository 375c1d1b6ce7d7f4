// The drop-down button and its popup list, driven with real input.
#include <gtest/gtest.h>

#include "GuiHarness.h"
#include "model/PrivateMessages.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropBtn.h"
#include "model/Globals.h"
#include "test_skins.h"

namespace {

// Drives a drop-down button and its popup list with simulated clicks, moves, wheel steps and keys
// on a shared host window, then checks captions, selection, popup geometry and the messages the
// host recorded. The fixture gives a test a new box with five choices, the first selected, and an
// empty message record, so message counts start from zero. Points are in host client coordinates;
// (60, 32) lies inside the button, and clicking it opens the list. The popup does not exist before
// that first opening, so GetDropWnd() is null until then. A pick reaches the host as
// WM_COMBOXBTN_SELCHANGE, with the notify id in wParam and the item's index in lParam. The last
// tests drive a grouped list on its own and a second kind of drop-down button.
enum { ID_BOX = 4705, NOTIFY_ID = 2820, ID_OTHER_BUTTON = 4710 };

// The order matters: tests name items by index, so "AUX" is 2, "Hi.Level" is 3 and the last,
// "OFF", is 4.
const char *const kSources[] = {"S/PDIF", "Phone", "AUX", "Hi.Level", "OFF"};

// The box is a member and so is new for a test, while the host window is shared between tests.
// Whatever a test changes on the host or in a global has to be put back, or it reaches the next
// one.
class ComBoxBtnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    g_bSourceIsMode = 0;
    ASSERT_TRUE(m_Host.Prepare("Drop-down button", 400, 260));
    ASSERT_TRUE(CreateBound(m_Box, "BUTTON", "", WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 140, 44), &m_Host, ID_BOX));
    ASSERT_TRUE(m_Other.Create("other", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(250, 20, 330, 44), &m_Host, ID_OTHER_BUTTON));
    ASSERT_TRUE(m_Box.CreateDropList(&m_Host, NOTIFY_ID));
    m_Box.ResetContent();
    for (const char *s : kSources) m_Box.AddString(s);
    m_Box.EnableMoveNotify(TRUE);
    m_Box.SetCurSel(0);
    // Pumping comes before Clear() so that messages left over from creating and filling the box
    // are recorded now and wiped, not counted as the test's own.
    PumpOnce();
    m_Host.Clear();
  }
  // Runs after a failed ASSERT too, so the mode flag, the mouse and the host's place are restored
  // however the test ended. The mouse is parked clear of both controls; the move back undoes the
  // test that pushes the host to the bottom of the screen.
  void TearDown() override {
    g_bSourceIsMode = 0;
    MoveMouse(&m_Host, 380, 240);
    m_Host.MoveWindow(20, 20, 400, 260, TRUE);
  }

  // Filters the host's record anew at each call, so the count grows as input is handled. It is a
  // total since the last Clear(), not since the last call.
  std::vector<RecordedMsg> Picks() { return m_Host.Of(WM_COMBOXBTN_SELCHANGE); }
  // In screen coordinates, to compare with BoxScreenRect(). The list must have been opened once,
  // since the popup's pointer is used unchecked.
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
    // The item's rectangle is in the list's own client coordinates, so its centre goes through the
    // screen to the host's, which Click and MoveMouse take.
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
  // The popup starts one pixel above the button's lower edge. With five items its bottom is 70
  // pixels below that edge, which makes the popup 71 pixels high.
  EXPECT_EQ(box.bottom - 1, pop.top);
  EXPECT_EQ(box.bottom + 5 * 14, pop.bottom);  // five items of the 14-pixel font
  EXPECT_EQ(box.Width(), pop.Width());
  SaveScreenshot(&m_Host, "comboxbtn_open_en");

  CPoint p = ItemPoint(2);
  MoveMouse(&m_Host, p.x, p.y);
  // Hovering already moves the current selection to 2, but nothing is posted: only the click makes
  // it a pick.
  EXPECT_EQ(2, m_Box.GetCurSel());  // hot tracking
  EXPECT_TRUE(Picks().empty());
  Click(&m_Host, p.x, p.y);
  // Waits for both effects, because the hiding of the popup and the arrival of the posted pick
  // need not be seen in the same pump.
  EXPECT_TRUE(PumpUntilHolds("the list closed with a pick",
                             [&] { return !m_Box.GetDropWnd()->IsWindowVisible() && !Picks().empty(); }));
  EXPECT_FALSE(m_Box.GetDropWnd()->IsWindowVisible());
  ASSERT_EQ(1u, Picks().size());
  EXPECT_EQ(NOTIFY_ID, static_cast<int>(Picks()[0].wParam));
  EXPECT_EQ(2, static_cast<int>(Picks()[0].lParam));
  EXPECT_EQ("AUX", m_Box.GetWindowText());
  EXPECT_EQ(2, m_Box.GetCurSel());
  EXPECT_EQ(2, m_Box.GetDropWnd()->GetList()->GetLastPick());
}

// The popup and its list are made at the list's first opening, with what the box was
// given before: the choices, the choice (moved with an insertion before it) and the font.
TEST_F(ComBoxBtnTest, TheListIsMadeWhenItFirstOpensWithWhatCameBefore) {
  EXPECT_EQ(nullptr, m_Box.GetDropWnd()) << "made before it opened";
  m_Box.SetCurSel(3);
  EXPECT_EQ("Hi.Level", m_Box.GetWindowText());
  // Inserting before the selected item must keep the same text selected, so index 3 becomes 4.
  m_Box.InsertString(0, "first");
  EXPECT_EQ(6, m_Box.GetCount());
  EXPECT_EQ(4, m_Box.GetCurSel());
  const char *const kHeld[] = {"first", "S/PDIF", "Phone", "AUX", "Hi.Level", "OFF"};
  EXPECT_TRUE(m_Box.Holds(kHeld, 6));
  CFont normal, hover;
  normal.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  hover.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  m_Box.SetFonts(&normal, &hover);  // after the list was asked for: it keeps the first font
  Click(&m_Host, 60, 32);
  ASSERT_NE(nullptr, m_Box.GetDropWnd());
  ASSERT_TRUE(m_Box.GetDropWnd()->IsWindowVisible());
  CDropListBox *pList = m_Box.GetDropWnd()->GetList();
  ASSERT_EQ(6, pList->GetCount());
  CString text;
  pList->GetText(4, text);
  EXPECT_EQ("Hi.Level", text);
  EXPECT_EQ(4, pList->GetCurSel());
  // The popup is made only at the click above, after SetFonts, and still must not use the new
  // font. The height check below confirms it: 6 * 14 = 84 pixels.
  EXPECT_NE(reinterpret_cast<HFONT>(normal.GetSafeHandle()),
            reinterpret_cast<HFONT>(::SendMessageW(pList->GetSafeHwnd(), WM_GETFONT, 0, 0)));
  EXPECT_EQ(BoxScreenRect().bottom + 6 * 14, PopupRect().bottom) << "six items of the 14-pixel font";
  // The two fonts are locals and die before the box, a fixture member, so the box must let go of
  // them here.
  m_Box.SetFonts(nullptr, nullptr);
  m_Box.GetDropWnd()->ShowWindow(SW_HIDE);
}

TEST_F(ComBoxBtnTest, SecondClickOnTheButtonCloses) {
  Click(&m_Host, 60, 32);
  ASSERT_TRUE(m_Box.GetDropWnd()->IsWindowVisible());
  Pump(::GetDoubleClickTime() + 50);  // a minimum: the second click must not pair with the first
  Click(&m_Host, 60, 32);
  EXPECT_TRUE(PumpUntilHolds("the list closed", [&] { return !m_Box.GetDropWnd()->IsWindowVisible(); }));
  EXPECT_FALSE(m_Box.GetDropWnd()->IsWindowVisible());
  EXPECT_TRUE(Picks().empty());
}

TEST_F(ComBoxBtnTest, CountFollowsTheList) {
  EXPECT_EQ(5, m_Box.GetCount());
  m_Box.InsertString(0, "first");
  EXPECT_EQ(6, m_Box.GetCount());
  // Past the end the selection stops at the last item, which is 5 now that there are six.
  m_Box.SetCurSel(99);
  EXPECT_EQ(5, m_Box.GetCurSel());
  m_Box.ResetContent();
  EXPECT_EQ(0, m_Box.GetCount());
}

TEST(ComBoxBtnAloneTest, FailedListLeavesAnEmptyBox) {
  CWnd gone;
  // A real window is made and destroyed to get a handle that was valid once and no longer names a
  // window.
  gone.CreateEx(0, nullptr, "gone", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  const HWND hGone = gone.GetSafeHwnd();
  gone.DestroyWindow();
  CComBoxBtn box;
  box.m_hWnd = hGone;  // a box whose window has gone: its list cannot be made
  EXPECT_FALSE(box.CreateDropList(nullptr, NOTIFY_ID));
  EXPECT_EQ(nullptr, box.GetDropWnd());
  box.AddString("S/PDIF");
  box.InsertString(0, "AUX");
  // The stale handle is taken out before the box is used further and destroyed. The two strings
  // added after the failed creation must have left no items behind.
  box.m_hWnd = nullptr;
  box.SetCurSel(0);
  EXPECT_EQ(0, box.GetCount());
  EXPECT_EQ(LB_ERR, box.GetCurSel());
}

TEST_F(ComBoxBtnTest, TheListKeepsALiveFontAfterNewFonts) {
  CFont normal, hover;
  normal.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  hover.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  Click(&m_Host, 60, 32);
  ASSERT_NE(nullptr, m_Box.GetDropWnd());
  m_Box.GetDropWnd()->ShowWindow(SW_HIDE);
  HWND hList = m_Box.GetDropWnd()->GetList()->GetSafeHwnd();
  m_Box.SetFonts(&normal, &hover);
  // The list draws with the font it was given first: it must still exist.
  HGDIOBJ hNow = reinterpret_cast<HGDIOBJ>(::SendMessageW(hList, WM_GETFONT, 0, 0));
  LOGFONTW lf;
  // GetObjectW returns the size of the structure for a live font and 0 for a deleted one, so this
  // detects a list left with a dead font.
  EXPECT_EQ(static_cast<int>(sizeof lf), ::GetObjectW(hNow, sizeof lf, &lf));
  m_Box.SetFonts(nullptr, nullptr);  // the box must not keep the test's fonts
}

TEST_F(ComBoxBtnTest, SetCurSelClampsAndPostsNothing) {
  m_Box.SetCurSel(99);
  EXPECT_EQ(4, m_Box.GetCurSel());
  EXPECT_EQ("OFF", m_Box.GetWindowText());
  // Below the range it stops at the first item: -3 selects index 0.
  m_Box.SetCurSel(-3);
  EXPECT_EQ("S/PDIF", m_Box.GetWindowText());
  PumpOnce();  // anything these posted is queued already
  EXPECT_TRUE(Picks().empty());
}

TEST_F(ComBoxBtnTest, WheelStepsOneItemPerNotchAndRepeatsAtTheEnds) {
  // Windows by default sends wheel messages to the window with the focus, so the box takes it
  // first.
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
  // Half a notch is kept but posts nothing; the next -60 brings the sum to -120, and that makes
  // the fourth message.
  Wheel(&m_Host, 60, 32, -60);
  EXPECT_EQ(3u, Picks().size());
  Wheel(&m_Host, 60, 32, -60);  // small deltas add up to a notch
  EXPECT_EQ(4u, Picks().size());
  EXPECT_EQ(nullptr, m_Box.GetDropWnd()) << "the wheel opens no list";
  Click(&m_Host, 60, 32);
  ASSERT_NE(nullptr, m_Box.GetDropWnd());
  // The final wheel step went down from item 0, yet the last pick is still 0: wheel steps change
  // the selection without being remembered as picks from the list.
  EXPECT_EQ(0, m_Box.GetDropWnd()->GetList()->GetLastPick());  // the wheel is no pick
  m_Box.GetDropWnd()->ShowWindow(SW_HIDE);
}

TEST_F(ComBoxBtnTest, ListFlipsAboveNearTheBottomOfTheScreen) {
  RECT work;
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Leaves less room under the button than the 70 pixels five items need, so the list has to open
  // upwards.
  m_Host.MoveWindow(20, work.bottom - 90, 400, 90, TRUE);
  PumpOnce();
  Click(&m_Host, 60, 32);
  ASSERT_TRUE(m_Box.GetDropWnd()->IsWindowVisible());
  CRect pop = PopupRect(), box = BoxScreenRect();
  // Above the button the popup only touches its upper edge, without the one-pixel overlap it has
  // below.
  EXPECT_EQ(box.top, pop.bottom);
  EXPECT_EQ(box.top - 70, pop.top);
  Click(&m_Host, 380, 60);  // elsewhere: the list loses the focus or the click closes it
  m_Box.GetDropWnd()->ShowWindow(SW_HIDE);
}

TEST_F(ComBoxBtnTest, LongListsScrollAt130Pixels) {
  m_Box.ResetContent();
  // 31 items of 14 pixels would need 434, well over the limit of 130, so the list must be cut and
  // get a scroll bar.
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
  // The point differs from the click's, as a move to the same point is not reported. With the list
  // open the report carries -1 in wParam; closed, it carries 0.
  MoveMouse(&m_Host, 62, 33);  // a move over the button hands the keyboard to the list
  EXPECT_EQ(m_Box.GetDropWnd()->GetList(), CWnd::GetFocus());
  std::vector<RecordedMsg> moves = m_Host.Of(WM_CTRL_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(static_cast<WPARAM>(-1), moves.back().wParam);
  EXPECT_EQ(ID_BOX, static_cast<int>(moves.back().lParam));
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntilHolds("the list closed", [&] { return !m_Box.GetDropWnd()->IsWindowVisible(); }));
  EXPECT_FALSE(m_Box.GetDropWnd()->IsWindowVisible());
  // The key moved the list off item 0. Closing this way drops that move, so the selection is back
  // at 0 and no pick is posted.
  EXPECT_EQ(0, m_Box.GetCurSel());
  EXPECT_TRUE(Picks().empty());
}

TEST_F(ComBoxBtnTest, MovesReportToTheParentWhileClosed) {
  // The focus is put on another button so that the moves below meet a closed box without the
  // keyboard.
  m_Other.SetFocus();
  PumpOnce();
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
  // A single item is not selected on its own; adding the second one brings the selection to 0.
  EXPECT_EQ(LB_ERR, m_Box.GetCurSel());
  m_Box.AddString("two");
  EXPECT_EQ(0, m_Box.GetCurSel());
}

TEST_F(ComBoxBtnTest, SourceModeBoxShowsItsCaptionInTheHighlightColour) {
  CComBoxBtn mode;
  ASSERT_TRUE(CreateBound(mode, "BUTTON", "", WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 80, 140, 104), &m_Host,
                          COMBOXBTN_SOURCE_MODE_ID));
  mode.CreateDropList(&m_Host, 1310);
  // Eight wide letters give the caption enough coloured pixels to count.
  mode.AddString("WWWWWWWW");
  mode.AddString("x");
  mode.SetCurSel(0);
  // Pumps first so that pending painting is on the screen, then counts clearly red pixels in an 80
  // by 16 area inside the button, away from its border.
  auto redPixels = [&]() {
    PumpOnce();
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
  // Setting the global flag repaints nothing by itself, so the box is invalidated before its
  // pixels are counted again.
  mode.Invalidate(TRUE);
  EXPECT_GT(redPixels(), 20);
}

TEST_F(ComBoxBtnTest, SkinnedBoxesInBothLanguages) {
  const char *const modesCn[] = {"\xE6\x95\xB0\xE5\xAD\x97", "\xE8\x93\x9D\xE7\x89\x99",
                                 "\xE4\xBD\x8E\xE7\x94\xB5\xE5\xB9\xB3", "\xE9\xAB\x98\xE7\x94\xB5\xE5\xB9\xB3",
                                 "\xE5\x85\xB3\xE9\x97\xAD"};  // 数字 蓝牙 低电平 高电平 关闭
  for (int zh = 0; zh < 2; ++zh) {
    g_bChinese = zh;
    m_Box.SetBitmaps(IDB_TEST_DROP, IDB_TEST_DROP_HOVER);
    m_Box.SetTextColors(RGB(255, 255, 255), RGB(255, 220, 120));
    m_Box.ResetContent();
    for (int i = 0; i < 5; ++i) m_Box.AddString(zh ? modesCn[i] : kSources[i]);
    m_Box.SetCurSel(3);
    CRect rc;
    m_Box.GetWindowRect(&rc);
    EXPECT_EQ(120, rc.Width());  // sized to its skin
    EXPECT_EQ(24, rc.Height());
    // Called again after the skin has resized the box, because the popup takes its width from the
    // box; the items and the selection are then given anew.
    m_Box.CreateDropList(&m_Host, NOTIFY_ID);  // the list takes the skin's width
    for (int i = 0; i < 5; ++i) m_Box.AddString(zh ? modesCn[i] : kSources[i]);
    m_Box.SetCurSel(3);
    Pump(::GetDoubleClickTime() + 50);  // a minimum: not paired with the last click
    Click(&m_Host, 60, 32);
    CPoint p = ItemPoint(1);
    MoveMouse(&m_Host, p.x, p.y);
    SaveScreenshot(&m_Host, zh ? "comboxbtn_skinned_cn" : "comboxbtn_skinned_en");
    EXPECT_EQ(120, PopupRect().Width());
    Click(&m_Host, p.x, p.y);
    EXPECT_EQ(zh ? CString(modesCn[1]) : CString("Phone"), m_Box.GetWindowText());
  }
  // The fixture does not reset the language, so it is put back here for the tests that follow.
  g_bChinese = 0;
}

TEST(DropListBoxTest, GroupHeadingsAndDeletion) {
  InitGuiTests();
  CTestHost &host = SharedHost();
  ASSERT_TRUE(host.Prepare("Drop list", 400, 260));
  CDropWnd popup;
  ASSERT_TRUE(popup.Create(&host, 0));
  CDropListBox *list = popup.GetList();
  // A group number may be at most one above the groups present: with none, 2 is refused and 1 is
  // accepted. The first item of a new number becomes its heading; later items with that number are
  // ordinary.
  EXPECT_EQ(LB_ERR, list->AddGroupItem("too far", 2, RGB(1, 1, 1), RGB(2, 2, 2)));
  EXPECT_EQ(0, list->AddGroupItem("Tweeters", 1, RGB(255, 200, 0), RGB(0, 0, 0)));
  EXPECT_EQ(1, list->GetGroupCount());
  EXPECT_TRUE(list->GetCurItem()->bHeading);
  EXPECT_EQ(1, list->AddGroupItem("Front left", 1, RGB(255, 255, 255), RGB(0, 0, 0)));
  EXPECT_FALSE(list->GetCurItem()->bHeading);
  list->AddGroupItem("Front right", 1, RGB(255, 255, 255), RGB(0, 0, 0));
  list->AddGroupItem("Woofers", 2, RGB(255, 200, 0), RGB(0, 0, 0));
  list->AddGroupItem("Sub", 2, RGB(255, 255, 255), RGB(0, 0, 0));
  EXPECT_EQ(2, list->GetGroupCount());
  EXPECT_EQ(5, list->GetCount());
  // A heading goes with its items, up to the next heading.
  EXPECT_EQ(1, list->DeleteString(0));
  EXPECT_EQ(1, list->GetGroupCount());
  EXPECT_EQ(2, list->GetCount());
  EXPECT_EQ(2, list->GetRecordCount());
  CString first;
  list->GetText(0, first);
  EXPECT_EQ("Woofers", first);
  EXPECT_EQ(LB_ERR, list->DeleteString(7));
  EXPECT_EQ(1, list->DeleteString(1));  // an ordinary item: the list box's count left
  EXPECT_EQ(1, list->GetRecordCount());
  list->ResetContent();
  EXPECT_EQ(0, list->GetGroupCount());
  EXPECT_EQ(0, list->GetCount());
}

TEST_F(ComBoxBtnTest, DropButtonOpensBelowAndShowsThePick) {
  CDropBtn drop;
  ASSERT_TRUE(CreateBound(drop, "BUTTON", "Choose", WS_VISIBLE | BS_OWNERDRAW, CRect(20, 80, 160, 104), &m_Host, 3100));
  ASSERT_TRUE(drop.Create("Choose", CRect(), &m_Host, 3100, static_cast<COLORREF>(-1), 0, static_cast<COLORREF>(-1),
                          static_cast<COLORREF>(-1), nullptr));
  // Unlike the other box, this button has its popup right after Create, so the strings go straight
  // into the list before it is ever opened.
  drop.GetDropWnd()->GetList()->AddString("One");
  drop.GetDropWnd()->GetList()->AddString("Two");
  Click(&m_Host, 60, 92);
  ASSERT_TRUE(drop.GetDropWnd()->IsWindowVisible());
  CRect pop, btn;
  drop.GetDropWnd()->GetWindowRect(&pop);
  drop.GetWindowRect(&btn);
  EXPECT_EQ(btn.bottom - 1, pop.top);
  CRect item;
  drop.GetDropWnd()->GetList()->GetItemRect(1, &item);
  CPoint p = item.CenterPoint();
  // The same conversion as in ItemPoint(), written out because that helper works on the fixture's
  // box only.
  drop.GetDropWnd()->GetList()->ClientToScreen(&p);
  m_Host.ScreenToClient(&p);
  MoveMouse(&m_Host, p.x, p.y);
  SaveScreenshot(&m_Host, "dropbtn_open");
  Click(&m_Host, p.x, p.y);
  EXPECT_EQ("Two", drop.GetWindowText());
  std::vector<RecordedMsg> picks = m_Host.Of(WM_COMBOXBTN_SELCHANGE);
  ASSERT_EQ(1u, picks.size());
  // No separate notify id was given here: the pick carries the button's own id.
  EXPECT_EQ(3100, static_cast<int>(picks[0].wParam));
  EXPECT_EQ(1, static_cast<int>(picks[0].lParam));
}

}  // namespace
