// The PNG button's faces under real hover and press, its checked, disabled and
// alternate-language faces, its reports to the parent; the radio button's coloured text
// on the parent's background.
#include "model/PrivateMessages.h"
#include "controls/BtnPng.h"
#include "controls/ButtonRadio.h"
#include "controls/ModelLink.h"
#include "controls/PngImage.h"
#include "controls/SharedPngImages.h"
#include "tests/controls/CursorProbe.h"
#include "tests/controls/GuiInput.h"
#include "tests/controls/Screenshot.h"

#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

namespace {

// Keeps GDI+ running from before the first test until after the last one. SaveWindowPng, called in
// the first button test, creates GDI+ objects and would fail without it.
class PngEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
  }
  void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

 private:
  ULONG_PTR m_token = 0;
};
::testing::Environment *const g_env = ::testing::AddGlobalTestEnvironment(new PngEnvironment);

// Face colours of the PNG resources 9040.. (tools/skingen.py, PNG_FACES).
const COLORREF kNormal = RGB(10, 20, 200), kHover = RGB(10, 200, 20), kPressed = RGB(200, 20, 10);
const COLORREF kChkNormal = RGB(10, 200, 200), kChkHover = RGB(200, 200, 10);
const COLORREF kDisabled = RGB(120, 120, 120), kDisabledChk = RGB(10, 100, 100);
const COLORREF kAltNormal = RGB(250, 140, 0);
// Offsets from kFace run normal, hover, pressed (0 to 2), the same three checked (3 to 5),
// disabled and disabled checked (6 and 7). The main set therefore fills 9040 to 9047, and the
// alternate set starts right behind it at 9048.
const UINT kFace = 9040, kAlt = 9048;
const int kPng1 = 501, kPng2 = 502, kPng3 = 503, kRadio = 504;

// The id travels in the menu parameter, as Windows expects for a child window, and comes back in
// the low word of WM_COMMAND's wParam. The caller attaches the returned handle to a control
// object.
HWND MakeButton(CWnd &parent, int id, DWORD style, const wchar_t *text, int x, int y, int cx, int cy) {
  return ::CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent.m_hWnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
}

