#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class Wall;

// Gates standing side by side of which only the first one taken acts: when a gate of
// `WallList` announces that it was taken, every gate of the list closes before the taken
// gate's effect runs.
class WallGroup : public engine::Switchable {
 public:
  std::vector<engine::Ref<Wall>> WallList;  // the group's gates, set in the group template

  // Closes every gate of the group if `wall` is one of them; otherwise does nothing.
  void OnColliderWall(Wall* wall);

  void Start() override;
  void OnDestroyed() override;
};
