#include "game/runner/camera_manager.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/application.h"
#include "engine/runtime/time.h"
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
  Core::SignalBus::GetSignal<ColliderRoadblockSignal>().on(
      Core::Bind(this, &CameraManager::OnColliderRoadblock));
}

void CameraManager::AfterUpdate() {
  if (follow && FollowTarget)
    transform().SetPosition(FollowTarget->transform().position() + distance);
  if (m_shakeElapsed >= 0.0f) UpdateShake();
}

void CameraManager::OnDestroyed() {
  Core::SignalBus::GetSignal<ActiveWinEffectSignal>().off(
      Core::Bind(this, &CameraManager::OnWinEffect));
  Core::SignalBus::GetSignal<ColliderRoadblockSignal>().off(
      Core::Bind(this, &CameraManager::OnColliderRoadblock));
}

glm::vec2 CameraManager::ShakeAt(float elapsed, float seconds, float distance) {
  if (!(seconds > 0.0f) || elapsed < 0.0f || elapsed >= seconds) return glm::vec2(0.0f);
  // Two unrelated frequencies, so the view jitters rather than swings; no random numbers, so a
  // seeded run draws the same.
  const float fade = 1.0f - elapsed / seconds;
  const float turn = glm::two_pi<float>() * elapsed;
  return distance * fade * glm::vec2(std::sin(turn * 23.0f), std::sin(turn * 17.0f + 1.0f));
}

// Every hit starts the shake again.
void CameraManager::OnColliderRoadblock() {
  m_shakeElapsed = 0.0f;
}

void CameraManager::UpdateShake() {
  engine::Camera* camera = cam.Get();
  const glm::vec2 offset = ShakeAt(m_shakeElapsed, ShakeSeconds, ShakeDistance);
  if (camera) {
    const glm::quat rotation = transform().rotation();
    camera->drawOffset = rotation * glm::vec3(offset.x, offset.y, 0.0f);
  }
  if (m_shakeElapsed >= ShakeSeconds) {
    m_shakeElapsed = -1.0f;
    return;
  }
  m_shakeElapsed += engine::Time::deltaTime();
}

// Narrow screens get a proportionally taller view, so that they see about as much of the
// track's width as the design screen.
void CameraManager::ResetCameraSize() {
  if (!cam) return;
  const glm::ivec2 screenSize = engine::Application::screenSize();
  const float design = DesignSize.x / DesignSize.y;
  const float screen = static_cast<float>(screenSize.x) / static_cast<float>(screenSize.y);
  // Starting from ViewSize keeps repeated calls from adding up. A 1080 × 2400 screen (0.45)
  // against 720 × 1280 (0.5625) turns 60 degrees into 75.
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
