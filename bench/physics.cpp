// The physics world at the scale of a level: 20,000 static cubes in 64 x 64 x 3 figures along
// the track, one body of 20 trigger children sweeping through them at 100 units per second
// and 10 static triggers; measured through the engine's components and, in the same run,
// against a raw Bullet world built the fast way (16 x 16-cube static compounds, no refresh of
// static bounds).

#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace {

// Builds the same cube field, gates and sweeping body twice, as engine objects and as raw Bullet
// objects, from shared geometry helpers, so that both sides step through identical positions. A
// level's constructor does the setup and leaves everything registered; its Step then sends the
// sweeper back to the start when it has run off the end and advances one fixed step. The step
// benchmarks pass a level to one timing routine, which warms it up and gathers percentiles. The
// others time sphere queries, switching colliders off and on, and replacing whole objects, or
// compare heap readings taken around construction.
constexpr int kCubes = 20000;
constexpr int kFigureSide = 64;
constexpr int kFigureLayers = 3;
constexpr float kFigureGap = 16.0f;
constexpr float kFigurePitch = kFigureSide + kFigureGap;
constexpr float kSpeed = 100.0f;
constexpr float kStep = 0.02f;
constexpr int kSweepers = 20;
constexpr int kTriggers = 10;
// Cube faces lie on whole coordinates, and so do the side faces of the 2-unit boxes at multiples
// of 3. With this shift the middle column spans x from -0.75 to 1.25, and the boxes span y from
// 0.6 to 2.6, which cuts into all three layers.
const glm::vec3 kSweepStart(0.25f, 0.1f, 0.3f);

// Cube centres, in row order, figure after figure along +z.
std::vector<glm::vec3> CubeCentres(int count) {
  std::vector<glm::vec3> centres;
  centres.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The index is taken apart with the layer running fastest, then the column, then the row. A
    // figure holds 64 * 64 * 3 = 12,288 cubes, so i = 12,484 gives figure 1 and inFigure 196,
    // hence row 1, column 1, layer 1 and the centre (-30.5, 1.5, 81.5). With 20,000 cubes the
    // second figure stops partway, at 7,712.
    const int figure = i / (kFigureSide * kFigureSide * kFigureLayers);
    const int inFigure = i % (kFigureSide * kFigureSide * kFigureLayers);
    const int row = inFigure / (kFigureSide * kFigureLayers);
    const int column = (inFigure / kFigureLayers) % kFigureSide;
    const int layer = inFigure % kFigureLayers;
    centres.emplace_back(column - kFigureSide / 2 + 0.5f, layer + 0.5f,
                         figure * kFigurePitch + row + 0.5f);
  }
  return centres;
}

// The integer division counts the full figures and the 1 adds the partly filled one: 20,000 /
// 12,288 = 1, so the end is 2 * 80 = 160. At 2 units a step the sweeper needs about 80 steps for a
// lap.
float TrackEnd() {
  return (kCubes / (kFigureSide * kFigureSide * kFigureLayers) + 1) * kFigurePitch;
}

// Offsets of the sweeping body's children: 5 across, 4 deep, 3 units apart, 2 units wide.
std::vector<glm::vec3> SweeperOffsets() {
  std::vector<glm::vec3> offsets;
  for (int i = 0; i < kSweepers; ++i) {
    // Both i % 5 and i / 5 are integer results: i = 7 gives column 2 and row 1, so the offset (0,
    // 1.5, 3).
    offsets.emplace_back((i % 5 - 2) * 3.0f, 1.5f, (i / 5) * 3.0f);
  }
  return offsets;
}

// Gates stand 160 / 10 = 16 units apart, from z = 8 to z = 152, so one lap crosses all ten.
glm::vec3 TriggerCentre(int i) {
  return {0.0f, 2.0f, 8.0f + i * (TrackEnd() / kTriggers)};
}

// Takes the samples by value because nth_element reorders them, and callers ask for several
// percentiles of one vector. Partial ordering is enough to put the right value at the index. For
// 2,000 samples, 0.99 picks index 1,980; the min keeps a fraction of 1.0 inside the vector, and an
// empty vector gives 0.
double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
  return samples[index];
}

