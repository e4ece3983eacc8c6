#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_box.h"
#include "game/core/large_number_util.h"
#include "game/level/game_manager.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_parkour.h"
#include "window/screen_layout.h"
#include "window/window_fixture.h"

// A short fixture level played in a window the way a player plays it: the script presses the
// buttons where the layout puts them, and the screenshots are read back by their pixels.
namespace {

namespace fs = std::filesystem;
using window_test::FreshDirectory;
using window_test::Png;
using window_test::ReadPng;

constexpr double kSavedMoney = 3080.0;
constexpr int kSavedLevel = 8;  // shows "Level 9"; the win makes it the wider "Level 10"
constexpr double kFirstOfferPrice = 2500.0;
constexpr int kShopOpen = 110;  // frames: the loading scene has opened the main scene by then

using Rect = window_test::ScreenRect;

// The shipped content with the short fixture level as its whole catalogue.
fs::path FixtureContent() {
  const fs::path dir = FreshDirectory("play-loop-content");
  fs::copy(app::DefaultContentDir(), dir, fs::copy_options::recursive);
  fs::copy_file(fs::path(SAWRUN_FIXTURE_DIR) / "short_level/data/levels.json",
                dir / "data/levels.json", fs::copy_options::overwrite_existing);
  return dir;
}

void WriteRecord(const fs::path& dir, double money, int level) {
  std::ofstream(dir / "GLOBAL.json") << nlohmann::json{
      {"PlayerData",
       {{"Music", true}, {"Sound", true}, {"Vibrate", true}, {"Money", money}, {"Level", level}}}};
}

nlohmann::json ReadRecord(const fs::path& dir) {
  std::ifstream in(dir / "GLOBAL.json");
  return nlohmann::json::parse(in, nullptr, false)["PlayerData"];
}

// Where the layout puts each control and label on a 450 × 800 screen, read by a headless run of
// the main scene with every screen open over the saved record of the test.
std::map<std::string, Rect>& Probed() {
  static std::map<std::string, Rect> rects;
  return rects;
}

const char* const kProbedPaths[] = {
    "StaticLayer/UIParkour/Money",
    "StaticLayer/UIParkour/Money/Label",
    "StaticLayer/UIParkour/Level",
    "StaticLayer/UIParkour/Level/Label",
    "StaticLayer/UIParkour/Settings",
    "DynamicLayer/UISelectSaw/Hint",
    "DynamicLayer/UISelectSaw/Offers",
    "DynamicLayer/UISelectSaw/Offers/Row/Offer1/Buy",
    "DynamicLayer/UISelectSaw/Offers/Row/Offer2/Buy",
    "DynamicLayer/UISelectSaw/Offers/Row/Offer3/Buy",
    "DynamicLayer/UIWin/Panel/RewardRow/Reward",
    "DynamicLayer/UIWin/Panel/Collect",
    "DynamicLayer/UISetting/Panel",
    "DynamicLayer/UISetting/Panel/Close",
};

struct LayoutProbe : engine::Switchable {
  void Update() override {
    if (engine::Time::frameCount() != 100) return;  // past the win screen's count-up
    engine::Transform& manager = UIManager::Instance()->transform();
    for (const char* path : kProbedPaths) {
      engine::Transform* found = manager.Find(path);
      if (!found) continue;
      Probed()[path] = window_test::ScreenRectOf(*found);
    }
  }
};

void BuildProbe(engine::Scene&) {
  if (auto main = engine::AssetStore::Current().LoadScene("Main")) {
    for (engine::SceneObject* root : engine::InstantiateAll(*main)) {
      if (auto* manager = root->GetComponent<GameManager>()) manager->m_ParkourLevelConfig.reset();
    }
  }
  UIManager* ui = UIManager::Instance();
  ui->ShowUIParkour();
  ui->ShowUISelectSaw();
  ui->ShowUIWin();
  ui->ShowUISetting();
  engine::CreateSceneObject("Probe")->AddComponent<LayoutProbe>();
}

Rect Laid(const std::string& path) {
  auto it = Probed().find(path);
  EXPECT_NE(it, Probed().end()) << "not laid out: " << path;
  return it == Probed().end() ? Rect{} : it->second;
}

// The width `text` takes at `fontSize` reference pixels on a 450 × 800 screen.
float TextWidth(const std::string& text, int fontSize) {
  auto font = engine::Font::Default();
  if (!font) return 0.0f;
  const float scale = 450.0f / 720.0f;
  return engine::LayoutText(*font, engine::DecodeUtf8(text), fontSize * scale, 0.0f).width;
}

// The box around the light pixels (white text) inside `r`.
struct Ink {
  glm::ivec2 min{100000};
  glm::ivec2 max{-1};
  int count = 0;
  float width() const { return count ? static_cast<float>(max.x - min.x + 1) : 0.0f; }
};

Ink LightInk(const Png& png, Rect r, int threshold = 225) {
  Ink ink;
  for (int y = std::max(0, int(r.min.y)); y < std::min(png.height, int(r.max.y)); ++y) {
    for (int x = std::max(0, int(r.min.x)); x < std::min(png.width, int(r.max.x)); ++x) {
      const glm::ivec4 p = png.At(x, y);
      if (p.r < threshold || p.g < threshold || p.b < threshold) continue;
      ++ink.count;
      ink.min = glm::min(ink.min, glm::ivec2(x, y));
      ink.max = glm::max(ink.max, glm::ivec2(x, y));
    }
  }
  return ink;
}

// Dark text on a light card: the same box for dark pixels.
Ink DarkInk(const Png& png, Rect r) {
  Ink ink;
  for (int y = std::max(0, int(r.min.y)); y < std::min(png.height, int(r.max.y)); ++y) {
    for (int x = std::max(0, int(r.min.x)); x < std::min(png.width, int(r.max.x)); ++x) {
      const glm::ivec4 p = png.At(x, y);
      if (p.r > 90 || p.g > 90 || p.b > 110) continue;
      ++ink.count;
      ink.min = glm::min(ink.min, glm::ivec2(x, y));
      ink.max = glm::max(ink.max, glm::ivec2(x, y));
    }
  }
  return ink;
}

// The pill as drawn: from `start` out to both ends of its dark fill, along a row below its text.
Rect PillAsDrawn(const Png& png, const Rect& laidOut, float start) {
  const int y = int(laidOut.min.y + 0.2f * (laidOut.max.y - laidOut.min.y));
  const auto dark = [&](int x) {
    const glm::ivec4 p = png.At(x, y);
    return std::max({p.r, p.g, p.b}) < 120;
  };
  int left = int(start);
  int right = int(start);
  while (left > 0 && dark(left - 1)) --left;
  while (right < png.width - 1 && dark(right + 1)) ++right;
  return {{float(left), laidOut.min.y}, {float(right + 1), laidOut.max.y}};
}

// The label reads as `text`: its ink as wide as the font sets it (a digit more or less is about
// 14 pixels here), inside its pill, which leaves room at both ends.
void ExpectLabelReads(const Png& png, const Rect& pill, float textLeft, const std::string& text,
                      int fontSize) {
  SCOPED_TRACE(text);
  // The middle band only: the rounded ends let the world show through at the corners.
  const float band = 0.2f * (pill.max.y - pill.min.y);
  const Ink ink = LightInk(png, {{textLeft, pill.min.y + band}, {pill.max.x, pill.max.y - band}});
  ASSERT_GT(ink.count, 50);
  EXPECT_NEAR(ink.width(), TextWidth(text, fontSize), 5.0f);
  EXPECT_GT(ink.min.x, pill.min.x + 4);
  EXPECT_LT(ink.max.x, pill.max.x - 4);
}

// Pixels of the runner's orange shirt in `r`.
int RunnerPixels(const Png& png, Rect r) {
  int count = 0;
  for (int y = std::max(0, int(r.min.y)); y < std::min(png.height, int(r.max.y)); ++y) {
    for (int x = 0; x < png.width; ++x) {
      const glm::ivec4 p = png.At(x, y);
      count += (p.r > 200 && p.g > 130 && p.g < 190 && p.b < 90) ? 1 : 0;
    }
  }
  return count;
}

class PlayerLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    content = FixtureContent();
    Probed().clear();
    const fs::path probeData = FreshDirectory("play-loop-probe");
    WriteRecord(probeData, kSavedMoney, kSavedLevel);
    engine::SceneManager::RegisterScene("PlayLoopProbe", &BuildProbe);
    app::ProgramOptions probe;
    probe.headless = true;
    probe.frames = 102;
    probe.scene = "PlayLoopProbe";
    probe.dataDir = probeData;
    ASSERT_EQ(app::RunProgram(probe, content), 0);
    engine::SceneManager::UnregisterScene("PlayLoopProbe");
  }

  // Plays the script for `frames` frames from the saved record in a fresh data directory;
  // the screenshot of the last frame and the record saved on quitting are left there.
  fs::path Play(const std::string& name, const std::string& script, int frames,
                double money = kSavedMoney, int level = kSavedLevel) {
    const fs::path dir = FreshDirectory("play-loop-" + name);
    WriteRecord(dir, money, level);
    std::ofstream(dir / "input.txt") << script;
    app::ProgramOptions options;
    options.frames = frames;
    options.dataDir = dir;
    options.inputScript = dir / "input.txt";
    options.screenshot = dir / "shot.png";
    EXPECT_EQ(app::RunProgram(options, content), 0);
    std::cout << name << ": " << (dir / "shot.png").string() << "\n";
    return dir;
  }

  static std::string Click(int frame, glm::vec2 at) {
    return std::to_string(frame) + " click " + std::to_string(at.x) + " " + std::to_string(at.y) +
           "\n";
  }

  fs::path content;
};

