#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/input/input_dispatch.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_system.h"
#include "game/core/memory_save_store.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_content_fixture.h"
#include "game/level/game_manager.h"
#include "game/pilot/autoplay.h"
#include "game/runner/player_group.h"
#include "game/setup/game_setup.h"
#include "support/log_capture.h"

// A level made in code from the shipped templates, on the shipped first level scene, played
// headless on the fixed clock through the shipped screens, with or without the pilot, and
// reported by the level watch.
class PilotTest : public ShippedContentTest<> {
 protected:
  PilotTest() {
    store->InstallSceneSource();
    Fresh();
  }

  // A new runtime and player record for the next run of the same test.
  void Fresh() {
    ui.reset();
    input.reset();
    runtime.reset();
    saveStore = MemorySaveStore();
    runtime = std::make_unique<engine::Runtime>();
    engine::Services::SetSaveStore(&saveStore);
    ProxyManager::InitGlobalProxy();
    input = std::make_unique<engine::InputDispatch>(*runtime);
    ui = std::make_unique<engine::UiSystem>(*runtime, *input);
    engine::ApplyProjectSettings(store->project());
    engine::Random::InitState(7);
    reports.clear();
    recorded.clear();
  }

  ~PilotTest() override {
    ui.reset();
    input.reset();
    runtime.reset();
  }

  Placement Piece(PlacementType type, const std::string& name, glm::vec3 position) {
    Placement placement;
    placement.type = type;
    placement.position = position;
    engine::TemplatePtr piece = store->LoadTemplate(name);
    EXPECT_TRUE(piece) << name;
    switch (type) {
      case PlacementType::Wall:
        placement.wall = piece;
        break;
      case PlacementType::WallGroup:
        placement.wallGroup = piece;
        break;
      case PlacementType::PixelObject:
        placement.pixel = piece;
        break;
      case PlacementType::Roadblock:
        placement.roadblock = piece;
        break;
      case PlacementType::EndPoint:
        placement.EndPoint = piece;
        break;
      case PlacementType::RainbowWall:
        placement.RainbowWall = piece;
        break;
    }
    return placement;
  }
  Placement Gate(const std::string& name, float x, float z, int num, float ratio = 1.0f) {
    Placement placement = Piece(PlacementType::Wall, name, {x, 0.0f, z});
    placement.wallNum = num;
    placement.wallRatio = ratio;
    return placement;
  }

  // Builds the level of `pieces` in the shipped main scene, with its screens, and starts the
  // level watch (and the pilot with `pilot`).
  void Play(std::vector<Placement> pieces, bool pilot = true, std::optional<int> aim = {},
            std::optional<int> levels = 1) {
    auto levelsConfig = std::make_shared<ParkourLevelConfig>();
    levelsConfig->resources.push_back({"Level01", std::move(pieces)});
    ASSERT_TRUE(runtime->Boot("Main"));
    // The manager builds its first level in its Start, in the first frame.
    ASSERT_NE(GameManager::Instance(), nullptr);
    GameManager::Instance()->m_ParkourLevelConfig = levelsConfig;
    AutoplayOptions options;
    options.pilot = pilot;
    options.aim = aim;
    options.levels = levels;
    options.onLevelEnd = [this](const LevelReport& report) { reports.push_back(report); };
    options.onPilotEvent = [this](const engine::ScriptedPointerEvent& event) {
      recorded.push_back(event);
    };
    StartAutoplay(options);
  }

  // Runs frames until `done` holds or the level has ended; false when `limit` frames pass first.
  bool RunUntil(const std::function<bool()>& done, int limit = 60 * 90) {
    for (int frame = 0; frame < limit; ++frame) {
      runtime->Frame();
      if (done() || engine::Application::isQuitRequested()) return true;
    }
    return false;
  }
  // Runs until the group's reference point is past `z` (or the level ended).
  bool RunPast(float z) {
    return RunUntil([z] {
      PlayerGroup* group = PlayerGroup::Instance();
      return group && group->transform().position().z > z;
    });
  }
  PlayerGroup& Group() {
    PlayerGroup* group = PlayerGroup::Instance();
    EXPECT_NE(group, nullptr);
    return *group;
  }

  MemorySaveStore saveStore;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::InputDispatch> input;
  std::unique_ptr<engine::UiSystem> ui;
  std::vector<LevelReport> reports;
  std::vector<engine::ScriptedPointerEvent> recorded;
};
