#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "physics_test_util.h"

namespace engine {
namespace {

using testing_physics::MakeBox;
using testing_physics::MakeMover;

// Writes the same velocity into its body before every step.
struct VelocityWriter : Switchable {
  RigidBody* body = nullptr;
  glm::vec3 velocity{0.0f};
  void OnPhysicsStep() override { body->SetVelocity(velocity); }
};

TEST(RigidBody, FrozenInYAndAllRotationsStaysOnItsPlaneUnderGravityWrittenVelocitiesAndContacts) {
  Runtime runtime;
  SceneObject* object = MakeBox("Body", {0, 1, 0}, {1, 1, 1});
  auto* body = object->AddComponent<RigidBody>();
  body->SetConstraints(kFreezePositionY | kFreezeRotation);
  auto* writer = object->AddComponent<VelocityWriter>();
  writer->body = body;
  writer->velocity = {3, 5, 2};
  // A tilted block in its way would lift and turn a free body.
  SceneObject* ramp = MakeBox("Ramp", {4, 0.5f, 2.6f}, {1, 3, 6});
  ramp->transform().SetRotation(
      glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 0, 1))));
  glm::vec3 start{0.0f};
  for (int frame = 0; frame < 120; ++frame) {
    runtime.Frame();
    if (frame == 1) start = object->transform().position();
    ASSERT_FLOAT_EQ(object->transform().position().y, 1.0f) << "frame " << frame;
    ASSERT_EQ(body->velocity().y, 0.0f);
  }
  const glm::vec3 end = object->transform().position();
  EXPECT_GT(glm::length(glm::vec2(end.x - start.x, end.z - start.z)), 1.0f);
  EXPECT_GT(std::abs(object->transform().rotation().w), 0.99999f);
  EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
}

TEST(RigidBody, EachFrozenPositionAxisReadsZeroVelocityAndNeverMoves) {
  for (int axis = 0; axis < 3; ++axis) {
    SCOPED_TRACE(axis);
    Runtime runtime;
    SceneObject* object = MakeBox("Body", {1, 2, 3}, {1, 1, 1});
    auto* body = MakeMover(object, {0, 0, 0});
    body->SetUseGravity(true);
    body->SetConstraints(kFreezePositionX << axis);
    body->SetVelocity({4, 4, 4});
    EXPECT_EQ(body->velocity()[axis], 0.0f);
    EXPECT_EQ(body->velocity()[(axis + 1) % 3], 4.0f);
    for (int i = 0; i < 30; ++i) runtime.Frame();
    const glm::vec3 position = object->transform().position();
    EXPECT_EQ(position[axis], glm::vec3(1, 2, 3)[axis]);
    EXPECT_NE(position[(axis + 1) % 3], glm::vec3(1, 2, 3)[(axis + 1) % 3]);
    EXPECT_EQ(body->velocity()[axis], 0.0f);
  }
}

TEST(RigidBody, AnInterpolatedBodyShowsThePoseBetweenItsLastTwoStepsOnEveryFrame) {
  // 1/60 s frames over 1/50 s steps: one frame in six has no step. At 1 unit per second the
  // interpolated pose trails game time by exactly one step and so advances every frame.
  Runtime runtime;
  SceneObject* smooth = MakeBox("Smooth", {0, 0, 0}, {1, 1, 1});
  auto* body = MakeMover(smooth, {1, 0, 0});
  body->SetInterpolate(true);
  SceneObject* plain = MakeBox("Plain", {0, 5, 0}, {1, 1, 1});
  MakeMover(plain, {1, 0, 0});
  float lastSmooth = 0.0f;
  float lastPlain = 0.0f;
  int plainStills = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    runtime.Frame();
    const double time = Time::time();
    if (time < 0.04) continue;
    const float shown = smooth->transform().position().x;
    EXPECT_NEAR(shown, time - 0.02, 1e-5) << "frame " << frame;
    if (lastSmooth > 0.0f) {
      EXPECT_NEAR(shown - lastSmooth, 1.0 / 60.0, 1e-5) << "frame " << frame;
    }
    // The physics pose itself is the last step's.
    EXPECT_NEAR(body->position().x, 0.02 * std::floor(time / 0.02 + 1e-6), 1e-5);
    const float plainX = plain->transform().position().x;
    if (plainX == lastPlain) ++plainStills;
    lastSmooth = shown;
    lastPlain = plainX;
  }
  EXPECT_GE(plainStills, 5);  // without interpolation a frame without a step stands still
}

