#include "game/setup/game_setup.h"

#include "engine/runtime/application.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_application.h"
#include "game/core/proxy_manager.h"
#include "game/level/level_content_types.h"
#include "game/runner/group_screens.h"
#include "game/runner/runner_content_types.h"
#include "game/screens/screen_content_types.h"
#include "game/screens/ui_manager.h"
#include "game/timers/timer_content_types.h"

namespace {

// The group's screens, opened through the placed screen manager.
bool OpenGroupScreen(GroupScreen screen) {
  UIManager* manager = UIManager::Instance();
  if (!manager) return false;
  switch (screen) {
    case GroupScreen::RunHud:
      manager->ShowUIParkour();
      break;
    case GroupScreen::SawShop:
      manager->ShowUISelectSaw();
      break;
    case GroupScreen::Win:
      manager->ShowUIWin();
      break;
    case GroupScreen::Lose:
      manager->ShowUILose();
      break;
  }
  return true;
}

}  // namespace

void RegisterGame() {
  SetGroupScreenOpener(&OpenGroupScreen);
  engine::Application::AddStartupHook(&GameApplication::Initialize);
  ProxyManager::SetActiveSceneNameSource([] { return engine::SceneManager::activeSceneName(); });
}

void RegisterGameContentTypes(engine::ComponentRegistry& registry) {
  RegisterLevelContentTypes(registry, &CheckPixelArtTemplate);
  RegisterRunnerContentTypes(registry);
  RegisterScreenContentTypes(registry);
  RegisterTimerContentTypes(registry);
}
