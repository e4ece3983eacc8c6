#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"

// A gate on the track: taken once, by the first runner (a collider on the layer "Player")
// that enters its trigger, which runs its effect. The trigger collider sits on the gate's own
// object. A plain gate only announces that it was taken; the gate kinds add their effect.
class Wall : public engine::Switchable {
 public:
  int32_t num = 1;     // a count, or a saw model index for ChangeSawWall
  float ratio = 1.0f;  // a factor, used by the spin gates
  bool MoveAble = false;
  glm::vec3 MoveTarget{0.0f};  // world position the gate moves to and back from
  float MoveTime = 1.0f;       // seconds per leg
  bool IsCollided = false;     // taken or closed: every later runner is ignored
  engine::Color FlashColor = engine::Color::White();  // the screen flashes it when taken

  // Set-up by the level builder once `num` and `ratio` are set: with `move`, an endless linear
  // back-and-forth between where the gate stands and `position`, `time` seconds each way.
  void Initial(bool move, glm::vec3 position, float time);
  // Closes the gate without running its effect.
  void InActive();

  // The text the gate's label shows: its effect, from `num` and `ratio`.
  virtual std::string LabelText() const;
  // Writes LabelText into the first text label under the gate's object, if there is one.
  void ShowLabel();

  void Start() override;
  void OnTriggerEntered(engine::Collider& other) override;

 protected:
  // Called by Initial after the movement is set up.
  virtual void OnInintial() {}
  // The gate's effect; the base emits ColliderWallSignal with this gate, and every kind runs
  // the base first so that the gate's group closes before the effect.
  virtual void OnWall();
};
