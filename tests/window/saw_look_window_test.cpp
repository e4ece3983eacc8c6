#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/catalogue/saw_config.h"
#include "game/runner/player.h"
#include "game/runner/saw.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

constexpr int kLengths = 4;
constexpr int kBlades = 8;  // blades at 0° and 180° lie along the screen row of the saw's centre
// The longer saws stand in the middle, so that the longest fits on the screen.
constexpr std::array<float, kLengths> kRunnerX = {-32.0f, 32.0f, -11.0f, 10.0f};

// What the line-up scene learns once its camera has settled: where each saw's centre shows.
struct LineUp {
  std::array<glm::vec2, kLengths> centre{};
  bool seen = false;
};
LineUp g_lineUp;

// Records the level camera's view of the saws after the camera's own AfterUpdate ran.
struct LineUpProbe : engine::Switchable {
  engine::Ref<engine::Camera> camera;
  std::array<engine::Ref<Saw>, kLengths> saws;
  void AfterUpdate() override {
    if (!camera) return;
    const auto view = engine::CameraProjection::Of(*camera);
    for (int i = 0; i < kLengths; ++i) {
      if (saws[i])
        g_lineUp.centre[i] = glm::vec2(view.WorldToScreenPoint(saws[i]->transform().position()));
    }
    g_lineUp.seen = true;
  }
};

// The level stage without its group, and four runners abreast where the group runs, each with
// `model`'s saw at one blade length, standing still; their saws spin at the model's speed when
// `spin` is set.
void BuildLineUp(int model, bool spin) {
  engine::AssetStore& content = engine::AssetStore::Current();
  engine::SceneObject* stage = engine::Instantiate(content.LoadTemplate("LevelStage"));
  ASSERT_NE(stage, nullptr);
  for (const char* idle : {"PlayerGroup", "TouchSteering"}) {
    if (engine::Transform* part = stage->transform().Find(idle)) part->object().SetActive(false);
  }
  auto saws = content.LoadData<SawConfig>("saws");
  ASSERT_TRUE(saws);
  const SawItem& item = saws->resources.at(static_cast<size_t>(model));
  auto* probe = engine::CreateSceneObject("Probe")->AddComponent<LineUpProbe>();
  probe->camera = stage->transform().Find("Camera")->object().GetComponent<engine::Camera>();
  for (int i = 0; i < kLengths; ++i) {
    engine::SceneObject* runner = engine::Instantiate(content.LoadTemplate("Player"));
    ASSERT_NE(runner, nullptr);
    runner->transform().SetPosition({kRunnerX[i], 0.0f, 0.0f});
    auto* player = runner->GetComponent<Player>();
    player->ReFabricateSaw(item.Platform, item.BladeList.at(static_cast<size_t>(i)), kBlades);
    if (spin) player->InitialRotate(item.RotationSpeed);
    probe->saws[i] = player->Saw;
  }
}

bool IsSand(const glm::ivec4& p, const glm::ivec4& sand) {
  return std::abs(p.r - sand.r) + std::abs(p.g - sand.g) + std::abs(p.b - sand.b) < 40;
}

// How far the saw reaches left and right of its centre along its screen row, until a run of
// sand; and the average colour of what it covers there.
struct SawSpan {
  int width = 0;
  glm::vec3 colour{0.0f};
};

SawSpan MeasureSaw(const window_test::Png& png, glm::vec2 centre, const glm::ivec4& sand) {
  const int y = static_cast<int>(std::lround(centre.y));
  const int cx = static_cast<int>(std::lround(centre.x));
  SawSpan span;
  int edges[2] = {cx, cx};
  glm::vec3 sum(0.0f);
  int covered = 0;
  for (int side = 0; side < 2; ++side) {
    const int step = side == 0 ? -1 : 1;
    int sandRun = 0;
    for (int x = cx; x >= 0 && x < png.width && sandRun < 4; x += step) {
      const glm::ivec4 p = png.At(x, y);
      if (IsSand(p, sand)) {
        ++sandRun;
        continue;
      }
      sandRun = 0;
      edges[side] = x;
      sum += glm::vec3(p.r, p.g, p.b);
      ++covered;
    }
  }
  span.width = edges[1] - edges[0] + 1;
  if (covered) span.colour = sum / static_cast<float>(covered);
  return span;
}

