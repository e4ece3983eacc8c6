#include "game/runner/saw.h"

#include <glm/geometric.hpp>

#include "engine/motion/tween.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene_object.h"
#include "game/runner/pixel_cube.h"

namespace {

// Pixel cubes lie on layer 6; the project's layer table names it "PixelCube".
constexpr int kPixelCubeLayerMask = 1 << 6;
constexpr float kShredRadius = 5.0f;

}  // namespace

void Saw::OnCreated() {
  rb = GetComponent<engine::RigidBody>();
}

engine::SceneObject* Saw::CreatePart(const engine::TemplatePtr& part) {
  engine::SceneObject* instance = engine::Instantiate(part, &transform());
  if (instance) instance->transform().SetLocalPosition(glm::vec3(0.0f));
  return instance;
}

void Saw::ReFabricate(const engine::TemplatePtr& platformTemplate,
                      const engine::TemplatePtr& bladeTemplate, int32_t count) {
  PlatformTemplate = platformTemplate;
  BladeTemplate = bladeTemplate;
  num = count;
  platform = CreatePart(PlatformTemplate);
  for (int32_t i = 0; i < count; ++i) {
    if (engine::SceneObject* instance = CreatePart(BladeTemplate)) bladeList.emplace_back(instance);
  }
  SpaceBlades();
}

void Saw::ChangeSaw(const engine::TemplatePtr& platformTemplate,
                    const engine::TemplatePtr& bladeTemplate) {
  PlatformTemplate = platformTemplate;
  BladeTemplate = bladeTemplate;
  if (platform) engine::Destroy(platform.Get());
  platform.Reset();
  DestroyBlades();
  ReFabricate(PlatformTemplate, BladeTemplate, num);
}

void Saw::ChangeBlade(const engine::TemplatePtr& bladeTemplate) {
  BladeTemplate = bladeTemplate;
  DestroyBlades();
  for (int32_t i = 0; i < num; ++i) {
    if (engine::SceneObject* instance = CreatePart(BladeTemplate)) bladeList.emplace_back(instance);
  }
  SpaceBlades();
}

void Saw::AddBlade(int32_t count) {
  num += count;
  for (int32_t i = 0; i < count; ++i) {
    if (engine::SceneObject* instance = CreatePart(BladeTemplate)) bladeList.emplace_back(instance);
  }
  SpaceBlades();
}

void Saw::CutBlade(int32_t count) {
  num -= count;
  for (int32_t index = count - 1; index >= 0; --index) {
    const auto at = static_cast<size_t>(index);
    if (at >= bladeList.size()) continue;
    if (bladeList[at]) engine::Destroy(bladeList[at].Get());
    bladeList.erase(bladeList.begin() + index);
  }
  SpaceBlades();
}

void Saw::DestroyBlades() {
  while (!bladeList.empty()) {
    if (bladeList.back()) engine::Destroy(bladeList.back().Get());
    bladeList.pop_back();
  }
}

void Saw::SpaceBlades() {
  // A count of 0 or less while blades remain has no spacing (360 / 0); the blades stay put
  // rather than take infinite or undefined angles.
  if (num <= 0) return;
  const float step = 360.0f / static_cast<float>(num);
  for (size_t i = 0; i < bladeList.size(); ++i) {
    if (engine::SceneObject* blade = bladeList[i].Get()) {
      blade->transform().SetLocalEulerAngles(glm::vec3(0.0f, step * static_cast<float>(i), 0.0f));
    }
  }
}

void Saw::InitialMove(float moveSpeed, float rotationSpeed) {
  MoveSpeed = moveSpeed;
  RotationSpeed = rotationSpeed;
  const int heading = engine::Random::Range(0, 360);
  transform().SetEulerAngles(glm::vec3(0.0f, static_cast<float>(heading), 0.0f));
  engine::RigidBody* body = rb.Get();
  if (!body) return;
  body->SetVelocity(transform().forward() * MoveSpeed);
  // The spin turns the body, not the transform: a transform move would teleport the body and
  // the step would write its pose back over the tween's.
  engine::Ref<engine::RigidBody> spinning(body);
  engine::Tweens::Rotate(
      engine::Ref<engine::Object>(body), [spinning] { return spinning->rotation(); },
      [spinning](glm::quat rotation) { spinning->MoveRotation(rotation); },
      glm::vec3(0.0f, 360.0f, 0.0f), RotationSpeed, engine::RotateMode::FullTurn)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void Saw::RestoreSpeed() {
  engine::RigidBody* body = rb.Get();
  if (!body) return;
  // A saw brought to a dead stop has no direction to keep and stays where it is.
  const glm::vec3 velocity = body->velocity();
  const float speed = glm::length(velocity);
  if (speed > 0.0f) body->SetVelocity(velocity * (MoveSpeed / speed));
}

void Saw::OnContactBegan(const engine::Contact& /*contact*/) {
  RestoreSpeed();
}

void Saw::OnTriggerEntered(engine::Collider& other) {
  // Whatever a bounce did to the speed, a contact restores it.
  RestoreSpeed();
  engine::SceneObject& touched = other.object();
  if (touched.layer() == engine::Physics::NameToLayer("PixelCube")) {
    DestroyMorePixelCube(touched.transform());
  }
}

void Saw::DestroyMorePixelCube(engine::Transform& tran) {
  std::vector<engine::Collider*> found;
  engine::Physics::OverlapSphere(tran.position(), kShredRadius, kPixelCubeLayerMask, found);
  const glm::vec3 sawPosition = transform().position();
  for (engine::Collider* collider : found) {
    if (auto* cube = collider->GetComponent<PixelCube>()) cube->Fly(sawPosition);
  }
}
