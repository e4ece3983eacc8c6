#include "app/program.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_check.h"
#include "engine/base/log.h"
#include "engine/input/input_dispatch.h"
#include "engine/input/input_script.h"
#include "engine/platform/sdl_haptics.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/services/atomic_file.h"
#include "engine/services/data_directory.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_version.h"
#include "game/level/catalogue_checks.h"
#include "game/level/game_manager.h"
#include "game/pilot/autoplay.h"
#include "game/pilot/autoplay_report.h"
#include "game/setup/game_setup.h"

namespace app {
namespace {

// The name the desktop, the data directory and the log file know the program by.
constexpr const char* kProgramName = "sawrun";

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) {
  g_interrupted = true;
}

// Sleeps off what is left of the frame's share of a second at the target frame rate.
class FramePacer {
 public:
  void Wait() {
    const int fps = engine::Application::targetFrameRate();
    const auto now = std::chrono::steady_clock::now();
    if (fps <= 0) {
      m_next = now;
      return;
    }
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / fps));
    m_next = std::max(m_next + period, now - period);
    if (m_next > now) std::this_thread::sleep_until(m_next);
  }

 private:
  std::chrono::steady_clock::time_point m_next = std::chrono::steady_clock::now();
};

// The window, its GL drawing and the haptics device, for the time the program runs.
struct WindowRun {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::SdlHaptics> haptics;
  std::unique_ptr<engine::Renderer> renderer;

  ~WindowRun() {
    renderer.reset();
    if (haptics) engine::Services::SetHaptics(nullptr);
  }
};

// Hands the window's events to the frame; true when the window asks to close.
bool PumpWindow(WindowRun& run, engine::Runtime& runtime, engine::InputDispatch& input) {
  engine::WindowEvents events = run.window->PumpEvents();
  if (events.resized) engine::Application::SetScreenSize(run.window->drawableSize());
  for (const engine::PointerEvent& pointer : events.pointers) input.Queue(pointer);
  for (const bool paused : events.pauseChanges) runtime.NotifyPause(paused);
  return events.quitRequested;
}

void RegisterContentTypes(engine::ComponentRegistry& registry) {
  engine::RegisterEngineContentTypes(registry);
  RegisterGameContentTypes(registry);
}

// Everything is checked before the first frame, so that broken content never runs half-built.
bool ContentIsSound(engine::AssetStore& content) {
  const engine::ContentReport report = engine::CheckContent(content);
  if (report.ok()) return true;
  engine::Log::Error("the content has " + std::to_string(report.errorCount()) +
                     " problems (listed above); " + kProgramName +
                     " --check-content lists them again");
  return false;
}

// Opens the window (logging to the data directory from then on) and the haptics device; false,
// with the reason logged, when there is no window to be had.
bool OpenWindow(WindowRun& run, const ProgramOptions& options,
                const std::filesystem::path& dataDir) {
  if (!dataDir.empty()) {
    // The save store makes the directory on its first write; the log needs it now.
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    engine::Log::OpenFile((dataDir / (std::string(kProgramName) + ".log")).string());
  }
  std::string error;
  run.window = engine::Window::Open({.title = kProgramName, .size = options.size}, error);
  if (!run.window) {
    engine::Log::Error(error + " (--headless runs without a window)");
    engine::Log::CloseFile();
    return false;
  }
  engine::Application::SetScreenSize(run.window->drawableSize());
  run.haptics = engine::SdlHaptics::Open();
  if (run.haptics) engine::Services::SetHaptics(run.haptics.get());
  return true;
}

// A headless autoplay run goes as fast as the machine allows, on the fixed clock.
bool RunsOnFixedClock(const ProgramOptions& options) {
  return options.frames || (options.headless && (options.autoplay || options.levels));
}

std::string StartScene(const ProgramOptions& options, const std::string& firstScene) {
  return options.scene.empty() ? firstScene : options.scene;
}

// Why the report cannot go to `path`, or empty when it can, as far as can be told before the
// run: its folder must exist and the path must not name a folder.
std::string ReportPathProblem(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (!std::filesystem::is_directory(folder, error)) return "no folder " + folder.string();
  if (std::filesystem::is_directory(path, error)) return "it is a folder";
  return {};
}

// Runs frames until the window closes, an interrupt, Application::Quit or the end of --frames,
// then lets quit-time saves happen; the program's exit code.
int RunFrames(const ProgramOptions& options, engine::Runtime& runtime, engine::InputDispatch& input,
              WindowRun& run) {
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  const bool fixedClock = RunsOnFixedClock(options);
  FramePacer pacer;
  bool screenshotWritten = false;
  bool screenshotFailed = false;
  for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
    // A close request still lets this frame run, so that --screenshot has a last frame.
    const bool closing = run.window && PumpWindow(run, runtime, input);
    runtime.Frame();
    const bool leaving = closing || engine::Application::isQuitRequested() || g_interrupted ||
                         (options.frames && frame + 1 == *options.frames);
    if (run.window) {
      if (leaving && options.screenshot) {
        std::string error;
        screenshotWritten =
            engine::WriteScreenshot(*options.screenshot, engine::Application::screenSize(), error);
        if (!screenshotWritten) engine::Log::Error(error);
        screenshotFailed = !screenshotWritten;
      }
      run.window->SwapBuffers();
    }
    if (leaving) break;
    if (!fixedClock) pacer.Wait();
  }
  runtime.NotifyQuit();
  if (options.screenshot && !screenshotWritten && !screenshotFailed) {
    engine::Log::Error("no frame was drawn, so there is no screenshot to write");
    screenshotFailed = true;
  }
  engine::Log::CloseFile();
  return screenshotFailed ? 1 : 0;
}

}  // namespace

