#include <gtest/gtest.h>

#include <sstream>

#include "content_fixture.h"
#include "engine/assets/content_check.h"
#include "engine/assets/picture.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"

namespace engine::testing {
namespace {

using Store = ContentTest;

TEST_F(Store, ProjectSetsLayersMatrixStepResolutionAndFirstScene) {
  // The project below names Start as its first scene, and a first scene without a file is an
  // error, so the scene has to be there before the project loads.
  files->Add("scenes/Start.json", R"({"objects": []})");
  files->Add("project.json", R"({
    "layers": {"Default": 0, "PixelCube": 6, "Player": 8, "Saw": 9},
    "ignoreCollisions": [["PixelCube", "PixelCube"], ["Saw", "Player"]],
    "fixedTimestep": 0.01,
    "referenceResolution": [720, 1280],
    "firstScene": "Start"})");
  ASSERT_TRUE(store->LoadProject()) << ::testing::PrintToString(Errors());
  const ProjectSettings& project = store->project();
  EXPECT_EQ(project.NameToLayer("PixelCube"), 6);
  EXPECT_EQ(project.NameToLayer("Saw"), 9);
  EXPECT_EQ(project.NameToLayer("Nope"), -1);
  EXPECT_EQ(project.LayerToName(8), "Player");
  // Pairs keep the order in which the file writes them: Saw before Player gives {9, 8}, not {8,
  // 9}.
  EXPECT_EQ(project.ignoredLayerPairs, (std::vector<std::pair<int, int>>{{6, 6}, {9, 8}}));
  EXPECT_EQ(project.fixedTimestep, 0.01);
  EXPECT_EQ(project.referenceResolution, glm::ivec2(720, 1280));
  EXPECT_EQ(project.firstScene, "Start");
}

// Fills the settings by hand instead of loading JSON, so only the hand-over to the static Physics
// and Time state is under test.
TEST_F(Store, AppliedSettingsReachTheFrameLoopAndPhysics) {
  ProjectSettings project;
  project.layerNames[6] = "PixelCube";
  project.layerNames[8] = "Player";
  project.ignoredLayerPairs = {{6, 6}};
  project.fixedTimestep = 0.01;
  ApplyProjectSettings(project);
  EXPECT_EQ(Physics::NameToLayer("PixelCube"), 6);
  EXPECT_EQ(Physics::LayerToName(8), "Player");
  EXPECT_FALSE(Physics::GetLayerCollision(6, 6));
  // Only the listed pair is switched off. Layer 6 ignores itself but still collides with layer 8.
  EXPECT_TRUE(Physics::GetLayerCollision(6, 8));
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
}

TEST_F(Store, ABadProjectKeepsTheDefaultsAndSaysWhy) {
  files->Add("project.json", R"({
    "layers": {"A": 3, "B": 3, "C": 40},
    "ignoreCollisions": [["A", "Ghost"]],
    "fixedTimestep": 0,
    "firstScene": "Nowhere",
    "gravity": 9.8})");
  // A copy, not a reference: a reference into the store would follow any change made by the load
  // and the comparison below would prove nothing.
  const ProjectSettings before = store->project();
  EXPECT_FALSE(store->LoadProject());
  EXPECT_EQ(store->project().layerNames, before.layerNames);
  // One load gathers every problem instead of stopping at the first. The order is not that of the
  // file: plain fields come before layers, and layers before the pairs that use their names. Ghost
  // is the second name of the first pair, hence the pointer /ignoreCollisions/0/1.
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{
                "project.json: /fixedTimestep: the fixed step must lie between 0.001 and 1 second",
                "project.json: /gravity: unknown field 'gravity' of Project (layers, "
                "ignoreCollisions, fixedTimestep, referenceResolution, firstScene)",
                "project.json: /layers/B: layer 3 is named 'A' already",
                "project.json: /layers/C: a layer needs a name and a number from 0 to 31",
                "project.json: /ignoreCollisions/0/1: unknown layer 'Ghost'",
                "project.json: /firstScene: no scene named 'Nowhere'"}));
}

