// Dialogs from templates (modal and modeless) with data exchange, the test hooks
// for modal dialogs, message boxes and file dialogs, and the application's one
// message-box route.
#include "framework/TextConv.h"
#include "framework/win/Afx.h"
#include "framework/win/MDIFrameWnd.h"
#include "framework/win/ModalOwner.h"
#include "tests/win/FrameworkIds.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class CFormDlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  CFormDlg() : CDialog(IDD_FW_FORM) {}
  CString m_strName{"initial"};
  int m_nCount = 3;
  int m_nChoice = 1;
  int m_nCheck = 1;
  CStatic m_label;
  int m_nInit = 0;
  std::vector<UINT> m_pretranslated;

  BOOL PreTranslateMessage(MSG *pMsg) override {
    if (pMsg->message == WM_KEYDOWN) m_pretranslated.push_back(static_cast<UINT>(pMsg->wParam));
    return CDialog::PreTranslateMessage(pMsg);
  }

 protected:
  BOOL OnInitDialog() override {
    ++m_nInit;
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange *pDX) override {
    DDX_Control(pDX, IDC_FW_LABEL, m_label);
    DDX_Text(pDX, IDC_FW_NAME, m_strName);
    DDX_Text(pDX, IDC_FW_COUNT, m_nCount);
    DDX_Radio(pDX, IDC_FW_RADIO1, m_nChoice);
    DDX_Check(pDX, IDC_FW_CHECK, m_nCheck);
  }
};

BEGIN_MESSAGE_MAP(CFormDlg, CDialog)
END_MESSAGE_MAP()

class CRecordingApp : public CWinApp {
 public:
  std::vector<std::pair<std::string, UINT>> m_boxes;
  int DoMessageBox(const char *lpszPrompt, UINT, UINT nIDPrompt) override {
    m_boxes.emplace_back(lpszPrompt, nIDPrompt);
    return IDYES;
  }
};

class Dialogs : public ::testing::Test {
 protected:
  void TearDown() override { CTestHooks::Reset(); }
};

TEST_F(Dialogs, ModalDialogAnsweredByTemplateIdNeverShows) {
  CTestHooks::AnswerDialog(IDD_FW_FORM, IDCANCEL);
  CFormDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_nInit, 1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_STREQ(dlg.m_strName, "initial");  // cancelled: nothing saved
  EXPECT_EQ(CTestHooks::DialogIds(), std::vector<UINT>{IDD_FW_FORM});
}

TEST_F(Dialogs, DataExchangeLoadsAndSavesTheControls) {
  CTestHooks::SetModalAnswer([](CDialog *pDlg, UINT) -> INT_PTR {
    auto *form = static_cast<CFormDlg *>(pDlg);
    EXPECT_STREQ(form->GetDlgItemText(IDC_FW_NAME), "initial");
    EXPECT_EQ(form->IsDlgButtonChecked(IDC_FW_RADIO2), BST_CHECKED);
    EXPECT_NE(form->m_label.m_hWnd, nullptr);
    EXPECT_STREQ(form->m_label.GetWindowText(), "中文标签");
    form->SetDlgItemText(IDC_FW_NAME, "名字 name");
    form->SetDlgItemText(IDC_FW_COUNT, "42");
    form->CheckRadioButton(IDC_FW_RADIO1, IDC_FW_RADIO3, IDC_FW_RADIO3);
    form->CheckDlgButton(IDC_FW_CHECK, BST_UNCHECKED);
    return form->UpdateData(TRUE) ? IDOK : IDABORT;
  });
  CFormDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.m_strName, "名字 name");
  EXPECT_EQ(dlg.m_nCount, 42);
  EXPECT_EQ(dlg.m_nChoice, 2);
  EXPECT_EQ(dlg.m_nCheck, 0);
}

