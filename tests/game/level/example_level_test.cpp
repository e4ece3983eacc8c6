#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../core/memory_save_store.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_source.h"
#include "engine/assets/project_settings.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_content_fixture.h"
#include "game/level/game_manager.h"
#include "game/runner/player_group.h"
#include "game/setup/game_setup.h"
#include "support/log_capture.h"

namespace {

// The level designer's guide's example: the shipped content with the fixture as its only level.
using ExampleLevel = ShippedContentTest<>;

TEST_F(ExampleLevel, LoadsOverTheShippedContentAndADriveStraightWinsAtTheEarnedMultiple) {
  MemorySaveStore saves;
  engine::Runtime runtime;
  engine::Services::SetSaveStore(&saves);
  ProxyManager::InitGlobalProxy();

  auto files = std::make_unique<engine::MemorySource>();
  for (const char* folder : {"templates", "scenes", "pictures", "sprites", "data"}) {
    for (const std::string& path : store->source().List(folder)) {
      std::vector<uint8_t> bytes;
      std::string error;
      ASSERT_TRUE(store->source().Read(path, bytes, error)) << path;
      if (path != "data/levels.json") files->Add(path, std::move(bytes));
    }
  }
  std::ifstream fixture(SAWRUN_FIXTURE_DIR "/example_level/levels.json");
  ASSERT_TRUE(fixture);
  files->Add("data/levels.json", std::string(std::istreambuf_iterator<char>(fixture), {}));
  engine::AssetStore example(std::move(files), registry);
  example.SetProject(store->project());
  example.InstallSceneSource();
  auto levels = example.LoadData<ParkourLevelConfig>("levels");
  ASSERT_TRUE(levels) << ::testing::PrintToString(example.problems().size());
  ASSERT_EQ(levels->resources.size(), 1u);

  {
    engine::ApplyProjectSettings(example.project());
    GameManager::StartAtLevel(0);
    engine::SceneManager::Current().LoadNow("Main");
    runtime.Frame();
    runtime.Frame();
    PlayerGroup* group = PlayerGroup::Instance();
    ASSERT_NE(group, nullptr);
    const int total = GameManager::Instance()->totalPixelCount;
    EXPECT_GT(total, 0);
    group->InitialInfo(0, 0, 3, GameManager::GetSawItem(0));
    int frames = 0;
    while (!(group->IsEnd && group->VerticalSpeedRate == 0.0f) && group->MoveAble() &&
           frames < 60 * 60) {
      runtime.Frame();
      ++frames;
    }
    ASSERT_TRUE(group->IsEnd && group->VerticalSpeedRate == 0.0f) << frames / 60.0 << " s";
    EXPECT_EQ(group->PlayerList.size(), 2u);  // the group's +1 runner gate lies on the way
    ASSERT_GT(group->HasDestroyPixelCount, 0);
    const int earned = group->HasDestroyPixelCount * 10 / total;
    EXPECT_EQ(group->IncomeMultiple, earned >= 1 && earned <= 10 ? earned : 10);
  }
}

}  // namespace
