#pragma once

#include <glm/vec3.hpp>

#include "engine/input/touch_service.h"
#include "engine/scene/component.h"

// Finger drags steer the runner group: each finger movement to the right sends MoveRigth, to
// the left MoveLeft, and lifting the finger StopMoveX. Only the direction of the latest
// horizontal movement counts, never its length or speed.
class TouchEvents : public engine::Switchable {
 public:
  glm::vec3 TapDownPosition{0.0f};  // screen pixels at the last down or update handled; z 0
  bool TapDown = false;             // a finger is down and its drags steer
  bool active = true;               // every finger handler does nothing while false

  void HandleFingerDown(const engine::Finger& finger);
  void HandleFingerUpdate(const engine::Finger& finger);
  void HandleFingerUp(const engine::Finger& finger);
  void OnReStartGame();
  // The finish leaves steering as it is.
  void OnColliderEndPoint();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::FingerEvent::ListenerId m_down = 0;
  engine::FingerEvent::ListenerId m_update = 0;
  engine::FingerEvent::ListenerId m_up = 0;
};
