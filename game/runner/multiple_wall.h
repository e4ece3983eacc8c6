#pragma once

#include <cstdint>

#include "engine/scene/component.h"

// A gate of the run-out after the finish: every runner (a collider on the layer "Player")
// entering it sets the player group's income multiplier to `Multiple`, again on every entry.
class MultipleWall : public engine::Switchable {
 public:
  int32_t Multiple = 1;

  void OnTriggerEntered(engine::Collider& other) override;
};
