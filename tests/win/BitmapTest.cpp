// Off-screen bitmaps made as sections for a window's DC: the same pixels as the
// device-dependent bitmap they stand in for, and memory DCs keep their own format.
// Skins loaded from their resources' bytes: what the system's loader makes of them.
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Both bitmaps, the window and the drawing share this size. GetPixel outside a bitmap gives
// CLR_INVALID, so DrawInto needs one at least this large.
const int kW = 40, kH = 24;

// A rectangle, a line and text drawn into hBitmap, read back pixel by pixel.
std::vector<COLORREF> DrawInto(HBITMAP hBitmap) {
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // The bitmap must not be selected into another DC. The old one goes back afterwards, so that the
  // caller can delete hBitmap.
  HGDIOBJ old = ::SelectObject(dc, hBitmap);
  // FillRect leaves out the right and bottom edges, so box covers 14 x 7 pixels.
  RECT all{0, 0, kW, kH}, box{3, 2, 17, 9};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  HBRUSH red = ::CreateSolidBrush(RGB(200, 30, 10));
  ::FillRect(dc, &box, red);
  ::DeleteObject(red);
  ::MoveToEx(dc, 0, kH - 1, nullptr);
  ::LineTo(dc, kW, 0);
  ::SetBkMode(dc, TRANSPARENT);
  ::TextOutW(dc, 20, 8, L"Ag", 2);
  // Rows run from the top, so pixel (x, y) lands at y * 40 + x, 960 entries in all.
  std::vector<COLORREF> px;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) px.push_back(::GetPixel(dc, x, y));
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return px;
}

// Tells the kinds of bitmap apart: GetObjectW returns the size of a DIBSECTION for a section, of a
// plain BITMAP for a device-dependent one, and 0 on failure.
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
  // A section is expected only on a 32-bit display; at other depths the handle must be a plain
  // bitmap.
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
  // The format must come from the bitmap selected in mem, not from the screen that mem was made
  // for.
  HBITMAP h = CBitmap::CreateCompatibleHandle(mem, kW, kH);
  ASSERT_TRUE(h);
  BITMAP bm{};
  ::GetObjectW(h, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(ObjectSize(h), static_cast<int>(sizeof(BITMAP)));
  ::DeleteObject(h);
  ::DeleteDC(mem);
}

namespace {

// What two sections are compared by. The default value stands for a bitmap that is no section, and
// two of those compare equal.
struct SectionBytes {
  LONG nWidth = 0, nHeight = 0;
  WORD nBits = 0;
  std::vector<RGBQUAD> colours;
  std::vector<BYTE> pixels;
  bool operator==(const SectionBytes &o) const {
    // rgbReserved is left out, so a difference there doesn't count.
    auto sameColour = [](const RGBQUAD &a, const RGBQUAD &b) {
      return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
    };
    return nWidth == o.nWidth && nHeight == o.nHeight && nBits == o.nBits && pixels == o.pixels &&
           std::equal(colours.begin(), colours.end(), o.colours.begin(), o.colours.end(), sameColour);
  }
};

SectionBytes BytesOf(HBITMAP h) {
  SectionBytes b;
  DIBSECTION ds{};
  if (::GetObjectW(h, sizeof(ds), &ds) != sizeof(ds) || !ds.dsBm.bmBits) return b;
  b.nWidth = ds.dsBmih.biWidth;
  b.nHeight = ds.dsBmih.biHeight;
  b.nBits = ds.dsBmih.biBitCount;
  const BYTE *p = static_cast<const BYTE *>(ds.dsBm.bmBits);
  // Takes the whole buffer with its row padding: 3 x 2 pixels at 24 bits give 12 * 2 = 24 bytes.
  b.pixels.assign(p, p + static_cast<size_t>(ds.dsBm.bmWidthBytes) * static_cast<size_t>(ds.dsBm.bmHeight));
  if (b.nBits <= 8) {
    // GetDIBColorTable reads the table of the bitmap selected into a DC, so h needs one for a
    // moment.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, h);
    b.colours.resize(256);
    // The call fills the 256 places first, then its count trims the vector; a failure returns 0
    // and leaves no colours.
    b.colours.resize(::GetDIBColorTable(dc, 0, 256, b.colours.data()));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
  }
  return b;
}

// lParam must point to a vector of UINT. Bitmaps named by a string are passed over, and TRUE keeps
// the enumeration going.
BOOL CALLBACK CollectBitmapId(HMODULE, LPCWSTR, LPWSTR pszName, LONG_PTR lParam) {
  if (IS_INTRESOURCE(pszName))
    reinterpret_cast<std::vector<UINT> *>(lParam)->push_back(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(pszName)));
  return TRUE;
}

// A packed bitmap of 3 x 2 pixels at 24 bits, rows padded to 12 bytes.
std::vector<BYTE> PackedDib(LONG nHeight) {
  BITMAPINFOHEADER bih{};
  bih.biSize = sizeof(bih);
  bih.biWidth = 3;
  // A positive height stores the bottom row first, a negative one the top row.
  bih.biHeight = nHeight;
  bih.biPlanes = 1;
  bih.biBitCount = 24;
  bih.biCompression = BI_RGB;
  std::vector<BYTE> bytes(sizeof(bih) + 2 * 12);
  std::memcpy(bytes.data(), &bih, sizeof(bih));
  // Steps of 7 give each of the 24 pixel bytes its own value, so a shifted or swapped row shows.
  // Byte 40 is 280, cut to 24.
  for (size_t i = sizeof(bih); i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i * 7);
  return bytes;
}

}  // namespace