std::filesystem::path DefaultContentDir() {
  return SAWRUN_CONTENT_DIR;
}

int CheckContentCommand(const std::filesystem::path& folder, std::ostream& out) {
  // The report prints every problem once; the log would repeat them on stderr.
  engine::Log::SetStderrEnabled(false);
  engine::ComponentRegistry registry;
  RegisterContentTypes(registry);
  engine::AssetStore store(folder, registry);
  const engine::ContentReport report = engine::CheckContent(store);
  engine::Log::SetStderrEnabled(true);
  report.Print(out);
  return report.ok() ? 0 : 1;
}

int RunProgram(const ProgramOptions& options, const std::filesystem::path& contentDir) {
  if (options.checkContent) {
    return CheckContentCommand(
        options.checkContentDir.empty() ? DefaultContentDir() : options.checkContentDir, std::cout);
  }
  const std::filesystem::path dataDir =
      options.dataDir ? *options.dataDir : engine::DefaultDataDirectory(kProgramName);

  std::optional<engine::InputScript> script;
  if (options.inputScript) {
    std::string error;
    script = engine::InputScript::Load(options.inputScript->string(), error);
    if (!script) {
      engine::Log::Error(error);
      return kExitUsage;
    }
  }

  engine::ComponentRegistry registry;
  RegisterContentTypes(registry);
  engine::AssetStore content(contentDir, registry);
  if (!ContentIsSound(content)) return 1;
  if (options.saw) {
    const auto saws = content.LoadData<SawConfig>(kSawCatalogueName);
    const size_t models = saws ? saws->resources.size() : 0;
    if (static_cast<size_t>(*options.saw) >= models) {
      engine::Log::Error("--saw: the saw catalogue holds models 0 to " +
                         std::to_string(static_cast<int64_t>(models) - 1) + ", not " +
                         std::to_string(*options.saw));
      return kExitUsage;
    }
  }

  std::ofstream record;
  if (options.record) {
    record.open(*options.record, std::ios::trunc);
    if (!record) {
      engine::Log::Error("--record: cannot write " + options.record->string());
      return kExitUsage;
    }
  }

  if (options.report) {
    const std::string problem = ReportPathProblem(*options.report);
    if (!problem.empty()) {
      engine::Log::Error("--report: cannot write " + options.report->string() + ": " + problem);
      return kExitUsage;
    }
  }

  const bool fixedClock = RunsOnFixedClock(options);
  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.clock =
      fixedClock ? std::make_unique<engine::FixedStepClock>() : engine::MakeSteadyFrameClock();
  runtimeOptions.screenSize = options.size;
  engine::Runtime runtime(std::move(runtimeOptions));
  engine::Services::ConfigureLocal({.dataDir = dataDir, .socialFails = options.socialFail});
  engine::ApplyProjectSettings(content.project());
  engine::Application::SetVersion(kGameVersion);
  if (options.seed) engine::Random::InitState(*options.seed);

  WindowRun run;
  if (!options.headless && !OpenWindow(run, options, dataDir)) return 1;
  engine::InputDispatch input(runtime);
  if (script) input.Play(std::move(*script));
  engine::UiSystem ui(runtime, input);
  if (run.window) run.renderer = std::make_unique<engine::Renderer>(runtime);

  RegisterGame();
  GameManager::StartAtLevel(options.level);
  GameManager::PlayWithSaw(options.saw);
  content.InstallSceneSource();
  const std::string scene = StartScene(options, content.project().firstScene);
  if (!runtime.Boot(scene)) return 1;
  std::vector<LevelReport> played;
  if (options.autoplay || options.levels) {
    AutoplayOptions autoplay;
    autoplay.pilot = options.autoplay;
    autoplay.levels = options.levels;
    autoplay.aim = options.aim;
    autoplay.onLevelEnd = [&played](const LevelReport& report) {
      std::cout << report.ToJson() << std::endl;
      played.push_back(report);
    };
    if (record.is_open()) {
      autoplay.onPilotEvent = [&record](const engine::ScriptedPointerEvent& event) {
        record << engine::InputScript::FormatLine(event) << '\n';
      };
    }
    StartAutoplay(autoplay);
  }
  const int code = RunFrames(options, runtime, input, run);
  if (options.report) {
    // Written once the run is over, whatever ended it, with every level that ended.
    std::string error;
    if (!engine::WriteFileAtomically(*options.report, AutoplayReportJson(played), error)) {
      engine::Log::Error("--report: cannot write " + options.report->string() + ": " + error);
      return 1;
    }
  }
  return code;
}

}  // namespace app
