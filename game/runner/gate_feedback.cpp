#include "game/runner/gate_feedback.h"

#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/group_screens.h"
#include "game/runner/wall.h"

namespace {

// Where `world` shows on the screen, in pixels from the bottom left; the middle of the screen
// without a camera, or for a point behind it.
glm::vec3 ScreenPointOf(const glm::vec3& world) {
  const glm::vec2 screen(engine::Application::screenSize());
  const glm::vec3 middle(screen * 0.5f, 0.0f);
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return middle;
  const glm::vec3 point = engine::CameraProjection::Of(*camera).WorldToScreenPoint(world);
  if (point.z <= 0.0f) return middle;
  return {point.x, point.y, 0.0f};
}

}  // namespace

void GateFeedback::OnEnabled() {
  Core::SignalBus::GetSignal<ColliderWallSignal>().on(
      Core::Bind(this, &GateFeedback::OnColliderWall));
}

void GateFeedback::OnDisabled() {
  Core::SignalBus::GetSignal<ColliderWallSignal>().off(
      Core::Bind(this, &GateFeedback::OnColliderWall));
}

void GateFeedback::OnColliderWall(Wall* wall) {
  if (!wall) return;
  const glm::vec3 at = wall->transform().position() + glm::vec3(0.0f, TextHeight, 0.0f);
  ShowGateEffect(ScreenPointOf(at), wall->LabelText(), wall->FlashColor);
}
