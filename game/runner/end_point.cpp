/*
 * Filters trigger entries by layer and signals without counting, so listeners hear it again for
 * each further runner.
 */
#include "game/runner/end_point.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_layer.h"

void EndPoint::OnTriggerEnter(engine::Collider& other) {
  if (IsOnPlayerLayer(other.gameObject()))
    Core::SignalBus::GetSignal<ColliderEndPointSignal>().emit();
}
