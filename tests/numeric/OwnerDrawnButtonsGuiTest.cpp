// The skinned check button and the skin button with its mask outline and check logic.
#include <gtest/gtest.h>

#include "GuiHarness.h"
#include "model/PrivateMessages.h"
#include "controls/XPButton.h"
#include "controls/xSkinButton.h"
#include "test_skins.h"

namespace {

// Each channel is compared on its own, so with the default 12 a red of 52 matches 40 but 53 does
// not, whatever the other two channels do. The macros give unsigned bytes that are promoted to int
// before the subtraction, so abs sees true negative differences.
bool Near(COLORREF a, COLORREF b, int tol = 12) {
  return abs(GetRValue(a) - GetRValue(b)) <= tol && abs(GetGValue(a) - GetGValue(b)) <= tol &&
         abs(GetBValue(a) - GetBValue(b)) <= tol;
}

// The host window is shared between tests while the button is a fixture member, so each test
// starts with a newly created button on a host that Prepare has set up again.
class XPButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    ASSERT_TRUE(m_Host.Prepare("Skinned buttons", 400, 200));
    // The rectangle is only a starting size of 40 x 20. Once the bitmaps are set the button
    // measures 70 x 24, so in host coordinates it covers x 20 to 89 and y 20 to 43, and the mouse
    // points in the tests are chosen for that area.
    ASSERT_TRUE(CreateBound(m_Btn, "BUTTON", "", WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 60, 40), &m_Host, 8801));
    // The first three ids are the checked faces and the last three the unchecked ones, each in the
    // order normal, hover, pressed.
    m_Btn.SetBitmaps(IDB_TEST_XP_CHK_NORMAL, IDB_TEST_XP_CHK_HOVER, IDB_TEST_XP_CHK_PRESSED, IDB_TEST_XP_NORMAL,
                     IDB_TEST_XP_HOVER, IDB_TEST_XP_PRESSED);
    // The pointer is parked outside the button so that no test starts in the hover state. Clearing
    // the record comes after this move, so messages caused by the setup are not counted by a test.
    MoveMouse(&m_Host, 300, 150);
    m_Host.Clear();
  }
  void TearDown() override { MoveMouse(&m_Host, 300, 150); }
  // Pending paints are handled before the pixel is read, otherwise the colour could still be that
  // of the previous state. The point is in host coordinates: y 38 is 18 rows below the button's
  // top edge at 20.
  COLORREF Face() {
    PumpOnce();
    return ScreenPixel(&m_Host, 40, 38);  // lower half of the face
  }
  CTestHost &m_Host = SharedHost();
  CXPButton m_Btn;
};

TEST_F(XPButtonTest, StartsCheckedSizedToItsSkin) {
  CRect rc;
  m_Btn.GetWindowRect(&rc);
  EXPECT_EQ(70, rc.Width());
  EXPECT_EQ(24, rc.Height());
  EXPECT_TRUE(m_Btn.GetCheck());
  // The chosen resource id and the painted pixel are tested separately: the id shows that the
  // state logic is right, the pixel that this face really reached the screen.
  EXPECT_EQ(IDB_TEST_XP_CHK_NORMAL, m_Btn.ChooseBitmap());
  EXPECT_TRUE(Near(RGB(40, 140, 80), Face()));
  m_Btn.SetCheck(FALSE);
  EXPECT_TRUE(Near(RGB(90, 96, 110), Face()));
  SaveScreenshot(&m_Host, "xpbutton_unchecked");
}

