// The control gallery: each skinned control on a real dialog, driven with real
// mouse and key input, checked by what it reports to its owner and what it paints.
#include "tests/controls/GalleryDlg.h"

#include "model/PrivateMessages.h"
#include "controls/ColorMenu.h"
#include "controls/ModelLink.h"
#include "controls/ResourceBitmap.h"
#include "controls/SharedGdi.h"
#include "tests/BuildPaths.h"
#include "controls/HandCursor.h"
#include "tests/controls/CursorProbe.h"
#include "tests/controls/GalleryIds.h"
#include "tests/controls/GuiInput.h"
#include "tests/controls/Screenshot.h"

#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class GalleryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    CreateSharedFonts();
    CreateDialogBrush();
  }
  void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

 private:
  ULONG_PTR m_token = 0;
};
::testing::Environment *const g_env = ::testing::AddGlobalTestEnvironment(new GalleryEnvironment);

// ---- message pump and input --------------------------------------------------

void RightDown() { SendMouse(MOUSEEVENTF_RIGHTDOWN); }
void RightUp() { SendMouse(MOUSEEVENTF_RIGHTUP); }
void Wheel(int delta) { SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta)); }

void Key(WORD vk) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, in, sizeof(INPUT));
}

// ---- pixels ------------------------------------------------------------------

COLORREF PixelOf(CWnd &wnd, int x, int y) {
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  HDC dc = ::GetDC(wnd.m_hWnd);
  COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(wnd.m_hWnd, dc);
  return c;
}

// Counts the client pixels that pass a test (without repainting first).
int CountPixels(CWnd &wnd, const std::function<bool(COLORREF)> &test) {
  CRect r;
  wnd.GetClientRect(&r);
  HDC dc = ::GetDC(wnd.m_hWnd);
  int n = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x)
      if (test(::GetPixel(dc, x, y))) ++n;
  ::ReleaseDC(wnd.m_hWnd, dc);
  return n;
}

bool IsRed(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80; }
bool IsBlack(COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60; }

// The mark colours painted at (3, 3) of each button face (tools/skingen.py).
const COLORREF kMarkNormal = RGB(10, 20, 200), kMarkHover = RGB(10, 200, 20), kMarkPressed = RGB(200, 20, 10);
const COLORREF kMarkChkNormal = RGB(10, 200, 200), kMarkChkHover = RGB(200, 200, 10);
const COLORREF kMarkDisabled = RGB(100, 100, 10), kMarkDisabledChk = RGB(10, 100, 100);
const COLORREF kMarkHighlight = RGB(100, 10, 100);

// One gallery window serves every test (Wine takes seconds to take a top-level
// window down without a window manager); each test starts from its first state.
class Gallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dlg = new CGalleryDlg;
    ASSERT_TRUE(s_dlg->Create(IDD_GALLERY));
    s_dlg->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    s_dlg->ShowWindow(SW_SHOW);
  }
  static void TearDownTestSuite() {
    delete s_dlg;
    s_dlg = nullptr;
  }
  void SetUp() override {
    g_bPresetSlotDlg = 0;
    dlg.Configure();
    dlg.ApplyLanguage(false);
    dlg.SetForegroundWindow();
    Pump(30);
    ParkPointer();
    dlg.m_reports.clear();
  }
  void TearDown() override {
    LeftUp();
    RightUp();
    Pump(20);
  }
  // Puts the pointer on an empty part of the dialog.
  void ParkPointer() {
    CRect r;
    dlg.GetClientRect(&r);
    MoveTo(dlg, r.right - 10, r.bottom - 10);
    Pump(20);
  }
  static CGalleryDlg *s_dlg;
  CGalleryDlg &dlg = *s_dlg;
};
CGalleryDlg *Gallery::s_dlg = nullptr;

// ---- bitmap button -------------------------------------------------------------

