// The upload page's two routines that no command calls go through the page's HTTP client:
// a server that trickles its answer, one that answers far more than any reply can be,
// one that cuts its answer off and one that fails each end within the client's limits,
// the preset pair with the client's message.
#include "framework/TextConv.h"
#include "framework/win/TestHooks.h"
#include "model/Globals.h"
#include "presets/ShareServer.h"
#include "presets/win/UpDownDataDlg.h"
#include "tests/cloud/StandIn.h"
#include "tests/cloud/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

const DWORD kStepMs = 1500;
const DWORD kLimitMs = 3000;
// Far more than a starved machine adds to the limit, far less than the trickle's 600 s.
const DWORD kSlackMs = 60000;

class UploadRoutinesLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CStandIn::Enabled()) << "needs the stand-in share server: scripts/e2e-cloud.sh runs this";
    CStandIn::Reset();
    g_bChinese = 0;
    CTestHooks::Reset();
    CTestHooks::SetMessageBoxAnswer([this](const CString &text, UINT) {
      m_messages.push_back(text.str());
      return IDOK;
    });
    m_page.m_http.SetTimeout(kStepMs);
    m_page.m_http.SetRequestLimit(kLimitMs);
    wchar_t szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    // More than one piece.
    m_path = WriteFileIn(WideToUtf8(szTemp).str(), "tk57 upload limits.jssh", std::string(70000, 'p'));
  }
  void TearDown() override {
    CTestHooks::Reset();
    CStandIn::Reset();
  }

  CUpDownDataDlg m_page;  // the routines need no window
  std::vector<std::string> m_messages;
  std::string m_path;
};

TEST_F(UploadRoutinesLimitsTest, EachFailureEndsWithinTheClientsLimitWithItsMessage) {
  const struct {
    const char *kind;
    const char *message;  // of the preset pair
  } cases[] = {
      {"trickle", "The server took too long to answer, please try again later!"},
      {"huge", "The server's reply is too long!"},
      {"hugeunsized", "The server's reply is too long!"},
      {"cutoff", "The connection to the server was lost, please try again!"},
      {"status500", "The server reported an error, please try again later!"},
      {"refused", "Failed to connect to the server!"},
  };
  for (const auto &c : cases) {
    const bool bRefused = std::string(c.kind) == "refused";
    CStandIn::Reset();
    if (bRefused)
      CStandIn::Refuse();
    CStandIn::Fault(SHARE_PATH_UPLOAD, c.kind, 1);
    CStandIn::Fault(TEST_UPLOAD_PATH, c.kind, 1);
    m_messages.clear();
    DWORD t0 = ::GetTickCount();
    EXPECT_EQ(m_page.UploadPresetPair(m_path.c_str()), 0) << c.kind;
    EXPECT_LT(::GetTickCount() - t0, kLimitMs + kSlackMs) << c.kind << ": the preset pair";
    EXPECT_EQ(m_messages, std::vector<std::string>{c.message}) << c.kind;

    m_messages.clear();
    t0 = ::GetTickCount();
    EXPECT_EQ(m_page.UploadFileToTestServer(m_path.c_str()).str(), "") << c.kind;
    EXPECT_LT(::GetTickCount() - t0, kLimitMs + kSlackMs) << c.kind << ": the test server";
    EXPECT_TRUE(m_messages.empty()) << c.kind << ": " << m_messages.front();
  }
  // Back up: both go through.
  CStandIn::Reset();
  EXPECT_EQ(m_page.UploadPresetPair(m_path.c_str()), 1);
  EXPECT_NE(m_page.UploadFileToTestServer(m_path.c_str()).str(), "");
  EXPECT_TRUE(m_messages.empty());
}

}  // namespace