// glibc reports blocks served by mmap apart from those in its arenas, so the two are added; a
// large vector or pool would otherwise be missing from the difference between two readings.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The level through the engine: figure objects with cube children carrying BoxColliders.
struct EngineLevel {
  engine::Runtime runtime;
  std::vector<engine::SceneObject*> cubes;
  engine::SceneObject* body = nullptr;

  // With `solidBody` a solid body that meets the cubes' layer stands off the track, so that
  // the cubes are in Bullet too (otherwise only the grid holds them).
  explicit EngineLevel(bool solidBody = false, int cubeCount = kCubes) {
    std::vector<engine::SceneObject*> figures;
    const std::vector<glm::vec3> centres = CubeCentres(cubeCount);
    for (const glm::vec3& centre : centres) {
      const size_t figure = static_cast<size_t>(centre.z / kFigurePitch);
      while (figures.size() <= figure) {
        engine::SceneObject* object = engine::CreateSceneObject("Figure");
        object->transform().SetPosition({0, 0, static_cast<float>(figures.size()) * kFigurePitch});
        figures.push_back(object);
      }
      engine::SceneObject* cube = engine::CreateSceneObject("Cube", &figures[figure]->transform());
      cube->transform().SetPosition(centre);
      cube->SetLayer(6);
      cube->AddComponent<engine::BoxCollider>();
      cubes.push_back(cube);
    }
    // Off the cube grid, so that the children overlap cubes rather than touch them edge on.
    body = engine::CreateSceneObject("Sweeper");
    body->transform().SetPosition(kSweepStart);
    auto* rigidBody = body->AddComponent<engine::RigidBody>();
    rigidBody->SetUseGravity(false);
    rigidBody->SetVelocity({0, 0, kSpeed});
    for (const glm::vec3& offset : SweeperOffsets()) {
      engine::SceneObject* saw = engine::CreateSceneObject("Saw", &body->transform());
      saw->transform().SetLocalPosition(offset);
      auto* box = saw->AddComponent<engine::BoxCollider>();
      box->SetSize({2, 2, 2});
      box->SetIsTrigger(true);
    }
    for (int i = 0; i < kTriggers; ++i) {
      engine::SceneObject* gate = engine::CreateSceneObject("Gate");
      gate->transform().SetPosition(TriggerCentre(i));
      auto* box = gate->AddComponent<engine::BoxCollider>();
      box->SetSize({10, 4, 1});
      box->SetIsTrigger(true);
    }
    if (solidBody) {
      engine::SceneObject* parked = engine::CreateSceneObject("Parked");
      parked->transform().SetPosition({200, 0, 0});
      parked->AddComponent<engine::BoxCollider>();
      parked->AddComponent<engine::RigidBody>()->SetUseGravity(false);
    }
    engine::Physics::SyncTransforms();
  }

  void Step() {
    // Checked before the step, so the sweeper may overshoot the end by up to one step's travel.
    // Only the position is reset; the velocity set in the constructor carries the body into the
    // next lap.
    if (body->transform().position().z > TrackEnd()) body->transform().SetPosition(kSweepStart);
    engine::Physics::Simulate(kStep);
  }
};

// The same level in raw Bullet.
struct BulletLevel {
  // Member order matters: the world keeps pointers to the dispatcher, broadphase, solver and
  // configuration, so they are declared before it and destroyed after it. The three box shapes are
  // shared by all their users, and Bullet takes half extents, so gateBox matches the engine gate's
  // size of 10 x 4 x 1.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape cube{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape sweeperBox{btVector3(1, 1, 1)};
  btBoxShape gateBox{btVector3(5, 2, 0.5f)};
  std::vector<std::unique_ptr<btCompoundShape>> compounds;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btCompoundShape sweeperShape;
  std::unique_ptr<btRigidBody> sweeper;

