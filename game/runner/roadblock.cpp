#include "game/runner/roadblock.h"

#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_layer.h"
#include "game/runner/track_motion.h"

void Roadblock::InitialMove(bool move, glm::vec3 position, float time) {
  MoveAble = move;
  MoveTarget = position;
  MoveTime = time;
  if (!move) return;
  engine::RigidBody* body = GetComponent<engine::RigidBody>();
  if (body == nullptr) {
    body = object().AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
  }
  body->SetIsKinematic(true);
  StartYoyoMove(transform(), MoveTarget, MoveTime);
}

void Roadblock::OnContactBegan(const engine::Contact& contact) {
  const engine::SceneObject* other = contact.object();
  if (other != nullptr && IsOnPlayerLayer(*other)) {
    Core::SignalBus::GetSignal<ColliderRoadblockSignal>().emit();
  }
}
