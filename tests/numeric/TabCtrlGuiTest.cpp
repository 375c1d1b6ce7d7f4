// The program's tab look, painted by the control itself.
#include <gtest/gtest.h>

#include "GuiHarness.h"
#include "controls/EnTabCtrl.h"
#include "controls/HandCursor.h"
#include "model/Globals.h"

namespace {

const COLORREF kBack = RGB(227, 228, 238);

bool NearColour(COLORREF a, COLORREF b, int tol = 6) {
  return abs(GetRValue(a) - GetRValue(b)) <= tol && abs(GetGValue(a) - GetGValue(b)) <= tol &&
         abs(GetBValue(a) - GetBValue(b)) <= tol;
}

class TabCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    ASSERT_TRUE(m_Host.Prepare("Tabs", 560, 220));
    CEnTabCtrl::EnableCustomLook(TRUE, 0x1F);
  }
  void TearDown() override {
    g_bChinese = 0;
    CEnTabCtrl::EnableCustomLook(FALSE, 0);
    MoveMouse(&m_Host, 540, 200);
  }
  // As the owners set it up: bound to the template's control, then colour, mode, look.
  void Make(int nTabs, const char *const *names) {
    ASSERT_TRUE(CreateBound(m_Tabs, WC_TABCONTROLA, "", WS_VISIBLE | WS_CLIPSIBLINGS, CRect(10, 10, 540, 200), &m_Host,
                            1368));
    m_Tabs.SetBackColor(kBack);
    EXPECT_TRUE(m_Tabs.SetDrawMode(2));
    for (int i = 0; i < nTabs; ++i) m_Tabs.InsertItem(i, names[i]);
    m_Tabs.Invalidate(TRUE);
    PumpOnce();
  }
  COLORREF At(int x, int y) { return ScreenPixel(&m_Tabs, x, y); }
  CRect Tab(int i) {
    CRect rc;
    m_Tabs.GetItemRect(i, &rc);
    return rc;
  }

  CTestHost &m_Host = SharedHost();
  CEnTabCtrl m_Tabs;
};

const char *const kNamesEn[] = {"Output", "Input mix", "System", "(blank)", "Presets with a very long name"};
const char *const kNamesCn[] = {"\xE8\xBE\x93\xE5\x87\xBA", "\xE8\xBE\x93\xE5\x85\xA5\xE6\xB7\xB7\xE5\x90\x88",
                                "\xE7\xB3\xBB\xE7\xBB\x9F", "(blank)", "\xE9\xA2\x84\xE8\xAE\xBE"};

TEST_F(TabCtrlTest, DrawModeOutsideTheRangeIsRefused) {
  EXPECT_FALSE(m_Tabs.SetDrawMode(3));
  EXPECT_EQ(0, m_Tabs.GetDrawMode());
  EXPECT_TRUE(m_Tabs.SetDrawMode(2));
  EXPECT_FALSE(m_Tabs.SetDrawMode(-1));
  EXPECT_EQ(2, m_Tabs.GetDrawMode());
}

TEST_F(TabCtrlTest, ControlWithoutTabsPaintsItsBorderAndATopStrip) {
  Make(0, kNamesEn);
  EXPECT_TRUE(m_Tabs.GetStyle() & TCS_OWNERDRAWFIXED);
  EXPECT_TRUE(NearColour(kBack, At(100, 0)));
  EXPECT_TRUE(NearColour(kBack, At(100, 1)));
}

TEST_F(TabCtrlTest, ColoursOfSelectedUnselectedAndPlainTabs) {
  Make(5, kNamesEn);
  m_Tabs.SetCurSel(1);
  m_Tabs.Invalidate(TRUE);
  PumpOnce();
  CRect sel = Tab(1), other = Tab(2), plain = Tab(3);
  // The selected tab runs from black at its top to the face colour at its bottom.
  COLORREF top = At(sel.CenterPoint().x + 20, sel.top - 1);
  EXPECT_LT(GetRValue(top) + GetGValue(top) + GetBValue(top), 120);
  // An unselected tab starts at the blue of the back tabs.
  EXPECT_TRUE(NearColour(RGB(114, 151, 199), At(other.left + 6, other.top + 1), 10));
  // Tab 3 starts at the page colour and has no edges.
  EXPECT_TRUE(NearColour(kBack, At(plain.left + 1, plain.top + 1), 10));
  SaveScreenshot(&m_Host, "tabs_en");
}

