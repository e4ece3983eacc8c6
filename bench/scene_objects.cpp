// Object churn and the frame cost of idle objects.
#include <benchmark/benchmark.h>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace {

struct Idle : engine::Component {};
struct IdleSwitchable : engine::Switchable {};
struct Mover : engine::Switchable {
  float x = 0.0f;
  void Update() override { x += 1.0f; }
};

void BM_CreateAndDestroyObjectsWithThreeComponents(benchmark::State& state) {
  engine::Runtime runtime;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      engine::SceneObject* object = engine::CreateSceneObject("cube");
      object->AddComponent<Idle>();
      object->AddComponent<IdleSwitchable>();
      object->AddComponent<Mover>();
      engine::Destroy(object);
    }
    runtime.Frame();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateAndDestroyObjectsWithThreeComponents)->Arg(20000)->Unit(benchmark::kMillisecond);

// 100 updating components beside 0, 20,000 or 200,000 idle objects: the frame should cost
// the same, since idle objects take part in no phase.
void BM_FrameWithIdleObjects(benchmark::State& state) {
  engine::Runtime runtime;
  for (int i = 0; i < 100; ++i) engine::CreateSceneObject("mover")->AddComponent<Mover>();
  engine::SceneObject* parent = engine::CreateSceneObject("figure");
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine::SceneObject* cube = engine::CreateSceneObject("cube", &parent->transform());
    cube->AddComponent<Idle>();
    cube->AddComponent<IdleSwitchable>();
  }
  runtime.Frame();
  for (auto _ : state) runtime.Frame();
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(0)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
