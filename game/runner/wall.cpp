#include "game/runner/wall.h"

#include "engine/physics/collider.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_layer.h"
#include "game/runner/track_motion.h"

void Wall::Initial(bool move, glm::vec3 position, float time) {
  MoveAble = move;
  MoveTarget = position;
  MoveTime = time;
  if (move) StartYoyoMove(transform(), MoveTarget, MoveTime);
  OnInintial();
  ShowLabel();
}

void Wall::InActive() {
  IsCollided = true;
}

std::string Wall::LabelText() const {
  return {};
}

void Wall::ShowLabel() {
  if (auto* label = object().GetComponentInSubtree<engine::TextRenderer>(true))
    label->text = LabelText();
}

// A gate in a group template is never initialised: its label follows its authored fields.
void Wall::Start() {
  ShowLabel();
}

void Wall::OnTriggerEntered(engine::Collider& other) {
  if (IsCollided) return;
  if (!IsOnPlayerLayer(other.object())) return;
  // Closed before the effect runs, so that the runners behind the first pass through.
  IsCollided = true;
  OnWall();
}

void Wall::OnWall() {
  Core::SignalBus::GetSignal<ColliderWallSignal>().emit(this);
}
