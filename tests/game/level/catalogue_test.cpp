#include <gtest/gtest.h>

#include "engine/assets/object_writer.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_object.h"
#include "game/catalogue/catalogue_access.h"
#include "game/level/catalogue_checks.h"
#include "game/level/game_content_fixture.h"
#include "game/level/game_manager.h"

namespace {

// The ids 10, none and 7 do not match the positions 0, 1 and 2, so a lookup by id instead of by
// position would fail the tests.
constexpr const char* kSaws = R"({"type": "SawConfig", "resources": [
  {"id": 10, "Remark": "starter", "Platform": {"template": "Plate"}, "BladeList": [{"template": "Blade"}]},
  {"Remark": "second", "Price": 250, "Platform": {"template": "Plate"}, "BladeList": [{"template": "Blade"}]},
  {"id": 7, "Remark": "third", "MoveSpeed": 0.5, "Attack": 2, "Price": 900, "RotationSpeed": 0.8,
   "Icon": {"sprite": "Icon"}, "WallIcon": {"sprite": "Icon"}, "Platform": {"template": "Plate"},
   "BladeList": [{"template": "Blade"}, {"template": "Blade"}]}]})";

class Catalogue : public GameContentTest {
 protected:
  void AddSawContent() {
    files->Add("templates/Plate.json",
               R"({"components": [{"type": "MeshDrawer", "mesh": "cylinder"}]})");
    files->Add("templates/Blade.json", R"({"components": [{"type": "MeshDrawer"}]})");
    files->Add("sprites/Icon.png", engine::EncodePng(engine::Picture("Icon", 1, 1, {{}})));
    files->Add("data/saws.json", kSaws);
    files->Add("data/levels.json",
               R"({"type": "ParkourLevelConfig", "resources": [{"SceneName": "Level"}]})");
    AddLevelKit();
    files->Add("scenes/Level.json", LevelScene());
    files->Add("templates/Manager.json", R"({"components": [{"type": "GameManager",
        "m_ParkourLevelConfig": {"data": "levels"}, "m_SawConfig": {"data": "saws"}}]})");
  }
};

TEST(CatalogueRecords, NewRecordsHoldTheirDefaults) {
  // wallRatio and the move times start at 1 and not at 0, so a new placement is not simply zeroed.
  const Placement placement;
  EXPECT_EQ(placement.type, PlacementType::Wall);
  EXPECT_EQ(placement.wallRatio, 1.0f);
  EXPECT_EQ(placement.wallMoveTime, 1.0f);
  EXPECT_EQ(placement.roadblockMoveTime, 1.0f);
  EXPECT_EQ(placement.position, glm::vec3(0.0f));
  EXPECT_EQ(placement.wallMoveTarget, glm::vec3(0.0f));
  EXPECT_EQ(placement.roadblockMoveTarget, glm::vec3(0.0f));
  EXPECT_EQ(placement.wallNum, 0);
  EXPECT_FALSE(placement.wallMoveAble || placement.roadblockMoveAble);

  const SawItem saw;
  EXPECT_EQ(saw.Price, 100u);
  EXPECT_EQ(saw.MoveSpeed, 0.3f);
  EXPECT_EQ(saw.Attack, 1.0f);
  EXPECT_EQ(saw.RotationSpeed, 0.0f);
  EXPECT_TRUE(saw.Remark.empty());
  EXPECT_TRUE(saw.BladeList.empty());

  const SawInfo info;
  EXPECT_EQ(info.id, 0);
  // The detail is optional and starts empty, so a reader has to check it before use.
  EXPECT_FALSE(info.detail.has_value());
}

