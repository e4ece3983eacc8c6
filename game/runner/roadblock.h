#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

// A solid obstacle on the track: every solid contact with a runner (a collider on the layer
// "Player") emits ColliderRoadblockSignal, and the roadblock stays.
class Roadblock : public engine::Switchable {
 public:
  bool MoveAble = false;
  glm::vec3 MoveTarget{0.0f};  // world position it moves to and back from
  float MoveTime = 1.0f;       // seconds per leg

  // Set-up by the level builder: with `move`, an endless linear back-and-forth between where
  // the roadblock stands and `position`, `time` seconds each way. A moving roadblock is carried
  // by a kinematic body (one is added if its object has none), so that it pushes and is met
  // as a moving solid.
  void InitialMove(bool move, glm::vec3 position, float time);

  void OnContactBegan(const engine::Contact& contact) override;
};
