// The shell's own dialogs inside a test process: every message box goes through the
// program's message dialog with its captions, buttons and time-outs; the progress dialog
// opens with a bulk transfer and closes when the busy flag drops; the version dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/DisplayDlg.h"
#include "app/MVR512App.h"
#include "controls/TimedMessageBox.h"
#include "app/VersionDlg.h"
#include "framework/win/TestHooks.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "tests/app/ViewFixture.h"

CMVR512App theApp;

namespace {

struct BoxLook {
  CString strTitle;
  CString strOk, strCancel;
  bool bOkShown = false, bCancelShown = false;
  int nOkCentre = 0, nCancelCentre = 0, nDialogCentre = 0;
};

BoxLook LookOf(CWnd *pDlg) {
  BoxLook look;
  look.strTitle = pDlg->GetWindowText();
  CWnd *pOk = pDlg->GetDlgItem(IDOK);
  CWnd *pCancel = pDlg->GetDlgItem(IDCANCEL);
  look.strOk = pOk->GetWindowText();
  look.strCancel = pCancel->GetWindowText();
  look.bOkShown = (pOk->GetStyle() & WS_VISIBLE) != 0;
  look.bCancelShown = (pCancel->GetStyle() & WS_VISIBLE) != 0;
  CRect rcDlg, rc;
  pDlg->GetWindowRect(&rcDlg);
  look.nDialogCentre = rcDlg.Width() / 2;
  pOk->GetWindowRect(&rc);
  pDlg->ScreenToClient(&rc);
  look.nOkCentre = (rc.left + rc.right) / 2;
  pCancel->GetWindowRect(&rc);
  pDlg->ScreenToClient(&rc);
  look.nCancelCentre = (rc.left + rc.right) / 2;
  return look;
}

class MessageDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    CTestHooks::Reset();
    theApp.m_pszAppName = "TK57";
    g_bChinese = 0;
  }
  void TearDown() override {
    CTestHooks::Reset();
    g_bChinese = 0;
  }

  // Shows the box; nPressId (if any) is pressed once it is up, like a user. With nReferenceMs
  // the press waits for a thread timer of that time started once the box is up (Cancel
  // if nothing is named): timers fall due in order, so whether the box was still up then
  // tells a time-out shorter than the reference from a longer one, however slow the machine.
  int Show(const char *pszText, UINT nType, int nCode, BoxLook *pLook, UINT nPressId = 0, UINT nReferenceMs = 0) {
    s_Reference = Reference{};
    CTestHooks::SetModalAnswer([pLook, nPressId, nReferenceMs](CDialog *pDlg, UINT nId) -> INT_PTR {
      EXPECT_EQ(115u, nId);  // always the program's own message dialog
      if (pLook)
        *pLook = LookOf(pDlg);
      if (nReferenceMs) {
        s_Reference.hBox = pDlg->GetSafeHwnd();
        s_Reference.nPressId = nPressId ? nPressId : IDCANCEL;
        s_Reference.nTimer = ::SetTimer(nullptr, 0, nReferenceMs, &ReferenceDue);
      } else if (nPressId) {
        pDlg->PostMessage(WM_COMMAND, nPressId, 0);
      }
      return CTestHooks::kRunModal;
    });
    const int nAnswer = AfxMessageBox(pszText, nType, static_cast<UINT>(nCode));
    if (s_Reference.nTimer) ::KillTimer(nullptr, s_Reference.nTimer);
    return nAnswer;
  }

  struct Reference {
    HWND hBox = nullptr;
    UINT nPressId = 0;
    UINT_PTR nTimer = 0;
    bool bDue = false;        // the reference timer fell due
    bool bBoxUpThen = false;  // and the box was still up at that moment
  };
  static Reference s_Reference;

  static void CALLBACK ReferenceDue(HWND, UINT, UINT_PTR nId, DWORD) {
    ::KillTimer(nullptr, nId);
    s_Reference.nTimer = 0;
    s_Reference.bDue = true;
    s_Reference.bBoxUpThen = ::IsWindow(s_Reference.hBox) && ::IsWindowVisible(s_Reference.hBox);
    if (s_Reference.bBoxUpThen)
      ::PostMessageW(s_Reference.hBox, WM_COMMAND, s_Reference.nPressId, 0);
  }
};

MessageDialogTest::Reference MessageDialogTest::s_Reference;

