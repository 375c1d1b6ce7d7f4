// The output strips, the output page's per-output controls and the view's handlers of
// what they report, in the main view against the simulator over loopback: the view is
// built as at start-up, connects and reads the simulator's data; the strips and the page
// are driven with real input where a user has it, and with the messages they post where
// the control is hidden. The simulator's frame log shows what went out.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DisplayDlg.h"
#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "app/ShellResources.h"
#include "framework/win/TestHooks.h"
#include "link/LinkGlobals.h"
#include "link/win/Ping_Net_Thread.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "tests/controls/Screenshot.h"
#include "tests/controls/XServer.h"
#include "tests/app/ViewDriver.h"
#include "res/resource.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/SpeakerAssign.h"
#include "model/SpeakerGroups.h"
#include "model/PrivateMessages.h"
#include "pages/input/MixSources.h"
#include "pages/output/OutputLinkGlobals.h"
#include "pages/output/OutputPageTexts.h"
#include "tests/pages/OutputViewFixture.h"

CMVR512App theApp;

namespace {

std::string Text(CWnd &wnd) {
  CString s = wnd.GetWindowText();
  return std::string(s.GetString());
}

class OutputStripsTest : public OutputViewFixture {
protected:
  OutputStripsTest() : OutputViewFixture("TK57EditorStripsTest") {}

  void SetUp() override {
    OutputViewFixture::SetUp();
    if (m_pBoxes)
      m_pBoxes->LeaveAlone(IDC_JODE_OPERABLE);  // the channel link dialog has drivers of its own
  }

  // Each speaker caption's line, centred in its button as the button draws it, keeps 2
  // pixels between itself and the face's edges: Chinese glyphs reach the line's bottom.
  void ExpectCaptionRoom(const char *pszLanguage) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      CBitButton &b = m_pView->m_OutStrips[i].m_btnSpeaker;
      RECT rc;
      ::GetClientRect(b.GetSafeHwnd(), &rc);
      HDC hdc = ::GetDC(b.GetSafeHwnd());
      HGDIOBJ hOld = ::SelectObject(hdc, g_fontArial14.GetSafeHandle());
      const std::wstring text = Utf8ToWide(b.GetWindowText());
      SIZE extent = {};
      ::GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
      ::SelectObject(hdc, hOld);
      ::ReleaseDC(b.GetSafeHwnd(), hdc);
      const int nTop = (rc.bottom - extent.cy) / 2;  // DT_VCENTER
      const int nRoomBelow = (rc.bottom - 1) - (nTop + extent.cy);  // rows between the line and the bottom edge
      const int nRoomAbove = nTop - 1;
      if (i == 0)
        printf("%s: speaker caption line %ld px high in a face %ld x %ld: %d px above, %d px below\n", pszLanguage,
               extent.cy, rc.right, rc.bottom, nRoomAbove, nRoomBelow);
      EXPECT_GE(nRoomBelow, 2) << pszLanguage << " strip " << i << " \"" << Text(b) << "\"";
      EXPECT_GE(nRoomAbove, 2) << pszLanguage << " strip " << i;
      EXPECT_LE(extent.cx, rc.right - 4) << pszLanguage << " strip " << i << " \"" << Text(b) << "\"";
    }
  }
};

// The outputs edited together with output n, as the link groups say.
std::vector<int> LinkedWith(int n) {
  std::vector<int> v;
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    if (g_nOutLinkGroup[i] == g_nOutLinkGroup[n])
      v.push_back(i);
  return v;
}

// Every output of a group is linked with the group and with nothing else; every other
// output is on its own.
void ExpectGroups(const std::vector<std::vector<int>> &groups, const char *pszWhen) {
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    std::vector<int> want = {i};
    for (const std::vector<int> &g : groups)
      if (std::find(g.begin(), g.end(), i) != g.end())
        want = g;
    EXPECT_EQ(want, LinkedWith(i)) << pszWhen << ": output " << i;
  }
}

// On a thread of its own: in the channel link dialog, picks the operable rows, moves them
// into the new group with ">>" and confirms, through the dialog's own controls. A dialog
// it could not finish is cancelled, so that a lost step fails the test instead of hanging it.
// OK comes as a sent message, so the UI thread takes the dialog's posted notice while the
// dialog's loop still runs: the page must find the new masks by then.
class LinkDialogDriver {
public:
  LinkDialogDriver(DWORD dwUi, std::vector<int> rows) : m_dwUi(dwUi), m_rows(std::move(rows)), m_thread([this] { Run(); }) {}
  ~LinkDialogDriver() { m_thread.join(); }
  bool Confirmed() const { return m_bConfirmed; }
  // What the dialog showed when it was not confirmed, for the failure's message.
  std::string Seen() const { return m_strSeen; }

private:
  static BOOL CALLBACK Match(HWND h, LPARAM lp) {
    if (IsWindowVisible(h) && GetDlgItem(h, 2832) && GetDlgItem(h, 2833)) {
      *reinterpret_cast<HWND *>(lp) = h;
      return FALSE;
    }
    return TRUE;
  }
  HWND Find() {
    HWND h = nullptr;
    for (int i = 0; i < 3000 && !h; ++i) {  // up to 30 s on a busy machine
      EnumThreadWindows(m_dwUi, &LinkDialogDriver::Match, reinterpret_cast<LPARAM>(&h));
      if (!h)
        Sleep(10);
    }
    return h;
  }
  // The button's click report, as the button sends it to the dialog.
  static void Press(HWND h, int nId) {
    SendMessageW(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, nId)));
  }
  void Run() {
    HWND h = Find();
    if (!h) {
      m_strSeen = "no dialog within 30 s";
      return;
    }
    HWND hList = GetDlgItem(h, 2832);
    for (int i = 0; i < 3000 && SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0) == 0; ++i)
      Sleep(10);
    for (int r : m_rows) {
      LVITEMW item = {};
      item.stateMask = LVIS_SELECTED;
      item.state = LVIS_SELECTED;
      SendMessageW(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
    }
    NMHDR click = {hList, 2832, static_cast<UINT>(NM_CLICK)};
    SendMessageW(h, WM_NOTIFY, 2832, reinterpret_cast<LPARAM>(&click));
    Press(h, 2819);  // ">>"
    const LRESULT nRelated = SendMessageW(GetDlgItem(h, 2833), LVM_GETITEMCOUNT, 0, 0);
    if (nRelated == static_cast<LRESULT>(m_rows.size() + 1)) {
      m_bConfirmed = true;
      Press(h, IDOK);
    } else {
      m_strSeen = "after \">>\": " + std::to_string(SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0)) + " operable rows, " +
                  std::to_string(SendMessageW(hList, LVM_GETSELECTEDCOUNT, 0, 0)) + " selected, " +
                  std::to_string(nRelated) + " related";
    }
    for (int i = 0; i < 500 && IsWindow(h) && IsWindowVisible(h); ++i)
      Sleep(10);
    if (IsWindow(h) && IsWindowVisible(h))
      PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
  }

  DWORD m_dwUi;
  std::vector<int> m_rows;
  std::atomic<bool> m_bConfirmed{false};
  std::string m_strSeen;  // written before the thread ends, read after the join
  std::thread m_thread;
};

std::string SpeakerCaption(int nCode) { return std::string(LoadResourceString(GetSpeakerCaptionId(nCode)).GetString()); }

int Count(const std::vector<std::string> &keys, const std::string &k) {
  return static_cast<int>(std::count(keys.begin(), keys.end(), k));
}

std::string OutKey(int nOut, int nItem) {
  char sz[32];
  snprintf(sz, sizeof(sz), "A1 00 04 %02X %02X", nOut, nItem);
  return sz;
}

const int kItemOn = 0x1F;     // item 31: on, phase, level, delay
const int kItemLimit = 0x23;  // item 35: the limiter words and the link-group byte

}  // namespace

TEST_F(OutputStripsTest, TwelveStripsShowTheirOutputsAndSelectByTitleAndPosition) {
  COutputDlg &page = Page();
  for (int lang = 0; lang < 2; ++lang) {
    for (int i = 0; i < 12; ++i) {
      COutRoute_Dlg &s = m_pView->m_OutStrips[i];
      ASSERT_TRUE(s.IsWindowVisible()) << i;
      EXPECT_EQ(SpeakerCaption(g_SpeakerAssign.bySlotCode[i]), Text(s.m_btnSpeaker)) << i;
      EXPECT_EQ(i == g_nCurOut, s.GetTitleCheck() != 0) << i;
      CRect rc;
      s.GetWindowRect(&rc);
      EXPECT_EQ(103, rc.Width());
    }
    ExpectCaptionRoom(lang ? "Chinese" : "English");
    SaveShot(lang ? "output_strips_cn.png" : "output_strips_en.png");
    if (!lang) {
      m_pView->ToggleLanguage(TRUE);
      Pump(100);
    }
  }
  m_pView->ToggleLanguage(TRUE);
  Pump(100);

  // The title of strip 6 makes output 6 current: the page, the titles and the frame follow.
  Click(m_pView->m_OutStrips[6].m_btnTitle);
  EXPECT_TRUE(WaitFor([] { return g_nCurOut == 6; }, 30000, "output 6 current"));
  EXPECT_EQ("CH7", Text(page.m_Title));
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(i == 6, m_pView->m_OutStrips[i].GetTitleCheck() != 0) << i;
  const int k6 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[6], FALSE);
  EXPECT_TRUE(page.m_SpeakerBtn[k6].GetCheck());
  // The green frame is drawn around the current strip only.
  EXPECT_EQ(RGB(14, 181, 42), ScreenPixel(m_pView->m_OutStrips[6], 0, 40));
  EXPECT_NE(RGB(14, 181, 42), ScreenPixel(m_pView->m_OutStrips[5], 0, 40));

  // A position button on the page makes the output that holds its code current.
  const int k3 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[3], FALSE);
  ASSERT_TRUE(page.m_SpeakerBtn[k3].IsWindowVisible());
  Click(page.m_SpeakerBtn[k3]);
  EXPECT_EQ(3, g_nCurOut);
  EXPECT_TRUE(m_pView->m_OutStrips[3].GetTitleCheck());
  EXPECT_FALSE(m_pView->m_OutStrips[6].GetTitleCheck());
  EXPECT_FALSE(page.m_SpeakerBtn[k6].GetCheck());
  EXPECT_TRUE(page.m_SpeakerBtn[k3].GetCheck());

  // On/off of a strip: item 31 of that output with the output off, then on again.
  const size_t nMark = Mark();
  Click(m_pView->m_OutStrips[9].m_btnOn);
  EXPECT_EQ(0, Out(9)->GetOn());
  EXPECT_FALSE(m_pView->m_OutStrips[9].GetOutputOn());
  ASSERT_TRUE(WaitQuiet());
  Click(m_pView->m_OutStrips[9].m_btnOn);
  EXPECT_EQ(1, Out(9)->GetOn());
  ASSERT_TRUE(WaitQuiet());
  const std::vector<std::string> keys = KeysSince(nMark);
  EXPECT_EQ(2, Count(keys, OutKey(9, kItemOn)));
  ExpectImagesEqual();
}

