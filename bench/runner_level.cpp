// The heaviest shipped level (the one with the most cubes) played headless by the autoplay
// pilot, from the main scene to the win stop, as `sawrun --headless --autoplay --level N
// --levels 1` plays it. Every frame is timed (game logic and physics; nothing is drawn), and so
// are the engine's physics steps within it; the physics of every frame is recorded: where each
// body and moving piece stood, which cubes went, how many steps ran. After the run, in the same
// process, a raw Bullet world of the same colliders (cubes in 16 x 16-cube static compounds, no
// refresh of static bounds, the group as one body with its saws as trigger bodies of their own)
// replays those frames step for step, so that the engine's physics can be set against it.
//   build/release/bench/bench_runner_level [--benchmark_repetitions=3]
// Counters: content_ms (content load and the main scene's boot), build_ms (the longest frame
// before the run starts: the level build), p50_ms / p99_ms / max_ms per whole frame of the run,
// physics_p50_ms / physics_p99_ms of the engine's physics steps in each frame, raw_p50_ms /
// raw_p99_ms / raw_max_ms of the replay's frames, physics_vs_raw (physics_p50_ms over
// raw_p50_ms: physics against physics, as the whole frame runs the game besides), x_realtime
// (game seconds of the run over the wall time of its frames), money_labels_max (the most money
// label rewrites in one frame), static_objects_in_bullet (Bullet objects of static colliders at
// the end), cubes_total and finds. hud:0 hides the HUD when the run starts, to show its cost;
// hud:1 keeps it open, as in play.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bench/heaviest_level.h"
#include "bench/no_saves.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/base/log.h"
#include "engine/input/input_dispatch.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_system.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_manager.h"
#include "game/pilot/autoplay.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/player_group.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_parkour.h"
#include "game/setup/game_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kContentDir = SAWRUN_CONTENT_DIR;
constexpr float kStep = 0.02f;
constexpr int kFrameLimit = 60 * 300;  // a level that has not ended in five game minutes never will
constexpr float kChunkSide = 16.0f;    // cubes per compound edge

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
  return samples[index];
}

// Counts the physics steps of each frame: every step is preceded by the OnPhysicsStep phase.
struct StepCounter : engine::Switchable {
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

// One collider as Bullet would hold it: a shape in world units and a world pose.
struct Shape {
  enum Kind { Box, Sphere, Capsule } kind = Box;
  glm::vec3 extents{0.5f};  // box: half sizes; sphere: radius in x; capsule: radius, half height
  int axis = 1;
  int layer = 0;
  bool trigger = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

Shape ShapeOf(const engine::Collider& collider) {
  const engine::Transform& t = collider.transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  Shape shape;
  shape.layer = collider.object().layer();
  shape.trigger = collider.isTrigger();
  shape.rotation = t.rotation();
  shape.position = t.position() + shape.rotation * (collider.center() * scale);
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    shape.extents = 0.5f * box->size() * scale;
  } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    shape.kind = Shape::Sphere;
    shape.extents.x = sphere->radius() * std::max({scale.x, scale.y, scale.z});
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    shape.kind = Shape::Capsule;
    shape.axis = capsule->direction();
    shape.extents.x = capsule->radius() * std::max(scale.x, scale.z);
    shape.extents.y = 0.5f * capsule->height() * scale.y;
  }
  return shape;
}

bool IsLive(const engine::Collider* collider) {
  return collider && collider->isActiveAndEnabled();
}

// What the physics world held at the end of one frame, for the steps of the next.
struct FrameShot {
  int steps = 0;                    // the steps this frame ran
  std::vector<uint32_t> cubesGone;  // cubes whose colliders went off during the frame
  std::vector<Shape> pieces;        // every other static collider, as indexed at the start
  std::vector<Shape> group;         // the group body's colliders, in world space
  glm::vec3 groupPosition{0.0f};
  glm::quat groupRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 groupVelocity{0.0f};
};

