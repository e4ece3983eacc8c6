#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"

namespace engine {

class Collider;
class SceneObject;
class RigidBody;

// A solid contact as one side of it sees it: the other collider and its body.
struct Contact {
  Ref<Collider> otherCollider;
  Ref<RigidBody> otherRigidBody;     // empty for a static collider
  glm::vec3 point{0.0f};             // deepest contact point, world space
  glm::vec3 normal{0.0f};            // unit, from the other collider towards this one
  glm::vec3 relativeVelocity{0.0f};  // the other side's velocity minus this side's, at impact

  // The other collider (nullptr once destroyed) and its object.
  Collider* collider() const;
  RigidBody* rigidBody() const;
  SceneObject* object() const;
};

}  // namespace engine