TEST_F(XPButtonTest, HoverAndPressedFaces) {
  m_Btn.SetCheck(FALSE);
  MoveMouse(&m_Host, 40, 30);
  EXPECT_EQ(IDB_TEST_XP_HOVER, m_Btn.ChooseBitmap());
  EXPECT_TRUE(Near(RGB(120, 130, 150), Face()));
  MouseDown(&m_Host, 40, 30);
  EXPECT_EQ(IDB_TEST_XP_PRESSED, m_Btn.ChooseBitmap());
  MouseUp(&m_Host, 40, 30);
  EXPECT_FALSE(m_Btn.GetCheck());  // a click never toggles the check
  MoveMouse(&m_Host, 300, 150);
  // Windows reports the leave through a message that arrives some time after the move, so the test
  // polls for the normal face instead of expecting it at once.
  EXPECT_TRUE(PumpUntilHolds("the leave noticed", [&] { return m_Btn.ChooseBitmap() == IDB_TEST_XP_NORMAL; }));
  EXPECT_EQ(IDB_TEST_XP_NORMAL, m_Btn.ChooseBitmap());
  // Without a hover face the pressed face is not shown either.
  m_Btn.SetBitmaps(0, 0, 0, IDB_TEST_XP_NORMAL, 0, IDB_TEST_XP_PRESSED);
  MoveMouse(&m_Host, 40, 30);
  MouseDown(&m_Host, 40, 30);
  EXPECT_EQ(0u, m_Btn.ChooseBitmap());
  MouseUp(&m_Host, 40, 30);
}

TEST_F(XPButtonTest, DisabledAndHighlightedLooks) {
  // The button is still checked here, so the first id of each pair, the checked look, must be
  // chosen. The two ids of a pair differ, which makes a swapped argument visible.
  m_Btn.SetDisabledBitmaps(IDB_TEST_XP_CHK_PRESSED, IDB_TEST_XP_PRESSED);
  m_Btn.Disable(TRUE);
  EXPECT_FALSE(m_Btn.IsWindowEnabled());
  EXPECT_EQ(IDB_TEST_XP_CHK_PRESSED, m_Btn.ChooseBitmap());
  m_Btn.Disable(FALSE);
  m_Btn.SetHighlightBitmaps(IDB_TEST_XP_HOVER, IDB_TEST_XP_NORMAL);
  m_Btn.SetHighlight(TRUE);
  EXPECT_EQ(IDB_TEST_XP_HOVER, m_Btn.ChooseBitmap());
}

// Three moves inside the button must give one message. Only a leave arms the notification again,
// so the second message needs the pointer to go out and come back.
TEST_F(XPButtonTest, MoveNotifiesOncePerEntry) {
  m_Btn.EnableMoveNotify(TRUE);
  MoveMouse(&m_Host, 30, 30);
  MoveMouse(&m_Host, 35, 31);
  MoveMouse(&m_Host, 45, 32);
  ASSERT_EQ(1u, m_Host.Of(WM_CTRL_MOUSEMOVE).size());
  EXPECT_EQ(8801, static_cast<int>(m_Host.Of(WM_CTRL_MOUSEMOVE)[0].lParam));
  // The count is taken before the pointer goes out, so waiting for one more cannot be satisfied by
  // a leave that was handled earlier.
  const int leaves = DispatchedCount(m_Btn.m_hWnd, WM_MOUSELEAVE);
  MoveMouse(&m_Host, 300, 150);
  EXPECT_TRUE(PumpUntilDispatched(m_Btn.m_hWnd, WM_MOUSELEAVE, leaves + 1));
  MoveMouse(&m_Host, 50, 30);
  EXPECT_TRUE(PumpUntilHolds("the entry reported", [&] { return m_Host.Of(WM_CTRL_MOUSEMOVE).size() >= 2; }));
  // The wait above ends as soon as there are two messages; this line also fails if the new entry
  // produced more than one.
  EXPECT_EQ(2u, m_Host.Of(WM_CTRL_MOUSEMOVE).size());
}

TEST_F(XPButtonTest, HeldButtonRepeatsEvery80Ms) {
  m_Btn.EnableRepeat(TRUE);
  MoveMouse(&m_Host, 40, 30);
  // The clock is read before the press and again after the release, so the measured time is never
  // shorter than the real hold and the upper limit on repeats stays valid on a slow machine.
  const DWORD pressed = ::GetTickCount();
  MouseDown(&m_Host, 40, 30);
  EXPECT_TRUE(PumpUntilHolds("four repeats", [&] { return m_Host.Of(WM_XPBTN_REPEAT).size() >= 4; }));
  MouseUp(&m_Host, 40, 30);
  const DWORD held = ::GetTickCount() - pressed;
  std::vector<RecordedMsg> reps = m_Host.Of(WM_XPBTN_REPEAT);
  ASSERT_GE(reps.size(), 4u);
  // A hold of 330 ms gives 330 / 80 = 4, plus 1, so at most 5 repeats. There is no matching lower
  // limit by time, because timer messages may come late or be merged.
  EXPECT_LE(reps.size(), held / 80 + 1) << held;
  for (size_t i = 0; i < reps.size(); ++i) {
    EXPECT_EQ(8801, static_cast<int>(reps[i].wParam));
    // The repeat number in lParam counts from 1 without gaps: the first message carries 1, the
    // fourth 4.
    EXPECT_EQ(static_cast<LPARAM>(i + 1), reps[i].lParam);
  }
  size_t n = reps.size();
  EXPECT_TRUE(PumpPastTimer(300));  // a repeat still running would have come first
  EXPECT_EQ(n, m_Host.Of(WM_XPBTN_REPEAT).size());
  EXPECT_EQ(0, m_Btn.GetRepeatCount());
}

