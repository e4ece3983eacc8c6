#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/picture.h"
#include "game/level/game_content_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Content that loads but cannot make a level that ends: each case names its file and field.
class PlayableContent : public GameContentTest {
 protected:
  PlayableContent() { AddLevelKit(); }

  Lines Errors() const {
    Lines lines;
    for (const engine::ContentProblem& problem : store->problems()) {
      if (!problem.warning) lines.push_back(problem.Format());
    }
    return lines;
  }

  // Loads the level catalogue of one level on `scene` with `placements` (a JSON list).
  Lines LevelErrors(const std::string& scene, const std::string& placements = "[]") {
    files->Add("scenes/Level.json", scene);
    files->Add("data/levels.json",
               R"({"type": "ParkourLevelConfig", "resources": [{"SceneName": "Level",
                   "PlacementList": )" +
                   placements + "}]}");
    store->LoadData("levels");
    return Errors();
  }

  // Loads templates/T.json, one object with `components` (a JSON list).
  Lines TemplateErrors(const std::string& components) {
    files->Add("templates/T.json", R"({"components": )" + components + "}");
    store->LoadTemplate("T");
    return Errors();
  }

  // Fresh content with the level kit.
  void Reset() {
    auto source = std::make_unique<engine::MemorySource>();
    files = source.get();
    const engine::ProjectSettings project = store->project();
    store.reset();
    store = std::make_unique<engine::AssetStore>(std::move(source), registry);
    store->SetProject(project);
    AddLevelKit();
  }
};

constexpr const char* kGroup =
    R"({"name": "Group", "components": [{"type": "PlayerGroup", "PlayerTemplate":
        {"template": "KitRunner"}}, {"type": "RigidBody", "useGravity": false}]})";
constexpr const char* kCamera =
    R"({"name": "Camera", "components": [{"type": "Camera"},
        {"type": "CameraManager", "FollowTarget": {"ref": "Group"}}]})";
constexpr const char* kSteering =
    R"({"name": "Steering", "components": [{"type": "TouchEvents"}]})";

std::string Scene(const std::vector<std::string>& objects) {
  std::string list;
  for (const std::string& object : objects) list += (list.empty() ? "" : ", ") + object;
  return R"({"objects": [)" + list + "]}";
}

TEST_F(PlayableContent, ALevelSceneWithoutTheGroupItsCameraOrItsSteeringIsRefused) {
  const std::string field = "data/levels.json: /resources/0/SceneName: scenes/Level.json ";
  struct Case {
    const char* what;
    std::string scene;
    std::string expected;  // empty: the level loads
  };
  const Case cases[] = {
      {"the kit", LevelScene(), ""},
      {"group, camera and steering", Scene({kGroup, kCamera, kSteering}), ""},
      {"no objects", Scene({}),
       field + "has no PlayerGroup: a level scene needs the runner group, a CameraManager that "
               "follows it and TouchEvents to steer it"},
      {"no steering", Scene({kGroup, kCamera}),
       field + "has no TouchEvents: nothing would steer the group"},
      {"inactive steering",
       Scene({kGroup, kCamera,
              R"({"name": "S", "active": false, "children": [)" + std::string(kSteering) + "]}"}),
       field + "has no TouchEvents: nothing would steer the group"},
      {"no camera", Scene({kGroup, kSteering}),
       field + "has no CameraManager whose FollowTarget is the PlayerGroup"},
      {"a camera following something else",
       Scene({kGroup, kSteering,
              R"({"name": "Camera", "components": [{"type": "Camera"},
                  {"type": "CameraManager", "FollowTarget": {"ref": "Steering"}}]})"}),
       field + "has no CameraManager whose FollowTarget is the PlayerGroup"},
      {"a camera manager without a camera",
       Scene({kGroup, kSteering,
              R"({"name": "Camera", "components": [
                  {"type": "CameraManager", "FollowTarget": {"ref": "Group"}}]})"}),
       "data/levels.json: /resources/0/SceneName: the CameraManager of scenes/Level.json needs "
       "a Camera on its object"},
      {"a group without a body",
       Scene({R"({"name": "Group", "components": [{"type": "PlayerGroup", "PlayerTemplate":
                  {"template": "KitRunner"}}]})",
              kCamera, kSteering}),
       "data/levels.json: /resources/0/SceneName: the PlayerGroup of scenes/Level.json needs a "
       "RigidBody on its object: the group moves by it"},
      {"a group whose forward position is frozen",
       Scene({R"({"name": "Group", "components": [{"type": "PlayerGroup", "PlayerTemplate":
                  {"template": "KitRunner"}}, {"type": "RigidBody", "constraints": 126}]})",
              kCamera, kSteering}),
       "data/levels.json: /resources/0/SceneName: the PlayerGroup's RigidBody in "
       "scenes/Level.json must be free to run forward: not kinematic, z position not frozen"},
      {"a kinematic group",
       Scene({R"({"name": "Group", "components": [{"type": "PlayerGroup", "PlayerTemplate":
                  {"template": "KitRunner"}}, {"type": "RigidBody", "isKinematic": true}]})",
              kCamera, kSteering}),
       "data/levels.json: /resources/0/SceneName: the PlayerGroup's RigidBody in "
       "scenes/Level.json must be free to run forward: not kinematic, z position not frozen"},
      {"two groups", LevelScene(R"({"instance": "LevelKit"})"),
       field + "has 2 PlayerGroups; a level runs one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    EXPECT_EQ(LevelErrors(c.scene), c.expected.empty() ? Lines{} : Lines{c.expected});
  }
}