// Counts the paints this thread takes from its queue for the twelve strips themselves.
class StripPaintCounter {
public:
  explicit StripPaintCounter(CMVR512View *pView) {
    for (COutRoute_Dlg &s : pView->m_OutStrips)
      s_strips.push_back(s.GetSafeHwnd());
    s_nPaints = 0;
    m_hHook = SetWindowsHookExW(WH_GETMESSAGE, &Taken, nullptr, GetCurrentThreadId());
  }
  ~StripPaintCounter() {
    UnhookWindowsHookEx(m_hHook);
    s_strips.clear();
  }
  int Count() const { return s_nPaints; }

private:
  static LRESULT CALLBACK Taken(int nCode, WPARAM wParam, LPARAM lParam) {
    const MSG *pMsg = reinterpret_cast<const MSG *>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && pMsg->message == WM_PAINT &&
        std::find(s_strips.begin(), s_strips.end(), pMsg->hwnd) != s_strips.end())
      ++s_nPaints;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
  }
  static std::vector<HWND> s_strips;
  static int s_nPaints;
  HHOOK m_hHook;
};
std::vector<HWND> StripPaintCounter::s_strips;
int StripPaintCounter::s_nPaints = 0;

// A read of the data the strips already show leaves them as they are: each strip was
// painted whole, with its ten buttons, at every read and at both routing replies.
TEST_F(OutputStripsTest, AReadOfTheDataShownPaintsTheStripsNoMore) {
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  StripPaintCounter paints(m_pView);
  ClickConnect();
  ASSERT_TRUE(WaitOnline());
  Pump(100);
  EXPECT_LT(paints.Count(), STRIP_COUNT) << "strip paints in a read of the same data";
}

// Stray messages with indices out of range change nothing and crash nothing.
TEST_F(OutputStripsTest, TheViewRefusesOutputsAndCodesOutOfRange) {
  const int nCur = g_nCurOut;
  SPEAKER_ASSIGN before = g_SpeakerAssign;
  const short nLevel = Out(0)->GetLevel();
  HWND hView = m_pView->GetSafeHwnd();
  const struct {
    UINT nMsg;
    WPARAM w;
    LPARAM l;
  } stray[] = {
      {WM_SELECT_CHANNEL, 12, 0},       {WM_SELECT_CHANNEL, static_cast<WPARAM>(-1), 0},
      {WM_ASSIGN_SPEAKER, 40, 3},       {WM_ASSIGN_SPEAKER, 2, 25},
      {WM_ASSIGN_SPEAKER, 2, -1},       {WM_OUTPUT_LEVEL_CHANGED, 99, 300},
      {WM_OUTPUT_DELAY_CHANGED, 12, 5}, {WM_STRIP_ON_CHANGED, 1000, 0},
      {WM_STRIP_MIX1 + 2, 13, 1},       {WM_APPLY_DEFAULT_MIX, 12, 0},
      {WM_OUTPUT_PHASE_CHANGED, static_cast<WPARAM>(-5), 1},
  };
  for (const auto &m : stray)
    ::PostMessageW(hView, m.nMsg, m.w, m.l);
  ::PostMessageW(Page().GetSafeHwnd(), WM_PASTE_CHANNEL, 0, 30);
  ::PostMessageW(Page().GetSafeHwnd(), WM_LINK_GROUPS_CHANGED, 77, 0);
  for (WPARAM e : {WPARAM(33), WPARAM(40), static_cast<WPARAM>(-2)})
    ::PostMessageW(Page().GetSafeHwnd(), WM_EQGRAPH_CHANGE, e, 0);
  Pump(300);
  EXPECT_EQ(nCur, g_nCurOut);
  EXPECT_EQ(0, memcmp(&before, &g_SpeakerAssign, sizeof(before)));
  EXPECT_EQ(nLevel, Out(0)->GetLevel());
  EXPECT_TRUE(::IsWindow(hView));
}

// The popup offers what the output could take if it held no code; a choice is assigned
// by the view and reaches the processor with items 6 and 7 and the output's filters.
TEST_F(OutputStripsTest, SpeakerPopupStatesAndAnAssignmentAtTheDevice) {
  COutRoute_Dlg &s2 = m_pView->m_OutStrips[2];  // front left midrange (2)
  const std::vector<int> kDefaultCodes = {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24};
  ASSERT_EQ(kDefaultCodes, std::vector<int>(g_SpeakerAssign.bySlotCode, g_SpeakerAssign.bySlotCode + KTV_OUT_COUNT));
  CMenu *pPopup = g_menuSpeaker.GetSubMenu(0);
  ASSERT_NE(nullptr, pPopup);
  auto state = [&](CMenu *pMenu, int nPos) {
    return pMenu->GetMenuState(static_cast<UINT>(nPos), MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED);
  };
  // The popup of a strip: its own code checked, codes the other outputs hold checked and
  // grey, the free ones plain, the rest grey; "NULL" always plain.
  auto expectPopup = [&](COutRoute_Dlg &strip, int nOwn, const std::vector<int> &free) {
    const SPEAKER_ASSIGN before = g_SpeakerAssign;
    strip.PrepareSpeakerMenu(pPopup);
    EXPECT_EQ(0, memcmp(&before, &g_SpeakerAssign, sizeof(before))) << "the shared table is put back";
    EXPECT_EQ(0u, state(pPopup, 0)) << "NULL";
    for (int code = 1; code <= 24; ++code) {
      const bool bHeld = std::count(kDefaultCodes.begin(), kDefaultCodes.end(), code) != 0;
      const UINT want = code == nOwn ? MF_CHECKED
                        : bHeld      ? (MF_CHECKED | MF_GRAYED)
                        : std::count(free.begin(), free.end(), code) ? 0u
                                                                     : MF_GRAYED;
      const int top = code <= 12 ? 1 : code <= 18 ? 2 : code <= 21 ? 3 : 4;
      CMenu *pMenu = pPopup->GetSubMenu(top);
      int pos = 0;
      if (top <= 2) {
        const int first = top == 1 ? (code <= 6 ? 1 : 7) : (code <= 15 ? 13 : 16);
        pMenu = pMenu->GetSubMenu(top == 1 ? (code <= 6 ? 0 : 1) : (code <= 15 ? 0 : 1));
        pos = code - first;
      } else {
        pos = code - (top == 3 ? 19 : 22);
      }
      EXPECT_EQ(want, state(pMenu, pos)) << "the popup of the output holding " << nOwn << ", code " << code;
    }
  };
  // Every part of both front sides is taken: nothing is free for the midrange but itself.
  expectPopup(s2, 2, {});
  // The mono subwoofer leaves both side subwoofers free.
  expectPopup(m_pView->m_OutStrips[11], 24, {22, 23});

  // Choosing its own code posts nothing; choosing another, front left full range (6),
  // assigns it.
  const size_t nMark = Mark();
  s2.SendMessage(WM_COMMAND, 4102, 0);
  Pump(100);
  EXPECT_EQ(2, g_SpeakerAssign.bySlotCode[2]);
  s2.SendMessage(WM_COMMAND, 4106, 0);
  EXPECT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[2] == 6; }, 30000, "the code assigned"));
  EXPECT_EQ(6, g_SysBlock.system_spk_type[2]);
  EXPECT_EQ(SpeakerCaption(6), Text(s2.m_btnSpeaker));
  EXPECT_EQ(0, g_nScanOrder);
  EXPECT_TRUE(Page().m_SpeakerBtn[COutputDlg::SpeakerPosition(6, FALSE)].IsWindowVisible());
  EXPECT_FALSE(Page().m_SpeakerBtn[COutputDlg::SpeakerPosition(2, FALSE)].IsWindowVisible());
  ASSERT_TRUE(WaitQuiet());
  std::vector<std::string> keys = KeysSince(nMark);
  const auto at = [&](const std::string &k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
  EXPECT_LT(at("A1 00 09 06 00"), at("A1 00 09 07 00"));
  EXPECT_LT(at("A1 00 09 07 00"), static_cast<long>(keys.size()));
  m_Server.WithDevice([&](CSimDevice &d) { EXPECT_EQ(6, reinterpret_cast<SYSTEM_BLOCK *>(d.System())->system_spk_type[2]); });

  // "NULL" releases the code: the mix rows go before the filters from now on.
  s2.SendMessage(WM_COMMAND, 4100, 0);
  EXPECT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[2] == 0; }, 30000, "the code released"));
  EXPECT_EQ(1, g_nScanOrder);
  EXPECT_EQ(SpeakerCaption(0), Text(s2.m_btnSpeaker));
  ASSERT_TRUE(WaitQuiet());
}

// Output 3 comes from the processor without a speaker code and with a delay of 5 ms.
class OutputStripsUncodedTest : public OutputStripsTest {
protected:
  void SeedDevice() override {
    OutputStripsTest::SeedDevice();
    DEVICE_IMAGE *pCur = reinterpret_cast<DEVICE_IMAGE *>(m_Device.Image(0));
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      pCur->out[i].wDelay = static_cast<WORD>(48 + 10 * i);
    pCur->out[2].wDelay = 240;
    reinterpret_cast<SYSTEM_BLOCK *>(m_Device.System())->system_spk_type[2] = 0;
  }
};

