#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "physics_test_util.h"

namespace engine {
namespace {

using testing_physics::Count;
using testing_physics::EventLog;
using testing_physics::MakeBox;
using testing_physics::MakeMover;

using Lines = std::vector<std::string>;

// The tests count on 60 frames to a second of game time, so 30 frames carry a mover with speed 10
// over 5 units.
void RunFrames(Runtime& runtime, int frames) {
  for (int i = 0; i < frames; ++i) runtime.Frame();
}

TEST(PhysicsTriggers, EnterOnceWhileOverlappingAndExitOnLeaving) {
  Lines log;
  Runtime runtime;
  SceneObject* gate = MakeBox("Gate", {0, 0, 5}, {4, 4, 1}, true);
  gate->AddComponent<EventLog>(log, "gate");
  SceneObject* mover = MakeBox("Mover", {0, 0, 0}, {1, 1, 1});
  MakeMover(mover, {0, 0, 10});
  mover->AddComponent<EventLog>(log, "mover");
  RunFrames(runtime, 30);  // 0.5 s: the mover is inside the gate
  EXPECT_EQ(log, (Lines{"gate enter Mover", "mover enter Gate"}));
  RunFrames(runtime, 90);
  EXPECT_EQ(log,
            (Lines{"gate enter Mover", "mover enter Gate", "gate exit Mover", "mover exit Gate"}));
}

// A kinematic probe rests inside a static trigger zone; each case ends the overlap another way.
TEST(PhysicsTriggers,
     DisablingDeactivatingOrDestroyingMidOverlapEndsThePairWithoutCallsIntoTheDead) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& zone, SceneObject& probe)> end;
    Lines expected;
    std::function<void(SceneObject& zone, SceneObject& probe)> restore;  // may be empty
  };
  auto zoneCollider = [](SceneObject& zone) { return zone.GetComponent<BoxCollider>(); };
  const Case cases[] = {
      {"disabling the zone's collider",
       [&](SceneObject& z, SceneObject&) { zoneCollider(z)->SetEnabled(false); },
       {"zone exit Probe", "probe exit Zone"},
       [&](SceneObject& z, SceneObject&) { zoneCollider(z)->SetEnabled(true); }},
      {"disabling the probe's collider",
       [](SceneObject&, SceneObject& p) { p.GetComponent<BoxCollider>()->SetEnabled(false); },
       {"zone exit Probe", "probe exit Zone"},
       [](SceneObject&, SceneObject& p) { p.GetComponent<BoxCollider>()->SetEnabled(true); }},
      {"deactivating the zone",
       [](SceneObject& z, SceneObject&) { z.SetActive(false); },
       {"probe exit Zone"},
       [](SceneObject& z, SceneObject&) { z.SetActive(true); }},
      {"destroying the zone", [](SceneObject& z, SceneObject&) { Destroy(&z); }, {}, nullptr},
      // The probe's object lives on and hears that it left the zone; the zone has nobody to name.
      {"destroying the probe's collider",
       [](SceneObject&, SceneObject& p) { Destroy(p.GetComponent<BoxCollider>()); },
       {"probe exit Zone"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines log;
    Runtime runtime;
    SceneObject* zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    zone->AddComponent<EventLog>(log, "zone");
    SceneObject* probe = MakeBox("Probe", {0, 0, 0}, {1, 1, 1});
    probe->AddComponent<RigidBody>()->SetIsKinematic(true);
    probe->AddComponent<EventLog>(log, "probe");
    RunFrames(runtime, 3);
    ASSERT_EQ(log, (Lines{"zone enter Probe", "probe enter Zone"}));
    log.clear();
    c.end(*zone, *probe);
    RunFrames(runtime, 4);
    EXPECT_EQ(log, c.expected);
    if (!c.restore) continue;
    log.clear();
    c.restore(*zone, *probe);
    RunFrames(runtime, 4);
    EXPECT_EQ(log, (Lines{"zone enter Probe", "probe enter Zone"}));
  }
}

// Sets its body's forward velocity every fixed step, as the runner group does.
struct Driver : Switchable {
  RigidBody* body = nullptr;
  float speed = 8.0f;
  void OnPhysicsStep() override {
    glm::vec3 v = body->velocity();
    body->SetVelocity({v.x, 0.0f, speed});
  }
};

TEST(PhysicsLayers, PairsOnLayersThatDoNotMeetNeverTouchTriggerOrReport) {
  Lines log;
  Runtime runtime;
  Physics::SetLayerCollision(8, 9, false);
  auto place = [&](const char* name, float z, glm::vec3 size, bool trigger, int layer) {
    SceneObject* object = MakeBox(name, {0, 0, z}, size, trigger);
    object->SetLayer(layer);
    object->AddComponent<EventLog>(log, name);
    return object;
  };
  // Masked: a trigger, a small wall (kept in a chunk compound) and a large one (an object of
  // its own). Then a trigger and a wall on a layer that meets the mover's.
  place("MaskedZone", 3, {4, 4, 1}, true, 9);
  place("MaskedSmallWall", 6, {2, 2, 0.5f}, false, 9);
  place("MaskedLargeWall", 8, {8, 8, 1}, false, 9);
  place("Zone", 11, {4, 4, 1}, true, 10);
  place("Wall", 15, {8, 8, 1}, false, 10);
  SceneObject* mover = MakeBox("Mover", {0, 0, 0}, {1, 1, 1});
  mover->SetLayer(8);
  Driver* driver = mover->AddComponent<Driver>();
  driver->body = MakeMover(mover, {0, 0, 10});
  driver->speed = 10.0f;
  RunFrames(runtime, 180);
  EXPECT_EQ(log, (Lines{"Zone enter Mover", "Zone exit Mover", "Wall hit Mover"}));
  const float z = mover->transform().position().z;
  EXPECT_GT(z, 12.0f);  // passed every masked wall
  EXPECT_LT(z, 14.6f);  // stopped by the wall that meets it
}

TEST(PhysicsBodies, TwoSolidRunnersHitARoadblockTwiceWhileTheirSawTriggersThroughCubes) {
  Lines log;
  Runtime runtime;
  Physics::SetLayerName(6, "PixelCube");
  Physics::SetLayerName(8, "Player");
  Physics::SetLayerCollision(6, 8, false);

  SceneObject* group = CreateSceneObject("Group");
  group->transform().SetPosition({0, 1, 0});
  auto* body = group->AddComponent<RigidBody>();
  body->SetUseGravity(false);
  body->SetConstraints(116);
  group->AddComponent<Driver>()->body = body;
  group->AddComponent<EventLog>(log, "group");
  for (auto [name, x] : {std::pair{"RunnerL", -1.5f}, std::pair{"RunnerR", 1.5f}}) {
    SceneObject* runner = MakeBox(name, {x, 0, 0}, {1, 2, 1}, false, &group->transform());
    runner->SetLayer(Physics::NameToLayer("Player"));
  }
  MakeBox("Saw", {0, -0.5f, 1.5f}, {2, 0.2f, 2}, true, &group->transform());
  for (int i = 0; i < 5; ++i) {
    SceneObject* cube = MakeBox("Cube" + std::to_string(i), {0, 0.5f, 5.0f + i}, {1, 1, 1});
    cube->SetLayer(6);
    cube->AddComponent<EventLog>(log, "cube" + std::to_string(i));
  }
  SceneObject* roadblock = MakeBox("Roadblock", {0, 1, 14}, {6, 2, 1});
  roadblock->AddComponent<EventLog>(log, "roadblock");

  RunFrames(runtime, 180);
  EXPECT_EQ(Count(log, "roadblock hit RunnerL"), 1u);
  EXPECT_EQ(Count(log, "roadblock hit RunnerR"), 1u);
  EXPECT_EQ(Count(log, "group hit Roadblock"), 2u);  // each runner's contact, at the body's object
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Count(log, "cube" + std::to_string(i) + " enter Saw"), 1u);
    EXPECT_EQ(Count(log, "cube" + std::to_string(i) + " exit Saw"), 1u);
  }
  EXPECT_EQ(Count(log, "group enter Cube2"), 1u);
  // The runners stopped at the roadblock, still on their plane and upright.
  const glm::vec3 position = group->transform().position();
  EXPECT_LT(position.z, 13.1f);
  EXPECT_GT(position.z, 12.5f);
  EXPECT_FLOAT_EQ(position.y, 1.0f);
  EXPECT_GT(std::abs(group->transform().rotation().w), 0.9999f);
}

