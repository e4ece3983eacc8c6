#include <string>
#include <vector>

#include "game/level/played_levels_fixture.h"
#include "game/runner/wall.h"
#include "game/screens/ui_win.h"

namespace {

const std::vector<std::string> kShopAndHud{"UIParkour", "UISelectSaw"};

// Every gate the game manager built for the current level.
std::vector<Wall*> BuiltGates() {
  std::vector<Wall*> gates;
  if (GameManager* manager = GameManager::Instance())
    manager->object().GetComponentsInSubtree<Wall>(gates, /*includeInactive=*/true);
  return gates;
}

class LevelChangeFlowTest : public PlayedLevelsTest {
 protected:
  // A level without figures that ends at `finish`: the multiple is 1, so the group stops on
  // the finish line and the reward is 200.
  std::vector<Placement> FinishAt(float finish) {
    return {Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, finish})};
  }
  // A level lost at a toll of `z`: its left gate, straight ahead, cuts the blade length below
  // the shortest; the finish comes later.
  std::vector<Placement> LostAt(float z) {
    return {Piece(PlacementType::WallGroup, "GateGroupTollRunners3", {41.0f, 0.0f, z}),
            Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, z + 200.0f})};
  }
};

// The next level's pieces are built while the old level's group still stands at the end of
// its run: whichever frame the button is pressed in, the old group meets none of them.
TEST_F(LevelChangeFlowTest, CollectingPaysOnceAndRaisesTheLevelOnceInWhicheverFrameItIsPressed) {
  struct Case {
    const char* name;
    std::vector<std::vector<Placement>> levels;
  };
  const Case cases[] = {
      {"the same short level again, its finish where the group stopped", {FinishAt(260.0f)}},
      {"a long level, then a longer one with a figure and a finish where the group stopped",
       {FinishAt(520.0f),
        {Piece(PlacementType::PixelObject, "Heart", {0.0f, 0.0f, 522.0f}),
         Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, 520.0f}),
         Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, 900.0f})}}},
  };
  for (const Case& c : cases) {
    for (int wait = 0; wait < 6; ++wait) {
      SCOPED_TRACE(std::string(c.name) + ", pressed " + std::to_string(wait) + " frames late");
      Begin(c.levels);
      ASSERT_TRUE(StartTheRun());
      ASSERT_TRUE(RunUntilAPressIsOffered()) << "the win screen's button never showed";
      ASSERT_EQ(OpenScreens(), (std::vector<std::string>{"UIParkour", "UIWin"}));
      const double money = Record().Money();
      const int32_t level = Record().Level();
      const double reward = UIWin::kBaseReward * Group().IncomeMultiple;

      RunFrames(wait);
      ASSERT_TRUE(QueuePress());
      RunFrames(60);

      EXPECT_EQ(Events("GameWinLevel:"), 1);
      EXPECT_EQ(Record().Money(), money + reward);
      EXPECT_EQ(Record().Level(), level + 1);
      EXPECT_EQ(OpenScreens(), kShopAndHud);
      EXPECT_EQ(UIManager::Instance()->DynamicLayer->transform().childCount(), 1);
    }
  }
}

TEST_F(LevelChangeFlowTest, RetryingRebuildsTheLevelOnceInWhicheverFrameItIsPressed) {
  for (const float toll : {180.0f, 430.0f}) {
    for (int wait = 0; wait < 6; ++wait) {
      SCOPED_TRACE("a toll at " + std::to_string(toll) + ", pressed " + std::to_string(wait) +
                   " frames late");
      Begin({LostAt(toll)});
      ASSERT_TRUE(StartTheRun());
      ASSERT_TRUE(RunUntilAPressIsOffered()) << "the lose screen never showed";
      ASSERT_EQ(OpenScreens(), (std::vector<std::string>{"UILose", "UIParkour"}));
      const double money = Record().Money();
      const int32_t level = Record().Level();

      RunFrames(wait);
      ASSERT_TRUE(QueuePress());
      RunFrames(60);

      EXPECT_EQ(Events("GameLoseLevel:"), 1);
      EXPECT_EQ(Record().Money(), money);
      EXPECT_EQ(Record().Level(), level);
      EXPECT_EQ(OpenScreens(), kShopAndHud);
      EXPECT_EQ(UIManager::Instance()->DynamicLayer->transform().childCount(), 1);
      const std::vector<Wall*> gates = BuiltGates();
      ASSERT_EQ(gates.size(), 3u);
      for (const Wall* gate : gates) EXPECT_FALSE(gate->IsCollided) << "the rebuilt toll is shut";
    }
  }
}

}  // namespace
