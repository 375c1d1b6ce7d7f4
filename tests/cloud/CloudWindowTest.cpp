// The cloud share window driven with real input (SendInput) against the stand-in share
// server: login refused and accepted, the catalogue and a brand change, every check of the
// form, a whole submission with both uploads, a failure at each step, and screenshots of
// both pages in both languages.
#include "controls/SharedGdi.h"
#include "framework/TextConv.h"
#include "framework/win/TestHooks.h"
#include "model/Globals.h"
#include "presets/ShareServer.h"
#include "presets/win/LoadingAndUpDownDlg.h"
#include "tests/cloud/StandIn.h"
#include "tests/controls/WindowFinder.h"
#include "tests/numeric/GuiHarness.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

namespace {

const char kUser[] = "tester";
const char kPassword[] = "pa&ss=+%";

// The script of the open window, run once by a thread timer inside the modal loop.
std::function<void()> g_step;
UINT_PTR g_nTimer = 0;

void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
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
        Pump(200);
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
    Pump(150);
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
    Pump(50);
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
    Pump(300);
  }
  // Runs the input, then waits for its message, for the upload page or for the window
  // to close (a loaded machine may take a while to deliver the input).
  void AndWait(const std::function<void()> &input, DWORD dwLimitMs = 5000) {
    const size_t n = m_messages.size();
    const bool bUpload = Upload().IsWindowVisible();
    input();
    PumpUntil([&] {
      return m_messages.size() > n || Upload().IsWindowVisible() != bUpload || !m_dlg.IsWindowVisible();
    }, dwLimitMs);
    Pump(50);
    m_dwLastClick = ::GetTickCount();
  }
  void SubmitWithClick(DWORD dwLimitMs = 5000) {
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
  std::string WriteFile(const std::string &name, const std::string &bytes) {
    const std::string path = m_dir + name;
    HANDLE h = ::CreateFileW(Utf8ToWide(path.c_str()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    ::CloseHandle(h);
    return path;
  }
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

std::string CloudWindowTest::g_strShootText, CloudWindowTest::g_strShootPicture;
CWnd *CloudWindowTest::g_pShootWnd = nullptr;
bool CloudWindowTest::g_bShot = false;

TEST_F(CloudWindowTest, LoginRefusedThenAcceptedShowsTheUploadPage) {
  Run([&] {
    EXPECT_TRUE(Login().IsWindowVisible());
    EXPECT_FALSE(Upload().IsWindowVisible());
    EXPECT_EQ(m_nLoads, 1);
    EXPECT_EQ(Count(SHARE_PATH_BRAND), 1u);  // the page loads the catalogue at each opening

    LogIn(L"   ", L"x");
    EXPECT_EQ(Last(), "The user name cannot be empty");
    EXPECT_EQ(Text(Login().m_editUser), "");
    EXPECT_EQ(::GetFocus(), Login().m_editUser.GetSafeHwnd());
    LogIn(L"tester", L"  ");
    EXPECT_EQ(Last(), "Login password can not be empty");
    EXPECT_EQ(Count(SHARE_PATH_LOGIN), 0u);

    LogIn(L"tester", L"wrong");
    EXPECT_EQ(Last(), "用户名或密码错误");
    EXPECT_EQ(Text(Login().m_editUser), "");
    EXPECT_EQ(Text(Login().m_editPassword), "");
    EXPECT_EQ(g_bLoggedIn, 0);
    EXPECT_EQ(std::string(g_strCloudUser), kUser);

    m_messages.clear();
    LogIn(L"tester", L"pa&ss=+%");
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(g_bLoggedIn, 1);
    EXPECT_EQ(m_nSaves, 1);
    EXPECT_FALSE(Login().IsWindowVisible());
    EXPECT_TRUE(Upload().IsWindowVisible());
    EXPECT_EQ(::GetFocus(), Upload().m_editName.GetSafeHwnd());
    const std::vector<StandInRequest> log = CStandIn::Requests();
    const StandInRequest &login = log[log.size() - 5];  // then the catalogue again
    EXPECT_EQ(login.path, SHARE_PATH_LOGIN);
    EXPECT_EQ(login.form.at("username"), kUser);
    EXPECT_EQ(login.form.at("password"), kPassword);
    EXPECT_EQ(log.back().path, SHARE_PATH_STYLE);
  });
  // Reopened: the upload page at once, focused on the sound name.
  Run([&] {
    EXPECT_TRUE(Upload().IsWindowVisible());
    EXPECT_FALSE(Login().IsWindowVisible());
    EXPECT_EQ(::GetFocus(), Upload().m_editName.GetSafeHwnd());
  });
}

TEST_F(CloudWindowTest, RefusedUserIsOfferedAgainAndEscNeverCloses) {
  EXPECT_FALSE(Run([&] { LogIn(L"张三", L"bad"); }));
  EXPECT_EQ(std::string(g_strCloudUser), "张三");
  EXPECT_FALSE(Run([&] {
    EXPECT_EQ(Text(Login().m_editUser), "张三");
    ClickOn(Login(), Login().m_editPassword);
    PressKey(VK_ESCAPE);
    Pump(100);
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    // Esc takes the focus from the field to the window (whose dialog handling then gives
    // it to the control it keeps for itself).
    EXPECT_NE(::GetFocus(), Login().m_editPassword.GetSafeHwnd());
    EXPECT_TRUE(::GetFocus() == m_dlg.GetSafeHwnd() || ::IsChild(m_dlg.GetSafeHwnd(), ::GetFocus()));
    // Tab steps user -> password -> login button -> user.
    ClickOn(Login(), Login().m_editUser);
    const HWND order[] = {Login().m_editPassword.GetSafeHwnd(), Login().m_btnLogin.GetSafeHwnd(),
                          Login().m_editUser.GetSafeHwnd()};
    for (HWND h : order) {
      PressKey(VK_TAB);
      Pump(50);
      EXPECT_EQ(::GetFocus(), h);
    }
    LogIn(L"张三", L"密码一");  // a Chinese name goes out as UTF-8 and comes back decoded
    EXPECT_EQ(g_bLoggedIn, 1);
  }));
}

TEST_F(CloudWindowTest, LoginFailuresShowAMessageAndLeaveTheWindowUsable) {
  const struct {
    const char *kind;
    const char *message;
  } cases[] = {
      {"status500", "The server reported an error, please try again later!"},
      {"nonjson", "The server's reply is not valid!"},
      {"nocode", "The server's reply is not valid!"},
      {"cutoff", "The connection to the server was lost, please try again!"},
  };
  Run([&] {
    for (const auto &c : cases) {
      CStandIn::Fault(SHARE_PATH_LOGIN, c.kind, 1);
      m_messages.clear();
      LogIn(L"tester", L"pa&ss=+%");
      ASSERT_EQ(m_messages.size(), 1u) << c.kind;
      if (c.message) {
        EXPECT_EQ(Last(), c.message) << c.kind;
      }
      EXPECT_EQ(g_bLoggedIn, 0) << c.kind;
      EXPECT_TRUE(Login().IsWindowVisible());
    }
    CStandIn::Refuse();
    m_messages.clear();
    LogIn(L"tester", L"pa&ss=+%");
    EXPECT_EQ(Last(), "Failed to connect to the server!");
    EXPECT_EQ(g_bLoggedIn, 0);
    // Still usable: once the server is back, the same window logs in.
    CStandIn::Reset();
    LogIn(L"tester", L"pa&ss=+%");
    EXPECT_EQ(g_bLoggedIn, 1);
    EXPECT_TRUE(Upload().IsWindowVisible());
  });
}

TEST_F(CloudWindowTest, CatalogueFillsAndABrandChangeReloadsTheMotorcycles) {
  g_bLoggedIn = 1;
  Run([&] {
    CUpDownDataDlg &up = Upload();
    EXPECT_EQ(Text(up.m_btnBrand), "Honda");
    EXPECT_EQ(Text(up.m_btnMotorcycle), "CBR650");
    EXPECT_TRUE(up.m_btnMotorcycle.IsWindowVisible());
    EXPECT_EQ(Text(up.m_btnModel), "TK57");
    EXPECT_EQ(Text(up.m_btnStyle), "Rock");
    EXPECT_EQ(Text(up.m_btnPriceType), "Free");
    EXPECT_EQ(Text(up.m_editPrice), "0");
    EXPECT_FALSE(up.m_editPrice.IsWindowEnabled());
    EXPECT_EQ(up.m_Brands.size(), 5u);
    EXPECT_EQ(up.m_Brands[2].strName.str(), "琝媆 Motors");  // GBK 0x5C trail bytes survive

    Pick(up.m_btnBrand, 4);  // "No Bikes"
    EXPECT_EQ(Text(up.m_btnBrand), "No Bikes");
    EXPECT_FALSE(up.m_btnMotorcycle.IsWindowVisible());
    Pick(up.m_btnBrand, 3);  // the second "Honda": its own motorcycles, by position
    EXPECT_TRUE(up.m_btnMotorcycle.IsWindowVisible());
    EXPECT_EQ(Text(up.m_btnMotorcycle), "Twin");
    std::vector<std::string> asked;
    for (const StandInRequest &r : CStandIn::Requests()) {
      if (r.path == SHARE_PATH_MOTORCYCLE)
        asked.push_back(r.form.at("brand_id"));
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"11", "15", "14"}));
    // Brands, models and styles are asked for with no body and no form header.
    for (const StandInRequest &r : CStandIn::Requests()) {
      if (r.path == SHARE_PATH_BRAND || r.path == SHARE_PATH_MODEL || r.path == SHARE_PATH_STYLE) {
        EXPECT_EQ(r.headers.count("Content-Type"), 0u) << r.path;
        EXPECT_EQ(r.body, "") << r.path;
      }
    }

    Pick(up.m_btnPriceType, CUpDownDataDlg::PRICE_CHARGED);
    EXPECT_TRUE(up.m_editPrice.IsWindowEnabled());
    // Tab from the name goes to the price while it can be typed in.
    ClickOn(up, up.m_editName);
    PressKey(VK_TAB);
    Pump(50);
    EXPECT_EQ(::GetFocus(), up.m_editPrice.GetSafeHwnd());
    Pick(up.m_btnPriceType, CUpDownDataDlg::PRICE_FREE);
    EXPECT_FALSE(up.m_editPrice.IsWindowEnabled());
    ClickOn(up, up.m_editName);
    PressKey(VK_TAB);
    Pump(50);
    EXPECT_EQ(::GetFocus(), up.m_editFile.GetSafeHwnd());
  });
}

TEST_F(CloudWindowTest, EmptyAndBrokenCataloguesAreShownAsSuch) {
  g_bLoggedIn = 1;
  CStandIn::Fault(SHARE_PATH_BRAND, "empty", 1);
  Run([&] {
    CUpDownDataDlg &up = Upload();
    EXPECT_TRUE(up.m_Brands.empty());
    EXPECT_EQ(Text(up.m_btnBrand), "");
    EXPECT_TRUE(up.m_btnBrand.IsWindowVisible());
    EXPECT_EQ(Text(up.m_btnModel), "TK57");
    EXPECT_TRUE(m_messages.empty());
    TypeInto(up, up.m_editName, L"name");
    SubmitWithClick();
    EXPECT_EQ(Last(), "Car brand data anomalies");
  });
  const std::vector<StandInRequest> log = CStandIn::Requests();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1].form.at("brand_id"), "0");

  CStandIn::Fault(SHARE_PATH_BRAND, "badtypes", 1);
  CStandIn::Fault(SHARE_PATH_MODEL, "nonjson", 1);
  m_messages.clear();
  Run([&] {
    ASSERT_EQ(Upload().m_Brands.size(), 1u);  // the good element of a mixed list
    EXPECT_TRUE(Upload().m_Models.empty());
    EXPECT_EQ(Upload().m_Styles.size(), 2u);
  });
  EXPECT_EQ(m_messages, std::vector<std::string>{"The server's reply is not valid!"});

  // A catalogue the server fails to give (a status other than 200) is said so, once.
  CStandIn::Fault(SHARE_PATH_MODEL, "status500", 1);
  m_messages.clear();
  Run([&] {
    EXPECT_TRUE(Upload().m_Models.empty());
    EXPECT_EQ(Upload().m_Brands.size(), 5u);
    EXPECT_EQ(Upload().m_Styles.size(), 2u);
  });
  EXPECT_EQ(m_messages, std::vector<std::string>{"The server reported an error, please try again later!"});

  CStandIn::Refuse();
  m_messages.clear();
  EXPECT_FALSE(Run([&] { EXPECT_TRUE(Upload().m_Brands.empty()); }));
  EXPECT_EQ(m_messages, std::vector<std::string>{"Failed to connect to the server!"});  // one message, not four
}

