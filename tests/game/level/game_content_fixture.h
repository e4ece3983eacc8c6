#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_source.h"
#include "engine/runtime/runtime.h"
#include "engine/setup/engine_setup.h"
#include "game/setup/game_setup.h"
#include "support/log_capture.h"

// Game content held in memory: a registry with the engine's and the game's types, a store with
// the game's layers, and a runtime.
class GameContentTest : public ::testing::Test {
 protected:
  GameContentTest() {
    engine::RegisterEngineContentTypes(registry);
    RegisterGameContentTypes(registry);
    auto source = std::make_unique<engine::MemorySource>();
    // Taken before the move. The store owns the source from then on, so this pointer is good as
    // long as the store lives.
    files = source.get();
    store = std::make_unique<engine::AssetStore>(std::move(source), registry);
    engine::ProjectSettings project;
    project.layerNames[6] = "PixelCube";
    project.layerNames[8] = "Player";
    store->SetProject(project);
  }

  // The parts every level scene needs, as the template "LevelKit": the runner group on its
  // body (its runners from "KitRunner"), the camera that follows it and touch steering.
  void AddLevelKit() {
    files->Add("templates/KitRunner.json", R"({"layer": "Player", "components": [
        {"type": "Player", "Saw": {"ref": "Saw"}}, {"type": "BoxCollider", "size": [4, 7, 3]}],
      "children": [{"name": "Saw", "components": [{"type": "PlayerSaw"}]}]})");
    files->Add("templates/LevelKit.json", R"({"children": [
        {"name": "Group", "components": [
           {"type": "PlayerGroup", "PlayerTemplate": {"template": "KitRunner"}},
           {"type": "RigidBody", "useGravity": false, "constraints": 118}]},
        {"name": "Camera", "position": [0, 55, -107], "components": [
           {"type": "Camera"}, {"type": "CameraManager", "FollowTarget": {"ref": "Group"}}]},
        {"name": "Steering", "components": [{"type": "TouchEvents"}]}]})");
  }
  // A level scene of the kit and `objects` (JSON objects, comma-separated).
  static std::string LevelScene(const std::string& objects = "") {
    return R"({"objects": [{"instance": "LevelKit"})" + (objects.empty() ? "" : ", " + objects) +
           "]}";
  }

  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    for (const engine::ContentProblem& problem : store->problems()) {
      // The prefix separates problems that let the asset load from those that refuse it.
      lines.push_back((problem.warning ? "warning: " : "") + problem.Format());
    }
    return lines;
  }

  engine::LogCapture log;
  engine::Runtime runtime;
  engine::ComponentRegistry registry;
  engine::MemorySource* files = nullptr;
  std::unique_ptr<engine::AssetStore> store;
};

// The shipped content over `Base`: a registry with the engine's and the game's types and a
// store over content/ with its project read. The runtime is the fixture's own.
template <class Base = ::testing::Test>
class ShippedContentTest : public Base {
 protected:
  ShippedContentTest() {
    engine::RegisterEngineContentTypes(registry);
    RegisterGameContentTypes(registry);
    store = std::make_unique<engine::AssetStore>(SAWRUN_CONTENT_DIR, registry);
    EXPECT_TRUE(store->LoadProject());
  }

  engine::LogCapture log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::AssetStore> store;
};
