#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/large_number_util.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_manager.h"
#include "game/runner/player_group.h"
#include "game/screens/end_screens_fixture.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_lose.h"
#include "game/screens/ui_win.h"

namespace {

using Utility::LargeNumberUtil;

// The end screens rebuild the level, so here the game manager builds one as in play.
class WinAndLoseTest : public EndScreensTest {
 protected:
  WinAndLoseTest() : EndScreensTest(/*buildsLevel=*/true) {}
  PlayerDataProxy& record() { return *ProxyManager::GetProxy<PlayerDataProxy>(); }

  UIWin& OpenWin(int32_t multiple) {
    PlayerGroup* group = PlayerGroup::Instance();
    if (!group) group = engine::CreateSceneObject("PlayerGroup")->AddComponent<PlayerGroup>();
    group->IncomeMultiple = multiple;
    UIManager::Instance()->ShowUIWin();
    UIWin* win = Open<UIWin>(UIDict::UIWin);
    EXPECT_NE(win, nullptr);
    return *win;
  }

  // The first level piece the game manager built, to see it replaced by the next build.
  engine::Ref<engine::SceneObject> FirstPiece() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->transform().childCount() == 0) return {};
    return engine::Ref<engine::SceneObject>(&manager->transform().GetChild(0)->object());
  }
};

TEST_F(WinAndLoseTest, TheRewardCountsUpFromTwoHundredToTwoHundredTimesTheMultiplierInOneSecond) {
  struct Case {
    int32_t multiple;
    const char* multipleText;
    const char* finalText;
  };
  // With multiplier 1 the count starts and ends at 200, so the label must read $200; with 10 it
  // climbs from 200 to 2000, shown as $2K.
  for (const Case& c : {Case{1, "x1", "$200"}, Case{10, "x10", "$2K"}}) {
    SCOPED_TRACE(c.multipleText);
    UIWin& win = OpenWin(c.multiple);
    // The plain reference dangles once the reward is collected; this Ref can still be asked
    // whether the screen lives.
    const engine::Ref<UIWin> screen(&win);
    EXPECT_EQ(win.RewardMultipleText->text, c.multipleText);
    EXPECT_FALSE(win.GetRewardBtn->activeSelf());

    Run(0.5);
    const double end = 200.0 * c.multiple;
    EXPECT_GE(win.reward, 200.0);
    EXPECT_LE(win.reward, end);
    // With multiplier 1 the start equals the end, so a rise can be demanded only of larger ones.
    if (c.multiple > 1) {
      EXPECT_GT(win.reward, 200.0);
    }
    EXPECT_EQ(win.RewardValueText->text, "$" + LargeNumberUtil::Format(win.reward));
    EXPECT_FALSE(win.GetRewardBtn->activeSelf()) << "the reward can be collected early";

    // 33 more frames after the first 30 make 1.05 s, just past the one-second count.
    Run(0.55);
    EXPECT_EQ(win.reward, end);
    EXPECT_EQ(win.RewardValueText->text, c.finalText);
    EXPECT_TRUE(win.GetRewardBtn->activeSelf());
    // 15 more frames, 1.3 s in all, by which time the button must rest at exactly full size.
    Run(0.25);
    EXPECT_EQ(win.GetRewardBtn->transform().localScale(), glm::vec3(1.0f));

    const double money = record().Money();
    win.GetRewardBtn->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(record().Money(), money + end);
    // The screen object goes only with the frame, and it must be gone before the next case opens
    // its own.
    runtime.Frame();
    EXPECT_FALSE(screen);
  }
}