TEST_F(Gallery, BitButtonPaintsTheFaceOfEachState) {
  CBitButton &b = dlg.m_btnSkin;
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkNormal);
  MoveToCentre(b);
  Pump(30);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkHover);
  LeftDown();
  Pump(30);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkPressed);
  LeftUp();
  Pump(30);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkHover);
  EXPECT_FALSE(b.GetCheck());  // a click never toggles the button
  b.SetCheck(TRUE);
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkChkHover);
  ParkPointer();
  EXPECT_EQ(PixelOf(b, 3, 3), kMarkChkNormal);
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
    Pump(30);
    POINT hot = CursorHotSpot();
    EXPECT_EQ(hot.x, expected.x);
    EXPECT_EQ(hot.y, expected.y);
  }
  // One hand for the whole program: controls that come and go leave it to the others.
  { CBitButton passing; CBitmapSlider alsoPassing; }
  const HCURSOR hand = LoadHandCursor();
  EXPECT_EQ(hand, LoadHandCursor());
  for (CWnd *w : {static_cast<CWnd *>(&dlg.m_sliderV), static_cast<CWnd *>(&dlg.m_btnSkin)}) {
    MoveToCentre(*w);
    Pump(30);
    EXPECT_EQ(hand ? hand : ::LoadCursor(nullptr, IDC_ARROW), ::GetCursor());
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
  Pump(30);
  EXPECT_EQ(PixelOf(slot, 3, 3), kMarkHover);  // the linked button shows the hover too
  MoveTo(skin, 20, 10);  // the same point again
  Pump(30);
  MoveTo(skin, 21, 10);
  Pump(30);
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
  Pump(30);
  EXPECT_EQ(PixelOf(slot, 3, 3), kMarkNormal);
}

TEST_F(Gallery, BadgeReportsAClick200msAfterThePressAndARightPressAtOnce) {
  CBitButton &badge = dlg.m_btnBadge;
  MoveToCentre(badge);
  Pump(20);
  dlg.m_reports.clear();
  const DWORD pressed = ::GetTickCount();
  LeftDown();
  Pump(500);  // held past the report, with room for a loaded machine
  LeftUp();
  Pump(250);
  auto clicks = dlg.Reports(WM_BITBTN_MOUSE);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
  EXPECT_EQ(clicks[0].lParam, 0);
  const DWORD delay = clicks[0].tick - pressed;
  EXPECT_GE(delay, 190u);
  EXPECT_LE(delay, 480u);

  dlg.m_reports.clear();
  const DWORD right = ::GetTickCount();
  RightDown();
  RightUp();
  ASSERT_TRUE(PumpUntil([&] { return !dlg.Reports(WM_BITBTN_MOUSE).empty(); }, 500));
  auto r = dlg.Reports(WM_BITBTN_MOUSE);
  EXPECT_EQ(r[0].wParam, static_cast<WPARAM>(WM_RBUTTONDOWN));
  EXPECT_LT(r[0].tick - right, 100u);
}

