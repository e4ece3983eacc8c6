// Fast free bodies among static cubes: 200 saws (a solid sphere that bounces off the arena's
// walls and a trigger sphere that meets the cubes it flies through) at 300 units per second
// over 5,000 static cubes, with and without continuous collision.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace {

// Fills a walled square with cubes and fast saws, then times fixed simulation steps and counts the
// saws that got past the walls. Each saw is a body on one layer with a trigger child on another,
// and the layer rules set at the start of the arena's constructor decide that the body meets walls
// while the child meets cubes. The benchmark builds the arena with continuous collision on or off,
// warms it up, samples each step and reads the escapes once at the end.
constexpr int kSaws = 200;
constexpr int kCubeSide = 50;  // 50 x 50 x 2 cubes
constexpr int kCubeLayers = 2;
constexpr float kArena = 40.0f;  // half size inside the walls
// At 0.02 s a step this is 6 units of travel, while a wall is 1 unit thick and a saw 1 unit
// across, so a body tested only at its end positions can pass a wall between two steps.
constexpr float kSpeed = 300.0f;
constexpr float kStep = 0.02f;
constexpr int kWallLayer = 9;
constexpr int kSawLayer = 10;
constexpr int kBladeLayer = 11;
constexpr int kCubeLayer = 6;

// Works on its own copy, as nth_element changes the order and the caller needs the samples twice.
// With 3,000 samples, 0.99 picks index 2,970.
double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
  return samples[index];
}

struct Arena {
  engine::Runtime runtime;
  std::vector<engine::RigidBody*> saws;

  explicit Arena(bool continuous) {
    // Saw bodies bounce off walls only; their blades meet the cubes only.
    for (int layer = 0; layer < 32; ++layer) {
      engine::Physics::SetLayerCollision(kSawLayer, layer, layer == kWallLayer);
      engine::Physics::SetLayerCollision(kBladeLayer, layer, layer == kCubeLayer);
    }
    const engine::PhysicsMaterial bouncy{0.0f, 1.0f};
    const float middle = kArena + 0.5f;
    const float length = 2.0f * kArena + 2.0f;
    const glm::vec3 walls[][2] = {{{middle, 1, 0}, {1, 4, length}},
                                  {{-middle, 1, 0}, {1, 4, length}},
                                  {{0, 1, middle}, {length, 4, 1}},
                                  {{0, 1, -middle}, {length, 4, 1}}};
    for (const auto& wall : walls) {
      engine::SceneObject* object = engine::CreateSceneObject("Wall");
      object->SetLayer(kWallLayer);
      object->transform().SetPosition(wall[0]);
      auto* box = object->AddComponent<engine::BoxCollider>();
      box->SetSize(wall[1]);
      box->SetMaterial(bouncy);
    }
    engine::SceneObject* figure = engine::CreateSceneObject("Figure");
    for (int x = 0; x < kCubeSide; ++x) {
      for (int z = 0; z < kCubeSide; ++z) {
        for (int y = 0; y < kCubeLayers; ++y) {
          engine::SceneObject* cube = engine::CreateSceneObject("Cube", &figure->transform());
          cube->SetLayer(kCubeLayer);
          cube->transform().SetPosition(
              {x - kCubeSide / 2 + 0.5f, y + 0.5f, z - kCubeSide / 2 + 0.5f});
          cube->AddComponent<engine::BoxCollider>();
        }
      }
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-kArena + 2.0f, kArena - 2.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    for (int i = 0; i < kSaws; ++i) {
      engine::SceneObject* saw = engine::CreateSceneObject("Saw");
      saw->SetLayer(kSawLayer);
      saw->transform().SetPosition({place(random), 1.0f, place(random)});
      auto* sphere = saw->AddComponent<engine::SphereCollider>();
      sphere->SetRadius(0.5f);
      sphere->SetMaterial(bouncy);
      engine::SceneObject* blade = engine::CreateSceneObject("Blade", &saw->transform());
      blade->SetLayer(kBladeLayer);
      blade->transform().SetLocalPosition({0, 0, 0});
      auto* trigger = blade->AddComponent<engine::SphereCollider>();
      trigger->SetRadius(1.2f);
      trigger->SetIsTrigger(true);
      auto* body = saw->AddComponent<engine::RigidBody>();
      body->SetUseGravity(false);
      body->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotationX |
                           engine::kFreezeRotationZ);
      body->SetContinuousCollision(continuous);
      const float heading = turn(random);
      body->SetVelocity(kSpeed * glm::vec3(std::cos(heading), 0.0f, std::sin(heading)));
      saws.push_back(body);
    }
    engine::Physics::SyncTransforms();
  }

  // Saws outside the walls (possible only without continuous collision).
  int Escaped() const {
    int escaped = 0;
    for (const engine::RigidBody* saw : saws) {
      const glm::vec3 p = saw->position();
      escaped += std::abs(p.x) > kArena || std::abs(p.z) > kArena ? 1 : 0;
    }
    return escaped;
  }
};

void BM_FastSawsStep(benchmark::State& state) {
  Arena arena(state.range(0) != 0);
  // Fifty steps are one simulated second, in which a saw covers 300 units, several times the
  // arena's width. Saws lost here count as escaped too.
  for (int i = 0; i < 50; ++i) engine::Physics::Simulate(kStep);
  engine::detail::PhysicsScene& scene = engine::detail::PhysicsScene::Current();
  std::vector<double> samples;
  double pairs = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::Physics::Simulate(kStep);
    samples.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    pairs += static_cast<double>(scene.stats().triggerPairs);
  }
  state.counters["p50_ms"] = Percentile(samples, 0.5);
  state.counters["p99_ms"] = Percentile(samples, 0.99);
  state.counters["trigger_pairs"] = pairs / static_cast<double>(samples.size());
  // Taken once after the last step. Nothing puts an escaped saw back, and one far outside meets no
  // cubes, so a high count also lowers trigger_pairs and can make the steps look cheaper.
  state.counters["escaped"] = arena.Escaped();
}
// The fixed count makes both modes simulate the same 60 seconds, without which their escape counts
// could not be compared.
BENCHMARK(BM_FastSawsStep)
    ->ArgName("continuous")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
