#pragma once

// Private to engine/physics .cpp files: conversions between glm and Bullet.

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/detail/physics_scene.h"

namespace engine::detail {

inline btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const Pose& pose) {
  return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline Pose ToPose(const btTransform& t) {
  return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

// What a Bullet object stands for: its user index says the kind, user index 2 the slot.
enum BulletOwner : int { kOwnerBody = 1, kOwnerChunk = 2, kOwnerSingle = 3 };

inline bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A Bullet shape for a box, sphere or capsule (segment along y), tagged with the layer (user
// index) and material (user index 2) that Bullet's child callbacks read.
std::unique_ptr<btCollisionShape> MakeBulletShape(ShapeKind kind, const glm::vec3& halfExtents,
                                                  uint8_t layer, uint16_t material);

}  // namespace engine::detail