TEST_F(Gallery, BadgeDoubleClicksReportOnlyTheDoubleClickWhenQuick) {
  CBitButton &badge = dlg.m_btnBadge;
  MoveToCentre(badge);
  Pump(20);
  dlg.m_reports.clear();
  LeftDown();
  LeftUp();
  LeftDown();
  LeftUp();
  Pump(300);
  auto quick = dlg.Reports(WM_BITBTN_MOUSE);
  ASSERT_EQ(quick.size(), 1u);
  EXPECT_EQ(quick[0].wParam, static_cast<WPARAM>(WM_LBUTTONDBLCLK));

  ParkPointer();
  Pump(600);  // let the double-click time pass
  MoveToCentre(badge);
  dlg.m_reports.clear();
  LeftDown();
  LeftUp();
  Pump(260);  // slower than the report, within the double-click time
  LeftDown();
  LeftUp();
  Pump(300);
  auto slow = dlg.Reports(WM_BITBTN_MOUSE);
  ASSERT_EQ(slow.size(), 2u);
  EXPECT_EQ(slow[0].wParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
  EXPECT_EQ(slow[1].wParam, static_cast<WPARAM>(WM_LBUTTONDBLCLK));
}

TEST_F(Gallery, PresetSlotsReportRightPressesOnlyWhileTheSlotDialogIsOpen) {
  auto rightClick = [&](CWnd &w) {
    MoveToCentre(w);
    RightDown();
    RightUp();
    Pump(60);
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

// ---- bitmap slider ---------------------------------------------------------------

TEST_F(Gallery, SliderDragReportsMovingAtMostEvery50msAndMovedAtTheRelease) {
  CBitmapSlider &s = dlg.m_sliderV;
  ASSERT_EQ(s.GetRawPos(), 120);  // value 200 in mode 10
  CRect r;
  s.GetClientRect(&r);
  // Its control's size (16 x 104 units, in the dialog font's units): the 24 x 160 channel
  // fits it.
  RECT units{0, 0, 16, 104};
  ::MapDialogRect(dlg.m_hWnd, &units);
  EXPECT_EQ(r.Width(), units.right);
  EXPECT_EQ(r.Height(), units.bottom);
  const int x = r.Width() / 2, y = s.PositionToPixel(s.GetRawPos());
  MoveTo(s, x, y);
  LeftDown();
  Pump(20);
  EXPECT_TRUE(s.IsDragging());
  const DWORD dragStart = ::GetTickCount();
  for (int i = 1; i <= 25; ++i) {
    MoveTo(s, x, y + i * 2);
    Pump(12);
  }
  const DWORD dragTime = ::GetTickCount() - dragStart;
  LeftUp();
  Pump(80);
  const int pos = s.GetRawPos();
  EXPECT_GT(pos, 150);
  EXPECT_EQ(s.GetPos(), 240 - pos + 80);

  auto moving = dlg.Reports(WM_SLIDER_MOVING);
  auto moved = dlg.Reports(WM_SLIDER_MOVED);
  // One report for the focus, then at most one per 50 ms tick of the drag (a late
  // tick can arrive close to the next one, so the count is what is checked).
  ASSERT_GE(moving.size(), 3u);
  EXPECT_LE(moving.size() - 1, dragTime / 50 + 2) << dragTime;
  for (const GalleryReport &r : moving) EXPECT_EQ(r.wParam, static_cast<WPARAM>(IDC_GAL_VSLIDER));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].lParam, pos);
  EXPECT_GT(moved[0].tick, moving[0].tick);  // focus report first, release report last
}

TEST_F(Gallery, SliderPressAwayFromTheThumbStepsOnceTowardThePress) {
  CBitmapSlider &s = dlg.m_sliderV;
  CRect r;
  s.GetClientRect(&r);
  MoveTo(s, r.Width() / 2, r.Height() - 8);
  LeftDown();
  Pump(20);
  MoveTo(s, r.Width() / 2, r.Height() - 2);  // holding and moving does not drag
  Pump(80);
  LeftUp();
  Pump(40);
  EXPECT_EQ(s.GetRawPos(), 121);
  auto moved = dlg.Reports(WM_SLIDER_MOVED);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].lParam, 121);
}

TEST_F(Gallery, SliderKeysAndWheelPostMoved) {
  CBitmapSlider &s = dlg.m_sliderV;
  s.SetFocus();
  Pump(20);
  EXPECT_TRUE(s.IsActive());
  dlg.m_reports.clear();
  Key(VK_END);
  Pump(30);
  EXPECT_EQ(s.GetRawPos(), 240);
  EXPECT_EQ(s.GetPos(), 80);
  Key(VK_PRIOR);
  Pump(30);
  EXPECT_EQ(s.GetRawPos(), 227);
  Key(VK_UP);
  Pump(30);
  EXPECT_EQ(s.GetRawPos(), 226);
  MoveToCentre(s);
  Wheel(120);  // up on a vertical slider is toward the top
  Pump(30);
  EXPECT_EQ(s.GetRawPos(), 225);
  Wheel(60);  // not a whole notch: no step, still a report
  Pump(30);
  EXPECT_EQ(s.GetRawPos(), 225);
  auto moved = dlg.Reports(WM_SLIDER_MOVED);
  ASSERT_EQ(moved.size(), 5u);
  EXPECT_EQ(moved[0].lParam, 240);
  EXPECT_EQ(moved[4].lParam, 225);

  s.Enable(FALSE);  // a disabled slider ignores keys and presses
  dlg.m_reports.clear();
  Key(VK_HOME);
  LeftDown();
  LeftUp();
  Pump(40);
  EXPECT_EQ(s.GetRawPos(), 225);
  EXPECT_TRUE(dlg.Reports(WM_SLIDER_MOVED).empty());
}

