// A page's background holds the current language's picture only: a switch loads the other
// at the next paint and lets the first go.
#include "app/ViewSkins.h"
#include "controls/LanguageSkin.h"
#include "controls/PngImage.h"
#include "framework/win/ResourceBytes.h"
#include "pages/output/OutputPageIds.h"
#include "model/Globals.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

SIZE BitmapSize(HBITMAP h) {
  BITMAP bm = {};
  ::GetObjectW(h, sizeof(bm), &bm);
  return {bm.bmWidth, bm.bmHeight};
}

// The bitmap's pixels as a device-independent copy, to compare two loads.
std::vector<DWORD> Pixels(HBITMAP h) {
  const SIZE s = BitmapSize(h);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = s.cx;
  bi.bmiHeader.biHeight = -s.cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  std::vector<DWORD> px(static_cast<size_t>(s.cx) * s.cy);
  HDC hdc = ::GetDC(nullptr);
  ::GetDIBits(hdc, h, 0, s.cy, px.data(), &bi, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, hdc);
  for (DWORD &p : px) p &= 0xFFFFFF;  // a section's fourth byte may hold an opaque alpha
  return px;
}

// The pixels of a PNG resource, decoded here on their own.
std::vector<DWORD> PngPixels(UINT nId) {
  DWORD nSize = 0;
  const BYTE *pData =
      static_cast<const BYTE *>(ResourceBytes(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nId), L"PNG", &nSize));
  if (!pData) return {};
  IStream *pStream = ::SHCreateMemStream(pData, nSize);
  Gdiplus::Bitmap png(pStream);
  std::vector<DWORD> px(static_cast<size_t>(png.GetWidth()) * png.GetHeight());
  Gdiplus::Rect all(0, 0, static_cast<INT>(png.GetWidth()), static_cast<INT>(png.GetHeight()));
  Gdiplus::BitmapData data = {};
  data.Width = png.GetWidth();
  data.Height = png.GetHeight();
  data.Stride = static_cast<INT>(png.GetWidth() * 4);
  data.Scan0 = px.data();
  png.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppRGB, &data);
  png.UnlockBits(&data);
  pStream->Release();
  for (DWORD &p : px) p &= 0xFFFFFF;
  return px;
}

// The picture of a background resource: a bitmap, or the PNG the largest are kept as.
std::vector<DWORD> ResourcePixels(UINT nId) {
  HBITMAP h = ::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nId));
  if (!h) return PngPixels(nId);
  std::vector<DWORD> px = Pixels(h);
  ::DeleteObject(h);
  return px;
}

TEST(LanguageSkin, HoldsOnlyTheCurrentLanguagesPicture) {
  const int bChinese = g_bChinese;
  CLanguageSkin skin(IDB_VIEW_BKG_CN, IDB_VIEW_BKG_EN);
  g_bChinese = 0;
  HBITMAP hEnglish = static_cast<HBITMAP>(skin.Current().GetSafeHandle());
  ASSERT_NE(nullptr, hEnglish);
  ASSERT_FALSE(ResourcePixels(IDB_VIEW_BKG_EN).empty());
  EXPECT_EQ(ResourcePixels(IDB_VIEW_BKG_EN), Pixels(hEnglish));
  EXPECT_EQ(hEnglish, skin.Current().GetSafeHandle()) << "no second load for the same language";

  g_bChinese = 1;
  HBITMAP hChinese = static_cast<HBITMAP>(skin.Current().GetSafeHandle());
  ASSERT_NE(nullptr, hChinese);
  EXPECT_EQ(ResourcePixels(IDB_VIEW_BKG_CN), Pixels(hChinese));
  EXPECT_EQ(0u, ::GetObjectType(hEnglish)) << "the English picture is let go";
  g_bChinese = bChinese;
}

// A picture loaded ahead on a worker is the one a paint would have loaded; one loaded
// for a language switched away from before the paint is let go, and the paint loads
// the language shown.
TEST(LanguageSkin, APrefetchedPictureIsTheCurrentLanguagesOnly) {
  const int bChinese = g_bChinese;
  g_bChinese = 1;
  {
    CLanguageSkin skin(IDB_VIEW_BKG_CN, IDB_VIEW_BKG_EN);
    skin.Prefetch();
    skin.Prefetch();  // one load under way is enough
    HBITMAP hChinese = static_cast<HBITMAP>(skin.Current().GetSafeHandle());
    ASSERT_NE(nullptr, hChinese);
    EXPECT_EQ(ResourcePixels(IDB_VIEW_BKG_CN), Pixels(hChinese));
    skin.Prefetch();  // the picture is loaded: nothing more to do
    EXPECT_EQ(hChinese, skin.Current().GetSafeHandle());
  }
  CLanguageSkin skin(IDB_OUT_BACK_CN, IDB_OUT_BACK_EN);
  skin.Prefetch();
  g_bChinese = 0;
  HBITMAP hEnglish = static_cast<HBITMAP>(skin.Current().GetSafeHandle());
  ASSERT_NE(nullptr, hEnglish);
  EXPECT_EQ(ResourcePixels(IDB_OUT_BACK_EN), Pixels(hEnglish));
  g_bChinese = bChinese;
}

// The largest backgrounds have no transparency: they decode straight into a section, of
// the colours the drawing library decodes.
TEST(LanguageSkin, AnOpaqueBackgroundDecodesStraightIntoASection) {
  for (UINT nId : {UINT{IDB_VIEW_BKG_CN}, UINT{IDB_VIEW_BKG_EN}, UINT{IDB_OUT_BACK_CN}, UINT{IDB_OUT_BACK_EN}}) {
    HBITMAP h = CPngImage::LoadOpaqueSection(nId);
    ASSERT_NE(nullptr, h) << nId;
    EXPECT_EQ(PngPixels(nId), Pixels(h)) << nId;
    ::DeleteObject(h);
  }
}

}  // namespace

int ColourDistance(DWORD a, DWORD b) {
  int d = 0;
  for (int shift : {0, 8, 16})
    d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return d;
}

// The quick-settings panel's main page (877, 325 x 620) and its password box (939,
// 270 x 161) show one picture in both languages: below the title the background's rows
// are each of one colour, with no words of either language on them (they once carried
// "Quick settings / 快速设置" and "Password / 密码").
TEST(LanguageSkin, APictureOfBothLanguagesCarriesNoWordsOfEither) {
  struct Shared {
    UINT nId;
    int cx, cy, nFirstRow;  // rows above nFirstRow hold the top bar and the title
  };
  for (const Shared &s : {Shared{877, 325, 620, 80}, Shared{939, 270, 161, 5}}) {
    const std::vector<DWORD> px = ResourcePixels(s.nId);
    ASSERT_EQ(static_cast<size_t>(s.cx) * s.cy, px.size()) << s.nId;
    int nRowsWithMarks = 0;
    for (int y = s.nFirstRow; y < s.cy - 1; ++y) {
      const DWORD *row = &px[static_cast<size_t>(y) * s.cx];
      for (int x = 3; x < s.cx - 2; ++x) {  // inside the two-pixel frame
        if (ColourDistance(row[x], row[2]) > 8) {  // the gradient's dithering differs by a step
          ++nRowsWithMarks;
          break;
        }
      }
    }
    EXPECT_EQ(0, nRowsWithMarks) << "bitmap " << s.nId;
  }
}
