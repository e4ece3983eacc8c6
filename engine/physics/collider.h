#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {

class RigidBody;
class Collider;
namespace detail {
class PhysicsScene;
void ReportOnce(Collider& collider, uint8_t bit, std::string_view problem);
}  // namespace detail

// How a collider's surface meets another's; the two values of a contact are averaged.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;  // 0 keeps no speed along the contact normal, 1 keeps all of it

  friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

// A shape on a SceneObject that follows its transform, the object's world scale and rotation
// applied. It belongs to the nearest RigidBody on its object or an ancestor and moves with it;
// without one it is static and follows its transform when code or a tween moves it. A new or
// changed collider joins the physics world at the next step or query, so that thousands can be
// made in one frame and moved before they count.
class Collider : public Switchable {
 public:
  ~Collider() override;

  bool isTrigger() const { return m_trigger; }
  void SetIsTrigger(bool trigger);
  const PhysicsMaterial& material() const { return m_material; }
  void SetMaterial(const PhysicsMaterial& material);
  // Offset of the shape from the object's origin, in the object's local space.
  const glm::vec3& center() const { return m_center; }
  void SetCenter(const glm::vec3& center);

  // The body this collider moves with, or nullptr while it is static or not yet registered.
  RigidBody* attachedRigidBody() const;
  // Creation order of colliders: the order of query results and event delivery.
  uint32_t serial() const { return m_serial; }

  void OnEnabled() final;
  void OnDisabled() final;

 protected:
  enum class Shape : uint8_t { Box, Sphere, Capsule };
  explicit Collider(Shape shape);
  // Box: size. Sphere: radius in x. Capsule: radius in x, height in y.
  glm::vec3 m_dimensions{1.0f};
  uint8_t m_direction = 1;  // capsule axis
  // The shape changed: the world takes it up again at the next step.
  void ShapeChanged();

 private:
  friend class detail::PhysicsScene;
  friend void detail::ReportOnce(Collider&, uint8_t, std::string_view);

  glm::vec3 m_center{0.0f};
  PhysicsMaterial m_material;
  uint32_t m_serial;
  uint32_t m_record = ~0u;   // the physics world's record while registered
  uint32_t m_pending = ~0u;  // index in the world's registration queue
  Shape m_shape;
  bool m_trigger = false;
  uint8_t m_reported = 0;  // bad-input log lines already written
};

}  // namespace engine