// A speaker assignment shows the position field of the new code with its output's delay,
// and a delay typed into it moves the linked outputs by what the user changed there.
TEST_F(OutputStripsUncodedTest, AFieldShownByAnAssignmentShowsItsOutputsDelay) {
  COutputDlg &page = Page();
  ASSERT_EQ(0, g_SpeakerAssign.bySlotCode[2]);
  ASSERT_EQ(240, Out(2)->GetDelay());
  ASSERT_TRUE(page.m_AllLinkBtn.IsWindowVisible());
  Click(page.m_AllLinkBtn);
  ASSERT_TRUE(WaitFor([] { return g_nDelayLinkMode == 2; }, 30000, "the all-speaker link on"));
  Click(m_pView->m_OutStrips[2].m_btnTitle);
  ASSERT_EQ(2, g_nCurOut);
  // The free front left full range (6) from output 3's speaker popup.
  m_pView->m_OutStrips[2].SendMessage(WM_COMMAND, 4106, 0);
  ASSERT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[2] == 6; }, 30000, "the code assigned"));
  const int k6 = COutputDlg::SpeakerPosition(6, FALSE);
  ASSERT_TRUE(page.m_SpeakerDelayEdit[k6].IsWindowVisible());
  EXPECT_EQ(240, page.m_SpeakerDelayEdit[k6].GetValue());
  EXPECT_EQ("5.000", Text(page.m_SpeakerDelayEdit[k6]));  // ms with three decimals
  ASSERT_TRUE(WaitQuiet());

  // 1 ms more: output 3 takes 6 ms and every other output up to code 21 moves by 48 steps.
  short before[12];
  for (int i = 0; i < 12; ++i)
    before[i] = Out(i)->GetDelay();
  Type(page.m_SpeakerDelayEdit[k6], "6");
  EXPECT_EQ(288, Out(2)->GetDelay());
  for (int i = 0; i < 12; ++i) {
    if (i == 2)
      continue;
    const int want = g_SpeakerAssign.bySlotCode[i] >= 22 ? before[i] : std::min(960, before[i] + 48);
    EXPECT_EQ(want, Out(i)->GetDelay()) << "output " << i;
  }
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
  Click(page.m_AllLinkBtn);
  Pump(200);
}

// Typed position delays move the outputs of the delay link by the same number of steps,
// clamped; the view's delay and level reports move the link group.
TEST_F(OutputStripsTest, DelayLinkModesThroughThePositionFieldsAndTheViewsSteps) {
  COutputDlg &page = Page();
  // Outputs 0 (FL woofer) and 4 (FL tweeter) form a delay pair group; 11 is the subwoofer.
  for (int i = 0; i < 12; ++i) {
    g_nDelayLink[i] = i;
    Out(i)->SetDelay(static_cast<short>(100 + 10 * i));
  }
  g_nDelayLink[4] = 0;
  Out(5)->SetDelay(950);
  g_nCurOut = 0;
  page.RefreshPage();
  const int k0 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[0], FALSE);
  struct Case {
    int nMode;
    const char *pszTyped;  // ms
    std::vector<int> moved;
  } cases[] = {
      {0, "5", {}},
      {1, "4", {4}},
      {2, "6", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const Case &c : cases) {
    g_nDelayLinkMode = c.nMode;
    short before[12];
    for (int i = 0; i < 12; ++i)
      before[i] = Out(i)->GetDelay();
    Pump(600);  // a click on the same field soon after would be a double click
    Type(page.m_SpeakerDelayEdit[k0], c.pszTyped);
    const int d = Out(0)->GetDelay() - before[0];
    ASSERT_NE(0, d) << "mode " << c.nMode;
    EXPECT_EQ(atoi(c.pszTyped) * 48, Out(0)->GetDelay()) << "mode " << c.nMode;
    for (int i = 1; i < 12; ++i) {
      const bool bMoved = std::find(c.moved.begin(), c.moved.end(), i) != c.moved.end();
      const int want = bMoved ? std::min(960, std::max(0, before[i] + d)) : before[i];
      EXPECT_EQ(want, Out(i)->GetDelay()) << "mode " << c.nMode << " output " << i;
    }
  }
  EXPECT_EQ(960, Out(5)->GetDelay()) << "clamped";
  // Mode 2 with the subwoofer current: only the subwoofer moves.
  g_nDelayLinkMode = 2;
  short before[12];
  for (int i = 0; i < 12; ++i)
    before[i] = Out(i)->GetDelay();
  const int k11 = COutputDlg::SpeakerPosition(24, FALSE);
  Type(page.m_SpeakerDelayEdit[k11], "3");
  EXPECT_EQ(11, g_nCurOut);
  EXPECT_EQ(144, Out(11)->GetDelay());
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(before[i], Out(i)->GetDelay()) << i;
  EXPECT_EQ(1, Edited(11));

  // The view's delay step: a report for output 0 moves the others by the difference from
  // what the page showed, by the mode.
  struct Step {
    int nMode;
    int nDelay;
    std::vector<int> moved;
  } steps[] = {{0, 300, {}}, {1, 350, {4}}, {2, 400, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  for (const Step &st : steps) {
    g_nDelayLinkMode = st.nMode;
    for (int i = 0; i < 12; ++i)
      before[i] = Out(i)->GetDelay();
    const int d = st.nDelay - page.m_PageStrips[0].m_nLastDelay;
    m_pView->PostMessage(WM_OUTPUT_DELAY_CHANGED, 0, st.nDelay);
    Pump(60);
    EXPECT_EQ(st.nDelay, Out(0)->GetDelay());
    for (int i = 1; i < 12; ++i) {
      const bool bMoved = std::find(st.moved.begin(), st.moved.end(), i) != st.moved.end();
      EXPECT_EQ(bMoved ? std::min(960, std::max(0, before[i] + d)) : before[i], Out(i)->GetDelay())
          << "mode " << st.nMode << " output " << i;
    }
  }
  g_nDelayLinkMode = 0;
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// The fault of the old handler: the click on the position button reloaded the page and
// put the stored delay back into the field before the typed value was read.
TEST_F(OutputStripsTest, ADelayTypedForAnotherOutputIsKept) {
  COutputDlg &page = Page();
  g_nCurOut = 0;
  page.RefreshPage();
  const int k7 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[7], FALSE);
  Click(page.m_LevelEdit);  // the window is active and a field has the focus
  page.m_SpeakerDelayEdit[k7].SetFocus();
  Pump(50);
  page.m_SpeakerDelayEdit[k7].SetSel(0, -1);
  for (const char *p = "7"; *p; ++p)
    KeyPress(static_cast<WORD>(VkKeyScanA(*p) & 0xFF));
  Pump(50);
  m_pView->SetFocus();
  EXPECT_TRUE(WaitFor([&] { return Out(7)->GetDelay() == 7 * 48; }, 30000, "output 7's delay"));
  EXPECT_EQ(7, g_nCurOut);
  EXPECT_EQ(7 * 48, Out(7)->GetDelay());
  EXPECT_EQ(7 * 48, page.m_SpeakerDelaySpin[k7].GetPos());
}

TEST_F(OutputStripsTest, LevelReportsMoveTheLinkGroupAndSwitchTheOutputOn) {
  COutputDlg &page = Page();
  g_nOutLinkGroup[1] = g_nOutLinkGroup[0];
  g_nOutLinkGroup[2] = g_nOutLinkGroup[0];
  Out(0)->SetLevel(500);
  Out(1)->SetLevel(595);
  Out(2)->SetLevel(10);
  Out(0)->SetOn(0);
  Out(1)->SetOn(0);
  m_pView->RefreshStrips();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  struct Case {
    int nLevel;
    int nWant1, nWant2, nWant3;
  } cases[] = {{550, 600, 60, -1}, {450, 500, 0, -1}, {450, 500, 0, -1}};
  const short n3 = Out(3)->GetLevel();
  for (const Case &c : cases) {
    m_pView->PostMessage(WM_OUTPUT_LEVEL_CHANGED, 0, c.nLevel);
    Pump(60);
    EXPECT_EQ(c.nLevel, Out(0)->GetLevel());
    EXPECT_EQ(c.nWant1, Out(1)->GetLevel()) << c.nLevel;
    EXPECT_EQ(c.nWant2, Out(2)->GetLevel()) << c.nLevel;
    EXPECT_EQ(n3, Out(3)->GetLevel());
  }
  EXPECT_EQ(1, Out(0)->GetOn()) << "a level change switches the output on";
  EXPECT_TRUE(m_pView->m_OutStrips[0].GetOutputOn());
  EXPECT_EQ(0, Out(1)->GetOn()) << "linked outputs stay as they were";
  // The level field of the page posts the same report.
  Type(page.m_LevelEdit, "-10");
  EXPECT_EQ(500, Out(0)->GetLevel());
  EXPECT_EQ(550, Out(1)->GetLevel());
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// The delay-link buttons report to the view, which switches the pair delay link on and
// off with every report: switching it off must keep the left/right link that the lock
// record's link byte carries. A remap then resets the link mode through the page.
TEST_F(OutputStripsTest, DelayLinkReportsKeepTheLeftRightLinkAndARemapResetsTheMode) {
  COutputDlg &page = Page();
  m_pBoxes->AnswerYes(true);
  Click(m_pView->m_btnLinkLR);
  ASSERT_TRUE(WaitFor([] { return g_bOutLinked == 1 && g_CurImage.out[0].lock.byLinked == 1; }, 30000,
                      "the left/right link"));
  ASSERT_TRUE(WaitQuiet());

  // Button 2819: pair mode; its report links each right output's delay to its left one.
  Click(page.m_PairLinkBtn);
  EXPECT_TRUE(WaitFor([] { return g_nDelayLinkMode == 1 && g_bPairLinkShown == 1 && g_bPairLinkApplied == 1; },
                      30000, "the pair link on"));
  EXPECT_EQ(0, g_nDelayLink[1]) << "the front right woofer follows the front left one";
  ASSERT_TRUE(WaitQuiet());
  // Pressed again: the report switches the pair link off, the left/right link stays.
  Pump(600);  // not a double click
  Click(page.m_PairLinkBtn);
  EXPECT_TRUE(WaitFor([] { return g_nDelayLinkMode == 0 && g_bPairLinkShown == 0; }, 30000, "the pair link off"));
  EXPECT_EQ(1, g_bOutLinked);
  EXPECT_EQ(1, g_CurImage.out[0].lock.byLinked) << "the next save or read keeps the pairs linked";
  // Button 2933: every speaker but the subwoofers; the pair delay link stays off.
  Pump(600);
  Click(page.m_AllLinkBtn);
  EXPECT_TRUE(WaitFor([] { return g_nDelayLinkMode == 2; }, 30000, "the all-speaker link on"));
  EXPECT_EQ(0, g_bPairLinkShown);
  EXPECT_EQ(0, g_bPairLinkApplied);
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();

  // A remap ("Emptied", the dialog's OK) ends every link: the page's mode goes back to
  // none, no position button is left, and the lock record says unlinked.
  Click(m_pView->m_btnRemap);
  EXPECT_TRUE(WaitFor([] { return g_nDelayLinkMode == 0 && g_bOutLinked == 0; }, 30000, "every link ended by the remap"));
  EXPECT_EQ(0, g_bAllDelayLink);
  EXPECT_EQ(0, g_bPairDelayLink);
  EXPECT_EQ(0, g_bOutLinked);
  EXPECT_EQ(0, g_CurImage.out[0].lock.byLinked);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(0, g_SpeakerAssign.bySlotCode[i]) << i;
  for (int k = 0; k < SPEAKER_POSITIONS; ++k)
    EXPECT_FALSE(page.m_SpeakerBtn[k].IsWindowVisible()) << "position " << k;
  ASSERT_TRUE(WaitQuiet());
}

// The pair delay link pairs the outputs whose codes pair now: an output given "NULL" from
// its strip leaves its pair. A remap turns the page's mode off, and the view with it, so
// that the next press of the button switches the link on again.
TEST_F(OutputStripsTest, APairDelayLinkFollowsTheCodesAndTheModeOfThePage) {
  COutputDlg &page = Page();
  ASSERT_EQ(0, g_nCurOut);
  ASSERT_EQ(3, g_SpeakerAssign.bySlotCode[0]);  // front left woofer
  ASSERT_EQ(9, g_SpeakerAssign.bySlotCode[1]);  // front right woofer
  const int k0 = COutputDlg::SpeakerPosition(3, FALSE);
  // Types a delay for output 0; TRUE when output 1 moved with it, at the processor too.
  auto typedMovesOutputOne = [&](const char *pszMs) {
    const short nBefore = Out(1)->GetDelay();
    EXPECT_TRUE(WaitQuiet());
    const size_t nMark = Mark();
    Pump(600);  // not a double click
    Type(page.m_SpeakerDelayEdit[k0], pszMs);
    EXPECT_TRUE(WaitFor([&] { return Out(0)->GetDelay() == atoi(pszMs) * 48; }, 30000, "output 0's delay"));
    EXPECT_TRUE(WaitQuiet());
    ExpectImagesEqual();
    const bool bMoved = Out(1)->GetDelay() != nBefore;
    EXPECT_EQ(bMoved, Count(KeysSince(nMark), OutKey(1, kItemOn)) > 0);
    return bMoved;
  };
  // The pair link's state once the program has taken what it was given.
  auto waitPairLink = [&](int nMode, const char *pszWhat) {
    return WaitFor([&] { return g_nDelayLinkMode == nMode && g_bPairLinkApplied == nMode; }, 30000, pszWhat);
  };

  Click(page.m_PairLinkBtn);
  ASSERT_TRUE(waitPairLink(1, "the pair link on"));
  EXPECT_TRUE(typedMovesOutputOne("4"));
  m_pView->m_OutStrips[1].SendMessage(WM_COMMAND, 4100, 0);  // "NULL"
  ASSERT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[1] == 0; }, 30000, "output 1's code cleared"));
  EXPECT_FALSE(typedMovesOutputOne("6")) << "output 1 is no partner any more";

  // A remap ("Emptied") turns the mode off; the default layout brings the codes back.
  Pump(600);
  Click(m_pView->m_btnRemap);
  ASSERT_TRUE(waitPairLink(0, "the pair link off by the remap"));
  m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 1311, 0);
  ASSERT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[1] == 9; }, 30000, "the default layout's codes"));
  Pump(600);
  Click(page.m_PairLinkBtn);
  ASSERT_TRUE(waitPairLink(1, "the pair link on again"));
  EXPECT_EQ(1, g_bPairLinkShown);
  EXPECT_TRUE(typedMovesOutputOne("5"));
  // Off again with the button.
  Pump(600);
  Click(page.m_PairLinkBtn);
  EXPECT_TRUE(waitPairLink(0, "the pair link off by its button"));
  ASSERT_TRUE(WaitQuiet());
}

