#pragma once

#include "engine/physics/detail/world_shape.h"

namespace engine::detail {

// Where a sphere of `radius` moving from `from` to `from + motion` first touches `shape`, as a
// fraction of the motion in [0, 1]: 0 when it touches at the start. False when it never does.
// Exact for boxes (against the box rounded by the radius), spheres and capsules.
bool SweepSphere(const glm::vec3& from, const glm::vec3& motion, float radius,
                 const WorldShape& shape, float& fraction);

// Whether a shape moving from `from` to `to` (same kind and size) comes to touch `other` on
// the way, having been apart from it at the start. Exact for spheres; other shapes are tested
// at steps no longer than their own thinnest half size.
bool TouchesOnTheWay(const WorldShape& from, const WorldShape& to, const WorldShape& other);

// Radius of the largest sphere inside the shape.
float InscribedRadius(const WorldShape& shape);

}  // namespace engine::detail