// Reads the level's colliders once the level is built, then what changed after every frame.
class Recorder {
 public:
  void Index(const PlayerGroup& group) {
    m_group = engine::Ref<const PlayerGroup>(&group);
    // The level scene holds the stage; the game manager, which outlives it, holds the pieces.
    std::vector<engine::SceneObject*> roots = engine::SceneManager::GetActiveScene().rootObjects();
    roots.push_back(&GameManager::Instance()->object());
    std::vector<engine::Collider*> colliders;
    for (engine::SceneObject* root : roots) {
      root->GetComponentsInSubtree<engine::Collider>(colliders);
      for (engine::Collider* collider : colliders) {
        if (!IsLive(collider) || collider->attachedRigidBody() == group.rd.Get()) continue;
        (collider->GetComponent<PixelCube>() ? m_cubes : m_pieces)
            .emplace_back(engine::Ref<engine::Collider>(collider));
        (collider->GetComponent<PixelCube>() ? cubeShapes : pieceShapes)
            .push_back(ShapeOf(*collider));
      }
    }
    m_cubeLive.assign(m_cubes.size(), true);
  }

  void Record(int steps) {
    FrameShot& shot = frames.emplace_back();
    shot.steps = steps;
    for (size_t i = 0; i < m_cubes.size(); ++i) {
      if (m_cubeLive[i] && !IsLive(m_cubes[i].Get())) {
        m_cubeLive[i] = false;
        shot.cubesGone.push_back(static_cast<uint32_t>(i));
      }
    }
    for (size_t i = 0; i < m_pieces.size(); ++i) {
      const engine::Collider* piece = m_pieces[i].Get();
      shot.pieces.push_back(IsLive(piece) ? ShapeOf(*piece) : pieceShapes[i]);
    }
    const PlayerGroup* group = m_group.Get();
    const engine::RigidBody* body = group ? group->rd.Get() : nullptr;
    if (!body) return;
    shot.groupPosition = body->position();
    shot.groupRotation = body->rotation();
    shot.groupVelocity = body->velocity();
    // The transforms show the interpolated pose; the colliders ride on the body's own.
    const engine::Transform& shown = body->transform();
    const glm::quat toBody = shot.groupRotation * glm::inverse(shown.rotation());
    std::vector<engine::Collider*> colliders;
    body->object().GetComponentsInSubtree<engine::Collider>(colliders);
    for (engine::Collider* collider : colliders) {
      if (!IsLive(collider) || collider->attachedRigidBody() != body) continue;
      Shape shape = ShapeOf(*collider);
      shape.position = shot.groupPosition + toBody * (shape.position - shown.position());
      shape.rotation = toBody * shape.rotation;
      shot.group.push_back(shape);
    }
  }

  std::vector<Shape> cubeShapes;
  std::vector<Shape> pieceShapes;
  std::vector<FrameShot> frames;

 private:
  engine::Ref<const PlayerGroup> m_group;
  std::vector<engine::Ref<engine::Collider>> m_cubes;
  std::vector<bool> m_cubeLive;
  std::vector<engine::Ref<engine::Collider>> m_pieces;
};

btVector3 Bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

btTransform Bt(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), Bt(position));
}

std::unique_ptr<btCollisionShape> MakeShape(const Shape& shape) {
  switch (shape.kind) {
    case Shape::Sphere:
      return std::make_unique<btSphereShape>(shape.extents.x);
    case Shape::Capsule: {
      const float height = std::max(0.0f, 2.0f * (shape.extents.y - shape.extents.x));
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.extents.x, height);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.extents.x, height);
      return std::make_unique<btCapsuleShape>(shape.extents.x, height);
    }
    case Shape::Box:
      break;
  }
  return std::make_unique<btBoxShape>(Bt(shape.extents));
}

// Pairs only what the project's layer table lets meet, and never two static objects.
struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (first->isStaticOrKinematicObject() && second->isStaticOrKinematicObject()) return false;
    return engine::Physics::GetLayerCollision(first->getUserIndex(), second->getUserIndex());
  }
};

