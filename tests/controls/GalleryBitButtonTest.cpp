// The bitmap buttons, the link badge and the preset slots in the gallery.
#include "tests/controls/GalleryFixture.h"

namespace {

// ---- bitmap button -------------------------------------------------------------

TEST_F(Gallery, BitButtonPaintsTheFaceOfEachState) {
  CBitButton &b = dlg.m_btnSkin;
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkNormal);
  MoveToCentre(b);
  EXPECT_TRUE(PumpUntilFace(b, kMarkHover));
  LeftDown();
  EXPECT_TRUE(PumpUntilFace(b, kMarkPressed));
  LeftUp();
  EXPECT_TRUE(PumpUntilFace(b, kMarkHover));
  EXPECT_FALSE(b.GetCheck());  // a click never toggles the button
  b.SetCheck(TRUE);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkChkHover);
  ParkPointer();
  EXPECT_TRUE(PumpUntilFace(b, kMarkChkNormal));
  b.SetHighlight(TRUE);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkHighlight);
  b.SetCheck(FALSE);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkHighlight);
  b.SetHighlight(FALSE);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkNormal);
  b.EnableWindow(FALSE);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkDisabled);
  b.SetCheck(TRUE);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkDisabledChk);
  b.EnableWindow(TRUE);
  // Checked ids of 0 make the checked state look unchecked.
  b.SetBitmaps(IDB_GAL_BTN_NORMAL, IDB_GAL_BTN_HOVER, IDB_GAL_BTN_PRESSED);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkNormal);
}

TEST_F(Gallery, BitButtonLeavesTheOwnerDrawDcAsItFoundIt) {
  CBitButton &b = dlg.m_btnSkin;
  CFont font;
  font.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  b.SetFonts(&font, &font, &font);
  b.SetDisabledFont(&font);
  HDC hScreen = ::GetDC(b.m_hWnd);
  HDC hMem = ::CreateCompatibleDC(hScreen);
  HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, 96, 28);
  HGDIOBJ hOldBmp = ::SelectObject(hMem, hBmp);
  const HGDIOBJ hFontBefore = ::GetCurrentObject(hMem, OBJ_FONT);
  for (UINT state : {0u, static_cast<UINT>(ODS_DISABLED)}) {
    DRAWITEMSTRUCT dis{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, state, b.m_hWnd, hMem, {0, 0, 96, 28}, 0};
    b.DrawItem(&dis);
    EXPECT_EQ(hFontBefore, ::GetCurrentObject(hMem, OBJ_FONT)) << state;
    EXPECT_EQ(hBmp, ::GetCurrentObject(hMem, OBJ_BITMAP)) << state;
  }
  ::SelectObject(hMem, hOldBmp);
  ::DeleteObject(hBmp);
  ::DeleteDC(hMem);
  ::ReleaseDC(b.m_hWnd, hScreen);
  b.SetFonts(nullptr, nullptr, nullptr);
  b.SetDisabledFont(nullptr);
}

TEST_F(Gallery, SkinnedControlsShowTheHandCursor) {
  // The program's hand, finger at (5, 0); the arrow where the prefix has no help
  // program to vouch for it (the resource test pins which).
  const POINT expected = ExpectedHandHotSpot();
  for (CWnd *w : {static_cast<CWnd *>(&dlg.m_btnSkin), static_cast<CWnd *>(&dlg.m_sliderV)}) {
    MoveToCentre(*w);
    POINT hot{};
    EXPECT_TRUE(PumpUntilHolds("the control's cursor", [&] {
      hot = CursorHotSpot();
      return hot.x == expected.x && hot.y == expected.y;
    }));
    EXPECT_EQ(hot.x, expected.x);
    EXPECT_EQ(hot.y, expected.y);
  }
  // One hand for the whole program: controls that come and go leave it to the others.
  { CBitButton passing; CBitmapSlider alsoPassing; }
  const HCURSOR hand = LoadHandCursor();
  EXPECT_EQ(hand, LoadHandCursor());
  for (CWnd *w : {static_cast<CWnd *>(&dlg.m_sliderV), static_cast<CWnd *>(&dlg.m_btnSkin)}) {
    MoveToCentre(*w);
    const HCURSOR want = hand ? hand : ::LoadCursor(nullptr, IDC_ARROW);
    EXPECT_TRUE(PumpUntilHolds("the one hand cursor", [&] { return ::GetCursor() == want; }));
    EXPECT_EQ(want, ::GetCursor());
  }
}