  BulletLevel() {
    // By default Bullet recomputes the bounds of every object in each step. With this off it skips
    // inactive ones, which is why the static objects below are put to sleep.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    // 16 x 16-cube compounds (all three layers), keyed by their footprint.
    std::vector<std::pair<long, btCompoundShape*>> byCell;
    for (const glm::vec3& centre : CubeCentres(kCubes)) {
      // floor, not truncation, keeps the columns on either side of x = 0 apart: -15.5 goes to cell
      // -1 and 15.5 to cell 0. cellX runs from -2 to 1, so the factor 1000 keeps keys distinct;
      // the centre (-30.5, 1.5, 81.5) gives cells -2 and 5 and the key 4998. The level ends up
      // with 28 compounds, few enough for a linear search.
      const long cellX = static_cast<long>(std::floor(centre.x / 16.0f));
      const long cellZ = static_cast<long>(std::floor(centre.z / 16.0f));
      const long key = cellZ * 1000 + cellX;
      auto found =
          std::find_if(byCell.begin(), byCell.end(), [&](const auto& e) { return e.first == key; });
      if (found == byCell.end()) {
        compounds.push_back(std::make_unique<btCompoundShape>());
        // The raw pointer stays valid while compounds grows, since the vector moves the
        // unique_ptrs and not the shapes. The iterator is taken anew afterwards because
        // emplace_back may reallocate byCell.
        byCell.emplace_back(key, compounds.back().get());
        found = byCell.end() - 1;
      }
      btTransform local;
      local.setIdentity();
      // Children are placed in track coordinates, and the object that carries the compound keeps
      // its identity transform, so no compound needs an origin of its own.
      local.setOrigin(btVector3(centre.x, centre.y, centre.z));
      found->second->addChildShape(local, &cube);
    }
    for (auto& compound : compounds) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(compound.get());
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      // Leaving the static group out of the mask keeps static objects from pairing with one
      // another in the broadphase; they still pair with the sweeper.
      world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      object->setActivationState(ISLAND_SLEEPING);
      objects.push_back(std::move(object));
    }
    for (int i = 0; i < kTriggers; ++i) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(&gateBox);
      const glm::vec3 c = TriggerCentre(i);
      // The position must be set before the object is added: its bounds are computed on adding,
      // and a sleeping object's bounds are not refreshed in later steps.
      object->getWorldTransform().setOrigin(btVector3(c.x, c.y, c.z));
      // Without contact response Bullet still finds the contacts but applies no impulses, which
      // makes the gate behave as a trigger.
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      object->setActivationState(ISLAND_SLEEPING);
      objects.push_back(std::move(object));
    }
    for (const glm::vec3& offset : SweeperOffsets()) {
      btTransform local;
      local.setIdentity();
      local.setOrigin(btVector3(offset.x, offset.y, offset.z));
      sweeperShape.addChildShape(local, &sweeperBox);
    }
    btVector3 inertia;
    sweeperShape.calculateLocalInertia(1.0f, inertia);
    // No motion state is given, so the body's own world transform is the one pose to set and read,
    // here and in Step.
    sweeper = std::make_unique<btRigidBody>(1.0f, nullptr, &sweeperShape, inertia);
    sweeper->getWorldTransform().setOrigin(btVector3(kSweepStart.x, kSweepStart.y, kSweepStart.z));
    sweeper->setCollisionFlags(sweeper->getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Keeps the sweeper active whatever its motion, so its bounds are refreshed in each step
    // although the forced update is off.
    sweeper->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(sweeper.get());
    // Has to follow addRigidBody, which gives the body the world's gravity and would overwrite an
    // earlier zero.
    sweeper->setGravity(btVector3(0, 0, 0));
    sweeper->setLinearVelocity(btVector3(0, 0, kSpeed));
    // One step up front, so that first-time pairing and allocation also fall inside construction,
    // where the memory benchmark counts them.
    world.stepSimulation(kStep, 0);
  }

  // The objects and the sweeper are declared after the world and so are destroyed before it. The
  // world's destructor goes through the objects it still lists, so they have to be taken out
  // first.
  ~BulletLevel() {
    world.removeRigidBody(sweeper.get());
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }

  void Step() {
    btTransform& pose = sweeper->getWorldTransform();
    if (pose.getOrigin().z() > TrackEnd()) {
      pose.setOrigin(btVector3(kSweepStart.x, kSweepStart.y, kSweepStart.z));
      // Bullet keeps a second pose for interpolation; moving just the world pose would leave that
      // one at the far end of the track.
      sweeper->setInterpolationWorldTransform(pose);
    }
    // With 0 as the substep limit Bullet takes a single step of exactly kStep. The default would
    // advance in fixed steps of 1/60 s, which does not match the engine's 0.02 s.
    world.stepSimulation(kStep, 0);
  }
};