TEST_F(PlayableContent, SpeedsSizesAndCountsOutsideTheirRangesAreRefusedNamingTheField) {
  struct Case {
    std::string components;
    const char* expected;  // null: the template loads
  };
  const std::string group = R"([{"type": "PlayerGroup", "PlayerTemplate": {"template": "KitRunner"},
                                 "MoveSpeed": )";
  const Case cases[] = {
      {group + "20}]", nullptr},
      {group + "200}]", nullptr},
      {group + "0}]",
       "templates/T.json: /components/0/MoveSpeed: the group's speed must be from 20 to 200 "
       "units per second, not 0"},
      {group + "100000}]",
       "templates/T.json: /components/0/MoveSpeed: the group's speed must be from 20 to 200 "
       "units per second, not 100000"},
      {group + "4294967296}]",
       "templates/T.json: /components/0/MoveSpeed: the group's speed must be from 20 to 200 "
       "units per second, not 4294967296"},
      {group + "-1}]",
       "templates/T.json: /components/0/MoveSpeed: the group's speed must be from 20 to 200 "
       "units per second, not -1"},
      {R"([{"type": "PixelObject", "Map": {"picture": "Dot"}, "Cube": {"template": "Cube"},
            "CubeSize": [3, 0.05, 3]}])",
       "templates/T.json: /components/0/CubeSize: each side of a cube must be from 0.1 to 10 "
       "units, not [3, 0.05, 3]"},
      {R"([{"type": "PixelObject", "Map": {"picture": "Dot"}, "Cube": {"template": "Cube"},
            "CubeSize": [11, 3, 3]}])",
       "templates/T.json: /components/0/CubeSize: each side of a cube must be from 0.1 to 10 "
       "units, not [11, 3, 3]"},
      {R"([{"type": "PixelObject", "Map": {"picture": "Dot"}, "Cube": {"template": "Cube"},
            "CubeSize": [10, 10, 10], "layer": 64}])",
       nullptr},
      {R"([{"type": "AddSawNumWall", "num": 1}])", nullptr},
      {R"([{"type": "AddSawNumWall", "num": 3}])",
       "templates/T.json: /components/0/num: an add-runners gate adds one runner whatever its "
       "number, so it must be 1, not 3"},
      {R"([{"type": "AddSawNumWall", "num": 0}])",
       "templates/T.json: /components/0/num: an add-runners gate adds one runner whatever its "
       "number, so it must be 1, not 0"},
      {R"([{"type": "CutSawNumWall", "num": 10}])", nullptr},
      {R"([{"type": "CutSawNumWall", "num": 2147483647}])",
       "templates/T.json: /components/0/num: a gate's count must be from 1 to 10, not "
       "2147483647"},
      {R"([{"type": "AddBladeNumWall", "num": 11}])",
       "templates/T.json: /components/0/num: a gate's count must be from 1 to 10, not 11"},
      {R"([{"type": "CutBladeNumWall", "num": -2}])",
       "templates/T.json: /components/0/num: a gate's count must be from 1 to 10, not -2"},
      {R"([{"type": "AddBladeLengthWall", "num": 0}])",
       "templates/T.json: /components/0/num: a gate's count must be from 1 to 10, not 0"},
      {R"([{"type": "ChangeSawWall", "num": 40}])", nullptr},  // checked where it is placed
      {R"([{"type": "AddRotateSpeedWall", "ratio": 0.1}])", nullptr},
      {R"([{"type": "CutRotateSpeedWall", "ratio": 0}])",
       "templates/T.json: /components/0/ratio: a spin gate's factor must be from 0.1 to 10, not "
       "0"},
      {R"([{"type": "AddRotateSpeedWall", "ratio": 12.5}])",
       "templates/T.json: /components/0/ratio: a spin gate's factor must be from 0.1 to 10, not "
       "12.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    Reset();
    files->Add("templates/Cube.json", R"({"layer": "PixelCube", "components": [
        {"type": "PixelCube"}, {"type": "BoxCollider"},
        {"type": "MeshDrawer", "material": {"main": "_SColor", "colors": {"_SColor": "#FFFFFF"}}}]})");
    files->Add("pictures/Dot.png", engine::EncodePng(engine::Picture("Dot", 1, 1, {{9, 9, 9}})));
    EXPECT_EQ(TemplateErrors(c.components), c.expected ? Lines{c.expected} : Lines{});
  }
}

