#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/program.h"
#include "engine/input/touch_service.h"
#include "engine/runtime/application.h"
#include "engine/runtime/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

struct FingerLog : engine::Behaviour {
  static inline std::vector<std::string> lines;
  int down = 0;
  int up = 0;
  void OnEnable() override {
    auto& touch = engine::TouchService::Instance();
    down = touch.OnFingerDown().AddListener([](const engine::Finger& f) {
      lines.push_back("down " + std::to_string(int(f.screenPosition.x)) + " " +
                      std::to_string(int(f.screenPosition.y)));
    });
    up = touch.OnFingerUp().AddListener([](const engine::Finger& f) {
      lines.push_back("up " + std::to_string(int(f.screenPosition.x)) + " " +
                      std::to_string(int(f.screenPosition.y)));
    });
  }
  void OnDisable() override {
    engine::TouchService::Instance().OnFingerDown().RemoveListener(down);
    engine::TouchService::Instance().OnFingerUp().RemoveListener(up);
  }
};

app::ProgramOptions WindowRun(const std::string& scene, int frames,
                              const std::filesystem::path& dir) {
  app::ProgramOptions options;
  options.frames = frames;
  options.scene = scene;
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  return options;
}

TEST(ProgramWindow, AFramesRunWritesTheLastFrameAtTheWindowSize) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene("WindowEmpty", [](engine::Scene&) {});
  const auto dir = FreshDirectory("empty");
  EXPECT_EQ(app::RunProgram(WindowRun("WindowEmpty", 3, dir)), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(png.width, 450);
  EXPECT_EQ(png.height, 800);
  engine::SceneManager::UnregisterScene("WindowEmpty");
}

TEST(ProgramWindow, AnInputScriptReachesTheTouchServiceInAWindowAndHeadless) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene("WindowFingers", [](engine::Scene&) {
    engine::CreateGameObject("log")->AddComponent<FingerLog>();
  });
  const auto dir = FreshDirectory("fingers");
  {
    std::ofstream script(dir / "input.txt");
    script << "# a press and a lift\n2 down 100 700\n3 move 120 650\n4 up 130 640\n";
  }
  for (const bool headless : {false, true}) {
    SCOPED_TRACE(headless ? "headless" : "window");
    FingerLog::lines.clear();
    auto options = WindowRun("WindowFingers", 6, dir);
    options.headless = headless;
    if (headless) options.screenshot.reset();
    options.inputScript = dir / "input.txt";
    EXPECT_EQ(app::RunProgram(options), 0);
    EXPECT_EQ(FingerLog::lines, (std::vector<std::string>{"down 100 700", "up 130 640"}));
  }
  engine::SceneManager::UnregisterScene("WindowFingers");
}

// Plays the window system: minimises and restores the window, then closes it.
struct WindowPlayer : engine::Behaviour {
  static inline std::vector<std::string> seen;
  void Update() override {
    const int frame = engine::Time::frameCount();
    seen.push_back("frame " + std::to_string(frame));
    if (frame == 2) PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    if (frame == 3) PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    if (frame == 4) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { seen.push_back("quit"); }
  static void PushWindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    SDL_PushEvent(&e);
  }
};

TEST(ProgramWindow, MinimisingPausesAndClosingLeavesThroughTheQuitPath) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene("WindowPlayer", [](engine::Scene&) {
    engine::CreateGameObject("player")->AddComponent<WindowPlayer>();
  });
  const auto dir = FreshDirectory("close");
  WindowPlayer::seen.clear();
  EXPECT_EQ(app::RunProgram(WindowRun("WindowPlayer", 100, dir)), 0);
  // The close request lets its frame run (and be captured), then the quit notice goes out.
  EXPECT_EQ(WindowPlayer::seen, (std::vector<std::string>{"frame 1", "frame 2", "pause", "frame 3",
                                                          "resume", "frame 4", "frame 5", "quit"}));
  EXPECT_FALSE(ReadPng(dir / "shot.png").empty());
  engine::SceneManager::UnregisterScene("WindowPlayer");
}

TEST(ProgramWindow, AScreenshotWithoutAFrameToCaptureFails) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene("WindowEmpty", [](engine::Scene&) {});
  const auto dir = FreshDirectory("noframe");
  EXPECT_EQ(app::RunProgram(WindowRun("WindowEmpty", 0, dir)), 1);
  auto options = WindowRun("WindowEmpty", 1, dir);
  options.screenshot = dir / "missing-folder" / "shot.png";
  EXPECT_EQ(app::RunProgram(options), 1);
  engine::SceneManager::UnregisterScene("WindowEmpty");
}

}  // namespace