// The level's colliders in a raw Bullet world built the fast way.
class RawLevel {
 public:
  explicit RawLevel(const Recorder& recorded) {
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&m_filter);
    BuildChunks(recorded.cubeShapes);
    for (const Shape& piece : recorded.pieceShapes) {
      m_shapes.push_back(MakeShape(piece));
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(m_shapes.back().get());
      object->setWorldTransform(Bt(piece.position, piece.rotation));
      AddStatic(*object, piece);
      m_pieces.push_back(std::move(object));
    }
    m_pieceShots = recorded.pieceShapes;
  }

  ~RawLevel() {
    ClearGroup();
    for (auto& chunk : m_chunks) world.removeCollisionObject(chunk.object.get());
    for (auto& piece : m_pieces) world.removeCollisionObject(piece.get());
  }

  // Takes up what the frame before left, then runs this frame's steps.
  void Frame(const FrameShot& shot) {
    RemoveCubes(shot.cubesGone);
    for (size_t i = 0; i < shot.pieces.size(); ++i) {
      const Shape& now = shot.pieces[i];
      Shape& was = m_pieceShots[i];
      if (now.position == was.position && now.rotation == was.rotation) continue;
      was = now;
      m_pieces[i]->setWorldTransform(Bt(now.position, now.rotation));
      world.updateSingleAabb(m_pieces[i].get());
    }
    PlaceGroup(shot);
    for (int i = 0; i < shot.steps; ++i) world.stepSimulation(kStep, 0);
  }

 private:
  struct Chunk {
    std::unique_ptr<btCompoundShape> shape = std::make_unique<btCompoundShape>();
    std::unique_ptr<btCollisionObject> object;
    std::vector<uint32_t> cubes;  // in the compound's child order
  };
  struct Trigger {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
  };

  void AddStatic(btCollisionObject& object, const Shape& shape) {
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (shape.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setUserIndex(shape.layer);
    world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    object.setActivationState(ISLAND_SLEEPING);
  }

  void BuildChunks(const std::vector<Shape>& cubes) {
    if (cubes.empty()) return;
    const glm::vec3 size = 2.0f * cubes.front().extents;
    m_cubeBox = std::make_unique<btBoxShape>(Bt(cubes.front().extents));
    std::map<std::pair<long, long>, size_t> byCell;
    m_cubeChunk.resize(cubes.size());
    for (uint32_t i = 0; i < cubes.size(); ++i) {
      const Shape& cube = cubes[i];
      const std::pair<long, long> cell{
          std::lround(std::floor(cube.position.x / size.x / kChunkSide)),
          std::lround(std::floor(cube.position.z / size.z / kChunkSide))};
      auto [found, added] = byCell.try_emplace(cell, m_chunks.size());
      if (added) m_chunks.emplace_back();
      Chunk& chunk = m_chunks[found->second];
      chunk.shape->addChildShape(Bt(cube.position, cube.rotation), m_cubeBox.get());
      chunk.cubes.push_back(i);
      m_cubeChunk[i] = static_cast<uint32_t>(found->second);
    }
    for (Chunk& chunk : m_chunks) {
      chunk.object = std::make_unique<btCollisionObject>();
      chunk.object->setCollisionShape(chunk.shape.get());
      AddStatic(*chunk.object, cubes[chunk.cubes.front()]);
    }
  }

  // A knocked-off cube leaves its compound; the compound's bounds stay as they were.
  void RemoveCubes(const std::vector<uint32_t>& gone) {
    for (const uint32_t cube : gone) {
      Chunk& chunk = m_chunks[m_cubeChunk[cube]];
      const auto at = std::find(chunk.cubes.begin(), chunk.cubes.end(), cube);
      const int index = static_cast<int>(at - chunk.cubes.begin());
      chunk.shape->removeChildShapeByIndex(index);
      *at = chunk.cubes.back();  // Bullet moves the last child into the gap
      chunk.cubes.pop_back();
    }
  }

  // The group's solid colliders as one compound body, its triggers as bodies of their own;
  // built again when the roster changes the set of colliders.
  void PlaceGroup(const FrameShot& shot) {
    if (shot.group.size() != m_groupShapes.size()) BuildGroup(shot);
    const btTransform pose = Bt(shot.groupPosition, shot.groupRotation);
    if (m_body) {
      m_body->setWorldTransform(pose);
      m_body->setInterpolationWorldTransform(pose);
      m_body->setLinearVelocity(Bt(shot.groupVelocity));
    }
    size_t trigger = 0;
    for (const Shape& shape : shot.group) {
      if (!shape.trigger) continue;
      btRigidBody& body = *m_triggers[trigger++].body;
      body.setWorldTransform(Bt(shape.position, shape.rotation));
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.setLinearVelocity(Bt(shot.groupVelocity));
    }
  }

  void BuildGroup(const FrameShot& shot) {
    ClearGroup();
    m_groupShapes.clear();
    m_groupCompound = std::make_unique<btCompoundShape>();
    const btTransform toBody = Bt(shot.groupPosition, shot.groupRotation).inverse();
    int groupLayer = 0;
    for (const Shape& shape : shot.group) {
      m_groupShapes.push_back(MakeShape(shape));
      if (shape.trigger) {
        Trigger& trigger = m_triggers.emplace_back();
        trigger.body = MakeBody(*m_groupShapes.back(), shape.layer, true);
      } else {
        m_groupCompound->addChildShape(toBody * Bt(shape.position, shape.rotation),
                                       m_groupShapes.back().get());
        groupLayer = shape.layer;
      }
    }
    if (m_groupCompound->getNumChildShapes() > 0) {
      m_body = MakeBody(*m_groupCompound, groupLayer, false);
    }
  }

  std::unique_ptr<btRigidBody> MakeBody(btCollisionShape& shape, int layer, bool trigger) {
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(1.0f, inertia);
    auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &shape, inertia);
    if (trigger) {
      body->setCollisionFlags(body->getCollisionFlags() |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    body->setUserIndex(layer);
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    body->setGravity(btVector3(0, 0, 0));
    body->setAngularFactor(0.0f);
    return body;
  }

  void ClearGroup() {
    if (m_body) world.removeRigidBody(m_body.get());
    for (Trigger& trigger : m_triggers) world.removeRigidBody(trigger.body.get());
    m_body.reset();
    m_triggers.clear();
  }

  btDefaultCollisionConfiguration m_configuration;
  btCollisionDispatcher m_dispatcher{&m_configuration};
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  LayerFilter m_filter;

 public:
  btDiscreteDynamicsWorld world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};

 private:
  std::unique_ptr<btBoxShape> m_cubeBox;
  std::vector<Chunk> m_chunks;
  std::vector<uint32_t> m_cubeChunk;
  std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
  std::vector<std::unique_ptr<btCollisionObject>> m_pieces;
  std::vector<Shape> m_pieceShots;
  std::vector<std::unique_ptr<btCollisionShape>> m_groupShapes;
  std::unique_ptr<btCompoundShape> m_groupCompound;
  std::unique_ptr<btRigidBody> m_body;
  std::vector<Trigger> m_triggers;
};

