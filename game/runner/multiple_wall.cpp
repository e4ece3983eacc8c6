#include "game/runner/multiple_wall.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_group.h"
#include "game/runner/player_layer.h"

void MultipleWall::OnTriggerEntered(engine::Collider& other) {
  if (!IsOnPlayerLayer(other.object())) return;
  PlayerGroup* group = PlayerGroup::Instance();
  if (!group) return;
  group->IncomeMultiple = Multiple;
  if (m_passed) return;
  m_passed = true;
  Core::SignalBus::GetSignal<ColliderMultipleWallSignal>().emit(Multiple);
}