TEST_F(WinAndLoseTest, CollectingPaysOnceRaisesTheLevelBuildsTheNextLevelAndStopsTheWinEffectLast) {
  const int32_t level = record().Level();
  const double money = record().Money();
  UIWin& win = OpenWin(3);
  EXPECT_EQ(analytics.design, std::vector<std::string>{"GameWinLevel:" + std::to_string(level)});
  Run(1.3);
  EXPECT_EQ(signals->heard, std::vector<std::string>{"WinEffect:1"});
  const engine::Ref<engine::SceneObject> piece = FirstPiece();
  ASSERT_TRUE(piece);

  // Two presses in one frame, before the screen is gone.
  engine::Button& button = *win.GetRewardBtn->GetComponent<engine::Button>();
  button.Click();
  button.Click();
  EXPECT_EQ(record().Money(), money + 600.0);
  EXPECT_EQ(record().Level(), level + 1);
  EXPECT_EQ(signals->heard, (std::vector<std::string>{"WinEffect:1", "WinEffect:0"}));
  EXPECT_FALSE(UIManager::UIList().contains(UIDict::UIWin));

  runtime.Frame();
  EXPECT_FALSE(piece) << "the level was not built again";
  EXPECT_TRUE(FirstPiece());
  EXPECT_EQ(Open<UIWin>(UIDict::UIWin), nullptr);
  for (const auto& line : log.Lines(engine::LogLevel::Error)) {
    EXPECT_EQ(line.find("level"), std::string::npos) << line;
  }
}

TEST_F(WinAndLoseTest, RetryRebuildsTheSameLevelWithoutChangingMoneyOrLevel) {
  record().SetLevel(4);
  const double money = record().Money();
  UIManager::Instance()->ShowUILose();
  UILose* lose = Open<UILose>(UIDict::UILose);
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(analytics.design, std::vector<std::string>{"GameLoseLevel:4"});
  const engine::Ref<engine::SceneObject> piece = FirstPiece();
  ASSERT_TRUE(piece);

  lose->ReStart();
  EXPECT_FALSE(UIManager::UIList().contains(UIDict::UILose));
  runtime.Frame();
  EXPECT_FALSE(piece);
  EXPECT_TRUE(FirstPiece());
  EXPECT_EQ(record().Level(), 4);
  EXPECT_EQ(record().Money(), money);
  EXPECT_TRUE(signals->heard.empty());
}

}  // namespace

namespace {

engine::Text& LoseTitle(UILose& lose) {
  return *lose.transform().Find("Panel/Title")->object().GetComponent<engine::Text>();
}

// The lose screen names what the group ran out of, in the texts its template gives it.
TEST_F(WinAndLoseTest, TheLoseScreenSaysWhatEndedTheRun) {
  struct Case {
    const char* title;
    void (*runOut)(PlayerGroup&);
  };
  const Case cases[] = {
      {"Out of runners!", [](PlayerGroup& group) { group.CutPlayer(5); }},
      {"Out of blades!", [](PlayerGroup& group) { group.OnCutBlade(group.sawInfo().bladeNum); }},
      {"Blades worn away!", [](PlayerGroup& group) { group.OnCutBladeLength(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Run(0.1);  // the level scene's group has started
    PlayerGroup* group = PlayerGroup::Instance();
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->PlayerList.empty());
    c.runOut(*group);
    UILose* lose = Open<UILose>(UIDict::UILose);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(LoseTitle(*lose).text, c.title);
    EXPECT_EQ(lose->transform().Find("Panel/Hint")->object().GetComponent<engine::Text>()->text,
              lose->ReasonOf(*group)->Hint);
    lose->ReStart();
  }
}

// A group that still has runners, blades and blade length has no reason to give.
TEST_F(WinAndLoseTest, AGroupStillRunningGivesTheLoseScreenNoReason) {
  Run(0.1);
  UIManager::Instance()->ShowUILose();
  UILose* lose = Open<UILose>(UIDict::UILose);
  ASSERT_NE(lose, nullptr);
  ASSERT_NE(PlayerGroup::Instance(), nullptr);
  EXPECT_EQ(lose->ReasonOf(*PlayerGroup::Instance()), nullptr);
}

}  // namespace
