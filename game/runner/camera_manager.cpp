#include "game/runner/camera_manager.h"

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"

void CameraManager::OnCreated() {
  cam = GetComponent<engine::Camera>();
  if (cam) ViewSize = cam->fieldOfView;
}

void CameraManager::Start() {
  if (FollowTarget) distance = transform().position() - FollowTarget->transform().position();
  ResetCameraSize();
  Core::SignalBus::GetSignal<ActiveWinEffectSignal>().on(
      Core::Bind(this, &CameraManager::OnWinEffect));
}

void CameraManager::AfterUpdate() {
  if (follow && FollowTarget)
    transform().SetPosition(FollowTarget->transform().position() + distance);
}

void CameraManager::OnDestroyed() {
  Core::SignalBus::GetSignal<ActiveWinEffectSignal>().off(
      Core::Bind(this, &CameraManager::OnWinEffect));
}

// Narrow screens get a proportionally taller view, so that they see about as much of the
// track's width as the design screen.
void CameraManager::ResetCameraSize() {
  if (!cam) return;
  const glm::ivec2 screenSize = engine::Application::screenSize();
  const float design = DesignSize.x / DesignSize.y;
  const float screen = static_cast<float>(screenSize.x) / static_cast<float>(screenSize.y);
  cam->fieldOfView = screen < design ? ViewSize * design / screen : ViewSize;
}

void CameraManager::OnWinEffect(bool active) {
  if (!WinParticle) return;
  if (active) {
    WinParticle->Play();
  } else {
    WinParticle->Stop();
  }
}
