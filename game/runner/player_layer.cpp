#include "game/runner/player_layer.h"

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

bool IsOnPlayerLayer(const engine::SceneObject& object) {
  // Looked up on every contact: the table comes from content and may be set after start-up.
  const int player = engine::Physics::NameToLayer("Player");
  return player >= 0 && object.layer() == player;
}