TEST_F(TabCtrlTest, HandOnlyOverSelectableTabs) {
  Make(5, kNamesEn);
  m_Tabs.SetCurSel(0);
  HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  auto cursorOver = [&](int i) {
    CPoint p = Tab(i).CenterPoint();
    m_Tabs.ClientToScreen(&p);
    m_Host.ScreenToClient(&p);
    MoveMouse(&m_Host, p.x, p.y);
    MoveMouse(&m_Host, p.x + 1, p.y);
    return ::GetCursor();
  };
  EXPECT_EQ(arrow, cursorOver(0));  // the selected tab
  EXPECT_EQ(arrow, cursorOver(3));  // the plain tab
  HCURSOR over2 = cursorOver(2);
  ASSERT_NE(nullptr, over2);
  // The program's hand, finger at (5, 0), where the help program vouches for it (a
  // prefix made where no 32-bit code runs has none: the tab then keeps the arrow).
  HCURSOR hand = LoadHandCursor();
  if (!hand) {
    EXPECT_EQ(arrow, over2);
    return;
  }
  EXPECT_EQ(hand, over2);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(over2, &info));
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  EXPECT_EQ(5u, info.xHotspot);
  EXPECT_EQ(0u, info.yHotspot);
}

// Pixels of the rectangle that stand out from the colour c (the text's ink).
int InkIn(CEnTabCtrl &tabs, const CRect &r, COLORREF c) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (!NearColour(c, ScreenPixel(&tabs, x, y), 40)) ++n;
  return n;
}

TEST_F(TabCtrlTest, ChineseLabelsAreDrawnAndALongLabelStaysInItsTab) {
  g_bChinese = 1;
  Make(5, kNamesCn);
  m_Tabs.SetCurSel(0);
  m_Tabs.Invalidate(TRUE);
  PumpOnce();
  // The plain tab 3 and the Chinese label of tab 2: the label's glyphs are drawn.
  CRect r2 = Tab(2);
  r2.DeflateRect(4, 4);
  EXPECT_GT(InkIn(m_Tabs, r2, At(r2.left, r2.top)), 15);
  SaveScreenshot(&m_Host, "tabs_cn");

  g_bChinese = 0;
  m_Tabs.DestroyWindow();
  Make(5, kNamesEn);
  m_Tabs.SetCurSel(0);
  m_Tabs.Invalidate(TRUE);
  PumpOnce();
  // The long label is cut to its tab: right of the last tab there is only the page.
  CRect last = Tab(4);
  CRect right(last.right + 2, last.top + 3, last.right + 60, last.bottom - 3);
  EXPECT_EQ(0, InkIn(m_Tabs, right, kBack));
  CRect inside = last;
  inside.DeflateRect(4, 4);
  EXPECT_GT(InkIn(m_Tabs, inside, At(inside.left, inside.top)), 15);
}

TEST(FitTabTextTest, EndsInAnEllipsisWhenTooWide) {
  InitGuiTests();
  HDC screen = ::GetDC(nullptr);
  CDC *pDC = CDC::FromHandle(screen);
  CString text = "Presets with a very long name";
  CSize full = pDC->GetTextExtent(text);
  CSize fitted = FitTabText(text, pDC, full.cx / 2);
  EXPECT_LE(fitted.cx, full.cx / 2);
  EXPECT_EQ(3, text.GetLength() - text.Left(text.GetLength() - 3).GetLength());
  EXPECT_EQ("...", text.Right(3));
  CString shortText = "Out";
  FitTabText(shortText, pDC, 500);
  EXPECT_EQ("Out", shortText);
  ::ReleaseDC(nullptr, screen);
}

}  // namespace