// The host and its four controls are built once and shared by the suite, so a test that checks,
// disables or relabels a button has to put it back to its plain state before it ends.
class PngButtons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    g_bChinese = 0;
    s_host = new CRecordingWnd;
    ASSERT_TRUE(s_host->CreatePopup("PNG buttons", 40, 40, 320, 120));
    s_host->Watch(WM_COMMAND);
    s_host->Watch(WM_CTRL_MOUSEMOVE);
    s_full = new CBtnPng;
    s_three = new CBtnPng;
    s_six = new CBtnPng;
    s_radio = new CButtonRadio;
    // The 10 by 10 size is only provisional: loading the faces grows a button to 32 by 32. With
    // starts at 20, 80 and 140 the grown buttons end at 52, 112 and 172, so none overlaps its
    // neighbour.
    s_full->SubclassWindow(MakeButton(*s_host, kPng1, BS_PUSHBUTTON, L"", 20, 20, 10, 10));
    s_three->SubclassWindow(MakeButton(*s_host, kPng2, BS_PUSHBUTTON, L"", 80, 20, 10, 10));
    s_six->SubclassWindow(MakeButton(*s_host, kPng3, BS_PUSHBUTTON, L"", 140, 20, 10, 10));
    s_radio->SubclassWindow(MakeButton(*s_host, kRadio, BS_AUTORADIOBUTTON, L"Radio WWW", 200, 20, 100, 24));
    s_full->LoadPngImages(kFace, kFace + 1, kFace + 2);
    s_full->LoadCheckedPngImages(kFace + 3, kFace + 4, kFace + 5);
    s_full->LoadDisabledPngImages(kFace + 6, kFace + 7);
    s_three->LoadPngImages(kFace, kFace + 1, kFace + 2);
    s_six->LoadPngImages(kFace, kFace + 1, kFace + 2);
    s_six->LoadSixPngImages(kAlt, kAlt + 1, kAlt + 2, kAlt + 3, kAlt + 4, kAlt + 5);
    s_radio->SetTextColor(RGB(255, 255, 255));
    s_host->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
  }
  // Destroying the host also destroys its child windows, so each control object is deleted after
  // its window has gone. Deleting the objects first would leave them attached to live windows.
  static void TearDownTestSuite() {
    s_host->DestroyWindow();
    delete s_full;
    delete s_three;
    delete s_six;
    delete s_radio;
    delete s_host;
  }
  // The records are cleared last, so messages caused by activating the host or parking the pointer
  // don't count in the test that follows.
  void SetUp() override {
    s_host->SetForegroundWindow();
    Park();
    s_host->Clear();
  }
  // Releases the mouse button even when a failed ASSERT has left a test between press and release;
  // otherwise the next test would start with it held down.
  void TearDown() override {
    LeftUp();
    Pump(20);
  }
  // The point (300, 110) lies below the row of controls and to the right of the temporary buttons
  // placed at (20, 70), so no face shows a hover.
  void Park() {
    MoveTo(*s_host, 300, 110);
    Pump(40);
  }
  // Pending messages and painting are finished before the pixel is read. The point (16, 16) is the
  // middle only because the faces are 32 by 32.
  COLORREF Centre(CWnd &w) {
    PumpOnce();
    w.UpdateWindow();
    return ScreenPixel(w, 16, 16);
  }
  // Pumps until the centre of a button shows the colour.
  ::testing::AssertionResult CentreShows(CWnd &w, COLORREF want) {
    // Each poll stores the colour it read, so a failure reports the last one seen. COLORREF keeps
    // red in the lowest byte: RGB(10, 20, 200) prints as 0xc8140a.
    COLORREF seen = 0;
    if (PumpUntil([&] { return (seen = Centre(w)) == want; }, kGuiWaitMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited for the centre 0x" << std::hex << want << "; saw 0x" << seen;
  }
  static CRecordingWnd *s_host;
  static CBtnPng *s_full, *s_three, *s_six;
  static CButtonRadio *s_radio;
};
CRecordingWnd *PngButtons::s_host = nullptr;
CBtnPng *PngButtons::s_full = nullptr;
CBtnPng *PngButtons::s_three = nullptr;
CBtnPng *PngButtons::s_six = nullptr;
CButtonRadio *PngButtons::s_radio = nullptr;

TEST_F(PngButtons, FacesFollowRealHoverAndPressOverTheParentsBackground) {
  CBtnPng &b = *s_full;
  CRect r;
  b.GetClientRect(&r);
  EXPECT_EQ(r.Width(), 32);  // the button takes its picture's size
  EXPECT_EQ(r.Height(), 32);
  EXPECT_TRUE(CentreShows(b, kNormal));
  EXPECT_EQ(ScreenPixel(b, 0, 0), ScreenPixel(*s_host, 5, 5));  // transparent corner: the parent
  b.EnableMoveNotify(TRUE);
  MoveTo(b, 16, 16);
  // A second, different position gives the button another move to report; the check below wants at
  // least two.
  MoveTo(b, 17, 16);
  EXPECT_TRUE(CentreShows(b, kHover));
  LeftDown();
  EXPECT_TRUE(CentreShows(b, kPressed));
  LeftUp();
  EXPECT_TRUE(CentreShows(b, kHover));
  auto clicks = s_host->Reports(WM_COMMAND);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wParam, MAKEWPARAM(kPng1, BN_CLICKED));
  EXPECT_FALSE(b.GetCheck());  // a click never checks it
  auto moves = s_host->Reports(WM_CTRL_MOUSEMOVE);
  ASSERT_GE(moves.size(), 2u);
  EXPECT_EQ(moves[0].lParam, kPng1);
  b.EnableMoveNotify(FALSE);
  b.SetCheck(TRUE);
  // The pointer has not left since the click, so checking the button leads to the checked hover
  // face first, and to the checked normal one after parking.
  EXPECT_TRUE(CentreShows(b, kChkHover));
  Park();
  EXPECT_TRUE(CentreShows(b, kChkNormal));
  b.EnableWindow(FALSE);
  EXPECT_TRUE(CentreShows(b, kDisabledChk));
  // Unchecking while disabled shows that both states count in choosing the face. Together with the
  // enabling below it also returns the shared button to its plain state.
  b.SetCheck(FALSE);
  EXPECT_TRUE(CentreShows(b, kDisabled));
  b.EnableWindow(TRUE);
  EXPECT_TRUE(CentreShows(b, kNormal));
  EXPECT_TRUE(SaveWindowPng(s_host->m_hWnd, ScreenshotPath("png_buttons.png").c_str()));
}

