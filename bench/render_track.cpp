// Drawing a runner-game track of 20,000 cubes in a 450 × 800 window. Run under a virtual X
// server with llvmpipe, as ctest's window tests do:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_render_track
// Counters: fps (whole frames: frame loop, drawing, buffer swap), draw_calls per frame, and
// the engine's own CPU time per frame to gather changed instances and upload them
// (gather_upload_ms) and to cull and upload the visible lists (cull_ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/bench_window.h"
#include "engine/render/camera.h"
#include "engine/render/instance_store.h"
#include "engine/render/light.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_history.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr int kFigureWidth = 25;
constexpr int kFigureDepth = 20;  // 40 figures of 25 × 20 cubes: 20,000
constexpr float kCube = 0.3f;

struct Track {
  std::vector<engine::Transform*> cubes;
  engine::Transform* camera = nullptr;
};

// Pixel-art beds lying along a straight track, a floor, a light and a camera behind and
// above the runners looking down the track.
Track BuildTrack(int figures = 40) {
  Track track;
  auto* floor = engine::CreateSceneObject("Floor");
  floor->transform().SetPosition({0, -0.6f, 250});
  floor->transform().SetLocalScale({10, 1, 520});
  floor->AddComponent<engine::MeshDrawer>()->material.SetColor({0.85f, 0.85f, 0.9f, 1});
  for (int f = 0; f < figures; ++f) {
    auto* figure = engine::CreateSceneObject("Figure");
    figure->transform().SetPosition({0, 0, 15.0f + f * 12.0f});
    for (int z = 0; z < kFigureDepth; ++z) {
      for (int x = 0; x < kFigureWidth; ++x) {
        auto* cube = engine::CreateSceneObject("PixelCube", &figure->transform());
        cube->transform().SetLocalPosition({(x - kFigureWidth / 2) * kCube, 0, z * kCube});
        cube->transform().SetLocalScale(glm::vec3(kCube * 0.95f));
        auto* r = cube->AddComponent<engine::MeshDrawer>();
        r->material.SetColor({0.2f + 0.8f * ((x * 7 + z * 3 + f) % 5) / 4.0f, 0.4f + 0.1f * (z % 3),
                              1.0f - 0.7f * ((x + f) % 4) / 3.0f, 1.0f});
        track.cubes.push_back(&cube->transform());
      }
    }
  }
  auto* light = engine::CreateSceneObject("Light");
  light->transform().SetEulerAngles({50, -30, 0});
  light->AddComponent<engine::Light>();
  auto* camera = engine::CreateSceneObject("Camera");
  camera->transform().SetPosition({0, 10, -8});
  camera->transform().SetEulerAngles({40, 0, 0});
  camera->AddComponent<engine::Camera>();
  track.camera = &camera->transform();
  return track;
}

enum Mode { kNothingMoves, kCameraFollows, kThousandCubesMove };

void BM_RenderTrack(benchmark::State& state) {
  auto window = OpenBenchWindow(state);
  if (!window) return;
  engine::Runtime runtime;
  engine::Application::SetScreenSize(window->drawableSize());
  engine::Renderer renderer(runtime);
  Track track = BuildTrack(static_cast<int>(state.range(1)));
  for (int i = 0; i < 10; ++i) {
    runtime.Frame();
    window->SwapBuffers();
  }
  const auto mode = static_cast<Mode>(state.range(0));
  double engineSeconds = 0.0;
  double gatherSeconds = 0.0;
  double cullSeconds = 0.0;
  int64_t drawCalls = 0;
  int64_t drawn = 0;
  int64_t written = 0;
  size_t next = 0;
  for (auto _ : state) {
    if (mode == kThousandCubesMove) {
      for (int i = 0; i < 1000; ++i) {
        engine::Transform* cube = track.cubes[next];
        next = (next + 7919) % track.cubes.size();
        glm::vec3 p = cube->localPosition();
        p.y = p.y > 0.0f ? 0.0f : 0.05f;
        cube->SetLocalPosition(p);
      }
    }
    if (mode != kNothingMoves) track.camera->Translate({0, 0, 0.1f});
    runtime.Frame();
    window->SwapBuffers();
    const engine::RenderStats& stats = renderer.stats();
    engineSeconds += stats.gatherSeconds + stats.uploadSeconds;
    gatherSeconds += stats.gatherSeconds;
    cullSeconds += stats.cullSeconds;
    drawCalls += stats.drawCalls;
    drawn += stats.instancesDrawn;
    written += stats.instancesWritten;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
  state.counters["instances_drawn"] = static_cast<double>(drawn) / frames;
  state.counters["instances_written"] = static_cast<double>(written) / frames;
  state.counters["gather_upload_ms"] = engineSeconds * 1000.0 / frames;
  state.counters["gather_ms"] = gatherSeconds * 1000.0 / frames;
  state.counters["cull_ms"] = cullSeconds * 1000.0 / frames;
}
// Figures of 500 cubes: 40 make the 20,000 of a level; 4 show that draw calls do not follow the
// cube count.
BENCHMARK(BM_RenderTrack)
    ->ArgNames({"mode", "figures"})
    ->Args({kNothingMoves, 40})
    ->Args({kCameraFollows, 40})
    ->Args({kThousandCubesMove, 40})
    ->Args({kCameraFollows, 4})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The CPU side alone, without a window: one Sync of the instance store over 20,000 cubes.
void BM_InstanceSync(benchmark::State& state) {
  engine::Runtime runtime;
  Track track = BuildTrack();
  engine::InstanceStore store;
  store.Sync();
  const int moving = static_cast<int>(state.range(0));
  size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < moving; ++i) {
      engine::Transform* cube = track.cubes[next];
      next = (next + 7919) % track.cubes.size();
      glm::vec3 p = cube->localPosition();
      p.y = p.y > 0.0f ? 0.0f : 0.05f;
      cube->SetLocalPosition(p);
    }
    const auto start = std::chrono::steady_clock::now();
    engine::InstanceSyncStats stats = store.Sync();
    benchmark::DoNotOptimize(stats);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
// 20,000 cubes with trails that rest: the trail history's frame.
void BM_RestingTrails(benchmark::State& state) {
  engine::Runtime runtime;
  Track track = BuildTrack();
  for (engine::Transform* cube : track.cubes) cube->object().AddComponent<engine::TrailRenderer>();
  engine::TrailHistory history;
  double now = 0.0;
  history.Step(now);
  for (auto _ : state) {
    now += 1.0 / 60.0;
    history.Step(now);
    benchmark::DoNotOptimize(history.active().size());
  }
}
BENCHMARK(BM_RestingTrails)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_InstanceSync)
    ->ArgName("moving")
    ->Arg(0)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