TEST_F(Dialogs, ModalLoopRunsPreTranslateAndEndsOnOk) {
  CTestHooks::SetModalAnswer([](CDialog *pDlg, UINT) -> INT_PTR {
    pDlg->SetDlgItemText(IDC_FW_COUNT, "x7");  // not a number: OK must refuse it first
    ::PostMessageW(::GetDlgItem(pDlg->m_hWnd, IDC_FW_NAME), WM_KEYDOWN, VK_F2, 0);
    pDlg->PostMessage(WM_COMMAND, IDOK, 0);
    pDlg->PostMessage(WM_APP, 0, 0);
    return CTestHooks::kRunModal;
  });
  struct CFixingDlg : CFormDlg {
    BOOL PreTranslateMessage(MSG *pMsg) override {
      if (pMsg->message == WM_APP) {  // second chance: a valid count, then OK again
        SetDlgItemText(IDC_FW_COUNT, "7");
        PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      return CFormDlg::PreTranslateMessage(pMsg);
    }
  } dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nCount, 7);
  EXPECT_EQ(dlg.m_pretranslated, std::vector<UINT>{VK_F2});
}

TEST_F(Dialogs, QuitDuringAModalDialogEndsItAndReachesTheOuterLoop) {
  CTestHooks::SetModalAnswer([](CDialog *, UINT) -> INT_PTR {
    ::PostQuitMessage(3);
    return CTestHooks::kRunModal;
  });
  CFormDlg dlg;
  EXPECT_EQ(dlg.DoModal(), -1);
  MSG msg;
  ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Dialogs, ModelessDialogLivesUntilDestroyed) {
  CFormDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_FW_FORM));
  EXPECT_FALSE(dlg.IsModal());
  EXPECT_STREQ(dlg.GetDlgItemText(IDC_FW_NAME), "initial");
  EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CDialog)));
  dlg.DestroyWindow();
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}
// A modal loop left by an exception (a handler that throws) leaves no running dialog
// behind, so no later window is given the gone one as its owner.
TEST_F(Dialogs, AModalLoopLeftByAnExceptionLeavesNoRunningDialog) {
  CTestHooks::SetModalAnswer([](CDialog *pDlg, UINT) -> INT_PTR {
    pDlg->PostMessage(WM_APP, 0, 0);
    return CTestHooks::kRunModal;
  });
  struct CThrowingDlg : CFormDlg {
    BOOL PreTranslateMessage(MSG *pMsg) override {
      if (pMsg->message == WM_APP) throw std::runtime_error("a handler failed");
      return CFormDlg::PreTranslateMessage(pMsg);
    }
  };
  {
    CThrowingDlg dlg;
    EXPECT_THROW(dlg.DoModal(), std::runtime_error);
  }
  EXPECT_TRUE(CModalOwner::Dialogs().empty());
  EXPECT_FALSE(CDialog::IsAnyModalRunning());
}

// Another thread asking for a modal owner gets none: the main window (asked for or taken
// by default) belongs to this thread.
TEST_F(Dialogs, AnotherThreadIsGivenNoModalOwner) {
  CWinApp app("TK57 Test Program");
  CFormDlg mainDlg;
  ASSERT_TRUE(mainDlg.Create(IDD_FW_FORM));
  app.m_pMainWnd = &mainDlg;
  const HWND hHere = CModalOwner::For(nullptr);
  HWND hDefault = mainDlg.m_hWnd, hAsked = mainDlg.m_hWnd;
  std::thread([&] {
    hDefault = CModalOwner::For(nullptr);
    hAsked = CModalOwner::For(mainDlg.m_hWnd);
  }).join();
  app.m_pMainWnd = nullptr;
  EXPECT_EQ(mainDlg.m_hWnd, hHere);
  mainDlg.DestroyWindow();
  EXPECT_EQ(nullptr, hDefault);
  EXPECT_EQ(nullptr, hAsked);
}