TEST_F(Store, PicturesKeepTheBottomRowAsRowZero) {
  // A 2 × 3 picture: the PNG stores the top row first.
  std::vector<Color32> bottomFirst = {{1, 0, 0, 255}, {2, 0, 0, 255},   // row 0, bottom
                                      {3, 0, 0, 255}, {4, 0, 0, 255},   // row 1
                                      {5, 0, 0, 255}, {6, 0, 0, 128}};  // row 2, top
  files->Add("pictures/Strip.png", EncodePng(Picture("Strip", 2, 3, bottomFirst)));
  PicturePtr picture = store->LoadPicture("Strip");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 2);
  EXPECT_EQ(picture->height(), 3);
  EXPECT_EQ(picture->GetPixel32(0, 0).r, 1);
  // Column 1 of row 2 is entry 2 * 2 + 1 = 5 of the list, the last one, which alone has an alpha
  // below 255.
  EXPECT_EQ(picture->GetPixel32(1, 2), Color32(6, 0, 0, 128));
  EXPECT_FLOAT_EQ(picture->GetPixel(1, 2).a, 128.0f / 255.0f);
  EXPECT_EQ(picture->GetPixel(0, 2).a, 1.0f);
  // A second request gives back the same picture object, not an equal copy.
  EXPECT_EQ(store->LoadPicture("Strip"), picture);
}

TEST_F(Store, DataAssetsLoadOnceAndCheckTheirType) {
  files->Add("data/Cat.json", R"({"type": "Catalogue", "names": ["x"]})");
  auto catalogue = store->LoadData<Catalogue>("Cat");
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->names, std::vector<std::string>{"x"});
  EXPECT_EQ(store->LoadData<Catalogue>("Cat"), catalogue);
  // Asking for a loaded asset as another type gives null but records no error; the list checked
  // below holds only the problem of Odd.
  EXPECT_EQ(store->LoadData<Stats>("Cat"), nullptr);
  // Probe is registered, but as a component, and a data file may only name a data type.
  files->Add("data/Odd.json", R"({"type": "Probe"})");
  EXPECT_EQ(store->LoadData<Catalogue>("Odd"), nullptr);
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"data/Odd.json: /type: unknown data asset type 'Probe'"});
}

TEST_F(Store, AskingWhetherAnAssetExistsReportsNothing) {
  files->Add("templates/Box.json", R"({"name": "Box"})");
  files->Add("templates/Broken.json", "{");
  files->Add("scenes/Start.json", R"({"objects": []})");
  EXPECT_TRUE(store->HasTemplate("Box"));
  // The check does not parse the file, so a template with broken JSON still exists.
  EXPECT_TRUE(store->HasTemplate("Broken"));
  EXPECT_FALSE(store->HasTemplate("Start"));
  EXPECT_FALSE(store->HasTemplate("Missing"));
  EXPECT_FALSE(store->HasTemplate("../Box"));
  EXPECT_TRUE(store->HasScene("Start"));
  EXPECT_FALSE(store->HasScene("Box"));
  EXPECT_FALSE(store->LoadTemplate("Missing"));
  EXPECT_FALSE(store->HasTemplate("Missing"));  // also once the store knows it is missing
  EXPECT_EQ(Errors().size(), 1u);               // from the load alone
}

TEST_F(Store, CheckCountsEverythingAndPrintsOneLineWhenAllIsWell) {
  files->Add("project.json", R"({"layers": {"Player": 8}, "firstScene": "Main"})");
  files->Add("scenes/Main.json", R"({"objects": [{"instance": "Box"}]})");
  files->Add("templates/Box.json",
             R"({"components": [{"type": "Probe", "icon": {"sprite": "Coin"}}]})");
  files->Add("templates/readme.txt", "not content");
  files->Add("sprites/Coin.png", EncodePng(Picture("Coin", 1, 1, {{}})));
  files->Add("pictures/Map.png", EncodePng(Picture("Map", 1, 1, {{}})));
  files->Add("data/Cat.json", R"({"type": "Catalogue"})");
  const ContentReport report = CheckContent(*store);
  EXPECT_TRUE(report.ok());
  std::ostringstream out;
  report.Print(out);
  EXPECT_EQ(out.str(),
            "warning: templates/readme.txt: /: ignored: not a .json file\n"
            "content OK: 1 scenes, 1 templates, 1 pictures, 1 sprites, 0 sounds, 1 data assets\n");
}

TEST_F(Store, CheckPrintsEveryProblemWhenSomethingIsWrong) {
  files->Add("project.json", R"({"firstScene": "Main"})");
  // The two mistakes sit in separate objects of one scene, and both are reported. The layer
  // message names only Default: checking reads project.json, which defines no layers here, so the
  // names set by the fixture no longer count.
  files->Add("scenes/Main.json", R"({"objects": [{"instance": "Box"}, {"layer": "Nope"}]})");
  files->Add("templates/Good.json", R"({})");
  const ContentReport report = CheckContent(*store);
  EXPECT_FALSE(report.ok());
  std::ostringstream out;
  report.Print(out);
  EXPECT_EQ(
      out.str(),
      "scenes/Main.json: /objects/0/instance: no template named 'Box' (templates/Box.json)\n"
      "scenes/Main.json: /objects/1/layer: unknown layer 'Nope' (project.json names Default)\n");
}

}  // namespace
}  // namespace engine::testing