// A new speaker code brings its crossover: the page's filter lists follow it, the family
// lists shown exactly while their filter has a slope above the first.
TEST_F(OutputStripsTest, ANewSpeakerCodeShowsItsCrossoverOnThePage) {
  COutputDlg &page = Page();
  Click(m_pView->m_OutStrips[2].m_btnTitle);
  ASSERT_TRUE(WaitFor([] { return g_nCurOut == 2; }, 30000, "output 2 current"));
  Out(2)->GetHPF()->SetSlope(0, TRUE);
  Out(2)->GetLPF()->SetSlope(0, TRUE);
  page.LoadCurrentOutput();
  auto shown = [](CWnd &w) { return (::GetWindowLongW(w.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0; };
  ASSERT_FALSE(shown(page.m_HpfFamilyCmb));
  ASSERT_FALSE(shown(page.m_LpfFamilyCmb));
  ASSERT_EQ(2, g_SpeakerAssign.bySlotCode[2]);
  for (BYTE byCode : {BYTE(6), BYTE(0), BYTE(2)}) {
    m_pView->SendMessage(WM_ASSIGN_SPEAKER, 2, byCode);
    Pump(50);
    CFilter *pHigh = Out(2)->GetHPF(), *pLow = Out(2)->GetLPF();
    EXPECT_EQ(pHigh->GetSlope() != 0, shown(page.m_HpfFamilyCmb)) << "code " << int(byCode);
    EXPECT_EQ(pLow->GetSlope() != 0, shown(page.m_LpfFamilyCmb)) << "code " << int(byCode);
    EXPECT_EQ(pHigh->GetSlope(), page.m_HpfSlopeCmb.GetCurSel()) << "code " << int(byCode);
    EXPECT_EQ(pLow->GetSlope(), page.m_LpfSlopeCmb.GetCurSel()) << "code " << int(byCode);
    EXPECT_EQ(pHigh->GetFreq(), page.m_HpfFreqSpin.GetPos()) << "code " << int(byCode);
  }
  ASSERT_TRUE(Out(2)->GetHPF()->GetSlope() != 0 || Out(2)->GetLPF()->GetSlope() != 0) << "a case that shows a list";
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// A change of the work area puts the title back; other settings leave the window alone.
TEST_F(OutputStripsTest, AWorkAreaChangeRestoresTheTitle) {
  m_pFrame->SetWindowText("changed");
  m_pView->SendMessage(WM_SETTINGCHANGE, 5, 0);
  EXPECT_EQ("changed", Text(*m_pFrame));
  m_pView->SendMessage(WM_SETTINGCHANGE, 47, 0);
  EXPECT_EQ(std::string(g_strMachineType.GetString()), Text(*m_pFrame));
  m_pFrame->SetWindowText("changed");
  m_pView->SendMessage(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(std::string(g_strMachineType.GetString()), Text(*m_pFrame));
}

// Polarity, the units of the position fields and the GEQ/PEQ switch with its equaliser
// reset of the link group, inside the master mute, as the processor receives them.
TEST_F(OutputStripsTest, PolarityUnitsAndTheEqualiserModeAtTheDevice) {
  COutputDlg &page = Page();
  g_nCurOut = 2;
  page.LoadCurrentOutput();
  const int p = Out(2)->GetPhase();
  size_t nMark = Mark();
  Click(page.m_PolarityBtn);
  EXPECT_EQ(!p, Out(2)->GetPhase());
  EXPECT_EQ(!p, page.m_PolarityBtn.GetCheck() != 0);
  Click(page.m_PolarityBtn);
  EXPECT_EQ(p, Out(2)->GetPhase());
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(2, Count(KeysSince(nMark), OutKey(2, kItemOn)));

  // Units: the text changes, not the value.
  const int k = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[2], FALSE);
  const int nSteps = page.m_SpeakerDelaySpin[k].GetPos();
  const std::string ms = Text(page.m_SpeakerDelayEdit[k]);
  Click(page.m_UnitBtn[2]);
  EXPECT_EQ(3, g_nSpkDelayUnit);
  EXPECT_TRUE(page.m_UnitBtn[2].GetCheck());
  EXPECT_FALSE(page.m_UnitBtn[0].GetCheck());
  EXPECT_EQ(NUMTYPE_DELAY_INCH, page.m_SpeakerDelayEdit[0].GetDisplayType()) << "every field, shown or not";
  if (nSteps != 0) {
    EXPECT_NE(ms, Text(page.m_SpeakerDelayEdit[k]));
  }
  Click(page.m_UnitBtn[0]);
  EXPECT_EQ(ms, Text(page.m_SpeakerDelayEdit[k]));
  EXPECT_EQ(nSteps, page.m_SpeakerDelaySpin[k].GetPos());

  // GEQ/PEQ: No changes nothing; Yes switches, resets the bands of 2 and its group (3).
  g_nOutLinkGroup[3] = g_nOutLinkGroup[2];
  const BOOL bGeq = page.m_GeqModeBtn.GetCheck();
  m_pBoxes->AnswerYes(false);
  m_pBoxes->Clear();
  Click(page.m_GeqModeBtn);
  Pump(400);
  ASSERT_EQ(1u, m_pBoxes->Texts().size());
  EXPECT_EQ(bGeq, page.m_GeqModeBtn.GetCheck());
  EXPECT_EQ(bGeq, Out(2)->GetFreqLock() != 0);
  m_pBoxes->AnswerYes(true);
  m_pBoxes->Clear();
  ASSERT_TRUE(WaitQuiet());
  const BYTE byLock4 = Out(4)->GetFreqLock();
  nMark = Mark();
  Click(page.m_GeqModeBtn);
  Pump(400);
  ASSERT_EQ(1u, m_pBoxes->Texts().size());
  EXPECT_NE(std::string::npos, m_pBoxes->Texts()[0].find(bGeq ? "G.EQ Mode convert to P.EQ" : "P.EQ Mode convert to G.EQ"));
  EXPECT_EQ(!bGeq, page.m_GeqModeBtn.GetCheck() != 0);
  EXPECT_EQ(!bGeq, Out(2)->GetFreqLock() != 0);
  EXPECT_EQ(!bGeq, Out(3)->GetFreqLock() != 0) << "the link group shares the mode";
  EXPECT_EQ(byLock4, Out(4)->GetFreqLock()) << "not of the group";
  for (int o : {2, 3}) {
    EXPECT_EQ(g_nIsoFreq[3], Out(o)->GetBand(3)->GetFreq()) << o;
    EXPECT_EQ(200, Out(o)->GetBand(5)->GetGainCode()) << o;
  }
  EXPECT_NE(g_nIsoFreq[3], Out(4)->GetBand(3)->GetFreq()) << "not of the group";
  ASSERT_TRUE(WaitQuiet());
  std::vector<std::string> keys = KeysSince(nMark);
  ASSERT_GE(keys.size(), 4u);
  // The master output (system item 5) off, both blocks, the master output back.
  const std::string master = "A1 00 09 05 00";
  const auto mute = std::find(keys.begin(), keys.end(), master);
  const auto b2 = std::find(keys.begin(), keys.end(), OutKey(2, 0));
  const auto b3 = std::find(keys.begin(), keys.end(), OutKey(3, 0));
  const auto unmute = mute == keys.end() ? keys.end() : std::find(mute + 1, keys.end(), master);
  EXPECT_TRUE(mute < b2 && b2 < b3 && b3 < unmute && unmute != keys.end());
  ExpectImagesEqual();

  // The reset button: No keeps a band, Yes resets it.
  Out(2)->GetBand(6)->SetGainCode(260);
  m_pBoxes->AnswerYes(false);
  Click(page.m_ResetEqBtn);
  Pump(300);
  EXPECT_EQ(260, Out(2)->GetBand(6)->GetGainCode());
  m_pBoxes->AnswerYes(true);
  m_pBoxes->Clear();
  Pump(600);  // not a double click
  Click(page.m_ResetEqBtn);
  Pump(300);
  EXPECT_NE(std::string::npos, m_pBoxes->Texts().empty() ? std::string::npos : m_pBoxes->Texts()[0].find("reset All EQ"));
  EXPECT_EQ(200, Out(2)->GetBand(6)->GetGainCode());
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// Both ways of resetting the equaliser (the reset button, and the switch between graphic
// and parametric bands) leave the band rows showing the reset bands, as the processor has
// them: the seeded gains (+2 dB and up in band 5, -2 dB in band 8) and band 3's frequency
// are gone from the fields and the sliders.
TEST_F(OutputStripsTest, AnEqualiserResetShowsTheResetBandsInTheRows) {
  COutputDlg &page = Page();
  ASSERT_EQ(0, g_nCurOut);
  const std::string flat = Text(page.m_BandGainEdit[0]);
  const int nFlatThumb = page.m_BandGainSlider[0].GetPos();
  CXPButton *buttons[] = {&page.m_ResetEqBtn, &page.m_GeqModeBtn};
  for (CXPButton *pButton : buttons) {
    SCOPED_TRACE(pButton == &page.m_ResetEqBtn ? "reset button" : "mode switch");
    // A read of the seed gives the rows the processor's bands back.
    ASSERT_NO_FATAL_FAILURE(CloseLink());
    SeedDevice();
    ClickConnect();
    ASSERT_TRUE(WaitOnline());
    ASSERT_NE(flat, Text(page.m_BandGainEdit[5]));
    ASSERT_NE(nFlatThumb, page.m_BandGainSlider[8].GetPos());
    m_pBoxes->AnswerYes(true);
    m_pBoxes->Clear();
    Pump(600);  // not a double click
    Click(*pButton);
    ASSERT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the question"));
    ASSERT_TRUE(WaitQuiet());
    for (int b = 0; b < KTV_OUT_BANDS; ++b) {
      EXPECT_EQ(flat, Text(page.m_BandGainEdit[b])) << "band " << b;
      EXPECT_EQ(nFlatThumb, page.m_BandGainSlider[b].GetPos()) << "band " << b;
      EXPECT_EQ(g_nIsoFreq[b], page.m_BandFreqSpin[b].GetPos()) << "band " << b;
    }
    m_Server.WithDevice([&](CSimDevice &d) {
      const OUT_BLOCK *pOut = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, 0));
      EXPECT_EQ(KTV_GAIN_CODE_0DB, pOut->band[5].wGain);
      EXPECT_EQ(g_nIsoFreq[3], pOut->band[3].wFreq);
    });
    ExpectImagesEqual();
  }
  SaveShot("output_page_after_eq_reset.png");
}

// Paste, the link groups of the channel link dialog and the left/right link, with the
// writes they make at the processor.
TEST_F(OutputStripsTest, PasteLinkGroupsAndTheLeftRightLinkAtTheDevice) {
  COutputDlg &page = Page();
  // Paste 1 onto output 4, the front left tweeter: its high-pass stays on.
  Out(1)->GetBand(9)->SetGainCode(250);
  Out(1)->GetHPF()->SetSlope(KTV_HPF_SLOPE_OFF, TRUE);
  ASSERT_TRUE(WaitQuiet());
  ASSERT_EQ(1, g_SpeakerAssign.bySlotCode[4]);
  size_t nMark = Mark();
  page.SendMessage(WM_PASTE_CHANNEL, 1, 4);
  EXPECT_EQ(250, Out(4)->GetBand(9)->GetGainCode());
  EXPECT_NE(KTV_HPF_SLOPE_OFF, Out(4)->GetHPF()->GetSlope());
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(1, Count(KeysSince(nMark), OutKey(4, 0)));
  ExpectImagesEqual();

  // A group of three from the channel link dialog: three switch-offs, the two copies,
  // three restores, in ascending order.
  for (int i : {5, 6, 7})
    page.m_PageStrips[i].m_nLinkMask = (1 << 5) | (1 << 6) | (1 << 7);
  for (int i = 0; i < 12; ++i)
    if (i < 5 || i > 7)
      page.m_PageStrips[i].m_nLinkMask = 1 << i;
  Out(5)->GetBand(2)->SetGainCode(240);
  ASSERT_TRUE(WaitQuiet());
  nMark = Mark();
  page.SendMessage(WM_LINK_GROUPS_CHANGED, 5, 0);
  ASSERT_TRUE(WaitQuiet());
  std::vector<std::string> want = {OutKey(5, kItemOn), OutKey(6, kItemOn), OutKey(7, kItemOn), OutKey(6, 0),
                                   OutKey(7, 0),       OutKey(5, kItemOn), OutKey(6, kItemOn), OutKey(7, kItemOn)};
  EXPECT_EQ(want, KeysSince(nMark));
  EXPECT_EQ(240, Out(7)->GetBand(2)->GetGainCode());
  EXPECT_EQ(1, g_bOutLinked);
  ExpectImagesEqual();
  g_bOutLinked = 0;
  for (int i = 0; i < 12; ++i)
    g_nOutLinkGroup[i] = i;

  // The left/right link: the dialog confirmed without a click copies left onto right.
  Out(0)->GetBand(11)->SetGainCode(230);
  ASSERT_TRUE(WaitQuiet());
  m_pBoxes->AnswerYes(true);
  m_pBoxes->Clear();
  nMark = Mark();
  Click(m_pView->m_btnLinkLR);
  Pump(500);
  ASSERT_EQ(1u, m_pBoxes->Texts().size());
  EXPECT_NE(std::string::npos, m_pBoxes->Texts()[0].find("Copy from left to right"));
  EXPECT_EQ(1, g_bOutLinked);
  EXPECT_EQ(1, g_bLinkLRView);
  EXPECT_TRUE(m_pView->m_btnLinkLR.GetCheck());
  EXPECT_EQ(0, g_nOutLinkGroup[1]) << "the front right woofer follows the left";
  EXPECT_EQ(230, Out(1)->GetBand(11)->GetGainCode());
  EXPECT_FALSE(m_pView->m_OutStrips[3].m_btnSpeaker.IsWindowEnabled());
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(1, Count(KeysSince(nMark), OutKey(1, 0)));
  ExpectImagesEqual();
  // Pressed again while linked it unlinks without asking.
  m_pBoxes->Clear();
  Click(m_pView->m_btnLinkLR);
  Pump(300);
  EXPECT_TRUE(m_pBoxes->Texts().empty());
  EXPECT_EQ(0, g_bOutLinked);
  EXPECT_FALSE(m_pView->m_btnLinkLR.GetCheck());
  EXPECT_TRUE(m_pView->m_OutStrips[3].m_btnSpeaker.IsWindowEnabled());
  ASSERT_TRUE(WaitQuiet());
}

// The link badge, driven by the messages the badge posts, from the groups the program
// starts with (each output its own index): after each action byte 287 of the output's
// block holds its group 1..12 (0 for none), item 35 took it to the processor, and the
// output is edited together with its group's members only.
TEST_F(OutputStripsTest, TheLinkBadgeTable) {
  g_nCurOut = 0;
  Page().LoadCurrentOutput();
  auto badge = [&](int ch, WPARAM action) {
    m_pView->m_OutStrips[ch].SendMessage(WM_BITBTN_MOUSE, action, 0);
    Pump(30);
  };
  struct Step {
    const char *pszName;
    int ch;
    WPARAM action;
    int nGroup;  // byte 287 of ch after
    bool bChecked;
    bool bSent;
    std::vector<int> linked;  // the outputs edited with ch
  } steps[] = {
      {"right click, unlinked: nothing", 3, WM_RBUTTONDOWN, 0, false, false, {3}},
      {"click: start group 1", 0, WM_LBUTTONDOWN, 1, true, true, {0}},
      {"click: join the current output's group", 1, WM_LBUTTONDOWN, 1, true, true, {0, 1}},
      {"click, linked: leave suspended", 1, WM_LBUTTONDOWN, 0, false, true, {1}},
      {"click: rejoin the last group", 1, WM_LBUTTONDOWN, 1, true, true, {0, 1}},
      {"right click, linked: leave for good", 1, WM_RBUTTONDOWN, 0, false, true, {1}},
      {"double-click: start group 2 and select", 2, WM_LBUTTONDBLCLK, 2, true, true, {2}},
      {"double-click, linked: leave, start group 2 again", 2, WM_LBUTTONDBLCLK, 2, true, true, {2}},
      {"click: join the current output's group 2", 5, WM_LBUTTONDOWN, 2, true, true, {2, 5}},
  };
  for (const Step &s : steps) {
    ASSERT_TRUE(WaitQuiet());
    const size_t nMark = Mark();
    badge(s.ch, s.action);
    EXPECT_EQ(s.bChecked, m_pView->m_OutStrips[s.ch].m_btnLink.GetCheck() != 0) << s.pszName;
    EXPECT_EQ(s.nGroup, g_CurImage.out[s.ch].byLinkGroup) << s.pszName;
    EXPECT_EQ(s.linked, LinkedWith(s.ch)) << s.pszName;
    ASSERT_TRUE(WaitQuiet());
    EXPECT_EQ(s.bSent ? 1 : 0, Count(KeysSince(nMark), OutKey(s.ch, kItemLimit))) << s.pszName;
  }
  EXPECT_EQ(2, g_nCurOut) << "the double-click selected output 2";
  EXPECT_EQ(1, theApp.m_nLinkTable3[0]) << "group 1 keeps output 0";
  EXPECT_EQ(2, theApp.m_nLinkTable3[1]);
  ExpectImagesEqual();

  // The link refresh after an unlink makes every output its own group again: a badge
  // that still shows a group leaves no group's tables when the output is in none.
  ASSERT_EQ(1, g_bOutLinked) << "the joins set the link flag";
  Click(m_pView->m_btnLinkLR);
  Pump(100);
  ExpectGroups({}, "after the link refresh");
  badge(2, WM_LBUTTONDOWN);
  EXPECT_EQ(2, theApp.m_nLinkTable3[1]);
  EXPECT_EQ(0, g_CurImage.out[2].byLinkGroup);
  EXPECT_FALSE(m_pView->m_OutStrips[2].m_btnLink.GetCheck());
  ExpectGroups({}, "after the leave");
  ASSERT_TRUE(WaitQuiet());
}

// The link badge and route toggles 9..16 are hidden and disabled, and nothing shows them:
// the strips make no windows for them, while the badge's group and the toggles' routing
// that the program sets on them are kept. Shown all the same, a toggle comes up as its
// state has it.
TEST_F(OutputStripsTest, TheBadgeAndTogglesNineToSixteenKeepTheirStateWithoutWindows) {
  const int kLate[] = {2830, 2833, 2834, 2835, 2836, 2837, 2838, 2839, 2840};
  auto expectNoWindows = [&](const char *pszWhen) {
    for (int i = 0; i < STRIP_COUNT; ++i)
      for (int id : kLate)
        EXPECT_EQ(nullptr, ::GetDlgItem(m_pView->m_OutStrips[i].GetSafeHwnd(), id)) << pszWhen << ": strip " << i << ", " << id;
  };
  expectNoWindows("at start-up");
  g_nCurOut = 0;
  Page().LoadCurrentOutput();
  COutRoute_Dlg &s4 = m_pView->m_OutStrips[4];
  s4.SendMessage(WM_BITBTN_MOUSE, WM_LBUTTONDBLCLK, 0);  // as the badge reports a double-click
  Pump(30);
  EXPECT_TRUE(s4.m_btnLink.GetCheck());
  EXPECT_NE(0, g_CurImage.out[4].byLinkGroup);
  m_pView->SendMessage(WM_MIX_LEVEL_CHANGED, PackMixRef(4, 12), 50);  // as the mix page reports a level
  EXPECT_TRUE(s4.GetRoute(12));
  for (int lang = 0; lang < 2; ++lang) {
    m_pView->ToggleLanguage(TRUE);
    Pump(30);
  }
  EXPECT_TRUE(s4.m_btnLink.GetCheck()) << "after the language switches";
  EXPECT_FALSE(s4.m_btnLink.IsWindowVisible());
  expectNoWindows("after a link, a route and the language switches");
  ASSERT_TRUE(WaitQuiet());

  // Toggle 12, shown: in its template's place, disabled, owner-drawn, on.
  CBitButton &t12 = s4.m_btnRoute[11];
  t12.ShowWindow(SW_SHOW);
  ASSERT_NE(nullptr, t12.GetSafeHwnd());
  EXPECT_EQ(t12.GetSafeHwnd(), ::GetDlgItem(s4.GetSafeHwnd(), 2836));
  EXPECT_TRUE(t12.IsWindowVisible());
  EXPECT_FALSE(t12.IsWindowEnabled());
  EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), t12.GetStyle() & 0xF);
  EXPECT_TRUE(s4.GetRoute(12));
  RECT place = {83, 135, 94, 142};
  ::MapDialogRect(s4.GetSafeHwnd(), &place);
  CRect rc;
  t12.GetWindowRect(&rc);
  s4.ScreenToClient(&rc);
  EXPECT_TRUE(::EqualRect(&place, &rc)) << rc.left << "," << rc.top << " " << rc.Width() << "x" << rc.Height();
  t12.ShowWindow(SW_HIDE);
}

