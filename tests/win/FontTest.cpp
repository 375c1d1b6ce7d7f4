// Fonts under the test prefix: an Arial-metric font for the dialog units and
// Chinese text through font linking (no empty boxes).
#include "controls/SharedGdi.h"
#include "framework/win/Afx.h"
#include "tests/win/FrameworkIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pixels of a string drawn black on white in a font.
std::vector<COLORREF> Render(HFONT font, const wchar_t *text, SIZE *extent = nullptr) {
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, 64, 32);
  HGDIOBJ oldBmp = ::SelectObject(dc, bmp);
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  RECT r{0, 0, 64, 32};
  ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::SetTextColor(dc, RGB(0, 0, 0));
  ::SetBkMode(dc, TRANSPARENT);
  ::TextOutW(dc, 2, 2, text, static_cast<int>(wcslen(text)));
  if (extent) ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), extent);
  std::vector<COLORREF> px;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) px.push_back(::GetPixel(dc, x, y));
  ::SelectObject(dc, oldFont);
  ::SelectObject(dc, oldBmp);
  ::DeleteObject(bmp);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return px;
}

int Ink(const std::vector<COLORREF> &px) {
  int n = 0;
  for (COLORREF c : px)
    if (GetRValue(c) < 200) ++n;
  return n;
}

TEST(Fonts, DialogBaseUnitsComeFromAnArialMetricFont) {
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_FW_FONT));
  RECT r{0, 0, 4, 8};
  ::MapDialogRect(dlg.m_hWnd, &r);
  // One horizontal base unit and one vertical base unit of "MS Shell Dlg" 8 pt at 96 dpi.
  EXPECT_EQ(r.right, 6);
  EXPECT_EQ(r.bottom, 13);
  dlg.DestroyWindow();

  CreateSharedFonts();
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, g_fontArial16);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(screen, &tm);
  SIZE s{};
  ::GetTextExtentPoint32W(screen, L"Level -12 dB", 12, &s);
  wchar_t face[LF_FACESIZE] = {0};
  ::GetTextFaceW(screen, LF_FACESIZE, face);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  EXPECT_TRUE(std::wstring(face) == L"Arial" || std::wstring(face) == L"Liberation Sans") << ::testing::PrintToString(std::wstring(face));
  EXPECT_EQ(tm.tmHeight, 16);
  // Arial's advance widths (11499 units of 2048 to the em) at a 16-pixel cell.
  EXPECT_EQ(s.cx, 80);
}

TEST(Fonts, ChineseTextDrawsRealGlyphsInTheArialFonts) {
  CreateSharedFonts();
  SIZE extent{};
  auto zhong = Render(g_fontArial16, L"\x4E2D", &extent);  // 中
  auto guo = Render(g_fontArial16, L"\x56FD");             // 国
  auto missing = Render(g_fontArial16, L"\xE000");         // a private-use code point: no glyph
  EXPECT_GE(extent.cx, 12);
  EXPECT_GT(Ink(zhong), 20);
  EXPECT_GT(Ink(guo), 20);
  EXPECT_NE(zhong, guo);
  EXPECT_NE(zhong, missing);
  EXPECT_NE(guo, missing);
  // Every shared font, the bold ones included (list titles and rows draw Chinese in them).
  for (const SharedFontSpec &f : g_SharedFonts) {
    auto z = Render(*f.pFont, L"\x4E2D");
    EXPECT_GT(Ink(z), 20) << "height " << f.nHeight << " weight " << f.nWeight;
    // Two missing glyphs would draw the same box.
    EXPECT_NE(z, Render(*f.pFont, L"\x56FD")) << "height " << f.nHeight << " weight " << f.nWeight;
  }
  // Digits keep their Latin shapes, alone and next to Chinese text: those of a Western
  // Arial of the same size, not a linked font's.
  HFONT latin = ::CreateFontW(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
  SIZE digits{};
  const std::vector<COLORREF> alone = Render(g_fontArial16, L"12", &digits);
  EXPECT_EQ(Render(latin, L"12"), alone);
  ::DeleteObject(latin);
  const std::vector<COLORREF> mixed = Render(g_fontArial16, L"12\x4E2D");
  int nDiffering = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 2 + digits.cx; ++x)
      nDiffering += mixed[y * 64 + x] != alone[y * 64 + x] ? 1 : 0;
  EXPECT_EQ(0, nDiffering) << "the digits before a Chinese character";
  EXPECT_NE(Render(g_fontArial16, L"1"), Render(g_fontArial16, L"\x4E00"));  // 一
}

}  // namespace
