// The group's motion and cube contact: the forward step, steering, the motion switch and the
// pay, count and slow-down of every cube its saws touch.

#include <algorithm>
#include <vector>

#include "engine/motion/delay.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/player_group.h"

namespace {

// Pixel cubes lie on layer 6; the project's layer table names it "PixelCube".
constexpr int kPixelCubeLayerMask = 1 << 6;
constexpr double kSlowDownSeconds = 0.5;

}  // namespace

void PlayerGroup::OnCreated() {
  proxy = ProxyManager::GetProxy<PlayerDataProxy>();
  rd = GetComponent<engine::RigidBody>();
}

void PlayerGroup::OnPhysicsStep() {
  if (m_MoveAble) Move();
}

void PlayerGroup::Move() {
  engine::RigidBody* body = rd.Get();
  if (!body) return;
  velocity.x = body->velocity().x;
  velocity.z = MoveSpeed * VerticalSpeedRate;
  body->SetVelocity(velocity);
}

void PlayerGroup::MoveLeft() {
  engine::RigidBody* body = rd.Get();
  if (!body) return;
  body->SetConstraints(kSteerConstraints);
  SetDragHint(false);
  if (transform().position().x > X_Left) {
    velocity.z = body->velocity().z;
    velocity.x = -kLateralSpeed;
    body->SetVelocity(glm::vec3(-kLateralSpeed, velocity.y, velocity.z));
  }
}

void PlayerGroup::MoveRigth() {
  engine::RigidBody* body = rd.Get();
  if (!body) return;
  body->SetConstraints(kSteerConstraints);
  SetDragHint(false);
  if (transform().position().x < X_Right) {
    velocity.z = body->velocity().z;
    velocity.x = kLateralSpeed;
    body->SetVelocity(glm::vec3(kLateralSpeed, velocity.y, velocity.z));
  }
}

void PlayerGroup::StopMoveX() {
  engine::RigidBody* body = rd.Get();
  if (!body) return;
  body->SetConstraints(kStraightConstraints);
  body->SetVelocity(glm::vec3(0.0f));
}

void PlayerGroup::SetMoveAble(bool moveAble) {
  m_resumeMoving = false;  // what is decided during a pause stands after it
  m_MoveAble = moveAble;
  if (moveAble) return;
  if (engine::RigidBody* body = rd.Get()) body->SetVelocity(glm::vec3(0.0f));
}

// The end of a pause gives back only what its start took: a group waiting in the shop, or
// stopped by a loss, stays where it is.
void PlayerGroup::OnPauseGame(bool pause) {
  if (pause) {
    const bool wasMoving = m_MoveAble || m_resumeMoving;  // a second pause keeps the first's
    SetMoveAble(false);
    m_resumeMoving = wasMoving;
    return;
  }
  const bool resume = m_resumeMoving;
  m_resumeMoving = false;
  if (resume) SetMoveAble(true);
}

void PlayerGroup::OnCollider(engine::Collider& other) {
  engine::SceneObject& touched = other.object();
  if (touched.layer() != engine::Physics::NameToLayer("PixelCube")) return;
  DestroyMorePixelCube(touched.transform());
  if (IsEnd) return;
  VerticalSpeedRate = std::clamp(VerticalSpeedRate - speedRate, 0.0f, 1.0f);
  engine::Delay::After(engine::Ref<engine::Object>(this), kSlowDownSeconds, [this] {
    VerticalSpeedRate = std::clamp(VerticalSpeedRate + speedRate, 0.0f, 1.0f);
  });
}

void PlayerGroup::DestroyMorePixelCube(engine::Transform& tran) {
  // Kept between contacts: a contact happens many times a second inside a figure.
  static std::vector<engine::Collider*> found;
  engine::Physics::OverlapSphere(tran.position(), SawAttack, kPixelCubeLayerMask, found);
  // The colliders in reach are what counts, not the contact: four found add 4 here and lead to
  // four payments below.
  if (!IsEnd) HasDestroyPixelCount += static_cast<int32_t>(found.size());
  for (engine::Collider* collider : found) {
    if (proxy) proxy->AddMoney(1.0);
    if (auto* cube = collider->GetComponent<PixelCube>()) cube->Fly();
  }
}