// Menu 962 of a strip: leave and dissolve rewrite the masks of every member, outputs 9..12
// included, in the page's records, the view's strips and the link groups, and clear the
// members' titles; new and join open the channel link dialog on the page's masks, which a
// cancel leaves alone.
TEST_F(OutputStripsTest, TheLinkMenuLeavesDissolvesAndOpensTheLinkDialog) {
  COutputDlg &page = Page();
  auto setGroup = [&](int nMask) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      const int m = (nMask >> i) & 1 ? nMask : 1 << i;
      page.m_PageStrips[i].m_nLinkMask = m;
      m_pView->m_OutStrips[i].m_nLinkMask = m;
      m_pView->m_OutStrips[i].SetTitleCheck((nMask >> i) & 1);
    }
  };
  auto command = [&](int ch, int nId) {
    m_pView->m_OutStrips[ch].SendMessage(WM_COMMAND, nId, 0);
    Pump(20);
  };
  struct Case {
    const char *pszName;
    int nCurrent, ch, nCommand;
    int nMask[4];  // outputs 0, 2, 5, 9 after
    bool bTitle[4];
  } cases[] = {
      {"leave, not current", 0, 2, 32773, {0x221, 0x04, 0x221, 0x221}, {true, false, true, true}},
      {"leave, current", 2, 2, 32773, {0x221, 0x04, 0x221, 0x221}, {false, true, false, false}},
      {"dissolve", 5, 0, 32774, {0x01, 0x04, 0x20, 0x200}, {false, false, true, false}},
  };
  const int kOutputs[4] = {0, 2, 5, 9};
  for (const Case &c : cases) {
    setGroup(0x225);  // outputs 1, 3, 6 and 10
    g_nCurOut = c.nCurrent;
    command(c.ch, c.nCommand);
    for (int k = 0; k < 4; ++k) {
      const int i = kOutputs[k];
      const int nWant = c.nMask[k];
      EXPECT_EQ(nWant, page.m_PageStrips[i].m_nLinkMask) << c.pszName << " output " << i;
      EXPECT_EQ(nWant, m_pView->m_OutStrips[i].m_nLinkMask) << c.pszName << " output " << i;
      EXPECT_EQ(LinkMaskValue(i, nWant), g_nOutLinkGroup[i]) << c.pszName << " output " << i;
      EXPECT_EQ(c.bTitle[k], m_pView->m_OutStrips[i].GetTitleCheck() != 0) << c.pszName << " output " << i;
    }
  }

  std::vector<UINT> opened;
  CTestHooks::SetModalAnswer([&](CDialog *, UINT nId) -> INT_PTR {
    opened.push_back(nId);
    return IDCANCEL;
  });
  setGroup(0x3);
  command(1, 32771);
  command(1, 32772);
  command(9, 32771);  // the dialog's matrix has outputs 1..8
  CTestHooks::SetModalAnswer(nullptr);
  EXPECT_EQ((std::vector<UINT>{963, 963}), opened);
  EXPECT_EQ(0x3, page.m_PageStrips[0].m_nLinkMask);
  EXPECT_EQ(0x3, page.m_PageStrips[1].m_nLinkMask);
  g_nCurOut = 0;
}