TEST(SawLookWindow, EveryModelShowsOnTheTrackAndItsBladesVisiblyGrowWithLength) {
  SAWRUN_REQUIRE_DISPLAY();
  constexpr int kModels = 5;
  std::array<glm::vec3, kModels> looks{};
  for (int model = 0; model < kModels; ++model) {
    SCOPED_TRACE("model " + std::to_string(model));
    g_lineUp = {};
    engine::SceneManager::RegisterScene("SawLineUp",
                                        [model](engine::Scene&) { BuildLineUp(model, false); });
    const auto dir = FreshDirectory("saw-line-up-" + std::to_string(model));
    app::ProgramOptions options;
    options.frames = 3;
    options.scene = "SawLineUp";
    options.dataDir = dir;
    options.screenshot = dir / "shot.png";
    ASSERT_EQ(app::RunProgram(options), 0);
    engine::SceneManager::UnregisterScene("SawLineUp");
    ASSERT_TRUE(g_lineUp.seen);
    const auto png = ReadPng(dir / "shot.png");
    ASSERT_EQ(png.width, 450);
    // The track's sand between the two middle saws, below them.
    const glm::vec2 between = (g_lineUp.centre[2] + g_lineUp.centre[3]) * 0.5f;
    const glm::ivec4 sand = png.At(int(between.x), int(between.y) + 40);
    int previous = 0;
    glm::vec3 colour(0.0f);
    for (int length = 0; length < kLengths; ++length) {
      SCOPED_TRACE("length " + std::to_string(length));
      const SawSpan span = MeasureSaw(png, g_lineUp.centre[length], sand);
      // 14 to 20 units across, about 5 pixels a unit where the runners are.
      EXPECT_GT(span.width, 60);
      EXPECT_LT(span.width, 20 * 6);
      if (length > 0) {
        EXPECT_GE(span.width, previous + 6) << "not visibly longer than step " << length - 1;
      }
      previous = span.width;
      colour += span.colour / float(kLengths);
    }
    looks[model] = colour;
  }
  // Two models the eye can tell apart differ clearly in colour where their saws cover the track.
  for (int a = 0; a < kModels; ++a) {
    for (int b = a + 1; b < kModels; ++b) {
      const glm::vec3 d = looks[a] - looks[b];
      EXPECT_GT(std::abs(d.r) + std::abs(d.g) + std::abs(d.b), 40.0f)
          << "models " << a << " and " << b << " look alike";
    }
  }
}

window_test::Png ShootLineUp(int model, bool spin, int frames, const std::string& name) {
  engine::SceneManager::RegisterScene("SawLineUp",
                                      [=](engine::Scene&) { BuildLineUp(model, spin); });
  const auto dir = FreshDirectory(name);
  app::ProgramOptions options;
  options.frames = frames;
  options.scene = "SawLineUp";
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  EXPECT_EQ(app::RunProgram(options), 0);
  engine::SceneManager::UnregisterScene("SawLineUp");
  return ReadPng(dir / "shot.png");
}

int ChangedPixels(const window_test::Png& a, const window_test::Png& b, glm::ivec2 min,
                  glm::ivec2 max) {
  int changed = 0;
  for (int y = std::max(min.y, 0); y < std::min(max.y, a.height); ++y) {
    for (int x = std::max(min.x, 0); x < std::min(max.x, a.width); ++x) {
      changed += a.At(x, y) != b.At(x, y) ? 1 : 0;
    }
  }
  return changed;
}

TEST(SawLookWindow, CarriedSawsSpinWhileEverythingBelowThemStaysPut) {
  SAWRUN_REQUIRE_DISPLAY();
  // The fastest model turns 360 / 0.35 / 60, about 17 degrees, a frame.
  constexpr int kFastest = 4;
  for (const bool spin : {false, true}) {
    SCOPED_TRACE(spin ? "spinning" : "still");
    g_lineUp = {};
    const auto before = ShootLineUp(kFastest, spin, 10, "saw-spin-before");
    const auto after = ShootLineUp(kFastest, spin, 12, "saw-spin-after");
    ASSERT_TRUE(g_lineUp.seen);
    ASSERT_EQ(before.width, after.width);
    for (int i = 0; i < kLengths; ++i) {
      const glm::ivec2 centre(g_lineUp.centre[i]);
      const int sawChanges = ChangedPixels(before, after, centre - 30, centre + 30);
      if (spin) {
        EXPECT_GT(sawChanges, 300) << "saw " << i;
      } else {
        EXPECT_EQ(sawChanges, 0) << "saw " << i;
      }
    }
    // The runners' legs and the track below the saws.
    const int below = static_cast<int>(g_lineUp.centre[0].y) - 45;
    EXPECT_EQ(ChangedPixels(before, after, {0, 0}, {before.width, below}), 0);
  }
}

}  // namespace
