// Content: building a pixel-art figure from the shipped cube template, the memory one cube
// takes, and loading and checking everything shipped.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_check.h"
#include "engine/assets/project_settings.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/setup/engine_setup.h"
#include "game/runner/pixel_object.h"
#include "game/setup/game_setup.h"

// Every heap byte the program holds, as the allocator hands it out (usable size). The
// replacement operators pair malloc with free on purpose.
static std::atomic<int64_t> g_heapBytes{0};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  g_heapBytes += static_cast<int64_t>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  g_heapBytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  operator delete(p);
}
#pragma GCC diagnostic pop

namespace {

// The shipped content folder, found from this file's place in the source tree.
const std::filesystem::path kContentDir =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

constexpr int kSide = 64;
constexpr int kLayer = 3;
constexpr int kCubes = kSide * kSide * kLayer;

// The shipped content, with the runtime its figures are built in.
struct Content {
  Content() {
    engine::Log::SetStderrEnabled(false);
    engine::RegisterEngineContentTypes(registry);
    RegisterGameContentTypes(registry);
    store = std::make_unique<engine::AssetStore>(kContentDir, registry);
    store->LoadProject();
    engine::ApplyProjectSettings(store->project());
    cube = store->LoadTemplate("PixelCube");
    std::vector<engine::Color32> pixels;
    for (int i = 0; i < kSide * kSide; ++i) {
      pixels.push_back({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), 200, 255});
    }
    picture = std::make_shared<engine::Picture>("Opaque64", kSide, kSide, std::move(pixels));
  }
  ~Content() { engine::Log::SetStderrEnabled(true); }

  // A figure object with its PixelObject set up but not yet enabled.
  engine::SceneObject* NewFigure() {
    engine::SceneObject* figure = engine::CreateSceneObject("Figure");
    figure->SetActive(false);
    auto* pixelObject = figure->AddComponent<PixelObject>();
    pixelObject->Map = picture;
    pixelObject->Cube = cube;
    pixelObject->CubeSize = glm::vec3(0.25f);
    pixelObject->layer = kLayer;
    return figure;
  }

  engine::Runtime runtime;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::AssetStore> store;
  engine::TemplatePtr cube;
  engine::PicturePtr picture;
};

// Enabling the figure builds all its cubes: objects, components, materials, trails, colliders.
void BM_InstantiateFigure64x64Layer3(benchmark::State& state) {
  Content content;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject* figure = content.NewFigure();
    state.ResumeTiming();
    figure->SetActive(true);
    benchmark::DoNotOptimize(figure->transform().childCount());
    state.PauseTiming();
    if (figure->transform().childCount() != kCubes) state.SkipWithError("wrong cube count");
    engine::Destroy(figure);
    engine::World::Current().FlushDestroyed();
    state.ResumeTiming();
  }
  state.counters["cubes"] = kCubes;
  state.counters["time_per_cube"] = benchmark::Counter(
      static_cast<double>(kCubes) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_InstantiateFigure64x64Layer3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same figure, then the physics world taking up its 12,288 static colliders.
void BM_InstantiateFigureAndRegisterColliders(benchmark::State& state) {
  Content content;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject* figure = content.NewFigure();
    state.ResumeTiming();
    figure->SetActive(true);
    engine::Physics::SyncTransforms();
    state.PauseTiming();
    engine::Destroy(figure);
    engine::World::Current().FlushDestroyed();
    engine::Physics::SyncTransforms();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateFigureAndRegisterColliders)->Unit(benchmark::kMillisecond)->UseRealTime();

// Heap held per cube once built, and once the physics world has taken the colliders up.
void BM_MemoryPerCube(benchmark::State& state) {
  Content content;
  double built = 0.0;
  double registered = 0.0;
  for (auto _ : state) {
    engine::SceneObject* figure = content.NewFigure();
    const int64_t before = g_heapBytes.load();
    figure->SetActive(true);
    const int64_t afterBuild = g_heapBytes.load();
    engine::Physics::SyncTransforms();
    const int64_t afterPhysics = g_heapBytes.load();
    built = static_cast<double>(afterBuild - before) / kCubes;
    registered = static_cast<double>(afterPhysics - before) / kCubes;
    state.PauseTiming();
    engine::Destroy(figure);
    engine::World::Current().FlushDestroyed();
    engine::Physics::SyncTransforms();
    state.ResumeTiming();
  }
  state.counters["bytes_per_cube_built"] = built;
  state.counters["bytes_per_cube_with_physics"] = registered;
}
BENCHMARK(BM_MemoryPerCube)->Unit(benchmark::kMillisecond)->Iterations(3);

// One shipped cube, for the cost of a single Instantiate.
void BM_InstantiateOneCube(benchmark::State& state) {
  Content content;
  engine::SceneObject* parent = engine::CreateSceneObject("Parent");
  int64_t made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Instantiate(*content.cube, &parent->transform()));
    if (++made % 4096 == 0) {
      state.PauseTiming();
      engine::Destroy(parent);
      engine::World::Current().FlushDestroyed();
      parent = engine::CreateSceneObject("Parent");
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateOneCube)->Unit(benchmark::kMicrosecond);

// Loading and checking every shipped scene, template, data asset, picture and sprite.
void BM_LoadAndCheckShippedContent(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime runtime;
  engine::ComponentRegistry registry;
  engine::RegisterEngineContentTypes(registry);
  RegisterGameContentTypes(registry);
  int files = 0;
  for (auto _ : state) {
    engine::AssetStore store(kContentDir, registry);
    const engine::ContentReport report = engine::CheckContent(store);
    if (!report.ok()) state.SkipWithError("the shipped content has problems");
    files = report.scenes + report.templates + report.pictures + report.sprites + report.dataAssets;
  }
  state.counters["assets"] = files;
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_LoadAndCheckShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
