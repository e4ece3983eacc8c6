#include "game/level/game_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../core/memory_save_store.h"
#include "engine/assets/picture.h"
#include "engine/assets/template.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "game/catalogue/catalogue_access.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/change_saw_wall.h"
#include "game/runner/end_point.h"
#include "game/runner/pixel_object.h"
#include "game/runner/roadblock.h"
#include "game/runner/wall_group.h"
#include "game/runner/wall_kinds.h"

namespace {

// Keeps design events in the order they were sent, so a test can compare the whole list;
// progression events are dropped.
struct RecordingAnalytics : engine::Analytics {
  std::vector<std::string> events;
  void Initialize() override {}
  void DesignEvent(const std::string& id) override { events.push_back(id); }
  void ProgressionEvent(engine::ProgressionStatus, const std::string&,
                        const std::string&) override {}
};

// A fully opaque picture of width × height pixels: a figure of that many cubes.
std::vector<uint8_t> OpaquePng(int width, int height) {
  const engine::Color32 white(255, 255, 255, 255);
  return engine::EncodePng(
      engine::Picture("p", width, height,
                      std::vector<engine::Color32>(static_cast<size_t>(width * height), white)));
}

// Three level scenes, each with a marker object, the pieces of every placement kind, a saw
// catalogue of three models and a manager template; the player record in a store in memory.
class GameManagerTest : public GameContentTest {
 protected:
  GameManagerTest() {
    engine::Services::SetSaveStore(&saves);
    engine::Services::SetAnalytics(&analytics);
    ProxyManager::InitGlobalProxy();
    record = ProxyManager::GetProxy<PlayerDataProxy>();

    AddLevelKit();
    for (const char* name : {"LevelA", "LevelB", "LevelC"}) {
      files->Add(std::string("scenes/") + name + ".json",
                 LevelScene(std::string(R"({"name": "Scenery)") + name + R"("})"));
    }
    files->Add("scenes/Start.json", R"({"objects": [{"name": "StartScenery"}]})");
    files->Add("templates/Cube.json", R"({"layer": "PixelCube", "components": [
        {"type": "PixelCube"}, {"type": "MeshDrawer", "material": {"main": "_SColor", "colors": {"_SColor": "#FFFFFF"}}}]})");
    for (auto [name, w, h] : {std::tuple{"Hundred", 10, 10}, {"Fifty", 10, 5}, {"Eighty", 8, 10}}) {
      files->Add(std::string("pictures/") + name + ".png", OpaquePng(w, h));
      files->Add(
          std::string("templates/") + name + ".json",
          std::string(
              R"({"components": [{"type": "PixelObject", "layer": 1, "Map": {"picture": ")") +
              name + R"("}, "Cube": {"template": "Cube"}}]})");
    }
    files->Add("templates/Plate.json", R"({})");
    files->Add("templates/Blade.json", R"({})");
    files->Add("data/saws.json", R"({"type": "SawConfig", "resources": [
        {"Platform": {"template": "Plate"}, "BladeList": [{"template": "Blade"}]},
        {"Platform": {"template": "Plate"}, "BladeList": [{"template": "Blade"}]},
        {"Platform": {"template": "Plate"}, "BladeList": [{"template": "Blade"}]}]})");
    files->Add("templates/Gate.json", R"({"components": [{"type": "AddBladeNumWall", "num": 7}]})");
    files->Add("templates/SawGate.json", R"({"components": [{"type": "ChangeSawWall"}]})");
    files->Add("templates/Pair.json", R"({"components": [{"type": "WallGroup",
        "WallList": [{"ref": "Left"}]}], "children": [
        {"name": "Left", "position": [-5, 0, 0], "components": [{"type": "CutBladeNumWall", "num": 2}]}]})");
    files->Add("templates/Block.json",
               R"({"position": [0, 3, 0], "components": [{"type": "Roadblock"},
        {"type": "BoxCollider", "size": [4, 4, 4]}]})");
    files->Add("templates/Goal.json", R"({"components": [{"type": "EndPoint"}]})");
  }

  ~GameManagerTest() override {
    engine::Services::SetAnalytics(nullptr);
    engine::Services::SetSaveStore(nullptr);
  }

  // The level catalogue: `levels` is the JSON list of its levels.
  void SetLevels(const std::string& levels) {
    // The list is pasted in as it stands, so it has to be valid JSON. Call this before
    // StartManager, which loads the manager template that refers to it.
    files->Add("data/levels.json",
               R"({"type": "ParkourLevelConfig", "resources": )" + levels + "}");
    files->Add("templates/Manager.json",
               R"({"name": "GameManager", "components": [{"type": "GameManager",
        "m_ParkourLevelConfig": {"data": "levels"}, "m_SawConfig": {"data": "saws"}}]})");
  }
  void SetThreePlainLevels() {
    SetLevels(R"([{"SceneName": "LevelA"}, {"SceneName": "LevelB"}, {"SceneName": "LevelC"}])");
  }

  // The manager placed in a start scene, as the main scene holds it; it builds on the first frame.
  GameManager* StartManager() {
    store->InstallSceneSource();
    engine::SceneManager::Current().LoadNow("Start");
    engine::SceneObject* object = engine::Instantiate(store->LoadTemplate("Manager"));
    EXPECT_NE(object, nullptr) << ::testing::PrintToString(Problems());
    if (!object) return nullptr;
    runtime.Frame();
    return object->GetComponent<GameManager>();
  }

  std::vector<std::string> PieceNames(const GameManager& manager) const {
    std::vector<std::string> names;
    for (engine::Transform* child : manager.transform().children()) {
      if (!child->object().isDestroyRequested()) names.push_back(child->object().name());
    }
    return names;
  }

  MemorySaveStore saves;
  RecordingAnalytics analytics;
  PlayerDataProxy* record = nullptr;
};

