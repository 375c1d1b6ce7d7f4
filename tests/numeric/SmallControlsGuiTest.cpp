// The filtered edits, the group box, the hyperlink and the title tip.
#include <gtest/gtest.h>

#include "GuiHarness.h"
#include "controls/ChEnEdit.h"
#include "controls/HyLink.h"
#include "controls/PassWordEdit.h"
#include "controls/PriceEdit.h"
#include "controls/SN_Edit.h"
#include "controls/SharedGdi.h"
#include "controls/SxGroupBox.h"
#include "controls/TitleTip.h"
#include "framework/TextConv.h"
#include "model/Globals.h"

namespace {

class FilteredEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    ASSERT_TRUE(m_Host.Prepare("Filtered edits", 400, 160));
  }
  // Binds the edit to a new edit window, focuses it and empties it.
  void Bind(CEdit &edit) {
    ASSERT_TRUE(CreateBound(edit, "EDIT", "", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 300, 44), &m_Host,
                            3001));
    // TypeText is given no window, so the edit must hold the focus before a test types.
    edit.SetFocus();
    PumpOnce();
  }
  CTestHost &m_Host = SharedHost();
};

// The same character is needed in two forms: typed as one wide character, and compared as the
// three UTF-8 bytes that GetWindowText returns.
const wchar_t kZhong[] = L"\x4E2D";                 // 中
const char kZhongUtf8[] = "\xE4\xB8\xAD";

TEST_F(FilteredEditTest, MixedNameKeepsDoubleByteCharactersAligned) {
  CChEnEdit edit;
  Bind(edit);
  TypeText(L"abc");
  TypeText(kZhong);
  // "abc" fills three bytes, so a space is put in to let the double-byte character start at the
  // even offset 4. After "ab" the offset is already even and no space appears.
  EXPECT_EQ(CString("abc ") + kZhongUtf8, edit.GetWindowText());
  edit.SetWindowText("");
  TypeText(L"ab");
  TypeText(kZhong);
  EXPECT_EQ(CString("ab") + kZhongUtf8, edit.GetWindowText());
  TypeText(L"x");
  TypeText(kZhong);  // "ab中x" is five bytes long
  // The length is counted with two bytes per Chinese character: 2 + 2 + 1 = 5 is odd, so a space
  // follows. Counting the UTF-8 bytes would give 2 + 3 + 1 = 6 and no space.
  EXPECT_EQ(CString("ab") + kZhongUtf8 + "x " + kZhongUtf8, edit.GetWindowText());
  // With the alignment off the Chinese character is not taken at all; it does not simply go in
  // without the space.
  edit.EnableDbcsAlign(FALSE);
  edit.SetWindowText("");
  TypeText(L"a");
  TypeText(kZhong);
  EXPECT_EQ("a", edit.GetWindowText());
}

TEST_F(FilteredEditTest, PriceTakesDigitsOnePointAndALeadingMinus) {
  CPriceEdit edit;
  Bind(edit);
  TypeText(L".");
  EXPECT_EQ("0.", edit.GetWindowText());
  // The text already has its point, so only the 5 is taken and the second point is dropped.
  TypeText(L"5.");
  EXPECT_EQ("0.5", edit.GetWindowText());
  edit.SetWindowText("12");
  edit.SetSel(2, 2);
  TypeText(L"-");
  EXPECT_EQ("12", edit.GetWindowText());
  // With the whole text selected the minus replaces it and so becomes the first character. With
  // the caret behind "12" it was refused.
  edit.SetSel(0, -1);
  TypeText(L"-");
  EXPECT_EQ("-", edit.GetWindowText());
  // The a, the space, the plus and the b are dropped one by one, while 3 and 4 go in behind the
  // minus.
  TypeText(L"3a +b4");
  EXPECT_EQ("-34", edit.GetWindowText());
}

TEST_F(FilteredEditTest, PasswordTakesLettersAndDigits) {
  CPassWordEdit edit;
  Bind(edit);
  TypeText(L"a_b- 9Z.");
  EXPECT_EQ("ab9Z", edit.GetWindowText());
  PressKey(VK_BACK);
  EXPECT_EQ("ab9", edit.GetWindowText());
}

