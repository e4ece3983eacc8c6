// Screens: the frame cost of a coin burst of 30 coins, of the frames its coins fly in, and of
// opening the saw shop, all headless on the shipped main scene (the cost of the game's logic,
// layout and tweens; drawing is not part of it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/no_saves.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "game/core/proxy_manager.h"
#include "game/screens/base_ui.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/setup/game_setup.h"

namespace {

const std::filesystem::path kContentDir =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

constexpr int kFramesPerBurst = 45;  // 0.75 s: every coin of a burst is gone

// The shipped main scene running, with the HUD open as in play.
struct MainScene {
  MainScene() {
    engine::Log::SetStderrEnabled(false);
    engine::RegisterEngineContentTypes(registry);
    RegisterGameContentTypes(registry);
    store = std::make_unique<engine::AssetStore>(kContentDir, registry);
    store->LoadProject();
    store->InstallSceneSource();
    engine::Services::SetSaveStore(&saves);
    ProxyManager::InitGlobalProxy();
    if (!runtime.Boot("Main") || !UIManager::Instance()) std::abort();
    runtime.Frame();
    UIManager::Instance()->ShowUIParkour();
    runtime.Frame();
  }
  ~MainScene() { engine::Services::SetSaveStore(nullptr); }

  engine::ComponentRegistry registry;
  std::unique_ptr<engine::AssetStore> store;
  NoSaves saves;
  engine::Runtime runtime;
};

// The frame in which a burst starts: 30 coins made, turned, placed and given their tweens.
void BM_CoinBurstFrame(benchmark::State& state) {
  MainScene main;
  const engine::Transform& manager = UIManager::Instance()->transform();
  const int idle = manager.childCount();
  for (auto _ : state) {
    UIManager::ShowMoneyEffect();
    main.runtime.Frame();
    state.PauseTiming();
    state.counters["coins"] = manager.childCount() - idle;
    for (int i = 1; i < kFramesPerBurst; ++i) main.runtime.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CoinBurstFrame)->Unit(benchmark::kMicrosecond);

// A frame while the 30 coins of a burst scatter and shrink (the mean over their flight).
void BM_CoinFlightFrame(benchmark::State& state) {
  MainScene main;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerBurst == 0) {
      state.PauseTiming();
      UIManager::ShowMoneyEffect();
      main.runtime.Frame();
      state.ResumeTiming();
    }
    main.runtime.Frame();
  }
}
BENCHMARK(BM_CoinFlightFrame)->Unit(benchmark::kMicrosecond);

// The frame in which the saw shop opens over the HUD: its template copied, its offers filled.
void BM_OpenShopFrame(benchmark::State& state) {
  MainScene main;
  for (auto _ : state) {
    UIManager::Instance()->ShowUISelectSaw();
    main.runtime.Frame();
    state.PauseTiming();
    UIManager::UIList().at(UIDict::UISelectSaw)->Hide();
    main.runtime.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