TEST_F(Catalogue, TheManagerHandsOutIndependentCopiesOfModels) {
  AddSawContent();
  engine::SceneObject* manager = engine::Instantiate(store->LoadTemplate("Manager"));
  ASSERT_NE(manager, nullptr) << ::testing::PrintToString(Problems());
  ASSERT_EQ(GameManager::SawConfig().resources.size(), 3u);
  EXPECT_EQ(GameManager::ParkourLevelConfig().resources.front().SceneName, "Level");

  SawItem first = GameManager::GetSawItem(2);
  SawItem second = GameManager::GetSawItem(2);
  const SawItem& entry = GameManager::SawConfig().resources[2];
  EXPECT_EQ(first.Remark, "third");
  EXPECT_EQ(first.Price, 900u);
  EXPECT_EQ(first.Attack, 2.0f);
  EXPECT_EQ(first.MoveSpeed, 0.5f);
  EXPECT_EQ(first.Icon, entry.Icon);
  EXPECT_EQ(first.WallIcon, entry.WallIcon);
  EXPECT_EQ(first.Platform, entry.Platform);
  EXPECT_EQ(first.BladeList, entry.BladeList);
  first.RotationSpeed = 0.1f;
  EXPECT_EQ(second.RotationSpeed, 0.8f);
  EXPECT_EQ(entry.RotationSpeed, 0.8f);
  // The copy never takes the designer's id.
  EXPECT_EQ(GameManager::GetSawItem(0).id, 0);
  EXPECT_EQ(GameManager::SawConfig().resources[0].id, 10);
}

TEST_F(Catalogue, ACopyKeepsEveryAuthoredFieldButTheId) {
  AddSawContent();
  engine::Instantiate(store->LoadTemplate("Manager"));
  // Both records are written back to JSON through their registered type, so a field added to the
  // registration is compared without a change to this test.
  const engine::TypeInfo* type = registry.Find<SawItem>();
  ASSERT_NE(type, nullptr);
  const SawItem defaults;
  const SawItem copy = GameManager::GetSawItem(2);
  engine::Json authored =
      engine::WriteDataJson(&GameManager::SawConfig().resources[2], *type, registry);
  engine::Json copied = engine::WriteDataJson(&copy, *type, registry);
  // The JSON of an untouched record shows which values count as unset.
  const engine::Json unset = engine::WriteDataJson(&defaults, *type, registry);
  // Model 2 sets every registered field, so a field the copy drops shows as a difference.
  for (const auto& [field, value] : authored.items()) {
    // The type names the kind of record and is the same in an untouched one, so it cannot show a
    // difference.
    if (field == "type") continue;
    // Guards the comparison below: if model 2 left a field at its default, a copy that lost the
    // field would look equal. A newly registered field therefore has to be set in model 2 of kSaws
    // too.
    EXPECT_NE(value, unset[field]) << "model 2 leaves " << field << " unset";
  }
  // The copy has id 0 where the catalogue has 7, so the id is checked here and taken out of both
  // before the rest is compared.
  EXPECT_EQ(copied["id"], 0);
  authored.erase("id");
  copied.erase("id");
  EXPECT_EQ(copied, authored);
}

TEST_F(Catalogue, AnIndexOutsideTheCatalogueGivesTheStartingModelAndALogLine) {
  AddSawContent();
  engine::Instantiate(store->LoadTemplate("Manager"));
  // Drops lines logged while loading, so the count below comes from the lookups alone.
  log.Clear();
  // One index below the range, the first one past the end of three models, and one far beyond.
  for (int id : {-1, 3, 100}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(GameManager::GetSawItem(id).Remark, "starter");
  }
  EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 3u);
  EXPECT_EQ(log.Lines(engine::LogLevel::Error)[1],
            "GameManager.GetSawItem: no saw model 3 (the catalogue has 3); using model 0");
}

TEST_F(Catalogue, WithoutAManagerTheCataloguesAreEmpty) {
  // Without a manager the calls return empty catalogues. GetSawItem has no model 0 to fall back on
  // then and gives an item without blades, and an error is logged along the way.
  EXPECT_TRUE(GameManager::SawConfig().resources.empty());
  EXPECT_TRUE(GameManager::ParkourLevelConfig().resources.empty());
  EXPECT_TRUE(GameManager::GetSawItem(0).BladeList.empty());
  EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty());
}

