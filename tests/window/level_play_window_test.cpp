#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/scene/scene_object.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/player_group.h"
#include "window/screen_layout.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

constexpr int kSlots = 5;

// Where the runners of the first formation slots and their saws show on a 450 × 800 screen.
// The camera follows the group without lag, so these stay put for the whole run.
struct RunnerView {
  std::array<glm::vec2, kSlots> body{};
  std::array<glm::vec2, kSlots> saw{};
};

RunnerView ProjectRunners() {
  window_test::ShippedContent shipped;
  window_test::HeadlessScreen screen;
  engine::AssetStore& content = shipped.content;
  RunnerView view;
  engine::SceneObject* stage = engine::Instantiate(content.LoadTemplate("LevelStage"));
  engine::SceneObject* runner = engine::Instantiate(content.LoadTemplate("Player"));
  if (!stage || !runner) return view;
  const engine::Transform* camera = stage->transform().Find("Camera");
  const engine::Transform* body = runner->transform().Find("Figure/Body");
  const engine::Transform* saw = runner->transform().Find("Saw");
  if (!camera || !body || !saw) return view;
  const auto projection =
      engine::CameraProjection::Of(*camera->object().GetComponent<engine::Camera>());
  for (int i = 0; i < kSlots; ++i) {
    const glm::vec3 slot = PlayerGroup::SlotOf(i);
    view.body[i] = glm::vec2(projection.WorldToScreenPoint(slot + body->position()));
    view.saw[i] = glm::vec2(projection.WorldToScreenPoint(slot + saw->position()));
  }
  return view;
}

// The runner's orange shirt, lit or shaded.
bool IsShirt(const glm::ivec4& p) {
  return p.r > 170 && p.g > 100 && p.g < 200 && p.b < 110 && p.r - p.g > 40;
}
// The starting saw's blued disc.
bool IsBluedSteel(const glm::ivec4& p) {
  return p.b > 80 && p.b - p.r > 40 && p.b - p.g > 20 && p.r < 120;
}
// The shade of a knocked-off cube, as the cube template gives it.
glm::vec3 KnockedShade() {
  window_test::ShippedContent shipped;
  const engine::TemplatePtr cube = shipped.content.LoadTemplate("PixelCube");
  const PixelCube* shaded = cube ? cube->RootComponent<PixelCube>() : nullptr;
  return shaded ? glm::vec3(shaded->GreyColor.r, shaded->GreyColor.g, shaded->GreyColor.b)
                : glm::vec3(0.0f);
}

// A knocked-off cube: its shade, lit or shaded, in the same proportions of red, green and blue.
bool IsKnockedCube(const glm::ivec4& p) {
  static const glm::vec3 shade = KnockedShade();
  const glm::vec3 c(p);
  const float brightness = (c.r + c.g + c.b) / std::max(shade.r + shade.g + shade.b, 1.0f);
  if (brightness < 0.6f || brightness > 1.8f) return false;
  const glm::vec3 off = c / brightness - shade;
  return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b)}) < 14.0f;
}
bool IsWhite(const glm::ivec4& p) {
  return p.r > 235 && p.g > 235 && p.b > 235;
}

bool IsBoardColour(const glm::ivec4& p) {
  return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 100;
}

// White text on a coloured board: white with the board's colour a few pixels to one side, so
// that white trails over the sand and the grey cubes do not count.
int LabelInk(const window_test::Png& png, glm::ivec2 min, glm::ivec2 max) {
  int count = 0;
  for (int y = std::max(min.y, 0); y < std::min(max.y, png.height); ++y) {
    for (int x = std::max(min.x, 5); x < std::min(max.x, png.width - 5); ++x) {
      if (!IsWhite(png.At(x, y))) continue;
      bool board = false;
      for (int d = 3; d <= 5 && !board; ++d)
        board = IsBoardColour(png.At(x - d, y)) || IsBoardColour(png.At(x + d, y));
      count += board ? 1 : 0;
    }
  }
  return count;
}