TEST_F(PlayableContent, ACubeColliderOrAFigureTooLargeForALevelIsRefused) {
  struct Case {
    const char* collider;  // the cube template's BoxCollider fields
    int side;              // of the figure's opaque square picture
    int layer;
    const char* expected;  // null: the figure loads
  };
  const Case cases[] = {
      {R"("size": [1, 1, 1])", 100, 5, nullptr},
      {R"("size": [2, 0.5, 2], "center": [1, 0, -1])", 1, 1, nullptr},
      {R"("size": [2147483648, 2147483648, 2147483648])", 1, 1,
       "templates/Figure.json: /components/0/Cube: the BoxCollider of templates/Cube.json: each "
       "side of its size must be at most 2 cube sides, not [2147483648, 2147483648, "
       "2147483648]"},
      {R"("center": [0, 40, 0])", 1, 1,
       "templates/Figure.json: /components/0/Cube: the BoxCollider of templates/Cube.json: its "
       "center must lie at most 1 cube side from the cube's, not [0, 40, 0]"},
      {R"("size": [1, 1, 1])", 100, 6,
       "templates/Figure.json: /components/0/Map: the figure would build 60000 cubes; one figure "
       "builds at most 50000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collider + std::string(" ") + std::to_string(c.side));
    Reset();
    files->Add("templates/Cube.json", std::string(R"({"layer": "PixelCube", "components": [
        {"type": "PixelCube"}, {"type": "BoxCollider", )") +
                                          c.collider + R"(},
        {"type": "MeshDrawer", "material": {"main": "_SColor", "colors": {"_SColor": "#FFFFFF"}}}]})");
    files->Add("pictures/Square.png",
               engine::EncodePng(engine::Picture(
                   "Square", c.side, c.side,
                   std::vector<engine::Color32>(static_cast<size_t>(c.side * c.side),
                                                engine::Color32(200, 40, 40)))));
    files->Add("templates/Figure.json",
               R"({"components": [{"type": "PixelObject", "Map": {"picture": "Square"},
                   "Cube": {"template": "Cube"}, "CubeSize": [3, 3, 3], "layer": )" +
                   std::to_string(c.layer) + "}]}");
    store->LoadTemplate("Figure");
    EXPECT_EQ(Errors(), c.expected ? Lines{c.expected} : Lines{});
  }
}

TEST_F(PlayableContent, PlacedGatesAndSawModelsAreHeldToTheSameRanges) {
  files->Add("templates/AddRunners.json", R"({"components": [{"type": "AddSawNumWall"}]})");
  files->Add("templates/SpinUp.json", R"({"components": [{"type": "AddRotateSpeedWall"}]})");
  // Inside a group a gate keeps the number of its template, or of its override.
  files->Add("templates/Pair.json", R"({"components": [{"type": "WallGroup",
      "WallList": [{"ref": "Left"}]}], "children": [
      {"instance": "AddRunners", "name": "Left", "overrides": {".": {"AddSawNumWall": {"num": 2}}}}]})");
  const Lines placed = LevelErrors(LevelScene(), R"([
      {"type": "Wall", "wall": {"template": "AddRunners"}, "wallNum": 1},
      {"type": "Wall", "wall": {"template": "AddRunners"}, "wallNum": 3},
      {"type": "Wall", "wall": {"template": "AddRunners"}},
      {"type": "Wall", "wall": {"template": "SpinUp"}, "wallNum": 1, "wallRatio": 0.05},
      {"type": "WallGroup", "wallGroup": {"template": "Pair"}}])");
  EXPECT_EQ(placed,
            (Lines{"data/levels.json: /resources/0/PlacementList/1/wallNum: an add-runners gate "
                   "adds one runner whatever its number, so it must be 1, not 3",
                   "data/levels.json: /resources/0/PlacementList/2/wallNum: an add-runners gate "
                   "adds one runner whatever its number, so it must be 1, not 0",
                   "data/levels.json: /resources/0/PlacementList/3/wallRatio: a spin gate's "
                   "factor must be from 0.1 to 10, not 0.05",
                   "templates/Pair.json: /children/0/overrides/./AddSawNumWall/num: an "
                   "add-runners gate adds one runner whatever its number, so it must be 1, not 2",
                   "data/levels.json: /resources/0/PlacementList/4/wallGroup: template 'Pair' did "
                   "not load (see its problems)"}));

  Reset();
  files->Add("templates/Plate.json", R"({})");
  files->Add("data/saws.json", R"({"type": "SawConfig", "resources": [
      {"Attack": 15, "Platform": {"template": "Plate"}, "BladeList": [{"template": "Plate"}]},
      {"Attack": 0, "Platform": {"template": "Plate"}, "BladeList": [{"template": "Plate"}]},
      {"Attack": 1e9, "Platform": {"template": "Plate"}, "BladeList": [{"template": "Plate"}]}]})");
  store->LoadData("saws");
  EXPECT_EQ(Errors(),
            (Lines{"data/saws.json: /resources/1/Attack: a saw's bite must be above 0 and at most "
                   "15 units, not 0",
                   "data/saws.json: /resources/2/Attack: a saw's bite must be above 0 and at most "
                   "15 units, not 1000000000"}));
}

}  // namespace
