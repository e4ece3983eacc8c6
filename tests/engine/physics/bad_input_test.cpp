#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"
#include "physics_test_util.h"
#include "support/log_capture.h"

namespace engine {
namespace {

using testing_physics::MakeBox;
using testing_physics::MakeMover;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One NaN or infinite component is enough to fail the whole vector.
bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Each bad shape is logged once by name, still answers queries at its place, and a body
// resting on it stays finite.
TEST(PhysicsBadInput, BadSizesAndRadiiAreClampedWithOneLogLineNamingTheObject) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> make;
  };
  const Case cases[] = {
      {"zero box",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>()->SetSize({0, 1, 1});
       }},
      {"negative box",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>()->SetSize({-1, 1, -2});
       }},
      {"nan box",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>()->SetSize({kNaN, 1, 1});
       }},
      {"zero scale",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>();
         o.transform().SetLocalScale({1, 0, 1});
       }},
      {"negative sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>()->SetRadius(-1); }},
      {"infinite sphere",
       [](SceneObject& o) { o.AddComponent<SphereCollider>()->SetRadius(kInf); }},
      {"zero capsule",
       [](SceneObject& o) {
         auto* capsule = o.AddComponent<CapsuleCollider>();
         capsule->SetRadius(0);
         capsule->SetHeight(-3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture logs;
    Runtime runtime;
    SceneObject* floor = CreateSceneObject(std::string("Bad ") + c.name);
    c.make(*floor);
    SceneObject* crate = MakeBox("Crate", {0, 3, 0}, {1, 1, 1});
    crate->SetLayer(3);
    crate->AddComponent<RigidBody>();
    for (int i = 0; i < 120; ++i) runtime.Frame();
    EXPECT_EQ(logs.CountContaining("'Bad " + std::string(c.name) + "'"), 1u);
    EXPECT_EQ(logs.Lines().size(), 1u);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.0f, 1, found), 1u);
    EXPECT_TRUE(Finite(crate->transform().position()));
    EXPECT_GT(crate->transform().position().y, 0.0f);  // it came to rest on the bad shape
    EXPECT_TRUE(Finite(crate->GetComponent<RigidBody>()->velocity()));
  }
}

TEST(PhysicsBadInput, NonFiniteVelocitiesAndTargetsAreRefusedOnceWithTheObjectsName) {
  LogCapture logs;
  Runtime runtime;
  SceneObject* object = MakeBox("Runner", {0, 0, 0}, {1, 1, 1});
  auto* body = MakeMover(object, {1, 2, 3});
  body->SetVelocity({kNaN, 0, 0});
  body->SetVelocity({0, kInf, 0});
  body->SetAngularVelocity({kNaN, kNaN, kNaN});
  body->MovePosition({kNaN, 0, 0});
  body->MoveRotation(glm::quat(kNaN, 0, 0, 0));
  EXPECT_EQ(body->velocity(), glm::vec3(1, 2, 3));
  EXPECT_EQ(logs.Lines().size(), 1u);
  EXPECT_EQ(logs.CountContaining("RigidBody on 'Runner'"), 1u);
  for (int i = 0; i < 6; ++i) runtime.Frame();
  EXPECT_TRUE(Finite(object->transform().position()));
  EXPECT_NEAR(object->transform().position().x, 0.1f, 1e-4f);
}

TEST(PhysicsBadInput, ABodyMovedToANonFinitePoseIsPutBackToItsLastFiniteOneAndReportedOnce) {
  LogCapture logs;
  Runtime runtime;
  SceneObject* object = MakeBox("Saw", {0, 0, 0}, {1, 1, 1});
  auto* body = MakeMover(object, {0, 0, 5});
  for (int i = 0; i < 12; ++i) runtime.Frame();
  const glm::vec3 before = object->transform().position();
  for (int i = 0; i < 3; ++i) {
    object->transform().SetPosition({kNaN, 0, 0});
    Physics::Simulate(0.02f);
  }
  EXPECT_TRUE(Finite(object->transform().position()));
  EXPECT_TRUE(Finite(body->position()));
  EXPECT_NEAR(object->transform().position().z, before.z + 0.3f, 1e-4f);
  EXPECT_EQ(logs.CountContaining("RigidBody on 'Saw'"), 1u);
  std::vector<Collider*> found;
  EXPECT_EQ(
      Physics::OverlapSphere(object->transform().position(), 0.1f, Physics::kAllLayers, found), 1u);
}

TEST(PhysicsBadInput, AZeroMassOnADynamicBodyIsReplacedAndReportedAndNegativeMassIsRefused) {
  LogCapture logs;
  Runtime runtime;
  SceneObject* object = MakeBox("Crate", {0, 5, 0}, {1, 1, 1});
  auto* body = object->AddComponent<RigidBody>();
  body->SetMass(0);
  body->SetMass(-2);
  EXPECT_EQ(body->mass(), 0.0f);
  for (int i = 0; i < 30; ++i) runtime.Frame();
  EXPECT_LT(object->transform().position().y, 4.0f);  // it falls like any body
  EXPECT_TRUE(Finite(object->transform().position()));
  EXPECT_EQ(logs.Lines().size(), 2u);
  EXPECT_EQ(logs.CountContaining("RigidBody on 'Crate'"), 2u);
}

TEST(PhysicsBadInput, AStaticColliderAtANonFinitePlaceIsLeftOutUntilItMovesBack) {
  LogCapture logs;
  Runtime runtime;
  SceneObject* cube = MakeBox("Cube", {kNaN, 0, 0}, {1, 1, 1});
  std::vector<Collider*> found;
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 100, Physics::kAllLayers, found), 0u);
  runtime.Frame();
  EXPECT_EQ(logs.CountContaining("BoxCollider on 'Cube'"), 1u);
  cube->transform().SetPosition({1, 0, 0});
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, Physics::kAllLayers, found), 1u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, kNaN, Physics::kAllLayers, found), 0u);
}

TEST(PhysicsBadInput, LayerSettingsOutOfRangeAreRefusedWithALogLine) {
  LogCapture logs;
  Runtime runtime;
  Physics::SetLayerName(32, "Nowhere");
  Physics::SetLayerCollision(-1, 3, false);
  EXPECT_EQ(logs.Lines().size(), 2u);
  EXPECT_EQ(Physics::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(Physics::LayerToName(40), "");
  EXPECT_TRUE(Physics::GetLayerCollision(3, 3));
  Physics::SetLayerName(6, "PixelCube");
  EXPECT_EQ(Physics::NameToLayer("PixelCube"), 6);
  EXPECT_EQ(Physics::NameToLayer("Default"), 0);
  Physics::SetLayerCollision(6, 8, false);
  // The pair was set as (6, 8) and is read as (8, 6): the order of the two layers must not matter.
  EXPECT_FALSE(Physics::GetLayerCollision(8, 6));
  Physics::ResetLayers();
  EXPECT_TRUE(Physics::GetLayerCollision(8, 6));
  EXPECT_EQ(Physics::NameToLayer("PixelCube"), -1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A component being built (content sets fields before it joins an object) reports bad values
// without reaching for an object it does not have.
TEST(PhysicsBadInput, BadValuesOnADetachedComponentAreReportedWithoutAnObject) {
  LogCapture logs;
  Runtime runtime;
  RigidBody body;
  body.SetMass(-1);
  CapsuleCollider capsule;
  capsule.SetDirection(5);
  EXPECT_EQ(logs.CountContaining("not on an object yet"), 2u);
}

}  // namespace
}  // namespace engine
