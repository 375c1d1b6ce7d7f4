// The numeric edit, its spin and its step button in real windows, driven with real input.
#include <gtest/gtest.h>

#include "GuiHarness.h"
#include "model/PrivateMessages.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "framework/TextConv.h"
#include "framework/win/Font.h"
#include "framework/win/TestHooks.h"
#include "model/Conversions.h"
#include "model/Globals.h"
#include "test_skins.h"

namespace {

enum { ID_EDIT = 1001, ID_SPIN = 1002, ID_OTHER = 1003 };

class NumControls : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGuiTests();
    g_bChinese = 0;
    CTestHooks::Reset();
    ASSERT_TRUE(m_Host.Prepare("Numeric controls", 520, 200));
    ASSERT_TRUE(m_Edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 120, 44), &m_Host, ID_EDIT));
    ASSERT_TRUE(m_Spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(121, 20, 139, 44), &m_Host, ID_SPIN));
    ASSERT_TRUE(m_Other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(200, 20, 300, 44), &m_Host, ID_OTHER));
    m_Spin.SetBuddy(&m_Edit);
  }
  void TearDown() override {
    m_Host.Clear();
    CTestHooks::Reset();
    g_bChinese = 0;
  }

  // Sets up the pair as an owner does: type first, then the range through the spin.
  void Configure(int type, int min, int max, int value, double scale = 1, double offset = 0, const char *unit = "") {
    m_Edit.SetScale(scale);
    m_Edit.SetOffset(offset);
    m_Edit.SetDisplayType(type, unit);
    m_Spin.SetRange(min, max);
    m_Spin.SetPos(value);
    PumpOnce();
    m_Host.Clear();
  }

  CString EditText() { return m_Edit.GetWindowText(); }
  void FocusEdit() {
    m_Edit.SetFocus();
    PumpOnce();
  }
  void LeaveEdit() {
    m_Other.SetFocus();
    PumpOnce();
  }
  size_t Commands(int id) { return m_Host.Of(WM_COMMAND, id).size(); }

  CTestHost &m_Host = SharedHost();
  CNumEdit m_Edit;
  CNumSpin m_Spin;
  CNumEdit m_Other;
};

TEST_F(NumControls, OutOfRangeSetValueIsRefusedSilently) {
  Configure(NUMTYPE_INT_CLAMPED, 0, 100, 40);
  m_Edit.SetRange(0, 100);
  EXPECT_EQ("40", EditText());  // the range alone does not rewrite the text
  m_Edit.SetValue(150);
  EXPECT_EQ(0, m_Edit.GetValue());
  EXPECT_EQ("40", EditText());
  m_Edit.SetValue(100);
  EXPECT_EQ("100", EditText());
  EXPECT_TRUE(m_Host.Of(WM_COMMAND).empty());
}

TEST_F(NumControls, TypedFrequencyIsClampedCommittedAndReported) {
  Configure(NUMTYPE_FREQ, 20, 20000, 1000);
  Click(&m_Host, 60, 32);
  ASSERT_EQ(&m_Edit, CWnd::GetFocus());
  EXPECT_EQ(1u, Commands(ID_EDIT));  // the click itself, before the focus moved
  TypeText(L"25000");
  m_Host.Clear();
  LeaveEdit();
  EXPECT_EQ(20000, m_Edit.GetValue());
  EXPECT_EQ("20000Hz", EditText());
  ASSERT_EQ(1u, Commands(ID_EDIT));
  RecordedMsg m = m_Host.Of(WM_COMMAND, ID_EDIT)[0];
  EXPECT_EQ(0, HIWORD(m.wParam));
  EXPECT_EQ(LOWORD(reinterpret_cast<DWORD_PTR>(m_Edit.m_hWnd)), static_cast<DWORD>(m.lParam));
}

TEST_F(NumControls, UntouchedGainEditCommitsNothing) {
  Configure(NUMTYPE_LEVEL, 0, 400, 200, 0.1, 20);
  FocusEdit();
  m_Edit.SetWindowText("junk");  // a program change is not the user's
  LeaveEdit();
  EXPECT_EQ("junk", EditText());
  EXPECT_EQ(0u, Commands(ID_EDIT));
  EXPECT_EQ(200, m_Edit.GetValue());
}

