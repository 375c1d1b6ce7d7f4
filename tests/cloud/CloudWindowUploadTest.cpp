// The uploads of a preset file or picture to the test server and of a preset pair to the
// share server.
#include "tests/cloud/CloudWindowFixture.h"

namespace {

// One preset file or picture to the test server of the local network, as a part named by
// its kind; the key comes from the reply's "data", which spans several lines.
TEST_F(CloudWindowTest, UploadFileToTestServerSendsOnePartAndReturnsTheKey) {
  g_bLoggedIn = 1;
  std::string presetBytes;
  for (int i = 0; i < 50000; ++i)  // more than two pieces of 20480
    presetBytes.push_back(static_cast<char>(i * 13 + 1));
  const std::string preset = WriteFileIn(m_dir, "预设 a.b.jssh", presetBytes), picture = WriteFileIn(m_dir, "cover.JPG", Bmp());
  const std::string text = WriteFileIn(m_dir, "notes.txt", "x"), noExt = WriteFileIn(m_dir, "noext", "x");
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
  const std::string preset = WriteFileIn(m_dir, "pair.jssh", presetBytes);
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

}  // namespace