// The buttons are locals of each test because their styles differ. They are destroyed at the end
// of the test body, before TearDown moves the pointer away.
class SkinButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    ASSERT_TRUE(m_Host.Prepare("Skin buttons", 400, 200));
    m_Host.Clear();
  }
  void TearDown() override { MoveMouse(&m_Host, 380, 180); }
  CTestHost &m_Host = SharedHost();
};

TEST_F(SkinButtonTest, RadioGroupUnchecksTheOthers) {
  CxSkinButton radio[3];
  CButton end;
  for (int i = 0; i < 3; ++i) {
    // WS_GROUP on the first button opens the radio group, and the same style on the push button
    // created after the loop closes it. The creation order therefore decides which buttons belong
    // together.
    DWORD style = WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    ASSERT_TRUE(CreateBound(radio[i], "BUTTON", "Mode", style, CRect(20 + i * 90, 20, 100 + i * 90, 48), &m_Host,
                            1781 + i));
    EXPECT_EQ(CxSkinButton::KIND_RADIO, radio[i].GetKind());
  }
  ASSERT_TRUE(CreateBound(end, "BUTTON", "end", WS_VISIBLE | WS_GROUP | BS_PUSHBUTTON, CRect(20, 120, 80, 140), &m_Host,
                          1790));
  radio[0].SendMessage(BM_SETCHECK, 1);
  radio[2].SendMessage(BM_SETCHECK, 1);
  PumpOnce();
  // Checking the third button by message alone, without a click, must already clear the first.
  EXPECT_FALSE(radio[0].IsChecked());
  // Button i spans x from 20 + 90 * i to 100 + 90 * i, so the middle one covers 110 to 190 and 150
  // is its centre.
  Click(&m_Host, 150, 34);  // the middle one
  EXPECT_FALSE(radio[0].IsChecked());
  EXPECT_TRUE(radio[1].IsChecked());
  EXPECT_FALSE(radio[2].IsChecked());
  Pump(::GetDoubleClickTime() + 50);  // a minimum: a second click, not a double click
  Click(&m_Host, 150, 34);
  // A second click on a checked radio button leaves it checked, unlike a check box, which would
  // toggle.
  EXPECT_TRUE(radio[1].IsChecked());
  EXPECT_EQ(1, static_cast<int>(radio[1].SendMessage(BM_GETCHECK)));
  SaveScreenshot(&m_Host, "skinbutton_radio");
}