TEST_F(NumControls, GainTypedAndReadOnDemand) {
  Configure(NUMTYPE_LEVEL, 0, 400, 200, 0.1, 20);
  Click(&m_Host, 60, 32);
  TypeText(L"-3.50");
  EXPECT_TRUE(m_Edit.IsModified());
  m_Host.Clear();
  EXPECT_EQ(165, m_Spin.GetPos());  // the owner's reading shows what it stored
  EXPECT_EQ("-3.5", EditText());
  EXPECT_FALSE(m_Edit.IsModified());
  LeaveEdit();  // nothing left to commit: the owner heard nothing it did not ask
  EXPECT_EQ(0u, Commands(ID_EDIT));
}

// A level at -30 dB emptied, or left with a lone sign or words: whichever way the text is
// taken, the field shows -30 dB again and its owner hears nothing, where a 0 would be the top.
TEST_F(NumControls, TextWithNoNumberGivesWayToTheStoredLevel) {
  enum How { kLeave, kRead, kArrow };
  int x = 40;
  for (How how : {kLeave, kRead, kArrow}) {
    for (const char *typed : {"-", "dB", "\b"}) {
      Configure(NUMTYPE_LEVEL_OFF, 0, 600, 300, 0.1, 60);
      x = x == 40 ? 90 : 40;  // no double-click with the click before
      Click(&m_Host, x, 32);
      TypeText(Utf8ToWide(typed).c_str());
      ASSERT_EQ(typed[0] == '\b' ? "" : typed, EditText());
      m_Host.Clear();
      if (how == kLeave) LeaveEdit();
      if (how == kRead) m_Spin.GetPos();  // the owner reads, as on a click in the field
      if (how == kArrow) PressKey(VK_UP);  // a step from the stored level
      const int want = how == kArrow ? 301 : 300;
      EXPECT_EQ(want, m_Edit.GetValue()) << how << " '" << typed << "'";
      EXPECT_EQ(how == kArrow ? "-29.9dB" : "-30.0dB", EditText()) << how << " '" << typed << "'";
      EXPECT_EQ(0u, Commands(ID_EDIT)) << how << " '" << typed << "'";
      EXPECT_EQ(how == kArrow ? 1u : 0u, Commands(ID_SPIN)) << how << " '" << typed << "'";
      LeaveEdit();
    }
  }
}

// A frequency above the range read by its owner: clamped and shown as the commit would, so
// a later Tab or click has nothing left to change.
TEST_F(NumControls, AnOutOfRangeFrequencyReadByTheOwnerIsClampedAndShown) {
  Configure(NUMTYPE_FREQ, 20, 20000, 1000);
  Click(&m_Host, 60, 32);
  TypeText(L"25000");
  EXPECT_EQ(20000, m_Spin.GetPos());
  EXPECT_EQ("20000Hz", EditText());
  m_Host.Clear();
  LeaveEdit();
  EXPECT_EQ(0u, Commands(ID_EDIT));
  EXPECT_EQ(20000, m_Edit.GetValue());
}

TEST_F(NumControls, FirstClickSelectsAllSecondPlacesTheCaret) {
  Configure(NUMTYPE_FREQ, 20, 20000, 1000);
  Click(&m_Host, 30, 32);
  int s = -1, e = -1;
  m_Edit.GetSel(s, e);
  EXPECT_EQ(0, s);
  EXPECT_EQ(6, e);  // "1000Hz"
  Pump(::GetDoubleClickTime() + 100);  // not a double-click
  Click(&m_Host, 30, 32);
  m_Edit.GetSel(s, e);
  EXPECT_EQ(s, e);
  Pump(::GetDoubleClickTime() + 100);  // a minimum: the clicks before must not pair with these
  DoubleClick(&m_Host, 30, 32);
  m_Edit.GetSel(s, e);
  EXPECT_EQ(0, s);
  EXPECT_EQ(6, e);
  // Left (Enter moves on) and clicked again at once: the system reports a double click,
  // which still takes the focus with the whole text selected.
  Pump(::GetDoubleClickTime() + 100);  // a minimum: not paired with the double click
  Click(&m_Host, 30, 32);
  LeaveEdit();
  Click(&m_Host, 30, 32);
  EXPECT_EQ(m_Edit.GetSafeHwnd(), ::GetFocus());
  m_Edit.GetSel(s, e);
  EXPECT_EQ(0, s);
  EXPECT_EQ(6, e);
}

