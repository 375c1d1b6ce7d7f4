// The cloud window's login: refused and accepted, offered again, and its failures.
#include "tests/cloud/CloudWindowFixture.h"

namespace {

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
    Pump(0);  // keys sent by this thread are queued at once: Esc is handled here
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
      Pump(0);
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

}  // namespace