// Pixels of the shop's green buy button in `r`.
int BuyGreen(const Png& png, Rect r) {
  int count = 0;
  for (int y = std::max(0, int(r.min.y)); y < std::min(png.height, int(r.max.y)); ++y) {
    for (int x = 0; x < png.width; ++x) {
      const glm::ivec4 p = png.At(x, y);
      count += (p.g > 140 && p.r < 110 && p.b < 130) ? 1 : 0;
    }
  }
  return count;
}

TEST_F(PlayerLoop, AShortLevelPlaysFromTheShopThroughTheWinScreenToTheNextLevel) {
  SAWRUN_REQUIRE_DISPLAY();
  const Rect moneyPill = Laid("StaticLayer/UIParkour/Money");
  const float moneyText = Laid("StaticLayer/UIParkour/Money/Label").min.x;
  const Rect levelPill = Laid("StaticLayer/UIParkour/Level");
  const Rect shop = Laid("DynamicLayer/UISelectSaw/Offers");
  const Rect hint = Laid("DynamicLayer/UISelectSaw/Hint");
  const auto money = [&](const Png& png, double value) {
    ExpectLabelReads(png, PillAsDrawn(png, moneyPill, moneyText), moneyText,
                     UIParkour::MoneyLabel(value), 40);
  };
  const auto level = [&](const Png& png, int32_t saved) {
    const Rect pill = PillAsDrawn(png, levelPill, levelPill.centre().x);
    ExpectLabelReads(png, pill, pill.min.x, UIParkour::LevelLabel(saved), 38);
  };
  // The HUD's pills never share pixels: the level sits a row below the money.
  EXPECT_GT(moneyPill.min.y, levelPill.max.y);
  EXPECT_LT(shop.max.y, 400.0f);  // the shop in the lower half

  // The shop: the saved money and level in the HUD, the waiting runner in view above the shop.
  const std::string buy =
      Click(kShopOpen + 10, Laid("DynamicLayer/UISelectSaw/Offers/Row/Offer1/Buy").centre());
  const std::string start = Click(kShopOpen + 20, hint.centre());
  {
    const Png png = ReadPng(Play("shop", "", kShopOpen + 5) / "shot.png");
    ASSERT_EQ(png.width, 450);
    money(png, kSavedMoney);
    level(png, kSavedLevel);
    EXPECT_GT(RunnerPixels(png, {{0.0f, hint.max.y}, {450.0f, levelPill.min.y}}), 250)
        << "the waiting runner is hidden or too small";
    EXPECT_GT(BuyGreen(png, shop), 1000);
  }

  // The run: the offer paid, the shop gone, the runner on its way.
  {
    const Png png = ReadPng(Play("run", buy + start, kShopOpen + 50) / "shot.png");
    money(png, kSavedMoney - kFirstOfferPrice);
    EXPECT_LT(BuyGreen(png, shop), 50) << "the shop is still open";
    EXPECT_GT(RunnerPixels(png, {{0.0f, 0.0f}, {450.0f, levelPill.min.y}}), 250);
  }

  // The settings over the run: the run waits while they are open, and goes on after Close.
  const std::string settings =
      buy + start + Click(kShopOpen + 40, Laid("StaticLayer/UIParkour/Settings").centre());
  const Rect card = Laid("DynamicLayer/UISetting/Panel");
  {
    const Png early = ReadPng(Play("settings", settings, kShopOpen + 60) / "shot.png");
    const Png late = ReadPng(Play("settings-later", settings, kShopOpen + 120) / "shot.png");
    EXPECT_GT(DarkInk(early, card).count, 800) << "no settings card with its title";
    int changed = 0;
    for (int y = 0; y < int(card.min.y); ++y) {
      for (int x = 0; x < 450; ++x) changed += early.At(x, y) != late.At(x, y) ? 1 : 0;
    }
    EXPECT_LT(changed, 50) << "the run went on behind the settings";
  }

  // The win screen, once its count-up is over: the record quit there holds the money of the run
  // before the reward.
  const std::string run =
      settings + Click(kShopOpen + 80, Laid("DynamicLayer/UISetting/Panel/Close").centre());
  constexpr int kWinShown = 900;  // the fixture's run and the count-up are over well before
  const fs::path atWin = Play("win", run, kWinShown);
  const double beforeReward = ReadRecord(atWin)["Money"].get<double>();
  EXPECT_EQ(ReadRecord(atWin)["Level"], kSavedLevel);
  EXPECT_GE(beforeReward, kSavedMoney - kFirstOfferPrice);  // shredded cubes pay on top

  // The collect button pays the reward, raises the level and builds the next level, whose shop
  // shows the new balance and level.
  const std::string collect =
      run + Click(kWinShown - 1, Laid("DynamicLayer/UIWin/Panel/Collect").centre());
  const fs::path after = Play("next", collect, kWinShown + 150);
  const nlohmann::json record = ReadRecord(after);
  EXPECT_EQ(record["Level"], kSavedLevel + 1);
  const double reward = record["Money"].get<double>() - beforeReward;
  EXPECT_GE(reward, 200.0);
  EXPECT_LE(reward, 2000.0);
  EXPECT_EQ(std::fmod(reward, 200.0), 0.0) << reward;

  // The win screen showed that reward.
  const Png win = ReadPng(atWin / "shot.png");
  const Ink shown = DarkInk(win, Laid("DynamicLayer/UIWin/Panel/RewardRow/Reward"));
  ASSERT_GT(shown.count, 200);
  EXPECT_NEAR(shown.width(), TextWidth("$" + Utility::LargeNumberUtil::Format(reward), 120), 6.0f);

  const Png next = ReadPng(after / "shot.png");
  money(next, record["Money"].get<double>());
  level(next, kSavedLevel + 1);
  EXPECT_GT(BuyGreen(next, shop), 1000) << "the next level's shop is not open";
}

