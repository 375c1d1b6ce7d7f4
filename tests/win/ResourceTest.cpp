// Every resource the code loads exists with the size its users expect.
#include "controls/HandCursor.h"
#include "controls/SharedGdi.h"
#include "framework/win/Afx.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

bool HelpProgramPresent() {
  wchar_t dir[260] = {0};
  ::GetWindowsDirectoryW(dir, 260);
  return ::GetFileAttributesW((std::wstring(dir) + L"\\winhlp32.exe").c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(Resources, HandCursorIs32By32WithItsHotSpotOnTheFingertip) {
  HCURSOR hand = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_HAND_CURSOR));
  ASSERT_NE(hand, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(hand, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 5u);
  EXPECT_EQ(info.yHotspot, 0u);
  BITMAP bm{};
  ::GetObjectW(info.hbmMask, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 32);
  EXPECT_EQ(bm.bmHeight, info.hbmColor ? 32 : 64);  // a monochrome cursor stacks its two masks
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);

  // The controls' cursor exists exactly when the help program is there, whatever its word
  // size (Wine's is a 32-bit image, which a 64-bit process cannot load as code; a prefix
  // made where no 32-bit code runs has none).
  HCURSOR copy = LoadHandCursor();
  EXPECT_EQ(copy != nullptr, HelpProgramPresent());
  if (!copy) return;
  ICONINFO copyInfo{};
  ASSERT_TRUE(::GetIconInfo(copy, &copyInfo));
  EXPECT_EQ(copyInfo.xHotspot, 5u);
  EXPECT_EQ(copyInfo.yHotspot, 0u);
  if (copyInfo.hbmColor) ::DeleteObject(copyInfo.hbmColor);
  ::DeleteObject(copyInfo.hbmMask);
}

void CollectIds(CMenu *menu, std::set<UINT> &ids) {
  for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
    if (CMenu *sub = menu->GetSubMenu(i))
      CollectIds(sub, ids);
    else
      ids.insert(menu->GetMenuItemID(i));
  }
}

TEST(Resources, SpeakerMenusHoldEveryCodeInBothLanguages) {
  struct Case {
    UINT id;
    const char *none, *mono;
  } cases[] = {{IDR_SPEAKER_MENU_CN, "空", "超低"}, {IDR_SPEAKER_MENU_EN, "NULL", "Subwoofer"}};
  for (const Case &c : cases) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(c.id)) << c.id;
    CMenu *popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemCount(), 5);  // NULL, front, rear, centre, subwoofer
    std::set<UINT> ids;
    CollectIds(popup, ids);
    EXPECT_EQ(ids.size(), 25u);
    EXPECT_EQ(*ids.begin(), static_cast<UINT>(ID_SPEAKER_FIRST));
    EXPECT_EQ(*ids.rbegin(), static_cast<UINT>(ID_SPEAKER_LAST));
    EXPECT_STREQ(popup->GetMenuString(4100, MF_BYCOMMAND), c.none);
    EXPECT_STREQ(popup->GetMenuString(4124, MF_BYCOMMAND), c.mono);
  }
}

TEST(Resources, StartUpMakesTheSharedFontsBrushAndMenu) {
  CreateSharedFonts();
  CreateDialogBrush();
  LoadSpeakerMenu();
  // The nine fonts as the program's look needs them: height and weight of each.
  struct Expected {
    CFont *pFont;
    int nHeight, nWeight;
  };
  const Expected kFonts[] = {
      {&g_fontArial16, 16, 400}, {&g_fontArial18, 18, 400},      {&g_fontArial14, 14, 400},
      {&g_fontArial12, 12, 400}, {&g_fontArial15, 15, 400},      {&g_fontArial16Bold, 16, 700},
      {&g_fontArial24, 24, 400}, {&g_fontArial16b, 16, 400},     {&g_fontArial16Heavy, 16, 1200},
  };
  for (const Expected &f : kFonts) {
    LOGFONTW lf{};
    ASSERT_TRUE(f.pFont->GetLogFont(&lf)) << f.nHeight;
    EXPECT_EQ(lf.lfHeight, f.nHeight);
    EXPECT_EQ(lf.lfWeight, f.nWeight) << f.nHeight;
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_FALSE(lf.lfItalic || lf.lfUnderline || lf.lfStrikeOut);
    EXPECT_STREQ(lf.lfFaceName, L"Arial");
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(lf.lfPitchAndFamily & 0xF0, FF_SWISS);
  }
  EXPECT_NE(g_fontArial16.m_hObject, g_fontArial16b.m_hObject);  // a second font, not a copy
  LOGBRUSH lb{};
  ASSERT_TRUE(g_brushDlg.GetObject(sizeof(lb), &lb));
  EXPECT_EQ(lb.lbColor, RGB(0xE3, 0xE4, 0xEE));
  ASSERT_NE(g_menuSpeaker.m_hMenu, nullptr);
  EXPECT_STREQ(g_menuSpeaker.GetSubMenu(0)->GetMenuString(0, MF_BYPOSITION), "空");
}

}  // namespace