TEST_F(MessageDialogTest, PlainBoxHasOneCentredOkAndNoTimeOut) {
  BoxLook look;
  // No time-out: the box is still up when a 3 s timer started after it falls due, and
  // Esc then answers OK.
  EXPECT_EQ(IDOK, Show("Not connected to device!", MB_OK, 0, &look, IDCANCEL, 3000));
  EXPECT_TRUE(s_Reference.bDue && s_Reference.bBoxUpThen);
  EXPECT_EQ("TK57", look.strTitle);
  EXPECT_EQ("OK", look.strOk);
  EXPECT_TRUE(look.bOkShown);
  EXPECT_FALSE(look.bCancelShown);
  EXPECT_NEAR(look.nDialogCentre, look.nOkCentre, 2);
}

TEST_F(MessageDialogTest, YesNoWithPromptCodeTimesOutAfterTwoSecondsWithNo) {
  BoxLook look;
  const DWORD start = GetTickCount();
  EXPECT_EQ(IDNO, Show("Whether Restore All EQ?", MB_YESNO, 2000, &look, 0, 3000));
  // Not before the two seconds, and before a 3 s timer started after the box was up.
  EXPECT_GE(GetTickCount() - start, 1900u);
  EXPECT_FALSE(s_Reference.bDue) << "the box was still up 3 s after it showed";
  EXPECT_EQ("Prompting", look.strTitle);
  EXPECT_EQ("YES", look.strOk);
  EXPECT_EQ("NO", look.strCancel);
  EXPECT_TRUE(look.bOkShown && look.bCancelShown);
}

TEST_F(MessageDialogTest, OtherWindowsOfTheThreadAreDisabledWhileTheBoxIsUp) {
  CWnd progress, disabled;  // a top-most modeless window, and one that was disabled already
  progress.CreateEx(WS_EX_TOPMOST, nullptr, "progress", WS_POPUP | WS_VISIBLE, CRect(10, 10, 120, 60), nullptr, 0);
  disabled.CreateEx(0, nullptr, "disabled", WS_POPUP | WS_VISIBLE | WS_DISABLED, CRect(10, 70, 120, 120), nullptr, 0);
  const HWND hProgress = progress.GetSafeHwnd();
  int nEnabledUnderBox = -1;
  CTestHooks::SetModalAnswer([&](CDialog *pDlg, UINT) -> INT_PTR {
    nEnabledUnderBox = ::IsWindowEnabled(hProgress) ? 1 : 0;
    pDlg->PostMessage(WM_COMMAND, IDOK, 0);
    return CTestHooks::kRunModal;
  });
  EXPECT_EQ(IDOK, AfxMessageBox("Not connected to device!", MB_OK, 0));
  EXPECT_EQ(0, nEnabledUnderBox);
  EXPECT_TRUE(progress.IsWindowEnabled());
  EXPECT_FALSE(disabled.IsWindowEnabled());
  progress.DestroyWindow();
  disabled.DestroyWindow();
}

TEST_F(MessageDialogTest, AnswersOfTheButtons) {
  EXPECT_EQ(IDYES, Show("?", MB_YESNO, -3, nullptr, IDOK));
  EXPECT_EQ(IDNO, Show("?", MB_YESNO, -3, nullptr, IDCANCEL));
  EXPECT_EQ(IDOK, Show("?", MB_OKCANCEL, 0, nullptr, IDOK));
  EXPECT_EQ(IDCANCEL, Show("?", MB_OKCANCEL, 0, nullptr, IDCANCEL));
  // A short time-out of an OK/Cancel box answers Cancel.
  EXPECT_EQ(IDCANCEL, Show("?", MB_OKCANCEL, 300, nullptr));
}

TEST_F(MessageDialogTest, ChineseLabelsAndTheLoneQuitButton) {
  g_bChinese = 1;
  BoxLook look;
  EXPECT_EQ(IDCANCEL, Show("帮助文件不存在", 6, 0, &look, IDCANCEL));
  EXPECT_EQ("退出", look.strCancel);
  EXPECT_FALSE(look.bOkShown);
  EXPECT_TRUE(look.bCancelShown);
  EXPECT_NEAR(look.nDialogCentre, look.nCancelCentre, 2);

  Show("?", MB_OKCANCEL, -4, &look, IDOK);
  EXPECT_EQ("警告", look.strTitle);
  EXPECT_EQ("确定", look.strOk);
  EXPECT_EQ("取消", look.strCancel);
}

