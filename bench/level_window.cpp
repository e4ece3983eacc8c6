// The heaviest shipped level played in a 450 × 800 window with its trails, pacing off, from the
// game's first scene as the program boots it. A scripted finger presses "TAP TO RUN", then
// sweeps the group from side to side through the figures; every frame from the press to the win
// stop is timed (frame loop, drawing and the buffer swap) on the fixed 1/60 s game clock, so that
// two builds play the same run.
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_level_window
// Counters: p50_ms / p99_ms / max_ms per frame, fps_median from the median frame, and per frame
// the draw calls, mesh instances drawn and records written (cubes moved).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/bench_window.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/input/input_dispatch.h"
#include "engine/input/input_script.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_system.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_manager.h"
#include "game/setup/game_setup.h"

namespace {

constexpr int kHeaviestLevel = 11;  // Level12, the most cubes
constexpr int kPressFrame = 200;    // the shop is up by then
constexpr int kRunFrames = 1600;    // from the press to the win stop

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
  return samples[index];
}

// Press at "TAP TO RUN" and hold, sweeping about a third of the screen each way every few
// seconds.
engine::InputScript Sweeps() {
  engine::InputScript script;
  auto add = [&](int frame, engine::PointerPhase phase, float x) {
    engine::ScriptedPointerEvent e;
    e.frame = frame;
    e.event.phase = phase;
    e.event.position = {x, 370.0f};
    script.events.push_back(e);
  };
  add(kPressFrame, engine::PointerPhase::Down, 225.0f);
  for (int frame = kPressFrame + 2; frame < kPressFrame + kRunFrames; frame += 2) {
    add(frame, engine::PointerPhase::Move,
        225.0f + 60.0f * std::sin(static_cast<float>(frame - kPressFrame) / 60.0f * 1.2f));
  }
  return script;
}

void BM_LevelWindow(benchmark::State& state) {
  auto window = OpenBenchWindow(state);
  if (!window) return;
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
  input.Play(Sweeps());
  engine::UiSystem ui(runtime, input);
  engine::Renderer renderer(runtime);
  RegisterGame();
  ProxyManager::ResetForTests();
  GameManager::StartAtLevel(kHeaviestLevel);
  content.InstallSceneSource();
  if (!runtime.Boot(content.project().firstScene)) {
    state.SkipWithError("the first scene does not boot");
    return;
  }
  for (int frame = 1; frame < kPressFrame; ++frame) {
    runtime.Frame();
    window->SwapBuffers();
  }

  std::vector<double> samples;
  double drawCalls = 0.0;
  double drawn = 0.0;
  double written = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runtime.Frame();
    window->SwapBuffers();
    samples.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    const engine::RenderStats& stats = renderer.stats();
    drawCalls += stats.drawCalls;
    drawn += stats.instancesDrawn;
    written += stats.instancesWritten;
  }
  const double median = Percentile(samples, 0.5);
  const auto frames = static_cast<double>(samples.size());
  state.counters["p50_ms"] = median;
  state.counters["p99_ms"] = Percentile(samples, 0.99);
  state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
  state.counters["fps_median"] = median > 0.0 ? 1000.0 / median : 0.0;
  state.counters["draw_calls"] = drawCalls / frames;
  state.counters["drawn"] = drawn / frames;
  state.counters["written"] = written / frames;
}
BENCHMARK(BM_LevelWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRunFrames);

}  // namespace

BENCHMARK_MAIN();