TEST_F(PngButtons, LinkedButtonsFollowTheHoverAndTheHandCursorShows) {
  CBtnPng &b = *s_full, &linked = *s_three;
  b.SetLinkedButtons(&linked, nullptr);
  MoveTo(b, 16, 16);
  MoveTo(b, 17, 16);
  EXPECT_TRUE(CentreShows(linked, kHover));  // the linked button shows the hover too
  const POINT hot = CursorHotSpot(), expected = ExpectedHandHotSpot();
  EXPECT_EQ(hot.x, expected.x);
  EXPECT_EQ(hot.y, expected.y);
  Park();
  EXPECT_TRUE(CentreShows(linked, kNormal));
  b.ShowWindow(SW_HIDE);  // hiding drops the links
  b.ShowWindow(SW_SHOW);
  MoveTo(b, 16, 16);
  MoveTo(b, 17, 16);
  EXPECT_TRUE(CentreShows(b, kHover));  // the moves have reached the button
  // The normal face is also what the linked button shows before any move arrives, so this check
  // means something only after the wait for b's hover above.
  EXPECT_TRUE(CentreShows(linked, kNormal));
  Park();
}

// Uses the button that was given three faces only. Checked, it falls back to the pressed picture,
// and disabling it while checked changes nothing.
TEST_F(PngButtons, WithoutCheckedImagesTheCheckedAndDisabledStatesShowThePressedFace) {
  CBtnPng &b = *s_three;
  EXPECT_TRUE(CentreShows(b, kNormal));
  b.SetCheck(TRUE);
  EXPECT_TRUE(CentreShows(b, kPressed));
  b.EnableWindow(FALSE);
  EXPECT_TRUE(CentreShows(b, kPressed));
  b.EnableWindow(TRUE);
  b.SetCheck(FALSE);
  EXPECT_TRUE(CentreShows(b, kNormal));
}

// As a speaker button: its checked faces are its pressed picture, composed once.
TEST_F(PngButtons, StatesSharingAPictureShowItOverTheParentsBackground) {
  CBtnPng b;
  b.SubclassWindow(MakeButton(*s_host, kPng3 + 10, BS_PUSHBUTTON, L"", 20, 70, 10, 10));
  b.LoadPngImages(kFace, kFace + 1, kFace + 2);
  // One resource, 9042, serves all three checked states, so normal, hover and pressed look alike
  // once the button is checked.
  b.LoadCheckedPngImages(kFace + 2, kFace + 2, kFace + 2);
  b.Invalidate();
  EXPECT_TRUE(CentreShows(b, kNormal));
  b.SetCheck(TRUE);
  EXPECT_TRUE(CentreShows(b, kPressed));
  EXPECT_EQ(ScreenPixel(b, 0, 0), ScreenPixel(*s_host, 5, 5));  // transparent corner: the parent
  b.EnableWindow(FALSE);  // no disabled picture: the last state's face stays
  EXPECT_TRUE(CentreShows(b, kPressed));
  // Frees the place at (20, 70), which a later test uses for its own temporary button.
  b.DestroyWindow();
}

TEST_F(PngButtons, TheLanguageFlagPicksTheAlternateSetAtTheNextPaint) {
  CBtnPng &b = *s_six;
  EXPECT_TRUE(CentreShows(b, kNormal));
  // Setting the flag repaints nothing by itself, hence the Invalidate after each change. The flag
  // is global, so it must be back at 0 before other tests look for the main faces.
  g_bChinese = 1;
  b.Invalidate(FALSE);
  EXPECT_TRUE(CentreShows(b, kAltNormal));
  g_bChinese = 0;
  b.Invalidate(FALSE);
  EXPECT_TRUE(CentreShows(b, kNormal));
}

