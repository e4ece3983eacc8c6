#include <gtest/gtest.h>

#include <fstream>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_manager.h"
#include "game/screens/ui_manager.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

constexpr const char* kScene = "MainWithShop";

// The shipped main scene with the HUD and the shop open, as a level start leaves them.
void BuildMainWithShop(engine::Scene&) {
  if (auto main = engine::AssetStore::Current().LoadScene("Main")) engine::InstantiateAll(*main);
  UIManager::Instance()->ShowUIParkour();
  UIManager::Instance()->ShowUISelectSaw();
}

bool IsBuyGreen(const glm::ivec4& p) {
  return p.g > 140 && p.r < 110 && p.b < 130;
}

bool IsLockGrey(const glm::ivec4& p) {
  return std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 16 && p.r > 100 && p.r < 180;
}

struct Shot {
  int width;
  int height;
};

class ShopWindow : public ::testing::TestWithParam<Shot> {};

// Money 12000 covers the first two offers (2500 and 12000) and not the third.
TEST_P(ShopWindow, TheHudSitsAtTheTopAndTheShopInTheLowerHalfWithTwoBuyableOffersAndOneLocked) {
  SAWRUN_REQUIRE_DISPLAY();
  const Shot shot = GetParam();
  engine::SceneManager::RegisterScene(kScene, &BuildMainWithShop);
  const auto dir = FreshDirectory("shop-" + std::to_string(shot.width));
  std::ofstream(dir / "GLOBAL.json") << R"({"PlayerData": {"Music": true, "Sound": true,
    "Vibrate": true, "Money": 12000, "Level": 4}})";
  app::ProgramOptions options;
  options.frames = 10;
  options.scene = kScene;
  options.dataDir = dir;
  options.size = {shot.width, shot.height};
  options.screenshot = dir / "shot.png";
  ASSERT_EQ(app::RunProgram(options), 0);
  engine::SceneManager::UnregisterScene(kScene);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_EQ(png.width, shot.width);
  ASSERT_EQ(png.height, shot.height);
  std::cout << "screenshot: " << (dir / "shot.png").string() << "\n";

  // The offers' buttons, counted per third of the width within the lower half: green for the
  // two the money covers, grey for the one it does not. Only the lower three fifths are
  // searched: the level behind the shop has green gates and figures of its own further up.
  int green[3] = {0, 0, 0};
  int grey[3] = {0, 0, 0};
  int buttonTop = 0;
  for (int y = 0; y < png.height * 3 / 5; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const glm::ivec4 p = png.At(x, y);
      const int third = std::min(2, 3 * x / png.width);
      if (IsBuyGreen(p)) {
        ++green[third];
        buttonTop = std::max(buttonTop, y);
      }
      if (IsLockGrey(p) && y < png.height / 4) ++grey[third];
    }
  }
  const int button = png.width * png.width / 200;  // a fair share of one button's area
  EXPECT_GT(green[0], button);
  EXPECT_GT(green[1], button);
  EXPECT_LT(green[2], button / 10);
  EXPECT_GT(grey[2], button);
  EXPECT_LT(buttonTop, png.height / 2);

  // The HUD's top band: dark pills at the left and in the middle (the level, one row down), the
  // round button at the right, the gold coin at the left.
  const float scale = std::min(shot.width / 720.0f, shot.height / 1280.0f);
  int dark[3] = {0, 0, 0};
  int gold = 0;
  for (int y = png.height - static_cast<int>(210 * scale); y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const glm::ivec4 p = png.At(x, y);
      const int third = std::min(2, 3 * x / png.width);
      if (p.r < 90 && p.g < 110 && p.b < 140) ++dark[third];
      if (third == 0 && p.r > 200 && p.g > 140 && p.b < 90) ++gold;
    }
  }
  const int pill = static_cast<int>(40 * 40 * scale * scale);
  EXPECT_GT(dark[0], pill);
  EXPECT_GT(dark[1], pill);
  EXPECT_GT(dark[2], pill);
  EXPECT_GT(gold, pill);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopWindow, ::testing::Values(Shot{450, 800}, Shot{1080, 2340}),
                         [](const auto& param) {
                           return std::to_string(param.param.width) + "x" +
                                  std::to_string(param.param.height);
                         });

}  // namespace
