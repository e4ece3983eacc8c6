#include "engine/render/trail_history.h"

#include <gtest/gtest.h>

#include "engine/render/trail_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

TrailRenderer* MakeTrail(glm::vec3 at, float time = 1.0f) {
  auto* object = CreateSceneObject("Trail");
  object->transform().SetPosition(at);
  auto* trail = object->AddComponent<TrailRenderer>();
  trail->time = time;
  return trail;
}

TEST(TrailHistory, RestingTrailsLayNothingAndAMovingOneLaysPointsApart) {
  Runtime runtime;
  for (int i = 0; i < 1000; ++i) MakeTrail({i * 1.0f, 0, 0});
  TrailRenderer* moving = MakeTrail({0, 5, 0});
  TrailHistory history;
  history.Step(0.0);
  EXPECT_TRUE(history.active().empty());
  // Steps of 0.04: a point every third step or so (the spacing is 0.1).
  for (int i = 1; i <= 10; ++i) {
    moving->transform().SetPosition({i * 0.04f, 5, 0});
    history.Step(i * 0.01);
  }
  ASSERT_EQ(history.active().size(), 1u);
  const auto& active = history.active()[0];
  EXPECT_EQ(active.trail, moving);
  const std::deque<TrailPoint>& points = *active.points;
  ASSERT_GE(points.size(), 4u);
  EXPECT_EQ(points.front().position, glm::vec3(0, 5, 0));  // where it rested
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_GE(glm::distance(points[i].position, points[i - 1].position),
              TrailHistory::kTrailPointSpacing - 1e-5f);
  }
  EXPECT_NEAR(active.head.x, 0.4f, 1e-5f);
}

TEST(TrailHistory, PointsExpireAfterTheTrailsTimeAndTheTrailFallsQuiet) {
  Runtime runtime;
  TrailRenderer* trail = MakeTrail({0, 0, 0}, 0.5f);
  TrailHistory history;
  history.Step(0.0);
  trail->transform().SetPosition({1, 0, 0});
  history.Step(0.1);
  ASSERT_EQ(history.active().size(), 1u);
  EXPECT_EQ(history.active()[0].points->size(), 2u);
  history.Step(0.55);
  EXPECT_EQ(history.active().size(), 1u);
  history.Step(0.61);
  EXPECT_TRUE(history.active().empty());
}

TEST(TrailHistory, ATrailThatIsNotEmittingLaysNothingAndResumesFromWhereItIs) {
  Runtime runtime;
  TrailRenderer* trail = MakeTrail({0, 0, 0});
  trail->emitting = false;
  TrailHistory history;
  history.Step(0.0);
  trail->transform().SetPosition({5, 0, 0});
  history.Step(0.1);
  EXPECT_TRUE(history.active().empty());
  trail->emitting = true;
  trail->transform().SetPosition({5.5f, 0, 0});
  history.Step(0.2);
  ASSERT_EQ(history.active().size(), 1u);
  EXPECT_EQ(history.active()[0].points->front().position, glm::vec3(5, 0, 0));
}

TEST(TrailHistory, ADisabledOrDestroyedTrailLeaves) {
  Runtime runtime;
  TrailRenderer* a = MakeTrail({0, 0, 0});
  TrailRenderer* b = MakeTrail({0, 1, 0});
  TrailHistory history;
  history.Step(0.0);
  a->transform().SetPosition({1, 0, 0});
  b->transform().SetPosition({1, 1, 0});
  history.Step(0.1);
  EXPECT_EQ(history.active().size(), 2u);
  a->SetEnabled(false);
  Destroy(&b->object());
  runtime.Frame();
  history.Step(0.2);
  EXPECT_TRUE(history.active().empty());
}

}  // namespace
}  // namespace engine
