// Off-screen bitmaps made as sections for a window's DC: the same pixels as the
// device-dependent bitmap they stand in for, and memory DCs keep their own format.
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int kW = 40, kH = 24;

// A rectangle, a line and text drawn into hBitmap, read back pixel by pixel.
std::vector<COLORREF> DrawInto(HBITMAP hBitmap) {
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HGDIOBJ old = ::SelectObject(dc, hBitmap);
  RECT all{0, 0, kW, kH}, box{3, 2, 17, 9};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  HBRUSH red = ::CreateSolidBrush(RGB(200, 30, 10));
  ::FillRect(dc, &box, red);
  ::DeleteObject(red);
  ::MoveToEx(dc, 0, kH - 1, nullptr);
  ::LineTo(dc, kW, 0);
  ::SetBkMode(dc, TRANSPARENT);
  ::TextOutW(dc, 20, 8, L"Ag", 2);
  std::vector<COLORREF> px;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) px.push_back(::GetPixel(dc, x, y));
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return px;
}

int ObjectSize(HBITMAP h) {
  DIBSECTION ds{};
  return ::GetObjectW(h, sizeof(ds), &ds);
}

}  // namespace

TEST(CompatibleSection, AWindowsDcGetsASectionThatDrawsAsTheDeviceBitmap) {
  HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, kW, kH, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hWnd);
  HDC dc = ::GetDC(hWnd);
  const bool bDisplay32 = ::GetDeviceCaps(dc, BITSPIXEL) == 32;
  HBITMAP device = ::CreateCompatibleBitmap(dc, kW, kH);
  HBITMAP section = CBitmap::CreateCompatibleHandle(dc, kW, kH);
  ::ReleaseDC(hWnd, dc);
  ASSERT_TRUE(device && section);
  EXPECT_EQ(ObjectSize(section), bDisplay32 ? static_cast<int>(sizeof(DIBSECTION)) : static_cast<int>(sizeof(BITMAP)));
  BITMAP bm{};
  ::GetObjectW(section, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, kW);
  EXPECT_EQ(bm.bmHeight, kH);
  EXPECT_EQ(DrawInto(section), DrawInto(device));
  ::DeleteObject(device);
  ::DeleteObject(section);
  ::DestroyWindow(hWnd);
}

TEST(CompatibleSection, AMemoryDcKeepsTheFormatOfItsBitmap) {
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);  // holds its one-pixel monochrome bitmap
  ::ReleaseDC(nullptr, screen);
  HBITMAP h = CBitmap::CreateCompatibleHandle(mem, kW, kH);
  ASSERT_TRUE(h);
  BITMAP bm{};
  ::GetObjectW(h, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(ObjectSize(h), static_cast<int>(sizeof(BITMAP)));
  ::DeleteObject(h);
  ::DeleteDC(mem);
}
