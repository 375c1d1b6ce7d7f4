// One window with every control of this folder, in English and in Chinese, for the eye.
#include <gtest/gtest.h>

#include "GuiHarness.h"
#include "controls/ComBoxBtn.h"
#include "controls/EnTabCtrl.h"
#include "controls/HyLink.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SharedGdi.h"
#include "controls/SxGroupBox.h"
#include "controls/XPButton.h"
#include "controls/xSkinButton.h"
#include "model/Globals.h"
#include "test_skins.h"

namespace {

// The pointers refer to string literals, so the tables own nothing and may be shared by both
// tests. The three tab captions match the fixed loop in BuildAndShoot, which inserts exactly
// three.
struct Texts {
  const char *source[4];
  const char *group;
  const char *tabs[3];
  const char *link;
  const char *skin;
};

// In Windows captions a doubled ampersand stands for one visible &, where a single one would mark
// a shortcut letter.
const Texts kEn = {{"S/PDIF", "Phone", "AUX", "Hi.Level"},
                   "CH1  Limiter &&Compression",
                   {"Output", "Input mix", "System"},
                   "EN_Help.chm",
                   "Start"};
// The captions are spelled out as UTF-8 bytes, so they do not depend on the encoding the compiler
// assumes for this source. CreateBound expects UTF-8 too.
const Texts kCn = {{"\xE6\x95\xB0\xE5\xAD\x97", "\xE8\x93\x9D\xE7\x89\x99", "\xE4\xBD\x8E\xE7\x94\xB5\xE5\xB9\xB3",
                    "\xE9\xAB\x98\xE7\x94\xB5\xE5\xB9\xB3"},
                   "CH1  Limiter &&Compression",  // the template's caption in both languages
                   {"\xE8\xBE\x93\xE5\x87\xBA", "\xE8\xBE\x93\xE5\x85\xA5\xE6\xB7\xB7\xE5\x90\x88",
                    "\xE7\xB3\xBB\xE7\xBB\x9F"},
                   "CH_Help.chm",
                   "\xE5\xBC\x80\xE5\xA7\x8B"};

// The controls are locals and end with this call, while the host window stays for the next test.
// It returns void because ASSERT_TRUE leaves by a plain return.
void BuildAndShoot(const Texts &t, bool chinese, const char *shot) {
  g_bChinese = chinese;
  CTestHost &host = SharedHost();
  ASSERT_TRUE(host.Prepare("Gallery", 620, 330));
  static bool made = false;
  if (!made) {  // the program makes them once at start-up
    CreateSharedFonts();
    CreateDialogBrush();
    made = true;
  }

  CEnTabCtrl tabs;
  // A class-wide switch, not a setting of this one object, so it is turned off again at the end.
  CEnTabCtrl::EnableCustomLook(TRUE, 0x1F);
  // The controls below are children of the host, not of the tab control, though they lie inside
  // its area. WS_CLIPSIBLINGS keeps its painting out of theirs.
  ASSERT_TRUE(CreateBound(tabs, WC_TABCONTROLA, "", WS_VISIBLE | WS_CLIPSIBLINGS, CRect(10, 10, 600, 320), &host, 1368));
  tabs.SetBackColor(RGB(227, 228, 238));
  tabs.SetDrawMode(2);
  for (int i = 0; i < 3; ++i) tabs.InsertItem(i, t.tabs[i]);

  CSxGroupBox group;
  ASSERT_TRUE(CreateBound(group, "BUTTON", t.group, WS_VISIBLE | BS_GROUPBOX | BS_CENTER, CRect(20, 50, 590, 180), &host,
                          4001));
  CNumEdit level, delay;
  CNumSpin levelSpin, delaySpin;
  ASSERT_TRUE(CreateBound(level, "EDIT", "", WS_VISIBLE | WS_BORDER, CRect(40, 90, 130, 112), &host, 2827));
  ASSERT_TRUE(CreateBound(levelSpin, UPDOWN_CLASSA, "", WS_VISIBLE | UDS_ARROWKEYS, CRect(131, 90, 147, 112), &host, 2829));
  ASSERT_TRUE(CreateBound(delay, "EDIT", "", WS_VISIBLE | WS_BORDER, CRect(40, 130, 130, 152), &host, 4010));
  ASSERT_TRUE(CreateBound(delaySpin, UPDOWN_CLASSA, "", WS_VISIBLE | UDS_ARROWKEYS, CRect(131, 130, 147, 152), &host, 4013));
  for (CNumEdit *e : {&level, &delay}) e->SetFont(&g_fontArial14);
  // The buddies are tied before the range and position are set, because the edits get their values
  // through the spins.
  levelSpin.SetBuddy(&level);
  delaySpin.SetBuddy(&delay);
  // The shown level is code * 0.1 - 60, so the range 0 to 720 ends at 720 * 0.1 - 60 = 12 dB.
  level.SetScale(0.1);
  level.SetOffset(60);
  level.SetDisplayType(NUMTYPE_LEVEL_OFF, "");
  levelSpin.SetRange(0, 720);
  levelSpin.SetPos(0);
  delay.SetDisplayType(NUMTYPE_DELAY_CM, "cm");
  delaySpin.SetRange(0, 960);
  delaySpin.SetPos(480);

  CComBoxBtn source;
  ASSERT_TRUE(CreateBound(source, "BUTTON", "", WS_VISIBLE | BS_PUSHBUTTON, CRect(200, 90, 320, 114), &host, 4705));
  source.SetBitmaps(IDB_TEST_DROP, IDB_TEST_DROP_HOVER);
  source.SetTextColors(RGB(255, 255, 255), RGB(255, 220, 120));
  source.CreateDropList(&host, 2820);
  for (const char *s : t.source) source.AddString(s);
  source.EnableMoveNotify(TRUE);
  source.SetCurSel(2);

  CXPButton connect;
  ASSERT_TRUE(CreateBound(connect, "BUTTON", "", WS_VISIBLE | BS_OWNERDRAW, CRect(360, 90, 420, 114), &host, 1413));
  connect.SetBitmaps(IDB_TEST_XP_CHK_NORMAL, IDB_TEST_XP_CHK_HOVER, IDB_TEST_XP_CHK_PRESSED, IDB_TEST_XP_NORMAL,
                     IDB_TEST_XP_HOVER, IDB_TEST_XP_PRESSED);

  CxSkinButton start;
  ASSERT_TRUE(CreateBound(start, "BUTTON", t.skin, WS_VISIBLE | BS_PUSHBUTTON, CRect(460, 88, 560, 118), &host, 1837));
  start.LoadSkinBitmaps(IDB_TEST_SKIN_NORMAL, IDB_TEST_SKIN_DOWN, IDB_TEST_SKIN_OVER, 0, 0, IDB_TEST_SKIN_MASK, 0, 0, 0);

  CHyLink link;
  ASSERT_TRUE(CreateBound(link, "STATIC", t.link, WS_VISIBLE | SS_NOTIFY, CRect(400, 140, 580, 160), &host, 1895));
  link.SetFont(&g_fontArial14);

  // Code 0 reads as the off word of the current language, not as -60 dB.
  EXPECT_EQ(chinese ? CString("\xE5\x85\xB3\xE9\x97\xAD") : CString("OFF"), level.GetWindowText());
  // Open the list over the rest, as a user would see it.
  Click(&host, 260, 102);
  // The click hit the middle of the source button: (200 + 320) / 2 = 260 and (90 + 114) / 2 = 102.
  // EXPECT is used so that a failure still reaches the resets below.
  EXPECT_TRUE(source.GetDropWnd()->IsWindowVisible());
  EXPECT_TRUE(SaveScreenshot(&host, shot));
  source.GetDropWnd()->ShowWindow(SW_HIDE);
  CEnTabCtrl::EnableCustomLook(FALSE, 0);
  g_bChinese = 0;
  // Right and bottom edges are exclusive, so this point lies just past the tab control and leaves
  // no control hovered.
  MoveMouse(&host, 600, 320);
}

TEST(Gallery, EnglishScreenshot) {
  InitGuiTests();
  BuildAndShoot(kEn, false, "gallery_en");
}

TEST(Gallery, ChineseScreenshot) {
  InitGuiTests();
  BuildAndShoot(kCn, true, "gallery_cn");
}

}  // namespace