TEST(RigidBody, MovingTheObjectFromCodeTeleportsTheBodyAndKeepsItsVelocity) {
  Runtime runtime;
  SceneObject* object = MakeBox("Body", {0, 0, 0}, {1, 1, 1});
  auto* body = MakeMover(object, {0, 0, 5});
  body->SetInterpolate(true);
  for (int i = 0; i < 12; ++i) runtime.Frame();
  object->transform().SetPosition({100, 0, 0});
  Physics::Simulate(0.02f);
  EXPECT_NEAR(body->position().x, 100.0f, 1e-4f);
  EXPECT_NEAR(body->position().z, 0.1f, 1e-4f);
  EXPECT_NEAR(object->transform().position().z, 0.1f, 1e-4f);
  EXPECT_NEAR(body->velocity().z, 5.0f, 1e-4f);
}

TEST(RigidBody, AddingOrRemovingABodyTakesTheCollidersBelowItAlongOrLeavesThemStatic) {
  Runtime runtime;
  SceneObject* parent = CreateSceneObject("Parent");
  SceneObject* child = MakeBox("Child", {0, 0, 0}, {1, 1, 1}, false, &parent->transform());
  auto* box = child->GetComponent<BoxCollider>();
  runtime.Frame();
  EXPECT_EQ(box->attachedRigidBody(), nullptr);
  RigidBody* body = MakeMover(parent, {1, 0, 0});
  for (int i = 0; i < 12; ++i) runtime.Frame();  // ten steps
  EXPECT_EQ(box->attachedRigidBody(), body);
  EXPECT_NEAR(child->transform().position().x, 0.2f, 1e-4f);
  std::vector<Collider*> found;
  EXPECT_EQ(Physics::OverlapSphere({0.7f, 0, 0}, 0.05f, Physics::kAllLayers, found), 1u);
  Destroy(body);
  runtime.Frame();
  const float left = child->transform().position().x;
  for (int i = 0; i < 12; ++i) runtime.Frame();
  EXPECT_EQ(box->attachedRigidBody(), nullptr);
  EXPECT_EQ(child->transform().position().x, left);
  EXPECT_EQ(Physics::OverlapSphere({left + 0.5f, 0, 0}, 0.05f, Physics::kAllLayers, found), 1u);
}

TEST(RigidBody, MoveRotationTurnsTheBodyAtTheNextStep) {
  Runtime runtime;
  SceneObject* saw = CreateSceneObject("Saw");
  saw->AddComponent<SphereCollider>()->SetIsTrigger(true);
  auto* body = MakeMover(saw, {0, 0, 0});
  const glm::quat turn = glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0));
  body->MoveRotation(turn);
  Physics::Simulate(0.02f);
  EXPECT_GT(std::abs(glm::dot(saw->transform().rotation(), turn)), 0.99999f);
  EXPECT_GT(std::abs(glm::dot(body->rotation(), turn)), 0.99999f);
}

TEST(RigidBody, BouncesOffAWallWithTheAverageOfBothBouncinesses) {
  struct Case {
    float body;
    float wall;
    float expectedSpeedBack;
  };
  const Case cases[] = {{1.0f, 1.0f, 10.0f}, {1.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.body << " against " << c.wall);
    Runtime runtime;
    SceneObject* saw = CreateSceneObject("Saw");
    saw->AddComponent<SphereCollider>()->SetMaterial({0.0f, c.body});
    auto* body = MakeMover(saw, {0, 0, 10});
    SceneObject* wall = MakeBox("Wall", {0, 0, 5}, {10, 10, 1});
    wall->GetComponent<BoxCollider>()->SetMaterial({0.0f, c.wall});
    for (int i = 0; i < 60; ++i) runtime.Frame();
    EXPECT_NEAR(body->velocity().z, -c.expectedSpeedBack, 0.6f);
    EXPECT_LE(saw->transform().position().z, 4.01f);
  }
}

TEST(RigidBody, AKinematicBodyFollowsItsTransformAndPushesADynamicOne) {
  Runtime runtime;
  SceneObject* pusher = MakeBox("Pusher", {0, 0, 0}, {1, 1, 1});
  pusher->AddComponent<RigidBody>()->SetIsKinematic(true);
  SceneObject* crate = MakeBox("Crate", {0, 0, 2}, {1, 1, 1});
  MakeMover(crate, {0, 0, 0});
  for (int i = 0; i < 60; ++i) {
    pusher->transform().SetPosition({0, 0, 3.0f * static_cast<float>(i) / 60.0f});
    runtime.Frame();
  }
  EXPECT_NEAR(pusher->transform().position().z, 2.95f, 1e-5f);
  EXPECT_GT(crate->transform().position().z, 3.5f);
}

}  // namespace
}  // namespace engine
