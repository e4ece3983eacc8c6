#include <string>
#include <vector>

#include "game/pilot/pilot_fixture.h"

namespace {

class AutoplayRunTest : public PilotTest {
 protected:
  // A short level with every kind of piece: figures off the centre and in it, a gate group, a
  // moving gate, a roadblock, a rainbow wall and the finish.
  std::vector<Placement> Level() {
    Placement moving = Gate("GateAddBlades", -20.0f, 420.0f, 2);
    moving.wallMoveAble = true;
    moving.wallMoveTarget = {20.0f, 0.0f, 420.0f};
    moving.wallMoveTime = 1.5f;
    return {Piece(PlacementType::PixelObject, "Heart", {-18.0f, 0.0f, 120.0f}),
            Piece(PlacementType::WallGroup, "GateGroup3", {0.0f, 0.0f, 250.0f}),
            Piece(PlacementType::PixelObject, "Smiley", {15.0f, 0.0f, 330.0f}),
            moving,
            Piece(PlacementType::Roadblock, "Roadblock", {0.0f, 0.0f, 500.0f}),
            Piece(PlacementType::RainbowWall, "RainbowWall", {0.0f, 0.0f, 540.0f}),
            Piece(PlacementType::PixelObject, "Star", {0.0f, 0.0f, 580.0f}),
            Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, 700.0f})};
  }

  // Plays the level to its end; the line it printed.
  std::string PlayOnce(bool pilot = true, std::optional<int> aim = {}) {
    Play(Level(), pilot, aim);
    EXPECT_TRUE(RunUntil([] { return false; }));
    EXPECT_EQ(reports.size(), 1u);
    return reports.empty() ? "" : reports.front().ToJson();
  }
};

}  // namespace

TEST_F(AutoplayRunTest, ThePilotWinsTheLevelAndTheSameSeedPrintsTheSameLine) {
  const std::string first = PlayOnce();
  ASSERT_EQ(reports.size(), 1u);
  const LevelReport report = reports.front();
  EXPECT_TRUE(report.won) << first;
  EXPECT_GT(report.cubes, report.cubesTotal / 2) << first;
  EXPECT_EQ(report.multiple, std::min(report.cubes * 10 / report.cubesTotal, 10)) << first;
  // Cubes the saws meet after the finish still pay, but no longer count.
  EXPECT_GE(report.money, report.cubes) << first;
  // Reported once the win screen has paid the reward and raised the level.
  const auto* record = ProxyManager::GetProxy<PlayerDataProxy>();
  EXPECT_EQ(report.money, record->Money()) << first;
  EXPECT_EQ(record->Level(), 1);
  Fresh();
  EXPECT_EQ(PlayOnce(), first);
}

TEST_F(AutoplayRunTest, ARecordedRunReplaysWithoutThePilotToTheSameLine) {
  const std::string played = PlayOnce();
  std::vector<engine::ScriptedPointerEvent> events = recorded;
  ASSERT_FALSE(events.empty());
  // Through the text of the --input format and back.
  std::string text;
  for (const auto& event : events) text += engine::InputScript::FormatLine(event) + "\n";
  std::string error;
  std::optional<engine::InputScript> script = engine::InputScript::Parse(text, "recorded", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->events.size(), events.size());

  Fresh();
  input->Play(std::move(*script));
  EXPECT_EQ(PlayOnce(false), played);
  EXPECT_TRUE(recorded.empty());
}

TEST_F(AutoplayRunTest, TheReportNamesTheGatesTakenInOrderAndTheRunnersLeftAtTheFinish) {
  // Two groups across the whole track: the pilot takes a runner, then pays the toll with spin.
  Play({Piece(PlacementType::WallGroup, "GateGroupSpin3", {0.0f, 0.0f, 200.0f}),
        Piece(PlacementType::WallGroup, "GateGroupTollSpin3", {0.0f, 0.0f, 450.0f}),
        Piece(PlacementType::PixelObject, "Heart", {0.0f, 0.0f, 600.0f}),
        Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, 800.0f})});
  ASSERT_TRUE(RunUntil([] { return false; }));
  ASSERT_EQ(reports.size(), 1u);
  const LevelReport& report = reports.front();
  ASSERT_TRUE(report.won) << report.ToJson();
  EXPECT_EQ(report.gates, (std::vector<std::string>{"AddSawNumWall", "CutRotateSpeedWall"}));
  EXPECT_EQ(report.runners, 2);
  EXPECT_EQ(report.reward, 200.0 * report.multiple);
}

TEST_F(AutoplayRunTest, AnAimOfNothingKeepsTheSawsOffTheCubes) {
  PlayOnce();
  ASSERT_EQ(reports.size(), 1u);
  const int32_t seeking = reports.front().cubes;
  Fresh();
  PlayOnce(true, 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports.front().won);
  EXPECT_LT(reports.front().cubes * 3, seeking);
}

TEST_F(AutoplayRunTest, ALostLevelIsRetriedThroughTheLoseScreenAndLeavesTheRecordAlone) {
  // Less than any saw costs, so that the shop sells nothing.
  const double money =
      static_cast<double>(store->LoadData<SawConfig>("saws")->resources[1].Price) - 1.0;
  ProxyManager::GetProxy<PlayerDataProxy>()->SetMoney(money);
  // Gates that take the only runner across the whole width: no line misses them.
  Play({Gate("GateCutRunners", -15.0f, 150.0f, 1), Gate("GateCutRunners", 15.0f, 150.0f, 1),
        Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, 400.0f})},
       true, {}, 2);
  ASSERT_TRUE(RunUntil([] { return false; }));
  ASSERT_EQ(reports.size(), 2u);
  for (const LevelReport& report : reports) {
    EXPECT_FALSE(report.won) << report.ToJson();
    EXPECT_EQ(report.level, 0);
  }
  const auto* record = ProxyManager::GetProxy<PlayerDataProxy>();
  EXPECT_EQ(record->Level(), 0);
  EXPECT_EQ(record->Money(), money);
  EXPECT_EQ(reports.back().money, money);
}

TEST_F(AutoplayRunTest, TheShopSellsThePilotTheAffordableSawWithTheHighestBite) {
  const auto& models = store->LoadData<SawConfig>("saws")->resources;
  ASSERT_GE(models.size(), 3u);
  for (size_t k = 2; k < models.size(); ++k) {
    // The cases below rely on dearer saws biting harder.
    ASSERT_GT(models[k].Attack, models[k - 1].Attack);
    ASSERT_GT(models[k].Price, models[k - 1].Price);
  }
  struct Case {
    double money;
    size_t bought;  // 0: none, the run starts with the first saw
  };
  std::vector<Case> cases = {{static_cast<double>(models[1].Price) - 1.0, 0}};
  for (size_t k = 1; k < models.size(); ++k) {
    cases.push_back({static_cast<double>(models[k].Price), k});  // exactly the price
    if (k + 1 < models.size()) cases.push_back({models[k + 1].Price - 1.0, k});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    Fresh();
    auto* record = ProxyManager::GetProxy<PlayerDataProxy>();
    record->SetMoney(c.money);
    Play(Level());
    ASSERT_TRUE(
        RunUntil([] { return PlayerGroup::Instance() && PlayerGroup::Instance()->MoveAble(); }));
    ASSERT_TRUE(Group().sawInfo().detail);
    EXPECT_EQ(Group().sawInfo().detail->Attack, models[c.bought].Attack);
    const double paid = c.bought == 0 ? 0.0 : static_cast<double>(models[c.bought].Price);
    EXPECT_EQ(record->Money(), c.money - paid);
  }
}
