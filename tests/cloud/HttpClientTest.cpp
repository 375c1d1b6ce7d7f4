// The HTTP client against the stand-in share server: what goes out (headers, multipart
// bodies, encoded forms) checked at the server, and every way an exchange can fail.
#include "framework/TextConv.h"
#include "presets/FormBody.h"
#include "presets/ShareServer.h"
#include "presets/win/HttpClient.h"
#include "tests/cloud/StandIn.h"
#include "tests/cloud/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

namespace {

// An exchange that failed has ended by the client's own limits (a few seconds): this room
// is far above what a starved machine adds, far below the stand-in's 600 s stall.
const DWORD kEndedMs = 60000;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CStandIn::Enabled()) << "needs the stand-in share server: scripts/e2e-cloud.sh runs this";
    CStandIn::Reset();
    wchar_t szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    m_dir = WideToUtf8(szTemp).str() + "tk57 cloud client\\";
    ::CreateDirectoryW(Utf8ToWide(m_dir.c_str()).c_str(), nullptr);
    m_client.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_UPLOAD, SHARE_SERVER_PORT);
  }


  static std::string Bytes(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i)
      s.push_back(static_cast<char>((i * 7 + i / 256) & 0xFF));
    return s;
  }

  int Upload(const std::string &path, const char *forname) {
    m_client.AddFormField("Forname", forname);
    return m_client.PostMultipart(path.c_str(), "filename", &m_pReply, &m_nReply, 1, 1);
  }

  CHttpClient m_client;
  std::string m_dir;
  const char *m_pReply = "untouched";
  int m_nReply = -1;
};

TEST_F(HttpClientTest, MultipartUploadArrivesWholeWithItsHeadersAndNames) {
  const char *names[] = {"音效 a&b=c+d%e.jssh", "cover 图.JPG"};
  const std::string data = Bytes(20000);  // more than two pieces of 8192
  for (const char *name : names) {
    CStandIn::Reset();
    const std::string path = WriteFileIn(m_dir, name, data);
    ASSERT_EQ(Upload(path, name), CHttpClient::RESULT_OK) << name;
    ASSERT_NE(std::string(m_pReply, m_nReply).find("\"code\": 0"), std::string::npos) << m_pReply;
    const std::vector<StandInRequest> log = CStandIn::Requests();
    ASSERT_EQ(log.size(), 1u);
    const StandInRequest &r = log[0];
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.path, SHARE_PATH_UPLOAD);
    EXPECT_EQ(r.headers.count("Accept-Encoding"), 0u);
    EXPECT_EQ(r.headers.at("Content-Type"), "multipart/form-data; boundary=-------------5954kbhcbkitn1092");
    EXPECT_EQ(r.headers.at("Content-Length"), std::to_string(r.body.size()));
    EXPECT_EQ(r.headers.at("Accept-Language"), "zh-cn");
    ASSERT_EQ(r.parts.size(), 3u);  // exactly one text part before the file, then the closing part
    EXPECT_EQ(r.parts[0].name, "Forname");
    EXPECT_EQ(r.parts[0].value, name);  // UTF-8 bytes, as the file name of the file part
    EXPECT_EQ(r.parts[1].name, "filename");
    EXPECT_EQ(r.parts[1].filename, name);  // the base name, not the local path
    EXPECT_EQ(r.parts[1].type, std::string(name).find(".JPG") != std::string::npos ? "image/pjpeg"
                                                                                    : "application/octet-stream");
    EXPECT_EQ(r.parts[1].value.size(), data.size());
    EXPECT_TRUE(r.parts[1].value == data);
    EXPECT_EQ(r.parts[2].name, "Submit");
    std::string stored;
    ASSERT_TRUE(CStandIn::File(r.key, &stored));
    EXPECT_TRUE(stored == data);
  }
}