TEST_F(Gallery, SliderFrequencyModesReadTheModelsGrid) {
  CBitmapSlider &gain = dlg.m_sliderV;  // mode 10: frequencies only repaint
  gain.SetFrequency(1000);
  EXPECT_EQ(gain.GetRawPos(), 120);
  CBitmapSlider &s = dlg.m_sliderH;
  s.SetValueMode(1);
  s.SetRange(10, 240);  // the minimum is always 0
  s.SetFrequency(1000);
  EXPECT_EQ(s.GetRawPos(), 240 - 136);
  EXPECT_EQ(s.GetFrequency(), 1000);
  s.SetRawPos(136);
  EXPECT_EQ(s.GetFrequency(), 409);  // grid point 105: position 136 reads as 135
  EXPECT_EQ(s.GetRawPos(), 135);
  s.SetValueMode(2);
  s.SetRange(0, 48);
  s.SetFrequency(20000);
  EXPECT_EQ(s.GetRawPos(), 0);
  EXPECT_EQ(s.GetFrequency(), 20000);
  s.SetFrequency(19);
  EXPECT_EQ(s.GetRawPos(), 48);  // clamped to the range
}

TEST_F(Gallery, HorizontalSliderMapsValuesAndClampsRawPositions) {
  CBitmapSlider &s = dlg.m_sliderH;
  EXPECT_EQ(s.GetRawPos(), 30);  // mode 33: position = value
  EXPECT_TRUE(s.SetBitmapThumb(IDB_GAL_HTHUMB));  // already loaded: nothing to do
  EXPECT_TRUE(s.HasThumb());
  EXPECT_FALSE(s.SetBitmapThumb(4299));  // a missing thumb: none
  EXPECT_FALSE(s.HasThumb());
  // The id loaded before the failure is loaded again, not taken as still there.
  EXPECT_TRUE(s.SetBitmapThumb(IDB_GAL_HTHUMB, 0, TRUE, RGB(255, 0, 255)));
  EXPECT_TRUE(s.HasThumb());
  EXPECT_FALSE(s.SetBitmapChannel(4299));         // a missing bitmap: no channel
  EXPECT_TRUE(s.SetBitmapChannel(IDB_GAL_HCHANNEL));
  s.SetRawPos(130);
  EXPECT_EQ(s.GetRawPos(), 100);
  s.SetFocus();
  Pump(20);
  Key(VK_LEFT);
  Pump(30);
  EXPECT_EQ(s.GetRawPos(), 99);
  EXPECT_EQ(s.GetPos(), 99);
}

// Sliders of the same transparent faces share one copy of each face and its mask: a slider
// made after another one with those faces has gone paints exactly as that one did.
TEST_F(Gallery, SliderMadeAfterAnotherWithTheSameFacesWentPaintsAsItDid) {
  CRect r;
  dlg.m_sliderV.GetWindowRect(&r);
  dlg.ScreenToClient(&r);
  r.OffsetRect(r.Width() + 4, 0);
  auto paint = [&](CBitmapSlider &s) {
    EXPECT_TRUE(s.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, r, &dlg, 4998));
    EXPECT_TRUE(s.SetBitmapChannel(IDB_GAL_VCHANNEL, IDB_GAL_VCHANNEL_ACTIVE));
    EXPECT_TRUE(s.SetBitmapThumb(IDB_GAL_VTHUMB, IDB_GAL_VTHUMB_ACTIVE, TRUE, RGB(255, 0, 255)));
    s.SetRange(0, 240);
    s.SetPos(120);
    s.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    std::vector<COLORREF> all;
    const int nKey = CountPixels(s, [&](COLORREF c) {
      all.push_back(c);
      return c == RGB(255, 0, 255);
    });
    EXPECT_EQ(nKey, 0) << "the thumb's key colour shows";
    s.DestroyWindow();
    Pump(20);  // the dialog paints the place again
    return all;
  };
  CBitmapSlider first, second;
  const std::vector<COLORREF> firstPixels = paint(first);
  EXPECT_TRUE(paint(second) == firstPixels) << "the second slider paints otherwise";
}

