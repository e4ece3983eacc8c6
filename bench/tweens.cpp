#include <benchmark/benchmark.h>

#include <vector>

#include "engine/motion/tween.h"
#include "engine/motion/tween_service.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr int kTweens = 1000;

// A third each of endless moves, full-turn spins and float tweens through a getter and
// setter, all running; one iteration is one frame of the frame loop.
struct TweenScene {
  engine::Runtime runtime;
  // The float tweens keep references to these elements, so the vector must not grow after
  // construction. With 1000 tweens it has 334 slots, and the last float tween, i = 998, uses slot
  // 332.
  std::vector<float> values = std::vector<float>(kTweens / 3 + 1, 0.0f);

  explicit TweenScene(int tweens) {
    for (int i = 0; i < tweens; ++i) {
      engine::SceneObject* object = engine::CreateSceneObject("tweened");
      engine::Transform& transform = object->transform();
      transform.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
      switch (i % 3) {
        case 0:
          engine::Tweens::Move(transform, {static_cast<float>(i), 5.0f, 2.0f}, 1.5f)
              .SetLoops(-1, engine::LoopType::Yoyo);
          break;
        case 1:
          engine::Tweens::Rotate(transform, {0.0f, 360.0f, 0.0f}, 0.8f,
                                 engine::RotateMode::FullTurn)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1);
          break;
        default: {
          float& value = values[static_cast<size_t>(i / 3)];
          engine::Tweens::To(
              object, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 2.0f)
              .SetLoops(-1, engine::LoopType::Yoyo);
          break;
        }
      }
    }
    runtime.Frame();
  }
};

void BM_FrameWithRunningTweens(benchmark::State& state) {
  TweenScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.runtime.Frame();
  }
  benchmark::DoNotOptimize(scene.values.data());
  state.counters["tweens"] =
      static_cast<double>(scene.runtime.Module<engine::TweenService>().activeCount());
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(0)->Arg(kTweens);

}  // namespace

BENCHMARK_MAIN();
