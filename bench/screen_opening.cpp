// Opening a screen over the running main scene: instantiating its template, its components'
// creation steps and its Show (the win screen starts its count-up there). Headless, shipped
// content. Each iteration opens one screen; closing it and the frame that destroys it are not
// timed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "game/core/proxy_manager.h"
#include "game/screens/base_ui.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/setup/game_setup.h"

namespace {

const std::filesystem::path kContentDir = SAWRUN_CONTENT_DIR;

template <void (UIManager::*Open)()>
void BM_OpenScreen(benchmark::State& state, const char* name) {
  engine::Runtime runtime;  // first: the services live in it
  engine::Services::ConfigureLocal({.dataDir = std::filesystem::path()});
  engine::ComponentRegistry registry;
  engine::RegisterEngineContentTypes(registry);
  RegisterGameContentTypes(registry);
  engine::AssetStore store(kContentDir, registry);
  store.LoadProject();
  store.InstallSceneSource();
  ProxyManager::InitGlobalProxy();
  if (!runtime.Boot("Main")) {
    state.SkipWithError("the main scene did not boot");
    return;
  }
  for (int i = 0; i < 3; ++i) runtime.Frame();
  UIManager& manager = *UIManager::Instance();
  for (auto _ : state) {
    (manager.*Open)();
    state.PauseTiming();
    const auto open = UIManager::UIList().find(name);
    if (open == UIManager::UIList().end() || !open->second) {
      state.SkipWithError("the screen did not open");
      break;
    }
    open->second->Hide();
    runtime.Frame();
    state.ResumeTiming();
  }
}

void BM_OpenWin(benchmark::State& state) {
  BM_OpenScreen<&UIManager::ShowUIWin>(state, UIDict::UIWin);
}
void BM_OpenLose(benchmark::State& state) {
  BM_OpenScreen<&UIManager::ShowUILose>(state, UIDict::UILose);
}
void BM_OpenSetting(benchmark::State& state) {
  BM_OpenScreen<&UIManager::ShowUISetting>(state, UIDict::UISetting);
}

}  // namespace

BENCHMARK(BM_OpenWin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenLose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSetting)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