// ---- gradient progress bar ----------------------------------------------------------

TEST_F(Gallery, ProgressBarShowsItsPositionAndPercentText) {
  CGradientProgressCtrl &pct = dlg.m_progressPct;
  CRect r;
  pct.GetClientRect(&r);
  EXPECT_EQ(pct.GetPos(), 0);
  EXPECT_EQ(PixelOf(pct, 2, r.Height() / 2), pct.GetBackColour());
  EXPECT_TRUE(pct.SetPos(55));
  Pump(40);
  EXPECT_EQ(pct.GetPos(), 55);
  EXPECT_TRUE(IsRed(PixelOf(pct, 0, 1)));
  EXPECT_EQ(PixelOf(pct, r.Width() - 3, 1), pct.GetBackColour());
  EXPECT_GT(CountPixels(pct, IsBlack), 10);  // "50.00 %"
  pct.SetPos(500);
  Pump(40);
  EXPECT_EQ(pct.GetPos(), 110);
  COLORREF end = PixelOf(pct, r.Width() - 2, 1);
  EXPECT_GT(GetBValue(end), 200);
  EXPECT_LT(GetRValue(end), 40);
  pct.SetPos(-5);
  Pump(40);
  EXPECT_EQ(pct.GetPos(), -5);
  EXPECT_EQ(PixelOf(pct, 2, r.Height() / 2), pct.GetBackColour());
  EXPECT_EQ(CountPixels(pct, IsBlack), 0);

  CGradientProgressCtrl &plain = dlg.m_progress;
  plain.SetPos(55);
  Pump(40);
  PixelOf(plain, 0, 0);
  EXPECT_EQ(CountPixels(plain, IsBlack), 0);  // no percentage without the flag
  plain.SetRange(0, 20);
  EXPECT_EQ(plain.GetPos(), 0);
}

struct ProgressJob {
  CGradientProgressCtrl *bar;
};

DWORD WINAPI MoveBarToTheEnd(LPVOID p) {
  auto *j = static_cast<ProgressJob *>(p);
  for (int i = 1; i <= j->bar->GetUpper(); ++i) j->bar->SetPos(i);
  return 0;
}

TEST_F(Gallery, ProgressBarMovesFromAWorkerThread) {
  CGradientProgressCtrl &pct = dlg.m_progressPct;
  ProgressJob job{&pct};
  HANDLE t = ::CreateThread(nullptr, 0, &MoveBarToTheEnd, &job, 0, nullptr);
  ASSERT_TRUE(t);
  ::WaitForSingleObject(t, 2000);  // never waits for the window
  ::CloseHandle(t);
  Pump(50);
  EXPECT_EQ(pct.GetPos(), 110);
}

// ---- indicators ---------------------------------------------------------------------

TEST_F(Gallery, LampBarLightsTheLampsOfEachLevelCode) {
  CSLamp &lamp = dlg.m_lamp;
  CRect r;
  lamp.GetClientRect(&r);
  const int cx = r.Width() / 13;
  auto lampColour = [&](int i) {
    HDC dc = ::GetDC(lamp.m_hWnd);
    COLORREF c = ::GetPixel(dc, i * (cx + 1) + cx / 2, r.Height() / 2);
    ::ReleaseDC(lamp.m_hWnd, dc);
    return c;
  };
  struct Case {
    int code;
    bool lit[12];
  } cases[] = {
      {0x55, {1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1}},
      {0x0C, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {0x39, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}},
      {0x00, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    lamp.SetLevel(c.code);
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(lamp.IsLit(i), c.lit[i]) << std::hex << c.code << " lamp " << i;
      EXPECT_EQ(lampColour(i), c.lit[i] ? CSLamp::LitColour(i) : CSLamp::UnlitColour()) << i;
    }
  }
  const int draws = lamp.GetDrawCount();
  lamp.SetLevel(0x00);  // nothing changed: nothing drawn
  EXPECT_EQ(lamp.GetDrawCount(), draws);
  HDC dc = ::GetDC(lamp.m_hWnd);
  EXPECT_EQ(::GetPixel(dc, 12 * (cx + 1) + 1, r.Height() / 2), CSLamp::BackColour());
  ::ReleaseDC(lamp.m_hWnd, dc);
}