// A visible system message box owned by hFrame, of the enumerated thread.
struct BoxOf {
  HWND hFrame;
  HWND hBox;
};
BOOL CALLBACK TakeBoxOf(HWND h, LPARAM lParam) {
  BoxOf *p = reinterpret_cast<BoxOf *>(lParam);
  wchar_t cls[32] = {};
  ::GetClassNameW(h, cls, 32);
  if (!::IsWindowVisible(h) || wcscmp(cls, L"#32770") != 0 || ::GetWindow(h, GW_OWNER) != p->hFrame) return TRUE;
  p->hBox = h;
  return FALSE;
}

// The frame closed while a system message box of its own is up (the close comes once the
// box shows): the box ends with the answer its buttons give for a close, never with an
// answer it does not offer, and the frame goes after the box has returned.
TEST_F(Dialogs, ClosingTheFrameAnswersItsBoxAsItsButtonsMeanForAClose) {
  const struct {
    UINT nType;
    int nAnswer;
  } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL},
               {MB_ABORTRETRYIGNORE, IDABORT}, {MB_RETRYCANCEL, IDCANCEL}};
  for (const auto &c : cases) {
    CMDIFrameWnd *pFrame = new CMDIFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(pFrame->LoadFrame(IDD_FW_FORM, WS_OVERLAPPEDWINDOW));
    const HWND hFrame = pFrame->m_hWnd;
    pFrame->ShowWindow(SW_SHOW);
    bool bBoxSeen = false;
    std::thread closer([&, ui = ::GetCurrentThreadId()] {
      BoxOf box = {hFrame, nullptr};
      for (const DWORD start = ::GetTickCount(); !box.hBox && ::GetTickCount() - start < 30000; ::Sleep(20))
        ::EnumThreadWindows(ui, TakeBoxOf, reinterpret_cast<LPARAM>(&box));
      bBoxSeen = box.hBox != nullptr;
      ::PostMessageW(hFrame, WM_CLOSE, 0, 0);
    });
    const int nAnswer = pFrame->MessageBox("Close me", "Prompting", c.nType);
    closer.join();
    EXPECT_TRUE(bBoxSeen) << "no box of the frame showed within 30 s, type " << c.nType;
    EXPECT_EQ(c.nAnswer, nAnswer) << "type " << c.nType;
    MSG msg;
    for (const DWORD start = ::GetTickCount(); ::IsWindow(hFrame) && ::GetTickCount() - start < 30000; ::Sleep(10))
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    EXPECT_FALSE(::IsWindow(hFrame)) << "the frame was still there after 30 s, type " << c.nType;
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
  }
}

TEST_F(Dialogs, MessageBoxesGoThroughTheApplicationAndTheHook) {
  {
    CRecordingApp app;
    EXPECT_EQ(AfxMessageBox("未连接设备", MB_YESNO, static_cast<UINT>(-3)), IDYES);
    ASSERT_EQ(app.m_boxes.size(), 1u);
    EXPECT_EQ(app.m_boxes[0].first, "未连接设备");
    EXPECT_EQ(app.m_boxes[0].second, static_cast<UINT>(-3));
  }
  CTestHooks::AnswerMessageBox("Restore", IDNO);
  EXPECT_EQ(AfxMessageBox("Whether Restore All EQ?", MB_YESNO), IDNO);
  CWnd none;
  EXPECT_EQ(none.MessageBox("Whether Restore All EQ?", "Prompting", MB_YESNO), IDNO);
  ASSERT_EQ(CTestHooks::MessageBoxTexts().size(), 2u);
  EXPECT_STREQ(CTestHooks::MessageBoxTexts()[1], "Whether Restore All EQ?");
}

// A visible standard dialog of the enumerated thread: kept in *lParam, and the walk ends.
BOOL CALLBACK TakeVisibleDialog(HWND h, LPARAM lParam) {
  wchar_t cls[32] = {};
  ::GetClassNameW(h, cls, 32);
  if (!::IsWindowVisible(h) || wcscmp(cls, L"#32770") != 0) return TRUE;
  *reinterpret_cast<HWND *>(lParam) = h;
  return FALSE;
}

