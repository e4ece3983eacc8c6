#include "engine/physics/physics_content_types.h"

#include "engine/assets/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsContentTypes(ComponentRegistry& registry) {
  registry.AddComponentType<RigidBody>("RigidBody")
      .Property<float>(
          "mass", [](const RigidBody& b) { return b.mass(); },
          [](RigidBody& b, float v) { b.SetMass(v); },
          [](const float& v) { return v > 0.0f ? nullptr : "the mass must be larger than 0"; })
      .Property<float>(
          "drag", [](const RigidBody& b) { return b.drag(); },
          [](RigidBody& b, float v) { b.SetDrag(v); },
          [](const float& v) { return v >= 0.0f ? nullptr : "drag cannot be negative"; })
      .Property<float>(
          "angularDrag", [](const RigidBody& b) { return b.angularDrag(); },
          [](RigidBody& b, float v) { b.SetAngularDrag(v); },
          [](const float& v) { return v >= 0.0f ? nullptr : "drag cannot be negative"; })
      .Property<bool>(
          "useGravity", [](const RigidBody& b) { return b.useGravity(); },
          [](RigidBody& b, bool v) { b.SetUseGravity(v); })
      .Property<bool>(
          "isKinematic", [](const RigidBody& b) { return b.isKinematic(); },
          [](RigidBody& b, bool v) { b.SetIsKinematic(v); })
      .Property<bool>(
          "interpolate", [](const RigidBody& b) { return b.interpolate(); },
          [](RigidBody& b, bool v) { b.SetInterpolate(v); })
      .Property<bool>(
          "continuousCollision", [](const RigidBody& b) { return b.continuousCollision(); },
          [](RigidBody& b, bool v) { b.SetContinuousCollision(v); })
      .Property<int>(
          "constraints", [](const RigidBody& b) { return b.constraints(); },
          [](RigidBody& b, int v) { b.SetConstraints(v); },
          [](const int& v) {
            return (v & ~kFreezeAll) == 0 ? nullptr
                                          : "constraints combine 2, 4, 8 (freeze position x, y, z) "
                                            "and 16, 32, 64 (freeze rotation x, y, z)";
          });

  registry.AddRecordType<PhysicsMaterial>("PhysicsMaterial")
      .Field("friction", &PhysicsMaterial::friction)
      .Field("bounciness", &PhysicsMaterial::bounciness);
  registry.AddComponentType<Collider>("Collider")
      .Property<bool>(
          "isTrigger", [](const Collider& c) { return c.isTrigger(); },
          [](Collider& c, bool v) { c.SetIsTrigger(v); })
      .Property<glm::vec3>(
          "center", [](const Collider& c) { return c.center(); },
          [](Collider& c, glm::vec3 v) { c.SetCenter(v); })
      .Property<PhysicsMaterial>(
          "material", [](const Collider& c) { return c.material(); },
          [](Collider& c, PhysicsMaterial v) { c.SetMaterial(v); });
  registry.AddComponentType<BoxCollider, Collider>("BoxCollider")
      .Property<glm::vec3>(
          "size", [](const BoxCollider& c) { return c.size(); },
          [](BoxCollider& c, glm::vec3 v) { c.SetSize(v); },
          [](const glm::vec3& v) {
            return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f
                       ? nullptr
                       : "every side of a box must be longer than 0";
          });
  registry.AddComponentType<SphereCollider, Collider>("SphereCollider")
      .Property<float>(
          "radius", [](const SphereCollider& c) { return c.radius(); },
          [](SphereCollider& c, float v) { c.SetRadius(v); },
          [](const float& v) { return v > 0.0f ? nullptr : "the radius must be larger than 0"; });
  registry.AddComponentType<CapsuleCollider, Collider>("CapsuleCollider")
      .Property<float>(
          "radius", [](const CapsuleCollider& c) { return c.radius(); },
          [](CapsuleCollider& c, float v) { c.SetRadius(v); },
          [](const float& v) { return v > 0.0f ? nullptr : "the radius must be larger than 0"; })
      .Property<float>(
          "height", [](const CapsuleCollider& c) { return c.height(); },
          [](CapsuleCollider& c, float v) { c.SetHeight(v); },
          [](const float& v) { return v > 0.0f ? nullptr : "the height must be larger than 0"; })
      .Property<int>(
          "direction", [](const CapsuleCollider& c) { return c.direction(); },
          [](CapsuleCollider& c, int v) { c.SetDirection(v); },
          [](const int& v) {
            return v >= 0 && v <= 2 ? nullptr : "the direction is 0 (x), 1 (y) or 2 (z)";
          });
}

}  // namespace engine
