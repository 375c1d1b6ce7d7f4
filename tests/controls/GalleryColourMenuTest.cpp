// The colour menu in the gallery.
#include "tests/controls/GalleryFixture.h"

namespace {

// ---- colour menu ----------------------------------------------------------------------

TEST_F(Gallery, ColourMenuItemsAreDrawnThroughTheOwnerWindow) {
  CColorMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_OWNERDRAW, 4001, nullptr);
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, 160, 24);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_MENU;
  dis.itemID = 4001;
  // For a menu item this field carries the menu's handle instead of a window's.
  dis.hwndItem = reinterpret_cast<HWND>(menu.m_hMenu);
  dis.hDC = mem;
  dis.rcItem = RECT{0, 0, 150, 20};
  dis.itemState = ODS_SELECTED;
  // The message goes to the dialog, as Windows sends it to a menu's owner, and the dialog has to
  // pass it on to the menu.
  dlg.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  // The selected item has a frame reaching both corners of its 150 by 20 rectangle and a lighter
  // fill inside.
  EXPECT_EQ(::GetPixel(mem, 0, 0), RGB(10, 36, 106));
  EXPECT_EQ(::GetPixel(mem, 149, 19), RGB(10, 36, 106));
  EXPECT_EQ(::GetPixel(mem, 8, 8), RGB(182, 189, 210));
  // Drawn over the selected picture, so the plain state must paint out the old fill.
  dis.itemState = 0;
  dlg.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  EXPECT_EQ(::GetPixel(mem, 8, 8), ::GetSysColor(COLOR_MENU));
  ::SelectObject(mem, old);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);

  // This structure has no menu handle, only the item id.
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_MENU;
  mis.itemID = 4001;
  dlg.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
  EXPECT_EQ(mis.itemWidth, 150u);
  EXPECT_EQ(mis.itemHeight, static_cast<UINT>(::GetSystemMetrics(SM_CYMENU)));
}

}  // namespace
