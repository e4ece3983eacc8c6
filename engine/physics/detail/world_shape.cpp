/*
 * Measures distance, touch and overlap between spheres, capsules and oriented boxes, with no state
 * of its own. Points and segments are turned into a box's own frame, and a capsule is a segment
 * with a radius around it, so its tests come down to segment distances. ShapesOverlap chooses the
 * test by the pair of kinds: a sphere on either side goes through SphereTouches to
 * DistanceSquared, and two boxes use separating axes. Touching counts as overlap throughout.
 */
#include "engine/physics/detail/world_shape.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Also compared with squared lengths, so the segment test treats anything up to about 0.001 long
// as a point.
constexpr float kParallelEpsilon = 1e-6f;

float DistanceSquaredToAabb(const glm::vec3& local, const glm::vec3& half) {
  const glm::vec3 outside = glm::max(glm::abs(local) - half, glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

float DistanceSquaredToSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // A segment of no length is measured from a, which avoids dividing by zero. Otherwise the
  // projection is clamped to the ends: from x = 0 to 4 with the point (6, 3, 0), 1.5 becomes 1 and
  // the result is 4 + 9 = 13.
  float t = lengthSquared > 0.0f ? glm::dot(point - a, ab) / lengthSquared : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const glm::vec3 d = point - (a + ab * t);
  return glm::dot(d, d);
}

// Closest approach of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2) {
  const glm::vec3 d1 = q1 - p1;
  const glm::vec3 d2 = q2 - p2;
  const glm::vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kParallelEpsilon && e <= kParallelEpsilon) return glm::dot(r, r);
  if (a <= kParallelEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kParallelEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // For parallel segments any starting s will do, since t is then solved to match.
      s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment, so s is solved again for that end. For
      // (0,0,0)-(4,0,0) and (6,1,0)-(6,3,0), t = -0.5 becomes 0, s stays 1 and the squared
      // distance is 5.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(d, d);
}

// Whether the segment a-b (box space) passes through the box [-half, half] (slab clipping).
bool SegmentHitsAabb(const glm::vec3& a, const glm::vec3& b, const glm::vec3& half) {
  const glm::vec3 d = b - a;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // The segment runs nearly parallel to this pair of faces: dividing by d[i] would be unstable
    // and the position barely changes, so one end decides.
    if (std::abs(d[i]) < kParallelEpsilon) {
      if (std::abs(a[i]) > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - a[i]) / d[i];
    float t1 = (half[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Squared distance between a segment and a box, both in box space. The distance to a convex
// set along a segment is convex in the segment parameter, so a golden-section search finds it.
float SegmentAabbDistanceSquared(const glm::vec3& a, const glm::vec3& b, const glm::vec3& half) {
  if (SegmentHitsAabb(a, b, half)) return 0.0f;
  const glm::vec3 d = b - a;
  auto at = [&](float t) { return DistanceSquaredToAabb(a + d * t, half); };
  constexpr float kRatio = 0.6180339887f;
  float lo = 0.0f;
  float hi = 1.0f;
  float x1 = hi - kRatio * (hi - lo);
  float x2 = lo + kRatio * (hi - lo);
  float f1 = at(x1);
  float f2 = at(x2);
  // Each round keeps 0.618 of the interval and reuses one of the two samples, so it costs one new
  // distance. After 48 rounds about 1e-10 of the segment is left, finer than a float near 1 can
  // tell apart.
  for (int i = 0; i < 48; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = at(x2);
    }
  }
  // The search only closes in on an end of the segment, so both ends are sampled directly.
  return std::min({f1, f2, at(0.0f), at(1.0f)});
}

// halfExtents.y is half the inner segment without the caps, so the capsule reaches y + x from its
// centre.
void CapsuleEnds(const WorldShape& capsule, glm::vec3& a, glm::vec3& b) {
  const glm::vec3 axis = capsule.rotation * glm::vec3(0.0f, capsule.halfExtents.y, 0.0f);
  a = capsule.center - axis;
  b = capsule.center + axis;
}

// Separating-axis test of two oriented boxes (Gottschalk; Ericson 4.4.1). Touching overlaps.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  const glm::mat3 axesA = glm::mat3_cast(a.rotation);
  const glm::mat3 axesB = glm::mat3_cast(b.rotation);
  float rot[3][3];
  float absRot[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      rot[i][j] = glm::dot(axesA[i], axesB[j]);
      // Two nearly parallel edges have a cross product near zero, where rounding alone could show
      // a gap. The padding tips such cases towards overlap.
      absRot[i][j] = std::abs(rot[i][j]) + kParallelEpsilon;
    }
  }
  const glm::vec3 offset = b.center - a.center;
  const float t[3] = {glm::dot(offset, axesA[0]), glm::dot(offset, axesA[1]),
                      glm::dot(offset, axesA[2])};
  const glm::vec3& ha = a.halfExtents;
  const glm::vec3& hb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * absRot[i][0] + hb[1] * absRot[i][1] + hb[2] * absRot[i][2];
    if (std::abs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * absRot[0][j] + ha[1] * absRot[1][j] + ha[2] * absRot[2][j];
    const float projected = t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j];
    if (std::abs(projected) > ra + hb[j]) return false;
  }
  // These axes are cross products of one edge direction from each box. They need no normalising,
  // as both sides of the comparison scale alike.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ha[i1] * absRot[i2][j] + ha[i2] * absRot[i1][j];
      const float rb = hb[j1] * absRot[i][j2] + hb[j2] * absRot[i][j1];
      const float projected = t[i2] * rot[i1][j] - t[i1] * rot[i2][j];
      if (std::abs(projected) > ra + rb) return false;
    }
  }
  return true;
}

