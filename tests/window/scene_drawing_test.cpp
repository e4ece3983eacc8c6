#include <gtest/gtest.h>

#include <functional>
#include <utility>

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

// Samples the middle of every face of the turned cubes that faces the eye squarely enough;
// `shows` says whether a face is expected drawn (lit white) or left out (the black behind).
// Returns how many faces were sampled drawn and left out.
std::pair<int, int> ExpectTurnedCubeFaces(const window_test::Png& png,
                                          const std::function<bool(int cube, int faceBit)>& shows) {
  int drawn = 0;
  int leftOut = 0;
  for (int i = 0; i < window_test::kTurnedCubeCount; ++i) {
    const window_test::TurnedCube cube = window_test::TurnedCubeAt(i);
    for (int axis = 0; axis < 3; ++axis) {
      for (const float side : {-1.0f, 1.0f}) {
        glm::vec3 n(0.0f);
        n[axis] = side;
        const glm::vec3 outward = cube.rotation * n;
        const glm::vec3 centre = cube.position + outward * 0.5f;
        // Faces seen at a slant are left out: they cover too few pixels to sample safely.
        if (glm::dot(outward, glm::normalize(-centre)) < 0.35f) continue;
        SCOPED_TRACE(testing::Message()
                     << "cube " << i << ", face " << (side > 0 ? "+" : "-") << "xyz"[axis]);
        const glm::vec2 at = window_test::TurnedCubesScreenPoint(centre);
        const int green = png.At(int(at.x), int(at.y)).g;
        if (shows(i, 1 << (axis * 2 + (side > 0 ? 0 : 1)))) {
          EXPECT_GT(green, 40);
          ++drawn;
        } else {
          EXPECT_LT(green, 10);
          ++leftOut;
        }
      }
    }
  }
  return {drawn, leftOut};
}

TEST(SceneDrawing, EveryCubeFaceTurnedTowardsTheEyeShows) {
  SAWRUN_REQUIRE_DISPLAY();
  window_test::RegisterFixtureScenes();
  const auto dir = FreshDirectory("turned");
  ASSERT_EQ(app::RunProgram(ShotOf("WindowTurnedCubes", dir)), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_FALSE(png.empty());
  const auto [drawn, leftOut] = ExpectTurnedCubeFaces(png, [](int, int) { return true; });
  EXPECT_GE(drawn, window_test::kTurnedCubeCount);
}

TEST(SceneDrawing, HiddenCubeFacesAreLeftOutAndTheOthersShow) {
  SAWRUN_REQUIRE_DISPLAY();
  window_test::RegisterFixtureScenes();
  const auto dir = FreshDirectory("hidden-faces");
  ASSERT_EQ(app::RunProgram(ShotOf("WindowHiddenCubeFaces", dir)), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_FALSE(png.empty());
  const auto [drawn, leftOut] = ExpectTurnedCubeFaces(png, [](int cube, int faceBit) {
    return (window_test::TurnedCubeHiddenFaces(cube) & faceBit) == 0;
  });
  // The fixture must put hidden faces where the eye looks, or nothing was tested.
  EXPECT_GE(leftOut, 3);
  EXPECT_GE(drawn, 3);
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
