#include "game/runner/multiple_wall.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/runner/player_group.h"
#include "game/runner/player_layer.h"

void MultipleWall::OnTriggerEntered(engine::Collider& other) {
  if (!IsOnPlayerLayer(other.object())) return;
  if (PlayerGroup* group = PlayerGroup::Instance()) group->IncomeMultiple = Multiple;
}