TEST_F(Gallery, LinkIndicatorFlashesRedUntilStopped) {
  CShow_Link &link = dlg.m_link;
  link.StartFlash();
  PixelOf(link, 0, 0);
  EXPECT_TRUE(link.IsFlashing());
  EXPECT_EQ(CountPixels(link, IsRed), 0);  // phase 0: near-white
  const DWORD start = ::GetTickCount();
  ASSERT_TRUE(PumpUntil([&] { return link.GetFlashPhase() != FALSE; }, 1600));
  EXPECT_GE(::GetTickCount() - start, 900u);
  EXPECT_GT(CountPixels(link, IsRed), 10);
  link.StopFlash();
  EXPECT_FALSE(link.IsFlashing());
  EXPECT_EQ(link.CurrentTextColor(), RGB(250, 250, 250));
  EXPECT_EQ(CountPixels(link, IsRed), 0);
}

TEST_F(Gallery, TextStaticsKeepTheirSettings) {
  CFontStatic &fs = dlg.m_fontStatic;
  fs.SetFontStyle("", 20, RGB(0, 0, 128), 0x40);  // same colour: height only
  EXPECT_EQ(fs.GetFontHeight(), 20);
  fs.SetFontStyle("", 14, RGB(200, 0, 0), 1);
  EXPECT_EQ(fs.GetTextColor(), RGB(200, 0, 0));
  fs.StartBlink();
  EXPECT_TRUE(fs.IsBlinking());
  fs.StopBlink();
  EXPECT_FALSE(fs.IsBlinking());
  fs.SetValueFormat(0, 0, 20, " dB");
  fs.SetValue(8);
  EXPECT_STREQ(fs.GetWindowText(), "-12 dB");

  CTransparentStatic &ts = dlg.m_transStatic;
  ts.SetText("A");
  ts.SetWindowText("B");
  ts.SetText("A");  // what it set last: the window is left alone
  EXPECT_STREQ(ts.GetWindowText(), "B");
  EXPECT_EQ(CTransparentStatic::FormatFromStyle(SS_CENTER | SS_CENTERIMAGE),
            static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
  EXPECT_EQ(CTransparentStatic::FormatFromStyle(SS_LEFT), static_cast<UINT>(DT_WORDBREAK));
}

TEST_F(Gallery, StaticsPaintTheirColoursOverTheDialogsBrush) {
  const COLORREF dialogBrush = RGB(0xE3, 0xE4, 0xEE);
  CTransparentStatic &ts = dlg.m_transStatic;
  CRect r;
  ts.GetClientRect(&r);
  dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HDC dc = ::GetDC(ts.m_hWnd);
  EXPECT_EQ(::GetPixel(dc, r.right - 2, r.bottom - 1), dialogBrush);  // the parent shows through
  ::ReleaseDC(ts.m_hWnd, dc);
  EXPECT_GT(CountPixels(ts, [](COLORREF c) { return GetRValue(c) > 90 && GetGValue(c) < 80; }), 5);

  CFontStatic &fs = dlg.m_fontStatic;
  EXPECT_EQ(PixelOf(fs, 1, 1), RGB(230, 230, 230));  // its own background
  auto navy = [](COLORREF c) { return GetBValue(c) > 90 && GetRValue(c) < 80 && GetGValue(c) < 80; };
  EXPECT_GT(CountPixels(fs, navy), 5);
  fs.StartBlink();  // phase 0 draws red
  PixelOf(fs, 0, 0);
  EXPECT_GT(CountPixels(fs, IsRed), 5);
  EXPECT_EQ(CountPixels(fs, navy), 0);
  fs.StopBlink();
  PixelOf(fs, 0, 0);
  EXPECT_EQ(CountPixels(fs, IsRed), 0);
  EXPECT_GT(CountPixels(fs, navy), 5);

  CMuteStatic &mute = dlg.m_mute;
  mute.SetState(FALSE);
  EXPECT_EQ(PixelOf(mute, 1, 1), RGB(200, 201, 205));
  EXPECT_GT(CountPixels(mute, IsRed), 5);  // "OFF"
  mute.SetState(TRUE);
  EXPECT_EQ(PixelOf(mute, 1, 1), RGB(100, 105, 109));
  EXPECT_GT(CountPixels(mute, [](COLORREF c) { return c == RGB(255, 255, 255); }), 5);  // "On"
}

// ---- colour menu ----------------------------------------------------------------------

TEST_F(Gallery, ColourMenuItemsAreDrawnThroughTheOwnerWindow) {
  CColorMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_OWNERDRAW, 4001, nullptr);
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, 160, 24);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_MENU;
  dis.itemID = 4001;
  dis.hwndItem = reinterpret_cast<HWND>(menu.m_hMenu);
  dis.hDC = mem;
  dis.rcItem = RECT{0, 0, 150, 20};
  dis.itemState = ODS_SELECTED;
  dlg.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  EXPECT_EQ(::GetPixel(mem, 0, 0), RGB(10, 36, 106));
  EXPECT_EQ(::GetPixel(mem, 149, 19), RGB(10, 36, 106));
  EXPECT_EQ(::GetPixel(mem, 8, 8), RGB(182, 189, 210));
  dis.itemState = 0;
  dlg.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  EXPECT_EQ(::GetPixel(mem, 8, 8), ::GetSysColor(COLOR_MENU));
  ::SelectObject(mem, old);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);

  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_MENU;
  mis.itemID = 4001;
  dlg.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
  EXPECT_EQ(mis.itemWidth, 150u);
  EXPECT_EQ(mis.itemHeight, static_cast<UINT>(::GetSystemMetrics(SM_CYMENU)));
}

