/*
 * Samples EvaluateEase at both ends and at one inner point for a range of named curves, then
 * checks that the Back curves leave the 0 to 1 range.
 */
#include "engine/motion/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE(i);
    // The cast relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    const Ease ease = static_cast<Ease>(i);
    EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-3f);
  }
}

TEST(Ease, EachNameGivesItsOwnCurve) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // InOutQuad is sampled at 0.25, where 2 * 0.25 * 0.25 = 0.125, because at 0.5 it gives 0.5, just
  // as Linear does.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 1.0f - 0.03125f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f);
  }
}

TEST(Ease, BackCurvesOvershootTheirEnds) {
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f), 1.0f);
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
}

}  // namespace
}  // namespace engine