TEST_F(NumControls, DoubleByteCharactersAreDiscarded) {
  Configure(NUMTYPE_INT_CLAMPED, 0, 1000, 0);
  Click(&m_Host, 60, 32);
  TypeText(L"1\x4E2D" L"2");  // 1, a Chinese character, 2
  EXPECT_EQ("12", EditText());
}

TEST_F(NumControls, FocusHighlightsAndLeavingClearsIt) {
  Configure(NUMTYPE_FREQ, 20, 20000, 1000);
  FocusEdit();
  EXPECT_TRUE(m_Edit.GetHighlight());
  PumpOnce();
  EXPECT_EQ(RGB(137, 172, 209), ScreenPixel(&m_Edit, 90, 10));
  LeaveEdit();
  EXPECT_FALSE(m_Edit.GetHighlight());
}

TEST_F(NumControls, ArrowKeysStepAFrequencyAlongTheGrid) {
  Configure(NUMTYPE_FREQ, 20, 20000, 1000);
  FocusEdit();
  m_Host.Clear();
  PressKey(VK_UP);
  EXPECT_EQ(1030, m_Edit.GetValue());
  EXPECT_EQ("1030Hz", EditText());
  EXPECT_EQ(1u, Commands(ID_SPIN));
  m_Spin.SetPos(1000);
  PressKey(VK_DOWN);
  EXPECT_EQ(972, m_Edit.GetValue());
  m_Spin.SetPos(20000);
  PressKey(VK_UP);
  EXPECT_EQ(20000, m_Edit.GetValue());
}

TEST_F(NumControls, ArrowKeysStepRatios) {
  Configure(NUMTYPE_RATIO, 1, 191, 10);
  FocusEdit();
  PressKey(VK_UP);
  EXPECT_EQ("2.0:1", EditText());  // 10 -> 11
  PressKey(VK_UP);
  EXPECT_EQ("2.5:1", EditText());  // 11 -> 16
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  EXPECT_EQ(6, m_Edit.GetValue());  // 16 -> 11 -> 6
  PressKey(VK_DOWN);
  EXPECT_EQ(5, m_Edit.GetValue());
  m_Spin.SetPos(1);
  PressKey(VK_DOWN);
  EXPECT_EQ(1, m_Edit.GetValue());
}

TEST_F(NumControls, DelaySpinStepsWholeCentimetresAndSaysSo) {
  m_Edit.SetDisplayType(NUMTYPE_DELAY_INCH, "");
  m_Spin.SetRange(0, 960);  // the spin takes the delay rule from its buddy here
  m_Edit.SetDisplayType(NUMTYPE_DELAY_CM, "");
  m_Spin.SetPos(0);
  FocusEdit();
  m_Host.Clear();
  PressKey(VK_UP);
  EXPECT_EQ(StepDelayCm(0, 1), m_Edit.GetValue());
  ASSERT_EQ(1u, Commands(ID_SPIN));
  std::vector<RecordedMsg> steps = m_Host.Of(WM_NUMSPIN_DELAYSTEP);
  ASSERT_EQ(1u, steps.size());
  EXPECT_EQ(ID_SPIN, static_cast<int>(steps[0].wParam));
  EXPECT_EQ(1, static_cast<int>(steps[0].lParam));
  // The posted step arrives after the command.
  size_t cmdAt = 0, stepAt = 0;
  for (size_t i = 0; i < m_Host.m_Msgs.size(); ++i) {
    if (m_Host.m_Msgs[i].message == WM_COMMAND) cmdAt = i;
    if (m_Host.m_Msgs[i].message == WM_NUMSPIN_DELAYSTEP) stepAt = i;
  }
  EXPECT_LT(cmdAt, stepAt);
}

