// The lamp bar, the link indicator and the text statics in the gallery.
#include "tests/controls/GalleryFixture.h"

namespace {

// ---- indicators ---------------------------------------------------------------------

TEST_F(Gallery, LampBarLightsTheLampsOfEachLevelCode) {
  CSLamp &lamp = dlg.m_lamp;
  CRect r;
  lamp.GetClientRect(&r);
  // Lamps repeat every cx + 1 pixels and are sampled at their middle. At a width of 260, cx is 20:
  // lamp 0 is read at x = 10, lamp 1 at 31, lamp 11 at 241, and the background just past them at
  // 253.
  const int cx = r.Width() / 13;
  // Reads the screen without a repaint or a pump, so SetLevel must have drawn the lamps before it
  // returns.
  auto lampColour = [&](int i) {
    HDC dc = ::GetDC(lamp.m_hWnd);
    COLORREF c = ::GetPixel(dc, i * (cx + 1) + cx / 2, r.Height() / 2);
    ::ReleaseDC(lamp.m_hWnd, dc);
    return c;
  };
  // The rows run in order with no reset between them: 0x0C after 0x55 also has to put out lamps 9
  // and 11. The 0x00 row must stay last, because the repeated call after the loop relies on it.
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
  // Read after the flash began, so the measured wait is a little shorter than the phase. The
  // unsigned difference stays right if the tick count wraps.
  const DWORD start = ::GetTickCount();
  ASSERT_TRUE(PumpUntilHolds("the red phase", [&] { return link.GetFlashPhase() != FALSE; }));
  EXPECT_GE(::GetTickCount() - start, 900u);
  EXPECT_GT(CountPixels(link, IsRed), 10);
  link.StopFlash();
  EXPECT_FALSE(link.IsFlashing());
  EXPECT_EQ(link.CurrentTextColor(), RGB(250, 250, 250));
  // No repaint is forced here, so StopFlash itself must have taken the red off the screen.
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
  // The third argument is taken off the value: 8 - 20 gives -12, and the suffix follows.
  fs.SetValueFormat(0, 0, 20, " dB");
  fs.SetValue(8);
  EXPECT_STREQ(fs.GetWindowText(), "-12 dB");

  CTransparentStatic &ts = dlg.m_transStatic;
  ts.SetText("A");
  // Changes the window without SetText knowing, which tells a comparison with the remembered text
  // from one with the window's text.
  ts.SetWindowText("B");
  ts.SetText("A");  // what it set last: the window is left alone
  EXPECT_STREQ(ts.GetWindowText(), "B");
  // DrawText centres vertically only on a single line, so SS_CENTERIMAGE has to bring
  // DT_SINGLELINE with it.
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
  // Wide limits let smoothed text edges count: RGB(0, 0, 128) passes, while the background
  // RGB(230, 230, 230) fails on red.
  auto navy = [](COLORREF c) { return GetBValue(c) > 90 && GetRValue(c) < 80 && GetGValue(c) < 80; };
  EXPECT_GT(CountPixels(fs, navy), 5);
  fs.StartBlink();  // phase 0 draws red
  // Called only for its repaint, since CountPixels reads what is already on the screen.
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

}  // namespace
