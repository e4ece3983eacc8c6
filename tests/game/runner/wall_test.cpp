#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/runtime/time.h"
#include "game/level/game_manager.h"
#include "game/runner/change_saw_wall.h"
#include "game/runner/wall_kinds.h"
#include "track_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class Gates : public TrackTest {};

template <class T>
Wall* Add(engine::SceneObject& object) {
  return object.AddComponent<T>();
}

TEST_F(Gates, EveryKindEmitsTheTakenSignalThenItsOwnWithItsPayloadAndShowsItsEffect) {
  struct Case {
    const char* kind;
    Wall* (*add)(engine::SceneObject&);
    const char* effect;  // the line of the kind's own signal, empty for the plain gate
    const char* label;
  };
  const Case cases[] = {
      {"Wall", &Add<Wall>, "", ""},
      {"AddSawNumWall", &Add<AddSawNumWall>, "AddPlayer 3", "+1 runner"},
      {"CutSawNumWall", &Add<CutSawNumWall>, "CutPlayer 3", "-3 runners"},
      {"AddBladeNumWall", &Add<AddBladeNumWall>, "AddBlade 3", "+3 blades"},
      {"CutBladeNumWall", &Add<CutBladeNumWall>, "CutBlade 3", "-3 blades"},
      {"AddBladeLengthWall", &Add<AddBladeLengthWall>, "AddBladeLength 3", "+3 length"},
      {"CutBladeLengthWall", &Add<CutBladeLengthWall>, "CutBladeLength 3", "-3 length"},
      {"AddRotateSpeedWall", &Add<AddRotateSpeedWall>, "AddRotateSpeed 0.500000", "Spin x2"},
      {"CutRotateSpeedWall", &Add<CutRotateSpeedWall>, "CutRotateSpeed 0.500000", "Spin x2"},
      {"ChangeSawWall", &Add<ChangeSawWall>, "ChangeSaw 3", "New saw"},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    engine::SceneObject* gate = engine::CreateSceneObject(c.kind);
    gate->transform().SetPosition({x, 0.0f, 20.0f});
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->SetSize({8.0f, 10.0f, 4.0f});
    box->SetIsTrigger(true);
    Wall* wall = c.add(*gate);
    wall->num = 3;
    wall->ratio = 0.5f;
    auto* label = engine::CreateSceneObject("Label", &gate->transform())
                      ->AddComponent<engine::TextRenderer>();
    MakeRunner(std::string("Runner ") + c.kind, {x, 0.0f, 0.0f});
    x += 20.0f;

    signals->lines.clear();
    RunSeconds(0.4);
    Lines expected{std::string("ColliderWall ") + c.kind};
    if (*c.effect) expected.push_back(c.effect);
    EXPECT_EQ(signals->lines, expected);
    EXPECT_TRUE(wall->IsCollided);
    EXPECT_EQ(wall->LabelText(), c.label);
    EXPECT_EQ(label->text, c.label);
  }
}

