#include "engine/scene/transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The generation fills the high 32 bits and the index the low ones: index 5 of generation 2 packs
// to 0x200000005.
uint64_t Pack(Handle handle) {
  return (uint64_t{handle.generation} << 32) | handle.index;
}
Handle Unpack(uint64_t packed) {
  return {static_cast<uint32_t>(packed), static_cast<uint32_t>(packed >> 32)};
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  // Inverse of R = Ry * Rx * Rz: m[2][1] (row 1, column 2) is -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push this element slightly past 1, where asin would return NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Within about 0.8 degrees of a 90 degree pitch, cos(x) nears zero and the arguments of both
  // atan2 calls shrink into rounding noise, so the other branch takes over.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: yaw and roll turn about the same axis; put it all in yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // Angles end up in [0, 360), so -90 becomes 270. A tiny negative angle plus 360 can round to
    // exactly 360, which the next check turns into 0.
    if (degrees[i] < 0.0f) degrees[i] += 360.0f;
    if (degrees[i] >= 360.0f) degrees[i] -= 360.0f;
  }
  return degrees;
}

void Transform::Changed() {
  m_stale = kAllStale;
  World& world = World::Current();
  m_changeStamp = ++world.m_transformStamp;
  if (m_watchMask & ~m_pendingMask) {
    const uint8_t fresh = m_watchMask & ~m_pendingMask;
    for (int bit = 0; bit < 8; ++bit) {
      if ((fresh & (1u << bit)) && world.m_watchLists[bit]) {
        world.m_watchLists[bit]->m_pending.push_back(Pack(m_object->handle()));
      }
    }
    m_pendingMask |= fresh;
  }
  for (Transform* child : m_children) child->Changed();
}

void Transform::DetachFromParent() {
  if (!m_parent) {
    m_object->scene().RemoveRoot(*m_object);
    return;
  }
  auto& siblings = m_parent->m_children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  assert((!parent || !parent->IsChildOf(*this)) && "SetParent would make a cycle");
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();

  DetachFromParent();
  m_parent = parent;
  if (parent) {
    parent->m_children.push_back(this);
    m_object->MoveToScene(parent->object().scene());
  } else {
    m_object->scene().AddRoot(*m_object);
  }

  if (worldPositionStays) {
    if (parent) {
      const glm::quat parentRotation = parent->rotation();
      m_localPosition = parent->InverseTransformPoint(worldPosition);
      m_localRotation = glm::normalize(glm::inverse(parentRotation) * worldRotation);
      const glm::vec3 parentScale = parent->lossyScale();
      for (int i = 0; i < 3; ++i) {
        m_localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
      }
    } else {
      m_localPosition = worldPosition;
      m_localRotation = worldRotation;
      m_localScale = worldScale;
    }
  }
  Changed();
  m_object->RefreshActiveInHierarchy(parent ? parent->object().activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
  if (!m_parent) {
    const auto& roots = m_object->scene().rootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), m_object) - roots.begin());
  }
  const auto& siblings = m_parent->m_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->m_children) {
      if (child->m_object->name() == name) {
        next = child;
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

glm::vec3 Transform::localEulerAngles() const {
  return QuatToEuler(m_localRotation);
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  m_localPosition = position;
  Changed();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  m_localRotation = glm::normalize(rotation);
  Changed();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  m_localScale = scale;
  Changed();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  m_localPosition = position;
  m_localRotation = glm::normalize(rotation);
  Changed();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (m_stale & kMatrixStale) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) *
                      glm::mat4_cast(m_localRotation) * glm::scale(glm::mat4(1.0f), m_localScale);
    m_localToWorld = m_parent ? m_parent->localToWorldMatrix() * local : local;
    m_stale &= static_cast<uint8_t>(~kMatrixStale);
  }
  return m_localToWorld;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  if (m_stale & kInverseStale) {
    m_worldToLocal = glm::inverse(localToWorldMatrix());
    m_stale &= static_cast<uint8_t>(~kInverseStale);
  }
  return m_worldToLocal;
}

glm::vec3 Transform::position() const {
  if (!m_parent) return m_localPosition;
  if (m_stale & kPositionStale) {
    if (m_stale & kMatrixStale) {
      // The last column of the parent's matrix times the local one, summed in the same order,
      // without building the whole matrix.
      const glm::mat4& p = m_parent->localToWorldMatrix();
      const glm::vec4 at = p[0] * m_localPosition.x + p[1] * m_localPosition.y +
                           p[2] * m_localPosition.z + p[3] * 1.0f;
      m_worldPosition = glm::vec3(at);
    } else {
      m_worldPosition = glm::vec3(m_localToWorld[3]);
    }
    m_stale &= static_cast<uint8_t>(~kPositionStale);
  }
  return m_worldPosition;
}

glm::quat Transform::rotation() const {
  if (!m_parent) return m_localRotation;
  if (m_stale & kRotationStale) {
    m_worldRotation = glm::normalize(m_parent->rotation() * m_localRotation);
    m_stale &= static_cast<uint8_t>(~kRotationStale);
  }
  return m_worldRotation;
}

glm::vec3 Transform::eulerAngles() const {
  return QuatToEuler(rotation());
}

glm::vec3 Transform::lossyScale() const {
  return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(const glm::vec3& position) {
  // Under an unrotated, unscaled parent at (10, 0, 0), the world position (12, 0, 0) is stored as
  // (2, 0, 0).
  SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
  SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  if (m_parent) {
    SetLocalPositionAndRotation(m_parent->InverseTransformPoint(position),
                                glm::inverse(m_parent->rotation()) * rotation);
  } else {
    SetLocalPositionAndRotation(position, rotation);
  }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
  // Uses the rotation alone, so position and scale have no effect and the length is kept.
  return rotation() * localDirection;
}

void Transform::RotateWorld(const glm::vec3& degrees) {
  // The added turn is multiplied on the left to act about the world axes; on the right it would
  // act about the transform's own axes.
  SetRotation(EulerToQuat(degrees) * rotation());
}

// Takes the lowest free entry of the World's eight; entry 2, for instance, gives the bit value 4.
TransformWatchList::TransformWatchList() : m_world(&World::Current()) {
  for (uint8_t bit = 0; bit < 8; ++bit) {
    if (!m_world->m_watchLists[bit]) {
      m_world->m_watchLists[bit] = this;
      m_bit = static_cast<uint8_t>(1u << bit);
      return;
    }
  }
  assert(false && "More than eight TransformWatchLists at once: share one between consumers");
  m_bit = 0;
}

TransformWatchList::~TransformWatchList() {
  if (!m_world) return;  // the World ended first
  for (auto& list : m_world->m_watchLists) {
    if (list == this) list = nullptr;
  }
}

void TransformWatchList::Watch(Transform& transform) {
  transform.m_watchMask |= m_bit;
}

// An entry already queued stays there; Claim discards it later when it finds the watch bit
// cleared.
void TransformWatchList::Unwatch(Transform& transform) {
  transform.m_watchMask &= static_cast<uint8_t>(~m_bit);
}

// The swap gives m_pending the emptied vector, so moves made during the drain do not lengthen the
// walk.
void TransformWatchList::BeginDrain() {
  m_draining.clear();
  m_draining.swap(m_pending);
}

Transform* TransformWatchList::Claim(size_t index) {
  auto* object = static_cast<SceneObject*>(detail::Resolve(Unpack(m_draining[index])));
  if (!object) return nullptr;
  Transform& transform = object->transform();
  transform.m_pendingMask &= static_cast<uint8_t>(~m_bit);
  return (transform.m_watchMask & m_bit) ? &transform : nullptr;
}

}  // namespace engine