TEST_F(HttpClientTest, SecondUploadCarriesOnlyItsOwnFields) {
  const std::string a = WriteFileIn(m_dir, "one.bmp", "BMfirst"), b = WriteFileIn(m_dir, "two.gif", "GIF89second");
  ASSERT_EQ(Upload(a, "one.bmp"), CHttpClient::RESULT_OK);
  ASSERT_EQ(Upload(b, "two.gif"), CHttpClient::RESULT_OK);
  const std::vector<StandInRequest> log = CStandIn::Requests();
  ASSERT_EQ(log.size(), 2u);
  ASSERT_EQ(log[1].parts.size(), 3u);
  EXPECT_EQ(log[1].parts[0].value, "two.gif");
  EXPECT_EQ(log[1].parts[1].type, "image/gif");
  EXPECT_EQ(log[1].parts[1].value, "GIF89second");
}

TEST_F(HttpClientTest, MissingEmptyOrUnreadableFileSendsNothing) {
  const std::string empty = WriteFileIn(m_dir, "empty.jssh", "");
  const std::string locked = WriteFileIn(m_dir, "locked.jssh", "data");
  HANDLE hLock = ::CreateFileW(Utf8ToWide(locked.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr);  // no sharing: reads fail
  for (const std::string &path : {m_dir + "missing.jssh", empty, locked, m_dir}) {
    EXPECT_EQ(Upload(path, "x"), CHttpClient::RESULT_BAD_FILE) << path;
    EXPECT_STREQ(m_pReply, "untouched");
    EXPECT_TRUE(m_client.GetBody().GetFormText().IsEmpty());  // the next request starts clean
  }
  ::CloseHandle(hLock);
  EXPECT_TRUE(CStandIn::Requests().empty());
}

// A status other than 200 hands nothing out. Not found, or no service behind the address,
// says that the server was not reached; a gateway's answer (502, 504) that the service may
// have had the request.
TEST_F(HttpClientTest, StatusOtherThan200HandsNothingOut) {
  const struct {
    const char *kind;
    int result;
  } cases[] = {{"status500", CHttpClient::RESULT_STATUS},
               {"status400", CHttpClient::RESULT_STATUS},
               {"status404", CHttpClient::RESULT_NO_SERVICE},
               {"status502", CHttpClient::RESULT_GATEWAY},
               {"status503", CHttpClient::RESULT_NO_SERVICE},
               {"status504", CHttpClient::RESULT_GATEWAY_TIMEOUT}};
  const std::string path = WriteFileIn(m_dir, "a.jssh", "abc");
  for (const auto &c : cases) {
    CStandIn::Reset();
    CStandIn::Fault(SHARE_PATH_UPLOAD, c.kind, 1);
    CStandIn::Fault(SHARE_PATH_LOGIN, c.kind, 1);
    EXPECT_EQ(Upload(path, "a.jssh"), c.result) << c.kind;
    CHttpClient form;
    form.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_LOGIN, SHARE_SERVER_PORT);
    EXPECT_EQ(form.PostForm("a=b", 3, &m_pReply, &m_nReply, 1, 1), c.result) << c.kind;
    EXPECT_STREQ(m_pReply, "untouched");
    EXPECT_EQ(m_nReply, -1);
  }
  CStandIn::Reset();
  EXPECT_EQ(CHttpClient::FailureText(CHttpClient::RESULT_NO_SERVICE), CT_SERVER_UNREACHABLE);
  EXPECT_EQ(CHttpClient::FailureText(CHttpClient::RESULT_EXCEPTION), CT_SERVER_UNREACHABLE);
  EXPECT_EQ(CHttpClient::FailureText(CHttpClient::RESULT_STATUS, CT_SERVER_ERROR), CT_SERVER_ERROR);
}

