#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/picture.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/level/game_content_fixture.h"

namespace {

// A lane from x = -50 to 50 between two rails on the Track layer, and pieces of known widths.
class RailChecks : public GameContentTest {
 protected:
  RailChecks() { Reset(); }

  // Fresh content: the lane scene and the pieces, nothing loaded yet.
  void Reset() {
    engine::ProjectSettings project = store->project();
    project.layerNames[10] = "Track";
    auto source = std::make_unique<engine::MemorySource>();
    files = source.get();
    store = std::make_unique<engine::AssetStore>(std::move(source), registry);
    store->SetProject(project);
    AddLevelKit();
    files->Add("scenes/Lane.json", R"({"objects": [{"instance": "LevelKit"},
      {"name": "RailLeft", "layer": "Track", "position": [-51, 1, 0], "scale": [2, 2, 100],
       "components": [{"type": "BoxCollider"}]},
      {"name": "RailRight", "layer": "Track", "position": [52, 1, 0],
       "components": [{"type": "BoxCollider", "size": [4, 2, 100]}]},
      {"name": "Fence", "position": [30, 1, 0],
       "components": [{"type": "BoxCollider", "size": [2, 2, 100]}]}]})");
    // 20 across.
    files->Add("templates/Block.json",
               R"({"components": [{"type": "BoxCollider", "size": [20, 10, 6]}]})");
    // Two boards of 10 whose centres stand 15 from the middle, the right one scaled: 40 across.
    files->Add("templates/Pair.json", R"({"children": [
      {"name": "Left", "position": [-15, 0, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 4]}]},
      {"name": "Right", "position": [15, 0, 0], "scale": [2, 1, 1],
       "components": [{"type": "BoxCollider", "size": [5, 1, 4]}]}]})");
    // 10 cubes of 3 from x = -16.5 to 13.5: the cells start half the picture to the left.
    files->Add("pictures/Row.png",
               engine::EncodePng(engine::Picture(
                   "Row", 10, 1, std::vector<engine::Color32>(10, {255, 255, 255, 255}))));
    files->Add("templates/Cube.json",
               R"({"layer": "PixelCube", "components": [{"type": "PixelCube"},
      {"type": "MeshDrawer", "material": {"main": "_SColor", "colors": {"_SColor": "#FFFFFF"}}}]})");
    files->Add("templates/Row.json", R"({"components": [{"type": "PixelObject",
      "Map": {"picture": "Row"}, "Cube": {"template": "Cube"}, "CubeSize": [3, 3, 3]}]})");
  }

  // The problems of a one-level catalogue with these placements (JSON objects).
  std::vector<std::string> Check(const std::vector<std::string>& placements) {
    std::string list;
    for (const std::string& placement : placements) list += (list.empty() ? "" : ", ") + placement;
    files->Add(
        "data/levels.json",
        R"({"type": "ParkourLevelConfig", "resources": [{"SceneName": "Lane", "PlacementList": [)" +
            list + "]}]}");
    const bool loaded = store->LoadData<ParkourLevelConfig>("levels") != nullptr;
    EXPECT_EQ(loaded, Problems().empty());
    return Problems();
  }
};

TEST_F(RailChecks, PiecesBetweenTheRailsAreKeptUpToTheirFaces) {
  EXPECT_EQ(
      Check(
          {R"({"type": "Roadblock", "position": [40, 0, 10], "roadblock": {"template": "Block"},
                     "roadblockMoveAble": true, "roadblockMoveTarget": [-40, 0, 10]})",
           R"({"type": "WallGroup", "position": [10, 0, 20], "wallGroup": {"template": "Pair"}})",
           R"({"type": "PixelObject", "position": [36.5, 0, 30], "pixel": {"template": "Row"}})",
           R"({"type": "RainbowWall", "position": [-33.5, 0, 40], "RainbowWall": {"template": "Row"}})",
           // The target of a gate that does not move is never reached.
           R"({"type": "Wall", "position": [0, 0, 50], "wall": {"template": "Block"},
                     "wallMoveTarget": [300, 0, 50]})"}),
      std::vector<std::string>{});
}

TEST_F(RailChecks, APieceReachingPastARailIsRefusedWhereItsPlaceOrTargetIsWritten) {
  const std::string beyond = ", beyond the side rails at x = -50 and 50";
  struct Case {
    const char* what;
    std::string placement;
    std::string expected;
  };
  const Case cases[] = {
      {"a roadblock",
       R"({"type": "Roadblock", "position": [41, 0, 10], "roadblock": {"template": "Block"}})",
       "/position: 'Block' reaches across x = 31 to 51" + beyond},
      {"a roadblock's move target",
       R"({"type": "Roadblock", "position": [0, 0, 10], "roadblock": {"template": "Block"},
         "roadblockMoveAble": true, "roadblockMoveTarget": [-45, 0, 10]})",
       "/roadblockMoveTarget: 'Block' at its move target reaches across x = -55 to -35" + beyond},
      {"a gate's move target",
       R"({"type": "Wall", "position": [-20, 0, 10], "wall": {"template": "Block"},
         "wallMoveAble": true, "wallMoveTarget": [42.5, 0, 10]})",
       "/wallMoveTarget: 'Block' at its move target reaches across x = 32.5 to 52.5" + beyond},
      {"a gate group whose outer board passes the rail",
       R"({"type": "WallGroup", "position": [-31, 0, 10], "wallGroup": {"template": "Pair"}})",
       "/position: 'Pair' reaches across x = -51 to -11" + beyond},
      {"a figure's cubes",
       R"({"type": "PixelObject", "position": [37, 0, 10], "pixel": {"template": "Row"}})",
       "/position: 'Row' reaches across x = 20.5 to 50.5" + beyond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    EXPECT_EQ(
        Check({c.placement}),
        std::vector<std::string>{"data/levels.json: /resources/0/PlacementList/0" + c.expected});
  }
}

}  // namespace