TEST_F(CloudWindowTest, EachCheckOfTheFormShowsItsMessage) {
  g_bLoggedIn = 1;
  const std::string preset = WriteFile("check.jssh", "{}"), picture = WriteFile("check.bmp", Bmp());
  Run([&] {
    CUpDownDataDlg &up = Upload();
    FillForm(preset, picture);
    struct Case {
      CEdit *pEdit;
      const wchar_t *text;
      const char *message;
      bool bEmptied;
    };
    const Case cases[] = {
        {&up.m_editName, L"   ", "The sound name cannot be empty", true},
        {&up.m_editName, L"a/b", "File name cannot contain special characters", true},
        {&up.m_editName, L"x:y", "File name cannot contain special characters", true},
        {&up.m_editPrice, L"", "Price data exception", true},
        {&up.m_editPrice, L"12.50", "The price must be a whole number from 0 to 2147483647", false},
        {&up.m_editPrice, L"-3", "The price must be a whole number from 0 to 2147483647", false},
        {&up.m_editPrice, L"2147483648", "The price must be a whole number from 0 to 2147483647", false},
        {&up.m_editFile, L"  ", "The sound file data cannot be empty", true},
        {&up.m_editIntroduce, L" ", "File description cannot be empty", true},
    };
    for (const Case &c : cases) {
      const std::wstring good = Utf8ToWide(c.pEdit->GetWindowText());
      TypeInto(up, *c.pEdit, c.text);
      m_messages.clear();
      AndWait([] { PressKey(VK_RETURN); });  // Enter submits wherever the focus is
      EXPECT_EQ(m_messages, std::vector<std::string>{c.message});
      if (c.bEmptied) {
        EXPECT_EQ(Text(*c.pEdit), "") << c.message;
      }
      TypeInto(up, *c.pEdit, good.c_str());
    }
    EXPECT_EQ(Count(SHARE_PATH_UPLOAD), 0u);
  });
  // A new opening starts without a picture: the form asks for one.
  m_messages.clear();
  Run([&] {
    CUpDownDataDlg &up = Upload();
    TypeInto(up, up.m_editName, L"name");
    TypeInto(up, up.m_editFile, Utf8ToWide(preset.c_str()).c_str());
    TypeInto(up, up.m_editIntroduce, L"intro");
    SubmitWithClick();
    EXPECT_EQ(Last(), "Businesses cover picture cannot be empty");
    EXPECT_EQ(Text(up.m_editName), "name");
  });
}