// A server that has the whole request but does not answer within the step limit took too
// long: it may have acted on the request, which went out once. One that refuses the
// connection was not reached.
TEST_F(HttpClientTest, RefusedSlowAndCutOffExchangesEndWithinTheTimeLimit) {
  m_client.SetTimeout(1500);
  const std::string path = WriteFileIn(m_dir, "a.jssh", "abc");
  CStandIn::Fault(SHARE_PATH_UPLOAD, "slow");
  DWORD t0 = ::GetTickCount();
  EXPECT_EQ(Upload(path, "a.jssh"), CHttpClient::RESULT_TOO_SLOW);
  EXPECT_LT(::GetTickCount() - t0, kEndedMs);
  CStandIn::Fault(SHARE_PATH_ADD_SOUND, "slow", 1);
  CHttpClient add;
  add.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_ADD_SOUND, SHARE_SERVER_PORT);
  add.SetTimeout(1500);
  t0 = ::GetTickCount();
  EXPECT_EQ(add.PostForm("a=b", 3, &m_pReply, &m_nReply, 1, 1), CHttpClient::RESULT_TOO_SLOW);
  EXPECT_LT(::GetTickCount() - t0, kEndedMs);
  size_t nAdds = 0;
  for (const StandInRequest &r : CStandIn::Requests())
    nAdds += r.path == SHARE_PATH_ADD_SOUND;
  EXPECT_EQ(nAdds, 1u);  // the library did not send it again
  EXPECT_TRUE(CHttpClient::OutcomeUnknown(CHttpClient::RESULT_TOO_SLOW));

  // A reply shorter than its declared length: the connection was lost, nothing handed out.
  CStandIn::Reset();
  CStandIn::Fault(SHARE_PATH_UPLOAD, "cutoff");
  t0 = ::GetTickCount();
  EXPECT_EQ(Upload(path, "a.jssh"), CHttpClient::RESULT_CUT_OFF);
  EXPECT_LT(::GetTickCount() - t0, kEndedMs);
  EXPECT_STREQ(m_pReply, "untouched");

  CStandIn::Refuse();
  t0 = ::GetTickCount();
  CHttpClient form;
  form.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_LOGIN, SHARE_SERVER_PORT);
  EXPECT_EQ(form.PostForm("a=b", 3, &m_pReply, &m_nReply, 1, 1), CHttpClient::RESULT_EXCEPTION);
  EXPECT_EQ(Upload(path, "a.jssh"), CHttpClient::RESULT_EXCEPTION);
  EXPECT_LT(::GetTickCount() - t0, kEndedMs);
  CStandIn::Reset();
}

// A server that trickles its reply is left when the whole request's time is up, though
// no single wait reaches the step limit; one that sends more than any reply can be, with
// or without saying so first, is left at the reply limit. Nothing is handed out.
TEST_F(HttpClientTest, TrickledOrOversizedReplyEndsAtTheLimits) {
  const struct {
    const char *kind;
    int result;
  } cases[] = {{"trickle", CHttpClient::RESULT_TOO_SLOW},
               {"huge", CHttpClient::RESULT_TOO_LARGE},
               {"hugeunsized", CHttpClient::RESULT_TOO_LARGE}};
  for (const auto &c : cases) {
    CStandIn::Reset();
    CStandIn::Fault(SHARE_PATH_LOGIN, c.kind, 1);
    CHttpClient client;
    client.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_LOGIN, SHARE_SERVER_PORT);
    client.SetTimeout(2000);
    client.SetRequestLimit(4000);
    const DWORD t0 = ::GetTickCount();
    EXPECT_EQ(client.PostForm("a=b", 3, &m_pReply, &m_nReply, 1, 1), c.result) << c.kind;
    EXPECT_LT(::GetTickCount() - t0, kEndedMs) << c.kind;
    EXPECT_STREQ(m_pReply, "untouched") << c.kind;
  }
  CStandIn::Reset();
}