// A record gone bad (a balance below zero, a level far past the catalogue) still plays: the HUD
// shows both as they are, the minus sign included, and the shop sells nothing it cannot afford.
TEST_F(PlayerLoop, ANegativeBalanceAndALevelFarPastTheCatalogueShowAndTheShopRefusesEveryOffer) {
  SAWRUN_REQUIRE_DISPLAY();
  constexpr double kDebt = -1234567.0;
  constexpr int kFarLevel = 2147483000;
  const Rect moneyPill = Laid("StaticLayer/UIParkour/Money");
  const float moneyText = Laid("StaticLayer/UIParkour/Money/Label").min.x;
  const Rect levelPill = Laid("StaticLayer/UIParkour/Level");
  const Rect shop = Laid("DynamicLayer/UISelectSaw/Offers");
  std::string presses;
  for (const char* offer : {"Offer1", "Offer2", "Offer3"}) {
    const std::string path = std::string("DynamicLayer/UISelectSaw/Offers/Row/") + offer + "/Buy";
    presses += Click(kShopOpen + 2, Laid(path).centre());
  }
  const fs::path dir = Play("bad-record", presses, kShopOpen + 5, kDebt, kFarLevel);
  const Png png = ReadPng(dir / "shot.png");
  const std::string debt = UIParkour::MoneyLabel(kDebt);
  ASSERT_NE(debt.find('-'), std::string::npos);
  ExpectLabelReads(png, PillAsDrawn(png, moneyPill, moneyText), moneyText, debt, 40);
  const Rect pill = PillAsDrawn(png, levelPill, levelPill.centre().x);
  ExpectLabelReads(png, pill, pill.min.x, UIParkour::LevelLabel(kFarLevel), 38);
  EXPECT_LT(BuyGreen(png, shop), 50) << "an offer the balance does not cover shows as buyable";
  const nlohmann::json record = ReadRecord(dir);
  EXPECT_EQ(record["Money"].get<double>(), kDebt);
  EXPECT_EQ(record["Level"], kFarLevel);
}

}  // namespace
