#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/live_listed.h"

namespace engine {

// A perspective view along its object's forward (+z) axis.
class Camera : public LiveListed<Camera, Switchable, true> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;  // cameras draw in rising depth order
  // World units added to the camera's position where it is drawn from (a shake, say), while
  // its transform stays where its owner put it.
  glm::vec3 drawOffset{0.0f};

  // The first camera enabled among those enabled now, or nullptr.
  static Camera* main();
  // The enabled cameras in the order they were enabled.
  static const std::vector<Camera*>& allCameras();
};

}  // namespace engine
