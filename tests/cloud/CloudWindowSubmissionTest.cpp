// A whole submission, a failure at each of its steps, a server not reached and an added
// sound answered too late.
#include "tests/cloud/CloudWindowFixture.h"

namespace {

TEST_F(CloudWindowTest, WholeSubmissionStoresBothFilesAndAddsTheSound) {
  g_bLoggedIn = 1;
  std::string presetBytes;
  for (int i = 0; i < 20000; ++i)
    presetBytes.push_back(static_cast<char>(i * 31 + 7));
  const std::string preset = WriteFileIn(m_dir, "预设 a&b=c+d%.v2.jssh", presetBytes);
  const std::string picture = WriteFileIn(m_dir, "封面 1+1.bmp", Bmp());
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
  const std::string preset = WriteFileIn(m_dir, "fail.jssh", "{\"zeb\":1}"), picture = WriteFileIn(m_dir, "fail.bmp", Bmp());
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

// The server has the added sound but its answer is late, or a gateway in front of it
// answers in its place: the message says what happened in the face's language (a late
// answer, the gateway's time-out, or the gateway's error) and that the sound may have been
// added, so the user does not simply send it again.
TEST_F(CloudWindowTest, AddedSoundWithoutItsAnswerMayHaveBeenAdded) {
  g_bLoggedIn = 1;
  const std::string preset = WriteFileIn(m_dir, "late.jssh", "{\"late\":1}"), picture = WriteFileIn(m_dir, "late.bmp", Bmp());
  const std::string lateCn = "服务器没有及时应答, 音效可能已经添加, 请查看后再决定是否重新提交!";
  const std::string lateEn =
      "The server did not answer in time; the sound may have been added. Please check before submitting it again!";
  const struct {
    const char *fault;
    std::string cn, en;
    const char *shot;
  } cases[] = {
      {"slow", lateCn, lateEn, "cloud_add_unconfirmed"},
      {"gateway504", lateCn, lateEn, "cloud_add_gateway_timeout"},
      {"gateway502", "服务器的网关返回了错误, 音效可能已经添加, 请查看后再决定是否重新提交!",
       "The server's gateway answered with an error; the sound may have been added. Please check before submitting "
       "it again!",
       "cloud_add_gateway_error"},
  };
  for (const auto &c : cases) {
    for (int cn = 0; cn < 2; ++cn) {
      g_bChinese = cn;
      const std::string &expected = cn ? c.cn : c.en;
      Run([&] {
        FillForm(preset, picture);
        CStandIn::Reset();
        CStandIn::Fault(SHARE_PATH_ADD_SOUND, c.fault, 1);
        m_messages.clear();
        ShootMessage(expected.c_str(), (std::string(c.shot) + (cn ? "_cn" : "_en")).c_str());
        SubmitWithClick(60000);
        EXPECT_EQ(m_messages, std::vector<std::string>{expected}) << c.fault;
        EXPECT_TRUE(g_bShot) << "no picture of the message";
        EXPECT_TRUE(m_dlg.IsWindowVisible());
      });
      EXPECT_EQ(CStandIn::Sounds().size(), 1u) << c.fault << ": the stand-in added it, as the server would";
      EXPECT_EQ(Count(SHARE_PATH_ADD_SOUND), 1u) << c.fault;
    }
  }
  CStandIn::Reset();
}

}  // namespace