// The channel link dialog opened from a strip's menu, from the groups the program starts
// with: the new group of outputs 1, 3 and 5 is edited together, every output the dialog
// did not name stays on its own, and the menu's leave and dissolve take outputs out again.
TEST_F(OutputStripsTest, AGroupFromTheChannelLinkDialogLeavesEveryOtherOutputOnItsOwn) {
  ASSERT_NO_FATAL_FAILURE(StartFresh());  // the groups of the program's start
  ASSERT_TRUE(WaitQuiet());
  {
    LinkDialogDriver driver(GetCurrentThreadId(), {1, 3});  // the rows of outputs 3 and 5
    m_pView->m_OutStrips[0].SendMessage(WM_COMMAND, 32771, 0);
    ASSERT_TRUE(driver.Confirmed()) << "the dialog took the two rows and its OK; " << driver.Seen();
  }
  Pump(200);  // the page takes the dialog's notice
  ExpectGroups({{0, 2, 4}}, "after the dialog");
  ASSERT_TRUE(WaitQuiet());

  // A band edit of output 1 reaches output 1 alone; one of output 0 its whole group.
  size_t nMark = Mark();
  Click(m_pView->m_OutStrips[1].m_btnTitle);
  ASSERT_EQ(1, g_nCurOut);
  Type(Page().m_BandGainEdit[3], "5");
  Click(m_pView->m_OutStrips[0].m_btnTitle);
  ASSERT_EQ(0, g_nCurOut);
  Type(Page().m_BandGainEdit[4], "-3");
  ASSERT_TRUE(WaitQuiet());
  std::vector<std::string> keys = KeysSince(nMark);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    EXPECT_EQ(i == 1 ? 1 : 0, Count(keys, OutKey(i, 3))) << "band 4 of output " << i;
    EXPECT_EQ(i == 0 || i == 2 || i == 4 ? 1 : 0, Count(keys, OutKey(i, 4))) << "band 5 of output " << i;
  }
  ExpectImagesEqual();

  m_pView->m_OutStrips[2].SendMessage(WM_COMMAND, 32773, 0);
  Pump(50);
  ExpectGroups({{0, 4}}, "after output 3 left");
  m_pView->m_OutStrips[0].SendMessage(WM_COMMAND, 32774, 0);
  Pump(50);
  ExpectGroups({}, "after the dissolve");
}

