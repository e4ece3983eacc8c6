#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A sphere; its radius is scaled by the largest axis of the object's world scale.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) { m_dimensions = glm::vec3(0.5f, 0.0f, 0.0f); }

  float radius() const { return m_dimensions.x; }
  void SetRadius(float radius);
};

}  // namespace engine