// Turns its object about y at a steady rate, as a spin tween does, between steps.
struct Spinner : Switchable {
  float degreesPerSecond = -90.0f;
  float angle = 0.0f;
  void Update() override {
    // The angle is summed and the rotation set from it afresh, so no error gathers in the
    // quaternion. A negative angle about y turns +x towards +z, where the cube stands.
    angle += degreesPerSecond * Time::deltaTime();
    transform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
  }
};

TEST(PhysicsBodies, AChildColliderSpinningInsideABodyHitsAStaticCubeOnlyOnceItHasTurnedToIt) {
  for (bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger blade" : "solid blade");
    Lines log;
    Runtime runtime;
    SceneObject* hub = CreateSceneObject("Hub");
    hub->transform().SetPosition({0, 1, 0});
    auto* body = hub->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetConstraints(kFreezeAll);
    SceneObject* arm = CreateSceneObject("Arm", &hub->transform());
    arm->AddComponent<Spinner>();
    MakeBox("Blade", {2, 0, 0}, {2, 0.2f, 0.4f}, trigger, &arm->transform());
    SceneObject* cube = MakeBox("Cube", {0, 1, 2}, {0.5f, 0.5f, 0.5f});
    cube->AddComponent<EventLog>(log, "cube");
    RunFrames(runtime, 45);  // the blade has turned 67 degrees from +x towards +z
    EXPECT_TRUE(log.empty());
    RunFrames(runtime, 20);  // 97 degrees: across the cube
    EXPECT_EQ(log, (Lines{trigger ? "cube enter Blade" : "cube hit Blade"}));
    RunFrames(runtime, 40);  // 157 degrees: past it
    EXPECT_EQ(log, (Lines{trigger ? "cube enter Blade" : "cube hit Blade",
                          trigger ? "cube exit Blade" : "cube unhit Blade"}));
    EXPECT_FLOAT_EQ(hub->transform().position().z, 0.0f);
  }
}

