#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_check.h"
#include "engine/assets/object_writer.h"
#include "engine/render/mesh_drawer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/setup/engine_setup.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/catalogue/saw_config.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/pixel_object.h"
#include "game/setup/game_setup.h"
#include "support/log_capture.h"

namespace {

class ShippedContent : public ShippedContentTest<> {
 protected:
  engine::Runtime runtime;
};

// Counts only pixels of alpha 255; one of alpha 254 is left out.
int OpaquePixels(const engine::Picture& picture) {
  int count = 0;
  for (const engine::Color32& c : picture.pixels()) count += c.a == 255 ? 1 : 0;
  return count;
}

TEST_F(ShippedContent, EveryLevelPlacesFiguresThatBuildTheirCubes) {
  auto levels = store->LoadData<ParkourLevelConfig>("levels");
  ASSERT_TRUE(levels);
  ASSERT_FALSE(levels->resources.empty());
  std::set<PlacementType> kinds;
  for (const ParkourLevel& level : levels->resources) {
    EXPECT_TRUE(store->LoadScene(level.SceneName)) << level.SceneName;
    for (const Placement& placement : level.PlacementList) {
      kinds.insert(placement.type);
      if (placement.type != PlacementType::PixelObject &&
          placement.type != PlacementType::RainbowWall)
        continue;
      const engine::TemplatePtr& figureTemplate =
          placement.type == PlacementType::PixelObject ? placement.pixel : placement.RainbowWall;
      engine::SceneObject* figure = engine::Instantiate(figureTemplate);
      ASSERT_NE(figure, nullptr);
      auto* pixels = figure->GetComponent<PixelObject>();
      ASSERT_NE(pixels, nullptr);
      const int perPixel = std::max(1, pixels->layer);
      EXPECT_EQ(figure->transform().childCount(), OpaquePixels(*pixels->Map) * perPixel)
          << figureTemplate->name();
      EXPECT_GT(figure->transform().childCount(), 0);
    }
  }
  EXPECT_TRUE(kinds.contains(PlacementType::PixelObject));
  EXPECT_TRUE(kinds.contains(PlacementType::RainbowWall));
}

TEST_F(ShippedContent, SawModelsLookDifferentAndHaveFourBladeLengths) {
  auto saws = store->LoadData<SawConfig>("saws");
  ASSERT_TRUE(saws);
  ASSERT_GE(saws->resources.size(), 5u);
  std::set<std::pair<int, uint32_t>> looks;  // (mesh, colour) of each platform's first renderer
  for (const SawItem& saw : saws->resources) {
    SCOPED_TRACE(saw.Remark);
    EXPECT_EQ(saw.BladeList.size(), 4u);
    EXPECT_TRUE(saw.Icon);
    engine::SceneObject* platform = engine::Instantiate(saw.Platform);
    ASSERT_NE(platform, nullptr);
    auto* renderer = platform->GetComponentInSubtree<engine::MeshDrawer>();
    ASSERT_NE(renderer, nullptr);
    const engine::Color32 c = engine::Color32::FromColor(renderer->material.color());
    looks.insert(
        {static_cast<int>(renderer->mesh), (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b});
    for (const engine::TemplatePtr& blade : saw.BladeList)
      EXPECT_NE(engine::Instantiate(blade), nullptr);
  }
  EXPECT_EQ(looks.size(), saws->resources.size());
}

TEST_F(ShippedContent, EveryDearerSawBitesWiderAndSpinsFaster) {
  // The shop is a choice only if more money always buys a wider bite and a faster turn.
  auto saws = store->LoadData<SawConfig>("saws");
  ASSERT_TRUE(saws);
  // Comparing neighbours is enough, because a strict order carries along the list; the catalogue
  // must therefore be sorted from weakest to strongest.
  for (size_t i = 1; i < saws->resources.size(); ++i) {
    const SawItem& cheaper = saws->resources[i - 1];
    const SawItem& dearer = saws->resources[i];
    SCOPED_TRACE(dearer.Remark);
    // The first pair is exempt from the price rule only; its attack and rotation are still
    // compared.
    if (i > 1) {
      EXPECT_GT(dearer.Price, cheaper.Price);
    }
    EXPECT_GT(dearer.Attack, cheaper.Attack);
    EXPECT_LT(dearer.RotationSpeed, cheaper.RotationSpeed);
  }
}

TEST_F(ShippedContent, TheWholeContentChecksWithoutProblems) {
  const engine::ContentReport report = engine::CheckContent(*store);
  EXPECT_TRUE(report.problems.empty()) << ::testing::PrintToString(report.problems.size());
  // These minimums keep a check that visited nothing from passing with an empty problem list.
  EXPECT_GE(report.scenes, 3);
  EXPECT_GE(report.templates, 20);
}

TEST_F(ShippedContent, CataloguesWrittenBackLoadTheSame) {
  // A second store over a copy of the shipped files, where the written catalogues join them.
  auto copy = std::make_unique<engine::MemorySource>();
  for (const char* folder : {"templates", "scenes", "pictures", "sprites", "data"}) {
    for (const std::string& path : store->source().List(folder)) {
      std::vector<uint8_t> bytes;
      std::string error;
      ASSERT_TRUE(store->source().Read(path, bytes, error)) << path;
      copy->Add(path, std::move(bytes));
    }
  }
  // The store takes ownership of the source, so this pointer is kept for adding files later and is
  // valid only while that store lives.
  engine::MemorySource* files = copy.get();
  engine::AssetStore again(std::move(copy), registry);
  again.SetProject(store->project());
  for (const char* name : {"levels", "saws"}) {
    SCOPED_TRACE(name);
    const engine::TypeInfo* type = nullptr;
    auto original = store->LoadData(name, &type);
    ASSERT_TRUE(original);
    const engine::Json written = engine::WriteDataJson(original.get(), *type, registry);
    // The new name keeps the reload from finding the copied original: "saws" is written to
    // data/sawsWritten.json and loaded as "sawsWritten".
    files->Add(std::string("data/") + name + "Written.json", written.dump());
    const engine::TypeInfo* reloadedType = nullptr;
    auto reloaded = again.LoadData(std::string(name) + "Written", &reloadedType);
    ASSERT_TRUE(reloaded) << ::testing::PrintToString(again.problems().size());
    EXPECT_EQ(reloadedType, type);
    EXPECT_EQ(engine::WriteDataJson(reloaded.get(), *reloadedType, registry), written);
  }
}

}  // namespace
