#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"
#include "physics_test_util.h"

namespace engine {
namespace {

using testing_physics::MakeBox;

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (const Collider* collider : colliders) names.push_back(collider->object().name());
  return names;
}

std::vector<std::string> Query(glm::vec3 center, float radius, int mask = Physics::kAllLayers) {
  std::vector<Collider*> found;
  Physics::OverlapSphere(center, radius, mask, found);
  return Names(found);
}

TEST(OverlapSphere, IsExactAgainstRotatedAndScaledShapes) {
  Runtime runtime;
  const float r2 = glm::root_two<float>() / 2;
  // A unit box scaled to 4 x 1 x 1 and turned 45 degrees about y: its long axis runs along
  // (r2, 0, -r2) and its tip sits 2 units out.
  SceneObject* turned = MakeBox("Turned", {0, 0, 0}, {1, 1, 1});
  turned->transform().SetLocalScale({4, 1, 1});
  turned->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  // A unit box under a parent scaled by 2: one unit of half size.
  SceneObject* parent = CreateSceneObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  MakeBox("Child", {0, 0, 0}, {1, 1, 1}, false, &parent->transform());
  // A sphere of radius 0.5 on an object stretched 3 times in y: radius 1.5.
  SceneObject* ball = CreateSceneObject("Ball");
  ball->transform().SetPosition({20, 0, 0});
  ball->transform().SetLocalScale({1, 3, 1});
  ball->AddComponent<SphereCollider>();
  // A capsule lying along x, 4 long and 0.5 thick.
  SceneObject* pill = CreateSceneObject("Pill");
  pill->transform().SetPosition({30, 0, 0});
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->SetDirection(0);
  capsule->SetHeight(4);

  struct Case {
    glm::vec3 center;
    float radius;
    const char* expected;  // nullptr: nothing
  };
  const glm::vec3 tip(2 * r2, 0, -2 * r2);
  const glm::vec3 axis(r2, 0, -r2);
  const Case cases[] = {
      {tip + axis * 0.3f, 0.29f, nullptr},
      {tip + axis * 0.3f, 0.31f, "Turned"},
      // Deep inside the turned box's bounding box, 1.5 from the box itself.
      {{2 * r2, 0, 2 * r2}, 1.4f, nullptr},
      {{2 * r2, 0, 2 * r2}, 1.6f, "Turned"},
      {{11.5f, 0, 0}, 0.45f, nullptr},
      {{11.5f, 0, 0}, 0.55f, "Child"},
      {{20, 0, 2}, 0.45f, nullptr},
      {{20, 0, 2}, 0.55f, "Ball"},
      {{32.6f, 0, 0}, 0.55f, nullptr},
      {{32.6f, 0, 0}, 0.65f, "Pill"},
      {{30, 1, 0}, 0.45f, nullptr},
      {{30, 1, 0}, 0.55f, "Pill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius);
    const std::vector<std::string> expected =
        c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
    EXPECT_EQ(Query(c.center, c.radius), expected);
  }
}

TEST(OverlapSphere, ReturnsCollidersInCreationOrderWhereverTheyLieAndHoweverTheyMoved) {
  Runtime runtime;
  // Created in an order unrelated to position, kind or grid cell.
  MakeBox("First", {30, 0, 0}, {1, 1, 1});
  MakeBox("Second", {-30, 0, -5}, {1, 1, 1});
  MakeBox("Third", {0, 2, 0}, {1, 1, 1}, true);
  SceneObject* mover = MakeBox("Fourth", {0, 0, 20}, {1, 1, 1});
  testing_physics::MakeMover(mover, {0, 0, 0});
  SceneObject* big = MakeBox("Fifth", {5, 0, 5}, {20, 1, 20});
  MakeBox("Sixth", {0.4f, 0, 0.3f}, {0.5f, 0.5f, 0.5f});
  const std::vector<std::string> all{"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
  Physics::Simulate(0.02f);
  EXPECT_EQ(Query({0, 0, 0}, 40), all);
  // Moving static colliders re-files them in the grid; the order stays.
  big->transform().SetPosition({-5, 0, -5});
  for (int i = 0; i < 3; ++i) {
    runtime.Frame();
    EXPECT_EQ(Query({0, 0, 0}, 40), all);
  }
  EXPECT_EQ(Query({0, 0, 0}, 1), (std::vector<std::string>{"Fifth", "Sixth"}));
}

TEST(OverlapSphere, OrdersManyHitsBySerialWhetherTheirSerialsLieCloseOrFarApart) {
  Runtime runtime;
  std::vector<glm::vec3> spots;
  for (int x = 0; x < 10; ++x) {
    for (int z = 0; z < 20; ++z) spots.push_back({x + 0.5f, 0.5f, z + 0.5f});
  }
  std::mt19937 random(11);
  std::shuffle(spots.begin(), spots.end(), random);
  std::vector<Collider*> made;
  for (const glm::vec3& spot : spots)
    made.push_back(MakeBox("Cube", spot, {1, 1, 1})->GetComponent<BoxCollider>());
  std::vector<Collider*> found;
  ASSERT_EQ(Physics::OverlapSphere({5, 0.5f, 10}, 30, Physics::kAllLayers, found), made.size());
  EXPECT_EQ(found, made);
  // Thousands of colliders made in between put the next ones' serials far from the first.
  for (int i = 0; i < 5000; ++i)
    MakeBox("Far", {1000.0f + (i % 50), 0.5f, (i / 50) * 1.0f}, {1, 1, 1});
  for (int i = 0; i < 30; ++i) {
    made.push_back(MakeBox("Late", spots[static_cast<size_t>(i)] + glm::vec3(0, 2, 0), {1, 1, 1})
                       ->GetComponent<BoxCollider>());
  }
  ASSERT_EQ(Physics::OverlapSphere({5, 0.5f, 10}, 30, Physics::kAllLayers, found), made.size());
  EXPECT_EQ(found, made);
}

TEST(OverlapSphere, FiltersByLayerMaskAndEnabledStateAndSeesCollidersAddedThisFrame) {
  Runtime runtime;
  SceneObject* cube = MakeBox("Cube", {0, 0, 0}, {1, 1, 1});
  cube->SetLayer(6);
  MakeBox("Floor", {0, -0.5f, 0}, {10, 0.1f, 10});
  std::vector<Collider*> found{nullptr, nullptr};  // a reused buffer starts over
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, 64, found), 1u);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"Cube"}));
  EXPECT_EQ(Query({0, 0, 0}, 1), (std::vector<std::string>{"Cube", "Floor"}));
  EXPECT_EQ(Query({0, 0, 0}, 1, 1 << 3), (std::vector<std::string>{}));

  cube->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Query({0, 0, 0}, 1, 64), (std::vector<std::string>{}));
  cube->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(Query({0, 0, 0}, 1, 64), (std::vector<std::string>{"Cube"}));
  Destroy(cube);
  runtime.Frame();
  EXPECT_EQ(Query({0, 0, 0}, 1, 64), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace engine
