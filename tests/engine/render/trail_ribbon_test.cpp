/*
 * Checks how a trail's points are thinned before drawing: straight runs collapse to their ends,
 * turns stay, gentle bends stay close to the path and the result is capped. ThinTrailPoints takes
 * the laid points and the head, where the object is now, and fills `out` with the points to draw.
 */
#include "engine/render/trail_ribbon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Point i gets the time i * 0.01, so a kept point can be told from its neighbours by time as well
// as by position.
std::deque<TrailPoint> Path(int count, glm::vec3 (*at)(int)) {
  std::deque<TrailPoint> points;
  for (int i = 0; i < count; ++i) points.push_back({at(i), i * 0.01});
  return points;
}

// Distance from `p` to the segment from `a` to `b`.
float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  // The clamp keeps the nearest point on the segment. The lower limit on the divisor covers a
  // segment of no length, where t becomes 0 and the distance is the one to `a`.
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return glm::distance(p, a + ab * t);
}

// A line of fewer than two points has no segment and gives infinity, which fails a closeness
// check.
float DistanceToPolyline(glm::vec3 p, const std::vector<TrailPoint>& line) {
  float best = INFINITY;
  for (size_t i = 0; i + 1 < line.size(); ++i)
    best = std::min(best, DistanceToSegment(p, line[i].position, line[i + 1].position));
  return best;
}

TEST(TrailRibbon, KeepsTheEndsAndTheTurnsAndDropsPointsAlongStraightRuns) {
  struct Case {
    const char* name;
    int count;
    glm::vec3 (*at)(int);
    std::vector<int> kept;  // indices into the path; `count` is the head
  };
  const Case cases[] = {
      {"straight", 100, [](int i) { return glm::vec3(i * 0.1f, 2, 0); }, {0, 100}},
      {"bounce off a wall at point 30",
       60,
       [](int i) { return i <= 30 ? glm::vec3(i * 0.1f, 0, 0) : glm::vec3(3, 0, (i - 30) * 0.1f); },
       {0, 30, 60}},
      {"a single point", 1, [](int i) { return glm::vec3(i * 0.1f, 0, 0); }, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::deque<TrailPoint> points = Path(c.count, c.at);
    // The time of 9 is later than that of any laid point, so the check on times shows whether the
    // head itself was kept.
    const TrailPoint head{c.at(c.count), 9.0};  // the path goes on to where the object is
    std::vector<TrailPoint> out;
    ThinTrailPoints(points, head, out);
    ASSERT_EQ(out.size(), c.kept.size());
    for (size_t k = 0; k < out.size(); ++k) {
      const TrailPoint& expected =
          c.kept[k] >= c.count ? head : points[static_cast<size_t>(c.kept[k])];
      EXPECT_EQ(out[k].position, expected.position) << k;
      EXPECT_EQ(out[k].time, expected.time) << k;
    }
  }
}

TEST(TrailRibbon, AHeadOnTheLastPointIsNotDrawnTwice) {
  const std::deque<TrailPoint> points = Path(5, [](int i) { return glm::vec3(i * 0.1f, 0, 0); });
  std::vector<TrailPoint> out;
  ThinTrailPoints(points, {points.back().position, 1.0}, out);
  ASSERT_EQ(out.size(), 2u);
  // The laid point is the one kept, with its time of 0.04, and not the head with its time of 1.
  EXPECT_EQ(out.back().time, points.back().time);
  // `out` still holds the last result: without laid points it must be emptied, and the head alone
  // draws nothing.
  ThinTrailPoints({}, {glm::vec3(1), 1.0}, out);
  EXPECT_TRUE(out.empty());
}

TEST(TrailRibbon, AGentleBendStaysCloseToTheThinnedRibbon) {
  // A quarter circle of radius 10 laid in 400 points: every dropped point must stay near the
  // drawn polyline, however slowly the heading drifts from one point to the next.
  const std::deque<TrailPoint> points = Path(400, [](int i) {
    // Dividing by 399, the last index, makes the path end exactly at a quarter turn.
    const float a = glm::half_pi<float>() * static_cast<float>(i) / 399.0f;
    return glm::vec3(10.0f * std::cos(a), 0, 10.0f * std::sin(a));
  });
  std::vector<TrailPoint> out;
  ThinTrailPoints(points, points.back(), out);
  EXPECT_GT(out.size(), 3u);
  EXPECT_LE(out.size(), kMaxRibbonPoints);
  float worst = 0.0f;
  for (const TrailPoint& p : points) worst = std::max(worst, DistanceToPolyline(p.position, out));
  // On a radius of 10 a chord of length 2 strays 2 * 2 / (8 * 10) = 0.05 from the arc, so the kept
  // points must be less than about 2 apart.
  EXPECT_LT(worst, 0.05f);
}

TEST(TrailRibbon, AZigzagIsCappedWithItsEndsKept) {
  // The path turns by 90 degrees at each inner point, so there is no straight run to drop and the
  // cap has to do the thinning.
  const std::deque<TrailPoint> points =
      Path(300, [](int i) { return glm::vec3(i * 0.1f, 0, (i % 2) * 0.1f); });
  std::vector<TrailPoint> out;
  const TrailPoint head{{40, 0, 0}, 5.0};
  ThinTrailPoints(points, head, out);
  ASSERT_EQ(out.size(), kMaxRibbonPoints);
  EXPECT_EQ(out.front().position, points.front().position);
  EXPECT_EQ(out.back().position, head.position);
  // Rising times show that the kept points are still in path order and that none appears twice.
  for (size_t k = 1; k < out.size(); ++k) EXPECT_GT(out[k].time, out[k - 1].time);
}

}  // namespace
}  // namespace engine
