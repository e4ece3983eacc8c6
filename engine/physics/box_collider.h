#pragma once

#include "engine/physics/collider.h"

namespace engine {

// An oriented box; `size` is its full edge length in the object's local space.
class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) { m_dimensions = glm::vec3(1.0f); }

  const glm::vec3& size() const { return m_dimensions; }
  void SetSize(const glm::vec3& size);
};

}  // namespace engine