// The title of the first visible standard dialog of a thread, once it shows; the box is
// then closed. Empty when none showed within the limit.
std::string CloseBoxAndTakeTitle(DWORD dwThread, DWORD dwLimitMs) {
  HWND hFound = nullptr;
  const DWORD start = ::GetTickCount();
  while (!hFound && ::GetTickCount() - start < dwLimitMs) {
    ::EnumThreadWindows(dwThread, TakeVisibleDialog, reinterpret_cast<LPARAM>(&hFound));
    if (!hFound) ::Sleep(20);
  }
  if (!hFound) return "";
  wchar_t title[256] = {};
  ::GetWindowTextW(hFound, title, 256);
  ::PostMessageW(hFound, WM_COMMAND, IDOK, 0);
  return WideToUtf8(title).GetString();
}

// A box given no caption shows the program's name, on the screen as in the hook's record;
// the system's own word for a missing caption would be "Error".
TEST_F(Dialogs, ABoxWithoutCaptionShowsTheProgramsName) {
  CWinApp app("TK57 Test Program");
  CWnd none;
  CTestHooks::AnswerMessageBox("success", IDOK);
  EXPECT_EQ(none.MessageBox("Added sound data success"), IDOK);
  EXPECT_EQ(AfxMessageBox("Upload data success"), IDOK);
  EXPECT_EQ(none.MessageBox("Upload data success", "Prompting"), IDOK);
  EXPECT_EQ(CTestHooks::MessageBoxCaptions(),
            (std::vector<CString>{"TK57 Test Program", "TK57 Test Program", "Prompting"}));

  // Shown for real: a helper thread reads the box's title and closes it.
  CTestHooks::Reset();
  std::string title;
  std::thread closer([&title, ui = ::GetCurrentThreadId()] { title = CloseBoxAndTakeTitle(ui, 30000); });
  none.MessageBox("Added sound data success");
  closer.join();
  EXPECT_EQ(title, "TK57 Test Program");
}

TEST_F(Dialogs, ApplicationLoopWalksPreTranslateUntilQuit) {
  struct CKeyWnd : CWnd {
    std::vector<WPARAM> keys;
    BOOL PreTranslateMessage(MSG *pMsg) override {
      if (pMsg->message == WM_KEYDOWN) keys.push_back(pMsg->wParam);
      return FALSE;
    }
  } wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "w", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CRecordingApp app;
  app.m_pMainWnd = &wnd;
  EXPECT_EQ(AfxGetMainWnd(), &wnd);
  wnd.PostMessage(WM_KEYDOWN, VK_F9, 0);
  ::PostQuitMessage(5);
  EXPECT_EQ(app.Run(), 5);
  EXPECT_EQ(wnd.keys, std::vector<WPARAM>{VK_F9});
}

TEST_F(Dialogs, FileDialogReturnsTheHookedPath) {
  CTestHooks::AnswerFileDialog("C:\\presets\\场景 1.jssh");
  CFileDialog open(TRUE, "jssh", nullptr, OFN_HIDEREADONLY, ".jssh|*.jssh||");
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_STREQ(open.GetPathName(), "C:\\presets\\场景 1.jssh");
  EXPECT_STREQ(open.GetFileName(), "场景 1.jssh");
  EXPECT_STREQ(open.GetFileExt(), "jssh");
  EXPECT_STREQ(open.GetFileTitle(), "场景 1");
  EXPECT_STREQ(open.GetFolderPath(), "C:\\presets");
  ASSERT_NE(open.m_ofn.lpstrFilter, nullptr);  // the bars became separators
  EXPECT_STREQ(open.m_ofn.lpstrFilter, L".jssh");
  EXPECT_STREQ(open.m_ofn.lpstrFilter + 6, L"*.jssh");
  EXPECT_EQ(open.m_ofn.lpstrFilter[13], L'\0');

  CTestHooks::SetFileDialogAnswer([](BOOL bOpen, CString &) { return !bOpen; });
  CFileDialog save(FALSE);
  EXPECT_EQ(save.DoModal(), IDOK);
  CFileDialog cancelled(TRUE);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

}  // namespace