TEST_F(GameManagerTest, TheLevelNumberPicksALevelOfTheCycle) {
  SetThreePlainLevels();
  GameManager* manager = StartManager();
  ASSERT_NE(manager, nullptr);
  struct Case {
    int32_t level;
    const char* scene;
  };
  for (const Case& c : {Case{0, "LevelA"}, Case{1, "LevelB"}, Case{2, "LevelC"}, Case{3, "LevelA"},
                        Case{5, "LevelC"}, Case{-1, "LevelC"}, Case{-3, "LevelA"}}) {
    SCOPED_TRACE(c.level);
    record->SetLevel(c.level);
    manager->LoadScene();
    runtime.Frame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), c.scene);
  }
  // The manager survives every switch; the start scene's own object does not.
  EXPECT_EQ(GameManager::Instance(), manager);
  std::vector<std::string> roots;
  for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().rootObjects())
    roots.push_back(root->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"LevelKit", "SceneryLevelA"}));
}

TEST_F(GameManagerTest, EveryPlacementKindIsBuiltAtItsPositionAsAChild) {
  SetLevels(R"([{"SceneName": "LevelA", "PlacementList": [
      {"type": "Wall", "position": [1, 0, 10], "wall": {"template": "Gate"}, "wallNum": 3, "wallRatio": 1.5},
      {"type": "Wall", "position": [-8, 0, 20], "wall": {"template": "Gate"}, "wallNum": 1,
       "wallMoveAble": true,
       "wallMoveTarget": [8, 0, 20], "wallMoveTime": 2},
      {"type": "WallGroup", "position": [0, 0, 30], "wallGroup": {"template": "Pair"}},
      {"type": "PixelObject", "position": [0, 0, 40], "pixel": {"template": "Fifty"}},
      {"type": "Roadblock", "position": [2, 0, 50], "roadblock": {"template": "Block"},
       "roadblockMoveAble": true, "roadblockMoveTarget": [-10, 0, 50], "roadblockMoveTime": 1},
      {"type": 9, "position": [0, 0, 55]},
      {"type": "EndPoint", "position": [0, 0, 60], "EndPoint": {"template": "Goal"}},
      {"type": "RainbowWall", "position": [0, 0, 70], "RainbowWall": {"template": "Eighty"}}]}])");
  GameManager* manager = StartManager();
  ASSERT_NE(manager, nullptr);
  engine::Transform& pieces = manager->transform();
  ASSERT_EQ(PieceNames(*manager),
            (std::vector<std::string>{"Gate", "Gate", "Pair", "Fifty", "Block", "Goal", "Eighty"}));

  const glm::vec3 expected[] = {{1, 0, 10}, {-8, 0, 20}, {0, 0, 30}, {0, 0, 40},
                                {2, 0, 50}, {0, 0, 60},  {0, 0, 70}};
  // The moving pieces have moved one frame along their way; the others stand where placed.
  for (int i : {0, 2, 3, 5, 6}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces.GetChild(i)->position(), expected[i]);
  }
  EXPECT_NEAR(pieces.GetChild(1)->position().z, 20.0f, 1e-4f);
  EXPECT_GT(pieces.GetChild(1)->position().x, -8.0f);
  EXPECT_LT(pieces.GetChild(4)->position().x, 2.0f);

  auto* gate = pieces.GetChild(0)->object().GetComponent<AddBladeNumWall>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->num, 3);
  EXPECT_EQ(gate->ratio, 1.5f);
  EXPECT_FALSE(gate->MoveAble);
  auto* moving = pieces.GetChild(1)->object().GetComponent<Wall>();
  EXPECT_TRUE(moving->MoveAble);
  EXPECT_EQ(moving->MoveTarget, glm::vec3(8, 0, 20));
  EXPECT_EQ(moving->MoveTime, 2.0f);
  // A group's gates keep their template's values.
  EXPECT_EQ(pieces.GetChild(2)->Find("Left")->object().GetComponent<Wall>()->num, 2);
  auto* roadblock = pieces.GetChild(4)->object().GetComponent<Roadblock>();
  EXPECT_TRUE(roadblock->MoveAble);
  EXPECT_EQ(roadblock->MoveTarget, glm::vec3(-10, 0, 50));
  ASSERT_NE(roadblock->GetComponent<engine::RigidBody>(), nullptr);
  EXPECT_TRUE(roadblock->GetComponent<engine::RigidBody>()->isKinematic());
  EXPECT_NE(pieces.GetChild(5)->object().GetComponent<EndPoint>(), nullptr);
  // The figures built their cubes while they were created.
  EXPECT_EQ(pieces.GetChild(3)->childCount(), 50);
  EXPECT_EQ(pieces.GetChild(6)->childCount(), 80);
}

