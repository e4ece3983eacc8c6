#include "game/screens/ui_parkour.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/button.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

namespace {

class HudTest : public ScreensTest {
 protected:
  HudTest() : ScreensTest(/*shippedScreens=*/true) {}

  // The cast relies on the entry under this id being a UIParkour. A screen that was never listed
  // makes at() throw.
  UIParkour& OpenHud() {
    UIManager::Instance()->ShowUIParkour();
    auto* hud = static_cast<UIParkour*>(UIManager::UIList().at(UIDict::UIParkour).Get());
    EXPECT_NE(hud, nullptr);
    return *hud;
  }

  // Initialised after the base class constructor has run, so the fixture's setup is done before
  // the proxy is asked for.
  PlayerDataProxy& proxy = *ProxyManager::GetProxy<PlayerDataProxy>();
};

TEST_F(HudTest, TheLabelsShowTheSavedMoneyAndTheLevelPlusOneFromTheStart) {
  proxy.SetMoney(0);
  UIParkour& hud = OpenHud();
  EXPECT_EQ(hud.MoneyText->text, "$0");
  EXPECT_EQ(hud.LevelText->text, "Level 1");
  proxy.AddLevel();
  EXPECT_EQ(hud.LevelText->text, "Level 2");
}

TEST_F(HudTest, TheMoneyLabelShowsNegativeAndLargeBalancesAfterTheFrame) {
  struct Case {
    double money;
    const char* text;
  };
  UIParkour& hud = OpenHud();
  // The sign follows the dollar, and a negative balance is written in full where a large positive
  // one is shortened. 999999 rounds up to 1000K and does not move on to the next unit.
  for (const Case c : {Case{-5, "$-5"}, Case{-1234567, "$-1234567"}, Case{999999, "$1000K"},
                       Case{1e20, "$100aa"}}) {
    SCOPED_TRACE(c.text);
    proxy.SetMoney(c.money);
    runtime.Frame();
    EXPECT_EQ(hud.MoneyText->text, c.text);
  }
}

TEST_F(HudTest, TheLevelLabelOfTheLargestSavedLevelDoesNotOverflow) {
  // The label shows the level plus one, and INT_MAX + 1 = 2147483648 does not fit an int, so the
  // sum has to be made in a wider type.
  proxy.SetLevel(INT_MAX);
  UIParkour& hud = OpenHud();
  EXPECT_EQ(hud.LevelText->text, "Level 2147483648");
  EXPECT_EQ(UIParkour::LevelLabel(INT_MAX - 1), "Level 2147483647");
}

TEST_F(HudTest, ManyPaymentsInOneFrameRewriteTheMoneyLabelOnce) {
  proxy.SetMoney(0);
  UIParkour& hud = OpenHud();
  // Opening writes the label too, so the counter is compared with its value at this point and not
  // with zero.
  const int opened = hud.moneyRefreshes();
  for (int cube = 0; cube < 500; ++cube) proxy.AddMoney(1);
  runtime.Frame();
  EXPECT_EQ(hud.moneyRefreshes(), opened + 1);
  EXPECT_EQ(hud.MoneyText->text, "$500");
  // A frame without a payment must not rewrite the label.
  runtime.Frame();
  EXPECT_EQ(hud.moneyRefreshes(), opened + 1);
}

TEST_F(HudTest, EveryChangeRestartsTheIconPulseWhichEndsBackAtScaleOne) {
  UIParkour& hud = OpenHud();
  engine::Transform& icon = hud.MoneyIcon->transform();
  float largest = 0.0f;
  for (int change = 0; change < 3; ++change) {  // one every 0.1 s, inside the 0.2 s pulse
    proxy.AddMoney(1);
    for (int frame = 0; frame < 6; ++frame) {
      runtime.Frame();
      largest = std::max(largest, icon.localScale().x);
    }
  }
  // Above 1.2 shows that the icon really pulsed. Staying within 1.5 shows that a restart during a
  // pulse does not build on the size already reached.
  EXPECT_GT(largest, 1.2f);
  EXPECT_LE(largest, 1.5f + 1e-3f);
  Run(0.25);
  EXPECT_EQ(icon.localScale(), glm::vec3(1.0f));
}

TEST_F(HudTest, ADisabledHudStopsFollowingTheMoneyAndCatchesUpWhenEnabledAgain) {
  proxy.SetMoney(10);
  UIParkour& hud = OpenHud();
  hud.object().SetActive(false);
  proxy.SetMoney(20);
  runtime.Frame();
  EXPECT_EQ(hud.MoneyText->text, "$10");
  hud.object().SetActive(true);
  EXPECT_EQ(hud.MoneyText->text, "$20");
  const int refreshes = hud.moneyRefreshes();
  proxy.SetMoney(30);
  runtime.Frame();
  EXPECT_EQ(hud.moneyRefreshes(), refreshes + 1);
  EXPECT_EQ(hud.MoneyText->text, "$30");
}

TEST_F(HudTest, TheSettingsButtonOpensTheSettingsScreen) {
  files->Add("templates/UISetting.json", ScreenTemplate("UISetting", "RecordingScreen"));
  UIParkour& hud = OpenHud();
  auto* button = hud.object().transform().Find("Settings")->object().GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->Click();
  EXPECT_TRUE(UIManager::UIList().contains(UIDict::UISetting));
}

}  // namespace