// Times every step; `pairs` counts what the step keeps (overlapping pairs or manifolds).
template <class Level, class Pairs>
void MeasureSteps(benchmark::State& state, Level& level, Pairs&& pairs) {
  // A hundred steps are more than one lap of about 80, so the sweeper has already met the whole
  // track before timing starts.
  for (int i = 0; i < 100; ++i) level.Step();  // past registration and warm-up
  std::vector<double> samples;
  double pairTotal = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    level.Step();
    samples.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    // Counted after the sample is taken, so walking the pairs or manifolds does not add to the
    // step time.
    pairTotal += static_cast<double>(pairs());
  }
  state.counters["p50_ms"] = Percentile(samples, 0.5);
  state.counters["p99_ms"] = Percentile(samples, 0.99);
  state.counters["pairs"] = pairTotal / static_cast<double>(samples.size());
}

void BM_EngineStep(benchmark::State& state) {
  EngineLevel level(state.range(0) != 0);
  engine::detail::PhysicsScene& scene = engine::detail::PhysicsScene::Current();
  MeasureSteps(state, level, [&] { return scene.stats().triggerPairs; });
  // Read once after the run, so this is the state after the last step, while the pairs counter is
  // a mean over the steps.
  state.counters["chunks_in_bullet"] = static_cast<double>(scene.stats().chunksInBullet);
}
// The fixed count gives both settings the same 2,000 steps, about 25 laps, so their percentiles
// rest on equally many samples.
BENCHMARK(BM_EngineStep)
    ->ArgName("cubes_in_bullet")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

void BM_BulletBaselineStep(benchmark::State& state) {
  BulletLevel level;
  MeasureSteps(state, level, [&] {
    int touching = 0;
    for (int i = 0; i < level.dispatcher.getNumManifolds(); ++i) {
      // Bullet may hold a manifold for boxes whose bounds overlap without touching, so only those
      // with at least one contact point are counted.
      touching += level.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
    }
    return touching;
  });
}
BENCHMARK(BM_BulletBaselineStep)->Unit(benchmark::kMillisecond)->Iterations(2000);