TEST_F(NumControls, HeldArrowNotifiesAtMostEvery400Ms) {
  Configure(NUMTYPE_INT_CLAMPED, 0, 1000, 10);
  CRect rc;
  m_Spin.GetWindowRect(&rc);
  m_Host.ScreenToClient(&rc);
  int x = rc.CenterPoint().x, y = rc.top + 4;  // the up arrow
  MoveMouse(&m_Host, x, y);
  const DWORD pressed = ::GetTickCount();
  MouseDown(&m_Host, x, y);
  // Held until the owner has heard twice and the text has run well ahead of it.
  EXPECT_TRUE(PumpUntilHolds("two notices and many more steps", [&] {
    const size_t n = m_Host.Of(WM_COMMAND, ID_SPIN).size();
    return n >= 2 && static_cast<size_t>(m_Edit.GetValue() - 10) > n + 4;
  }));
  MouseUp(&m_Host, x, y);
  const DWORD held = ::GetTickCount() - pressed;
  std::vector<RecordedMsg> cmds = m_Host.Of(WM_COMMAND, ID_SPIN);
  ASSERT_GE(cmds.size(), 2u);
  EXPECT_LE(cmds.size(), held / 400 + 2) << held;
  // The text followed every step, the owner heard of only a few of them.
  EXPECT_GT(static_cast<size_t>(m_Edit.GetValue() - 10), cmds.size() + 2);
  // Timer ticks, not steps: a late tick may come closer to the next, never step-close.
  for (size_t i = 1; i + 1 < cmds.size(); ++i) EXPECT_GE(cmds[i].time - cmds[i - 1].time, 200u);
  EXPECT_TRUE(m_Host.Of(WM_NUMSPIN_DELAYSTEP).empty());

  // At the top of the range a press and release change nothing and say nothing.
  m_Spin.SetPos(1000);
  m_Host.Clear();
  MouseDown(&m_Host, x, y);
  // Held past the notice timer and the arrow's first repeats: a step would have been told.
  EXPECT_TRUE(PumpTicks(m_Spin.m_hWnd, 3));
  MouseUp(&m_Host, x, y);
  EXPECT_EQ(0u, Commands(ID_SPIN));
}

TEST_F(NumControls, OutOfRangeSetPosAsksOnceClampsAndAnswers) {
  Configure(NUMTYPE_INT_CLAMPED, 0, 60, 10);
  CTestHooks::AnswerMessageBox("Data exception", IDYES);
  EXPECT_FALSE(m_Spin.SetPos(99));
  EXPECT_EQ(60, m_Edit.GetValue());
  EXPECT_EQ("60", EditText());
  ASSERT_EQ(1u, CTestHooks::MessageBoxTexts().size());
  EXPECT_EQ(CNumSpin::s_szRangeQuestionEn, CTestHooks::MessageBoxTexts()[0]);
  CTestHooks::Reset();
  CTestHooks::AnswerMessageBox("Data exception", IDNO);
  EXPECT_TRUE(m_Spin.SetPos(-5));
  EXPECT_EQ(0, m_Edit.GetValue());
  EXPECT_TRUE(m_Spin.SetPos(30));
  EXPECT_EQ(1u, CTestHooks::MessageBoxTexts().size());
  g_bChinese = 1;
  CTestHooks::Reset();
  CTestHooks::AnswerMessageBox("\xE6\x95\xB0\xE6\x8D\xAE", IDYES);
  EXPECT_FALSE(m_Spin.SetPos(61));
  ASSERT_EQ(1u, CTestHooks::MessageBoxTexts().size());
  EXPECT_EQ(CNumSpin::s_szRangeQuestionCn, CTestHooks::MessageBoxTexts()[0]);
}

// The frequencies take the number they show even untouched; a code that changes so is told.
TEST_F(NumControls, UnmodifiedFrequencyStoresTheNumberItShowsAndTells) {
  Configure(NUMTYPE_FREQ, 20, 20000, 1000);
  m_Edit.SetWindowText("1500Hz");  // a program change: not the user's typing
  FocusEdit();
  LeaveEdit();
  EXPECT_EQ(1500, m_Edit.GetValue());
  EXPECT_EQ(1u, Commands(ID_EDIT));
  EXPECT_EQ("1500Hz", EditText());
  m_Host.Clear();
  FocusEdit();
  LeaveEdit();
  EXPECT_EQ(0u, Commands(ID_EDIT));
}

TEST_F(NumControls, LinkedSliderFollowsTheFocus) {
  CBitmapSlider slider;
  ASSERT_TRUE(CreateBound(slider, "STATIC", "", WS_VISIBLE, CRect(20, 60, 44, 180), &m_Host, 1004));
  m_Edit.SetLinkedSlider(&slider);
  Configure(NUMTYPE_LEVEL, 0, 400, 200, 0.1, 20);
  FocusEdit();
  EXPECT_TRUE(slider.IsActive());
  LeaveEdit();
  EXPECT_FALSE(slider.IsActive());
  m_Edit.SetLinkedSlider(nullptr);
}

TEST_F(NumControls, StepByClampsAndTells) {
  Configure(NUMTYPE_INT_CLAMPED, 0, 60, 58);
  m_Edit.StepBy(5);
  EXPECT_EQ(60, m_Edit.GetValue());
  EXPECT_EQ("60", EditText());
  EXPECT_EQ(1u, Commands(ID_EDIT));
  m_Edit.StepBy(-100);
  EXPECT_EQ(0, m_Edit.GetValue());
}