// Gives an empty string when the clipboard cannot be opened or holds no Unicode text. The handle
// belongs to the clipboard, so it is only locked and unlocked, never freed, and the text must be
// copied before the unlock.
CString ClipboardText() {
  CString out;
  if (!::OpenClipboard(nullptr)) return out;
  if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
    if (auto *p = static_cast<const wchar_t *>(::GlobalLock(h))) {
      out = WideToUtf8(p);
      ::GlobalUnlock(h);
    }
  }
  ::CloseClipboard();
  return out;
}

TEST_F(FilteredEditTest, SerialNumberCopiesTheWholeText) {
  CSN_Edit edit;
  Bind(edit);
  edit.SetWindowText("AB12-CD34");
  // Only two characters are selected, yet Ctrl+C must copy all nine and leave the whole text
  // selected, from 0 to 9.
  edit.SetSel(2, 4);
  PressCombo(VK_CONTROL, 'C');
  EXPECT_EQ("AB12-CD34", ClipboardText());
  int s = -1, e = -1;
  edit.GetSel(s, e);
  EXPECT_EQ(0, s);
  EXPECT_EQ(9, e);
  edit.SetSel(9, 9);
  PressCombo(VK_CONTROL, 'V');
  // The caret was set to the end, so the paste appends: 9 + 9 = 18 characters, the end that Ctrl+A
  // must reach below.
  EXPECT_EQ("AB12-CD34AB12-CD34", edit.GetWindowText());
  edit.SetSel(3, 3);
  PressCombo(VK_CONTROL, 'A');
  edit.GetSel(s, e);
  EXPECT_EQ(0, s);
  EXPECT_EQ(18, e);
}

class GroupBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    ASSERT_TRUE(m_Host.Prepare("Group box", 420, 220));
  }
  CTestHost &m_Host = SharedHost();
};

// Pixels of a row of the host whose colour is near black (the caption's text).
int DarkPixels(CWnd *pWnd, int y0, int y1, int x0, int x1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; x += 2) {
      COLORREF c = ScreenPixel(pWnd, x, y);
      // The three channels are summed, so the grey RGB(60, 60, 60) passed to SetColors in a test
      // gives 180 and is not counted. Only every second column is sampled, so the result is a
      // measure of ink and not an exact pixel count.
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 150) ++n;
    }
  return n;
}

TEST_F(GroupBoxTest, CentredCaptionOnTheTopLine) {
  CSxGroupBox box;
  // A doubled ampersand is the Windows label notation for a single literal one.
  ASSERT_TRUE(CreateBound(box, "BUTTON", "CH1  Limiter &&Compression", WS_VISIBLE | BS_GROUPBOX | BS_CENTER,
                          CRect(20, 20, 400, 120), &m_Host, 4001));
  EXPECT_EQ(BS_CENTER, box.GetAlignment());
  EXPECT_EQ(1, box.GetFrameStyle());
  box.SetColors(RGB(60, 60, 60), RGB(255, 255, 255));
  PumpOnce();
  SaveScreenshot(&m_Host, "groupbox_en");
  // Text in the middle of the top line, none at its ends.
  EXPECT_GT(DarkPixels(&m_Host, 20, 36, 150, 270), 10);
  // This strip lies near the left end of the box, where a left-aligned caption would put its text.
  EXPECT_EQ(0, DarkPixels(&m_Host, 24, 34, 30, 60));

  box.EnableWindow(FALSE);
  box.Invalidate(TRUE);
  PumpOnce();
  EXPECT_EQ(0, DarkPixels(&m_Host, 20, 36, 150, 270));  // a disabled box shows no caption
}

TEST_F(GroupBoxTest, FlatBoxUsesTheDefaultFrameAndSetTextRedraws) {
  CSxGroupBox box;
  ASSERT_TRUE(CreateBound(box, "BUTTON", "Hex File", WS_VISIBLE | BS_GROUPBOX | BS_FLAT, CRect(20, 20, 400, 120),
                          &m_Host, 4002));
  // BS_FLAT selects frame style 0, where the box without it has 1. With no alignment bits in the
  // style the caption counts as left-aligned.
  EXPECT_EQ(0, box.GetFrameStyle());
  EXPECT_EQ(BS_LEFT, box.GetAlignment());
  box.SetText("\xE6\x8E\xA5\xE5\x8F\xA3 Interface");  // 接口
  EXPECT_EQ("\xE6\x8E\xA5\xE5\x8F\xA3 Interface", box.GetWindowText());
  PumpOnce();
  SaveScreenshot(&m_Host, "groupbox_cn");
}

class HyLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    CreateDialogBrush();
    ASSERT_TRUE(m_Host.Prepare("Hyperlink", 420, 160));
    // The captured target is static and outlives a test, so it is emptied to keep an earlier
    // result from passing as a new one.
    s_Opened.Empty();
    // The capture function takes the place of the real opening, so a click in a test starts no
    // program. It is a plain function pointer without context, which is why it and the string it
    // fills are static.
    CHyLink::SetOpenFunction(&Capture);
  }
  void TearDown() override {
    CHyLink::SetOpenFunction(nullptr);
    MoveMouse(&m_Host, 400, 140);
  }
  static void Capture(const CString &target) { s_Opened = target; }
  static CString s_Opened;
  CTestHost &m_Host = SharedHost();
};
CString HyLinkTest::s_Opened;

TEST_F(HyLinkTest, TurnsRedUnderThePointerAndOpensItsText) {
  CHyLink link;
  ASSERT_TRUE(CreateBound(link, "STATIC", "EN_Help.chm", WS_VISIBLE | SS_NOTIFY | SS_LEFT, CRect(20, 20, 200, 40),
                          &m_Host, 1895));
  PumpOnce();
  auto redText = [&]() {
    int n = 0;
    for (int x = 22; x < 120; ++x)
      for (int y = 24; y < 36; y += 2) {
        COLORREF c = ScreenPixel(&m_Host, x, y);
        // Strong red with weak green and blue is counted, which leaves out the background and text
        // in black or white.
        if (GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90) ++n;
      }
    return n;
  };
  EXPECT_EQ(0, redText());
  MoveMouse(&m_Host, 60, 30);
  EXPECT_TRUE(link.IsHovering());
  EXPECT_GT(redText(), 5);
  MoveMouse(&m_Host, 300, 120);
  EXPECT_FALSE(link.IsHovering());
  EXPECT_EQ(0, redText());
  Click(&m_Host, 60, 30);
  EXPECT_EQ("EN_Help.chm", s_Opened);
  // No mouse capture may be left after the click, or later mouse input would still go to the link.
  EXPECT_EQ(nullptr, CWnd::GetCapture());
}

class TitleTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    ASSERT_TRUE(m_Host.Prepare("Title tip", 420, 160));
    ASSERT_TRUE(m_Tip.Create(&m_Host));
    m_Host.SetFocus();
    PumpOnce();
  }
  void TearDown() override {
    m_Tip.Hide();
    MoveMouse(&m_Host, 400, 140);
  }
  CTestHost &m_Host = SharedHost();
  CTitleTip m_Tip;
};

TEST_F(TitleTipTest, AppearsOnlyWhenTheTextIsCut) {
  // The pointer must be inside the cell before the tip is shown, since the tip goes away when the
  // pointer is outside.
  MoveMouse(&m_Host, 40, 30);
  m_Tip.Show(CRect(20, 20, 200, 40), "short");
  EXPECT_FALSE(m_Tip.IsWindowVisible());
  // This cell is 40 pixels wide against 180 before. The tip must come out wider than the cell to
  // show the text that was cut.
  m_Tip.Show(CRect(20, 20, 60, 40), "a much longer cell text than the cell");
  EXPECT_TRUE(m_Tip.IsWindowVisible());
  CRect rc;
  m_Tip.GetWindowRect(&rc);
  EXPECT_GT(rc.Width(), 40);
  SaveScreenshot(&m_Host, "titletip");
  EXPECT_TRUE(m_Tip.IsWindowVisible());  // the pointer is still in the cell
  // Leaving the cell hides it.
  MoveMouse(&m_Host, 300, 120);
  EXPECT_FALSE(m_Tip.IsWindowVisible());
  EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(TitleTipTest, EmptyRectangleShowsNothingAndHideIsSafe) {
  m_Tip.Show(CRect(0, 0, 0, 0), "text");
  EXPECT_FALSE(m_Tip.IsWindowVisible());
  m_Tip.Hide();
  CTitleTip never;
  never.Hide();  // no window yet
}

}  // namespace
