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

  // The sprite shows upright and square: its quarters where they belong around the centre of
  // its rectangle, nothing of it in the rectangle's wide margins.
  const window_test::ScreenRect rect = window_test::UiScreenRect("WindowUi", "Quarters");
  const glm::vec2 c = rect.centre();
  const float half = (rect.max.y - rect.min.y) * 0.5f;  // the square's half side
  auto expect = [&](glm::vec2 at, engine::Color32 want) {
    SCOPED_TRACE(testing::PrintToString(std::vector<float>{at.x, at.y}));
    const glm::ivec4 p = png.At(int(at.x), int(at.y));
    EXPECT_NEAR(p.r, want.r, 12);
    EXPECT_NEAR(p.g, want.g, 12);
    EXPECT_NEAR(p.b, want.b, 12);
  };
  const float q = half * 0.5f;
  expect(c + glm::vec2(-q, -q), window_test::kBottomLeft);
  expect(c + glm::vec2(q, -q), window_test::kBottomRight);
  expect(c + glm::vec2(-q, q), window_test::kTopLeft);
  expect(c + glm::vec2(q, q), window_test::kTopRight);
  const glm::ivec4 margin = png.At(int(c.x + half + 10), int(c.y));
  EXPECT_LT(margin.r, 60);  // the camera's dark background
}

}  // namespace