// Slides its object along x towards 0 at 20 units per second, as a tween would.
struct Slider : Switchable {
  void Update() override {
    glm::vec3 p = transform().position();
    // The clamp ends the slide exactly at 0. From x = 10 it takes half a second, or 30 frames.
    p.x = std::max(0.0f, p.x - 20.0f * Time::deltaTime());
    transform().SetPosition(p);
  }
};

TEST(PhysicsStatics, AStaticColliderMovedByCodeIsQueriedAndHitWhereItNowIs) {
  struct Case {
    const char* name;
    glm::vec3 size;
    bool trigger;
    const char* expected;
  };
  const Case cases[] = {
      {"small solid block, kept in a chunk", {2, 2, 1}, false, "block hit Mover"},
      {"large solid block, an object of its own", {6, 2, 1}, false, "block hit Mover"},
      {"trigger gate", {2, 2, 1}, true, "block enter Mover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines log;
    Runtime runtime;
    SceneObject* block = MakeBox("Block", {10, 1, 6}, c.size, c.trigger);
    block->AddComponent<EventLog>(log, "block");
    block->AddComponent<Slider>();
    SceneObject* mover = MakeBox("Mover", {0, 1, 0}, {1, 1, 1});
    MakeMover(mover, {0, 0, 5});
    RunFrames(runtime, 40);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({10, 1, 6}, 0.4f, Physics::kAllLayers, found), 0u);
    ASSERT_EQ(Physics::OverlapSphere({0, 1, 6}, 0.4f, Physics::kAllLayers, found), 1u);
    EXPECT_EQ(&found[0]->object(), block);
    EXPECT_TRUE(log.empty());
    RunFrames(runtime, 80);
    EXPECT_EQ(Count(log, c.expected), 1u);
    if (!c.trigger) {
      EXPECT_LT(mover->transform().position().z, 5.1f);
    }
  }
}