// ---- dialog background and screenshots ---------------------------------------------------

TEST_F(Gallery, DialogPaintsItsBrushBehindTheControls) {
  CRect r;
  dlg.GetClientRect(&r);
  EXPECT_EQ(PixelOf(dlg, r.right - 5, r.bottom - 5), RGB(0xE3, 0xE4, 0xEE));
  EXPECT_GT(dlg.m_nCtlColorCalls, 0);
}

void ShowcaseState(CGalleryDlg &dlg) {
  dlg.m_btnSkin.SetCheck(FALSE);
  dlg.m_btnBadge.SetCheck(TRUE);
  dlg.m_btnOther.EnableWindow(FALSE);
  dlg.m_sliderV.SetPos(260);
  dlg.m_sliderH.SetPos(70);
  dlg.m_progress.SetPos(80);
  dlg.m_progressPct.SetPos(55);
  dlg.m_lamp.SetLevel(0x56);
  dlg.m_link.StopFlash();
  dlg.m_mute.SetState(FALSE);
}

// The picture's pixels in the rectangle r as 0xAARRGGBB values.
std::vector<Gdiplus::ARGB> PngPixels(const std::wstring &path, const CRect &r) {
  std::vector<Gdiplus::ARGB> px;
  Gdiplus::Bitmap image(path.c_str());
  if (image.GetLastStatus() != Gdiplus::Ok) return px;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      Gdiplus::Color c;
      image.GetPixel(x, y, &c);
      px.push_back(c.GetValue());
    }
  return px;
}

TEST_F(Gallery, ScreenshotsInEachLanguage) {
  const std::wstring dir = build_paths::ScreenshotDir();
  CRect rcSkin;
  dlg.m_btnSkin.GetWindowRect(&rcSkin);
  dlg.ScreenToClient(&rcSkin);
  std::vector<Gdiplus::ARGB> captions[2];
  for (bool chinese : {false, true}) {
    dlg.ApplyLanguage(chinese);
    ShowcaseState(dlg);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(120);
    std::wstring path = dir + (chinese ? L"/gallery-cn.png" : L"/gallery-en.png");
    ::DeleteFileW(path.c_str());
    ASSERT_TRUE(SaveWindowPng(dlg.m_hWnd, path.c_str()));
    // The file shows the window: the skin button's face mark where the button is...
    std::vector<Gdiplus::ARGB> mark = PngPixels(path, CRect(rcSkin.left + 3, rcSkin.top + 3, rcSkin.left + 4,
                                                            rcSkin.top + 4));
    ASSERT_EQ(1u, mark.size());
    EXPECT_EQ(kMarkNormal, RGB((mark[0] >> 16) & 0xFF, (mark[0] >> 8) & 0xFF, mark[0] & 0xFF));
    captions[chinese] = PngPixels(path, rcSkin);
  }
  // ... and its caption in the language of each picture.
  EXPECT_FALSE(captions[0].empty());
  EXPECT_NE(captions[0], captions[1]);
  dlg.ApplyLanguage(false);
}

