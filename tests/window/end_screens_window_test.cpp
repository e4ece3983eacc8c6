#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_manager.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_manager.h"
#include "game/screens/ui_manager.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

constexpr const char* kScene = "MainWithScreen";
void (UIManager::*g_open)() = nullptr;

// The shipped main scene with one screen opened in its first frame, the sound switched off. Its
// game manager builds no level, whose waiting runner would open the shop over the screen.
void BuildMainWithScreen(engine::Scene&) {
  if (auto main = engine::AssetStore::Current().LoadScene("Main")) {
    for (engine::SceneObject* root : engine::InstantiateAll(*main)) {
      if (auto* manager = root->GetComponent<GameManager>()) manager->m_ParkourLevelConfig.reset();
    }
  }
  ProxyManager::GetProxy<PlayerDataProxy>()->SetSound(false);
  (UIManager::Instance()->*g_open)();
}

bool Near(const glm::ivec4& p, int r, int g, int b, int tolerance = 12) {
  return std::abs(p.r - r) < tolerance && std::abs(p.g - g) < tolerance &&
         std::abs(p.b - b) < tolerance;
}

int CountPixels(const window_test::Png& png, int r, int g, int b) {
  int count = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) count += Near(png.At(x, y), r, g, b) ? 1 : 0;
  }
  return count;
}

struct Case {
  const char* name;
  void (UIManager::*open)();
  glm::ivec2 size;
  // A colour the screen shows in quantity (its main button or its switches) and its share of
  // the screen at least.
  glm::ivec3 mark;
  float markShare;
};

// The reference layout and the smallest and a tall phone size: the card sits in the middle,
// white, and the screen's own colours show at every size.
TEST(EndScreensWindow, EachScreenShowsItsCardAndControlsAtSmallReferenceAndTallSizes) {
  SAWRUN_REQUIRE_DISPLAY();
  const Case cases[] = {
      {"UIWin", &UIManager::ShowUIWin, {450, 800}, {0x27, 0xAE, 0x60}, 0.02f},
      {"UIWin", &UIManager::ShowUIWin, {1080, 2340}, {0x27, 0xAE, 0x60}, 0.02f},
      {"UILose", &UIManager::ShowUILose, {720, 1280}, {0xF2, 0x99, 0x4A}, 0.02f},
      {"UISetting", &UIManager::ShowUISetting, {450, 800}, {0x0D, 0xD4, 0x00}, 0.01f},
      {"UISetting", &UIManager::ShowUISetting, {1080, 2340}, {0xA0, 0xA0, 0xA0}, 0.003f},
  };
  engine::SceneManager::RegisterScene(kScene, &BuildMainWithScreen);
  for (const Case& c : cases) {
    const std::string label =
        std::string(c.name) + "-" + std::to_string(c.size.x) + "x" + std::to_string(c.size.y);
    SCOPED_TRACE(label);
    g_open = c.open;
    const auto dir = FreshDirectory("end-screens-" + label);
    app::ProgramOptions options;
    options.frames = 90;  // past the win screen's count-up and the switches' slides
    options.scene = kScene;
    options.size = c.size;
    options.dataDir = dir;
    options.screenshot = dir / "shot.png";
    ASSERT_EQ(app::RunProgram(options), 0);
    const auto png = ReadPng(dir / "shot.png");
    ASSERT_EQ(png.width, c.size.x);
    ASSERT_EQ(png.height, c.size.y);

    int card = 0;
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        const glm::ivec4 p = png.At(x, y);
        card += (p.r > 225 && p.g > 225 && p.b > 225) ? 1 : 0;
      }
    }
    EXPECT_GT(static_cast<float>(card) / static_cast<float>(png.width * png.height), 0.2f)
        << "no light card";
    const float share = static_cast<float>(CountPixels(png, c.mark.r, c.mark.g, c.mark.b)) /
                        static_cast<float>(png.width * png.height);
    EXPECT_GT(share, c.markShare);
  }
  engine::SceneManager::UnregisterScene(kScene);
}

}  // namespace