// A headless game booted into the main scene, which builds level `level` (the saved one when
// none is given), as `sawrun --headless` starts it.
struct Game {
  NoSaves saves;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::AssetStore> content;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::InputDispatch> input;
  std::unique_ptr<engine::UiSystem> ui;

  // Wall time inside the engine's physics steps since it was last cleared.
  double physicsMs = 0.0;
  Clock::time_point stepStart;

  explicit Game(std::optional<int> level) {
    engine::Log::SetStderrEnabled(false);
    runtime = std::make_unique<engine::Runtime>();  // first: the services live in it
    // Calls of a phase run in the order added: the physics scene, made between these two marks,
    // steps between them.
    runtime->AddToPhase(engine::Runtime::Phase::PhysicsStep, [this] { stepStart = Clock::now(); });
    engine::detail::PhysicsScene::Current();
    runtime->AddToPhase(engine::Runtime::Phase::PhysicsStep,
                        [this] { physicsMs += Milliseconds(Clock::now() - stepStart); });
    engine::Services::SetSaveStore(&saves);
    engine::RegisterEngineContentTypes(registry);
    RegisterGameContentTypes(registry);
    content = std::make_unique<engine::AssetStore>(kContentDir, registry);
    content->LoadProject();
    engine::ApplyProjectSettings(content->project());
    engine::Application::SetScreenSize({450, 800});
    engine::Random::InitState(1);
    input = std::make_unique<engine::InputDispatch>(*runtime);
    ui = std::make_unique<engine::UiSystem>(*runtime, *input);
    RegisterGame();
    GameManager::StartAtLevel(level);
    content->InstallSceneSource();
    if (!runtime->Boot("Main") || !GameManager::Instance()) std::abort();
  }
  ~Game() {
    ui.reset();
    input.reset();
    runtime.reset();  // its services and player record go with it; `saves` outlives it
  }
};

int MoneyRefreshes() {
  const auto& screens = UIManager::UIList();
  const auto found = screens.find(UIDict::UIParkour);
  if (found == screens.end()) return 0;
  const auto* hud = dynamic_cast<const UIParkour*>(found->second.Get());
  return hud ? hud->moneyRefreshes() : 0;
}