TEST_F(Gallery, BitButtonTakesTheSizeOfItsBitmap) {
  CBitButton &b = dlg.m_btnSkin;
  PixelOf(b, 0, 0);
  CRect r;
  b.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 96);
  EXPECT_EQ(r.Height(), 28);
  b.SetBitmaps(IDB_GAL_BTN_WIDE, IDB_GAL_BTN_WIDE, IDB_GAL_BTN_WIDE);
  // Sized with its faces, before it paints: a resize inside the paint paints it twice.
  b.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 120);
  EXPECT_EQ(r.Height(), 34);
  PixelOf(b, 0, 0);
  b.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 120);
  EXPECT_EQ(r.Height(), 34);
  b.SetBitmaps(0, 0, 0);  // no bitmap: the face colour, no resize
  EXPECT_EQ(PixelOf(b, 3, 3), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(Gallery, LinkedButtonsFollowTheHoverAndMovesAreReportedOncePerPoint) {
  CBitButton &skin = dlg.m_btnSkin, &slot = dlg.m_btnSlot;
  skin.SetLinkedButtons(&slot, nullptr);
  skin.EnableMoveNotify(TRUE);
  MoveTo(skin, 20, 10);
  EXPECT_TRUE(PumpUntilFace(slot, kMarkHover));  // the linked button shows the hover too
  MoveTo(skin, 20, 10);  // the same point again
  MoveTo(skin, 21, 10);
  // The move to the new point is the second report unless the same point was reported.
  EXPECT_TRUE(PumpUntilHolds("two move reports", [&] { return dlg.Reports(WM_CTRL_MOUSEMOVE).size() >= 2; }));
  PumpOnce();
  auto moves = dlg.Reports(WM_CTRL_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].lParam, IDC_GAL_SKIN);
  skin.SetCheck(TRUE);  // checking leaves the linked hover alone
  EXPECT_EQ(PixelOf(slot, 3, 3), kMarkHover);
  slot.SetLinkedHover(TRUE);
  skin.SetCheck(FALSE);  // unchecking clears it
  EXPECT_EQ(PixelOf(slot, 3, 3), kMarkNormal);
  ParkPointer();
  skin.EnableMoveNotify(FALSE);
  skin.ShowWindow(SW_HIDE);  // hiding drops the links
  skin.ShowWindow(SW_SHOW);
  MoveToCentre(skin);
  EXPECT_TRUE(PumpUntilFace(skin, kMarkHover));  // the move has reached the button
  EXPECT_EQ(PixelOf(slot, 3, 3), kMarkNormal);
}

TEST_F(Gallery, BadgeReportsAClick200msAfterThePressAndARightPressAtOnce) {
  CBitButton &badge = dlg.m_btnBadge;
  MoveToCentre(badge);
  PumpOnce();
  dlg.m_reports.clear();
  const DWORD pressed = ::GetTickCount();
  const int downs = DispatchedCount(badge.m_hWnd, WM_LBUTTONDOWN);
  LeftDown();
  ASSERT_TRUE(PumpUntilDispatched(badge.m_hWnd, WM_LBUTTONDOWN, downs + 1));
  {
    // Held until the report: it comes from the press's own timer, well within 300 ms of it.
    ReportDeadline deadline(dlg, WM_BITBTN_MOUSE, 300);
    EXPECT_EQ(deadline.ReportsByThen(), 1);
  }
  // The release reports nothing; a right press reports at once, before a 100 ms timer
  // set ahead of it, which fires only after the input already queued and what it posts.
  ReportDeadline deadline(dlg, WM_BITBTN_MOUSE, 100);
  LeftUp();
  RightDown();
  RightUp();
  EXPECT_EQ(deadline.ReportsByThen(), 2);
  auto clicks = dlg.Reports(WM_BITBTN_MOUSE);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
  EXPECT_EQ(clicks[0].lParam, 0);
  EXPECT_GE(clicks[0].tick - pressed, 190u);  // a timer never fires early
  EXPECT_EQ(clicks[1].wParam, static_cast<WPARAM>(WM_RBUTTONDOWN));
}

