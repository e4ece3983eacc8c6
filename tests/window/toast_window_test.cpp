#include <gtest/gtest.h>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/level/game_manager.h"
#include "game/screens/ui_manager.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

constexpr const char* kScene = "MainWithToast";

// The shipped main scene, its game manager building no level, with a toast started in its
// first frame.
void BuildMainWithToast(engine::Scene&) {
  if (auto main = engine::AssetStore::Current().LoadScene("Main")) {
    for (engine::SceneObject* root : engine::InstantiateAll(*main)) {
      if (auto* manager = root->GetComponent<GameManager>()) manager->m_ParkourLevelConfig.reset();
    }
  }
  UIManager::ShowToast("Level saved");
}

bool IsSky(const glm::ivec4& p) {
  return std::abs(p.r - 0x8F) < 8 && std::abs(p.g - 0xD3) < 8 && std::abs(p.b - 0xFF) < 8;
}

TEST(ToastWindow, AToastFloatsUpOverTheMainSceneInADarkBoxWithWhiteText) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene(kScene, &BuildMainWithToast);
  const auto dir = FreshDirectory("toast");
  app::ProgramOptions options;
  options.frames = 20;
  options.scene = kScene;
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  ASSERT_EQ(app::RunProgram(options), 0);
  engine::SceneManager::UnregisterScene(kScene);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_EQ(png.width, 450);
  ASSERT_EQ(png.height, 800);

  // The box: dark pixels in a band, with white text inside, and sky all around it.
  glm::ivec2 boxMin(10000);
  glm::ivec2 boxMax(-1);
  int white = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const glm::ivec4 p = png.At(x, y);
      if (p.r < 70 && p.g < 70 && p.b < 90) {
        boxMin = glm::min(boxMin, glm::ivec2(x, y));
        boxMax = glm::max(boxMax, glm::ivec2(x, y));
      }
      if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
    }
  }
  ASSERT_GE(boxMax.x, 0) << "no toast box drawn";
  EXPECT_NEAR((boxMin.x + boxMax.x) * 0.5f, 225.0f, 3.0f);
  // A third of a second into its one-second rise of 100 pixels from the screen's middle.
  const float boxCentreY = (boxMin.y + boxMax.y) * 0.5f;
  EXPECT_GT(boxCentreY, 420.0f);
  EXPECT_LT(boxCentreY, 500.0f);
  EXPECT_GT(boxMax.x - boxMin.x, boxMax.y - boxMin.y);  // fitted to one line of text
  EXPECT_GT(white, 200);
  EXPECT_TRUE(IsSky(png.At(225, boxMax.y + 20)));
  EXPECT_TRUE(IsSky(png.At(225, boxMin.y - 20)));
  EXPECT_TRUE(IsSky(png.At(20, 400)));
}

}  // namespace
