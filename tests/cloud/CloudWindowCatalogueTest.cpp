// The catalogue of the upload page: filled, reloaded by a brand change, empty or broken.
#include "tests/cloud/CloudWindowFixture.h"

namespace {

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
    Pump(0);
    EXPECT_EQ(::GetFocus(), up.m_editPrice.GetSafeHwnd());
    Pick(up.m_btnPriceType, CUpDownDataDlg::PRICE_FREE);
    EXPECT_FALSE(up.m_editPrice.IsWindowEnabled());
    ClickOn(up, up.m_editName);
    PressKey(VK_TAB);
    Pump(0);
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

}  // namespace
