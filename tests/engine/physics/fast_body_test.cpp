#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"
#include "physics_test_util.h"

namespace engine {
namespace {

using testing_physics::Count;
using testing_physics::EventLog;
using testing_physics::MakeBox;
using testing_physics::MakeMover;

using Lines = std::vector<std::string>;

constexpr float kStep = 0.02f;
constexpr float kInner = 10.0f;  // half size of the arena inside its walls
constexpr float kRadius = 0.5f;

// Four walls one unit thick around [-kInner, kInner] in x and z, frictionless, fully bouncy.
void MakeArena(int layer) {
  const PhysicsMaterial bouncy{0.0f, 1.0f};
  const float middle = kInner + 0.5f;
  const float length = 2.0f * kInner + 2.0f;
  const glm::vec3 walls[][2] = {{{middle, 0, 0}, {1, 4, length}},
                                {{-middle, 0, 0}, {1, 4, length}},
                                {{0, 0, middle}, {length, 4, 1}},
                                {{0, 0, -middle}, {length, 4, 1}}};
  for (const auto& wall : walls) {
    SceneObject* object = MakeBox("Wall", wall[0], wall[1]);
    object->SetLayer(layer);
    object->GetComponent<BoxCollider>()->SetMaterial(bouncy);
  }
}

TEST(FastBodies, ABouncingSphereAt300UnitsPerSecondStaysInsideOneUnitWallsAndKeepsItsSpeed) {
  struct Case {
    float heading;  // degrees from +x towards +z
    bool continuous;
    bool wallsMeetIt;
    bool staysInside;
  };
  const Case cases[] = {
      {0.0f, true, true, true},                                // straight between two walls
      {17.0f, true, true, true},   {45.0f, true, true, true},  // into the corners
      {73.5f, true, true, true},   {-128.0f, true, true, true},
      {17.0f, false, true, false},  // without it the first wall is passed
      {17.0f, true, false, false},  // walls on a layer it does not meet are no obstacle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " degrees, continuous " << c.continuous
                                    << ", walls meet it " << c.wallsMeetIt);
    Runtime runtime;
    Physics::SetLayerCollision(0, 9, c.wallsMeetIt);
    MakeArena(9);
    SceneObject* ball = CreateSceneObject("Ball");
    ball->transform().SetPosition({1.3f, 0.0f, -2.1f});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(kRadius);
    sphere->SetMaterial({0.0f, 1.0f});
    const float heading = glm::radians(c.heading);
    const glm::vec3 velocity = 300.0f * glm::vec3(std::cos(heading), 0.0f, std::sin(heading));
    RigidBody* body = MakeMover(ball, velocity);
    body->SetConstraints(kFreezePositionY);
    body->SetContinuousCollision(c.continuous);

    const float limit = kInner - kRadius + 0.02f;
    bool inside = true;
    float slowest = 1e9f;
    float fastest = 0.0f;
    int turnsX = 0;
    int turnsZ = 0;
    glm::vec3 last = velocity;
    for (int step = 0; step < 3000 && inside; ++step) {  // one minute
      Physics::Simulate(kStep);
      const glm::vec3 p = body->position();
      inside = std::abs(p.x) <= limit && std::abs(p.z) <= limit;
      const glm::vec3 v = body->velocity();
      slowest = std::min(slowest, glm::length(v));
      fastest = std::max(fastest, glm::length(v));
      turnsX += v.x * last.x < 0.0f ? 1 : 0;
      turnsZ += v.z * last.z < 0.0f ? 1 : 0;
      last = v;
    }
    EXPECT_EQ(inside, c.staysInside);
    if (!c.staysInside) continue;
    EXPECT_NEAR(slowest, 300.0f, 1.5f);
    EXPECT_NEAR(fastest, 300.0f, 1.5f);
    EXPECT_EQ(body->position().y, 0.0f);
    // Every crossing of the arena ends in a bounce, none lost in a wall or stuck to it. A body
    // stopped where it touches a wall waits out the rest of that step: each bounce may cost
    // up to one step of flight.
    const float crossing = 2.0f * (kInner - kRadius);
    const float flying = 3000.0f - static_cast<float>(turnsX + turnsZ);
    for (int axis : {0, 2}) {
      const float perStep = std::abs(velocity[axis]) * kStep;
      if (perStep < 1e-3f) continue;
      const float most = 3000.0f * perStep / crossing;
      const float least = flying * perStep / crossing;
      const int turns = axis == 0 ? turnsX : turnsZ;
      EXPECT_LE(turns, most + 1.0f) << "axis " << axis;
      EXPECT_GE(turns, least - 1.0f) << "axis " << axis;
    }
  }
}

TEST(FastBodies, ABodyAt100UnitsPerSecondEntersAndLeavesAHalfUnitDeepGateWhateverItsPhase) {
  enum class Kind { Cube, Ball, Capsule, Slab };
  const Kind kinds[] = {Kind::Cube, Kind::Ball, Kind::Capsule, Kind::Slab};
  // Start offsets across one step's 2 units, and across the gate's width.
  const float phases[] = {0.0f, 0.3f, 0.55f, 0.8f, 1.0f, 1.25f, 1.6f, 1.9f};
  const float sideways[] = {0.0f, 1.6f};
  for (Kind kind : kinds) {
    for (float phase : phases) {
      for (float side : sideways) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", phase " << phase
                                        << ", sideways " << side);
        Lines log;
        Runtime runtime;
        SceneObject* gate = MakeBox("Gate", {0, 0, 0}, {4, 4, 0.5f}, true);
        gate->AddComponent<EventLog>(log, "gate");
        SceneObject* body = CreateSceneObject("Body");
        body->transform().SetPosition({side, 0.0f, -10.0f + phase});
        switch (kind) {
          case Kind::Cube:
            body->AddComponent<BoxCollider>();
            break;
          case Kind::Ball:
            body->AddComponent<SphereCollider>()->SetRadius(0.2f);
            break;
          case Kind::Capsule: {
            auto* capsule = body->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.2f);
            capsule->SetHeight(1.0f);
            capsule->SetDirection(0);
            break;
          }
          case Kind::Slab:  // thinner along its flight than the gate, and tilted
            body->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 0.2f});
            body->transform().SetRotation(glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
            break;
        }
        MakeMover(body, {0, 0, 100});
        for (int step = 0; step < 15; ++step) Physics::Simulate(kStep);
        EXPECT_EQ(log, (Lines{"gate enter Body", "gate exit Body"}));
      }
    }
  }
}

TEST(FastBodies, AFastTriggerMeetsEveryCubeOnItsPath) {
  Lines log;
  Runtime runtime;
  constexpr int kCubes = 24;
  for (int i = 0; i < kCubes; ++i) {
    SceneObject* cube = MakeBox("Cube" + std::to_string(i), {0.3f, 0.5f, 1.5f * i}, {1, 1, 1});
    cube->SetLayer(6);
  }
  SceneObject* saw = CreateSceneObject("Saw");
  saw->transform().SetPosition({0, 0.5f, -5.0f});
  auto* blade = saw->AddComponent<SphereCollider>();
  blade->SetRadius(0.2f);
  blade->SetIsTrigger(true);
  saw->AddComponent<EventLog>(log, "saw");
  MakeMover(saw, {0, 0, 300});
  for (int step = 0; step < 10; ++step) Physics::Simulate(kStep);
  for (int i = 0; i < kCubes; ++i) {
    SCOPED_TRACE(i);
    const std::string cube = "Cube" + std::to_string(i);
    EXPECT_EQ(Count(log, "saw enter " + cube), 1u);
    EXPECT_EQ(Count(log, "saw exit " + cube), 1u);
  }
}

}  // namespace
}  // namespace engine
