// The gallery's set-up, its dialog's background, its pictures in each language and the
// resources it loads.
#include "tests/controls/GalleryFixture.h"

// The one definition of the window pointer that the gallery's test files share. SetUpTestSuite
// fills it before the first fixture object is built, which matters because each fixture binds its
// dlg reference from it on construction.
CGalleryDlg *Gallery::s_dlg = nullptr;

namespace {

// Runs before any test suite, so GDI+, the common controls, the shared fonts and the dialog brush
// exist before the gallery window is created. Its TearDown comes after the last suite, when the
// window has been deleted. Google Test owns the registered object and deletes it, so nothing here
// may.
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

// ---- dialog background and screenshots ---------------------------------------------------

TEST_F(Gallery, DialogPaintsItsBrushBehindTheControls) {
  CRect r;
  dlg.GetClientRect(&r);
  EXPECT_EQ(PixelOf(dlg, r.right - 5, r.bottom - 5), RGB(0xE3, 0xE4, 0xEE));
  EXPECT_GT(dlg.m_nCtlColorCalls, 0);
}

// Gives both screenshots the same control states, so that the language is what differs between
// them. The link's flash is stopped because its colour would otherwise depend on the moment of the
// picture.
void ShowcaseState(CGalleryDlg &dlg) {
  dlg.m_btnSkin.SetCheck(FALSE);
  dlg.m_btnBadge.SetCheck(TRUE);
  dlg.m_btnOther.EnableWindow(FALSE);
  // In this slider's mode the value and the raw position add up to 320, so 260 puts the thumb at
  // raw position 60.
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
  // An unreadable file gives an empty vector, so callers must check the size before they index it.
  if (image.GetLastStatus() != Gdiplus::Ok) return px;
  // Goes row by row with the right and bottom edges left out: a rectangle one pixel wide and high
  // gives exactly one value.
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
  // The client coordinates are used below as picture coordinates, so the saved picture has to
  // start at the client area's origin.
  dlg.ScreenToClient(&rcSkin);
  std::vector<Gdiplus::ARGB> captions[2];
  for (bool chinese : {false, true}) {
    dlg.ApplyLanguage(chinese);
    ShowcaseState(dlg);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The progress bars post new positions to themselves, so they take them only once messages are
    // pumped.
    PumpOnce();
    // Any file left by an earlier run is deleted first, so that it cannot hide a save that wrote
    // nothing.
    std::wstring path = dir + (chinese ? L"/gallery-cn.png" : L"/gallery-en.png");
    ::DeleteFileW(path.c_str());
    ASSERT_TRUE(SaveWindowPng(dlg.m_hWnd, path.c_str()));
    // The file shows the window: the skin button's face mark where the button is...
    std::vector<Gdiplus::ARGB> mark = PngPixels(path, CRect(rcSkin.left + 3, rcSkin.top + 3, rcSkin.left + 4,
                                                            rcSkin.top + 4));
    ASSERT_EQ(1u, mark.size());
    // ARGB keeps red in bits 16 to 23, COLORREF in the lowest byte, so the channels are repacked
    // and alpha is dropped: an opaque 0xFF0A14C8 becomes RGB(10, 20, 200).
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
    // Stops at the first bitmap that does not load, as there would be no size to compare.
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
  // The pixels are read only after the churn, so a picture still leaning on a released memory
  // block could show it here. The partly transparent centre and the clear corner also prove that
  // alpha survives the load.
  ASSERT_EQ(bmp->GetPixel(12, 12, &c), Gdiplus::Ok);
  EXPECT_EQ(c.GetA(), 200);
  EXPECT_EQ(c.GetR(), 30);
  EXPECT_EQ(c.GetG(), 140);
  EXPECT_EQ(c.GetB(), 220);
  ASSERT_EQ(bmp->GetPixel(0, 0, &c), Gdiplus::Ok);
  EXPECT_EQ(c.GetA(), 0);
  delete bmp;

  // An address that is only compared, never followed. A failed load must leave the caller's
  // pointer as it was.
  Gdiplus::Bitmap *const sentinel = reinterpret_cast<Gdiplus::Bitmap *>(0x1234);
  Gdiplus::Bitmap *untouched = sentinel;
  EXPECT_FALSE(LoadResourceBitmap(4299, "PNG", &untouched));
  EXPECT_EQ(untouched, sentinel);
  EXPECT_FALSE(LoadResourceBitmap(IDB_GAL_VTHUMB, "PNG", &untouched));  // a bitmap, not a PNG
  EXPECT_EQ(untouched, sentinel);
}

}  // namespace
