#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule along one local axis (`direction` 0 = x, 1 = y, 2 = z). `height` is its full
// length, caps included; a height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) { m_dimensions = glm::vec3(0.5f, 2.0f, 0.0f); }

  float radius() const { return m_dimensions.x; }
  void SetRadius(float radius);
  float height() const { return m_dimensions.y; }
  void SetHeight(float height);
  int direction() const { return m_direction; }
  // Values outside 0..2 are refused with a log line.
  void SetDirection(int direction);
};

}  // namespace engine