TEST_F(CloudWindowTest, WholeSubmissionStoresBothFilesAndAddsTheSound) {
  g_bLoggedIn = 1;
  std::string presetBytes;
  for (int i = 0; i < 20000; ++i)
    presetBytes.push_back(static_cast<char>(i * 31 + 7));
  const std::string preset = WriteFile("预设 a&b=c+d%.v2.jssh", presetBytes);
  const std::string picture = WriteFile("封面 1+1.bmp", Bmp());
  const bool bClosed = Run([&] {
    CUpDownDataDlg &up = Upload();
    Pick(up.m_btnBrand, 1);  // 雅马哈
    Pick(up.m_btnMotorcycle, 1);  // 天剑
    Pick(up.m_btnModel, 1);
    Pick(up.m_btnStyle, 1);
    FillForm(preset, picture);
    SaveScreenshot(&m_dlg, "cloud_upload_filled_en");
    EXPECT_EQ(up.m_picture.GetPictureSize().cx, 4);  // the chosen picture is loaded
    // ...and drawn stretched over the whole picture area: its middle shows the picture's
    // own colours, not the area's pale fill.
    const CPoint mid = up.m_rcPicture.CenterPoint();
    const COLORREF c = ScreenPixel(&up, mid.x, mid.y);
    EXPECT_LT(GetRValue(c), 100) << std::hex << c;
    m_messages.clear();
    SubmitWithClick();
  });
  EXPECT_TRUE(bClosed);
  EXPECT_EQ(m_messages, std::vector<std::string>{"Added sound data success"});
  std::vector<StandInRequest> uploads;
  for (const StandInRequest &r : CStandIn::Requests()) {
    if (r.path == SHARE_PATH_UPLOAD)
      uploads.push_back(r);
  }
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].parts[0].value, "预设 a&b=c+d%.v2.jssh");
  EXPECT_EQ(uploads[0].parts[1].filename, "预设 a&b=c+d%.v2.jssh");
  EXPECT_EQ(uploads[1].parts[1].filename, "封面 1+1.bmp");
  EXPECT_EQ(uploads[1].parts[1].type, "image/x-bmp");
  std::string stored;
  ASSERT_TRUE(CStandIn::File(uploads[0].key, &stored));
  EXPECT_TRUE(stored == presetBytes);
  ASSERT_TRUE(CStandIn::File(uploads[1].key, &stored));
  EXPECT_TRUE(stored == Bmp());

  const auto sounds = CStandIn::Sounds();
  ASSERT_EQ(sounds.size(), 1u);
  const std::map<std::string, std::string> expected = {
      {"sound_name", "音效 a&b=c+d%"}, {"brand_id", "12"}, {"motorcycle_id", "202"}, {"model_id", "22"},
      {"style_id", "32"}, {"sound_price", "12"}, {"sound_path", uploads[0].key}, {"pic_path", uploads[1].key},
      {"file_ext", "v2.jssh"}, {"file_name", "预设 a&b=c+d%"}, {"sound_introduce", "Intro x=1&y"}};
  EXPECT_EQ(sounds[0], expected);
}