// Forms a new group around the strip's output with the rows of the link dialog, as the
// strip's menu opens it.
void FormGroup(CMVR512View *pView, int nStrip, std::vector<int> rows) {
  LinkDialogDriver driver(GetCurrentThreadId(), std::move(rows));
  pView->m_OutStrips[nStrip].SendMessage(WM_COMMAND, 32771, 0);
  EXPECT_TRUE(driver.Confirmed()) << "strip " << nStrip << ": " << driver.Seen();
}

// The row of an output's channel name in a list of the link dialog, -1 for none.
int RowOf(HWND hList, const char *pszName) {
  const int n = static_cast<int>(SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < n; ++r) {
    wchar_t w[32] = {};
    LVITEMW item = {};
    item.iSubItem = 1;
    item.pszText = w;
    item.cchTextMax = 32;
    SendMessageW(hList, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
    if (WideToUtf8(w).str() == pszName)
      return r;
  }
  return -1;
}

// A click through the display on a row of a list or on a button of the link dialog.
std::string ClickInDialog(HWND hDlg, HWND hControl, int nRow = -1) {
  POINT pt = xserver::CentreOf(hControl);
  if (nRow >= 0) {
    RECT rc = {LVIR_LABEL, 0, 0, 0};
    SendMessageW(hControl, LVM_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(hControl, &pt);
  }
  std::string why;
  return xserver::ClickOn(hDlg, pt, &why) ? std::string() : why;
}

// Join mode from output 1's group {1, 2, 3}: output 2 goes to group {4, 5} with ">>2",
// then output 3 to group {6, 7} with ">>3", both by clicks through the display, and OK
// keeps both moves: the link groups, and each moved output takes its new group's settings
// at the processor.
TEST_F(OutputStripsTest, AJoinKeepsEveryMoveOfTheChannelLinkDialog) {
  ASSERT_NO_FATAL_FAILURE(StartFresh());  // the groups of the program's start
  ASSERT_TRUE(WaitQuiet());
  FormGroup(m_pView, 0, {0, 1});  // outputs 2 and 3
  FormGroup(m_pView, 3, {3});     // output 5
  FormGroup(m_pView, 5, {5});     // output 7
  Pump(200);
  ExpectGroups({{0, 1, 2}, {3, 4}, {5, 6}}, "before the join");
  ASSERT_TRUE(WaitQuiet());

  m_pBoxes.reset();  // the question about partners is answered No, the dialog is driven below
  CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDNO; });
  std::string strFailed;
  std::atomic<bool> bClosed{false};
  const DWORD dwUi = GetCurrentThreadId();
  std::thread driver([&] {
    HWND h = nullptr;
    view_driver::Poll([&] { return (h = view_driver::FindDialogWith(dwUi, 2832)) != nullptr; }, 30000);
    if (!h) {
      strFailed = "no dialog";
      return;
    }
    HWND hOp = GetDlgItem(h, 2832), hRel = GetDlgItem(h, 2833);
    view_driver::Poll([&] { return SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0) == 4; }, 30000);
    const struct {
      const char *pszName;
      int nButton;
    } moves[] = {{"Channel2", IDC_JODE_GROUP2}, {"Channel3", IDC_JODE_GROUP3}};
    for (const auto &m : moves) {
      const LRESULT nBefore = SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0);
      std::string why = ClickInDialog(h, hOp, RowOf(hOp, m.pszName));
      if (why.empty())
        why = ClickInDialog(h, GetDlgItem(h, m.nButton));
      if (why.empty() && !view_driver::Poll([&] { return SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0) == nBefore + 1; }, 30000))
        why = std::string(m.pszName) + " never moved";
      if (!why.empty()) {
        strFailed = why;
        PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
        return;
      }
    }
    strFailed = ClickInDialog(h, GetDlgItem(h, IDOK));
    bClosed = view_driver::Poll([&] { return !IsWindow(h) || !IsWindowVisible(h); }, 30000);
    if (!bClosed)
      PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
  });
  m_pView->m_OutStrips[0].SendMessage(WM_COMMAND, 32772, 0);
  driver.join();
  CTestHooks::SetMessageBoxAnswer(nullptr);
  ASSERT_EQ("", strFailed);
  ASSERT_TRUE(bClosed) << "OK closes the dialog";
  Pump(200);  // the page takes the dialog's notices
  ExpectGroups({{1, 3, 4}, {2, 5, 6}}, "after the join");
  EXPECT_EQ(0x1A, Page().m_PageStrips[1].m_nLinkMask);
  EXPECT_EQ(0x64, Page().m_PageStrips[2].m_nLinkMask);
  ASSERT_TRUE(WaitQuiet());
  m_Server.WithDevice([&](CSimDevice &d) {
    auto bands = [&](int i) { return reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, i))->band; };
    EXPECT_EQ(0, memcmp(bands(1), bands(3), sizeof(OUT_BLOCK::band))) << "output 2 took group {4, 5}'s bands";
    EXPECT_EQ(0, memcmp(bands(2), bands(5), sizeof(OUT_BLOCK::band))) << "output 3 took group {6, 7}'s bands";
    EXPECT_NE(0, memcmp(bands(0), bands(1), sizeof(OUT_BLOCK::band)));
  });
  ExpectImagesEqual();
}

// A bitmap's colours, without the byte GDI leaves free.
std::vector<DWORD> Pixels(HBITMAP bmp, int w, int h) {
  std::vector<DWORD> px = BitmapPixels(bmp, w, h);
  for (DWORD &p : px)
    p &= 0xFFFFFF;
  return px;
}

// Whether a button draws a bitmap of the program's resources, pixel for pixel, at the
// bitmap's size. The button may be hidden: it draws into a bitmap of the test's.
bool DrawsBitmap(CWnd &button, UINT nId) {
  HBITMAP face = ::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nId));
  BITMAP info{};
  if (!face || !::GetObjectW(face, sizeof(info), &info))
    return false;
  const int w = info.bmWidth, h = info.bmHeight;
  const std::vector<DWORD> want = Pixels(face, w, h);
  ::DeleteObject(face);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP drawn = ::CreateCompatibleBitmap(screen, w, h);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, drawn);
  // A button takes its face's size when it first draws, and a shown one is drawn again
  // after that: the second drawing is what the user would see.
  for (int i = 0; i < 2; ++i)
    button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  const bool bSame = Pixels(drawn, w, h) == want;
  ::DeleteObject(drawn);
  RECT rc;
  button.GetClientRect(&rc);
  return bSame && rc.right == w && rc.bottom == h;
}

// The page keeps its choice strip hidden; its buttons still take the language's faces.
TEST_F(OutputStripsTest, TheChoiceStripKeepsOneUnitAcrossLanguages) {
  COutputDlg &page = Page();
  CDelayDlg &strip = page.m_DelayChoice;
  ASSERT_TRUE(::IsWindow(strip.GetSafeHwnd()));
  // The chosen button draws its chosen face, the others their plain one, in the language
  // shown.
  auto expectFaces = [&](int nChosen, const char *pszWhen) {
    static const UINT kChosen[2][3] = {{4322, 4325, 4328}, {4332, 4335, 4338}};
    static const UINT kPlain[2][3] = {{4320, 4323, 4326}, {4330, 4333, 4336}};
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(k == nChosen ? 1 : 0, strip.GetChoice(k)) << pszWhen << ": choice " << k;
      const UINT nId = (k == nChosen ? kChosen : kPlain)[g_bChinese ? 1 : 0][k - 1];
      EXPECT_TRUE(DrawsBitmap(strip.m_btnChoice[k - 1], nId)) << pszWhen << ": button " << k << " draws " << nId;
    }
  };
  expectFaces(1, "at the start");
  strip.SendMessage(WM_COMMAND, MAKEWPARAM(2820, BN_CLICKED), 0);
  Pump(50);
  EXPECT_EQ(NUMTYPE_DELAY_CM, page.m_DelayEdit.GetDisplayType()) << "the page took entry 2";
  expectFaces(2, "after the choice");
  m_pView->ToggleLanguage(TRUE);
  Pump(50);
  ASSERT_TRUE(g_bChinese);
  expectFaces(2, "in Chinese");
  m_pView->ToggleLanguage(TRUE);
  Pump(50);
  ASSERT_FALSE(g_bChinese);
  expectFaces(2, "in English again");
  EXPECT_EQ(NUMTYPE_DELAY_CM, page.m_DelayEdit.GetDisplayType());
  // The page ignores entries other than 1..3.
  page.SendMessage(WM_CHOICE_STRIP_CHANGED, 0, 7);
  EXPECT_EQ(NUMTYPE_DELAY_CM, page.m_DelayEdit.GetDisplayType());
}

