#include "game/runner/wall_group.h"

#include <algorithm>

#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/wall.h"

void WallGroup::OnColliderWall(Wall* wall) {
  // Null is ruled out first, since a member whose gate is gone could otherwise match it.
  const bool ours = wall != nullptr && std::any_of(WallList.begin(), WallList.end(),
                                                   [wall](const engine::Ref<Wall>& member) {
                                                     return member.Get() == wall;
                                                   });
  if (!ours) return;
  for (const engine::Ref<Wall>& member : WallList) {
    if (Wall* gate = member.Get()) gate->IsCollided = true;
  }
}

void WallGroup::Start() {
  Core::SignalBus::GetSignal<ColliderWallSignal>().on(Core::Bind(this, &WallGroup::OnColliderWall));
}

void WallGroup::OnDestroyed() {
  Core::SignalBus::GetSignal<ColliderWallSignal>().off(
      Core::Bind(this, &WallGroup::OnColliderWall));
}
