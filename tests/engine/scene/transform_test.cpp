#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Compares axis by axis, so a failure names the axis that is off. The checks do not stop the test.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
 protected:
  Runtime runtime;
};

TEST_F(TransformTest, ChildWorldPlacementComposesParentPositionRotationAndScale) {
  SceneObject* parent = CreateSceneObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  SceneObject* child = CreateSceneObject("child", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +z onto +x; the parent's scale doubles the offset.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  child->transform().SetPosition({10, 0, -4});
  ExpectNear(child->transform().localPosition(), {2, 0, 0});
}

// The world placement is remembered between changes: every way of changing a grandparent,
// parent or the transform itself must show in what the grandchild reports next, whether or
// not it was asked before.
TEST_F(TransformTest, WorldPlacementFollowsEveryChangeAboveAndOfItself) {
  SceneObject* top = CreateSceneObject("top");
  SceneObject* middle = CreateSceneObject("middle", &top->transform());
  SceneObject* leaf = CreateSceneObject("leaf", &middle->transform());
  Transform& t = leaf->transform();
  t.SetLocalPosition({0, 0, 1});
  const std::vector<std::function<void()>> changes = {
      [&] {
        top->transform().SetLocalPosition({5, 0, 0});
      },
      [&] {
        middle->transform().SetLocalEulerAngles({0, 90, 0});
      },
      [&] {
        top->transform().SetLocalScale({2, 2, 2});
      },
      [&] {
        t.SetPosition({1, 2, 3});
      },
      [&] { middle->transform().SetParent(nullptr); },
      [&] {
        t.SetRotation(EulerToQuat({0, 0, 30}));
      },
      [&] { middle->transform().SetParent(&top->transform(), false); },
  };
  for (size_t asked = 0; asked < 2; ++asked) {
    for (const auto& change : changes) {
      if (asked) {
        t.position();
        t.rotation();
        t.worldToLocalMatrix();
        middle->transform().worldToLocalMatrix();
      }
      change();
      // What a transform worked out afresh from its local parts and its parents' would report.
      glm::mat4 expected(1.0f);
      for (const Transform* at = &t; at; at = at->parent()) {
        expected = glm::translate(glm::mat4(1.0f), at->localPosition()) *
                   glm::mat4_cast(at->localRotation()) *
                   glm::scale(glm::mat4(1.0f), at->localScale()) * expected;
      }
      ExpectNear(t.position(), glm::vec3(expected[3]));
      ExpectNear(t.TransformDirection({1, 0, 0}), glm::normalize(glm::vec3(expected[0])));
      ExpectNear(t.InverseTransformPoint(glm::vec3(expected * glm::vec4(1, 2, 3, 1))), {1, 2, 3});
      ExpectNear(middle->transform().InverseTransformPoint(t.position()), t.localPosition());
    }
  }
  t.SetPosition({7, 8, 9});
  ExpectNear(t.position(), {7, 8, 9});
}

TEST_F(TransformTest, SetParentKeepsOrDropsWorldPlacement) {
  SceneObject* parent = CreateSceneObject("parent");
  parent->transform().SetLocalPosition({5, 1, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  SceneObject* kept = CreateSceneObject("kept");
  kept->transform().SetLocalPosition({1, 2, 3});
  SceneObject* moved = CreateSceneObject("moved");
  moved->transform().SetLocalPosition({1, 2, 3});

  kept->transform().SetParent(&parent->transform(), true);
  moved->transform().SetParent(&parent->transform(), false);
  ExpectNear(kept->transform().position(), {1, 2, 3});
  ExpectNear(kept->transform().eulerAngles(), {0, 0, 0});
  ExpectNear(moved->transform().localPosition(), {1, 2, 3});
  EXPECT_EQ(parent->transform().childCount(), 2);
  EXPECT_EQ(parent->transform().GetChild(1), &moved->transform());
  EXPECT_EQ(moved->transform().GetSiblingIndex(), 1);

  kept->transform().SetParent(nullptr);
  ExpectNear(kept->transform().position(), {1, 2, 3});
  EXPECT_EQ(parent->transform().childCount(), 1);
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {0, 270, 0}, {80, 10, 5}};
  for (const glm::vec3& degrees : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
    const glm::quat q = EulerToQuat(degrees);
    const glm::quat back = EulerToQuat(QuatToEuler(q));
    // The rotations are compared, not the angles, since different angles can describe one
    // rotation. The absolute value is needed because q and −q turn a vector the same way.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
  // Roll, then pitch, then yaw: a pitched-down forward vector turned by yaw 90.
  ExpectNear(EulerToQuat({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  // Roll first takes +x to +y, which yaw leaves alone. With yaw first the result would be (0, 0,
  // −1), so this pins the order.
  ExpectNear(EulerToQuat({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST_F(TransformTest, ChangeStampRisesForTheMovedTransformAndItsDescendantsOnly) {
  SceneObject* root = CreateSceneObject("root");
  SceneObject* child = CreateSceneObject("child", &root->transform());
  SceneObject* other = CreateSceneObject("other");
  const uint64_t childBefore = child->transform().changeStamp();
  const uint64_t otherBefore = other->transform().changeStamp();
  root->transform().SetLocalPosition({1, 0, 0});
  EXPECT_GT(child->transform().changeStamp(), childBefore);
  EXPECT_EQ(other->transform().changeStamp(), otherBefore);
}

TEST_F(TransformTest, WatchListDrainsOnlyWatchedTransformsThatMovedOnce) {
  TransformWatchList watch;
  SceneObject* parent = CreateSceneObject("parent");
  SceneObject* watched = CreateSceneObject("watched", &parent->transform());
  SceneObject* still = CreateSceneObject("still");
  SceneObject* unwatched = CreateSceneObject("unwatched");
  watch.Watch(watched->transform());
  watch.Watch(still->transform());

  parent->transform().SetLocalPosition({0, 1, 0});
  watched->transform().SetLocalScale({2, 2, 2});
  unwatched->transform().SetLocalPosition({3, 0, 0});
  std::vector<std::string> seen;
  watch.Drain([&](Transform& t) { seen.push_back(t.object().name()); });
  EXPECT_EQ(seen, std::vector<std::string>{"watched"});

  seen.clear();
  watch.Drain([&](Transform& t) { seen.push_back(t.object().name()); });
  EXPECT_TRUE(seen.empty());

  // A moved transform that was destroyed meanwhile is skipped.
  watched->transform().SetLocalPosition({9, 9, 9});
  Destroy(parent);
  runtime.Frame();
  watch.Drain([&](Transform& t) { seen.push_back(t.object().name()); });
  EXPECT_TRUE(seen.empty());
}

TEST_F(TransformTest, FindWalksAPathOfChildNames) {
  SceneObject* root = CreateSceneObject("root");
  SceneObject* a = CreateSceneObject("A", &root->transform());
  SceneObject* b = CreateSceneObject("B", &a->transform());
  EXPECT_EQ(root->transform().Find("A/B"), &b->transform());
  EXPECT_EQ(root->transform().Find("A/C"), nullptr);
  EXPECT_EQ(root->transform().Find(""), &root->transform());
}

}  // namespace
}  // namespace engine
