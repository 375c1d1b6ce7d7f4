// Pictures of the mix page in both languages.
#include "tests/input/InputMixViewFixture.h"

namespace {

TEST_F(InputMixViewTest, ScreenshotsInBothLanguages) {
  Open(false);
  ShowMixPage();
  Mix().ShowLevel(1, 80);
  Screenshot("inputmix_view_en.png");
  m_pView->ToggleLanguage(TRUE);
  ASSERT_TRUE(PumpTimerTicks(1, kQuietTimerMs));  // what the switch left for later has run
  EXPECT_TRUE(Mix().m_editLevel[0].IsWindowVisible());
  Screenshot("inputmix_view_cn.png");
  m_pView->ToggleLanguage(TRUE);
}

}  // namespace
