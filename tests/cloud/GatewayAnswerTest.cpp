// A gateway in front of the share service answers 502 or 504 after the service had the
// request: the client says the outcome is unknown, as for a late answer, so the added
// sound is reported as perhaps added and not as a server that was never reached.
#include "presets/CloudTexts.h"
#include "presets/ShareServer.h"
#include "presets/win/HttpClient.h"
#include "tests/cloud/StandIn.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GatewayAnswerTest, AddedSoundBehindAGatewayMayHaveBeenAdded) {
  ASSERT_TRUE(CStandIn::Enabled()) << "needs the stand-in share server: scripts/e2e-cloud.sh runs this";
  for (const char *kind : {"gateway502", "gateway504"}) {
    CStandIn::Reset();
    CStandIn::Fault(SHARE_PATH_ADD_SOUND, kind, 1);
    CHttpClient add;
    add.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_ADD_SOUND, SHARE_SERVER_PORT);
    const std::string body =
        "sound_name=a&brand_id=11&motorcycle_id=101&model_id=21&style_id=31&sound_price=0&sound_path=x&pic_path=y"
        "&file_ext=a.jssh&file_name=a&sound_introduce=i";
    const char *pReply = "untouched";
    int nReply = -1;
    const int nResult = add.PostForm(body.c_str(), static_cast<int>(body.size()), &pReply, &nReply, 1, 1);
    EXPECT_TRUE(CHttpClient::OutcomeUnknown(nResult)) << kind << ": result " << nResult;
    // Any other request behind such a gateway: the server was not reached, as before.
    EXPECT_EQ(CHttpClient::FailureText(nResult), CT_SERVER_UNREACHABLE) << kind;
    EXPECT_STREQ(pReply, "untouched");
    size_t nAdds = 0;
    for (const StandInRequest &r : CStandIn::Requests())
      nAdds += r.path == SHARE_PATH_ADD_SOUND;
    EXPECT_EQ(nAdds, 1u) << kind << ": sent once, never again by the library";
  }
  CStandIn::Reset();
}

}  // namespace
