#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_source.h"
#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_singleton.h"
#include "engine/setup/engine_setup.h"
#include "support/log_capture.h"

namespace engine::testing {

enum class Mood { Calm, Angry };

struct Stats {
  int hp = 10;
  float speed = 1.0f;
};

// A data asset kind for the tests.
struct Catalogue {
  std::vector<std::string> names;
  std::vector<Stats> stats;
};

// A component with a field of every kind, and a record of what its lifecycle saw.
struct Probe : Switchable {
  bool flag = false;
  int count = 0;
  uint64_t big = 0;
  float ratio = 1.0f;
  double precise = 0.0;
  std::string label;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  Color tint = Color::White();
  Color32 shade;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::vector<Stats> stats;
  Stats single;
  Ref<SceneObject> other;
  Ref<Probe> peer;
  std::vector<Ref<SceneObject>> targets;
  TemplatePtr spawn;
  PicturePtr picture;
  SpritePtr icon;
  std::shared_ptr<const Catalogue> catalogue;
  ActionEvent onPoke;

  int onCreatedCalls = 0;
  int enableCalls = 0;
  int pokes = 0;
  bool peerSetInOnCreated = false;
  int childCountInOnCreated = -1;

  void OnCreated() override {
    ++onCreatedCalls;
    peerSetInOnCreated = static_cast<bool>(peer);
    childCountInOnCreated = transform().childCount();
  }
  void OnEnabled() override { ++enableCalls; }
  void Poke() { ++pokes; }
};

struct Solo : SceneSingleton<Solo> {
  int value = 0;
};

inline void RegisterTestTypes(ComponentRegistry& registry) {
  registry.AddEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  registry.AddRecordType<Stats>("Stats").Field("hp", &Stats::hp).Field("speed", &Stats::speed);
  registry.AddDataType<Catalogue>("Catalogue")
      .Field("names", &Catalogue::names)
      .Field("stats", &Catalogue::stats);
  // The counters and the notes taken in Awake are not registered, so content that tries to set
  // them meets an unknown field. Poke is registered as a method, which lets an event call it as
  // "Probe.Poke".
  registry.AddComponentType<Probe>("Probe")
      .Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("big", &Probe::big)
      .Field("ratio", &Probe::ratio)
      .Field("precise", &Probe::precise)
      .Field("label", &Probe::label)
      .Field("size", &Probe::size)
      .Field("offset", &Probe::offset)
      .Field("tint", &Probe::tint)
      .Field("shade", &Probe::shade)
      .Field("mood", &Probe::mood)
      .Field("numbers", &Probe::numbers)
      .Field("stats", &Probe::stats)
      .Field("single", &Probe::single)
      .Field("other", &Probe::other)
      .Field("peer", &Probe::peer)
      .Field("targets", &Probe::targets)
      .Field("spawn", &Probe::spawn)
      .Field("picture", &Probe::picture)
      .Field("icon", &Probe::icon)
      .Field("catalogue", &Probe::catalogue)
      .Field("onPoke", &Probe::onPoke)
      .Method("Poke", &Probe::Poke);
  registry.AddComponentType<Solo>("Solo").Field("value", &Solo::value);
}

// Content held in memory, a registry with the engine's and the test types, and a runtime.
class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    RegisterEngineContentTypes(registry);
    RegisterTestTypes(registry);
    auto source = std::make_unique<MemorySource>();
    // Must be taken before the move, which leaves source empty. The store owns the object from
    // then on, so the pointer is good for as long as the store lives.
    files = source.get();
    store = std::make_unique<AssetStore>(std::move(source), registry);
    ProjectSettings project;
    project.layerNames[6] = "PixelCube";
    project.layerNames[8] = "Player";
    // Sets the layers directly, so tests can use PixelCube and Player without a project.json.
    store->SetProject(project);
  }
  // The error messages recorded so far, formatted.
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const ContentProblem& problem : store->problems()) {
      // Warnings are left out, so a test that expects them has to read problems() itself.
      if (!problem.warning) lines.push_back(problem.Format());
    }
    return lines;
  }

  // Members are destroyed in reverse order: the store goes first, while the registry, the runtime
  // and the log capture still exist.
  LogCapture log;
  Runtime runtime;
  ComponentRegistry registry;
  MemorySource* files = nullptr;
  std::unique_ptr<AssetStore> store;
};

}  // namespace engine::testing
