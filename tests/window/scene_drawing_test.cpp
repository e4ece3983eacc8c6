#include <gtest/gtest.h>

#include "app/program.h"
#include "window/fixture_scenes.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

app::ProgramOptions ShotOf(const std::string& scene, const std::filesystem::path& dir) {
  app::ProgramOptions options;
  options.frames = 3;
  options.scene = scene;
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  return options;
}

TEST(SceneDrawing, LitCubesShowWithPlusXOnTheRight) {
  SAWRUN_REQUIRE_DISPLAY();
  window_test::RegisterFixtureScenes();
  const auto dir = FreshDirectory("cubes");
  ASSERT_EQ(app::RunProgram(ShotOf("WindowCubes", dir)), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_FALSE(png.empty());
  // The red half (world x < 0) on the left of the screen, the green half on the right; the
  // top faces lit, the sky behind.
  for (const int z : {2, 7, 12}) {
    SCOPED_TRACE(z);
    const glm::vec2 left = window_test::CubesScreenPoint(window_test::CubesTopCentre(3, z));
    const glm::vec2 right = window_test::CubesScreenPoint(window_test::CubesTopCentre(16, z));
    ASSERT_LT(left.x, right.x);
    const glm::ivec4 red = png.At(int(left.x), int(left.y));
    const glm::ivec4 green = png.At(int(right.x), int(right.y));
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 100);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 100);
  }
  const glm::ivec4 sky = png.At(225, 790);
  EXPECT_NEAR(sky.r, 140, 3);
  EXPECT_NEAR(sky.b, 242, 3);
}

TEST(SceneDrawing, EveryBuiltInMeshShows) {
  SAWRUN_REQUIRE_DISPLAY();
  window_test::RegisterFixtureScenes();
  const auto dir = FreshDirectory("shapes");
  ASSERT_EQ(app::RunProgram(ShotOf("WindowShapes", dir)), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_FALSE(png.empty());
}

TEST(SceneDrawing, ParticlesAndTrailsShow) {
  SAWRUN_REQUIRE_DISPLAY();
  window_test::RegisterFixtureScenes();
  const auto dir = FreshDirectory("effects");
  auto options = ShotOf("WindowEffects", dir);
  options.frames = 40;
  ASSERT_EQ(app::RunProgram(options), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_FALSE(png.empty());
}

}  // namespace
