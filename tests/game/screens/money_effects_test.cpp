#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/ui_manager.h"

namespace {

std::vector<engine::Ref<engine::SceneObject>> ChildrenFrom(const engine::Transform& parent,
                                                           int first) {
  std::vector<engine::Ref<engine::SceneObject>> out;
  for (int i = first; i < parent.childCount(); ++i) out.emplace_back(&parent.GetChild(i)->object());
  return out;
}

int Alive(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
  int alive = 0;
  for (const auto& object : objects) alive += object ? 1 : 0;
  return alive;
}

TEST_F(ScreensTest, TwoBurstsMakeSixtyCoinsThatScatterWithinTheRadiusAndGoAfterSevenTenths) {
  UIManager& manager = *UIManager::Instance();
  const int before = manager.transform().childCount();
  UIManager::ShowMoneyEffect();
  UIManager::ShowMoneyEffect(glm::vec3(40.0f, 60.0f, 0.0f));
  const auto coins = ChildrenFrom(manager.transform(), before);
  ASSERT_EQ(coins.size(), 60u);

  const glm::ivec2 screen = engine::Application::screenSize();
  // Coin positions are local to the manager, so both screen points are converted first. The burst
  // without an argument is expected at the screen centre, with halves cut to whole pixels.
  const glm::vec3 starts[2] = {
      manager.transform().InverseTransformPoint(glm::vec3(screen.x / 2, screen.y / 2, 0)),
      manager.transform().InverseTransformPoint(glm::vec3(40.0f, 60.0f, 0.0f))};
  for (size_t i = 0; i < coins.size(); ++i) {
    // Coins lie in burst order, 30 each: i / 30 is 0 for coins 0 to 29 and 1 for 30 to 59.
    EXPECT_EQ(coins[i]->transform().localPosition(), starts[i / 30]);
    const float turn = glm::degrees(glm::eulerAngles(coins[i]->transform().localRotation()).z);
    // The angle is read back from a quaternion, so a little slack covers rounding near 90 degrees.
    EXPECT_LE(std::abs(turn), 90.0f + 1e-3f);
  }

  Run(0.55);  // scattered, shrinking
  ASSERT_EQ(Alive(coins), 60);
  for (size_t i = 0; i < coins.size(); ++i) {
    const glm::vec3 at = coins[i]->transform().localPosition();
    EXPECT_LE(glm::length(glm::vec2(at - starts[i / 30])), 150.0f + 1e-3f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_LT(coins[i]->transform().localScale().x, 1.2f);
  }
  // 6 frames after the first 33 make 39, still under the 42 frames of 0.7 s; the next 6 pass it.
  Run(0.1);  // 0.65 s
  EXPECT_EQ(Alive(coins), 60);
  Run(0.1);  // 0.75 s
  EXPECT_EQ(Alive(coins), 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScreensTest, TheMoneyLabelShowsTheAmountRisesFiftyUnitsAndGoesWithoutPaying) {
  struct Case {
    double money;
    const char* text;
  };
  for (const Case c : {Case{0, "+ $0"}, Case{1500, "+ $1.5K"}}) {
    SCOPED_TRACE(c.text);
    UIManager& manager = *UIManager::Instance();
    auto* proxy = ProxyManager::GetProxy<PlayerDataProxy>();
    const double money = proxy->Money();
    const glm::vec3 from(200.0f, 300.0f, 0.0f);
    UIManager::GetMoney(from, c.money);
    const engine::Transform& layer = manager.EffectLayer->transform();
    ASSERT_EQ(layer.childCount(), 1);
    const engine::Ref<engine::SceneObject> label(&layer.GetChild(0)->object());
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, c.text);
    EXPECT_EQ(label->transform().position(), from);
    Run(0.95);
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->transform().position().y, from.y + 50.0f, 1.0f);
    Run(0.1);
    EXPECT_FALSE(label);
    EXPECT_EQ(proxy->Money(), money);
  }
}

}  // namespace