TEST_F(GameManagerTest, ThePixelTotalCountsFiguresButNotRainbowWalls) {
  SetLevels(R"([{"SceneName": "LevelA", "PlacementList": [
      {"type": "PixelObject", "position": [0, 0, 10], "pixel": {"template": "Hundred"}},
      {"type": "RainbowWall", "position": [0, 0, 20], "RainbowWall": {"template": "Eighty"}},
      {"type": "PixelObject", "position": [0, 0, 30], "pixel": {"template": "Fifty"}}]},
      {"SceneName": "LevelB", "PlacementList": [
      {"type": "RainbowWall", "position": [0, 0, 20], "RainbowWall": {"template": "Eighty"}}]}])");
  GameManager* manager = StartManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->totalPixelCount, 150);
  EXPECT_EQ(Catalogues().LevelCubeCount(), 150);  // what the group's multiple is measured by
  // A rebuild starts the count afresh, and a level without figures has none.
  manager->LoadScene();
  EXPECT_EQ(manager->totalPixelCount, 150);
  record->AddLevel();
  manager->LoadScene();
  EXPECT_EQ(manager->totalPixelCount, 0);
  EXPECT_EQ(Catalogues().LevelCubeCount(), 0);
}

TEST_F(GameManagerTest, ARebuildReplacesThePiecesAtTheEndOfTheFrame) {
  SetLevels(R"([{"SceneName": "LevelA", "PlacementList": [
      {"type": "EndPoint", "position": [0, 0, 60], "EndPoint": {"template": "Goal"}}]},
      {"SceneName": "LevelB", "PlacementList": [
      {"type": "PixelObject", "position": [0, 0, 40], "pixel": {"template": "Fifty"}},
      {"type": "Wall", "position": [0, 0, 10], "wall": {"template": "Gate"}, "wallNum": 1}]}])");
  GameManager* manager = StartManager();
  ASSERT_NE(manager, nullptr);
  engine::Ref<engine::SceneObject> oldGoal(&manager->transform().GetChild(0)->object());
  record->AddLevel();
  manager->LoadScene();
  // Until the frame ends the old piece is still there, among the new ones.
  EXPECT_EQ(manager->transform().childCount(), 3);
  EXPECT_TRUE(oldGoal->isDestroyRequested());
  runtime.Frame();
  EXPECT_FALSE(oldGoal);
  EXPECT_EQ(PieceNames(*manager), (std::vector<std::string>{"Fifty", "Gate"}));
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "LevelB");
}