TEST_F(CloudWindowTest, FailureAtEachStepKeepsTheWindowOpen) {
  g_bLoggedIn = 1;
  const std::string preset = WriteFile("fail.jssh", "{\"zeb\":1}"), picture = WriteFile("fail.bmp", Bmp());
  const struct {
    const char *path;
    const char *kind;
    int times;  // of the path's requests, the last one fails
    const char *message;
  } cases[] = {
      {SHARE_PATH_UPLOAD, "status500", 1, "Upload audio file failed"},
      {SHARE_PATH_UPLOAD, "nomember", 1, "Upload audio file failed"},
      {SHARE_PATH_UPLOAD, "code1", 2, "Upload cover picture failed"},
      {SHARE_PATH_ADD_SOUND, "code1", 1, "Add audio data failed"},
      {SHARE_PATH_ADD_SOUND, "status500", 1, "Add audio data failed"},
      {SHARE_PATH_ADD_SOUND, "nonjson", 1, "Add audio data failed"},
  };
  Run([&] {
    CUpDownDataDlg &up = Upload();
    FillForm(preset, picture);
    for (const auto &c : cases) {
      CStandIn::Reset();
      if (c.times == 2)
        CStandIn::Fault(c.path, "none", 1);  // the first upload passes
      CStandIn::Fault(c.path, c.kind, 1);
      m_messages.clear();
      SubmitWithClick();
      EXPECT_EQ(m_messages, std::vector<std::string>{c.message}) << c.path << " " << c.kind;
      EXPECT_TRUE(m_dlg.IsWindowVisible());
      EXPECT_TRUE(CStandIn::Sounds().empty());
    }
    // A preset file that is gone is refused before anything is sent.
    CStandIn::Reset();
    TypeInto(up, up.m_editFile, Utf8ToWide((m_dir + "gone.jssh").c_str()).c_str());
    m_messages.clear();
    SubmitWithClick();
    EXPECT_EQ(Last(), "The sound file is missing, empty or unreadable");
    EXPECT_EQ(Count(SHARE_PATH_UPLOAD), 0u);
    // An unreachable server: "cannot connect", and the window stays usable.
    TypeInto(up, up.m_editFile, Utf8ToWide(preset.c_str()).c_str());
    CStandIn::Refuse();
    m_messages.clear();
    SubmitWithClick();
    EXPECT_EQ(Last(), "Failed to connect to the server!");
    // Back up, with a brand that has no motorcycles: it goes out with motorcycle 0.
    CStandIn::Reset();
    Pick(up.m_btnBrand, 4);
    EXPECT_FALSE(up.m_btnMotorcycle.IsWindowVisible());
    m_messages.clear();
    SubmitWithClick();
    EXPECT_EQ(Last(), "Added sound data success");
    const auto sounds = CStandIn::Sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].at("brand_id"), "15");
    EXPECT_EQ(sounds[0].at("motorcycle_id"), "0");
  });
}