TEST_F(Gallery, BadgeDoubleClicksReportOnlyTheDoubleClickWhenQuick) {
  CBitButton &badge = dlg.m_btnBadge;
  MoveToCentre(badge);
  PumpOnce();
  dlg.m_reports.clear();
  // The clicks carry their own times: the system tells a double click by them. The
  // first comes a double-click time after any earlier click.
  const DWORD t0 = ::GetTickCount() + ::GetDoubleClickTime() + 100;
  {
    // Quick: no click report comes, not even past the time its timer would have fired.
    ReportDeadline deadline(dlg, WM_BITBTN_MOUSE, 400);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, t0);
    SendMouseAt(MOUSEEVENTF_LEFTUP, t0);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, t0 + 1);
    SendMouseAt(MOUSEEVENTF_LEFTUP, t0 + 1);
    EXPECT_EQ(deadline.ReportsByThen(), 1);
  }
  auto quick = dlg.Reports(WM_BITBTN_MOUSE);
  ASSERT_EQ(quick.size(), 1u);
  EXPECT_EQ(quick[0].wParam, static_cast<WPARAM>(WM_LBUTTONDBLCLK));

  // Past the double-click time, 260 ms apart: slower than the report, a double click still.
  const DWORD t1 = t0 + 1 + ::GetDoubleClickTime() + 100;
  ASSERT_GT(::GetDoubleClickTime(), 300u);
  dlg.m_reports.clear();
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, t1);
  SendMouseAt(MOUSEEVENTF_LEFTUP, t1);
  EXPECT_TRUE(PumpUntilHolds("the click report", [&] { return !dlg.Reports(WM_BITBTN_MOUSE).empty(); }));
  ReportDeadline deadline(dlg, WM_BITBTN_MOUSE, 400);
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, t1 + 260);
  SendMouseAt(MOUSEEVENTF_LEFTUP, t1 + 260);
  EXPECT_EQ(deadline.ReportsByThen(), 2);
  auto slow = dlg.Reports(WM_BITBTN_MOUSE);
  ASSERT_EQ(slow.size(), 2u);
  EXPECT_EQ(slow[0].wParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
  EXPECT_EQ(slow[1].wParam, static_cast<WPARAM>(WM_LBUTTONDBLCLK));
}

TEST_F(Gallery, PresetSlotsReportRightPressesOnlyWhileTheSlotDialogIsOpen) {
  auto rightClick = [&](CWnd &w) {
    MoveToCentre(w);
    const int ups = DispatchedCount(w.m_hWnd, WM_RBUTTONUP);
    RightDown();
    RightUp();
    // Handled to the release: any report of the press is in by then.
    EXPECT_TRUE(PumpUntilDispatched(w.m_hWnd, WM_RBUTTONUP, ups + 1));
  };
  // Alternate the buttons, so that no second press becomes a double click.
  rightClick(dlg.m_btnSlot);
  rightClick(dlg.m_btnOther);
  EXPECT_TRUE(dlg.Reports(WM_BITBTN_RCLICK).empty());
  g_bPresetSlotDlg = 1;
  rightClick(dlg.m_btnSlot);
  rightClick(dlg.m_btnOther);
  g_bPresetSlotDlg = 2;
  rightClick(dlg.m_btnSlot);
  g_bPresetSlotDlg = 0;
  auto reports = dlg.Reports(WM_BITBTN_RCLICK);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].wParam, static_cast<WPARAM>(WM_RBUTTONDOWN));
  EXPECT_EQ(reports[0].lParam, IDC_GAL_SLOT);
  EXPECT_TRUE(dlg.Reports(WM_BITBTN_MOUSE).empty());
}

}  // namespace
