#include <gtest/gtest.h>

#include "app/program.h"
#include "window/ui_fixture.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

TEST(UiDrawing, TheFixtureScreenShows) {
  SAWRUN_REQUIRE_DISPLAY();
  window_test::RegisterUiScene();
  const auto dir = FreshDirectory("ui");
  app::ProgramOptions options;
  options.frames = 3;
  options.scene = "WindowUi";
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  ASSERT_EQ(app::RunProgram(options), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_FALSE(png.empty());
}

}  // namespace