// The runner's lookups reach the manager placed at the time of asking: none once it is gone,
// the next one's catalogue once that is placed.
TEST_F(Catalogue, PlaysLookupsFollowWhicheverManagerIsPlaced) {
  AddSawContent();
  engine::SceneObject* first = engine::Instantiate(store->LoadTemplate("Manager"));
  ASSERT_NE(first, nullptr) << ::testing::PrintToString(Problems());
  EXPECT_EQ(Catalogues().SawModelCount(), 3);
  const SawItem model = Catalogues().GetSawItem(2);
  EXPECT_EQ(model.Remark, "third");
  EXPECT_EQ(model.id, 0);
  EXPECT_EQ(Catalogues().GetSawItem(3).Remark, "starter");

  engine::Destroy(first);
  runtime.Frame();
  log.Clear();
  EXPECT_EQ(Catalogues().SawModelCount(), 0);
  EXPECT_TRUE(Catalogues().GetSawItem(2).BladeList.empty());
  EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty());

  files->Add("data/one_saw.json", R"({"type": "SawConfig", "resources": [
      {"Remark": "only", "Platform": {"template": "Plate"}, "BladeList": [{"template": "Blade"}]}]})");
  files->Add("templates/OneSawManager.json", R"({"components": [{"type": "GameManager",
      "m_SawConfig": {"data": "one_saw"}}]})");
  engine::SceneObject* second = engine::Instantiate(store->LoadTemplate("OneSawManager"));
  ASSERT_NE(second, nullptr) << ::testing::PrintToString(Problems());
  EXPECT_EQ(Catalogues().SawModelCount(), 1);
  EXPECT_EQ(Catalogues().GetSawItem(0).Remark, "only");
}

TEST_F(Catalogue, APlacementTypeOutsideTheListLoadsWithAWarning) {
  AddLevelKit();
  files->Add("scenes/Level.json", LevelScene());
  files->Add("data/levels.json", R"({"type": "ParkourLevelConfig", "resources": [
    {"SceneName": "Level", "PlacementList": [{"type": 9, "position": [0, 0, 5]}, {"type": "EndPoint", "EndPoint": {"template": "Goal"}}]}]})");
  files->Add("templates/Goal.json", R"({})");
  auto levels = store->LoadData<ParkourLevelConfig>("levels");
  ASSERT_TRUE(levels) << ::testing::PrintToString(Problems());
  EXPECT_EQ(static_cast<int>(levels->resources[0].PlacementList[0].type), 9);
  EXPECT_EQ(levels->resources[0].PlacementList[0].position, glm::vec3(0, 0, 5));
  EXPECT_EQ(Problems(),
            std::vector<std::string>{
                "warning: data/levels.json: /resources/0/PlacementList/0/type: 9 is not a "
                "PlacementType (Wall, WallGroup, PixelObject, Roadblock, EndPoint, "
                "RainbowWall); it is loaded and skipped where it is used"});
}

