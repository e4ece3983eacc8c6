#pragma once

#include "game/runner/saw.h"

// The saw a runner carries. It never moves on its own (so it looks up no body of its own);
// every body that enters its trigger, which sits on the saw's own object, goes to the group.
class PlayerSaw final : public Saw {
 public:
  void OnCreated() override;
  void OnTriggerEntered(engine::Collider& other) override;
};