TEST_F(MessageDialogTest, NegativeCodesFixTheCaptionLanguage) {
  BoxLook look;
  Show("?", MB_OK, -2, &look, IDOK);  // English mode, Chinese caption
  EXPECT_EQ("提示", look.strTitle);
  Show("?", MB_OK, -5, &look, IDOK);
  EXPECT_EQ("Warning", look.strTitle);
  g_bChinese = 1;
  Show("?", MB_OK, -3, &look, IDOK);
  EXPECT_EQ("Prompting", look.strTitle);
}

TEST_F(MessageDialogTest, TimedMessageBoxIgnoresItsCaptionAndUsesTheCode) {
  BoxLook look;
  CTestHooks::SetModalAnswer([&look](CDialog *pDlg, UINT) -> INT_PTR {
    look = LookOf(pDlg);
    pDlg->PostMessage(WM_COMMAND, IDOK, 0);
    return CTestHooks::kRunModal;
  });
  EXPECT_EQ(IDOK, TimedMessageBox(nullptr, "The data is encrypting!", "ignored", MB_OK, 0, 2001));
  EXPECT_EQ("Warning", look.strTitle);
}

// ---- progress dialog ----------------------------------------------------------------

class ProgressDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(10, 10, 300, 200), nullptr, 0);
    m_pDlg = new CDisplayDlg(&m_owner);
    ASSERT_TRUE(m_pDlg->Create(CDisplayDlg::IDD, &m_owner));
    m_pDlg->Hide();
    g_bChinese = 0;
  }
  void TearDown() override {
    g_bBusy = 0;
    m_pDlg->DestroyWindow();
    delete m_pDlg;
    m_owner.DestroyWindow();
  }

  bool Visible() const { return ::IsWindowVisible(m_pDlg->GetSafeHwnd()) != 0; }

  // Runs this thread's messages as a modal loop does until the dialog's timer has ticked
  // n times: the dialog's steps counted, however slow the machine.
  ::testing::AssertionResult PumpTicks(int n) {
    const HWND h = m_pDlg->GetSafeHwnd();
    const DWORD start = ::GetTickCount();
    for (int nSeen = 0; nSeen < n;) {
      MSG msg;
      if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (::GetTickCount() - start > 60000)
          return ::testing::AssertionFailure() << "gave up after 60 s waiting for " << n << " ticks; saw " << nSeen;
        ::Sleep(1);
        continue;
      }
      if (msg.message == WM_TIMER && msg.hwnd == h && msg.wParam == CDisplayDlg::TIMER_TICK)
        ++nSeen;
      if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
    }
    return ::testing::AssertionSuccess();
  }

  CWnd m_owner;
  CDisplayDlg *m_pDlg = nullptr;
};

