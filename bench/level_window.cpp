// The heaviest shipped level (the one with the most cubes) played in a 450 × 800 window with
// its trails, pacing off, from the game's first scene as the program boots it, by the autoplay
// pilot as `sawrun --autoplay --level N --levels 1` plays it. Every frame from the start of the
// run to the win stop is timed (frame loop, drawing and the buffer swap) on the fixed 1/60 s
// game clock, so that two builds play the same run.
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_level_window
// Counters: level (counting from 1), frames, p50_ms / p99_ms / max_ms per frame, fps_median
// from the median frame, and per frame the draw calls, mesh instances drawn and records written
// (cubes moved).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/bench_window.h"
#include "bench/heaviest_level.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/input/input_dispatch.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_manager.h"
#include "game/pilot/autoplay.h"
#include "game/runner/player_group.h"
#include "game/setup/game_setup.h"

namespace {

constexpr int kFrameLimit = 60 * 300;  // a level that has not ended in five game minutes never will

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
  return samples[index];
}

void BM_LevelWindow(benchmark::State& state) {
  auto window = OpenBenchWindow(state);
  if (!window) return;
  const int level = HeaviestLevel(SAWRUN_CONTENT_DIR);  // in runtimes of its own, before this one
  engine::ComponentRegistry registry;
  engine::RegisterEngineContentTypes(registry);
  RegisterGameContentTypes(registry);
  engine::AssetStore content(SAWRUN_CONTENT_DIR, registry);
  content.LoadProject();

  engine::RuntimeOptions options;
  options.screenSize = window->drawableSize();
  engine::Runtime runtime(std::move(options));
  engine::Services::ConfigureLocal({});  // the services live in the runtime
  engine::ApplyProjectSettings(content.project());
  engine::Application::SetScreenSize(window->drawableSize());
  engine::Random::InitState(1);
  engine::InputDispatch input(runtime);
  engine::UiSystem ui(runtime, input);
  engine::Renderer renderer(runtime);
  RegisterGame();
  GameManager::StartAtLevel(level);
  content.InstallSceneSource();
  if (!runtime.Boot(content.project().firstScene)) {
    state.SkipWithError("the first scene does not boot");
    return;
  }
  bool ended = false;
  bool won = false;
  AutoplayOptions autoplay;
  autoplay.pilot = true;
  autoplay.levels = 1;
  autoplay.onLevelEnd = [&](const LevelReport& report) {
    ended = true;
    won = report.won;
  };
  StartAutoplay(autoplay);

  std::vector<double> samples;
  double drawCalls = 0.0;
  double drawn = 0.0;
  double written = 0.0;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrameLimit && !ended; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      runtime.Frame();
      window->SwapBuffers();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      const PlayerGroup* group = PlayerGroup::Instance();
      if (!group || (!group->MoveAble() && samples.empty())) continue;  // not running yet
      samples.push_back(ms);
      const engine::RenderStats& stats = renderer.stats();
      drawCalls += stats.drawCalls;
      drawn += stats.instancesDrawn;
      written += stats.instancesWritten;
    }
  }
  if (!won || samples.empty()) {
    state.SkipWithError("the pilot did not win the level");
    return;
  }
  const double median = Percentile(samples, 0.5);
  const auto frames = static_cast<double>(samples.size());
  state.counters["level"] = level + 1;
  state.counters["frames"] = frames;
  state.counters["p50_ms"] = median;
  state.counters["p99_ms"] = Percentile(samples, 0.99);
  state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
  state.counters["fps_median"] = median > 0.0 ? 1000.0 / median : 0.0;
  state.counters["draw_calls"] = drawCalls / frames;
  state.counters["drawn"] = drawn / frames;
  state.counters["written"] = written / frames;
}
BENCHMARK(BM_LevelWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
