#include "game/pilot/gate_log.h"

#include <utility>

#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/pilot/gate_kind.h"

std::vector<std::string> GateLog::TakeKinds() {
  // Hands over the list and leaves an empty one behind.
  return std::exchange(m_kinds, {});
}

void GateLog::Start() {
  Core::SignalBus::GetSignal<ColliderWallSignal>().on(Core::Bind(this, &GateLog::OnColliderWall));
}

void GateLog::OnDestroyed() {
  Core::SignalBus::GetSignal<ColliderWallSignal>().off(Core::Bind(this, &GateLog::OnColliderWall));
}

void GateLog::OnColliderWall(Wall* gate) {
  // A null gate adds nothing.
  if (gate) m_kinds.emplace_back(GateKindOf(*gate));
}
