// A page's background holds the current language's picture only: a switch loads the other
// at the next paint and lets the first go.
#include "app/ViewSkins.h"
#include "controls/LanguageSkin.h"
#include "model/Globals.h"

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
  return px;
}

std::vector<DWORD> ResourcePixels(UINT nId) {
  HBITMAP h = ::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nId));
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
  EXPECT_EQ(ResourcePixels(IDB_VIEW_BKG_EN), Pixels(hEnglish));
  EXPECT_EQ(hEnglish, skin.Current().GetSafeHandle()) << "no second load for the same language";

  g_bChinese = 1;
  HBITMAP hChinese = static_cast<HBITMAP>(skin.Current().GetSafeHandle());
  ASSERT_NE(nullptr, hChinese);
  EXPECT_EQ(ResourcePixels(IDB_VIEW_BKG_CN), Pixels(hChinese));
  EXPECT_EQ(0u, ::GetObjectType(hEnglish)) << "the English picture is let go";
  g_bChinese = bChinese;
}

}  // namespace