// No share server there: one that refuses the connection, or an address where something
// else answers "not found". Opening the window and logging in both say the server could
// not be reached, in the face's language.
TEST_F(CloudWindowTest, ServerNotReachedIsSaidSoInTheFacesLanguage) {
  const char *ways[] = {"refused", "status404"};
  for (int cn = 0; cn < 2; ++cn) {
    g_bChinese = cn;
    const std::string expected = cn ? "连接服务器失败!" : "Failed to connect to the server!";
    for (const char *way : ways) {
      const bool bRefused = std::string(way) == "refused";
      auto fail = [&] {
        CStandIn::Reset();
        if (bRefused)
          CStandIn::Refuse();
        for (const char *path : {SHARE_PATH_LOGIN, SHARE_PATH_BRAND, SHARE_PATH_MOTORCYCLE, SHARE_PATH_MODEL,
                                 SHARE_PATH_STYLE})
          if (!bRefused)
            CStandIn::Fault(path, way);
      };
      fail();
      g_bLoggedIn = 1;
      m_messages.clear();
      Run([] {});
      EXPECT_EQ(m_messages, std::vector<std::string>{expected}) << way << " opening, cn " << cn;
      g_bLoggedIn = 0;
      Run([&] {
        m_messages.clear();
        if (bRefused)
          ShootMessage(expected.c_str(), cn ? "cloud_unreachable_cn" : "cloud_unreachable_en");
        LogIn(L"tester", L"pa&ss=+%");
        EXPECT_EQ(m_messages, std::vector<std::string>{expected}) << way << " login, cn " << cn;
        if (bRefused) {
          EXPECT_TRUE(g_bShot) << "no picture of the message";
        }
        EXPECT_EQ(g_bLoggedIn, 0);
        EXPECT_TRUE(Login().IsWindowVisible());
      });
    }
  }
  CStandIn::Reset();
}

