#include "engine/physics/collider.h"

#include <cassert>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/detail/report.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

uint32_t g_nextSerial = 1;

}  // namespace

Collider::Collider(Shape shape) : m_serial(g_nextSerial++), m_shape(shape) {
  // The counter starts at 1, so a 0 can only mean it wrapped; repeated serials would break the
  // order of query results.
  assert(m_serial != 0 && "Collider serials wrapped around");
}

Collider::~Collider() {
  // With neither index set, no scene list holds a pointer to this collider. Otherwise it must
  // leave now, because the scene keeps raw pointers.
  if (m_record == detail::kNone && m_pending == detail::kNone) return;
  if (detail::PhysicsScene* scene = detail::PhysicsScene::TryCurrent()) scene->Unregister(*this);
}

void Collider::OnEnabled() {
  detail::PhysicsScene::Current().Enqueue(*this);
}

void Collider::OnDisabled() {
  if (detail::PhysicsScene* scene = detail::PhysicsScene::TryCurrent()) scene->Unregister(*this);
}

void Collider::ShapeChanged() {
  // A queued collider needs nothing more, since its fields are read when it registers, and a
  // disabled one stays out.
  if (m_record == detail::kNone) return;
  detail::PhysicsScene& scene = detail::PhysicsScene::Current();
  // Enqueue ignores a collider that still has a record, so the old record has to go first.
  scene.Unregister(*this);
  scene.Enqueue(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (m_trigger == trigger) return;
  m_trigger = trigger;
  ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
  if (m_material == material) return;
  m_material = material;
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  if (m_center == center) return;
  m_center = center;
  ShapeChanged();
}

RigidBody* Collider::attachedRigidBody() const {
  const detail::PhysicsScene* scene = detail::PhysicsScene::TryCurrent();
  return scene ? scene->AttachedBody(*this) : nullptr;
}

void BoxCollider::SetSize(const glm::vec3& size) {
  if (m_dimensions == size) return;
  m_dimensions = size;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (m_dimensions.x == radius) return;
  m_dimensions.x = radius;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (m_dimensions.x == radius) return;
  m_dimensions.x = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (m_dimensions.y == height) return;
  m_dimensions.y = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // The scene indexes the scale vector with this value, so it must stay within 0..2.
  if (direction < 0 || direction > 2) {
    detail::ReportOnce(*this, detail::kReportedValue,
                       "direction must be 0, 1 or 2; kept " + std::to_string(m_direction));
    return;
  }
  if (m_direction == direction) return;
  m_direction = static_cast<uint8_t>(direction);
  ShapeChanged();
}

Collider* Contact::collider() const {
  return otherCollider.Get();
}

RigidBody* Contact::rigidBody() const {
  return otherRigidBody.Get();
}

SceneObject* Contact::object() const {
  Collider* other = otherCollider.Get();
  return other ? &other->object() : nullptr;
}

}  // namespace engine
