#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine {

namespace detail {
class PhysicsScene;
}

// Constraint flags of a RigidBody, combinable: frozen axes are world axes.
enum RigidBodyConstraints : int {
  kRigidBodyConstraintsNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

// A body moved by the physics step. The colliders on its object and below it (down to the
// next RigidBody) are its shape; they may move and spin relative to it. Moving the object from
// code or a tween teleports the body; every step writes the body's pose back to the object.
// Values written here reach the world at the next step; bad values are refused or clamped
// with one log line.
class RigidBody final : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  // World units per second. Components along frozen position axes read and write as 0.
  glm::vec3 velocity() const { return m_velocity; }
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about the world axes; frozen rotation axes read and write as 0.
  glm::vec3 angularVelocity() const { return m_angularVelocity; }
  void SetAngularVelocity(const glm::vec3& angularVelocity);

  float mass() const { return m_mass; }
  void SetMass(float mass);
  // Share of the velocity lost per second, roughly (0 keeps it all).
  float drag() const { return m_drag; }
  void SetDrag(float drag);
  float angularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float angularDrag);
  bool useGravity() const { return m_useGravity; }
  void SetUseGravity(bool useGravity);
  // A kinematic body follows its transform and pushes dynamic bodies; forces do not move it.
  bool isKinematic() const { return m_kinematic; }
  void SetIsKinematic(bool kinematic);
  // Shows, on every frame, the pose interpolated between the last two steps.
  bool interpolate() const { return m_interpolate; }
  void SetInterpolate(bool interpolate);
  int constraints() const { return m_constraints; }
  void SetConstraints(int constraints);
  // Sweeps the body along each step's motion so that it never passes through a static solid
  // collider, however fast it flies; for dynamic bodies that cover more than their own size in
  // a step. The swept shape is the largest sphere about the body's origin that fits in one of
  // its solid colliders, so it suits bodies built around their origin, as balls and saws are.
  bool continuousCollision() const { return m_continuousCollision; }
  void SetContinuousCollision(bool continuousCollision);

  // The body's pose as of the last step (or its object's before the first).
  glm::vec3 position() const;
  glm::quat rotation() const;
  // Puts the body at `position` / turns it to `rotation` at the next step, frozen axes or not.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  void OnEnabled() final;
  void OnDisabled() final;

 private:
  friend class detail::PhysicsScene;

  enum Dirty : uint8_t {
    kDirtyVelocity = 1,
    kDirtyAngularVelocity = 2,
    kDirtySettings = 4,  // mass, drag, gravity, kinematic, constraints
    kDirtyPosition = 8,
    kDirtyRotation = 16,
  };
  void MarkDirty(uint8_t flags);
  bool Refuse(const char* what, const glm::vec3& value);

  glm::vec3 m_velocity{0.0f};
  glm::vec3 m_angularVelocity{0.0f};
  glm::vec3 m_targetPosition{0.0f};
  glm::quat m_targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float m_mass = 1.0f;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  int m_constraints = kRigidBodyConstraintsNone;
  uint32_t m_body = ~0u;     // the physics world's body while registered
  uint32_t m_pending = ~0u;  // index in the world's registration queue
  uint8_t m_dirty = 0;
  uint8_t m_reported = 0;  // bad-input log lines already written
  bool m_useGravity = true;
  bool m_kinematic = false;
  bool m_interpolate = false;
  bool m_continuousCollision = false;
};

}  // namespace engine