// range(0): radius; range(1): 0 for centres anywhere in the level, 1 for centres in track
// order (as a group's saws query the cubes they meet), 2 for one centre again and again.
void BM_OverlapSphere(benchmark::State& state) {
  EngineLevel level;
  const float radius = static_cast<float>(state.range(0));
  // A fixed seed gives the same query centres for each radius and order, so the results differ by
  // those two settings alone.
  std::mt19937 random(3);
  const std::vector<glm::vec3> centres = CubeCentres(kCubes);
  std::vector<glm::vec3> queries;
  std::uniform_int_distribution<size_t> pick(0, centres.size() - 1);
  std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
  for (int i = 0; i < 4096; ++i) {
    // A shift of up to half a unit on each axis spreads the centres over the whole volume of the
    // chosen cube.
    queries.push_back(centres[pick(random)] +
                      glm::vec3(jitter(random), jitter(random), jitter(random)));
  }
  if (state.range(1) == 1) {
    std::sort(queries.begin(), queries.end(),
              [](const glm::vec3& a, const glm::vec3& b) { return a.z < b.z; });
  }
  if (state.range(1) == 2) std::fill(queries.begin(), queries.end(), queries[0]);
  std::vector<engine::Collider*> found;
  size_t hits = 0;
  size_t next = 0;
  for (auto _ : state) {
    hits += engine::Physics::OverlapSphere(queries[next], radius, 64, found);
    // The mask wraps the index from 4095 to 0 without a division; it relies on the query count
    // being a power of two and has to change with it.
    next = (next + 1) & 4095;
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)
    ->ArgNames({"radius", "order"})
    ->ArgsProduct({{1, 5}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// Disables 1,000 cube colliders and lets the world take it up, then enables them again.
void BM_RemoveThenAddCubes(benchmark::State& state) {
  EngineLevel level(state.range(0) != 0);
  for (int i = 0; i < 10; ++i) level.Step();
  std::mt19937 random(5);
  std::vector<engine::BoxCollider*> chosen;
  std::vector<engine::SceneObject*> shuffled = level.cubes;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  for (int i = 0; i < 1000; ++i)
    chosen.push_back(shuffled[static_cast<size_t>(i)]->GetComponent<engine::BoxCollider>());
  std::vector<double> removes;
  std::vector<double> adds;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (engine::BoxCollider* box : chosen) box->SetEnabled(false);
    engine::Physics::SyncTransforms();
    removes.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    start = std::chrono::steady_clock::now();
    for (engine::BoxCollider* box : chosen) box->SetEnabled(true);
    engine::Physics::SyncTransforms();
    adds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  state.counters["remove_ms"] = Percentile(removes, 0.5);
  state.counters["add_ms"] = Percentile(adds, 0.5);
}
BENCHMARK(BM_RemoveThenAddCubes)
    ->ArgName("cubes_in_bullet")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The whole engine path: 1,000 cube objects destroyed at the end of a frame, then 1,000 new
// ones made with their colliders, each followed by the next step.
void BM_DestroyThenCreateCubeObjects(benchmark::State& state) {
  EngineLevel level(state.range(0) != 0);
  for (int i = 0; i < 10; ++i) level.Step();
  std::mt19937 random(9);
  std::vector<double> removes;
  std::vector<double> adds;
  engine::SceneObject* figure = engine::CreateSceneObject("NewFigure");
  for (auto _ : state) {
    std::shuffle(level.cubes.begin(), level.cubes.end(), random);
    std::vector<glm::vec3> places;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
      engine::SceneObject* cube = level.cubes.back();
      level.cubes.pop_back();
      places.push_back(cube->transform().position());
      engine::Destroy(cube);
    }
    level.runtime.world().FlushDestroyed();
    level.Step();
    removes.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    start = std::chrono::steady_clock::now();
    for (const glm::vec3& place : places) {
      engine::SceneObject* cube = engine::CreateSceneObject("Cube", &figure->transform());
      cube->transform().SetPosition(place);
      cube->SetLayer(6);
      cube->AddComponent<engine::BoxCollider>();
      level.cubes.push_back(cube);
    }
    level.Step();
    adds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  state.counters["remove_ms"] = Percentile(removes, 0.5);
  state.counters["add_ms"] = Percentile(adds, 0.5);
}
BENCHMARK(BM_DestroyThenCreateCubeObjects)
    ->ArgName("cubes_in_bullet")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// A component the cube template carries anyway (its renderer, its behaviour).
struct CubeSwitchable : engine::Switchable {};

// Heap growth on the physics side per static cube: 10,000 cube objects first, each with one
// other component as the cube template has, then their colliders, registered.
void BM_MemoryPerCube(benchmark::State& state) {
  for (auto _ : state) {
    engine::Runtime runtime;
    if (state.range(0)) {
      engine::SceneObject* parked = engine::CreateSceneObject("Parked");
      parked->transform().SetPosition({200, 0, 0});
      parked->AddComponent<engine::BoxCollider>();
      parked->AddComponent<engine::RigidBody>()->SetUseGravity(false);
    }
    engine::Physics::SyncTransforms();
    const std::vector<glm::vec3> centres = CubeCentres(10000);
    std::vector<engine::SceneObject*> cubes;
    engine::SceneObject* figure = engine::CreateSceneObject("Figure");
    for (const glm::vec3& centre : centres) {
      engine::SceneObject* cube = engine::CreateSceneObject("Cube", &figure->transform());
      cube->transform().SetPosition(centre);
      cube->AddComponent<CubeSwitchable>();
      cubes.push_back(cube);
    }
    const size_t objects = HeapInUse();
    for (engine::SceneObject* cube : cubes) cube->AddComponent<engine::BoxCollider>();
    const size_t components = HeapInUse();
    engine::Physics::SyncTransforms();
    const size_t registered = HeapInUse();
    state.counters["bytes_per_cube"] = static_cast<double>(registered - objects) / 10000.0;
    state.counters["of_which_components"] = static_cast<double>(components - objects) / 10000.0;
  }
}
BENCHMARK(BM_MemoryPerCube)
    ->ArgName("cubes_in_bullet")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_BulletBaselineMemoryPerCube(benchmark::State& state) {
  for (auto _ : state) {
    const size_t before = HeapInUse();
    {
      auto level = std::make_unique<BulletLevel>();
      // Measured while the level is alive. The level object, the gates and the sweeper are in the
      // figure too, spread over 20,000 cubes.
      state.counters["bytes_per_cube"] = static_cast<double>(HeapInUse() - before) / kCubes;
    }
  }
}
BENCHMARK(BM_BulletBaselineMemoryPerCube)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
