#pragma once

#include <cstdlib>
#include <filesystem>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/input/input_dispatch.h"
#include "engine/runtime/runtime.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_system.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/level/game_manager.h"
#include "game/setup/game_setup.h"

// The level of the catalogue under `contentDir` with the most cubes: each level is built once,
// headless in a runtime of its own with the player record in memory, and its cubes counted.
inline int HeaviestLevel(const std::filesystem::path& contentDir) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineContentTypes(registry);
  RegisterGameContentTypes(registry);
  engine::AssetStore content(contentDir, registry);
  if (!content.LoadProject()) std::abort();
  int levels = 1;
  int best = 0;
  int bestCubes = -1;
  for (int level = 0; level < levels; ++level) {
    engine::Runtime runtime;
    engine::ApplyProjectSettings(content.project());
    engine::InputDispatch input(runtime);
    engine::UiSystem ui(runtime, input);
    RegisterGame();
    GameManager::StartAtLevel(level);
    content.InstallSceneSource();
    if (!runtime.Boot("Main") || !GameManager::Instance()) std::abort();
    runtime.Frame();  // the manager builds the level and counts its cubes
    levels = static_cast<int>(GameManager::ParkourLevelConfig().resources.size());
    if (GameManager::Instance()->totalPixelCount > bestCubes) {
      bestCubes = GameManager::Instance()->totalPixelCount;
      best = level;
    }
  }
  return best;
}