TEST_F(GameManagerTest, TheLevelStartEventGoesOutOnceHoweverOftenTheLevelIsRebuilt) {
  SetThreePlainLevels();
  record->SetLevel(4);
  GameManager* manager = StartManager();
  ASSERT_NE(manager, nullptr);
  for (int i = 0; i < 5; ++i) {
    record->AddLevel();
    manager->LoadScene();
    runtime.Frame();
  }
  // Five wins take the record from 4 to 9, but the event went out with the first build. It carries
  // the level number itself, 4, and not the index 1 it wraps to.
  EXPECT_EQ(analytics.events, std::vector<std::string>{"GameStartLevel:4"});
}

TEST_F(GameManagerTest, TheRecordIsSavedOnPauseAndQuitButNotOnResume) {
  SetThreePlainLevels();
  ASSERT_NE(StartManager(), nullptr);
  record->SetMoney(42.0);
  // SetMoney changes the record in memory and writes nothing to the store yet.
  ASSERT_EQ(saves.saves, 0);
  runtime.NotifyPause(true);
  EXPECT_EQ(saves.saves, 1);
  // Looks for the amount in the stored text, so the save is known to hold the current record and
  // not an older one.
  EXPECT_NE(saves.files["GLOBAL"]["PlayerData"].find("42"), std::string::npos);
  runtime.NotifyPause(false);
  EXPECT_EQ(saves.saves, 1);
  runtime.NotifyQuit();
  EXPECT_EQ(saves.saves, 2);
}

TEST_F(GameManagerTest, AManagerWithoutALevelCatalogueBuildsNothingAndSendsNoEvent) {
  files->Add("data/levels.json",
             R"({"type": "ParkourLevelConfig", "resources": [{"SceneName": "LevelA"}]})");
  // The level catalogue exists as a file but the manager does not name it; the missing reference
  // alone must stop the build.
  files->Add("templates/Manager.json",
             R"({"components": [{"type": "GameManager", "m_SawConfig": {"data": "saws"}}]})");
  GameManager* manager = StartManager();
  ASSERT_NE(manager, nullptr);
  // One more frame gives a scene switch requested in the first one the time to show.
  runtime.Frame();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Start");
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_EQ(manager->transform().childCount(), 0);
  // The saw catalogue was named and stays usable although no level was built.
  EXPECT_EQ(GameManager::SawConfig().resources.size(), 3u);
}

TEST_F(GameManagerTest, AChosenStartLevelIsPlayedAndMovedOnFromWithoutTouchingTheSavedLevel) {
  SetThreePlainLevels();
  record->SetLevel(0);
  // Has to come before StartManager, because the manager picks its level in the first frame.
  GameManager::StartAtLevel(2);
  GameManager* manager = StartManager();
  ASSERT_NE(manager, nullptr);
  runtime.Frame();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "LevelC");
  // The event reports the chosen level 2, while the record below still holds 0.
  EXPECT_EQ(analytics.events, std::vector<std::string>{"GameStartLevel:2"});
  EXPECT_EQ(record->Level(), 0);
  // A win moves on from the chosen level; a loss rebuilds it.
  record->AddLevel();
  manager->LoadScene();
  runtime.Frame();
  // A win from the chosen 2 leads to 3, which wraps to LevelA. Counted from the saved 0 it would
  // have led to LevelB.
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "LevelA");
  // Without AddLevel in between, the same level is built again, as after a loss.
  manager->LoadScene();
  runtime.Frame();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "LevelA");
}

