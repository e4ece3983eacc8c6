#include <gtest/gtest.h>

#include "game/runner/end_point.h"
#include "game/runner/multiple_wall.h"
#include "game/runner/player_group.h"
#include "game/runner/roadblock.h"
#include "game/runner/wall_kinds.h"
#include "track_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class Roadblocks : public TrackTest {};

TEST_F(Roadblocks, EveryRunnerOfAGroupBodyThatHitsOneEmitsOnceAndOtherLayersNotAtAll) {
  MakePiece<Roadblock>("Roadblock", {0.0f, 0.0f, 20.0f}, false, {40.0f, 10.0f, 4.0f});
  // Like the runner group: one body, its runners child colliders side by side.
  engine::SceneObject* group = engine::CreateSceneObject("Group");
  auto* body = group->AddComponent<engine::RigidBody>();
  body->SetUseGravity(false);
  body->SetConstraints(engine::kFreezeRotation);
  body->SetVelocity({0.0f, 0.0f, kRunSpeed});
  for (float x : {-5.0f, 5.0f}) {
    engine::SceneObject* runner = engine::CreateSceneObject("Runner", &group->transform());
    runner->SetLayer(kPlayerLayer);
    runner->transform().SetLocalPosition({x, 0.0f, 0.0f});
    runner->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.0f));
  }
  MakeRunner("Crate", {15.0f, 0.0f, 0.0f}, 0);
  RunSeconds(0.5);
  EXPECT_EQ(signals->lines, (Lines{"ColliderRoadblock", "ColliderRoadblock"}));
}

TEST_F(Roadblocks, AMovingRoadblockRidesAKinematicBodyAndHitsAWaitingRunner) {
  auto* roadblock =
      MakePiece<Roadblock>("Roadblock", {-30.0f, 0.0f, 20.0f}, false, {4.0f, 10.0f, 4.0f});
  roadblock->InitialMove(true, {30.0f, 0.0f, 20.0f}, 1.0f);
  auto* body = roadblock->GetComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  MakeRunner("Runner", {0.0f, 0.0f, 20.0f}, kPlayerLayer, glm::vec3(0.0f));

  RunSeconds(0.25);
  EXPECT_TRUE(signals->lines.empty());
  RunSeconds(0.5);
  EXPECT_EQ(signals->lines, (Lines{"ColliderRoadblock"}));
  RunSeconds(0.25);
  EXPECT_NEAR(roadblock->transform().position().x, 30.0f, 1.0f);
  RunSeconds(1.0);
  EXPECT_NEAR(roadblock->transform().position().x, -30.0f, 1.0f);
}

TEST_F(Roadblocks, AStandingRoadblockGetsNoBody) {
  auto* roadblock = MakePiece<Roadblock>("Roadblock", {0.0f, 0.0f, 20.0f}, false);
  roadblock->InitialMove(false, {30.0f, 0.0f, 20.0f}, 1.0f);
  RunSeconds(0.5);
  EXPECT_EQ(roadblock->GetComponent<engine::RigidBody>(), nullptr);
  EXPECT_EQ(roadblock->transform().position(), glm::vec3(0.0f, 0.0f, 20.0f));
}

class Finish : public TrackTest {};

TEST_F(Finish, EveryRunnerReachingTheFinishEmitsAndOtherLayersDoNot) {
  MakePiece<EndPoint>("Finish", {0.0f, 0.0f, 20.0f}, true, {60.0f, 10.0f, 4.0f});
  MakeRunner("Saw", {0.0f, 0.0f, 0.0f}, kSawLayer);
  MakeRunner("Left", {-10.0f, 0.0f, 0.0f});
  // Starts 10 units further back and still passes the finish: after 0.5 s it is at z = 40.
  MakeRunner("Right", {10.0f, 0.0f, -10.0f});
  RunSeconds(0.5);
  EXPECT_EQ(signals->lines, (Lines{"ColliderEndPoint", "ColliderEndPoint"}));
}

TEST_F(Finish, MultiplierGatesLeaveTheValueOfTheLastOneEntered) {
  auto* group = engine::CreateSceneObject("PlayerGroup")->AddComponent<PlayerGroup>();
  for (int multiple : {1, 2, 3}) {
    MakePiece<MultipleWall>("x" + std::to_string(multiple),
                            {0.0f, 0.0f, 20.0f * static_cast<float>(multiple)})
        ->Multiple = multiple;
  }
  MakeRunner("Saw", {0.0f, 0.0f, 0.0f}, kSawLayer);
  RunSeconds(1.0);
  EXPECT_EQ(group->IncomeMultiple, 1);

  MakeRunner("Runner", {0.0f, 0.0f, 0.0f});
  RunSeconds(0.5);
  EXPECT_EQ(group->IncomeMultiple, 2);
  RunSeconds(0.3);
  EXPECT_EQ(group->IncomeMultiple, 3);

  MakeRunner("Late", {0.0f, 0.0f, 30.0f});
  RunSeconds(0.15);
  EXPECT_EQ(group->IncomeMultiple, 2);
  EXPECT_TRUE(signals->lines.empty());
}

}  // namespace