// The page's hidden fields, reached by their WM_COMMAND as the fields and spins send it: a
// value is stored on the current output, a value a spin refuses is reported to the device
// (item 98) and not stored. A delay spin's step moves a linked speaker group with it.
TEST_F(OutputStripsTest, HiddenFieldsStoreOrReportAndDelayStepsMoveALinkedGroup) {
  COutputDlg &page = Page();
  g_nCurOut = 3;
  page.LoadCurrentOutput();
  CKTV_OutData *pCur = Out(3);
  pCur->SetOn(0);
  theApp.m_nLinkTable1[3] = 0;
  ASSERT_TRUE(WaitQuiet());
  const std::string kRangeReport = "A1 00 09 62 00";
  struct Case {
    const char *pszName;
    int nId;                          // the control that reports
    std::function<void()> set;        // what the user left in the field or spin
    std::function<int()> stored;      // where the value goes
    int nWant;                        // stored value afterwards
    bool bRefused;
  } cases[] = {
      {"angle field", IDC_PHASE_ANGLE, [&] { page.m_PhaseAngleEdit.SetValue(110); },
       [&] { return pCur->GetLimitAttack(); }, 110, false},
      {"angle spin", IDC_PHASE_ANGLE_SPIN, [&] { page.m_PhaseAngleSpin.SetPos(150); },
       [&] { return pCur->GetLimitAttack(); }, 150, false},
      {"frequency field", IDC_PHASE_FREQ, [&] { page.m_PhaseFreqEdit.SetValue(1000); },
       [&] { return pCur->GetLimitRelease(); }, 1000, false},
      {"frequency spin", IDC_PHASE_FREQ_SPIN, [&] { page.m_PhaseFreqSpin.SetPos(2000); },
       [&] { return pCur->GetLimitRelease(); }, 2000, false},
      {"second level, output off", IDC_ALT_LEVEL, [&] { page.m_AltLevelEdit.SetValue(420); },
       [&] { return pCur->GetLevel(); }, 420, false},
      {"delay in ms", IDC_DELAY_UNIT_EDIT, [&] { page.m_DelayUnitEdit[0].SetValue(480); },
       [&] { return pCur->GetDelay(); }, 480, false},
      {"delay spin in cm", IDC_DELAY_UNIT_SPIN + 1, [&] { page.m_DelayUnitSpin[1].SetPos(240); },
       [&] { return pCur->GetDelay(); }, 240, false},
      // A field that takes more than its spin: the spin refuses (the user agrees to restore).
      {"angle beyond its spin", IDC_PHASE_ANGLE,
       [&] {
         page.m_PhaseAngleEdit.SetRange(0, 400);
         page.m_PhaseAngleEdit.SetValue(300);
       },
       [&] { return pCur->GetLimitAttack(); }, 150, true},
      // The inch field takes more than the other units' spins.
      {"delay beyond the other units' spins", IDC_DELAY_UNIT_EDIT + 2,
       [&] {
         page.m_DelayUnitEdit[2].SetRange(0, 2000);
         page.m_DelayUnitEdit[2].SetValue(1500);
       },
       [&] { return pCur->GetDelay(); }, 240, true},
  };
  m_pBoxes->AnswerYes(true);
  for (const Case &c : cases) {
    const size_t nMark = Mark();
    c.set();
    page.SendMessage(WM_COMMAND, MAKEWPARAM(c.nId, 0), 0);
    Pump(100);
    EXPECT_EQ(c.nWant, c.stored()) << c.pszName;
    if (c.bRefused) {
      ASSERT_TRUE(WaitQuiet()) << c.pszName;
      EXPECT_EQ(1, Count(KeysSince(nMark), kRangeReport)) << c.pszName;
    }
  }
  page.m_PhaseAngleEdit.SetRange(20, 200);
  page.m_DelayUnitEdit[2].SetRange(0, 960);
  EXPECT_EQ(1, pCur->GetOn()) << "the second level switched the output on";
  EXPECT_EQ(1, Edited(3));

  // Steps of the three delay spins over the front left group (outputs 0, 2 and 4), current
  // output 0: linked (state 1) the members take the same step in the spin's unit, clamped;
  // formed (0) or not formed (-1) only the current output moves.
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  const auto step = [](int nUnit, int d, int n) {
    const int v = nUnit == 0 ? d + n : nUnit == 1 ? StepDelayCm(d, n) : StepDelayInch(d, n);
    return std::min(960, std::max(0, v));
  };
  struct StepCase {
    int nState;
    int nUnit;  // spin 4013 + unit; -1: a position spin reports the step
    int nDelta;
    short d0, d2, d4;
  } steps[] = {
      {1, 0, 1, 100, 500, 700},  {1, 1, 1, 100, 500, 700},  {1, 2, -1, 100, 500, 700},
      {1, 0, 1, 300, 960, 200},  {1, 2, -1, 300, 400, 0},   {1, -1, 1, 100, 500, 700},
      {0, 1, 1, 100, 500, 700},  {-1, 2, 1, 100, 500, 700},
  };
  for (const StepCase &c : steps) {
    g_SpeakerGroups.nFrontLeftState = c.nState;
    Out(0)->SetDelay(c.d0);
    Out(2)->SetDelay(c.d2);
    Out(4)->SetDelay(c.d4);
    short before[12];
    for (int i = 0; i < 12; ++i)
      before[i] = Out(i)->GetDelay();
    std::ostringstream name;
    name << "state " << c.nState << " unit " << c.nUnit << " step " << c.nDelta;
    if (c.nUnit >= 0) {
      for (CNumSpin &spin : page.m_DelayUnitSpin)
        spin.SetPos(c.d0);
      page.m_DelayUnitSpin[c.nUnit].Step(c.nDelta);
    } else {
      page.PostMessage(WM_NUMSPIN_DELAYSTEP, IDC_SPEAKER_DELAY_SPIN, c.nDelta);
    }
    Pump(60);
    const bool bLinked = c.nState == 1 && c.nUnit >= 0;
    EXPECT_EQ(c.nUnit >= 0 ? step(c.nUnit, c.d0, c.nDelta) : c.d0, Out(0)->GetDelay()) << name.str();
    EXPECT_EQ(bLinked ? step(c.nUnit, c.d2, c.nDelta) : c.d2, Out(2)->GetDelay()) << name.str();
    EXPECT_EQ(bLinked ? step(c.nUnit, c.d4, c.nDelta) : c.d4, Out(4)->GetDelay()) << name.str();
    for (int i : {1, 3, 5, 6, 7, 8, 9, 10, 11})
      EXPECT_EQ(before[i], Out(i)->GetDelay()) << name.str() << " output " << i;
  }
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// The hidden mix-page button, the pairs' on states and the selection after a file load.
TEST_F(OutputStripsTest, MixPageButtonPairOnStatesAndTheSelectionAfterALoad) {
  COutputDlg &page = Page();
  page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MIX_PAGE, BN_CLICKED), 0);
  Pump(100);
  EXPECT_EQ(2, g_nPage);
  EXPECT_TRUE(m_pView->m_btnPage[2].GetCheck());
  EXPECT_FALSE(page.IsWindowVisible());
  m_pView->SelectPage(1, TRUE);
  Pump(50);

  // Pairs 0/1 and 4/5 are used; 2/3 is not; a pair naming no output is skipped.
  for (SPEAKER_PAIR &p : g_SpeakerPair)
    p = {0, 0, 0};
  g_SpeakerPair[0] = {0, 1, 1};
  g_SpeakerPair[1] = {2, 3, 0};
  g_SpeakerPair[2] = {4, 5, 1};
  g_SpeakerPair[3] = {12, 3, 1};
  for (int i = 0; i < 6; ++i)
    Out(i)->SetOn(static_cast<BYTE>(i == 1 || i == 2 || i == 4));
  ASSERT_TRUE(WaitQuiet());
  // The on states copied between the pairs are the page's own records, which nothing
  // shows or sends: the outputs and the processor keep theirs, in any direction.
  const size_t nMark = Mark();
  for (int nDirection : {0, 1, 2}) {
    page.CopyPairOnStates(nDirection);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(i == 1 || i == 2 || i == 4, Out(i)->GetOn() != 0) << "direction " << nDirection << " output " << i;
  }
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(KeysSince(nMark).empty()) << "nothing is sent";
  ExpectImagesEqual();

  // The first output with a code becomes current only while the link view is on and the
  // current output has no code; without any code the link view and its button go off.
  const SPEAKER_ASSIGN saved = g_SpeakerAssign;
  struct SelectCase {
    int bLinkView;
    int nCur;
    std::vector<int> uncoded;
    int nWantCur;
    int bWantLinkView;
  } selects[] = {
      {0, 5, {0, 5}, 5, 0},
      {1, 5, {0, 5}, 1, 1},
      {1, 3, {0}, 3, 1},
      {1, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, 0},
  };
  for (const SelectCase &c : selects) {
    g_SpeakerAssign = saved;
    for (int i : c.uncoded)
      g_SpeakerAssign.bySlotCode[i] = 0;
    g_bLinkLRView = c.bLinkView;
    page.m_DelayChoice.m_btnLock.SetCheck(TRUE);
    g_nCurOut = c.nCur;
    page.LoadCurrentOutput();
    page.SelectAssignedOutput();
    std::ostringstream name;
    name << "link view " << c.bLinkView << " current " << c.nCur << " uncoded " << c.uncoded.size();
    EXPECT_EQ(c.nWantCur, g_nCurOut) << name.str();
    EXPECT_EQ("CH" + std::to_string(c.nWantCur + 1), Text(page.m_Title)) << name.str();
    EXPECT_EQ(c.bWantLinkView, g_bLinkLRView) << name.str();
    EXPECT_EQ(c.bLinkView && !c.bWantLinkView, !page.m_DelayChoice.m_btnLock.GetCheck()) << name.str();
  }
  g_SpeakerAssign = saved;
  g_bLinkLRView = 0;
}
