#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "game/core/player_data_proxy.h"
#include "game/runner/saw.h"
#include "game/sandbox/pin_ball_manager.h"
#include "game/sandbox/sandbox_fixture.h"
#include "game/sandbox/saw_group.h"
#include "game/sandbox/saw_manager.h"

namespace {

using engine::Ref;

class SandboxSeeds : public SandboxTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  SandboxSeeds() : SandboxTest(GetParam()) {}
};

// The lone saw flies a thousand times its model's speed, 6 units or more a physics step; in a
// minute it meets the walls hundreds of times at every angle its heading gives.
TEST_P(SandboxSeeds, TheFastestSawStaysInsideTheArenaAtFullSpeedForAMinute) {
  ASSERT_NE(Group(), nullptr);
  const std::vector<Saw*> saws = SawsUnder(*Group());
  ASSERT_EQ(saws.size(), 1u);
  EXPECT_FLOAT_EQ(saws[0]->MoveSpeed, PinBallManager::GetSawItem(0).MoveSpeed * 1000.0f);
  EXPECT_TRUE(RunKeepingSawsInside(saws, 60.0));
}

INSTANTIATE_TEST_SUITE_P(Headings, SandboxSeeds, ::testing::Values(1u, 2u, 3u));

using SandboxRun = SandboxTest;

// The buttons are pressed where the layout put them, as a finger would.
TEST_F(SandboxRun, FiftySawsOfFiveBladesClearTheFiguresWithinAMinuteAndPayNothing) {
  SawManager* spawner = Spawner();
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(Group(), nullptr);
  player->SetMoney(1234.0);
  const int cubes = CubesLeft();
  ASSERT_GE(cubes, 5000);
  const glm::vec2 addSaw = ScreenCentreOf("AddSaw");
  const glm::vec2 addBlade = ScreenCentreOf("AddBlade");
  ASSERT_GT(addSaw.x, 0.0f);
  ASSERT_GT(addBlade.x, 0.0f);

  for (int press = 0; press < 50; ++press) Tap(addSaw);
  for (int press = 0; press < 3; ++press) Tap(addBlade);
  ASSERT_EQ(spawner->SawList.size(), 50u);
  std::vector<Saw*> saws = SawsUnder(*Group());
  ASSERT_EQ(saws.size(), 1u);
  for (const Ref<Saw>& saw : spawner->SawList) {
    ASSERT_TRUE(saw);
    EXPECT_EQ(saw->num, 5);
    EXPECT_EQ(saw->bladeList.size(), 5u);
    saws.push_back(saw.Get());
  }
  EXPECT_EQ(saws.front()->num, 5);

  const double pressing = 106.0 / 60.0;  // two frames a tap
  EXPECT_TRUE(RunKeepingSawsInside(saws, 60.0 - pressing));
  EXPECT_LE(CubesLeft(), cubes / 20) << "at least 95 % of " << cubes << " cubes are gone";
  EXPECT_EQ(player->Money(), 1234.0);
  EXPECT_EQ(SawsUnder(*Spawner()).size(), 50u);
}

}  // namespace
