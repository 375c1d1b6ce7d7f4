// A page's background holds the current language's picture only: a switch loads the other
// at the next paint and lets the first go.
#include "app/ViewSkins.h"
#include "controls/LanguageSkin.h"
#include "model/Globals.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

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
  HMODULE hModule = ::GetModuleHandleW(nullptr);
  HRSRC res = ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), L"PNG");
  if (!res) return {};
  const BYTE *pData = static_cast<const BYTE *>(::LockResource(::LoadResource(hModule, res)));
  IStream *pStream = ::SHCreateMemStream(pData, ::SizeofResource(hModule, res));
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

}  // namespace