// A form without a body (the catalogue's brands, models and styles) goes with neither a
// body nor the form's header; one with a body carries the header.
TEST_F(HttpClientTest, EmptyFormGoesWithoutBodyOrFormHeader) {
  CHttpClient client;
  client.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_BRAND, SHARE_SERVER_PORT);
  ASSERT_EQ(client.PostForm("", 0, &m_pReply, &m_nReply, 1, 1), CHttpClient::RESULT_OK);
  client.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_MOTORCYCLE, SHARE_SERVER_PORT);
  ASSERT_EQ(client.PostForm("brand_id=11", 11, &m_pReply, &m_nReply, 1, 1), CHttpClient::RESULT_OK);
  const std::vector<StandInRequest> log = CStandIn::Requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].headers.count("Content-Type"), 0u);
  EXPECT_EQ(log[0].body, "");
  EXPECT_EQ(log[1].headers.at("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(log[1].body, "brand_id=11");
}

TEST_F(HttpClientTest, FormValuesAreEncodedAndDecodedAsTyped) {
  CFormBody body;
  body.Add("username", "张三");
  body.Add("password", "a&b=c+d%e f");
  CHttpClient client;
  client.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_LOGIN, SHARE_SERVER_PORT);
  ASSERT_EQ(client.PostForm(body.GetText(), body.GetText().GetLength(), &m_pReply, &m_nReply, 1, 1),
            CHttpClient::RESULT_OK);
  const std::vector<StandInRequest> log = CStandIn::Requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].headers.at("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(log[0].form.at("username"), "张三");
  EXPECT_EQ(log[0].form.at("password"), "a&b=c+d%e f");
  // A reply longer than one read (the stand-in's log) arrives whole.
  std::string reply;
  CHttpClient orders;
  orders.SetServer(SHARE_SERVER_ADDRESS, "/log", 9306);
  const char *p = nullptr;
  int n = 0;
  for (int i = 0; i < 8; ++i)
    client.PostForm(body.GetText(), body.GetText().GetLength(), &p, &n, 1, 1);
  ASSERT_EQ(orders.PostForm("", 0, &p, &n, 1, 1), CHttpClient::RESULT_OK);
  EXPECT_GT(n, 1023);
  EXPECT_EQ(std::string(p, n).back(), '}');
}

TEST_F(HttpClientTest, DownloadStopsWhenTheDataStopEarly) {
  ASSERT_EQ(Upload(WriteFileIn(m_dir, "dl.jssh", Bytes(30000)), "dl.jssh"), CHttpClient::RESULT_OK);
  const std::string key = CStandIn::Requests().at(0).key;
  const std::string url = "http://" + std::string(SHARE_SERVER_ADDRESS) + ":9305/";
  const std::string whole = m_dir + "whole.bin", cut = m_dir + "cut.bin";
  m_client.SetTimeout(3000);
  const std::string keyUrl = CFormBody::Encode(key.c_str()).str();
  EXPECT_TRUE(m_client.DownloadToFile((url + "file/" + keyUrl).c_str(), whole.c_str()));
  std::ifstream in(Utf8ToWide(whole.c_str()).c_str(), std::ios::binary);
  const std::string got(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(got.size(), 30000u);
  EXPECT_TRUE(got == Bytes(30000));
  const DWORD t0 = ::GetTickCount();
  EXPECT_FALSE(m_client.DownloadToFile((url + "cut/" + keyUrl).c_str(), cut.c_str()));
  EXPECT_LT(::GetTickCount() - t0, kEndedMs);
  EXPECT_FALSE(m_client.DownloadToFile("", cut.c_str()));
}

TEST(HttpClientBuffers, ConversionsFillTerminatedBuffers) {
  CHttpClient client;
  client.AnsiToUtf8("", 0);
  EXPECT_EQ(client.GetUtf8Length(), 0);
  EXPECT_EQ(client.GetUtf8()[0], '\0');
  client.Utf8ToWide("张三x", 7);
  EXPECT_EQ(client.GetWideLength(), 3);
  EXPECT_EQ(std::wstring(client.GetWide()), L"张三x");
  client.WideToUtf8(L"张三x", 3);
  EXPECT_STREQ(client.GetUtf8(), "张三x");
  client.SetRawBuffer("a\0b", 3);
  EXPECT_EQ(client.GetRawLength(), 3);
  EXPECT_EQ(client.GetRaw()[3], '\0');
}

}  // namespace
