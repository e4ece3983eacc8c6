#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/program.h"
#include "engine/scene/scene_object.h"
#include "game/screens/base_ui.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "window/screen_layout.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

// Where the sandbox screen's two buttons are laid out on a 450 × 800 screen, headless.
std::vector<glm::vec2> ButtonCentres() {
  // Installs the scene source before Boot asks for a scene; declared first, it also outlives the
  // runtime.
  window_test::ShippedContent shipped;
  window_test::HeadlessScreen headless;
  std::vector<glm::vec2> centres;
  // A failed lookup returns fewer than two centres, so the caller's size check stops the test
  // before it indexes them.
  if (!headless.runtime.Boot("PinBallStart")) return centres;
  for (int i = 0; i < 3; ++i) headless.runtime.Frame();
  const auto screen = UIManager::UIList().find(UIDict::UIPinBall);
  if (screen == UIManager::UIList().end() || !screen->second) return centres;
  for (const char* path : {"AddSaw", "AddBlade"}) {
    const engine::Transform* button = screen->second->transform().Find(path);
    if (!button) return {};
    centres.push_back(window_test::ScreenRectOf(*button).centre());
  }
  return centres;
}

TEST(SandboxWindow, TheArenaFillsTheScreenAboveTheButtonsWhileSawsShredTheFigures) {
  SAWRUN_REQUIRE_DISPLAY();
  const std::vector<glm::vec2> buttons = ButtonCentres();
  ASSERT_EQ(buttons.size(), 2u);
  const auto dir = FreshDirectory("sandbox");
  {
    // The enclosing block closes the stream, so the whole script is on disk before RunProgram
    // starts.
    std::ofstream script(dir / "input.txt");
    for (int press = 0; press < 10; ++press) {
      // Presses land on frames 5, 7 and so on up to 23, before the other button's click on frame
      // 30.
      script << 5 + 2 * press << " click " << buttons[0].x << " " << buttons[0].y << "\n";
    }
    script << 30 << " click " << buttons[1].x << " " << buttons[1].y << "\n";
  }
  app::ProgramOptions options;
  options.frames = 45;
  options.scene = "PinBallStart";
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  options.inputScript = dir / "input.txt";
  ASSERT_EQ(app::RunProgram(options), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_EQ(png.width, 450);
  ASSERT_EQ(png.height, 800);

  // Near each button's lower left corner, clear of its white label.
  auto face = [&png](glm::vec2 centre) {
    return png.At(static_cast<int>(centre.x) - 85, static_cast<int>(centre.y) - 28);
  };
  const glm::ivec4 addSaw = face(buttons[0]);
  EXPECT_GT(addSaw.r, 180);  // the red "Add saw" button
  EXPECT_LT(addSaw.b, 100);
  const glm::ivec4 addBlade = face(buttons[1]);
  EXPECT_GT(addBlade.b, 180);  // the blue "Add blade" button
  EXPECT_LT(addBlade.r, 100);
  // The figures' many colours fill the arena above the buttons.
  EXPECT_GE(png.DistinctColors(), 20);
}

}  // namespace
