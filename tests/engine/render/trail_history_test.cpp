#include "engine/render/trail_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
  // Points fall at 0, 0.12, 0.24 and 0.36, the first steps at least 0.1 past the point before.
  ASSERT_GE(points.size(), 4u);
  EXPECT_EQ(points.front().position, glm::vec3(0, 5, 0));  // where it rested
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_GE(glm::distance(points[i].position, points[i - 1].position),
              TrailHistory::kTrailPointSpacing - 1e-5f);
  }
  // The head follows the object to 0.4 even though no point has been laid there yet.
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
  // One move lays two points: the place where the trail rested and the place it reached.
  EXPECT_EQ(history.active()[0].points->size(), 2u);
  history.Step(0.55);
  EXPECT_EQ(history.active().size(), 1u);
  // The point laid at 0.1 is now 0.51 old, past the trail's 0.5, while at 0.55 it was still within
  // it.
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
  // The trail starts at 5, where it was last seen while not emitting, so the stretch from 0 to 5
  // is not drawn.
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

TEST(TrailHistory, ATrailSwitchedOffAndOnBetweenStepsKeepsItsPoints) {
  Runtime runtime;
  TrailRenderer* trail = MakeTrail({0, 0, 0});
  TrailHistory history;
  history.Step(0.0);
  trail->transform().SetPosition({1, 0, 0});
  history.Step(0.1);
  trail->SetEnabled(false);
  trail->SetEnabled(true);
  trail->transform().SetPosition({2, 0, 0});
  history.Step(0.2);
  ASSERT_EQ(history.active().size(), 1u);
  EXPECT_EQ(history.active()[0].points->size(), 3u);
}

// A resting trail starts from where it rested while it stays on; one that was off while it
// moved starts from where it was switched on again.
TEST(TrailHistory, AMovedRestingTrailStartsFromWhereItLastRestedOn) {
  struct Case {
    const char* how;
    bool offWhileMoving;
    glm::vec3 firstPoint;
  };
  for (const Case& c :
       {Case{"on throughout", false, {0, 0, 0}}, Case{"off while it moved", true, {3, 0, 0}}}) {
    SCOPED_TRACE(c.how);
    Runtime runtime;
    TrailRenderer* trail = MakeTrail({0, 0, 0});
    TrailHistory history;
    history.Step(0.0);
    if (c.offWhileMoving) trail->SetEnabled(false);
    history.Step(0.05);
    trail->transform().SetPosition({3, 0, 0});
    history.Step(0.1);
    trail->SetEnabled(true);
    history.Step(0.15);
    trail->transform().SetPosition({4, 0, 0});
    history.Step(0.2);
    ASSERT_EQ(history.active().size(), 1u);
    EXPECT_EQ(history.active()[0].points->front().position, c.firstPoint);
  }
}

// Swapped-out members of the enabled list, and a history that falls so far behind that the
// oldest changes it has not read are gone: both still follow exactly the enabled trails.
TEST(TrailHistory, FollowsTheEnabledTrailsThroughManyChanges) {
  Runtime runtime;
  std::vector<TrailRenderer*> trails;
  for (int i = 0; i < 50; ++i) trails.push_back(MakeTrail({i * 1.0f, 0, 0}));
  TrailHistory prompt;
  TrailHistory late;
  prompt.Step(0.0);
  late.Step(0.0);
  for (int round = 0; round <= 3000; ++round) {
    for (int i = 0; i < 50; i += 2) trails[static_cast<size_t>(i)]->SetEnabled(round % 2 != 0);
    prompt.Step(0.0);
  }
  Destroy(&trails[1]->object());
  runtime.Frame();
  for (size_t i = 2; i < trails.size(); ++i) {
    trails[i]->transform().SetPosition({i * 1.0f, 1.0f, 0});
  }
  prompt.Step(0.1);
  late.Step(0.1);
  for (const TrailHistory* history : {&prompt, &late}) {
    std::vector<const TrailRenderer*> moved;
    for (const auto& active : history->active()) moved.push_back(active.trail);
    std::sort(moved.begin(), moved.end());
    std::vector<const TrailRenderer*> enabled;
    for (size_t i = 2; i < trails.size(); ++i) {
      if (trails[i]->enabled()) enabled.push_back(trails[i]);
    }
    std::sort(enabled.begin(), enabled.end());
    EXPECT_EQ(moved, enabled);
  }
}

}  // namespace
}  // namespace engine