// What the run's HUD is drawn from: the number of the level played, not the saved one, and the
// nearest finish of the level built, none once a level without a finish is built.
TEST_F(GameManagerTest, PlayIsToldTheLevelBeingPlayedAndItsNearestFinish) {
  SetLevels(R"([{"SceneName": "LevelA"}, {"SceneName": "LevelB", "PlacementList": [
      {"type": "EndPoint", "position": [0, 0, 60], "EndPoint": {"template": "Goal"}},
      {"type": "EndPoint", "position": [0, 0, 40], "EndPoint": {"template": "Goal"}}]}])");
  record->SetLevel(0);
  GameManager::StartAtLevel(3);
  GameManager* manager = StartManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(Catalogues().PlayingLevel(), 3);
  EXPECT_EQ(Catalogues().LevelFinishZ(), std::optional<float>(40.0f));
  record->AddLevel();
  manager->LoadScene();
  EXPECT_EQ(Catalogues().PlayingLevel(), 4);
  EXPECT_EQ(Catalogues().LevelFinishZ(), std::nullopt);
}

TEST_F(GameManagerTest, AStartLevelChosenInAnotherRuntimeEndsWithIt) {
  SetThreePlainLevels();
  record->SetLevel(1);
  {
    engine::Runtime other;
    GameManager::StartAtLevel(2);
  }
  ASSERT_NE(StartManager(), nullptr);
  runtime.Frame();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "LevelB");
}

TEST_F(GameManagerTest, AChosenStartLevelStopsAtTheLargestLevelNumberAsTheSavedLevelDoes) {
  SetThreePlainLevels();
  record->SetLevel(0);
  GameManager::StartAtLevel(std::numeric_limits<int32_t>::max());
  GameManager* manager = StartManager();
  ASSERT_NE(manager, nullptr);
  for (int win = 0; win < 2; ++win) {
    EXPECT_EQ(manager->LevelNumber(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(GameManager::PlayingLevel(), std::numeric_limits<int32_t>::max());
    record->AddLevel();
  }
  EXPECT_EQ(record->Level(), 2);
}

TEST_F(GameManagerTest, AManagerInASceneLoadedAgainLeavesTheFirstOneInCharge) {
  SetThreePlainLevels();
  GameManager* first = StartManager();
  ASSERT_NE(first, nullptr);
  const engine::Ref<engine::SceneObject> second(
      engine::Instantiate(store->LoadTemplate("Manager")));
  ASSERT_TRUE(second);
  runtime.Frame();
  runtime.Frame();
  EXPECT_EQ(GameManager::Instance(), first);
  EXPECT_EQ(analytics.events.size(), 1u);
  EXPECT_FALSE(second);
}

TEST_F(GameManagerTest, APlacedSawChangeNamingNoSawModelIsRefused) {
  struct Case {
    const char* gate;
    int wallNum;
    const char* problem;
  };
  const Case cases[] = {
      {"SawGate", 2, nullptr},
      {"SawGate", 3,
       "data/levels.json: /resources/0/PlacementList/0/wallNum: saw model 3 does not exist: "
       "data/saws.json has 3 models"},
      {"SawGate", -1,
       "data/levels.json: /resources/0/PlacementList/0/wallNum: saw model -1 does not exist: "
       "data/saws.json has 3 models"},
      // Any other gate's wallNum is a count, not a saw model.
      {"Gate", 9, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gate) + " " + std::to_string(c.wallNum));
    auto source = std::make_unique<engine::MemorySource>();
    for (const char* file :
         {"scenes/LevelA.json", "templates/LevelKit.json", "templates/KitRunner.json",
          "templates/Plate.json", "templates/Blade.json", "data/saws.json", "templates/Gate.json",
          "templates/SawGate.json"}) {
      std::vector<uint8_t> bytes;
      std::string error;
      ASSERT_TRUE(files->Read(file, bytes, error)) << error;
      source->Add(file, std::move(bytes));
    }
    source->Add("data/levels.json",
                std::string(R"({"type": "ParkourLevelConfig", "resources": [{"SceneName": "LevelA",
        "PlacementList": [{"type": "Wall", "wall": {"template": ")") +
                    c.gate + R"("}, "wallNum": )" + std::to_string(c.wallNum) + "}]}]}");
    engine::AssetStore fresh(std::move(source), registry);
    fresh.SetProject(store->project());
    EXPECT_EQ(fresh.LoadData("levels") != nullptr, c.problem == nullptr);
    if (c.problem) {
      ASSERT_EQ(fresh.problems().size(), 1u);
      EXPECT_EQ(fresh.problems().front().Format(), c.problem);
    }
  }
}

}  // namespace
