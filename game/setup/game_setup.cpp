#include "game/setup/game_setup.h"

#include "engine/runtime/application.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_application.h"
#include "game/core/proxy_manager.h"
#include "game/level/level_content_types.h"
#include "game/runner/runner_content_types.h"
#include "game/sandbox/sandbox_content_types.h"
#include "game/screens/screen_content_types.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/timers/timer_content_types.h"

void RegisterGame() {
  engine::Application::AddStartupHook(&GameApplication::Initialize);
  ProxyManager::SetActiveSceneNameSource([] { return engine::SceneManager::activeSceneName(); });
}

void RegisterGameContentTypes(engine::ComponentRegistry& registry) {
  RegisterRunnerContentTypes(registry);
  RegisterScreenContentTypes(registry);
  RegisterSandboxContentTypes(registry);
  RegisterTimerContentTypes(registry);
  RegisterLevelContentTypes(registry);
}

void ResetGameProcessState() {
  for (const char* name : UIDict::All) UIManager::HideUI(name);
}
