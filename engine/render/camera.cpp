#include "engine/render/camera.h"

#include "engine/base/live_list.h"

namespace engine {
namespace {

LiveList<Camera, true>& liveCameras() {
  static LiveList<Camera, true> list;
  return list;
}

}  // namespace

Camera* Camera::main() {
  const auto& cameras = liveCameras().items();
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() {
  return liveCameras().items();
}

void Camera::OnEnable() {
  liveCameras().Add(*this, m_liveSlot);
}

void Camera::OnDisable() {
  liveCameras().Remove(m_liveSlot);
}

}  // namespace engine
