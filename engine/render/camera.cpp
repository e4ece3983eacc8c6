/*
 * Both lookups read one live list, so main() is simply its front.
 */
#include "engine/render/camera.h"

namespace engine {

Camera* Camera::main() {
  const auto& cameras = live();
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() {
  return live();
}

}  // namespace engine
