#include "game/runner/touch_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/touch_service.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_group.h"

namespace {

// Steering on a group that has not started (MoveAble false): only its body shows the commands.
class TouchEventsTest : public ::testing::Test {
 protected:
  TouchEventsTest() {
    engine::Physics::SetGravity(glm::vec3(0.0f));
    engine::SceneObject* object = engine::CreateSceneObject("PlayerGroup");
    body = object->AddComponent<engine::RigidBody>();
    object->AddComponent<PlayerGroup>();
    touch = engine::CreateSceneObject("Touch")->AddComponent<TouchEvents>();
    Command();
  }

  // The group command given since the last call ("" for none); then clears the body's marks.
  std::string Command() {
    std::string command;
    if (body->constraints() == PlayerGroup::kStraightConstraints) command = "StopMoveX";
    if (body->constraints() == PlayerGroup::kSteerConstraints)
      command = body->velocity().x > 0.0f ? "MoveRigth" : "MoveLeft";
    body->SetConstraints(engine::kRigidBodyConstraintsNone);
    body->SetVelocity(glm::vec3(0.0f));
    return command;
  }

  // One finger event through the touch service: 'd'own, 'm'ove (and the frame's update
  // events), 'u'p; the command after it.
  std::string Touch(char kind, int finger, float x, float y = 400.0f) {
    engine::TouchService& service = engine::TouchService::Instance();
    if (kind == 'd') service.Down(finger, {x, y});
    if (kind == 'm') {
      service.Move(finger, {x, y});
      service.Update();
    }
    if (kind == 'u') service.Up(finger, {x, y});
    return Command();
  }

  engine::Runtime runtime;
  engine::RigidBody* body = nullptr;
  TouchEvents* touch = nullptr;
};

TEST_F(TouchEventsTest, EachMovementSteersByItsOwnDirectionAndLiftingStops) {
  struct Step {
    char kind;
    float x;
    float y;
    const char* command;
  };
  struct Case {
    const char* title;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"down and up without moving", {{'d', 100, 400, ""}, {'u', 100, 400, "StopMoveX"}}},
      {"right, then held still",
       {{'d', 100, 400, ""},
        {'m', 130, 400, "MoveRigth"},
        {'m', 130, 400, ""},
        {'m', 130, 400, ""},
        {'m', 131, 400, "MoveRigth"}}},
      // Each update compares with the previous one, not with where the finger went down.
      {"right, then back left",
       {{'d', 100, 400, ""}, {'m', 160, 400, "MoveRigth"}, {'m', 150, 400, "MoveLeft"}}},
      {"straight up and down",
       {{'d', 100, 400, ""},
        {'m', 100, 600, ""},
        {'m', 100, 100, ""},
        {'u', 100, 100, "StopMoveX"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(std::string(1, step.kind) + " " + std::to_string(step.x));
      EXPECT_EQ(Touch(step.kind, 0, step.x, step.y), step.command);
    }
    Touch('u', 0, 0);
    EXPECT_FALSE(touch->TapDown);
  }
}

TEST_F(TouchEventsTest, AllFingersShareOneDragAndAnyLiftEndsIt) {
  EXPECT_EQ(Touch('d', 0, 100), "");
  EXPECT_EQ(Touch('d', 1, 300), "");
  EXPECT_EQ(touch->TapDownPosition, glm::vec3(300, 400, 0));
  // Finger 0 is left of where finger 1 went down; finger 1's own update then goes right.
  touch->HandleFingerUpdate({.index = 0, .screenPosition = {200, 400}, .isDown = true});
  EXPECT_EQ(Command(), "MoveLeft");
  EXPECT_EQ(Touch('u', 1, 300), "StopMoveX");
  EXPECT_FALSE(touch->TapDown);
  EXPECT_EQ(Touch('m', 0, 50), "");
  // A new down steers again; both fingers' updates compare with the one before: finger 0 goes
  // left of finger 1, then finger 1 right of finger 0, the last command.
  EXPECT_EQ(Touch('d', 1, 300), "");
  touch->HandleFingerUpdate({.index = 0, .screenPosition = {40, 400}, .isDown = true});
  EXPECT_EQ(Command(), "MoveLeft");
  EXPECT_EQ(Touch('m', 0, 40), "MoveRigth");
}

TEST_F(TouchEventsTest, InactiveOrDisabledSteeringSendsNothingUntilARestart) {
  touch->active = false;
  EXPECT_EQ(Touch('d', 0, 100), "");
  EXPECT_FALSE(touch->TapDown);
  EXPECT_EQ(Touch('m', 0, 200), "");
  EXPECT_EQ(Touch('u', 0, 200), "");
  Core::SignalBus::GetSignal<ColliderEndPointSignal>().emit();
  EXPECT_FALSE(touch->active);
  Core::SignalBus::GetSignal<ReStartGameSignal>().emit();
  EXPECT_TRUE(touch->active);
  EXPECT_EQ(Touch('d', 0, 100), "");
  EXPECT_EQ(Touch('m', 0, 200), "MoveRigth");

  touch->SetEnabled(false);
  EXPECT_EQ(Touch('m', 0, 300), "");
  EXPECT_EQ(Touch('u', 0, 300), "");
  touch->active = false;
  Core::SignalBus::GetSignal<ReStartGameSignal>().emit();
  EXPECT_FALSE(touch->active);
  touch->SetEnabled(true);
  EXPECT_EQ(Touch('d', 0, 100), "");
}

}  // namespace
