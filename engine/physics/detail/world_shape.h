#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::detail {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

// A collider's shape placed in the world, with scale already applied.
// Box: `halfExtents` along the axes of `rotation`. Sphere: radius `halfExtents.x`.
// Capsule: radius `halfExtents.x`, its segment running from -`halfExtents.y` to +`halfExtents.y`
// along the rotated y axis.
struct WorldShape {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  ShapeKind kind = ShapeKind::Box;
};

// Half size of the world-axis box around the shape.
glm::vec3 AabbHalfExtents(const WorldShape& shape);
// True when the rotation leaves the axes in place (to within rounding), so that the box is its
// own bounding box.
bool IsAxisAligned(const glm::quat& rotation);

// Squared distance from `point` to the solid shape (0 inside).
float DistanceSquared(const glm::vec3& point, const WorldShape& shape);
// The sphere and the solid shape share at least one point (touching counts).
bool SphereTouches(const glm::vec3& center, float radius, const WorldShape& shape);
// The two solid shapes share at least one point (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine::detail