TEST(PhysicsLayers, ChangingTheMatrixWhileBodiesMoveTakesEffectAtTheNextStep) {
  Lines log;
  Runtime runtime;
  Physics::SetLayerCollision(8, 9, false);
  SceneObject* mover = MakeBox("Mover", {0, 0, 0}, {1, 1, 1});
  mover->SetLayer(8);
  Driver* driver = mover->AddComponent<Driver>();
  driver->body = MakeMover(mover, {0, 0, 5});
  driver->speed = 5.0f;
  runtime.Frame();
  // Made after the body, on a layer it does not meet yet: a small block and a gate.
  SceneObject* block = MakeBox("Block", {0, 0, 6}, {2, 2, 1});
  block->SetLayer(9);
  block->AddComponent<EventLog>(log, "block");
  SceneObject* gate = MakeBox("Gate", {0, 0, 3}, {2, 2, 1}, true);
  gate->SetLayer(9);
  gate->AddComponent<EventLog>(log, "gate");
  RunFrames(runtime, 20);  // at z = 1.7, short of both
  Physics::SetLayerCollision(8, 9, true);
  RunFrames(runtime, 100);
  EXPECT_EQ(log, (Lines{"gate enter Mover", "gate exit Mover", "block hit Mover"}));
  EXPECT_LT(mover->transform().position().z, 5.1f);
}

TEST(PhysicsStatics, AFigureBuiltAndMovedInOneFrameCountsWhereItWasMovedTo) {
  Runtime runtime;
  SceneObject* figure = CreateSceneObject("Figure");
  for (int x = 0; x < 10; ++x) {
    for (int z = 0; z < 10; ++z)
      MakeBox("Cube", {x + 0.5f, 0.5f, z + 0.5f}, {1, 1, 1}, false, &figure->transform());
  }
  figure->transform().SetPosition({100, 0, 0});
  figure->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  runtime.Frame();
  std::vector<Collider*> found;
  EXPECT_EQ(Physics::OverlapSphere({5, 0.5f, 5}, 8, Physics::kAllLayers, found), 0u);
  // Turned a quarter about y, the figure's +x runs along world -z.
  EXPECT_EQ(Physics::OverlapSphere({105, 0.5f, -5}, 0.2f, Physics::kAllLayers, found), 4u);
  EXPECT_EQ(Physics::OverlapSphere({105, 0.5f, -5}, 8, Physics::kAllLayers, found), 100u);
}

TEST(PhysicsTriggers, AStepWithTimeScaleZeroNeverComesSoNoEventArrives) {
  Lines log;
  Runtime runtime;
  Time::SetTimeScale(0.0f);
  MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<EventLog>(log, "zone");
  MakeBox("Probe", {0, 0, 0}, {1, 1, 1})->AddComponent<RigidBody>()->SetIsKinematic(true);
  RunFrames(runtime, 10);
  EXPECT_TRUE(log.empty());
  Time::SetTimeScale(1.0f);
  RunFrames(runtime, 2);
  EXPECT_EQ(log, (Lines{"zone enter Probe"}));
}

}  // namespace
}  // namespace engine
