#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/player_data.h"
#include "game/level/played_levels_fixture.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_parkour.h"

namespace {

// The store is the one in memory the fixture installs: what it holds is what a crash leaves.
class RecordSavingTest : public PlayedLevelsTest {
 protected:
  std::vector<Placement> FinishAt(float z) {
    return {Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, z})};
  }
  // A figure to pay in, then straight ahead a gate that cuts the blade length below the
  // shortest.
  std::vector<Placement> LostAfterAFigure() {
    return {Piece(PlacementType::PixelObject, "Heart", {0.0f, 0.0f, 120.0f}),
            Piece(PlacementType::WallGroup, "GateGroupTollRunners3", {41.0f, 0.0f, 260.0f}),
            Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, 460.0f})};
  }

  // The record as the store holds it, in its stored form; nullopt when nothing was written.
  std::optional<nlohmann::json> Stored() { return saveStore.Load("GLOBAL", "PlayerData"); }
  nlohmann::json InMemory() {
    PlayerData data;
    data.Music = Record().Music();
    data.Sound = Record().Sound();
    data.Vibrate = Record().Vibrate();
    data.Money = Record().Money();
    data.Level = Record().Level();
    return ToRecord(data);
  }

  bool OpenTheSettings() {
    engine::Transform* hud =
        UIManager::UIList().at(UIDict::UIParkour)->transform().Find("Settings");
    if (!hud || !QueuePressOn(hud->object())) return false;
    runtime->Frame();
    return UIManager::UIList().count(UIDict::UISetting) == 1;
  }
  engine::SceneObject* MusicSwitch() {
    const auto open = UIManager::UIList().find(UIDict::UISetting);
    if (open == UIManager::UIList().end() || !open->second) return nullptr;
    engine::Transform* found = open->second->transform().Find("Panel/Music");
    return found ? &found->object() : nullptr;
  }
};

TEST_F(RecordSavingTest, EverySettledResultIsWrittenOnceWithoutAPauseOrAQuit) {
  struct Case {
    const char* name;
    std::vector<std::vector<Placement>> levels;
    std::function<bool()> reach;  // up to the press that settles the result
    std::function<bool()> press;
    std::function<bool()> changed;  // what the press settled
  };
  const double startMoney = PlayerData{}.Money;
  const Case cases[] = {
      {"collecting a win",
       {FinishAt(300.0f)},
       [this] { return StartTheRun() && RunUntilAPressIsOffered(); },
       [this] { return QueuePress(); },
       [this] { return Record().Level() == 1; }},
      {"retrying a loss",
       {LostAfterAFigure()},
       [this] { return StartTheRun() && RunUntilAPressIsOffered(); },
       [this] { return QueuePress(); },
       [this, startMoney] { return Record().Money() > startMoney; }},
      {"buying a saw",
       {FinishAt(300.0f)},
       [this] {
         Record().SetMoney(FirstOfferPrice());
         return RunUntilAPressIsOffered();
       },
       [this] {
         const std::optional<ScreenPress> offer = NextScreenPress(/*buySaws=*/true);
         return offer && QueuePressOn(*offer->target);
       },
       [this] { return Record().Money() < FirstOfferPrice(); }},
      {"a settings switch",
       {FinishAt(300.0f)},
       [this] { return RunUntilAPressIsOffered() && OpenTheSettings(); },
       [this] { return MusicSwitch() && QueuePressOn(*MusicSwitch()); },
       [this] { return !Record().Music(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(c.levels);
    ASSERT_TRUE(c.reach());
    RunFrames(20);
    const int saves = saveStore.saves;
    ASSERT_TRUE(c.press());
    runtime->Frame();
    ASSERT_TRUE(c.changed());
    EXPECT_EQ(saveStore.saves, saves + 1);
    EXPECT_EQ(Stored().value_or(nullptr), InMemory());
    RunFrames(30);
    EXPECT_EQ(saveStore.saves, saves + 1) << "written again without a new result";
  }
}

TEST_F(RecordSavingTest, TwoWinsOutliveACrashRightAfterTheSecondIsCollected) {
  Begin({FinishAt(260.0f), FinishAt(400.0f)});
  for (int win = 0; win < 2; ++win) {
    ASSERT_TRUE(StartTheRun());
    ASSERT_TRUE(RunUntilAPressIsOffered());
    ASSERT_TRUE(QueuePress());
    runtime->Frame();
  }
  const nlohmann::json played = InMemory();
  ASSERT_EQ(Record().Level(), 2);

  // No pause and no quit: the next start reads what the store held at the crash.
  const MemorySaveStore leftBehind = saveStore;
  Fresh();
  saveStore = leftBehind;
  ProxyManager::InitGlobalProxy();
  EXPECT_EQ(InMemory(), played);
}

}  // namespace
