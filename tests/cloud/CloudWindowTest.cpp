// Pictures of both pages of the cloud window in both languages.
#include "tests/cloud/CloudWindowFixture.h"

std::string CloudWindowTest::g_strShootText, CloudWindowTest::g_strShootPicture;
CWnd *CloudWindowTest::g_pShootWnd = nullptr;
bool CloudWindowTest::g_bShot = false;

namespace {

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