// The server has the added sound but answers after the receive limit: the message says
// so in the face's language, and that the sound may have been added, so the user does not
// simply send it again.
TEST_F(CloudWindowTest, AddedSoundAnsweredTooLateMayHaveBeenAdded) {
  g_bLoggedIn = 1;
  const std::string preset = WriteFile("late.jssh", "{\"late\":1}"), picture = WriteFile("late.bmp", Bmp());
  for (int cn = 0; cn < 2; ++cn) {
    g_bChinese = cn;
    const std::string expected =
        cn ? "服务器没有及时应答, 音效可能已经添加, 请查看后再决定是否重新提交!"
           : "The server did not answer in time; the sound may have been added. Please check before submitting "
             "it again!";
    Run([&] {
      FillForm(preset, picture);
      CStandIn::Reset();
      CStandIn::Fault(SHARE_PATH_ADD_SOUND, "slow", 1);
      m_messages.clear();
      ShootMessage(expected.c_str(), cn ? "cloud_add_unconfirmed_cn" : "cloud_add_unconfirmed_en");
      SubmitWithClick(60000);
      EXPECT_EQ(m_messages, std::vector<std::string>{expected});
      EXPECT_TRUE(g_bShot) << "no picture of the message";
      EXPECT_TRUE(m_dlg.IsWindowVisible());
    });
    EXPECT_EQ(CStandIn::Sounds().size(), 1u) << "the stand-in added it, as the server would";
    EXPECT_EQ(Count(SHARE_PATH_ADD_SOUND), 1u);
  }
  CStandIn::Reset();
}

