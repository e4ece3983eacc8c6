#include "app/program.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "game/setup/game_setup.h"
#include "window/screen_layout.h"

namespace window_test {

ScreenRect ScreenRectOf(const engine::Transform& transform) {
  const auto* rect = transform.object().GetComponent<engine::UiBox>();
  if (!rect) return {};
  glm::vec3 corners[4];
  engine::UiLayout::GetWorldCorners(*rect, corners);
  return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

HeadlessScreen::HeadlessScreen() {
  engine::Application::SetScreenSize({450, 800});
}

namespace {

engine::ComponentRegistry& WithGameTypes(engine::ComponentRegistry& registry) {
  engine::RegisterEngineContentTypes(registry);
  RegisterGameContentTypes(registry);
  return registry;
}

}  // namespace

// The registry is declared before the content, so it is already built when the types are
// registered here.
ShippedContent::ShippedContent() : content(app::DefaultContentDir(), WithGameTypes(registry)) {
  content.LoadProject();
  content.InstallSceneSource();
}

}  // namespace window_test
