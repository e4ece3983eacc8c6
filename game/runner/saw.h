#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
class SceneObject;
class RigidBody;
}  // namespace engine

// A saw: one platform and `num` identical blades fanned out evenly about the local up axis,
// all direct children of the saw's object at its origin. The saw owns these instances and
// destroys them when it replaces or cuts them. A free saw (one with its own RigidBody) also
// flies straight, spins, and knocks off the pixel cubes it touches; a carried saw derives from
// this class and replaces the creation step and the trigger reaction.
class Saw : public engine::Switchable {
 public:
  engine::TemplatePtr PlatformTemplate;  // the platform it was last built from
  engine::TemplatePtr BladeTemplate;     // the template of every blade
  int32_t num = 1;                       // blade count; blade i stands at i × 360 / num degrees
  engine::Ref<engine::RigidBody> rb;     // the saw's own body, found on creation
  float MoveSpeed = 0.0f;                // free flight, world units per second
  float RotationSpeed = 0.0f;            // seconds per full turn of the free spin
  engine::Ref<engine::SceneObject> platform;
  std::vector<engine::Ref<engine::SceneObject>> bladeList;  // in angle order

  // Builds the platform and `count` blades. Meant for a saw that has none yet: nothing is
  // removed first.
  void ReFabricate(const engine::TemplatePtr& platformTemplate,
                   const engine::TemplatePtr& bladeTemplate, int32_t count);
  // Replaces the platform and every blade, keeping the count.
  void ChangeSaw(const engine::TemplatePtr& platformTemplate,
                 const engine::TemplatePtr& bladeTemplate);
  // Replaces every blade, keeping the count and the very same platform instance.
  void ChangeBlade(const engine::TemplatePtr& bladeTemplate);
  // Adds `count` blades (none when `count` ≤ 0, though `num` still changes by it) and
  // re-spaces all of them.
  void AddBlade(int32_t count);
  // Removes the first `count` blades of the list (never more than exist) and re-spaces the
  // rest; `num` drops by `count` all the same.
  void CutBlade(int32_t count);
  // Free saws only: turns the saw to a random whole-degree heading, flies it straight ahead at
  // `moveSpeed` and spins its body one full turn every `rotationSpeed` seconds until it ends.
  void InitialMove(float moveSpeed, float rotationSpeed);

  // The creation step: looks up `rb`.
  void OnCreated() override;
  // Restores the flight speed and, for a pixel cube, knocks off every cube around it.
  void OnTriggerEntered(engine::Collider& other) override;
  // The trigger is wider than the body, so it meets a wall before the bounce: the bounce's
  // own contact restores the speed once more.
  void OnContactBegan(const engine::Contact& contact) override;

 private:
  engine::SceneObject* CreatePart(const engine::TemplatePtr& part);
  void DestroyBlades();
  void RestoreSpeed();
  void SpaceBlades();
  void DestroyMorePixelCube(engine::Transform& tran);
};