// One preset file or picture to the test server of the local network, as a part named by
// its kind; the key comes from the reply's "data", which spans several lines.
TEST_F(CloudWindowTest, UploadFileToTestServerSendsOnePartAndReturnsTheKey) {
  g_bLoggedIn = 1;
  std::string presetBytes;
  for (int i = 0; i < 50000; ++i)  // more than two pieces of 20480
    presetBytes.push_back(static_cast<char>(i * 13 + 1));
  const std::string preset = WriteFile("预设 a.b.jssh", presetBytes), picture = WriteFile("cover.JPG", Bmp());
  const std::string text = WriteFile("notes.txt", "x"), noExt = WriteFile("noext", "x");
  Run([&] {
    CUpDownDataDlg &up = Upload();
    const struct {
      std::string path, field, filename, type, bytes;
    } cases[] = {{preset, "file", "预设 a.b.jssh", "json/x-jssh", presetBytes},
                 {picture, "image", "cover.JPG", "json/x-JPG", Bmp()}};
    for (const auto &c : cases) {
      CStandIn::Reset();
      const CString key = up.UploadFileToTestServer(c.path.c_str());
      const std::vector<StandInRequest> log = CStandIn::Requests();
      ASSERT_EQ(log.size(), 1u) << c.path;
      const StandInRequest &r = log[0];
      EXPECT_EQ(r.path, TEST_UPLOAD_PATH);
      EXPECT_EQ(r.headers.at("Content-Type"), "multipart/form-data; boundary=*-*-*");
      EXPECT_TRUE(r.complete);
      ASSERT_EQ(r.parts.size(), 1u);
      EXPECT_EQ(r.parts[0].name, c.field);
      EXPECT_EQ(r.parts[0].filename, c.filename);
      EXPECT_EQ(r.parts[0].type, CString(c.type.c_str()).MakeLower().str());  // as the server reads it
      EXPECT_TRUE(r.parts[0].value == c.bytes) << c.path;
      const std::string head = "--*-*-*\r\nContent-Disposition: form-data; name =\"" + c.field + "\"; filename=\"" +
                               c.filename + "\"\r\nContent-Type: " + c.type + "\r\n\r\n";
      EXPECT_EQ(r.body.substr(0, head.size()), head);
      EXPECT_EQ(r.body.substr(r.body.size() - 13), "\r\n--*-*-*--\r\n");
      EXPECT_EQ(key.str(), r.key);
      std::string stored;
      ASSERT_TRUE(CStandIn::File(r.key, &stored));
      EXPECT_TRUE(stored == c.bytes);
    }
    // Another kind of file, or none, or a refusing server: an empty key.
    CStandIn::Reset();
    EXPECT_EQ(up.UploadFileToTestServer(text.c_str()).str(), "");
    EXPECT_EQ(up.UploadFileToTestServer(noExt.c_str()).str(), "");
    EXPECT_EQ(up.UploadFileToTestServer((m_dir + "gone.jssh").c_str()).str(), "");
    EXPECT_TRUE(CStandIn::Requests().empty());
    CStandIn::Fault(TEST_UPLOAD_PATH, "code1", 1);
    EXPECT_EQ(up.UploadFileToTestServer(preset.c_str()).str(), "");
    CStandIn::Fault(TEST_UPLOAD_PATH, "status500", 1);
    EXPECT_EQ(up.UploadFileToTestServer(preset.c_str()).str(), "");
    CStandIn::Refuse();
    EXPECT_EQ(up.UploadFileToTestServer(preset.c_str()).str(), "");
    EXPECT_TRUE(m_messages.empty());
    CStandIn::Reset();
  });
}