bool CapsuleBoxOverlap(const WorldShape& capsule, const WorldShape& box) {
  glm::vec3 a;
  glm::vec3 b;
  CapsuleEnds(capsule, a, b);
  // The conjugate undoes the rotation only for a unit quaternion. Turning keeps lengths, so the
  // radius still applies in box space.
  const glm::quat toBox = glm::conjugate(box.rotation);
  const float radius = capsule.halfExtents.x;
  return SegmentAabbDistanceSquared(toBox * (a - box.center), toBox * (b - box.center),
                                    box.halfExtents) <= radius * radius;
}

}  // namespace

glm::vec3 AabbHalfExtents(const WorldShape& shape) {
  switch (shape.kind) {
    case ShapeKind::Sphere:
      return glm::vec3(shape.halfExtents.x);
    case ShapeKind::Capsule: {
      const glm::vec3 axis = shape.rotation * glm::vec3(0.0f, shape.halfExtents.y, 0.0f);
      return glm::abs(axis) + glm::vec3(shape.halfExtents.x);
    }
    case ShapeKind::Box:
      break;
  }
  const glm::mat3 axes = glm::mat3_cast(shape.rotation);
  // Each box axis adds its reach along the world axes: a cube of half size 1 turned 45 degrees
  // about y gets about (1.414, 1, 1.414).
  return glm::abs(axes[0]) * shape.halfExtents.x + glm::abs(axes[1]) * shape.halfExtents.y +
         glm::abs(axes[2]) * shape.halfExtents.z;
}

bool IsAxisAligned(const glm::quat& rotation) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const float c = std::abs(axes[i][j]);
      // Only entries near 0, 1 or -1 pass, so quarter turns count as aligned and a 45 degree turn
      // (0.707) does not. StaticGrid relies on this to take a box's bounds for its shape.
      if (c > 1e-6f && c < 1.0f - 1e-6f) return false;
    }
  }
  return true;
}

float DistanceSquared(const glm::vec3& point, const WorldShape& shape) {
  switch (shape.kind) {
    case ShapeKind::Sphere: {
      // Zero inside the sphere. The radius comes off before squaring: a point 5 from the centre of
      // a sphere of radius 2 gives 9.
      const float outside = std::max(0.0f, glm::length(point - shape.center) - shape.halfExtents.x);
      return outside * outside;
    }
    case ShapeKind::Capsule: {
      glm::vec3 a;
      glm::vec3 b;
      CapsuleEnds(shape, a, b);
      const float outside =
          std::max(0.0f, std::sqrt(DistanceSquaredToSegment(point, a, b)) - shape.halfExtents.x);
      return outside * outside;
    }
    case ShapeKind::Box:
      break;
  }
  return DistanceSquaredToAabb(glm::conjugate(shape.rotation) * (point - shape.center),
                               shape.halfExtents);
}

bool SphereTouches(const glm::vec3& center, float radius, const WorldShape& shape) {
  return DistanceSquared(center, shape) <= radius * radius;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Sphere) return SphereTouches(a.center, a.halfExtents.x, b);
  if (b.kind == ShapeKind::Sphere) return SphereTouches(b.center, b.halfExtents.x, a);
  // No spheres are left here, so what remains is two boxes, two capsules or one of each.
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxesOverlap(a, b);
  if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule) {
    glm::vec3 a0;
    glm::vec3 a1;
    glm::vec3 b0;
    glm::vec3 b1;
    CapsuleEnds(a, a0, a1);
    CapsuleEnds(b, b0, b1);
    const float reach = a.halfExtents.x + b.halfExtents.x;
    return SegmentSegmentDistanceSquared(a0, a1, b0, b1) <= reach * reach;
  }
  return a.kind == ShapeKind::Capsule ? CapsuleBoxOverlap(a, b) : CapsuleBoxOverlap(b, a);
}

}  // namespace engine::detail
