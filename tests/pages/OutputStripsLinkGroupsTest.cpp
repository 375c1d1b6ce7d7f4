// The output link groups: paste, the left/right link, the link badge, the strip's link menu
// and the channel link dialog, with the writes they make at the processor.
#include "tests/pages/OutputStripsFixture.h"

namespace {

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
    view_driver::Poll([&] {
      EnumThreadWindows(m_dwUi, &LinkDialogDriver::Match, reinterpret_cast<LPARAM>(&h));
      return h != nullptr;
    });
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
    view_driver::Poll([&] { return SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0) != 0; });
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
    view_driver::Poll([&] { return !IsWindow(h) || !IsWindowVisible(h); });
    if (IsWindow(h) && IsWindowVisible(h))
      PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
  }

  DWORD m_dwUi;
  std::vector<int> m_rows;
  std::atomic<bool> m_bConfirmed{false};
  std::string m_strSeen;  // written before the thread ends, read after the join
  std::thread m_thread;
};

}  // namespace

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
  ASSERT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the link question answered"));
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
  // A question would come before the unlink.
  EXPECT_TRUE(WaitFor([] { return g_bOutLinked == 0; }, 30000, "the outputs unlinked"));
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
    PumpOnce();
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
  PumpOnce();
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
  // The link badge has no window (it is never shown, so no user can click it, and no
  // display or message can stand for one): the strip's badge action is called as the
  // program calls it, to show that handling it makes no window.
  s4.OnBadgeAction(WM_LBUTTONDBLCLK);
  PumpOnce();
  EXPECT_TRUE(s4.m_btnLink.GetCheck());
  EXPECT_NE(0, g_CurImage.out[4].byLinkGroup);
  m_pView->SendMessage(WM_MIX_LEVEL_CHANGED, PackMixRef(4, 12), 50);  // as the mix page reports a level
  EXPECT_TRUE(s4.GetRoute(12));
  for (int lang = 0; lang < 2; ++lang) {
    m_pView->ToggleLanguage(TRUE);
    PumpOnce();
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
    PumpOnce();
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
  PumpOnce();  // the page takes the dialog's notice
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
  PumpOnce();
  ExpectGroups({{0, 4}}, "after output 3 left");
  m_pView->m_OutStrips[0].SendMessage(WM_COMMAND, 32774, 0);
  PumpOnce();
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
  PumpOnce();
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
  PumpOnce();  // the page takes the dialog's notices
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
