#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/base/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"

namespace engine::testing {

inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                       float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

// Degrees between two orientations (q and -q are the same one).
inline float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  const glm::quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
  return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

inline glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A Runtime on a fixed step of its own choosing.
inline std::unique_ptr<Runtime> MakeRuntime(double step = 1.0 / 60.0) {
  return std::make_unique<Runtime>(RuntimeOptions{.clock = std::make_unique<FixedStepClock>(step)});
}

// Runs frames until game time reaches `seconds` (within rounding).
inline void RunUntil(Runtime& runtime, double seconds) {
  while (Time::time() + 1e-9 < seconds) runtime.Frame();
}

}  // namespace engine::testing
