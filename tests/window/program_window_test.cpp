#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "app/program.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/input/touch_service.h"
#include "engine/runtime/application.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

struct FingerLog : engine::Switchable {
  static inline std::vector<std::string> lines;
  int down = 0;
  int up = 0;
  void OnEnabled() override {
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
  void OnDisabled() override {
    engine::TouchService::Instance().OnFingerDown().RemoveListener(down);
    engine::TouchService::Instance().OnFingerUp().RemoveListener(up);
  }
};

// The frame count is an upper limit: a scene that pushes SDL_QUIT ends sooner. Tests that want no
// picture reset the screenshot path afterwards.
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
  // WindowRun sets no size, so this is the size the program opens its window with by default.
  EXPECT_EQ(png.width, 450);
  EXPECT_EQ(png.height, 800);
  // The registration outlasts the run, and a later test registers the same name again.
  engine::SceneManager::UnregisterScene("WindowEmpty");
}

TEST(ProgramWindow, AnInputScriptReachesTheTouchServiceInAWindowAndHeadless) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene("WindowFingers", [](engine::Scene&) {
    engine::CreateSceneObject("log")->AddComponent<FingerLog>();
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
struct WindowPlayer : engine::Switchable {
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
  void OnPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  void OnQuit() override { seen.push_back("quit"); }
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
    engine::CreateSceneObject("player")->AddComponent<WindowPlayer>();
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

// Changes the player's money, then minimises, loses focus and closes the window, noting the
// money in the save file after each notice has gone out.
struct SaveWatcher : engine::Switchable {
  // The test sets this before the run, and SavedMoney also reads it once the run is over.
  static inline std::filesystem::path saveFile;
  static inline std::vector<std::string> saved;
  void Update() override {
    PlayerDataProxy* record = ProxyManager::GetProxy<PlayerDataProxy>();
    const int frame = engine::Time::frameCount();
    // Each read comes one frame after the event that should cause the save: frame 3 follows the
    // minimising in frame 2, frame 7 the focus loss in frame 6. The amounts all differ, so a read
    // cannot mistake an earlier save for the expected one.
    if (frame == 3 || frame == 7) saved.push_back(SavedMoney());
    if (frame == 2) {
      record->SetMoney(111);
      WindowPlayer::PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    }
    if (frame == 4) WindowPlayer::PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    // The focus is gained first so that the loss in frame 6 is of a focus the window held.
    if (frame == 5) {
      record->SetMoney(222);
      WindowPlayer::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    if (frame == 6) WindowPlayer::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    if (frame == 8) {
      record->SetMoney(333);
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  // Gives "none" when the file cannot be read or has no such key. It returns just three
  // characters, so the amounts set above need to have three digits.
  static std::string SavedMoney() {
    std::ifstream in(saveFile);
    // These iterators keep white space, which the search needs for the space after the colon.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find("\"Money\": ");
    // The key with its quotes, colon and space is 9 characters long, so the value starts at + 9.
    return at == std::string::npos ? "none" : text.substr(at + 9, 3);
  }
};

TEST(ProgramWindow, TheRecordIsSavedWhenTheWindowIsMinimisedLosesFocusOrCloses) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene("WindowSaves", [](engine::Scene&) {
    if (auto main = engine::AssetStore::Current().LoadScene("Main")) engine::InstantiateAll(*main);
    engine::SceneObject* watcher = engine::CreateSceneObject("watcher");
    watcher->AddComponent<SaveWatcher>();
    engine::SurviveSceneLoads(watcher);
  });
  const auto dir = FreshDirectory("level-saves");
  SaveWatcher::saveFile = dir / "GLOBAL.json";
  SaveWatcher::saved.clear();
  EXPECT_EQ(app::RunProgram(WindowRun("WindowSaves", 100, dir)), 0);
  EXPECT_EQ(SaveWatcher::saved, (std::vector<std::string>{"111", "222"}));
  EXPECT_EQ(SaveWatcher::SavedMoney(), "333");
  engine::SceneManager::UnregisterScene("WindowSaves");
}

// Pushes window events at set frames and notes, frame by frame, the game time and the
// pause notices it saw.
struct PauseWatcher : engine::Switchable {
  static inline std::map<int, std::vector<Uint8>> pushes;  // by the frame that pushes them
  static inline std::vector<std::string> seen;
  static inline std::vector<double> times;  // game time in frames 1, 2, ...
  void Update() override {
    times.push_back(engine::Time::time());
    for (const Uint8 kind : pushes[engine::Time::frameCount()]) WindowPlayer::PushWindowEvent(kind);
  }
  void OnPause(bool paused) override {
    seen.push_back((paused ? "pause before frame " : "resume before frame ") +
                   std::to_string(engine::Time::frameCount() + 1));
  }
};

TEST(ProgramWindow, MinimisingOrLosingHeldFocusPausesTheGameUntilItComesBack) {
  SAWRUN_REQUIRE_DISPLAY();
  struct Case {
    const char* name;
    std::map<int, std::vector<Uint8>> pushes;
    std::vector<std::string> notices;
    std::vector<int> stillFrames;  // frames whose game time is that of the frame before
  };
  const Case cases[] = {
      {"minimised, then restored",
       {{2, {SDL_WINDOWEVENT_MINIMIZED}}, {5, {SDL_WINDOWEVENT_RESTORED}}},
       {"pause before frame 3", "resume before frame 6"},
       {3, 4, 5}},
      {"focus had, lost, then back",
       {{1, {SDL_WINDOWEVENT_FOCUS_GAINED}},
        {3, {SDL_WINDOWEVENT_FOCUS_LOST}},
        {5, {SDL_WINDOWEVENT_FOCUS_GAINED}}},
       {"pause before frame 4", "resume before frame 6"},
       {4, 5}},
      {"focus lost and minimised: back only when both are over",
       {{1, {SDL_WINDOWEVENT_FOCUS_GAINED}},
        {2, {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}},
        {4, {SDL_WINDOWEVENT_RESTORED}},
        {6, {SDL_WINDOWEVENT_FOCUS_GAINED}}},
       {"pause before frame 3", "resume before frame 7"},
       {3, 4, 5, 6}},
  };
  engine::SceneManager::RegisterScene("WindowPause", [](engine::Scene&) {
    engine::CreateSceneObject("watcher")->AddComponent<PauseWatcher>();
  });
  const auto dir = FreshDirectory("pause");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PauseWatcher::pushes = c.pushes;
    PauseWatcher::seen.clear();
    PauseWatcher::times.clear();
    auto options = WindowRun("WindowPause", 9, dir);
    options.screenshot.reset();
    EXPECT_EQ(app::RunProgram(options), 0);

    EXPECT_EQ(PauseWatcher::seen, c.notices);
    ASSERT_EQ(PauseWatcher::times.size(), 9u);
    for (int frame = 2; frame <= 9; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      const double step = PauseWatcher::times[frame - 1] - PauseWatcher::times[frame - 2];
      const bool still = std::count(c.stillFrames.begin(), c.stillFrames.end(), frame) > 0;
      if (still) {
        EXPECT_EQ(step, 0.0);
      } else {
        EXPECT_NEAR(step, 1.0 / 60.0, 1e-9);
      }
    }
  }
  engine::SceneManager::UnregisterScene("WindowPause");
}

TEST(ProgramWindow, AScreenshotWithoutAFrameToCaptureFails) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene("WindowEmpty", [](engine::Scene&) {});
  const auto dir = FreshDirectory("noframe");
  EXPECT_EQ(app::RunProgram(WindowRun("WindowEmpty", 0, dir)), 1);
  auto options = WindowRun("WindowEmpty", 1, dir);
  // A file that cannot be made is a usage error before the window opens.
  options.screenshot = dir / "missing-folder" / "shot.png";
  EXPECT_EQ(app::RunProgram(options), app::kExitUsage);
  engine::SceneManager::UnregisterScene("WindowEmpty");
}

}  // namespace
