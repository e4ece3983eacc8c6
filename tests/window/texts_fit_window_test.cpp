#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/large_number_util.h"
#include "game/level/game_manager.h"
#include "game/screens/ui_manager.h"
#include "window/screen_layout.h"
#include "window/window_fixture.h"

// Labels whose texts can grow (money, prices, the reward) stay inside their pills and buttons
// and clear of the icons beside them, whatever the number formatter gives, at a small, a tall
// and a wide screen; the loading bar fills as its percentage counts.
namespace {

namespace fs = std::filesystem;
using window_test::FreshDirectory;
using window_test::Png;
using window_test::ReadPng;
using Rect = window_test::ScreenRect;

constexpr const char* kScene = "MainWithOpenScreens";
constexpr glm::ivec2 kSizes[] = {{450, 800}, {1080, 2340}, {900, 1200}};

// What the scene opens, the text it writes into one label every frame, and the rectangles it
// reads in the last frame.
struct Setup {
  std::vector<void (UIManager::*)()> open;
  std::string labelPath;  // below the screen manager; empty for none
  std::string labelText;
  std::vector<std::string> probed;
};
Setup g_setup;
std::map<std::string, Rect> g_rects;

struct Probe : engine::Switchable {
  void Update() override {
    engine::Transform& manager = UIManager::Instance()->transform();
    if (!g_setup.labelPath.empty()) {
      if (engine::Transform* label = manager.Find(g_setup.labelPath)) {
        label->object().GetComponent<engine::Text>()->text = g_setup.labelText;
      }
    }
    for (const std::string& path : g_setup.probed) {
      if (engine::Transform* found = manager.Find(path)) {
        g_rects[path] = window_test::ScreenRectOf(*found);
      }
    }
  }
};

// The shipped main scene without a level (whose runner would open the shop), the screens open.
void BuildMainWithScreens(engine::Scene&) {
  if (auto main = engine::AssetStore::Current().LoadScene("Main")) {
    for (engine::SceneObject* root : engine::InstantiateAll(*main)) {
      if (auto* manager = root->GetComponent<GameManager>()) manager->m_ParkourLevelConfig.reset();
    }
  }
  for (auto open : g_setup.open) (UIManager::Instance()->*open)();
  engine::CreateSceneObject("Probe")->AddComponent<Probe>();
}

Png Shoot(const std::string& name, glm::ivec2 size, double money, int frames,
          const std::string& scene = kScene) {
  g_rects.clear();
  const fs::path dir = FreshDirectory("texts-fit-" + name);
  std::ofstream(dir / "GLOBAL.json") << nlohmann::json{
      {"PlayerData",
       {{"Music", false}, {"Sound", false}, {"Vibrate", false}, {"Money", money}, {"Level", 0}}}};
  engine::SceneManager::RegisterScene(kScene, &BuildMainWithScreens);
  app::ProgramOptions options;
  options.frames = frames;
  options.scene = scene;
  options.size = size;
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  EXPECT_EQ(app::RunProgram(options), 0);
  engine::SceneManager::UnregisterScene(kScene);
  std::cout << "screenshot: " << (dir / "shot.png").string() << "\n";
  return ReadPng(dir / "shot.png");
}

Rect Laid(const std::string& path) {
  auto it = g_rects.find(path);
  EXPECT_NE(it, g_rects.end()) << "not laid out: " << path;
  return it == g_rects.end() ? Rect{} : it->second;
}

// The box around the pixels in `r` that `is` picks.
struct Ink {
  glm::ivec2 min{1 << 20};
  glm::ivec2 max{-1};
  int count = 0;
  bool Overlaps(const Rect& r) const {
    return count > 0 && max.x >= r.min.x && min.x < r.max.x && max.y >= r.min.y && min.y < r.max.y;
  }
};

Ink InkIn(const Png& png, const Rect& r, const std::function<bool(const glm::ivec4&)>& is) {
  Ink ink;
  for (int y = std::max(0, int(r.min.y)); y < std::min(png.height, int(r.max.y)); ++y) {
    for (int x = std::max(0, int(r.min.x)); x < std::min(png.width, int(r.max.x)); ++x) {
      if (!is(png.At(x, y))) continue;
      ++ink.count;
      ink.min = glm::min(ink.min, glm::ivec2(x, y));
      ink.max = glm::max(ink.max, glm::ivec2(x, y));
    }
  }
  return ink;
}

bool Light(const glm::ivec4& p) {
  return p.r > 225 && p.g > 225 && p.b > 225;
}

bool Navy(const glm::ivec4& p) {
  return p.r < 70 && p.g < 80 && p.b < 110 && p.b > p.r;
}

std::string SizeName(glm::ivec2 size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// A damaged record's balance: the pill stops short of the settings button, and the shrunk, then
// cut off, text stays inside it, the coin's side left clear.
TEST(TextsFitWindow, AnyBalanceStaysInsideTheMoneyPillAndClearOfTheSettingsButton) {
  SAWRUN_REQUIRE_DISPLAY();
  g_setup = {{&UIManager::ShowUIParkour},
             "",
             "",
             {"StaticLayer/UIParkour/Money", "StaticLayer/UIParkour/MoneyIcon",
              "StaticLayer/UIParkour/Settings"}};
  for (const double money : {-1e18, 1.7976931348623157e308}) {
    for (const glm::ivec2 size : kSizes) {
      SCOPED_TRACE(SizeName(size) + " money " + std::to_string(money));
      const Png png = Shoot("hud-" + SizeName(size), size, money, 10);
      ASSERT_EQ(png.width, size.x);
      const Rect pill = Laid("StaticLayer/UIParkour/Money");
      const Rect coin = Laid("StaticLayer/UIParkour/MoneyIcon");
      const Rect settings = Laid("StaticLayer/UIParkour/Settings");
      EXPECT_LT(pill.max.x, settings.min.x) << "the pill runs under the settings button";
      // The text's row, between the coin and the settings button.
      const Rect row{{coin.max.x, pill.min.y}, {settings.min.x, pill.max.y}};
      const Ink text = InkIn(png, row, Light);
      ASSERT_GT(text.count, 100) << "no balance shows";
      EXPECT_LT(text.max.x, pill.max.x) << "the balance runs out of its pill";
    }
  }
}

// Locked offers: the lock and the price do not meet, and the price keeps clear of both ends of
// its button.
TEST(TextsFitWindow, ALockedPriceStaysInsideItsButtonAndClearOfTheLock) {
  SAWRUN_REQUIRE_DISPLAY();
  g_setup = {{&UIManager::ShowUIParkour, &UIManager::ShowUISelectSaw}, "", "", {}};
  const std::string row = "DynamicLayer/UISelectSaw/Offers/Row/";
  for (const char* offer : {"Offer1", "Offer2", "Offer3", "Offer4"}) {
    g_setup.probed.push_back(row + offer + "/Locked");
    g_setup.probed.push_back(row + offer + "/Locked/Lock");
  }
  for (const glm::ivec2 size : kSizes) {
    SCOPED_TRACE(SizeName(size));
    const Png png = Shoot("shop-" + SizeName(size), size, 0.0, 10);
    ASSERT_EQ(png.width, size.x);
    const float margin = 6.0f * std::min(size.x / 720.0f, size.y / 1280.0f);
    for (const char* offer : {"Offer1", "Offer2", "Offer3", "Offer4"}) {
      SCOPED_TRACE(offer);
      const Rect button = Laid(row + offer + "/Locked");
      const Rect lock = Laid(row + offer + "/Locked/Lock");
      // The middle band only, a pixel or two in: the card shows white around the button.
      const float band = 0.25f * (button.max.y - button.min.y);
      const Ink price = InkIn(
          png, {{button.min.x + 2, button.min.y + band}, {button.max.x - 2, button.max.y - band}},
          Light);
      ASSERT_GT(price.count, 50) << "no price shows";
      EXPECT_FALSE(price.Overlaps(lock)) << "the lock covers the price";
      EXPECT_GT(price.min.x, button.min.x + margin);
      EXPECT_LT(price.max.x, button.max.x - margin) << "the price runs into the button's edge";
    }
  }
}

// The win screen's amount, as it counts and as long as the formatter can make it, stays beside
// its coin and inside the card.
TEST(TextsFitWindow, TheRewardStaysBesideItsCoinAndInsideTheCard) {
  SAWRUN_REQUIRE_DISPLAY();
  const std::string reward = "DynamicLayer/UIWin/Panel/RewardRow/Reward";
  for (const std::string& text :
       {std::string("$1.25K"), "$" + Utility::LargeNumberUtil::Format(-1e18),
        "$" + Utility::LargeNumberUtil::Format(1.7976931348623157e308)}) {
    g_setup = {
        {&UIManager::ShowUIWin}, reward, text, {"DynamicLayer/UIWin/Panel", reward + "/Coin"}};
    for (const glm::ivec2 size : kSizes) {
      SCOPED_TRACE(SizeName(size) + " " + text);
      const Png png = Shoot("win-" + SizeName(size), size, 0.0, 90);  // past the count-up
      ASSERT_EQ(png.width, size.x);
      const Rect panel = Laid("DynamicLayer/UIWin/Panel");
      const Rect coin = Laid(reward + "/Coin");
      // The amount's band across the card, the coin's height.
      const Ink amount = InkIn(png, {{panel.min.x, coin.min.y}, {panel.max.x, coin.max.y}}, Navy);
      ASSERT_GT(amount.count, 100) << "no amount shows";
      EXPECT_GT(amount.min.x, coin.max.x) << "the amount runs over its coin";
      EXPECT_LT(amount.max.x, panel.max.x) << "the amount runs out of the card";
      EXPECT_GT(coin.min.x, panel.min.x) << "the coin is pushed out of the card";
    }
  }
}

// The bar's blue fill grows with the percentage: under half the bar early in the count, most
// of it near the end.
TEST(TextsFitWindow, TheLoadingBarFillsWithItsPercentage) {
  SAWRUN_REQUIRE_DISPLAY();
  const auto blue = [](const glm::ivec4& p) {
    return std::abs(p.r - 0x2F) < 20 && std::abs(p.g - 0x80) < 24 && std::abs(p.b - 0xED) < 24;
  };
  for (const glm::ivec2 size : kSizes) {
    SCOPED_TRACE(SizeName(size));
    // The row through the bar's middle: its height is where the fill's blue is.
    const auto filledShare = [&](int frames) {
      const Png png = Shoot("loading-" + SizeName(size), size, 0.0, frames, "Loading");
      const Ink bar = InkIn(png, {{0, 0}, {float(png.width), float(png.height)}}, blue);
      if (bar.count == 0) return 0.0f;
      // The bar spans 420 reference pixels; the fill starts 6 in.
      const float scale = std::min(size.x / 720.0f, size.y / 1280.0f);
      return float(bar.max.x - bar.min.x + 1) / (408.0f * scale);
    };
    const float early = filledShare(30);
    const float late = filledShare(85);
    EXPECT_GT(early, 0.15f);
    EXPECT_LT(early, 0.45f);
    EXPECT_GT(late, 0.75f);
    EXPECT_LT(late, 1.02f);
  }
}

}  // namespace
