#pragma once

#include "engine/scene/component.h"

class Wall;

// Shows what a gate did the moment a runner takes it: the screen flashes the gate's colour and
// the gate's effect floats up from where the gate stands. It listens while it is enabled.
class GateFeedback : public engine::Switchable {
 public:
  float TextHeight = 8.0f;  // world units above the gate's foot where its text starts

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnColliderWall(Wall* wall);
};