// ---- resources of the gallery -------------------------------------------------------------

TEST(GalleryResources, SkinsHaveTheSizesTheLayoutExpects) {
  struct Skin {
    UINT id;
    int w, h;
  } skins[] = {
      {IDB_GAL_BTN_NORMAL, 96, 28},      {IDB_GAL_BTN_HOVER, 96, 28},       {IDB_GAL_BTN_PRESSED, 96, 28},
      {IDB_GAL_BTN_CHK_NORMAL, 96, 28},  {IDB_GAL_BTN_CHK_HOVER, 96, 28},   {IDB_GAL_BTN_CHK_PRESSED, 96, 28},
      {IDB_GAL_BTN_DIS, 96, 28},         {IDB_GAL_BTN_DIS_CHK, 96, 28},     {IDB_GAL_BTN_HILITE, 96, 28},
      {IDB_GAL_BTN_WIDE, 120, 34},       {IDB_GAL_CONNECT_EN, 96, 28},      {IDB_GAL_CONNECT_EN_HOVER, 96, 28},
      {IDB_GAL_CONNECT_CN, 96, 28},      {IDB_GAL_CONNECT_CN_HOVER, 96, 28}, {IDB_GAL_VCHANNEL, 24, 160},
      {IDB_GAL_VCHANNEL_ACTIVE, 24, 160}, {IDB_GAL_VTHUMB, 22, 12},          {IDB_GAL_VTHUMB_ACTIVE, 22, 12},
      {IDB_GAL_VTHUMB_DISABLED, 22, 12}, {IDB_GAL_HCHANNEL, 160, 24},       {IDB_GAL_HTHUMB, 12, 22},
  };
  for (const Skin &s : skins) {
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(s.id)) << s.id;
    BITMAP bm{};
    bmp.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, s.w) << s.id;
    EXPECT_EQ(bm.bmHeight, s.h) << s.id;
  }
}

TEST(GalleryResources, LoadResourceBitmapGivesABitmapThatOwnsItsPixels) {
  Gdiplus::Bitmap *bmp = nullptr;
  ASSERT_TRUE(LoadResourceBitmap(IDB_GAL_BADGE, "PNG", &bmp));
  ASSERT_NE(bmp, nullptr);
  // Memory churn after the load must not disturb the picture.
  for (int i = 0; i < 64; ++i) ::GlobalFree(::GlobalAlloc(GMEM_MOVEABLE, 4096));
  EXPECT_EQ(bmp->GetWidth(), 24u);
  EXPECT_EQ(bmp->GetHeight(), 24u);
  Gdiplus::Color c;
  ASSERT_EQ(bmp->GetPixel(12, 12, &c), Gdiplus::Ok);
  EXPECT_EQ(c.GetA(), 200);
  EXPECT_EQ(c.GetR(), 30);
  EXPECT_EQ(c.GetG(), 140);
  EXPECT_EQ(c.GetB(), 220);
  ASSERT_EQ(bmp->GetPixel(0, 0, &c), Gdiplus::Ok);
  EXPECT_EQ(c.GetA(), 0);
  delete bmp;

  Gdiplus::Bitmap *const sentinel = reinterpret_cast<Gdiplus::Bitmap *>(0x1234);
  Gdiplus::Bitmap *untouched = sentinel;
  EXPECT_FALSE(LoadResourceBitmap(4299, "PNG", &untouched));
  EXPECT_EQ(untouched, sentinel);
  EXPECT_FALSE(LoadResourceBitmap(IDB_GAL_VTHUMB, "PNG", &untouched));  // a bitmap, not a PNG
  EXPECT_EQ(untouched, sentinel);
}

}  // namespace
