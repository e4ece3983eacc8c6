/*
 * Math behind the rotate and punch tracks: a rotation repeated for incremental loops, and the
 * damped wave that scales a punch vector.
 */
#include "engine/motion/tween_tracks.h"

#include <numbers>

namespace engine::detail {

glm::quat QuatPow(const glm::quat& q, int64_t power) {
  const glm::dvec3 axis(q.x, q.y, q.z);
  const double sinHalf = glm::length(axis);
  // A turn by a whole number of full turns leaves every pose where it is.
  if (sinHalf < 1e-9) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const double half = std::atan2(sinHalf, static_cast<double>(q.w));
  // Half angles repeat every 2π. A quarter turn (half = π/4) to the power 10 gives 2.5π, which
  // wraps to π/2: a half turn.
  const double powered = std::fmod(half * static_cast<double>(power), 2.0 * std::numbers::pi);
  const glm::dvec3 v = axis * (std::sin(powered) / sinHalf);
  return glm::quat(static_cast<float>(std::cos(powered)), static_cast<float>(v.x),
                   static_cast<float>(v.y), static_cast<float>(v.z));
}

float PunchCurve(float t, int vibrato, float elasticity) {
  const float wave = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
  const float swing = wave >= 0.0f ? wave : wave * elasticity;
  return (1.0f - t) * swing;
}

}  // namespace engine::detail
