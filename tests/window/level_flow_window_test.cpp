#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/input/input_dispatch.h"
#include "engine/render/screenshot.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/pilot/pilot_screens.h"
#include "game/screens/base_ui.h"
#include "game/screens/ui_manager.h"
#include "window/window_fixture.h"

// Three fixture levels played in a window by a finger that taps each screen's button in six
// frames in a row from the first frame it can be pressed: two wins collected, then a loss
// retried. Each level ends where the one before it stopped, so the runners of the level being
// replaced stand among the new pieces while the taps go on.
namespace {

namespace fs = std::filesystem;
using window_test::FreshDirectory;
using window_test::Png;
using window_test::ReadPng;

constexpr const char* kScene = "LevelFlowMain";
constexpr int kTapsInARow = 6;

// The screens of the dynamic layer that are open, by name, joined with "+"; "" for none.
std::string OpenScreens() {
  std::string names;
  for (const auto& [name, screen] : UIManager::UIList()) {
    if (!screen || name == "UIParkour") continue;
    names += (names.empty() ? "" : "+") + name;
  }
  return names;
}

struct Picture {
  std::string screens;  // open when it was drawn
  fs::path file;
};

// Taps like the finger above, and draws a picture of the first frame of every new set of open
// screens. Lives through the level scenes; ends the run once the retried level's shop is gone.
class FlowProbe : public engine::Switchable {
 public:
  static inline fs::path folder;
  static inline std::vector<Picture> pictures;
  static inline std::vector<std::string> opened;  // every set of open screens, in order

  void OnCreated() override {
    m_afterDrawing = engine::Runtime::Current().AddToPhase(engine::Runtime::Phase::EndOfFrame,
                                                           [this] { AfterDrawing(); });
  }
  void OnDestroyed() override { engine::Runtime::Current().RemoveFromPhase(m_afterDrawing); }

  // Queued now, tapped in the next frame's input step.
  void AfterUpdate() override {
    if (m_tapsLeft == 0) {
      const std::optional<ScreenPress> press = NextScreenPress(/*buySaws=*/false);
      if (!press) return;
      m_point = press->point;
      m_tapsLeft = kTapsInARow;
    }
    --m_tapsLeft;
    engine::InputDispatch* input = engine::InputDispatch::Current();
    input->Queue({engine::PointerPhase::Down, 0, m_point});
    input->Queue({engine::PointerPhase::Up, 0, m_point});
  }

 private:
  void AfterDrawing() {
    const std::string screens = OpenScreens();
    // From the first shop on, before which the main scene makes way for the first level.
    if (opened.empty() ? screens.empty() : screens == opened.back()) return;
    opened.push_back(screens);
    const fs::path file = folder / ("shot-" + std::to_string(pictures.size()) + "-" +
                                    (screens.empty() ? std::string("run") : screens) + ".png");
    std::string error;
    if (engine::WriteScreenshot(file, engine::Application::screenSize(), error)) {
      pictures.push_back({screens, file});
    } else {
      ADD_FAILURE() << error;
    }
    // Two wins and a loss, then the run of the level built again: the flow is over.
    if (screens.empty() && Count("UILose") == 1 && Count("UISelectSaw") == 4) {
      engine::Application::Quit();
    }
  }
  static int Count(const std::string& screens) {
    int count = 0;
    for (const std::string& each : opened) count += each == screens ? 1 : 0;
    return count;
  }

