#include <functional>
#include <string>
#include <vector>

#include "game/level/played_levels_fixture.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_parkour.h"
#include "game/screens/ui_select_saw.h"

namespace {

// The settings opened from the HUD's button and closed with their own, by finger presses.
class SettingsOverTheRunTest : public PlayedLevelsTest {
 protected:
  std::vector<Placement> FinishAt(float z) {
    return {Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, z})};
  }
  // Straight ahead at `z` a gate cuts the blade length below the shortest.
  std::vector<Placement> LostAt(float z) {
    return {Piece(PlacementType::WallGroup, "GateGroupTollRunners3", {41.0f, 0.0f, z}),
            Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, z + 200.0f})};
  }

  static engine::SceneObject* Child(const char* screen, const char* path) {
    const auto open = UIManager::UIList().find(screen);
    if (open == UIManager::UIList().end() || !open->second) return nullptr;
    engine::Transform* found = open->second->transform().Find(path);
    return found ? &found->object() : nullptr;
  }

  // Opens the settings with the HUD's button, by a finger or (`byFinger` false: where a
  // screen covers the HUD) by the button's action, waits half a second in them and closes
  // them with a finger; false if a press found nothing to press.
  bool VisitTheSettings(bool byFinger = true) {
    engine::SceneObject* settings = Child(UIDict::UIParkour, "Settings");
    if (!settings) return false;
    if (byFinger) {
      if (!QueuePressOn(*settings)) return false;
    } else {
      dynamic_cast<UIParkour&>(*UIManager::UIList().at(UIDict::UIParkour)).ShowUISetting();
    }
    runtime->Frame();
    EXPECT_FALSE(Group().MoveAble()) << "the settings pause the group";
    RunFrames(30);
    engine::SceneObject* close = Child(UIDict::UISetting, "Panel/Close");
    if (!close || !QueuePressOn(*close)) return false;
    runtime->Frame();
    return UIManager::UIList().count(UIDict::UISetting) == 0;
  }
};

TEST_F(SettingsOverTheRunTest, ClosingTheSettingsGivesBackOnlyWhatOpeningThemTook) {
  struct Case {
    const char* name;
    std::vector<std::vector<Placement>> levels;
    std::function<bool()> reach;
    bool runsAfter;
    bool hudCovered = false;  // by the win or the lose screen
  };
  const Case cases[] = {
      {"waiting in the shop",
       {FinishAt(600.0f)},
       [this] { return RunUntilAPressIsOffered(); },
       false},
      {"running",
       {FinishAt(600.0f)},
       [this] {
         if (!StartTheRun()) return false;
         RunFrames(30);
         return true;
       },
       true},
      {"won",
       {FinishAt(260.0f)},
       [this] { return StartTheRun() && RunUntilAPressIsOffered(); },
       false,
       true},
      {"lost",
       {LostAt(200.0f)},
       [this] { return StartTheRun() && RunUntilAPressIsOffered(); },
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(c.levels);
    ASSERT_TRUE(c.reach());
    const std::vector<std::string> screens = OpenScreens();
    const float z = Group().transform().position().z;
    const bool moving = Group().MoveAble();

    ASSERT_TRUE(VisitTheSettings(!c.hudCovered));
    EXPECT_EQ(OpenScreens(), screens);
    EXPECT_EQ(Group().MoveAble(), moving);
    const float pausedZ = Group().transform().position().z;
    EXPECT_NEAR(pausedZ, z, 2.5f) << "the group ran on while the settings were open";

    RunFrames(30);
    if (c.runsAfter) {
      EXPECT_GT(Group().transform().position().z, pausedZ + 40.0f);
    } else {
      EXPECT_FLOAT_EQ(Group().transform().position().z, pausedZ);
    }
  }
}

TEST_F(SettingsOverTheRunTest, AfterTheSettingsTheShopStartsTheRunWithTheModelBought) {
  Begin({FinishAt(600.0f)});
  Record().SetMoney(FirstOfferPrice());
  ASSERT_TRUE(RunUntilAPressIsOffered());
  const std::optional<ScreenPress> offer = NextScreenPress(/*buySaws=*/true);
  ASSERT_TRUE(offer.has_value());
  QueuePressOn(*offer->target);
  runtime->Frame();
  const auto* shop = dynamic_cast<UISelectSaw*>(UIManager::UIList().at("UISelectSaw").Get());
  ASSERT_NE(shop, nullptr);
  const float bought = shop->SelectSawItem.Attack;
  ASSERT_NE(bought, GameManager::GetSawItem(0).Attack) << "the offer is the starting model";

  ASSERT_TRUE(VisitTheSettings());
  EXPECT_FALSE(Group().MoveAble());
  ASSERT_TRUE(StartTheRun());
  EXPECT_EQ(Group().SawAttack, bought);
  RunFrames(30);
  EXPECT_GT(Group().transform().position().z, 30.0f);
}

}  // namespace
