#pragma once

#include "engine/scene/component.h"

// The finish line: every runner (a collider on the layer "Player") entering its trigger emits
// ColliderEndPointSignal. It keeps no state.
class EndPoint : public engine::Switchable {
 public:
  void OnTriggerEntered(engine::Collider& other) override;
};
