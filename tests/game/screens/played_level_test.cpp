#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_manager.h"
#include "game/runner/player_group.h"
#include "game/screens/end_screens_fixture.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_lose.h"
#include "game/screens/ui_parkour.h"
#include "game/screens/ui_win.h"

namespace {

// The saved level is 0 throughout; the game plays from level 2 on.
class PlayedLevelTest : public EndScreensTest {
 protected:
  PlayedLevelTest() : EndScreensTest(/*buildsLevel=*/true, /*startLevel=*/2) {}
  PlayerDataProxy& record() { return *ProxyManager::GetProxy<PlayerDataProxy>(); }

  template <class T>
  T& Show(const std::string& name, void (UIManager::*show)()) {
    (UIManager::Instance()->*show)();
    T* screen = Open<T>(name);
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
};

TEST_F(PlayedLevelTest, TheHudAndTheEndScreensNameTheLevelBeingPlayed) {
  ASSERT_EQ(record().Level(), 0);
  auto& hud = Show<UIParkour>(UIDict::UIParkour, &UIManager::ShowUIParkour);
  EXPECT_EQ(hud.LevelText->text, "Level 3");

  auto& lose = Show<UILose>(UIDict::UILose, &UIManager::ShowUILose);
  EXPECT_EQ(analytics.design, std::vector<std::string>{"GameLoseLevel:2"});
  lose.ReStart();
  runtime.Frame();

  if (!PlayerGroup::Instance())
    engine::CreateSceneObject("PlayerGroup")->AddComponent<PlayerGroup>();
  auto& win = Show<UIWin>(UIDict::UIWin, &UIManager::ShowUIWin);
  EXPECT_EQ(analytics.design, (std::vector<std::string>{"GameLoseLevel:2", "GameWinLevel:2"}));
  Run(1.3);
  win.GetRewardBtn->GetComponent<engine::Button>()->Click();
  runtime.Frame();
  // The saved level moved on by one, and so did the level played.
  EXPECT_EQ(record().Level(), 1);
  EXPECT_EQ(hud.LevelText->text, "Level 4");
  Show<UILose>(UIDict::UILose, &UIManager::ShowUILose);
  EXPECT_EQ(analytics.design.back(), "GameLoseLevel:3");
}

}  // namespace