void BM_HeaviestLevelPlayed(benchmark::State& state) {
  const bool hudOpen = state.range(0) != 0;
  static const int level = HeaviestLevel(kContentDir);
  for (auto _ : state) {
    const Clock::time_point loadStart = Clock::now();
    Game game(level);
    const double contentMs = Milliseconds(Clock::now() - loadStart);
    engine::Runtime& runtime = *game.runtime;

    bool ended = false;
    LevelReport report;
    AutoplayOptions autoplay;
    autoplay.pilot = true;
    autoplay.levels = 1;
    autoplay.onLevelEnd = [&](const LevelReport& r) {
      report = r;
      ended = true;
    };
    StartAutoplay(autoplay);
    StepCounter* counter = engine::CreateSceneObject("StepCounter")->AddComponent<StepCounter>();
    engine::SurviveSceneLoads(&counter->object());

    Recorder recorder;
    std::vector<double> before;  // frames before the run starts
    std::vector<double> play;
    std::vector<double> playPhysics;  // the engine's physics steps of each frame of `play`
    int labelsMax = 0;
    bool running = false;
    for (int frame = 0; frame < kFrameLimit && !ended; ++frame) {
      counter->steps = 0;
      game.physicsMs = 0.0;
      const int labels = MoneyRefreshes();
      const Clock::time_point start = Clock::now();
      runtime.Frame();
      const double ms = Milliseconds(Clock::now() - start);
      PlayerGroup* group = PlayerGroup::Instance();
      if (!running && group && group->MoveAble()) {
        running = true;
        recorder.Index(*group);
        if (!hudOpen) UIManager::HideUI(UIDict::UIParkour);
        labelsMax = 0;
        continue;  // the frame that starts the run is its set-up, not play
      }
      (running ? play : before).push_back(ms);
      if (!running) continue;
      playPhysics.push_back(game.physicsMs);
      labelsMax = std::max(labelsMax, MoneyRefreshes() - labels);
      recorder.Record(counter->steps);
    }
    if (!ended || !report.won) {
      state.SkipWithError("the pilot did not win the level");
      return;
    }

    RawLevel raw(recorder);
    std::vector<double> rawFrames;
    for (const FrameShot& shot : recorder.frames) {
      const Clock::time_point start = Clock::now();
      raw.Frame(shot);
      rawFrames.push_back(Milliseconds(Clock::now() - start));
    }

    double playMs = 0.0;
    for (const double ms : play) playMs += ms;
    const double rawP50 = Percentile(rawFrames, 0.5);
    state.counters["level"] = level + 1;
    state.counters["content_ms"] = contentMs;
    state.counters["build_ms"] =
        before.empty() ? 0.0 : *std::max_element(before.begin(), before.end());
    state.counters["frames"] = static_cast<double>(play.size());
    state.counters["p50_ms"] = Percentile(play, 0.5);
    state.counters["p99_ms"] = Percentile(play, 0.99);
    state.counters["max_ms"] = play.empty() ? 0.0 : *std::max_element(play.begin(), play.end());
    state.counters["raw_p50_ms"] = rawP50;
    state.counters["raw_p99_ms"] = Percentile(rawFrames, 0.99);
    state.counters["raw_max_ms"] = *std::max_element(rawFrames.begin(), rawFrames.end());
    const double physicsP50 = Percentile(playPhysics, 0.5);
    state.counters["physics_p50_ms"] = physicsP50;
    state.counters["physics_p99_ms"] = Percentile(playPhysics, 0.99);
    state.counters["physics_vs_raw"] = rawP50 > 0.0 ? physicsP50 / rawP50 : 0.0;
    state.counters["x_realtime"] = playMs > 0.0 ? report.gameSeconds * 1000.0 / playMs : 0.0;
    state.counters["money_labels_max"] = labelsMax;
    const engine::detail::PhysicsScene::Stats physics =
        engine::detail::PhysicsScene::Current().stats();
    state.counters["static_objects_in_bullet"] =
        static_cast<double>(physics.singles + physics.chunksInBullet);
    state.counters["cubes_total"] = report.cubesTotal;
    state.counters["finds"] = report.cubes;
  }
}
BENCHMARK(BM_HeaviestLevelPlayed)
    ->ArgName("hud")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
