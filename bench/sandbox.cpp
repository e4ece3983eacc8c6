// The saw sandbox with 200 (and, headless, 800) free saws of five blades among the 5,573 cubes of
// demo01, booted from its start scene as the program does. Each round starts the sandbox afresh,
// puts out the saws (not timed) and times its frames while the saws shred the figures.
//   build/release/bench/bench_sandbox --benchmark_filter=Headless
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_sandbox
//     --benchmark_filter=Window        (one line; taskset pins it to two cores)
// Counters: p50_ms / p99_ms / max_ms per frame (headless: logic and physics; in the window: the
// whole frame with drawing and the buffer swap), fps_median from the window's median frame, and
// cubes, the cubes still standing on average over the timed frames; in the window also
// render_cpu_ms (the renderer's own gather, upload and cull) and draw_calls per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/bench_window.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/input/input_dispatch.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_system.h"
#include "game/core/proxy_manager.h"
#include "game/runner/pixel_cube.h"
#include "game/sandbox/saw_manager.h"
#include "game/setup/game_setup.h"

namespace {

constexpr int kRoundFrames = 120;  // two seconds of game time: the figures are gone by then

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
  return samples[index];
}

// Cubes still standing: a knocked-off cube's collider goes off at once.
int CountCubes(const engine::Transform& root) {
  const auto* collider = root.object().GetComponent<engine::Collider>();
  int count = root.object().GetComponent<PixelCube>() && collider && collider->enabled() ? 1 : 0;
  for (const engine::Transform* child : root.children()) count += CountCubes(*child);
  return count;
}

struct Content {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::AssetStore> store;

  Content() {
    engine::RegisterEngineContentTypes(registry);
    RegisterGameContentTypes(registry);
    store = std::make_unique<engine::AssetStore>(SAWRUN_CONTENT_DIR, registry);
    store->LoadProject();
    store->InstallSceneSource();
  }
};

// One fresh sandbox with its saws out, drawn into `window` when one is given.
struct Round {
  engine::Runtime runtime;
  engine::InputDispatch input{runtime};
  engine::UiSystem ui{runtime, input};
  std::unique_ptr<engine::Renderer> renderer;
  engine::Window* window;
  const engine::Transform* figures = nullptr;

  Round(const Content& content, engine::Window* target, int saws, uint32_t seed) : window(target) {
    engine::ApplyProjectSettings(content.store->project());
    engine::Application::SetScreenSize(window ? window->drawableSize() : glm::ivec2(450, 800));
    if (window) renderer = std::make_unique<engine::Renderer>(runtime);
    ProxyManager::InitGlobalProxy();
    engine::Random::InitState(seed);
    runtime.Boot("PinBallStart");
    Frame();
    Frame();
    for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().rootObjects()) {
      if (root->name() == "Figures") figures = &root->transform();
      if (auto* spawner = root->GetComponent<SawManager>()) {
        for (int i = 0; i < saws; ++i) spawner->OnAddSawNum();
        spawner->OnAddBladeNum(3);  // five blades each, as after three presses
      }
    }
  }

  void Frame() {
    runtime.Frame();
    if (window) window->SwapBuffers();
  }
  int Cubes() const { return figures ? CountCubes(*figures) : 0; }
};

void RunRounds(benchmark::State& state, engine::Window* window) {
  Content content;
  std::vector<double> samples;
  double cubes = 0.0;
  double engineMs = 0.0;
  double drawCalls = 0.0;
  std::unique_ptr<Round> round;
  int frame = kRoundFrames;
  uint32_t seed = 1;
  for (auto _ : state) {
    if (frame == kRoundFrames) {
      state.PauseTiming();
      round.reset();
      round = std::make_unique<Round>(content, window, static_cast<int>(state.range(0)), seed++);
      frame = 0;
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    round->Frame();
    samples.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    ++frame;
    state.PauseTiming();
    cubes += round->Cubes();
    if (round->renderer) {
      const engine::RenderStats& stats = round->renderer->stats();
      engineMs += (stats.gatherSeconds + stats.uploadSeconds + stats.cullSeconds) * 1000.0;
      drawCalls += stats.drawCalls;
    }
    state.ResumeTiming();
  }
  const double median = Percentile(samples, 0.5);
  state.counters["p50_ms"] = median;
  state.counters["p99_ms"] = Percentile(samples, 0.99);
  state.counters["max_ms"] =
      samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
  state.counters["cubes"] = cubes / static_cast<double>(samples.size());
  if (window) {
    const auto frames = static_cast<double>(samples.size());
    state.counters["fps_median"] = median > 0.0 ? 1000.0 / median : 0.0;
    state.counters["render_cpu_ms"] = engineMs / frames;
    state.counters["draw_calls"] = drawCalls / frames;
  }
}

void BM_SandboxHeadless(benchmark::State& state) {
  RunRounds(state, nullptr);
}
BENCHMARK(BM_SandboxHeadless)
    ->ArgName("saws")
    ->Arg(200)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10 * kRoundFrames);

void BM_SandboxWindow(benchmark::State& state) {
  auto window = OpenBenchWindow(state);
  if (!window) return;
  RunRounds(state, window.get());
}
BENCHMARK(BM_SandboxWindow)
    ->ArgName("saws")
    ->Arg(0)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5 * kRoundFrames);

}  // namespace

BENCHMARK_MAIN();
