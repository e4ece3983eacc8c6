#include "engine/physics/detail/shape_sweep.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kParallel = 1e-12f;
constexpr float kNoHit = 2.0f;
// Enough steps for a body crossing 256 of its own sizes in one step.
constexpr int kMaxSteps = 256;

// First time in [0, 1] at which p + t d enters the ball about `center`, for p outside it.
float RaySphere(const glm::vec3& p, const glm::vec3& d, const glm::vec3& center, float radius) {
  const glm::vec3 offset = p - center;
  const float a = glm::dot(d, d);
  const float b = glm::dot(offset, d);
  const float c = glm::dot(offset, offset) - radius * radius;
  if (a < kParallel || b >= 0.0f) return kNoHit;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return kNoHit;
  const float t = std::max(0.0f, (-b - std::sqrt(discriminant)) / a);
  return t <= 1.0f ? t : kNoHit;
}

// First time in [0, 1] at which p + t d enters the capsule around segment a-b, for p outside.
float RayCapsule(const glm::vec3& p, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b,
                 float radius) {
  float best = std::min(RaySphere(p, d, a, radius), RaySphere(p, d, b, radius));
  const glm::vec3 axis = b - a;
  const float length = glm::length(axis);
  if (length < 1e-6f) return best;
  const glm::vec3 u = axis / length;
  const glm::vec3 offset = p - a;
  const glm::vec3 across = offset - u * glm::dot(offset, u);
  const glm::vec3 dAcross = d - u * glm::dot(d, u);
  const float qa = glm::dot(dAcross, dAcross);
  const float qb = glm::dot(across, dAcross);
  const float qc = glm::dot(across, across) - radius * radius;
  // Starting inside the infinite cylinder, the side can only be left, never entered.
  if (qa < kParallel || qc < 0.0f || qb >= 0.0f) return best;
  const float discriminant = qb * qb - qa * qc;
  if (discriminant < 0.0f) return best;
  const float t = (-qb - std::sqrt(discriminant)) / qa;
  const float along = glm::dot(offset + d * t, u);
  if (t >= 0.0f && t <= 1.0f && along >= 0.0f && along <= length) best = std::min(best, t);
  return best;
}

// Moving sphere against an axis-aligned box about the origin (Ericson, Real-Time Collision
// Detection 5.5.7): the ray meets the box grown by the radius; where it enters there, the
// region tells whether the true surface is a face, an edge capsule or one of three at a corner.
float RayRoundedBox(const glm::vec3& p, const glm::vec3& d, const glm::vec3& half, float radius) {
  const glm::vec3 grown = half + glm::vec3(radius);
  float enter = 0.0f;
  float leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (std::abs(p[i]) > grown[i]) return kNoHit;
      continue;
    }
    float t0 = (-grown[i] - p[i]) / d[i];
    float t1 = (grown[i] - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return kNoHit;
  }
  const glm::vec3 q = p + d * enter;
  int outside = 0;
  glm::vec3 corner(0.0f);
  for (int i = 0; i < 3; ++i) {
    corner[i] = q[i] < 0.0f ? -half[i] : half[i];
    if (std::abs(q[i]) > half[i]) outside |= 1 << i;
  }
  const int count = std::popcount(static_cast<unsigned>(outside));
  if (count <= 1) return enter;
  // The capsule of the edge that runs along `axis` through `corner`.
  auto edge = [&](int axis) {
    glm::vec3 a = corner;
    a[axis] = -half[axis];
    glm::vec3 b = corner;
    b[axis] = half[axis];
    return RayCapsule(p, d, a, b, radius);
  };
  if (count == 2) return edge(std::countr_zero(static_cast<unsigned>(~outside & 7)));
  return std::min({edge(0), edge(1), edge(2)});
}

}  // namespace

bool SweepSphere(const glm::vec3& from, const glm::vec3& motion, float radius,
                 const WorldShape& shape, float& fraction) {
  if (SphereTouches(from, radius, shape)) {
    fraction = 0.0f;
    return true;
  }
  float t = kNoHit;
  switch (shape.kind) {
    case ShapeKind::Sphere:
      t = RaySphere(from, motion, shape.center, shape.halfExtents.x + radius);
      break;
    case ShapeKind::Capsule: {
      const glm::vec3 axis = shape.rotation * glm::vec3(0.0f, shape.halfExtents.y, 0.0f);
      t = RayCapsule(from, motion, shape.center - axis, shape.center + axis,
                     shape.halfExtents.x + radius);
      break;
    }
    case ShapeKind::Box: {
      const glm::quat toBox = glm::conjugate(shape.rotation);
      t = RayRoundedBox(toBox * (from - shape.center), toBox * motion, shape.halfExtents, radius);
      break;
    }
  }
  if (t > 1.0f) return false;
  fraction = t;
  return true;
}

float InscribedRadius(const WorldShape& shape) {
  if (shape.kind == ShapeKind::Box) {
    return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
  }
  return shape.halfExtents.x;
}

bool TouchesOnTheWay(const WorldShape& from, const WorldShape& to, const WorldShape& other) {
  const glm::vec3 motion = to.center - from.center;
  if (from.kind == ShapeKind::Sphere) {
    float fraction = 0.0f;
    return SweepSphere(from.center, motion, from.halfExtents.x, other, fraction) && fraction > 0.0f;
  }
  if (ShapesOverlap(from, other)) return false;
  const float spacing = std::max(InscribedRadius(from), 1e-3f);
  const int steps =
      std::clamp(static_cast<int>(std::ceil(glm::length(motion) / spacing)), 1, kMaxSteps);
  WorldShape at = from;
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    at.center = from.center + motion * t;
    at.rotation = glm::slerp(from.rotation, to.rotation, t);
    if (ShapesOverlap(at, other)) return true;
  }
  return false;
}

}  // namespace engine::detail