  int m_afterDrawing = 0;
  int m_tapsLeft = 0;
  glm::vec2 m_point{0.0f};
};

void BuildMainWithProbe(engine::Scene&) {
  if (auto main = engine::AssetStore::Current().LoadScene("Main")) engine::InstantiateAll(*main);
  engine::SceneObject* probe = engine::CreateSceneObject("FlowProbe");
  engine::SurviveSceneLoads(probe);
  probe->AddComponent<FlowProbe>();
}

bool Near(const glm::ivec4& p, int r, int g, int b) {
  return std::abs(p.r - r) < 12 && std::abs(p.g - g) < 12 && std::abs(p.b - b) < 12;
}

// Which of the screens that end or start a run a picture shows: the win card by its bonus
// row, the lose card by its retry button, the shop by its light panel across the bottom of
// the screen (dimmed or sand behind the other screens and the run).
struct Drawn {
  bool win = false;
  bool lose = false;
  bool shop = false;
  int count() const { return int(win) + int(lose) + int(shop); }
};

Drawn ScreensDrawn(const Png& png) {
  int bonus = 0;
  int retry = 0;
  int lightBottom = 0;
  const int bottomRows = png.height * 3 / 16;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const glm::ivec4 p = png.At(x, y);
      bonus += Near(p, 0xFF, 0xE7, 0xA3) ? 1 : 0;
      retry += Near(p, 0xF2, 0x99, 0x4A) ? 1 : 0;
      if (y < bottomRows && std::min({p.r, p.g, p.b}) > 220) ++lightBottom;
    }
  }
  const int area = png.width * png.height;
  return {bonus > area / 100, retry > area / 100, lightBottom > png.width * bottomRows / 4};
}

// The shipped content with the flow fixture's levels as its whole catalogue.
fs::path FlowContent() {
  const fs::path dir = FreshDirectory("level-flow-content");
  fs::copy(app::DefaultContentDir(), dir, fs::copy_options::recursive);
  fs::copy_file(fs::path(SAWRUN_FIXTURE_DIR) / "level_flow/data/levels.json",
                dir / "data/levels.json", fs::copy_options::overwrite_existing);
  return dir;
}

TEST(LevelFlowWindow, TapsInConsecutiveFramesCollectTwoWinsAndRetryALossOneScreenAtATime) {
  SAWRUN_REQUIRE_DISPLAY();
  const fs::path content = FlowContent();
  const fs::path dir = FreshDirectory("level-flow");
  std::ofstream(dir / "GLOBAL.json") << R"({"PlayerData": {"Money": 0, "Level": 0}})";
  FlowProbe::folder = dir;
  FlowProbe::pictures.clear();
  FlowProbe::opened.clear();
  engine::SceneManager::RegisterScene(kScene, &BuildMainWithProbe);
  app::ProgramOptions options;
  options.frames = 60 * 40;  // the flow is over in about 15 seconds
  options.scene = kScene;
  options.dataDir = dir;
  ASSERT_EQ(app::RunProgram(options, content), 0);
  engine::SceneManager::UnregisterScene(kScene);

  for (const Picture& picture : FlowProbe::pictures) {
    std::cout << picture.file.string() << "\n";
    SCOPED_TRACE(picture.file.filename().string());
    const Png png = ReadPng(picture.file);
    ASSERT_FALSE(png.empty());
    const Drawn drawn = ScreensDrawn(png);
    EXPECT_LE(drawn.count(), 1) << "win " << drawn.win << ", lose " << drawn.lose << ", shop "
                                << drawn.shop;
    EXPECT_TRUE(picture.screens != "UIWin" || drawn.win);
    EXPECT_TRUE(picture.screens != "UILose" || drawn.lose);
    EXPECT_TRUE(picture.screens != "UISelectSaw" || drawn.shop);
  }
  // A screen's last frame is followed by one frame without a screen, then the next shop.
  const std::vector<std::string> expected{"UISelectSaw", "", "UIWin",       "", "UISelectSaw", "",
                                          "UIWin",       "", "UISelectSaw", "", "UILose",      "",
                                          "UISelectSaw", ""};
  EXPECT_EQ(FlowProbe::opened, expected);

  std::ifstream in(dir / "GLOBAL.json");
  const nlohmann::json record = nlohmann::json::parse(in, nullptr, false)["PlayerData"];
  EXPECT_EQ(record["Level"], 2);
  EXPECT_EQ(record["Money"], 400.0) << "two rewards of 200 and nothing else";
}

}  // namespace
