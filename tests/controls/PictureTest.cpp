// The picture control with pictures from files: a bitmap, a JPEG and an animated GIF
// (played frame by frame with its delays and disposals), files that are cut short, and
// the splash window.
#include "controls/PictureEx.h"
#include "controls/SplashWnd.h"
#include "tests/controls/GuiInput.h"
#include "tests/controls/Screenshot.h"

#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class PictureEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ::OleInitialize(nullptr);
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
  }
  void TearDown() override {
    Gdiplus::GdiplusShutdown(m_token);
    ::OleUninitialize();
  }

 private:
  ULONG_PTR m_token = 0;
};
::testing::Environment *const g_env = ::testing::AddGlobalTestEnvironment(new PictureEnvironment);

typedef std::vector<BYTE> Bytes;

std::string TempFile(const char *name) {
  char dir[MAX_PATH];
  ::GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + name;
}

void WriteFile(const std::string &path, const Bytes &data) {
  FILE *f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
}

void Put16(Bytes &b, int v) {
  b.push_back(static_cast<BYTE>(v & 0xFF));
  b.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(Bytes &b, int v) {
  Put16(b, v & 0xFFFF);
  Put16(b, (v >> 16) & 0xFFFF);
}

// A 24-bit bitmap file of one colour.
Bytes SolidBmp(int w, int h, COLORREF c) {
  const int stride = (w * 3 + 3) & ~3;
  Bytes b{'B', 'M'};
  Put32(b, 54 + stride * h);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, 24);
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      b.push_back(GetBValue(c));
      b.push_back(GetGValue(c));
      b.push_back(GetRValue(c));
    }
    b.insert(b.end(), stride - w * 3, 0);
  }
  return b;
}

// A JPEG of one colour through the drawing library's encoder.
bool WriteSolidJpeg(const std::string &path, int w, int h, COLORREF c) {
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<BYTE> buf(size);
  auto *codecs = reinterpret_cast<Gdiplus::ImageCodecInfo *>(buf.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (wcscmp(codecs[i].MimeType, L"image/jpeg") != 0) continue;
    Gdiplus::Bitmap bmp(w, h, PixelFormat24bppRGB);
    Gdiplus::Graphics g(&bmp);
    g.Clear(Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)));
    std::wstring wpath(path.begin(), path.end());
    return bmp.Save(wpath.c_str(), &codecs[i].Clsid, nullptr) == Gdiplus::Ok;
  }
  return false;
}

// ---- a GIF writer: palette red, green, blue, white; LZW with a clear code every two
// pixels, so the codes stay three bits wide.
void ImageData(Bytes &b, int w, int h, int index) {
  b.push_back(2);  // minimum code size
  std::vector<int> codes;
  for (int i = 0; i < w * h; i += 2) {
    codes.push_back(4);
    codes.push_back(index);
    if (i + 1 < w * h) codes.push_back(index);
  }
  codes.push_back(5);
  Bytes packed;
  unsigned acc = 0;
  int bits = 0;
  for (int c : codes) {
    acc |= static_cast<unsigned>(c) << bits;
    bits += 3;
    while (bits >= 8) {
      packed.push_back(static_cast<BYTE>(acc & 0xFF));
      acc >>= 8;
      bits -= 8;
    }
  }
  if (bits) packed.push_back(static_cast<BYTE>(acc));
  for (size_t i = 0; i < packed.size(); i += 255) {
    const size_t n = std::min<size_t>(255, packed.size() - i);
    b.push_back(static_cast<BYTE>(n));
    b.insert(b.end(), packed.begin() + i, packed.begin() + i + n);
  }
  b.push_back(0);
}
Bytes GifHeader(int w, int h) {
  Bytes b{'G', 'I', 'F', '8', '9', 'a'};
  Put16(b, w);
  Put16(b, h);
  b.push_back(0x81);  // global table of 4 entries
  b.push_back(3);
  b.push_back(0);
  const BYTE table[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  b.insert(b.end(), table, table + sizeof(table));
  return b;
}
void GifControl(Bytes &b, int delay, int disposal) {
  b.insert(b.end(), {0x21, 0xF9, 4, static_cast<BYTE>(disposal << 2)});
  Put16(b, delay);
  b.insert(b.end(), {0, 0});
}
void GifImage(Bytes &b, int x, int y, int w, int h, int index) {
  b.push_back(0x2C);
  Put16(b, x);
  Put16(b, y);
  Put16(b, w);
  Put16(b, h);
  b.push_back(0);
  ImageData(b, w, h, index);
}
// 16 x 16: red for 100 ms; a green 8 x 8 at (4, 4) for 200 ms, then cleared; a blue
// frame without a control extension, which shows for 100 ms.
Bytes AnimatedGif() {
  Bytes b = GifHeader(16, 16);
  GifControl(b, 10, 0);
  GifImage(b, 0, 0, 16, 16, 0);
  GifControl(b, 20, 2);
  GifImage(b, 4, 4, 8, 8, 1);
  GifImage(b, 0, 0, 16, 16, 2);
  b.push_back(0x3B);
  return b;
}

bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) < 40 && std::abs(GetGValue(a) - GetGValue(b)) < 40 &&
         std::abs(GetBValue(a) - GetBValue(b)) < 40;
}

