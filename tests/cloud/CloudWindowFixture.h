// The cloud share window driven with real input (SendInput) against the stand-in share
// server: login refused and accepted, the catalogue and a brand change, every check of the
// form, a whole submission with both uploads, a failure at each step, and screenshots of
// both pages in both languages.
#pragma once
#include "controls/SharedGdi.h"
#include "framework/TextConv.h"
#include "framework/win/TestHooks.h"
#include "model/Globals.h"
#include "presets/ShareServer.h"
#include "presets/win/LoadingAndUpDownDlg.h"
#include "tests/cloud/StandIn.h"
#include "tests/cloud/TestFiles.h"
#include "tests/controls/WindowFinder.h"
#include "tests/numeric/GuiHarness.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

const char kUser[] = "tester";
const char kPassword[] = "pa&ss=+%";

// The script of the open window, run once by a thread timer inside the modal loop.
inline std::function<void()> g_step;
inline UINT_PTR g_nTimer = 0;

inline void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  ::KillTimer(nullptr, g_nTimer);
  std::function<void()> step = std::move(g_step);
  g_step = nullptr;
  if (step)
    step();
}

class CloudWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CStandIn::Enabled()) << "needs the stand-in share server: scripts/e2e-cloud.sh runs this";
    static bool bFonts = false;
    if (!bFonts) {
      InitGuiTests();
      CreateSharedFonts();
      bFonts = true;
    }
    CStandIn::Reset();
    g_bLoggedIn = 0;
    g_strCloudUser.Empty();
    g_bChinese = 0;
    CTestHooks::Reset();
    CTestHooks::SetMessageBoxAnswer([this](const CString &text, UINT) {
      m_messages.push_back(text.str());
      return IDOK;
    });
    wchar_t szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    m_dir = WideToUtf8(szTemp).str() + "tk57 cloud window\\";
    ::CreateDirectoryW(Utf8ToWide(m_dir.c_str()).c_str(), nullptr);
  }
  void TearDown() override {
    CTestHooks::Reset();
    g_bChinese = 0;
  }

  // Opens the window modally and runs the script from inside its modal loop; true when
  // the window closed itself before the script ended.
  bool Run(const std::function<void()> &script) {
    bool bClosed = false;
    CTestHooks::SetModalAnswer([&](CDialog *pDlg, UINT nId) -> INT_PTR {
      if (nId != CLoadingAndUpDownDlg::IDD)
        return CTestHooks::kRunModal;
      g_step = [&, pDlg] {
        Pump(0);  // the window talks to its server on this thread: nothing else is on its way
        script();
        bClosed = !::IsWindowVisible(pDlg->m_hWnd);
        if (!bClosed)
          pDlg->EndDialog(IDCANCEL);
      };
      g_nTimer = ::SetTimer(nullptr, 0, 50, RunStep);
      return CTestHooks::kRunModal;
    });
    m_dlg.m_fnLoadSettings = [this] { ++m_nLoads; };
    m_dlg.m_fnSaveSettings = [this] { ++m_nSaves; };
    m_dlg.DoModal();
    return bClosed;
  }

  CLoadingDlg &Login() { return m_dlg.m_dlgLogin; }
  CUpDownDataDlg &Upload() { return m_dlg.m_dlgUpload; }

  static CPoint Centre(CWnd &page, CWnd &ctrl) {
    CRect rc;
    ctrl.GetWindowRect(&rc);
    page.ScreenToClient(&rc);
    return rc.CenterPoint();
  }
  // Clicks the control; a second click on the same control waits, so the two never make
  // a double click.
  void ClickOn(CWnd &page, CWnd &ctrl) {
    const DWORD dwSince = ::GetTickCount() - m_dwLastClick;
    if (ctrl.GetSafeHwnd() == m_hLastClicked && dwSince <= ::GetDoubleClickTime())
      Pump(::GetDoubleClickTime() + 20 - dwSince);
    m_dwLastClick = ::GetTickCount();
    m_hLastClicked = ctrl.GetSafeHwnd();
    const CPoint p = Centre(page, ctrl);
    Click(&page, p.x, p.y);
    Pump(0);  // input sent by this thread is queued at once: the click is handled here
    m_dwLastClick = ::GetTickCount();  // counted from when the click was handled
  }
  // Clicks into the edit, selects what it holds and types over it.
  void TypeInto(CWnd &page, CEdit &edit, const wchar_t *text) {
    ClickOn(page, edit);
    edit.SetSel(0, -1);
    if (*text)
      TypeText(text);
    else
      PressKey(VK_DELETE);
    Pump(0);
  }
  // Opens the drop-down button's list with a click and clicks its item.
  void Pick(CComBoxBtn &btn, int nItem) {
    ClickOn(Upload(), btn);
    ASSERT_TRUE(btn.GetDropWnd()->IsWindowVisible());
    CDropListBox *pList = btn.GetDropWnd()->GetList();
    pList->SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nItem));
    CRect item;
    pList->GetItemRect(nItem, &item);
    CPoint p = item.CenterPoint();
    pList->ClientToScreen(&p);
    Upload().ScreenToClient(&p);
    MoveMouse(&Upload(), p.x, p.y);
    Click(&Upload(), p.x, p.y);
    Pump(0);
  }
  // Runs the input, then waits for its message, for the upload page or for the window
  // to close (a loaded machine may take a while to deliver the input).
  void AndWait(const std::function<void()> &input, DWORD dwLimitMs = 60000) {
    const size_t n = m_messages.size();
    const bool bUpload = Upload().IsWindowVisible();
    input();
    EXPECT_TRUE(PumpUntil([&] {
      return m_messages.size() > n || Upload().IsWindowVisible() != bUpload || !m_dlg.IsWindowVisible();
    }, dwLimitMs)) << "gave up after " << dwLimitMs / 1000.0 << " s waiting for a message, the upload page or the close";
    Pump(0);
    m_dwLastClick = ::GetTickCount();
  }
  void SubmitWithClick(DWORD dwLimitMs = 60000) {
    AndWait([&] { ClickOn(Upload(), Upload().m_btnOK); }, dwLimitMs);
  }
  void LogIn(const wchar_t *user, const wchar_t *password) {
    TypeInto(Login(), Login().m_editUser, user);
    TypeInto(Login(), Login().m_editPassword, password);
    AndWait([] { PressKey(VK_RETURN); });
  }
  // The next message box with this text is shown, not answered by the hook: a picture of
  // the window with the box over it is saved, then the box is answered with OK.
  void ShootMessage(const char *pszText, const char *pszPicture) {
    g_strShootText = pszText;
    g_strShootPicture = pszPicture;
    g_pShootWnd = &m_dlg;
    g_bShot = false;
    CTestHooks::SetMessageBoxAnswer([this](const CString &text, UINT) {
      m_messages.push_back(text.str());
      if (text.str() != g_strShootText)
        return IDOK;
      ::SetTimer(nullptr, 0, 100, ShootBox);
      return 0;  // shown
    });
  }
  // A timer of the box's own modal loop: once the box is up, the picture, then OK.
  static void CALLBACK ShootBox(HWND, UINT, UINT_PTR nId, DWORD) {
    HWND hBox = finder::ShownDialogWith(finder::OfThread(::GetCurrentThreadId()), IDOK, g_pShootWnd->GetSafeHwnd());
    if (!hBox)
      return;
    ::KillTimer(nullptr, nId);
    Pump(200);
    g_bShot = SaveScreenshot(g_pShootWnd, g_strShootPicture.c_str());
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
  }
  static std::string g_strShootText, g_strShootPicture;
  static CWnd *g_pShootWnd;
  static bool g_bShot;
  std::string Text(CWnd &wnd) { return wnd.GetWindowText().str(); }
  size_t Count(const char *path) {
    size_t n = 0;
    for (const StandInRequest &r : CStandIn::Requests())
      n += r.path == path;
    return n;
  }
  std::string Last() { return m_messages.empty() ? "" : m_messages.back(); }
  // A small 24-bit BMP (4 x 4 pixels) with some colour in it.
  static std::string Bmp() {
    std::string px;
    for (int i = 0; i < 16; ++i)
      px += std::string{static_cast<char>(i * 16), static_cast<char>(200 - i * 8), static_cast<char>(40 + i)};
    std::string head = "BM";
    auto u32 = [](std::string &s, unsigned v) {
      for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::string &s, unsigned v) {
      s.push_back(static_cast<char>(v & 0xFF));
      s.push_back(static_cast<char>(v >> 8));
    };
    u32(head, 54 + 48); u32(head, 0); u32(head, 54);
    u32(head, 40); u32(head, 4); u32(head, 4); u16(head, 1); u16(head, 24);
    u32(head, 0); u32(head, 48); u32(head, 2835); u32(head, 2835); u32(head, 0); u32(head, 0);
    return head + px;
  }
  // Fills every field of the form; the picture comes through the browse button.
  void FillForm(const std::string &presetPath, const std::string &picturePath) {
    TypeInto(Upload(), Upload().m_editName, L"  音效 a&b=c+d%  ");
    Pick(Upload().m_btnPriceType, CUpDownDataDlg::PRICE_CHARGED);
    TypeInto(Upload(), Upload().m_editPrice, L"12");
    TypeInto(Upload(), Upload().m_editFile, Utf8ToWide(presetPath.c_str()).c_str());
    TypeInto(Upload(), Upload().m_editIntroduce, L"Intro x=1&y");
    CTestHooks::AnswerFileDialog(picturePath.c_str());
    ClickOn(Upload(), Upload().m_btnAddPicture);
  }

  // Inside the price field, left of its centred text.
  COLORREF PriceFieldPixel() {
    CRect rc;
    Upload().m_editPrice.GetWindowRect(&rc);
    Upload().ScreenToClient(&rc);
    return ScreenPixel(&Upload(), rc.left + 6, rc.CenterPoint().y);
  }

  CLoadingAndUpDownDlg m_dlg;
  std::vector<std::string> m_messages;
  std::string m_dir;
  int m_nLoads = 0, m_nSaves = 0;
  DWORD m_dwLastClick = 0;
  HWND m_hLastClicked = nullptr;
};

