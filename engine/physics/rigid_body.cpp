#include "engine/physics/rigid_body.h"

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/detail/report.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

glm::vec3 WithoutFrozen(glm::vec3 value, int constraints, int firstBit) {
  for (int axis = 0; axis < 3; ++axis) {
    if (constraints & (firstBit << axis)) value[axis] = 0.0f;
  }
  return value;
}

}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (m_body == detail::kNone && m_pending == detail::kNone) return;
  if (detail::PhysicsScene* scene = detail::PhysicsScene::TryCurrent()) scene->Unregister(*this);
}

void RigidBody::OnEnabled() {
  detail::PhysicsScene::Current().Enqueue(*this);
}

void RigidBody::OnDisabled() {
  if (detail::PhysicsScene* scene = detail::PhysicsScene::TryCurrent()) scene->Unregister(*this);
}

void RigidBody::MarkDirty(uint8_t flags) {
  m_dirty |= flags;
}

bool RigidBody::Refuse(const char* what, const glm::vec3& value) {
  if (detail::IsFinite(value)) return false;
  detail::ReportOnce(
      *this, m_reported, detail::kReportedValue,
      std::string(what) + " " + detail::FormatVector(value) + " is not finite; ignored");
  return true;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  if (Refuse("velocity", velocity)) return;
  m_velocity = WithoutFrozen(velocity, m_constraints, kFreezePositionX);
  MarkDirty(kDirtyVelocity);
}

void RigidBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
  if (Refuse("angular velocity", angularVelocity)) return;
  m_angularVelocity = WithoutFrozen(angularVelocity, m_constraints, kFreezeRotationX);
  MarkDirty(kDirtyAngularVelocity);
}

void RigidBody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass < 0.0f) {
    detail::ReportOnce(*this, m_reported, detail::kReportedMass,
                       "mass " + std::to_string(mass) + " must be positive and finite; kept " +
                           std::to_string(m_mass));
    return;
  }
  m_mass = mass;
  MarkDirty(kDirtySettings);
}

void RigidBody::SetDrag(float drag) {
  m_drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
  MarkDirty(kDirtySettings);
}

void RigidBody::SetAngularDrag(float angularDrag) {
  m_angularDrag = std::isfinite(angularDrag) ? std::max(0.0f, angularDrag) : 0.0f;
  MarkDirty(kDirtySettings);
}

void RigidBody::SetUseGravity(bool useGravity) {
  m_useGravity = useGravity;
  MarkDirty(kDirtySettings);
}

void RigidBody::SetIsKinematic(bool kinematic) {
  m_kinematic = kinematic;
  MarkDirty(kDirtySettings);
}

void RigidBody::SetInterpolate(bool interpolate) {
  m_interpolate = interpolate;
}

void RigidBody::SetContinuousCollision(bool continuousCollision) {
  m_continuousCollision = continuousCollision;
}

void RigidBody::SetConstraints(int constraints) {
  m_constraints = constraints & kFreezeAll;
  m_velocity = WithoutFrozen(m_velocity, m_constraints, kFreezePositionX);
  m_angularVelocity = WithoutFrozen(m_angularVelocity, m_constraints, kFreezeRotationX);
  MarkDirty(kDirtySettings | kDirtyVelocity | kDirtyAngularVelocity);
}

glm::vec3 RigidBody::position() const {
  const detail::PhysicsScene* scene = detail::PhysicsScene::TryCurrent();
  const detail::Pose* pose = scene ? scene->BodyPose(*this) : nullptr;
  return pose ? pose->position : transform().position();
}

glm::quat RigidBody::rotation() const {
  const detail::PhysicsScene* scene = detail::PhysicsScene::TryCurrent();
  const detail::Pose* pose = scene ? scene->BodyPose(*this) : nullptr;
  return pose ? pose->rotation : transform().rotation();
}

void RigidBody::MovePosition(const glm::vec3& position) {
  if (Refuse("MovePosition target", position)) return;
  m_targetPosition = position;
  MarkDirty(kDirtyPosition);
}

void RigidBody::MoveRotation(const glm::quat& rotation) {
  if (!detail::IsFinite(rotation) || glm::dot(rotation, rotation) < 1e-12f) {
    detail::ReportOnce(*this, m_reported, detail::kReportedValue,
                       "MoveRotation target is not a finite rotation; ignored");
    return;
  }
  m_targetRotation = glm::normalize(rotation);
  MarkDirty(kDirtyRotation);
}

}  // namespace engine
