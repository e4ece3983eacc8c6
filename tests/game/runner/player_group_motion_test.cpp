#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>

#include "engine/physics/collider.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_group_fixture.h"

namespace {

TEST_F(PlayerGroupTest, WaitsInTheShopUntilTheRunStartsThenRunsAtItsForwardSpeed) {
  MakeGroup();
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(group->transform().position().z, 0.0f);

  group->InitialInfo(0, 0, 3, GameManager::GetSawItem(0));
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(Body().velocity().z, 100.0f);
  // One second at 100 units a second; the 4 units of slack are a little over two frames of travel.
  EXPECT_NEAR(Body().position().z, 100.0f, 100.0f * 0.04f);
  EXPECT_FLOAT_EQ(Body().velocity().y, 0.0f);
}

TEST_F(PlayerGroupTest, SteeringAddsSidewaysSpeedOnlyInsideTheLimits) {
  struct Case {
    float x;
    bool right;
    float lateralBefore;  // what the body already has
    float lateralAfter;
  };
  // The limits count as outside: at exactly -30 a push left adds nothing, while a push right from
  // there still gives 50.
  const Case cases[] = {
      {0.0f, false, 0.0f, -50.0f},
      {0.0f, true, 0.0f, 50.0f},
      {-30.0f, false, 0.0f, 0.0f},
      {30.0f, true, 0.0f, 0.0f},
      {-30.0f, false, -50.0f, -50.0f},  // a drift past the limit
                                        // carries on
      {35.0f, true, 50.0f, 50.0f},
      {30.0f, false, 0.0f, -50.0f},
      {-30.0f, true, 0.0f, 50.0f},
  };
  StartRun();
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x) + (c.right ? " right" : " left"));
    // One run serves all the cases, so position, constraints and velocity are set again each time.
    // The forward 70 differs from the running speed of 100, which shows that steering leaves z
    // alone.
    group->transform().SetPosition(glm::vec3(c.x, 0.0f, 0.0f));
    Body().SetConstraints(PlayerGroup::kSteerConstraints);
    Body().SetVelocity(glm::vec3(c.lateralBefore, 0.0f, 70.0f));
    c.right ? group->MoveRigth() : group->MoveLeft();
    EXPECT_EQ(Body().constraints(), PlayerGroup::kSteerConstraints);
    EXPECT_FLOAT_EQ(Body().velocity().x, c.lateralAfter);
    EXPECT_FLOAT_EQ(Body().velocity().z, 70.0f);
  }
}

TEST_F(PlayerGroupTest, StoppingSidewaysLocksXAndStopsTheBodyUntilTheNextStep) {
  StartRun();
  group->MoveRigth();
  RunSeconds(0.2);
  // 0.2 seconds at 50 units a second is about 10 units, so asking for 5 leaves room for start-up
  // frames.
  const float x = Body().position().x;
  EXPECT_GT(x, 5.0f);

  group->StopMoveX();
  EXPECT_EQ(Body().constraints(), PlayerGroup::kStraightConstraints);
  EXPECT_EQ(Body().velocity(), glm::vec3(0.0f));
  // Only the sideways stop lasts: the next steps set the forward speed again, while the locked x
  // keeps its exact value.
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Body().velocity().z, 100.0f);
  EXPECT_FLOAT_EQ(Body().position().x, x);
}

TEST_F(PlayerGroupTest, TurningMotionOffStopsTheBodyAndOnLeavesItsVelocity) {
  StartRun();
  group->MoveLeft();
  RunSeconds(0.1);
  // Motion is already on here, so switching it on again must leave the sideways -50 as it is.
  group->SetMoveAble(true);
  EXPECT_FLOAT_EQ(Body().velocity().x, -50.0f);

  Core::SignalBus::GetSignal<PauseGameSignal>().emit(true);
  EXPECT_FALSE(group->MoveAble());
  EXPECT_EQ(Body().velocity(), glm::vec3(0.0f));
  EXPECT_EQ(Body().constraints(), PlayerGroup::kSteerConstraints);
  const glm::vec3 paused = Body().position();
  RunSeconds(0.5);
  EXPECT_EQ(Body().position(), paused);

  Core::SignalBus::GetSignal<PauseGameSignal>().emit(false);
  EXPECT_TRUE(group->MoveAble());
  RunSeconds(0.2);
  EXPECT_GT(Body().position().z, paused.z + 10.0f);
}