TEST_F(ProgressDialogTest, OpensWithTheTransferAndClosesWhenTheBusyFlagDrops) {
  g_bBusy = 1;
  m_pDlg->Show(0);
  EXPECT_TRUE(Visible());
  EXPECT_FALSE(m_owner.IsWindowEnabled());  // the read after connecting holds the view
  EXPECT_EQ("Data transmission", m_pDlg->GetWindowText());
  EXPECT_EQ("Data transmission", m_pDlg->GetDlgItem(1433)->GetWindowText());
  // Not top-most: a question that comes up during the transfer stays over it.
  EXPECT_FALSE(::GetWindowLongPtrW(m_pDlg->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  ASSERT_TRUE(PumpTicks(3));
  EXPECT_TRUE(Visible());

  // Neither Enter, Esc nor a close request ends it (the tick after them comes after them).
  m_pDlg->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  m_pDlg->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
  m_pDlg->PostMessage(WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpTicks(1));
  EXPECT_TRUE(Visible());

  g_bBusy = 0;
  ASSERT_TRUE(PumpTicks(1));
  EXPECT_FALSE(Visible());
  EXPECT_TRUE(m_owner.IsWindowEnabled());
  EXPECT_EQ(0, m_pDlg->GetOwnerKind());
}

TEST_F(ProgressDialogTest, OtherTransfersLeaveTheViewUsable) {
  g_bBusy = 0;
  m_pDlg->Show(1);
  EXPECT_TRUE(Visible());
  EXPECT_TRUE(m_owner.IsWindowEnabled());
  ASSERT_TRUE(PumpTicks(1));  // already idle: it hides at its first tick
  EXPECT_FALSE(Visible());
}

TEST_F(ProgressDialogTest, FactoryDefaultModeRunsItsOwnBar) {
  m_pDlg->BeginFactoryDefault();
  g_bBusy = 1;
  m_pDlg->Show(1);
  EXPECT_EQ("Load factory defaults", m_pDlg->GetDlgItem(1433)->GetWindowText());
  EXPECT_EQ("Advanced", m_pDlg->GetWindowText());
  ASSERT_TRUE(PumpTicks(5));
  EXPECT_EQ(5, m_pDlg->GetProgress()->GetPos()) << "a step a tick";
  g_bBusy = 0;
  ASSERT_TRUE(PumpTicks(1));
  EXPECT_EQ(110, m_pDlg->GetProgress()->GetPos());
  EXPECT_TRUE(Visible());
  // The end stays shown for a moment (eleven ticks), then the dialog hides.
  ASSERT_TRUE(PumpTicks(11));
  EXPECT_TRUE(Visible());
  ASSERT_TRUE(PumpTicks(1));
  EXPECT_FALSE(Visible());
}

// ---- application ---------------------------------------------------------------------

TEST(ApplicationTest, FreeLinkSlotIsTheFirstUnusedGroupOrZero) {
  for (int &used : theApp.m_nLinkTable2)
    used = 1;
  EXPECT_EQ(0, theApp.FindFreeLinkSlot());  // all used: the same answer as a free group 0
  theApp.m_nLinkTable2[7] = 0;
  theApp.m_nLinkTable2[9] = 0;
  EXPECT_EQ(7, theApp.FindFreeLinkSlot());
  for (int &used : theApp.m_nLinkTable2)
    used = 0;
  EXPECT_EQ(0, theApp.FindFreeLinkSlot());
}

// ---- version dialog -----------------------------------------------------------------

// The window's text, in its own font, is no wider than the window.
bool TextFits(HWND h) {
  wchar_t text[256] = {};
  const int n = ::GetWindowTextW(h, text, 256);
  HDC hdc = ::GetDC(h);
  HGDIOBJ hOld = ::SelectObject(hdc, reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0)));
  SIZE sz = {0, 0};
  ::GetTextExtentPoint32W(hdc, text, n, &sz);
  ::SelectObject(hdc, hOld);
  ::ReleaseDC(h, hdc);
  RECT rc;
  ::GetClientRect(h, &rc);
  return sz.cx <= rc.right;
}

TEST(VersionDialogTest, ShowsTheDeviceAndSoftwareVersions) {
  std::memcpy(g_szDevVersion, " TK57-V1.02 ", sizeof(g_szDevVersion));
  for (int chinese : {0, 1}) {
    g_bChinese = chinese;
    CString title, device, software, quit, notice;
    bool noticeFits = false;
    bool bHelpShown = true;
    CTestHooks::SetModalAnswer([&](CDialog *pDlg, UINT nId) -> INT_PTR {
      EXPECT_EQ(269u, nId);
      title = pDlg->GetWindowText();
      device = pDlg->GetDlgItem(1877)->GetWindowText();
      software = pDlg->GetDlgItem(1875)->GetWindowText();
      quit = pDlg->GetDlgItem(1874)->GetWindowText();
      notice = pDlg->GetDlgItem(1894)->GetWindowText();
      noticeFits = TextFits(pDlg->GetDlgItem(1894)->GetSafeHwnd());
      bHelpShown = (pDlg->GetDlgItem(8802)->GetStyle() & WS_VISIBLE) != 0;
      return IDOK;
    });
    CVersionDlg dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(chinese ? "关于" : "About", title);
    EXPECT_EQ(chinese ? "设备版本 TK57-V1.02" : "Device version TK57-V1.02", device);
    EXPECT_EQ(chinese ? g_strSoftVerCn : g_strSoftVerEn, software);
    EXPECT_EQ(chinese ? "退出" : "Quit", quit);
    EXPECT_EQ(chinese ? "KTV 处理器 TK57 编辑软件" : "TK57 editor for the KTV processor", notice);  // once English only
    EXPECT_TRUE(noticeFits) << notice.GetString();
    EXPECT_FALSE(bHelpShown);
  }
  CTestHooks::Reset();
  g_bChinese = 0;
  std::memset(g_szDevVersion, 0, sizeof(g_szDevVersion));
}

}  // namespace
