// 100 world labels and icons in view of the runner camera in a 450 × 800 window: 50 gate texts
// and 50 sprites of three kinds. Run under a virtual X server, as ctest's window tests do:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_world_labels
// Counters: label_ms, the engine's CPU time per frame for the world's texts and sprites (layout,
// culling, sorting, building and sending their quads); label_draw_calls, the draw calls they
// add; labels_in_view.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/bench_window.h"
#include "engine/assets/picture.h"
#include "engine/assets/sprite.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace {

// Draws a filled circle on a 64 × 64 picture; pixels outside it get the default colour.
engine::SpritePtr Disc(const char* name, engine::Color32 color) {
  constexpr int n = 64;
  std::vector<engine::Color32> pixels;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Offsets from the picture's centre are doubled so they stay whole numbers: x = 0 gives -63
      // and x = 63 gives 63. Comparing with n * n then tests a radius of 32 pixels. A corner gives
      // 63² + 63² = 7938, above 4096, so it falls outside.
      const int dx = 2 * x + 1 - n;
      const int dy = 2 * y + 1 - n;
      pixels.push_back(dx * dx + dy * dy < n * n ? color : engine::Color32{});
    }
  }
  return std::make_shared<engine::Sprite>(
      name, std::make_shared<engine::Picture>(name, n, n, std::move(pixels)));
}

// What the timed loop moves each frame: the icons and the camera. The pointers belong to objects
// in the running scene, so they are valid only while it lives.
struct Labels {
  std::vector<engine::Transform*> moving;
  engine::Transform* camera = nullptr;
};

Labels BuildGates() {
  Labels labels;
  const engine::SpritePtr saws[] = {Disc("A", {250, 80, 40, 255}), Disc("B", {40, 200, 250, 255}),
                                    Disc("C", {240, 240, 240, 255})};
  const char* texts[] = {"+2", "\u22121 blade", "\u00d70.5 spin", "x10", "x3"};
  auto* floor = engine::CreateSceneObject("Floor");
  floor->transform().SetPosition({0, -0.5f, 100});
  floor->transform().SetLocalScale({44, 1, 240});
  floor->AddComponent<engine::MeshDrawer>();
  for (int i = 0; i < 50; ++i) {
    const glm::vec3 at{(i % 5) * 9.0f - 18.0f, 4.0f + (i / 5 % 2) * 6.0f, 20.0f + (i / 10) * 30.0f};
    auto* text = engine::CreateSceneObject("Label")->AddComponent<engine::TextRenderer>();
    text->transform().SetPosition(at);
    text->text = texts[i % 5];
    text->fontSize = 2.0f;
    auto* icon = engine::CreateSceneObject("Icon")->AddComponent<engine::SpriteRenderer>();
    icon->transform().SetPosition(at + glm::vec3(0, 2.5f, 0));
    icon->sprite = saws[i % 3];
    icon->size = {2.5f, 2.5f};
    icon->facing = i % 2 ? engine::QuadFacing::Camera : engine::QuadFacing::Transform;
    labels.moving.push_back(&icon->transform());
  }
  auto* light = engine::CreateSceneObject("Light");
  light->transform().SetEulerAngles({50, -30, 0});
  light->AddComponent<engine::Light>();
  auto* camera = engine::CreateSceneObject("Camera");
  camera->transform().SetPosition({0, 60, -100});
  camera->transform().SetEulerAngles({28, 0, 0});
  camera->AddComponent<engine::Camera>();
  labels.camera = &camera->transform();
  return labels;
}

enum Mode { kNothingMoves, kCameraAndIconsMove };

void BM_WorldLabels(benchmark::State& state) {
  auto window = OpenBenchWindow(state);
  if (!window) return;
  engine::Runtime runtime;
  engine::Application::SetScreenSize(window->drawableSize());
  engine::Renderer renderer(runtime);
  Labels labels = BuildGates();
  // Frames before the measurement, so that work done only in the first frames stays out of the
  // figures.
  for (int i = 0; i < 10; ++i) {
    runtime.Frame();
    window->SwapBuffers();
  }
  // Draw calls without the labels, for the difference.
  const std::vector<engine::TextRenderer*> texts = engine::TextRenderer::enabledRenderers();
  const std::vector<engine::SpriteRenderer*> icons = engine::SpriteRenderer::enabledRenderers();
  // The loops walk copies of the renderer lists, so switching renderers off and on cannot disturb
  // them.
  for (auto* t : texts) t->SetEnabled(false);
  for (auto* i : icons) i->SetEnabled(false);
  runtime.Frame();
  const int baseDrawCalls = renderer.stats().drawCalls;
  for (auto* t : texts) t->SetEnabled(true);
  for (auto* i : icons) i->SetEnabled(true);
  // Brings the labels back into a rendered frame before timing starts.
  runtime.Frame();

  const auto mode = static_cast<Mode>(state.range(0));
  double labelSeconds = 0.0;
  int64_t drawCalls = 0;
  int64_t inView = 0;
  float phase = 0.0f;
  for (auto _ : state) {
    if (mode == kCameraAndIconsMove) {
      phase += 0.05f;
      // The camera swings between z = -105 and z = -95, one full swing taking about 126 frames.
      labels.camera->SetPosition({0, 60, -100 + 5 * std::sin(phase)});
      // 57.3 turns radians into degrees, so the icons make one turn per camera swing.
      for (engine::Transform* icon : labels.moving) icon->SetEulerAngles({0, phase * 57.3f, 0});
    }
    runtime.Frame();
    window->SwapBuffers();
    const engine::RenderStats& stats = renderer.stats();
    labelSeconds += stats.labelSeconds;
    // The base count covers the rest of the scene, here the floor, and leaves what the labels add.
    // It was taken with the camera at its starting place.
    drawCalls += stats.drawCalls - baseDrawCalls;
    inView += stats.labelsDrawn;
  }
  const auto frames = static_cast<double>(state.iterations());
  // A rate counter is divided by the measured time, which is wall time here because of
  // UseRealTime, so waiting in SwapBuffers lowers the figure.
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["label_ms"] = labelSeconds * 1000.0 / frames;
  state.counters["label_draw_calls"] = static_cast<double>(drawCalls) / frames;
  state.counters["labels_in_view"] = static_cast<double>(inView) / frames;
}
BENCHMARK(BM_WorldLabels)
    ->ArgNames({"mode"})
    ->Arg(kNothingMoves)
    ->Arg(kCameraAndIconsMove)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