class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_host = new CRecordingWnd;
    ASSERT_TRUE(s_host->CreatePopup("Pictures", 30, 30, 300, 200));
  }
  static void TearDownTestSuite() {
    s_host->DestroyWindow();
    delete s_host;
  }
  void SetUp() override {
    ASSERT_TRUE(pic.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), s_host, 100));
  }
  void TearDown() override { pic.DestroyWindow(); }

  COLORREF Shown(int x, int y) {
    pic.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return ScreenPixel(pic, x, y);
  }
  void ShowWhole() {
    SIZE s = pic.GetPictureSize();
    RECT r{0, 0, s.cx, s.cy};
    pic.SetPaintRect(&r);
  }
  static CRecordingWnd *s_host;
  CPictureEx pic;
};
CRecordingWnd *Pictures::s_host = nullptr;

TEST_F(Pictures, ShowsABitmapAndAJpegFromFiles) {
  EXPECT_FALSE(pic.Draw());  // nothing loaded yet
  const std::string bmp = TempFile("tk57_pic.bmp"), jpg = TempFile("tk57_pic.jpg");
  WriteFile(bmp, SolidBmp(40, 30, RGB(220, 30, 30)));
  ASSERT_TRUE(pic.Load(bmp.c_str()));
  EXPECT_FALSE(pic.IsGif());
  EXPECT_EQ(pic.GetPictureSize().cx, 40);  // 96 dots per inch: HIMETRIC back to pixels
  EXPECT_EQ(pic.GetPictureSize().cy, 30);
  CRect r;
  pic.GetClientRect(&r);
  EXPECT_EQ(r.Width(), 40);  // the control takes the picture's size
  ShowWhole();
  EXPECT_TRUE(pic.Draw());
  EXPECT_TRUE(Near(Shown(20, 15), RGB(220, 30, 30)));

  ASSERT_TRUE(WriteSolidJpeg(jpg, 48, 32, RGB(30, 60, 220)));
  ASSERT_TRUE(pic.Load(jpg.c_str()));
  EXPECT_EQ(pic.GetPictureSize().cx, 48);
  ShowWhole();
  EXPECT_TRUE(pic.Draw());
  EXPECT_TRUE(Near(Shown(24, 16), RGB(30, 60, 220)));
  // Stretched into a larger paint rectangle.
  RECT big{0, 0, 96, 64};
  pic.SetPaintRect(&big);
  pic.SetWindowPos(nullptr, 0, 0, 96, 64, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(Near(Shown(90, 60), RGB(30, 60, 220)));
  EXPECT_TRUE(SaveWindowPng(pic.m_hWnd, ScreenshotPath("picture_jpeg.png").c_str()));
  std::remove(bmp.c_str());
  std::remove(jpg.c_str());
}

TEST_F(Pictures, PlaysAnAnimatedGifWithItsDelaysAndDisposals) {
  const std::string gif = TempFile("tk57_anim.gif");
  WriteFile(gif, AnimatedGif());
  ASSERT_TRUE(pic.Load(gif.c_str()));
  EXPECT_TRUE(pic.IsGif());
  EXPECT_TRUE(pic.IsAnimated());
  EXPECT_EQ(pic.GetFrameCount(), 3);
  EXPECT_EQ(pic.GetPictureSize().cx, 16);
  ShowWhole();
  EXPECT_FALSE(pic.Draw());  // an animation starts its thread and answers FALSE
  EXPECT_FALSE(pic.Draw());  // a second call starts no second thread
  // Watch the centre and a corner until the animation has come round to red again.
  std::vector<char> centre, corner;
  auto seen = [&] { return std::string(centre.begin(), centre.end()); };
  EXPECT_TRUE(PumpUntilHolds("red, green, blue and red again at the centre", [&] {
    const COLORREF c = Shown(8, 8), k = Shown(1, 1);
    const char cc = Near(c, RGB(255, 0, 0)) ? 'R' : Near(c, RGB(0, 255, 0)) ? 'G' : Near(c, RGB(0, 0, 255)) ? 'B' : '?';
    if (centre.empty() || centre.back() != cc) centre.push_back(cc);
    if (cc == 'G') corner.push_back(Near(k, RGB(255, 0, 0)) ? 'R' : '?');
    return seen().find("RGBR") != std::string::npos;
  })) << seen();
  EXPECT_TRUE(pic.IsPlaying());
  const std::string seq = seen();
  // Red, green, blue, and red again: the frame without a control extension did not hold
  // the animation.
  EXPECT_NE(seq.find("RGBR"), std::string::npos) << seq;
  ASSERT_FALSE(corner.empty());
  EXPECT_EQ(corner.front(), 'R');  // the green frame covers only its own area
  pic.StopAnimation();
  EXPECT_FALSE(pic.IsPlaying());
  const UINT stoppedAt = pic.GetCurrentFrame();
  // The thread has ended: what it posted is all queued, and runs now.
  PumpOnce();
  EXPECT_EQ(pic.GetCurrentFrame(), stoppedAt);
  std::remove(gif.c_str());
}

TEST_F(Pictures, AFrameWithDisposalThreeRestoresWhatWasUnderIt) {
  // Red 16 x 16; a green 8 x 8 that is undone afterwards; then one blue pixel at (0, 0).
  Bytes b = GifHeader(16, 16);
  GifControl(b, 10, 0);
  GifImage(b, 0, 0, 16, 16, 0);
  GifControl(b, 30, 3);
  GifImage(b, 4, 4, 8, 8, 1);
  GifControl(b, 30, 0);
  GifImage(b, 0, 0, 1, 1, 2);
  b.push_back(0x3B);
  const std::string gif = TempFile("tk57_restore.gif");
  WriteFile(gif, b);
  ASSERT_TRUE(pic.Load(gif.c_str()));
  ShowWhole();
  pic.Draw();
  // Watched until the last frame has been seen a few times.
  int blueCorner = 0, restored = 0;
  EXPECT_TRUE(PumpUntilHolds("the last frame seen twenty times", [&] {
    if (Near(Shown(0, 0), RGB(0, 0, 255))) {
      ++blueCorner;
      if (Near(Shown(8, 8), RGB(255, 0, 0))) ++restored;
    }
    return blueCorner >= 20;
  }));
  EXPECT_GT(blueCorner, 0);
  EXPECT_EQ(restored, blueCorner);  // while the last frame shows, the centre is red again
  pic.StopAnimation();
  pic.SetBackColor(RGB(1, 2, 3));  // fills the whole surface
  EXPECT_EQ(pic.GetBackColor(), RGB(1, 2, 3));
  EXPECT_EQ(Shown(8, 8), RGB(1, 2, 3));
  std::remove(gif.c_str());
}

TEST_F(Pictures, FilesCutShortFailCleanly) {
  const Bytes good = AnimatedGif();
  const std::string path = TempFile("tk57_cut.gif");
  for (size_t n : {size_t(3), size_t(10), size_t(20), size_t(30)}) {
    WriteFile(path, Bytes(good.begin(), good.begin() + n));
    EXPECT_FALSE(pic.Load(path.c_str())) << n;
    EXPECT_FALSE(pic.Draw()) << n;
  }
  // Cut inside the second frame: the first frame alone is a single picture.
  Bytes first = GifHeader(16, 16);
  GifControl(first, 10, 0);
  GifImage(first, 0, 0, 16, 16, 0);
  WriteFile(path, Bytes(good.begin(), good.begin() + first.size() + 12));
  EXPECT_TRUE(pic.Load(path.c_str()));
  EXPECT_FALSE(pic.IsAnimated());
  EXPECT_FALSE(pic.Load(TempFile("tk57_missing.gif").c_str()));
  // A block given with a size larger than itself is read only as far as it goes.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, first.size());
  memcpy(::GlobalLock(block), first.data(), first.size());
  ::GlobalUnlock(block);
  EXPECT_TRUE(pic.Load(block, 1u << 20));
  ::GlobalFree(block);
  std::remove(path.c_str());
}

TEST(Splash, ShowsOnlyWhenEnabledOnceAndClosesOnTimeOrInput) {
  const std::string bmp = TempFile("tk57_splash.bmp");
  WriteFile(bmp, SolidBmp(120, 60, RGB(0, 120, 200)));
  CSplashWnd::SetEnabled(FALSE);
  EXPECT_FALSE(CSplashWnd::ShowFromFile(300, bmp.c_str(), nullptr));
  EXPECT_EQ(CSplashWnd::GetInstance(), nullptr);
  CSplashWnd::SetEnabled(TRUE);
  ASSERT_TRUE(CSplashWnd::ShowFromFile(300, bmp.c_str(), nullptr));
  CSplashWnd *s = CSplashWnd::GetInstance();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(CSplashWnd::ShowFromFile(300, bmp.c_str(), nullptr));  // one at a time
  CRect r;
  s->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 120);
  EXPECT_TRUE(PumpUntilHolds("the timer to close the splash", [] { return CSplashWnd::GetInstance() == nullptr; }));
  ASSERT_TRUE(CSplashWnd::ShowFromFile(5000, bmp.c_str(), nullptr));
  MSG key{};
  key.message = WM_KEYDOWN;
  EXPECT_TRUE(CSplashWnd::FilterAppMessage(&key));
  EXPECT_EQ(CSplashWnd::GetInstance(), nullptr);
  key.message = WM_MOUSEMOVE;
  EXPECT_FALSE(CSplashWnd::FilterAppMessage(&key));
  EXPECT_FALSE(CSplashWnd::ShowFromFile(300, "", nullptr));
  CSplashWnd::SetEnabled(FALSE);
  std::remove(bmp.c_str());
}

}  // namespace