TEST_F(NumControls, DelayValueCommitsTypedMillisecondsOnDemand) {
  Configure(NUMTYPE_DELAY_MS, 0, 960, 0, 0, 0, "");
  Click(&m_Host, 60, 32);
  TypeText(L"0.104");
  m_Host.Clear();
  EXPECT_EQ(5, m_Edit.GetDelayValue());  // 4.992 steps: the nearest, as every path reads it
  EXPECT_EQ("0.104", EditText());
  EXPECT_EQ(1u, Commands(ID_EDIT));
  // The level types have no such commit.
  Configure(NUMTYPE_LEVEL, 0, 400, 200, 0.1, 20);
  FocusEdit();
  TypeText(L"5");
  EXPECT_EQ(200, m_Edit.GetDelayValue());
}

TEST_F(NumControls, ShowWindowKeepsItsOwnVisibility) {
  EXPECT_TRUE(m_Edit.ShowWindow(SW_SHOWNA));
  m_Edit.ShowWindow(SW_HIDE);
  EXPECT_FALSE(m_Edit.IsWindowVisible());
  EXPECT_FALSE(m_Edit.ShowWindow(SW_SHOWNA));
  m_Edit.ShowWindow(SW_SHOW);
  EXPECT_TRUE(m_Edit.IsWindowVisible());
}

TEST_F(NumControls, LanguageSwitchSwapsTheOffWord) {
  Configure(NUMTYPE_LEVEL_OFF, 0, 720, 0, 0.1, 60);
  EXPECT_EQ("OFF", EditText());
  g_bChinese = 1;
  m_Edit.UpdateLanguage();
  EXPECT_EQ("\xE5\x85\xB3\xE9\x97\xAD", EditText());
  g_bChinese = 0;
  m_Edit.UpdateLanguage();
  EXPECT_EQ("OFF", EditText());
}

TEST_F(NumControls, ReadOnlyEditShowsItsStepButtonWhichStepsTheSpin) {
  Configure(NUMTYPE_INT_CLAMPED, 0, 100, 50);
  m_Edit.CreateStepButton(1010);
  m_Edit.SetStepSpin(0, &m_Spin);
  m_Spin.SetPos(50);  // owners set codes after the set-up; the button copies the text
  CSpinBtn *pBtn = m_Edit.GetStepButton();
  ASSERT_NE(nullptr, pBtn);
  pBtn->SetBitmaps(IDB_TEST_SPIN_0, IDB_TEST_SPIN_1, IDB_TEST_SPIN_2, IDB_TEST_SPIN_3);
  EXPECT_FALSE(pBtn->IsWindowVisible());
  m_Edit.SetReadOnly(TRUE);
  PumpOnce();
  EXPECT_TRUE(pBtn->IsWindowVisible());
  EXPECT_EQ(EditText(), pBtn->GetWindowText());
  m_Spin.SetPos(51);
  EXPECT_EQ("51", pBtn->GetWindowText());

  // The button sits over the edit: clicks land on it.
  CRect right = pBtn->GetRightZone();
  CPoint p = right.CenterPoint();
  pBtn->ClientToScreen(&p);
  m_Host.ScreenToClient(&p);
  MoveMouse(&m_Host, p.x, p.y);
  MouseDown(&m_Host, p.x, p.y);
  MouseUp(&m_Host, p.x, p.y);
  EXPECT_TRUE(PumpUntilHolds("the step button active", [&] { return pBtn->IsActive() != FALSE; }));
  EXPECT_TRUE(pBtn->IsActive());  // the edit took the focus and activated its button
  MoveMouse(&m_Host, p.x - 1, p.y);
  EXPECT_TRUE(PumpUntilHolds("the right zone hot", [&] { return pBtn->GetState() == 3; }));
  EXPECT_EQ(3, pBtn->GetState());
  m_Host.Clear();
  DoubleClick(&m_Host, p.x, p.y);
  EXPECT_TRUE(PumpUntilHolds("the double click's steps told",
                             [&] { return m_Edit.GetValue() >= 52 && Commands(ID_SPIN) >= 1; }));
  EXPECT_GE(m_Edit.GetValue(), 52);
  EXPECT_GE(Commands(ID_SPIN), 1u);

  // Held over the right zone after resting there: steps every 100 ms.
  int before = m_Edit.GetValue();
  Pump(::GetDoubleClickTime() + 100);  // a minimum: this press must not pair with the double click
  MouseDown(&m_Host, p.x, p.y);
  MoveMouse(&m_Host, p.x + 1, p.y);
  EXPECT_TRUE(PumpUntilHolds("three steps while held", [&] { return m_Edit.GetValue() >= before + 3; }));
  MouseUp(&m_Host, p.x + 1, p.y);
  EXPECT_GE(m_Edit.GetValue(), before + 3);
  SaveScreenshot(&m_Host, "numedit_step_button");
}