// Every skin comes out as the system's loader makes it: size, depth, colours and pixels.
TEST(BitmapResources, EverySkinLoadsAsTheSystemsLoaderMakesIt) {
  HMODULE hModule = ::GetModuleHandleW(nullptr);
  std::vector<UINT> ids;
  ::EnumResourceNamesW(hModule, MAKEINTRESOURCEW(2), CollectBitmapId, reinterpret_cast<LONG_PTR>(&ids));
  // Without this the loop could pass by comparing few skins or none.
  ASSERT_GT(ids.size(), 100u) << "the program's skins are linked into this test";
  for (UINT nId : ids) {
    HBITMAP ours = CBitmap::LoadSectionHandle(hModule, nId);
    HBITMAP system = static_cast<HBITMAP>(
        ::LoadImageW(hModule, MAKEINTRESOURCEW(nId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_TRUE(ours && system) << nId;
    const SectionBytes a = BytesOf(ours), b = BytesOf(system);
    // Needed beside the comparison, since two handles that are no sections would both come back
    // empty and equal.
    EXPECT_FALSE(a.pixels.empty()) << nId;
    EXPECT_TRUE(a == b) << "bitmap " << nId << ": " << a.nWidth << "x" << a.nHeight << "x" << a.nBits << " against "
                        << b.nWidth << "x" << b.nHeight << "x" << b.nBits;
    ::DeleteObject(ours);
    ::DeleteObject(system);
  }
}

TEST(BitmapResources, AShortOrCompressedBitmapIsLeftToTheSystem) {
  for (LONG nHeight : {2, -2}) {
    const std::vector<BYTE> whole = PackedDib(nHeight);
    HBITMAP h = CBitmap::SectionFromPackedDib(whole.data(), static_cast<DWORD>(whole.size()));
    ASSERT_TRUE(h) << nHeight;
    // The stored rows must be copied in their own order for both signs of the height.
    EXPECT_EQ(std::vector<BYTE>(whole.begin() + sizeof(BITMAPINFOHEADER), whole.end()), BytesOf(h).pixels);
    // The top row is the first stored one of a top-down bitmap, the last of a bottom-up one.
    const size_t nTopRow = sizeof(BITMAPINFOHEADER) + (nHeight < 0 ? 0 : 12);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, h);
    // Pixels are stored blue, green, red. Top-down, bytes 40 to 42 are 24, 31, 38, so the corner
    // is RGB(38, 31, 24); bottom-up it starts at byte 52 and is RGB(122, 115, 108).
    EXPECT_EQ(RGB(whole[nTopRow + 2], whole[nTopRow + 1], whole[nTopRow]), ::GetPixel(dc, 0, 0)) << nHeight;
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(h);
  }
  const std::vector<BYTE> whole = PackedDib(2);
  // No data, half a header, a header without pixels, and 63 of the 64 bytes.
  for (DWORD nSize : {0ul, 20ul, 40ul, static_cast<unsigned long>(whole.size() - 1)})
    EXPECT_EQ(nullptr, CBitmap::SectionFromPackedDib(whole.data(), nSize)) << nSize << " bytes";
  EXPECT_EQ(nullptr, CBitmap::SectionFromPackedDib(nullptr, 64));
  struct Bad {
    const char *pszWhat;
    void (*fnSpoil)(BITMAPINFOHEADER &);
  };
  const Bad bad[] = {
      {"run-length coded", [](BITMAPINFOHEADER &h) { h.biCompression = BI_RLE8; }},
      {"bit fields", [](BITMAPINFOHEADER &h) { h.biCompression = BI_BITFIELDS; }},
      {"no width", [](BITMAPINFOHEADER &h) { h.biWidth = 0; }},
      {"no height", [](BITMAPINFOHEADER &h) { h.biHeight = 0; }},
      {"two planes", [](BITMAPINFOHEADER &h) { h.biPlanes = 2; }},
      {"odd depth", [](BITMAPINFOHEADER &h) { h.biBitCount = 7; }},
      {"a colour table longer than the data", [](BITMAPINFOHEADER &h) { h.biClrUsed = 200; }},
      {"a larger header", [](BITMAPINFOHEADER &h) { h.biSize = sizeof(BITMAPV5HEADER); }},
      {"rows beyond the data", [](BITMAPINFOHEADER &h) { h.biHeight = 0x7000; }},
      {"the largest size, 4 GB of pixels", [](BITMAPINFOHEADER &h) {
         // 32768 * 32768 * 4 is exactly 2^32, which wraps to 0 in 32 bits, so a size worked out
         // that way would seem to fit the data.
         h.biWidth = 0x8000;
         h.biHeight = -0x8000;
         h.biBitCount = 32;
       }},
  };
  for (const Bad &b : bad) {
    // A fresh copy for each case, so that one spoiled header doesn't carry over into the next.
    std::vector<BYTE> bytes = whole;
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, bytes.data(), sizeof(bih));
    b.fnSpoil(bih);
    std::memcpy(bytes.data(), &bih, sizeof(bih));
    EXPECT_EQ(nullptr, CBitmap::SectionFromPackedDib(bytes.data(), static_cast<DWORD>(bytes.size()))) << b.pszWhat;
  }
}