TEST_F(Catalogue, IncompleteCataloguesAreRefused) {
  // One catalogue with a fault: asset is the name of its data file, text its content and expected
  // the first problem the store must report.
  struct Case {
    const char* title;
    const char* asset;
    std::string text;
    std::string expected;
  };
  // The pointer has to lead to the exact place, down to the list element: /BladeList/1 is the null
  // that follows one good blade.
  const Case cases[] = {
      {"no saw model", "saws", R"({"type": "SawConfig", "resources": []})",
       "data/saws.json: /resources: the saw catalogue needs at least one model"},
      {"no platform", "saws",
       R"({"type": "SawConfig", "resources": [{"BladeList": [{"template": "Blade"}]}]})",
       "data/saws.json: /resources/0/Platform: every saw model needs a Platform template"},
      {"no blades", "saws",
       R"({"type": "SawConfig", "resources": [{"Platform": {"template": "Plate"}}]})",
       "data/saws.json: /resources/0/BladeList: every saw model needs at least one blade template"},
      {"empty blade step", "saws",
       R"({"type": "SawConfig", "resources": [{"Platform": {"template": "Plate"}, "BladeList": [{"template": "Blade"}, null]}]})",
       "data/saws.json: /resources/0/BladeList/1: a blade length step needs its template"},
      {"no level", "levels", R"({"type": "ParkourLevelConfig"})",
       "data/levels.json: /resources: the level catalogue needs at least one level"},
      {"missing scene", "levels",
       R"({"type": "ParkourLevelConfig", "resources": [{"SceneName": "Nowhere"}]})",
       "data/levels.json: /resources/0/SceneName: no scene named 'Nowhere'"},
      {"placement without its template", "levels",
       R"({"type": "ParkourLevelConfig", "resources": [{"SceneName": "Level", "PlacementList": [{"type": "PixelObject"}]}]})",
       "data/levels.json: /resources/0/PlacementList/0/pixel: a placement of this type needs its "
       "pixel template"},
      {"figure template without a figure", "levels",
       R"({"type": "ParkourLevelConfig", "resources": [{"SceneName": "Level", "PlacementList": [{"type": "RainbowWall", "RainbowWall": {"template": "Plate"}}]}]})",
       "data/levels.json: /resources/0/PlacementList/0/RainbowWall: template 'Plate' has no "
       "PixelObject on its root object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // A new source and store for each case keep the problems of one case out of the next.
    auto source = std::make_unique<engine::MemorySource>();
    // Empty templates are enough to be named by a catalogue. The last case also relies on Plate
    // having no PixelObject.
    source->Add("templates/Plate.json", "{}");
    source->Add("templates/Blade.json", "{}");
    source->Add("scenes/Level.json", R"({"objects": []})");
    source->Add(std::string("data/") + c.asset + ".json", c.text);
    engine::AssetStore fresh(std::move(source), registry);
    EXPECT_EQ(fresh.LoadData(c.asset), nullptr);
    // An ASSERT, since front() on an empty list would be undefined.
    ASSERT_FALSE(fresh.problems().empty());
    EXPECT_EQ(fresh.problems().front().Format(), c.expected);
  }
}

TEST_F(Catalogue, ACatalogueOfTheWrongKindIsRefusedWhereItIsNamed) {
  AddSawContent();
  // The levels asset is valid in itself, so the refusal comes from its kind, and the problem names
  // the field of the component that refers to it.
  files->Add("templates/Mixed.json",
             R"({"components": [{"type": "GameManager", "m_SawConfig": {"data": "levels"}}]})");
  EXPECT_EQ(store->LoadTemplate("Mixed"), nullptr);
  EXPECT_EQ(Problems(),
            std::vector<std::string>{
                "templates/Mixed.json: /components/0/m_SawConfig: data asset 'levels' is a "
                "ParkourLevelConfig, not a SawConfig"});
}

// A component naming a saw model by index, as a change-saw gate does.
struct SawPicker : engine::Switchable {
  int sawId = 0;
};

TEST_F(Catalogue, ASawIndexOutsideTheCatalogueIsRefused) {
  // The type has to be registered before the templates below are loaded, as they name it. The
  // registry belongs to the fixture object, so other tests do not see it.
  registry.AddComponentType<SawPicker>("SawPicker")
      .Field("sawId", &SawPicker::sawId)
      .Validate([](const SawPicker& p, engine::ReadContext& ctx, const std::string& pointer) {
        // The pointer is the component's place in the file; the suffix narrows the problem down to
        // the field.
        CheckSawIndex(ctx, pointer + "/sawId", p.sawId);
      });
  AddSawContent();
  // With three models in the catalogue, 2 is the last valid index and 3 the first invalid one.
  files->Add("templates/Good.json", R"({"components": [{"type": "SawPicker", "sawId": 2}]})");
  files->Add("templates/Bad.json", R"({"components": [{"type": "SawPicker", "sawId": 3}]})");
  EXPECT_NE(store->LoadTemplate("Good"), nullptr);
  EXPECT_EQ(store->LoadTemplate("Bad"), nullptr);
  EXPECT_EQ(Problems(), std::vector<std::string>{
                            "templates/Bad.json: /components/0/sawId: saw model 3 does not exist: "
                            "data/saws.json has 3 models"});
}

}  // namespace