// A preset file as the single preset of a pair to the share server: its part, then the
// all-presets part, under the pair's own boundary.
TEST_F(CloudWindowTest, UploadPresetPairSendsBothPartsToTheShareServer) {
  g_bLoggedIn = 1;
  std::string presetBytes;
  for (int i = 0; i < 150000; ++i)  // more than two pieces of 65536
    presetBytes.push_back(static_cast<char>(i * 7 + i / 300));
  const std::string preset = WriteFile("pair.jssh", presetBytes);
  const std::string boundary = "---------------------------4k5g9a074i5hhrfcgsu";
  Run([&] {
    CUpDownDataDlg &up = Upload();
    CStandIn::Reset();
    m_messages.clear();
    EXPECT_EQ(up.UploadPresetPair(preset.c_str()), 1);
    const std::vector<StandInRequest> log = CStandIn::Requests();
    ASSERT_EQ(log.size(), 1u);
    const StandInRequest &r = log[0];
    EXPECT_EQ(r.path, SHARE_PATH_UPLOAD);
    EXPECT_EQ(r.headers.at("Content-Type"), "multipart/form-data;charset=UTF-8;boundary=" + boundary);
    EXPECT_TRUE(r.complete);
    ASSERT_EQ(r.parts.size(), 2u);
    EXPECT_EQ(r.parts[0].name, "single_file");
    EXPECT_EQ(r.parts[0].filename, ".jssh");
    EXPECT_EQ(r.parts[0].type, "jssh/jssh");
    EXPECT_TRUE(r.parts[0].value == presetBytes);
    EXPECT_EQ(r.parts[1].name, "all_file");
    EXPECT_EQ(r.parts[1].filename, ".jsah");
    EXPECT_EQ(r.parts[1].type, "jsah/jsah");
    const std::string head = "\r\n--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"single_file\"; filename=\".jssh\"\r\n"
                             "Content-Type: jssh/jssh\r\n\r\n";
    EXPECT_EQ(r.body.substr(0, head.size()), head);
    const std::string closing = "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(r.body.substr(r.body.size() - closing.size()), closing);
    std::string stored;
    ASSERT_TRUE(CStandIn::File(r.key, &stored));
    EXPECT_TRUE(stored == presetBytes);
    EXPECT_TRUE(m_messages.empty());

    // A file that cannot be opened: its message, nothing sent. A refused pair: 0.
    CStandIn::Reset();
    EXPECT_EQ(up.UploadPresetPair((m_dir + "gone.jssh").c_str()), 0);
    EXPECT_EQ(m_messages, std::vector<std::string>{"Unable to open the file."});
    EXPECT_TRUE(CStandIn::Requests().empty());
    CStandIn::Fault(SHARE_PATH_UPLOAD, "code1", 1);
    EXPECT_EQ(up.UploadPresetPair(preset.c_str()), 0);
    // No server: the client's message, and 0.
    CStandIn::Refuse();
    m_messages.clear();
    EXPECT_EQ(up.UploadPresetPair(preset.c_str()), 0);
    EXPECT_EQ(m_messages.size(), 1u);
    CStandIn::Reset();
  });
}

TEST_F(CloudWindowTest, ScreenshotsOfBothPagesInBothLanguages) {
  for (int cn = 0; cn < 2; ++cn) {
    g_bChinese = cn;
    g_bLoggedIn = 0;
    Run([&] {
      SaveScreenshot(&m_dlg, cn ? "cloud_login_cn" : "cloud_login_en");
      // The page's background and the window's title bar as drawn.
      EXPECT_EQ(ScreenPixel(&Login(), 5, 5), RGB(0xe3, 0xe4, 0xee));
      LogIn(L"tester", L"pa&ss=+%");
      // The page as it opens: free, its price greyed.
      EXPECT_EQ(Text(Upload().m_btnPriceType), cn ? "免费" : "Free");
      EXPECT_NE(PriceFieldPixel(), RGB(0xff, 0xff, 0xff)) << "the price field drawn as enabled";
      SaveScreenshot(&m_dlg, cn ? "cloud_upload_cn" : "cloud_upload_en");
      EXPECT_EQ(ScreenPixel(&Upload(), 5, 5), RGB(0xe3, 0xe4, 0xee));
      Pick(Upload().m_btnPriceType, CUpDownDataDlg::PRICE_CHARGED);
      EXPECT_EQ(Text(Upload().m_btnPriceType), cn ? "收费" : "charge");
      EXPECT_EQ(PriceFieldPixel(), RGB(0xff, 0xff, 0xff)) << "the price field drawn as greyed";
    });
  }
}

}  // namespace
