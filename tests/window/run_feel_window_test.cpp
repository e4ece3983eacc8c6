#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/scene/scene_object.h"
#include "window/screen_layout.h"
#include "window/window_fixture.h"

// The fixture level played straight down the middle, the way a new player's first run goes: a
// tap starts the run, two gates add a runner each, the runner on the right runs into a
// roadblock, and the group runs on to the finish. The run is on the fixed clock, so every frame
// repeats exactly; the screenshots are read back by their pixels.
namespace {

namespace fs = std::filesystem;
using window_test::FreshDirectory;
using window_test::Png;
using window_test::ReadPng;

constexpr int kTapFrame = 180;  // the shop is up by then; the run starts in this frame

fs::path FeelContent() {
  static const fs::path dir = [] {
    const fs::path made = FreshDirectory("run-feel-content");
    fs::copy(app::DefaultContentDir(), made, fs::copy_options::recursive);
    fs::copy_file(fs::path(SAWRUN_FIXTURE_DIR) / "feel_level/data/levels.json",
                  made / "data/levels.json", fs::copy_options::overwrite_existing);
    return made;
  }();
  return dir;
}

// The same content without the decorations: no gate flash or text, no shake, no burst. A shot of
// it at the same frame is what the decorations are measured against.
fs::path PlainContent() {
  static const fs::path dir = [] {
    const fs::path made = FreshDirectory("run-feel-plain-content");
    fs::copy(FeelContent(), made, fs::copy_options::recursive);
    const auto edit = [&](const char* file, auto change) {
      std::ifstream in(made / file);
      nlohmann::json json = nlohmann::json::parse(in);
      change(json);
      std::ofstream(made / file) << json.dump(1);
    };
    edit("scenes/Main.json", [](nlohmann::json& main) {
      for (auto& object : main["objects"]) {
        if (!object.contains("components")) continue;
        for (auto& component : object["components"])
          if (component["type"] == "UIManager") {
            component.erase("FlashTemplate");
            component.erase("GateTextTemplate");
          }
      }
    });
    edit("templates/LevelStage.json", [](nlohmann::json& stage) {
      for (auto& child : stage["children"]) {
        if (!child.contains("components")) continue;
        for (auto& component : child["components"])
          if (component["type"] == "CameraManager") component["ShakeDistance"] = 0;
      }
    });
    edit("templates/PlayerGroup.json",
         [](nlohmann::json& group) { group["components"][0].erase("LostTemplate"); });
    return made;
  }();
  return dir;
}

struct Shot {
  std::string name;
  int frame = 0;
  std::string input = {};  // the input script's lines after the tap
  int level = 0;           // the level number played; the fixture's one level stands for each
  glm::ivec2 size{450, 800};
  bool plain = false;  // played on PlainContent
};

Png Take(const Shot& shot) {
  const fs::path dir = FreshDirectory("run-feel-" + shot.name);
  std::ofstream(dir / "GLOBAL.json") << R"({"PlayerData": {"Money": 0, "Level": 0}})";
  const glm::vec2 tap(0.5f * shot.size.x, 0.4625f * shot.size.y);
  std::ofstream(dir / "input.txt") << kTapFrame << " click " << tap.x << " " << tap.y << "\n"
                                   << shot.input;
  app::ProgramOptions options;
  options.scene = "Main";
  options.frames = shot.frame;
  options.size = shot.size;
  options.level = shot.level;
  options.seed = 1;
  options.dataDir = dir;
  options.inputScript = dir / "input.txt";
  options.screenshot = dir / "shot.png";
  EXPECT_EQ(app::RunProgram(options, shot.plain ? PlainContent() : FeelContent()), 0);
  std::cout << "screenshot: " << (dir / "shot.png").string() << "\n";
  return ReadPng(dir / "shot.png");
}

using Rect = window_test::ScreenRect;

template <class Test>
int CountIn(const Png& png, Rect r, Test test) {
  int count = 0;
  for (int y = std::max(0, int(r.min.y)); y < std::min(png.height, int(r.max.y)); ++y)
    for (int x = std::max(0, int(r.min.x)); x < std::min(png.width, int(r.max.x)); ++x)
      count += test(png.At(x, y)) ? 1 : 0;
  return count;
}

int Differing(const Png& a, const Png& b, Rect r) {
  int count = 0;
  for (int y = std::max(0, int(r.min.y)); y < std::min(a.height, int(r.max.y)); ++y)
    for (int x = std::max(0, int(r.min.x)); x < std::min(a.width, int(r.max.x)); ++x)
      count += a.At(x, y) != b.At(x, y) ? 1 : 0;
  return count;
}

glm::vec3 MeanColour(const Png& png, Rect r) {
  glm::dvec3 sum(0.0);
  int n = 0;
  for (int y = int(r.min.y); y < int(r.max.y); ++y)
    for (int x = int(r.min.x); x < int(r.max.x); ++x, ++n) sum += glm::dvec3(png.At(x, y));
  return glm::vec3(sum / double(std::max(n, 1)));
}

// Where a point of the group (its local position) shows while the camera follows it, on a
// 450 × 800 screen.
glm::vec2 GroupPointOnScreen(glm::vec3 local) {
  window_test::ShippedContent shipped;
  window_test::HeadlessScreen screen;
  engine::SceneObject* stage = engine::Instantiate(shipped.content.LoadTemplate("LevelStage"));
  if (!stage) return glm::vec2(0.0f);
  const engine::Transform* camera = stage->transform().Find("Camera");
  const engine::Transform* group = stage->transform().Find("PlayerGroup");
  if (!camera || !group) return glm::vec2(0.0f);
  const auto projection =
      engine::CameraProjection::Of(*camera->object().GetComponent<engine::Camera>());
  return glm::vec2(projection.WorldToScreenPoint(group->position() + local));
}

Rect Around(glm::vec2 centre, glm::vec2 half) {
  return {centre - half, centre + half};
}

bool IsWhite(const glm::ivec4& p) {
  return p.r > 235 && p.g > 235 && p.b > 235;
}
// The progress bar's gold fill.
bool IsGold(const glm::ivec4& p) {
  return p.r > 220 && p.g > 170 && p.g < 230 && p.b < 110;
}
// The burst: the shirt's orange to the cap's red.
bool IsBurst(const glm::ivec4& p) {
  return p.r > 190 && p.g > 30 && p.g < 190 && p.b < 100 && p.r - p.g > 40;
}
// The runners' navy legs, lit or shaded.
bool IsLeg(const glm::ivec4& p) {
  return p.b > 60 && p.b < 140 && p.b - p.r > 30 && p.r < 80;
}

// The group runs 100 units a second from z = 0 to the finish at z = 900.
float ShareRunAt(int frame) {
  return std::clamp((frame - kTapFrame) / 60.0f * 100.0f / 900.0f, 0.0f, 1.0f);
}

// The bar's gold share: along the row of the top quarter with the longest run of the bar's
// dark pill and gold fill (the bar is the widest pill of the HUD), from its left end to its
// right end.
float BarFill(const Png& png) {
  const auto pill = [](const glm::ivec4& p) {
    return std::max({p.r, p.g, p.b}) < 110 || IsGold(p);
  };
  float best = 0.0f;
  int longest = 0;
  for (int y = png.height * 3 / 4; y < png.height; ++y) {
    int x = 0;
    while (x < png.width) {
      if (!pill(png.At(x, y))) {
        ++x;
        continue;
      }
      int gold = 0;
      const int left = x;
      for (; x < png.width && pill(png.At(x, y)); ++x) gold += IsGold(png.At(x, y)) ? 1 : 0;
      if (x - left > longest) {
        longest = x - left;
        best = float(gold) / float(x - left);
      }
    }
  }
  return best;
}

TEST(RunFeelWindow, TheProgressBarFillsWithTheGroupsDistance) {
  SAWRUN_REQUIRE_DISPLAY();
  for (int frame : {200, 330, 446}) {
    SCOPED_TRACE(frame);
    const Png png = Take({"bar-" + std::to_string(frame), frame});
    ASSERT_FALSE(png.empty());
    // The pill's rounded ends and its rim take a few pixels of either end.
    EXPECT_NEAR(BarFill(png), ShareRunAt(frame), 0.05f) << BarFill(png);
    // Clear of the level pill above it.
    EXPECT_EQ(CountIn(png, {{0, float(png.height - 80)}, {450, float(png.height - 130)}}, IsGold),
              0);
  }
}

TEST(RunFeelWindow, TheSizeLabelCountsTheRunners) {
  SAWRUN_REQUIRE_DISPLAY();
  // Inside the label's dark badge, clear of the saws below it.
  const Rect label = Around(GroupPointOnScreen({0.0f, 19.0f, 0.0f}), {11.0f, 12.0f});
  const Png one = Take({"size-one", 240});
  const Png two = Take({"size-two", 310});
  const Png three = Take({"size-three", 420});
  for (const Png* png : {&one, &two, &three}) EXPECT_GT(CountIn(*png, label, IsWhite), 40);
  EXPECT_GT(Differing(one, two, label), 40) << "1, then 2";
  EXPECT_GT(Differing(two, three, label), 40) << "2, then 3";
}

TEST(RunFeelWindow, ATakenGateFlashesItsColourAndFloatsItsEffect) {
  SAWRUN_REQUIRE_DISPLAY();
  // The first gate is taken at about frame 266; the flash is gone 0.35 s later, the text
  // floats for 0.9 s.
  const Png flash = Take({"gate-flash", 270});
  const Png flashPlain = Take({"gate-flash-plain", 270, {}, 0, {450, 800}, true});
  const Rect sand{{0, 60}, {450, 200}};
  const glm::vec3 tinted = MeanColour(flash, sand);
  const glm::vec3 plain = MeanColour(flashPlain, sand);
  // Towards the gate's green: the blue and the red of the sand lose more than the green.
  EXPECT_LT(tinted.r, plain.r - 15.0f);
  EXPECT_GT(tinted.g - tinted.r, plain.g - plain.r + 15.0f);

  const Png text = Take({"gate-text", 292});
  const Png textPlain = Take({"gate-text-plain", 292, {}, 0, {450, 800}, true});
  EXPECT_EQ(Differing(text, textPlain, sand), 0) << "the flash is over";
  // The pill has risen above the runners: green where the plain shot is not, with white text.
  const auto green = [](const glm::ivec4& p) { return p.g > 150 && p.g - p.r > 60 && p.b < 140; };
  int pill = 0;
  int ink = 0;
  for (int y = 420; y < 700; ++y) {
    for (int x = 0; x < 450; ++x) {
      const glm::ivec4 p = text.At(x, y);
      const glm::ivec4 q = textPlain.At(x, y);
      pill += green(p) && !green(q) ? 1 : 0;
      ink += IsWhite(p) && !IsWhite(q) ? 1 : 0;
    }
  }
  EXPECT_GT(pill, 3000);
  EXPECT_GT(ink, 300) << "with its white text";
}

TEST(RunFeelWindow, ARoadblockShakesTheViewAndLeavesABurstWhereTheRunnerWasLost) {
  SAWRUN_REQUIRE_DISPLAY();
  // The runner on the right meets the roadblock at about frame 452; the group loses its front
  // runner. The shake lasts 0.3 s.
  const Png hit = Take({"roadblock", 458});
  const Png hitPlain = Take({"roadblock-plain", 458, {}, 0, {450, 800}, true});
  const Rect world{{0, 0}, {450, 560}};  // below the HUD
  EXPECT_GT(Differing(hit, hitPlain, world), 450 * 560 / 40) << "the view is offset";
  // The HUD stays put over the shaking world: the level label inside its pill.
  const Rect level{{160, 675}, {290, 718}};
  EXPECT_GT(CountIn(hit, level, IsWhite), 100);
  EXPECT_EQ(Differing(hit, hitPlain, level), 0);
  const Rect front = Around(GroupPointOnScreen({0.0f, 4.0f, 0.0f}), {40.0f, 40.0f});
  EXPECT_GT(CountIn(hit, front, IsBurst), CountIn(hitPlain, front, IsBurst) + 30);

  // Once the shake and the burst are over the camera draws from where it follows the group,
  // turned as before.
  const Png after = Take({"roadblock-after", 520});
  const Png afterPlain = Take({"roadblock-after-plain", 520, {}, 0, {450, 800}, true});
  EXPECT_EQ(Differing(after, afterPlain, world), 0);
}

TEST(RunFeelWindow, LegsSwingWhileTheGroupRunsAndStandStillWhileItWaits) {
  SAWRUN_REQUIRE_DISPLAY();
  const Rect legs = Around(GroupPointOnScreen({0.0f, 2.0f, 0.0f}), {14.0f, 16.0f});
  const Png waiting = Take({"legs-wait", 150});
  const Png stillWaiting = Take({"legs-wait-later", 165});
  ASSERT_GT(CountIn(waiting, legs, IsLeg), 20);
  EXPECT_EQ(Differing(waiting, stillWaiting, legs), 0);
  const Png running = Take({"legs-run", 310});
  const Png stride = Take({"legs-run-later", 316});
  EXPECT_GT(CountIn(running, legs, IsLeg), 20);
  EXPECT_GT(Differing(running, stride, legs), 40);
}

// The hand and its dark outline, in the hint's place low in the middle.
int HandInk(const Png& png) {
  const Rect hint{{0, 100}, {450, 420}};
  return CountIn(png, hint, IsWhite) + CountIn(png, hint, [](const glm::ivec4& p) {
           return std::max({p.r, p.g, p.b}) < 70;
         });
}

TEST(RunFeelWindow, TheFirstLevelShowsTheDragHintUntilTheFirstDrag) {
  SAWRUN_REQUIRE_DISPLAY();
  const Png shown = Take({"hint-shown", 240});
  const Png swept = Take({"hint-swept", 264});
  const Png later = Take({"hint-later", 450});
  const Png dragged =
      Take({"hint-dragged", 240, "220 down 225 300\n224 move 260 300\n228 up 260 300\n"});
  const Png notFirst = Take({"hint-level-2", 240, {}, 1});
  EXPECT_GT(HandInk(shown), 3000);
  EXPECT_GT(HandInk(later), 3000) << "no drag yet";
  EXPECT_GT(Differing(shown, swept, {{0, 220}, {450, 420}}), 500) << "the hand sweeps";
  EXPECT_LT(HandInk(dragged), HandInk(shown) / 4);
  EXPECT_LT(HandInk(notFirst), HandInk(shown) / 4);
}

TEST(RunFeelWindow, TapToRunPulsesWhileTheShopWaits) {
  SAWRUN_REQUIRE_DISPLAY();
  // "TAP TO RUN" in its pill, 540 reference pixels above the shop's foot.
  const Rect hint{{0, 300}, {450, 380}};
  const auto width = [&](const Png& png) {
    int left = png.width, right = -1;
    for (int y = int(hint.min.y); y < int(hint.max.y); ++y)
      for (int x = 0; x < png.width; ++x)
        if (IsWhite(png.At(x, y))) left = std::min(left, x), right = std::max(right, x);
    return right - left;
  };
  const int small = width(Take({"tap-a", 130}));
  const int large = width(Take({"tap-b", 130 + 42}));
  EXPECT_GT(small, 150);
  EXPECT_GT(std::abs(large - small), 6) << small << " then " << large;
}

TEST(RunFeelWindow, OnANarrowerScreenTheBarAndTheHintStillShow) {
  SAWRUN_REQUIRE_DISPLAY();
  const Png png = Take({"tall", 300, {}, 0, {360, 800}});
  ASSERT_EQ(png.width, 360);
  EXPECT_GT(BarFill(png), 0.0f);
  EXPECT_GT(HandInk(png), 2000);
}

}  // namespace