// Three buttons load 17 faces of 14 pictures: each picture is decoded once, and a button
// that loads faces already decoded shows them all the same.
TEST_F(PngButtons, EachPictureIsDecodedOnceForAllButtons) {
  // The main set has 8 pictures (9040 to 9047) and the alternate set 6 (9048 to 9053), 14 in all.
  // The six faces loaded below lie in 9040 to 9045, so the count must not move.
  EXPECT_EQ(14, SharedPngImages::DecodeCount());
  CBtnPng another;
  another.SubclassWindow(MakeButton(*s_host, 505, BS_PUSHBUTTON, L"", 20, 70, 10, 10));
  another.LoadPngImages(kFace, kFace + 1, kFace + 2);
  another.LoadCheckedPngImages(kFace + 3, kFace + 4, kFace + 5);
  EXPECT_EQ(14, SharedPngImages::DecodeCount());
  EXPECT_EQ(nullptr, SharedPngImages::Get(1)) << "no such picture";
  EXPECT_TRUE(CentreShows(another, kNormal));
  another.SetCheck(TRUE);
  EXPECT_TRUE(CentreShows(another, kChkNormal));
  another.DestroyWindow();
}

// A picture as the view's backgrounds use it: a GDI bitmap with the picture's exact
// colours, transparent corners over black. The decoder leaves the thread's COM as it was.
TEST(PngImage, BecomesAGdiBitmapOfItsExactColoursAndAMissingOneLeavesItEmpty) {
  CPngImage face;
  ASSERT_TRUE(face.Load(kFace));
  EXPECT_EQ(32, face.GetWidth());
  EXPECT_EQ(32, face.GetHeight());
  // The caller owns this bitmap, so the test deletes it, after selecting it out of the device
  // context.
  HBITMAP hBitmap = face.CreateBitmap();
  ASSERT_NE(nullptr, hBitmap);
  HDC hdc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
  EXPECT_EQ(kNormal, ::GetPixel(hdc, 16, 16));
  EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(hdc, 0, 0));
  ::SelectObject(hdc, hOld);
  ::DeleteDC(hdc);
  ::DeleteObject(hBitmap);

  // CoInitializeEx answers S_OK only when COM was not yet initialised on the thread, and S_FALSE
  // when it was, so a leftover initialisation shows here. The CoUninitialize below balances the
  // call and lets the same check work again at the end.
  EXPECT_EQ(S_OK, ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) << "COM left initialised";
  ::CoUninitialize();

  // The same object held a picture until now: a failed load must drop it, not keep the old size
  // and pixels.
  EXPECT_FALSE(face.Load(1));
  EXPECT_EQ(0, face.GetWidth());
  EXPECT_EQ(nullptr, face.CreateBitmap());
  // A picture with transparency is no opaque section: it keeps the bitmap's composing.
  EXPECT_EQ(nullptr, CPngImage::LoadOpaqueSection(kFace));
  EXPECT_EQ(nullptr, CPngImage::LoadOpaqueSection(1));
  EXPECT_EQ(S_OK, ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) << "COM left initialised";
  ::CoUninitialize();
}

TEST_F(PngButtons, RadioTextIsDrawnInItsColourWithoutABackgroundFill) {
  CButtonRadio &radio = *s_radio;
  radio.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  PumpOnce();
  CRect r;
  radio.GetClientRect(&r);
  const COLORREF back = ScreenPixel(*s_host, 5, 5);
  // Only pure white counts, so pixels blended at the edges of the letters are left out; more than
  // 10 must remain. The pixel near the bottom right corner then shows that the parent's background
  // was not painted over.
  EXPECT_GT(CountPixels(radio, r, [](COLORREF c) { return c == RGB(255, 255, 255); }), 10);
  EXPECT_EQ(ScreenPixel(radio, r.right - 2, r.bottom - 2), back);
  EXPECT_EQ(radio.GetTextColor(), RGB(255, 255, 255));
  MoveTo(radio, 8, r.Height() / 2);
  LeftDown();
  LeftUp();
  EXPECT_TRUE(PumpUntilHolds("the radio's click", [&] { return !s_host->Reports(WM_COMMAND).empty(); }));
  // One more pump after the first report gives a surplus click the chance to arrive before the
  // count is checked to be exactly one.
  PumpOnce();
  auto clicks = s_host->Reports(WM_COMMAND);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wParam, MAKEWPARAM(kRadio, BN_CLICKED));
  EXPECT_EQ(radio.GetCheck(), BST_CHECKED);
}

}  // namespace