TEST_F(PlayerGroupTest, AtZeroForwardSpeedTheGroupStillSteers) {
  StartRun();
  group->VerticalSpeedRate = 0.0f;
  group->MoveRigth();
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Body().velocity().z, 0.0f);
  // Half a second at 50 units a second sideways, which does not depend on the forward rate of 0.
  EXPECT_NEAR(Body().position().x, 25.0f, 2.0f);
  EXPECT_NEAR(Body().position().z, 0.0f, 1e-3f);
}

// Cubes 1 unit apart along x at z = 50, far from the group, touched through the group's
// contact entry as a runner's saw hands them over.
class CubeContactTest : public PlayerGroupTest {
 protected:
  void SetUp() override {
    StartRun();
    // With motion off the group stays near the origin, so the cubes at z = 50 are touched only by
    // the contacts each test hands over.
    group->SetMoveAble(false);
    for (int i = 0; i < 5; ++i) cubes.push_back(MakeCube(glm::vec3(i, 0.5f, 50.0f)));
    runtime.Frame();
  }
  engine::Collider& ColliderOf(int i) { return *cubes[i]->GetComponent<engine::BoxCollider>(); }

  std::vector<PixelCube*> cubes;
};

TEST_F(CubeContactTest, AContactPaysAndCountsEveryCubeInTheBiteAndSlowsForHalfASecond) {
  group->SawAttack = 1.0f;  // the touched cube and its two neighbours
  group->OnCollider(ColliderOf(2));
  EXPECT_EQ(group->HasDestroyPixelCount, 3);
  EXPECT_DOUBLE_EQ(proxy->Money(), 3.0);
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, 0.9f);
  for (int i : {1, 2, 3}) EXPECT_TRUE(cubes[i]->IsCollider) << i;
  EXPECT_FALSE(cubes[0]->IsCollider);

  // Knocked-off cubes keep their colliders for a moment and are found again.
  RunSeconds(0.2);
  group->OnCollider(ColliderOf(2));
  EXPECT_EQ(group->HasDestroyPixelCount, 6);
  // Each contact takes 0.1 off the rate and gives it back half a second later on its own clock.
  // The first returns at 0.5 s and the second at 0.7 s, so the rate reads 0.9 at 0.55 s and 1.0 at
  // 0.75 s.
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, 0.8f);
  RunSeconds(0.35);
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, 0.9f);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, 1.0f);
}

TEST_F(CubeContactTest, ASpeedAlreadyAtZeroStaysThereAndIsStillRestoredLater) {
  group->VerticalSpeedRate = 0.0f;
  group->OnCollider(ColliderOf(0));
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, 0.0f);
  RunSeconds(0.6);
  // The contact could take nothing from a rate of 0, yet its 0.1 is still given back.
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, 0.1f);
}

TEST_F(CubeContactTest, AfterTheFinishContactsPayButNeitherCountNorSlow) {
  group->IsEnd = true;
  group->OnCollider(ColliderOf(0));
  EXPECT_DOUBLE_EQ(proxy->Money(), 2.0);
  EXPECT_EQ(group->HasDestroyPixelCount, 0);
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, 1.0f);
}

TEST_F(CubeContactTest, BodiesOffTheCubeLayerAreIgnored) {
  engine::SceneObject* wall = engine::CreateSceneObject("Rail");
  wall->transform().SetPosition(glm::vec3(2.0f, 0.5f, 50.0f));
  auto* box = wall->AddComponent<engine::BoxCollider>();
  group->OnCollider(*box);
  EXPECT_EQ(group->HasDestroyPixelCount, 0);
  EXPECT_DOUBLE_EQ(proxy->Money(), 0.0);
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, 1.0f);
}

TEST_F(PlayerGroupTest, ARunnersSawKnocksOffTheCubesItRunsThroughAndTheRunnerPassesThem) {
  StartRun();
  std::vector<PixelCube*> cubes;
  for (int i = 0; i < 4; ++i) cubes.push_back(MakeCube(glm::vec3(0.0f, 0.5f, 30.0f + 3.0f * i)));
  RunSeconds(1.0);
  for (PixelCube* cube : cubes) EXPECT_TRUE(cube->IsCollider);
  // At least 4, because a knocked-off cube keeps its collider for a moment and can be counted
  // again; the money follows the same count at 1 a cube.
  EXPECT_GE(group->HasDestroyPixelCount, 4);
  EXPECT_DOUBLE_EQ(proxy->Money(), group->HasDestroyPixelCount);
  // Slowed, but not stopped: the runners' bodies pass through cubes.
  EXPECT_GT(Body().position().z, 60.0f);
}

}  // namespace
