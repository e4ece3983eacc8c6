#include "game/pilot/auto_pilot.h"

#include <cmath>
#include <vector>

#include "game/pilot/pilot_fixture.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/wall.h"

namespace {

constexpr float kRowZ = 200.0f;

Wall* GateAt(float x) {
  std::vector<Wall*> walls;
  GameManager::Instance()->object().GetComponentsInSubtree<Wall>(walls);
  for (Wall* wall : walls) {
    if (std::abs(wall->transform().position().x - x) < 0.5f) return wall;
  }
  return nullptr;
}

// -1: the gate that matters stands on the left; 1: on the right.
class PilotSideTest : public PilotTest, public ::testing::WithParamInterface<float> {};
INSTANTIATE_TEST_SUITE_P(BothSides, PilotSideTest, ::testing::Values(-1.0f, 1.0f));

}  // namespace

TEST_P(PilotSideTest, TakesThreeMoreRunnersOverOneBladeLess) {
  const float side = GetParam();
  Play({Gate("GateAddRunners", 15.0f * side, kRowZ, 3),
        Gate("GateCutBlades", -15.0f * side, kRowZ, 1)});
  ASSERT_TRUE(RunPast(kRowZ + 20.0f));
  EXPECT_TRUE(GateAt(15.0f * side)->IsCollided);
  EXPECT_FALSE(GateAt(-15.0f * side)->IsCollided);
  // Three blades left shows that the cutting gate took none.
  EXPECT_EQ(Group().sawInfo().bladeNum, 3);
}

TEST_P(PilotSideTest, NeverTakesAGateThatLosesTheRunWhenASafeOneIsInReach) {
  const float side = GetParam();
  struct Case {
    const char* losing;
    int num;
  };
  // The losing gate stands across the group's line, the safe plain gate beside it: no line
  // between the steering limits misses both.
  const Case cases[] = {{"GateCutRunners", 1}, {"GateCutBlades", 3}, {"GateCutLength", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.losing);
    Fresh();
    Play({Gate(c.losing, -15.0f * side, kRowZ, c.num), Gate("Gate", 15.0f * side, kRowZ, 0)});
    ASSERT_TRUE(RunPast(kRowZ + 20.0f));
    EXPECT_TRUE(Group().MoveAble());
    EXPECT_FALSE(GateAt(-15.0f * side)->IsCollided);
    EXPECT_TRUE(GateAt(15.0f * side)->IsCollided);
  }
}

TEST_F(PilotTest, PassesACentredRoadblockWithOneToThreeRunnersAndLosesNone) {
  for (int runners = 1; runners <= 3; ++runners) {
    SCOPED_TRACE(runners);
    Fresh();
    Play({Piece(PlacementType::Roadblock, "Roadblock", {0.0f, 0.0f, 250.0f})});
    // Runners can be added only once the group exists, so the null check comes first.
    ASSERT_TRUE(
        RunUntil([] { return PlayerGroup::Instance() && PlayerGroup::Instance()->MoveAble(); }));
    // The group starts with one runner, so a case of three adds two.
    for (int more = 1; more < runners; ++more) Group().AddPlayer(1);
    ASSERT_TRUE(RunPast(300.0f));
    EXPECT_EQ(Group().PlayerList.size(), static_cast<size_t>(runners));
    EXPECT_TRUE(Group().MoveAble());
  }
}

TEST_P(PilotSideTest, SweepsMostOfAFigureThatLiesOffTheCentre) {
  // A heart about 40 units across, and three runners whose saws clear a band about 30 across.
  Play({Piece(PlacementType::PixelObject, "Heart", {20.0f * GetParam(), 0.0f, 150.0f})});
  ASSERT_TRUE(
      RunUntil([] { return PlayerGroup::Instance() && PlayerGroup::Instance()->MoveAble(); }));
  Group().AddPlayer(1);
  Group().AddPlayer(1);
  std::vector<PixelCube*> cubes;
  GameManager::Instance()->object().GetComponentsInSubtree<PixelCube>(cubes);
  ASSERT_GT(cubes.size(), 100u);
  std::vector<engine::Ref<PixelCube>> figure(cubes.begin(), cubes.end());
  ASSERT_TRUE(RunPast(230.0f));
  size_t knocked = 0;
  for (const auto& cube : figure) knocked += !cube || cube->IsCollider;
  EXPECT_GE(knocked * 10, figure.size() * 8) << knocked << " of " << figure.size();
}
