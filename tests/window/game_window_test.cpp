/*
 * Runs the whole program on the "WindowGame" scene for a few frames and checks it from outside.
 * One test compares the pixels of the screenshot with the rectangles the layout reports; the other
 * plays a script of pointer input and reads a click counter. Both take their positions from helper
 * functions, so they follow the scene when its layout moves.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/program.h"
#include "window/fixture_scenes.h"
#include "window/ui_fixture.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;
using window_test::ScreenRect;
using window_test::UiScreenRect;

// Leaves the window size at its default, which has to be the 450 × 800 that CubesScreenPoint
// projects for.
app::ProgramOptions GameRun(const std::filesystem::path& dir, int frames) {
  app::ProgramOptions options;
  options.frames = frames;
  options.scene = "WindowGame";
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  return options;
}

bool IsWhite(const glm::ivec4& p) {
  return p.r > 235 && p.g > 235 && p.b > 235;
}

TEST(GameWindow, CubesAndALabelShowWhereTheLayoutPutsThem) {
  SAWRUN_REQUIRE_DISPLAY();
  window_test::RegisterGameScene();
  const auto dir = FreshDirectory("game");
  ASSERT_EQ(app::RunProgram(GameRun(dir, 5)), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_EQ(png.width, 450);
  ASSERT_EQ(png.height, 800);
  EXPECT_GT(png.DistinctColors(256), 40);  // not blank: lit cubes, text edges, fills

  // The cube bed shows through where no UI covers it.
  const glm::vec2 cube = window_test::CubesScreenPoint(window_test::CubesTopCentre(3, 2));
  // Column 3 lies in the red left half of the bed; a mirrored picture would show a green cube here
  // and fail both checks.
  const glm::ivec4 red = png.At(int(cube.x), int(cube.y));
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 100);

  // The title's white text: inside the rectangle the layout gave it, centred there.
  const ScreenRect bar = UiScreenRect("WindowGame", "TitleBar");
  const ScreenRect label = UiScreenRect("WindowGame", window_test::kTitlePath);
  ASSERT_GT(label.max.x - label.min.x, 100.0f);
  // The bounds start inside out, so the first white pixel sets both. With no white pixel, ink
  // stays 0 and the count check fails.
  glm::ivec2 inkMin(10000);
  glm::ivec2 inkMax(-1);
  int ink = 0;
  // Searches the whole bar, not just the label, so that text spilling out of its rectangle is
  // found.
  for (int y = int(bar.min.y); y < int(bar.max.y); ++y) {
    for (int x = int(bar.min.x); x < int(bar.max.x); ++x) {
      if (!IsWhite(png.At(x, y))) continue;
      ++ink;
      inkMin = glm::min(inkMin, glm::ivec2(x, y));
      inkMax = glm::max(inkMax, glm::ivec2(x, y));
    }
  }
  EXPECT_GT(ink, 400);
  EXPECT_GE(inkMin.x, label.min.x - 1);
  EXPECT_LE(inkMax.x, label.max.x + 1);
  EXPECT_GE(inkMin.y, label.min.y - 1);
  EXPECT_LE(inkMax.y, label.max.y + 1);
  EXPECT_NEAR((inkMin.x + inkMax.x) * 0.5f, label.centre().x, 3.0f);
  // Looser than across, because "Level 12" has no descenders and its ink need not sit mid-line.
  EXPECT_NEAR((inkMin.y + inkMax.y) * 0.5f, label.centre().y, 8.0f);
  // "Level 12" is much wider than tall at 72 reference pixels (45 on this screen).
  EXPECT_GT(inkMax.x - inkMin.x, 150);
  EXPECT_GT(inkMax.y - inkMin.y, 25);
}

TEST(GameWindow, AnInputScriptClicksTheButtonThroughTheRealEventPath) {
  SAWRUN_REQUIRE_DISPLAY();
  window_test::RegisterGameScene();
  const auto dir = FreshDirectory("click");
  const glm::vec2 play = UiScreenRect("WindowGame", window_test::kPlayPath).centre();
  {
    // The enclosing block closes the stream, so the script is fully written before RunProgram
    // reads it.
    std::ofstream script(dir / "input.txt");
    script << "# a tap on Play, a tap beside it, a press dragged off Play\n";
    script << "4 click " << play.x << " " << play.y << "\n";
    script << "7 click 20 20\n";
    script << "10 down " << play.x << " " << play.y << "\n";
    script << "11 move " << play.x << " " << play.y + 200 << "\n";
    script << "12 up " << play.x << " " << play.y + 200 << "\n";
  }
  for (const bool headless : {false, true}) {
    SCOPED_TRACE(headless ? "headless" : "window");
    // The counter outlives a run, so each one starts it from zero.
    window_test::UiFixtureClicks() = 0;
    auto options = GameRun(dir, 15);
    options.headless = headless;
    if (headless) options.screenshot.reset();
    options.inputScript = dir / "input.txt";
    ASSERT_EQ(app::RunProgram(options), 0);
    // Only the tap on Play counts; the tap beside it and the press released 200 pixels away must
    // not.
    EXPECT_EQ(window_test::UiFixtureClicks(), 1);
  }
}

}  // namespace
