#include "engine/physics/detail/shape_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace engine::detail {
namespace {

// The first touching time found by stepping along the motion and bisecting, and the closest
// the sphere's centre comes to the shape's surface less the radius (to skip grazing rays).
struct Reference {
  bool hit = false;
  float fraction = 0.0f;
  float closest = 1e9f;
};

Reference Sample(const glm::vec3& from, const glm::vec3& motion, float radius,
                 const WorldShape& shape) {
  Reference reference;
  constexpr int kSteps = 4000;
  auto gap = [&](float t) { return std::sqrt(DistanceSquared(from + motion * t, shape)) - radius; };
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float g = gap(t);
    reference.closest = std::min(reference.closest, g);
    if (g > 0.0f || reference.hit) continue;
    reference.hit = true;
    float lo = std::max(0.0f, t - 1.0f / kSteps);
    float hi = t;
    if (i == 0) lo = hi = 0.0f;
    for (int k = 0; k < 30; ++k) {
      const float mid = 0.5f * (lo + hi);
      (gap(mid) > 0.0f ? lo : hi) = mid;
    }
    reference.fraction = hi;
  }
  return reference;
}

TEST(ShapeSweep, FirstContactMatchesASampledSweepForEveryShapeKindAndRegion) {
  const glm::quat tilted = glm::normalize(glm::quat(0.9f, 0.2f, -0.3f, 0.25f));
  const WorldShape shapes[] = {
      {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 0}, ShapeKind::Box},
      {{1, -2, 3}, {2.0f, 0.25f, 1.0f}, tilted, ShapeKind::Box},
      {{0, 1, 0}, {0.7f, 0.0f, 0.0f}, {1, 0, 0, 0}, ShapeKind::Sphere},
      {{0, 0, 1}, {0.4f, 1.2f, 0.0f}, tilted, ShapeKind::Capsule},
  };
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  auto around = [&](const WorldShape& shape, float reach) {
    return shape.center + reach * glm::vec3(unit(random), unit(random), unit(random));
  };
  int hits = 0;
  int misses = 0;
  for (const WorldShape& shape : shapes) {
    for (int i = 0; i < 400; ++i) {
      const float radius = 0.05f + 0.5f * (unit(random) + 1.0f);
      const glm::vec3 from = around(shape, 5.0f);
      // Aimed near the shape so that corners, edges and faces all come up.
      const glm::vec3 motion = (around(shape, 2.5f) - from) * 1.6f;
      const Reference expected = Sample(from, motion, radius, shape);
      if (std::abs(expected.closest) < 1e-3f) continue;
      float fraction = -1.0f;
      const bool hit = SweepSphere(from, motion, radius, shape, fraction);
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape.kind) << " case " << i);
      ASSERT_EQ(hit, expected.hit);
      if (!hit) {
        ++misses;
        continue;
      }
      ++hits;
      EXPECT_NEAR(fraction, expected.fraction, 2e-4f);
    }
  }
  // Both outcomes must be well represented for the comparison to mean anything.
  EXPECT_GT(hits, 300);
  EXPECT_GT(misses, 300);
}

TEST(ShapeSweep, ASphereTouchingAtTheStartHitsAtZeroAndOneMovingAwayFromABoxMisses) {
  const WorldShape box{{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 0}, ShapeKind::Box};
  float fraction = -1.0f;
  EXPECT_TRUE(SweepSphere({0.9f, 0, 0}, {5, 0, 0}, 0.5f, box, fraction));
  EXPECT_EQ(fraction, 0.0f);
  EXPECT_FALSE(SweepSphere({1.1f, 0, 0}, {5, 0, 0}, 0.5f, box, fraction));
  // Through the corner of the box grown by the radius, yet 0.6 from the box itself.
  EXPECT_FALSE(SweepSphere({-1.05f, 2.95f, 0.95f}, {4, -4, 0}, 0.5f, box, fraction));
}

}  // namespace
}  // namespace engine::detail
