#include "game/runner/end_point.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_layer.h"

void EndPoint::OnTriggerEntered(engine::Collider& other) {
  if (IsOnPlayerLayer(other.object())) Core::SignalBus::GetSignal<ColliderEndPointSignal>().emit();
}