template <class Test>
int CountIn(const window_test::Png& png, glm::ivec2 min, glm::ivec2 max, Test test) {
  int count = 0;
  for (int y = std::max(min.y, 0); y < std::min(max.y, png.height); ++y) {
    for (int x = std::max(min.x, 0); x < std::min(max.x, png.width); ++x) {
      count += test(png.At(x, y)) ? 1 : 0;
    }
  }
  return count;
}

int CountAround(const window_test::Png& png, glm::vec2 centre, int half,
                bool (*test)(const glm::ivec4&)) {
  const glm::ivec2 c(centre);
  return CountIn(png, c - half, c + half, test);
}

// The runners of the first formation slots that show, each with its saw.
int RunnersWithSaws(const window_test::Png& png, const RunnerView& view) {
  int shown = 0;
  for (int i = 0; i < kSlots; ++i) {
    const bool runner = CountAround(png, view.body[i], 6, IsShirt) > 25;
    const bool saw = CountAround(png, view.saw[i], 20, IsBluedSteel) > 40;
    shown += runner && saw ? 1 : 0;
  }
  return shown;
}

struct Shot {
  const char* name;
  int frame;
};

// Level 1 played by the pilot from the main scene with the starting saw: the run starts at about
// frame 100, takes two more runners at the first gates and a new saw at the third, and runs out
// through the multiplier gates at about 1650, before the win screen opens. The run is on the fixed
// clock with a fixed seed, so these frames repeat exactly.
constexpr Shot kStart{"start", 160};
constexpr Shot kMid{"mid", 1080};
constexpr Shot kRunOut{"run-out", 1650};

window_test::Png PlayTo(const Shot& shot) {
  const auto dir = FreshDirectory(std::string("level-play-") + shot.name);
  // No money: the pilot cannot buy a saw, so the run is the starting model's, as timed above.
  std::ofstream(dir / "GLOBAL.json") << R"({"PlayerData": {"Money": 0, "Level": 0}})";
  app::ProgramOptions options;
  options.scene = "Main";
  options.frames = shot.frame;
  options.level = 0;
  options.autoplay = true;
  options.seed = 1;
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  EXPECT_EQ(app::RunProgram(options), 0);
  return ReadPng(dir / "shot.png");
}

TEST(LevelPlayWindow, ThePilotsRunShowsRunnersWithSawsGateLabelsAndFlyingCubes) {
  SAWRUN_REQUIRE_DISPLAY();
  const RunnerView view = ProjectRunners();
  ASSERT_GT(view.saw[0].y, view.body[0].y) << "the saw shows above its runner";
  // Below the HUD's pills, which have white text of their own.
  const glm::ivec2 playMin(0, 0);
  const glm::ivec2 playMax(450, 660);

  const window_test::Png start = PlayTo(kStart);
  ASSERT_EQ(start.width, 450);
  EXPECT_EQ(RunnersWithSaws(start, view), 1);
  EXPECT_GT(CountIn(start, playMin, playMax, IsKnockedCube), 3000)
      << "cubes fly off the first figure";
  // The first gates' labels, far ahead between the money pill and the settings button.
  EXPECT_GT(LabelInk(start, {190, 740}, {370, 800}), 100);

  const window_test::Png mid = PlayTo(kMid);
  EXPECT_GE(RunnersWithSaws(mid, view), 3);
  EXPECT_GT(CountIn(mid, playMin, playMax, IsKnockedCube), 5000);
  const int midInk = LabelInk(mid, playMin, playMax);

  const window_test::Png runOut = PlayTo(kRunOut);
  EXPECT_GE(RunnersWithSaws(runOut, view), 3);
  // The multiplier gates' big labels fill the track ahead.
  const int runOutInk = LabelInk(runOut, playMin, playMax);
  EXPECT_GT(runOutInk, 1000);
  EXPECT_GT(runOutInk, 3 * midInk) << midInk << " pixels of label ink mid-run";
}

}  // namespace