TEST_F(SkinButtonTest, DragOffAndReleaseChangesNothing) {
  CxSkinButton check;
  ASSERT_TRUE(CreateBound(check, "BUTTON", "Check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(20, 20, 100, 48), &m_Host, 1837));
  EXPECT_EQ(CxSkinButton::KIND_CHECK, check.GetKind());
  MoveMouse(&m_Host, 60, 34);
  MouseDown(&m_Host, 60, 34);
  EXPECT_TRUE(check.GetState() & BST_PUSHED);
  // The mouse button stays down during this move. Leaving the control must drop the pushed look at
  // once, and the release outside must not count as a click.
  MoveMouse(&m_Host, 200, 120);
  EXPECT_FALSE(check.GetState() & BST_PUSHED);
  MouseUp(&m_Host, 200, 120);
  EXPECT_FALSE(check.IsChecked());
  EXPECT_FALSE(check.GetState() & BST_PUSHED);
  Click(&m_Host, 60, 34);
  EXPECT_TRUE(check.IsChecked());
  Pump(::GetDoubleClickTime() + 50);  // a minimum: not paired with the click before
  // The box is checked before this, so the two presses take it to unchecked and back to checked. A
  // control that ignored the second press would end up unchecked.
  DoubleClick(&m_Host, 60, 34);  // two presses: toggled twice
  EXPECT_TRUE(check.IsChecked());
  // A push button keeps no check.
  CxSkinButton push;
  ASSERT_TRUE(CreateBound(push, "BUTTON", "Push", WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 60, 100, 88), &m_Host, 1838));
  push.SendMessage(BM_SETCHECK, 1);
  EXPECT_FALSE(push.IsChecked());
}

TEST_F(SkinButtonTest, MaskCutsTheWindowOutline) {
  CxSkinButton skin;
  ASSERT_TRUE(CreateBound(skin, "BUTTON", "Skin", WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 150, 60), &m_Host, 1839));
  skin.LoadSkinBitmaps(IDB_TEST_SKIN_NORMAL, IDB_TEST_SKIN_DOWN, IDB_TEST_SKIN_OVER, 0, 0, IDB_TEST_SKIN_MASK, 0, 0, 0);
  CRect rc;
  skin.GetWindowRect(&rc);
  EXPECT_EQ(80, rc.Width());  // draw mode 0 takes the mask's size
  EXPECT_EQ(28, rc.Height());
  // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
  // ERROR when the window has no region, so the check below also proves that the mask was applied.
  // The points tested are relative to the window's top left corner.
  HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(ERROR, ::GetWindowRgn(skin.m_hWnd, rgn));
  EXPECT_FALSE(::PtInRegion(rgn, 0, 0));    // a white corner of the mask
  EXPECT_TRUE(::PtInRegion(rgn, 40, 14));   // inside
  EXPECT_TRUE(::PtInRegion(rgn, 8, 0));     // the straight top edge
  ::DeleteObject(rgn);
  PumpOnce();
  SaveScreenshot(&m_Host, "skinbutton_mask");
}

TEST_F(SkinButtonTest, MaskRegionOfABorderedShape) {
  // 6 x 5: a white border around a black 4 x 3 block.
  DWORD px[5][6];
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) px[y][x] = (x == 0 || x == 5 || y == 0 || y == 4) ? 0xFFFFFF : 0x000000;
  HBITMAP bmp = ::CreateBitmap(6, 5, 1, 32, px);
  HRGN got = CxSkinButton::BuildMaskRegion(bmp, RGB(255, 255, 255));
  // A region rectangle excludes its right and bottom edges, so (1, 1, 5, 4) covers columns 1 to 4
  // and rows 1 to 3, exactly the black block.
  HRGN want = ::CreateRectRgn(1, 1, 5, 4);
  EXPECT_TRUE(::EqualRgn(got, want));
  ::DeleteObject(got);
  ::DeleteObject(want);
  ::DeleteObject(bmp);
}

TEST_F(SkinButtonTest, AutoRepeatPostsItsValueEvery200Ms) {
  CxSkinButton rep;
  ASSERT_TRUE(CreateBound(rep, "BUTTON", "+", WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 100, 48), &m_Host, 1840));
  rep.EnableAutoRepeat(7);
  MoveMouse(&m_Host, 60, 34);
  const DWORD pressed = ::GetTickCount();
  MouseDown(&m_Host, 60, 34);
  EXPECT_TRUE(PumpUntilHolds("two repeats", [&] { return m_Host.Of(WM_SKINBTN_REPEAT).size() >= 2; }));
  MouseUp(&m_Host, 60, 34);
  const DWORD held = ::GetTickCount() - pressed;
  std::vector<RecordedMsg> reps = m_Host.Of(WM_SKINBTN_REPEAT);
  ASSERT_GE(reps.size(), 2u);
  // A hold of 450 ms gives 450 / 200 = 2, plus 1, so at most 3 repeats. The time is measured
  // around the press and release, so it cannot be too short.
  EXPECT_LE(reps.size(), held / 200 + 1) << held;
  EXPECT_EQ(1840, static_cast<int>(reps[0].wParam));
  // The value given to EnableAutoRepeat comes back in lParam, while wParam names the button by its
  // control id.
  EXPECT_EQ(7, static_cast<int>(reps[0].lParam));
}

}  // namespace
