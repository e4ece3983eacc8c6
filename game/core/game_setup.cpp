/*
 * Gives the engine a start-up hook, and ProxyManager a callback that looks up the scene name when
 * called.
 */
#include "game/core/game_setup.h"

#include "engine/runtime/application.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_application.h"
#include "game/core/proxy_manager.h"

void RegisterGame() {
  engine::Application::AddStartupHook(&GameApplication::Initialize);
  ProxyManager::SetActiveSceneNameSource([] { return engine::SceneManager::activeSceneName(); });
}
