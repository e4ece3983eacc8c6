#include <gtest/gtest.h>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

// Sends the win-effect signal on frame 2, as the win screen does when it opens.
struct WinScreenStandIn : engine::Switchable {
  void Update() override {
    if (engine::Time::frameCount() == 2)
      Core::SignalBus::GetSignal<ActiveWinEffectSignal>().emit(true);
  }
};

// Pixels near the win particles' colours, from yellow through orange to pink.
int ConfettiPixels(const window_test::Png& png) {
  int count = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const glm::ivec4 p = png.At(x, y);
      count += p.r > 220 && p.r - p.b > 85 ? 1 : 0;
    }
  }
  return count;
}

TEST(LevelCameraWindow, TheWinSignalShowersTheLevelCameraViewWithParticles) {
  SAWRUN_REQUIRE_DISPLAY();
  int confetti[2] = {0, 0};
  for (const bool win : {false, true}) {
    SCOPED_TRACE(win ? "win" : "no win");
    engine::SceneManager::RegisterScene("LevelWithWin", [win](engine::Scene&) {
      if (auto level = engine::AssetStore::Current().LoadScene("Level01"))
        engine::InstantiateAll(*level);
      if (win) engine::CreateSceneObject("WinScreen")->AddComponent<WinScreenStandIn>();
    });
    const auto dir = FreshDirectory(win ? "level-camera-win" : "level-camera-plain");
    app::ProgramOptions options;
    options.frames = 45;
    options.scene = "LevelWithWin";
    options.dataDir = dir;
    options.screenshot = dir / "shot.png";
    ASSERT_EQ(app::RunProgram(options), 0);
    engine::SceneManager::UnregisterScene("LevelWithWin");
    const auto png = ReadPng(dir / "shot.png");
    ASSERT_FALSE(png.empty());
    confetti[win] = ConfettiPixels(png);
  }
  // The runner's own orange shows in both; the shower covers far more of the view.
  EXPECT_GT(confetti[1], confetti[0] + 8000)
      << confetti[0] << " without, " << confetti[1] << " with";
}

}  // namespace