TEST_F(Gates, LabelsShowTheSignedChangeAndTheSpinFactor) {
  struct Case {
    Wall* (*add)(engine::SceneObject&);
    int num;
    float ratio;
    const char* label;
  };
  auto* addBlade = &Add<AddBladeNumWall>;
  auto* cutRunner = &Add<CutSawNumWall>;
  auto* addRunner = &Add<AddSawNumWall>;
  auto* spin = &Add<CutRotateSpeedWall>;
  const Case cases[] = {
      {addBlade, 1, 1.0f, "+1 blade"},   {addBlade, -2, 1.0f, "-2 blades"},
      {cutRunner, 1, 1.0f, "-1 runner"}, {cutRunner, -2, 1.0f, "+2 runners"},
      {addBlade, 0, 1.0f, "+0 blades"},  {spin, 1, 2.0f, "Spin x0.5"},
      {addRunner, 3, 1.0f, "+1 runner"}, {addRunner, 0, 1.0f, "+1 runner"},
      {spin, 1, 0.75f, "Spin x1.33"},    {spin, 1, 1.0f, "Spin x1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Wall* wall = c.add(*engine::CreateSceneObject("Gate"));
    wall->num = c.num;
    wall->ratio = c.ratio;
    EXPECT_EQ(wall->LabelText(), c.label);
  }
}

TEST_F(Gates, OnlyTheFirstOfSeveralRunnersTakesAGateEvenWithinOneStep) {
  // The gate is 40 wide and spans x from -20 to 20, so the runners at -10, 0 and 10 all reach it.
  auto* gate = MakePiece<AddBladeNumWall>("Gate", {0.0f, 0.0f, 20.0f}, true, {40.0f, 10.0f, 4.0f});
  gate->num = 2;
  // Three abreast reach the gate in the same step; a fourth follows 10 units behind.
  MakeRunner("Left", {-10.0f, 0.0f, 0.0f});
  MakeRunner("Middle", {0.0f, 0.0f, 0.0f});
  MakeRunner("Right", {10.0f, 0.0f, 0.0f});
  MakeRunner("Behind", {0.0f, 0.0f, -10.0f});
  RunSeconds(0.6);
  EXPECT_EQ(signals->lines, (Lines{"ColliderWall Gate", "AddBlade 2"}));
}

TEST_F(Gates, BodiesOffThePlayerLayerLeaveAGateOpenForTheRunnerAfterThem) {
  auto* gate = MakePiece<AddSawNumWall>("Gate", {0.0f, 0.0f, 20.0f});
  // Both bodies pass through the gate within the half second, yet neither may close it nor send
  // even the taken signal. The runner made afterwards proves that the gate still works.
  MakeRunner("Saw", {0.0f, 0.0f, 0.0f}, kSawLayer);
  MakeRunner("Crate", {0.0f, 0.0f, -5.0f}, 0);
  RunSeconds(0.5);
  EXPECT_TRUE(signals->lines.empty());
  EXPECT_FALSE(gate->IsCollided);

  MakeRunner("Runner", {0.0f, 0.0f, 0.0f});
  RunSeconds(0.5);
  EXPECT_EQ(signals->lines, (Lines{"ColliderWall Gate", "AddPlayer 1"}));
}

TEST_F(Gates, AClosedGateIgnoresRunners) {
  auto* gate = MakePiece<AddBladeNumWall>("Gate", {0.0f, 0.0f, 20.0f});
  // Closed by hand before anyone arrives, so the taken signal must stay away as well as the
  // effect.
  gate->InActive();
  MakeRunner("Runner", {0.0f, 0.0f, 0.0f});
  RunSeconds(0.5);
  EXPECT_TRUE(signals->lines.empty());
}

TEST_F(Gates, AMovingGateReachesItsTargetAfterOneLegAndIsBackAfterTwo) {
  auto* gate = MakePiece<Wall>("Gate", {-20.0f, 0.0f, 50.0f});
  gate->Initial(true, {20.0f, 0.0f, 50.0f}, 2.0f);
  EXPECT_TRUE(gate->MoveAble);
  EXPECT_EQ(gate->MoveTarget, glm::vec3(20.0f, 0.0f, 50.0f));
  EXPECT_EQ(gate->MoveTime, 2.0f);
  struct Step {
    double seconds;  // after the previous step
    float x;
  };
  // One leg is 40 units in 2 s, which puts the gate at x = 0 after 1 s and at 20 after 2 s. It is
  // back at -20 after 4 s, and the last step, ending at 6 s, shows that the movement repeats.
  for (const Step& step :
       {Step{1.0, 0.0f}, Step{1.0, 20.0f}, Step{1.0, 0.0f}, Step{1.0, -20.0f}, Step{2.0, 20.0f}}) {
    RunSeconds(step.seconds);
    EXPECT_NEAR(gate->transform().position().x, step.x, 0.05f) << engine::Time::time();
    EXPECT_EQ(gate->transform().position().z, 50.0f);
  }
}

TEST_F(Gates, AMovedGateIsTakenWhereItStandsNow) {
  auto* gate = MakePiece<AddBladeNumWall>("Gate", {-40.0f, 0.0f, 60.0f}, true, {8.0f, 10.0f, 4.0f});
  // The gate starts 40 units to the side and is 8 wide, so the runner's lane at x = 0 is clear
  // until the gate has nearly arrived.
  gate->Initial(true, {0.0f, 0.0f, 60.0f}, 0.6f);
  MakeRunner("Runner", {0.0f, 0.0f, 0.0f});  // at the gate's target after 0.6 s, as the gate is
  // Halfway, the runner is near z = 30 and the gate near x = -20, so nothing may have been sent
  // yet.
  RunSeconds(0.3);
  EXPECT_TRUE(signals->lines.empty());
  RunSeconds(0.5);
  EXPECT_EQ(signals->lines, (Lines{"ColliderWall Gate", "AddBlade 1"}));
}

TEST_F(Gates, AStandingGateStaysWhereItWasPlaced) {
  auto* gate = MakePiece<Wall>("Gate", {5.0f, 0.0f, 50.0f});
  // With the first argument false the target and the time must have no effect, even after more
  // than one full leg.
  gate->Initial(false, {20.0f, 0.0f, 50.0f}, 1.0f);
  RunSeconds(1.5);
  EXPECT_EQ(gate->transform().position(), glm::vec3(5.0f, 0.0f, 50.0f));
}

TEST_F(Gates, ASawChangeGateShowsTheGateIconOfItsModelOnceInitialised) {
  auto saws = std::make_shared<SawConfig>();
  for (const char* name : {"Zero", "One", "Two"}) {
    SawItem item;
    item.WallIcon = std::make_shared<engine::Sprite>(
        name, std::make_shared<engine::Picture>(name, 1, 1, std::vector<engine::Color32>(1)));
    saws->resources.push_back(item);
  }
  engine::CreateSceneObject("GameManager")->AddComponent<GameManager>()->m_SawConfig = saws;

  auto* gate = MakePiece<ChangeSawWall>("Gate", {0.0f, 0.0f, 50.0f});
  gate->sr =
      engine::CreateSceneObject("Icon", &gate->transform())->AddComponent<engine::SpriteRenderer>();
  gate->num = 2;
  gate->Initial(false, gate->transform().position(), 1.0f);
  EXPECT_EQ(gate->sr->sprite, saws->resources[2].WallIcon);
}

}  // namespace