// A panel of the display types the pages use, in both languages, for the eye.
class NumPanel : public ::testing::Test {
 protected:
  struct Row {
    int type;
    int min, max, value;
    double scale, offset;
    const char *unit;
  };
  void Build() {
    static const Row rows[] = {
        {NUMTYPE_DELAY_MS, 0, 960, 480, 0, 0, "ms"},     {NUMTYPE_DELAY_CM, 0, 960, 480, 0, 0, "cm"},
        {NUMTYPE_DELAY_INCH, 0, 960, 960, 0, 0, "in"},   {NUMTYPE_FREQ, 20, 20000, 1000, 0, 0, ""},
        {NUMTYPE_LEVEL, 0, 400, 165, 0.1, 20, ""},       {NUMTYPE_Q, 0, 295, 42, 0, 0, ""},
        {NUMTYPE_LEVEL_OFF, 0, 720, 0, 0.1, 60, ""},     {NUMTYPE_LEVEL_OFF, 0, 720, 540, 0.1, 60, ""},
        {NUMTYPE_LEVEL_DBU, 0, 400, 250, 0.1, 30, ""},   {NUMTYPE_LEVEL_DB_OFF, 0, 60, 0, 1, 60, ""},
        {NUMTYPE_TIME_MS, 0, 100, 6, 0, 0, "ms"},        {NUMTYPE_INT_CLAMPED, 0, 60, 30, 1, 0, ""},
        {NUMTYPE_PHASE, 20, 200, 65, 1, 20, ""},         {NUMTYPE_RATIO, 1, 191, 15, 0, 0, ""},
        {NUMTYPE_LEVEL_INV, 0, 120, 10, 1, 120, "dB"},   {NUMTYPE_BALANCE, 0, 200, 80, 0, 0, ""},
    };
    ASSERT_TRUE(m_Host.Prepare("Numeric display types", 560, 300));
    m_Font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    int i = 0;
    for (const Row &r : rows) {
      int x = 20 + (i % 4) * 135, y = 20 + (i / 4) * 60;
      auto &edit = m_Edits[i];
      auto &spin = m_Spins[i];
      edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(x, y, x + 100, y + 24), &m_Host, 2000 + i);
      spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(x + 101, y, x + 117, y + 24), &m_Host, 2100 + i);
      spin.SetBuddy(&edit);
      edit.SetFont(&m_Font);
      edit.SetScale(r.scale);
      edit.SetOffset(r.offset);
      edit.SetDisplayType(r.type, r.unit);
      spin.SetRange(r.min, r.max);
      spin.SetPos(r.value);
      ++i;
    }
    m_Edits[3].SetFocus();  // one highlighted
  }
  void TearDown() override { g_bChinese = 0; }
  CTestHost &m_Host = SharedHost();
  CFont m_Font;
  CNumEdit m_Edits[16];
  CNumSpin m_Spins[16];
};

TEST_F(NumPanel, EnglishAndChineseScreenshots) {
  InitGuiTests();
  g_bChinese = 0;
  Build();
  EXPECT_EQ("10.000MS", m_Edits[0].GetWindowText());
  EXPECT_EQ("OFF", m_Edits[6].GetWindowText());
  EXPECT_TRUE(SaveScreenshot(&m_Host, "numedit_types_en"));
  g_bChinese = 1;
  for (CNumEdit &e : m_Edits) e.UpdateLanguage();
  EXPECT_EQ("10.000\xE6\xAF\xAB\xE7\xA7\x92", m_Edits[0].GetWindowText());
  EXPECT_EQ("\xE5\x85\xB3\xE9\x97\xAD", m_Edits[6].GetWindowText());
  EXPECT_TRUE(SaveScreenshot(&m_Host, "numedit_types_cn"));
}

}  // namespace
