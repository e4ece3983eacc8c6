#pragma once

#include <cstdint>

#include "engine/scene/component.h"

// A gate of the run-out after the finish: every runner (a collider on the layer "Player")
// entering it sets the player group's income multiplier to `Multiple`, again on every entry.
// The first entry announces the gate with ColliderMultipleWallSignal.
class MultipleWall : public engine::Switchable {
 public:
  int32_t Multiple = 1;

  void OnTriggerEntered(engine::Collider& other) override;

 private:
  bool m_passed = false;
};
