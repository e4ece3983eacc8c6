#include "app/program.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/run_outputs.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_check.h"
#include "engine/base/log.h"
#include "engine/base/printable_text.h"
#include "engine/input/input_dispatch.h"
#include "engine/input/input_script.h"
#include "engine/platform/sdl_haptics.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/services/data_directory.h"
#include "engine/services/local_save_store.h"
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

// --saw's model, known only once the content is loaded; false, with the catalogue's range
// logged, otherwise.
bool SawIsInCatalogue(int32_t model, engine::AssetStore& content) {
  const auto saws = content.LoadData<SawConfig>(kSawCatalogueName);
  const size_t models = saws ? saws->resources.size() : 0;
  if (static_cast<size_t>(model) < models) return true;
  engine::Log::Error("--saw: the saw catalogue holds models 0 to " +
                     std::to_string(static_cast<int64_t>(models) - 1) + ", not " +
                     std::to_string(model));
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

std::optional<engine::InputScript> LoadInputScript(const std::filesystem::path& path) {
  std::string error;
  std::optional<engine::InputScript> script = engine::InputScript::Load(path.string(), error);
  if (!script) engine::Log::Error(error);
  return script;
}

// A headless autoplay run goes as fast as the machine allows, on the fixed clock.
bool RunsOnFixedClock(const ProgramOptions& options) {
  return options.frames || (options.headless && (options.autoplay || options.levels));
}

std::string StartScene(const ProgramOptions& options, const std::string& firstScene) {
  return options.scene.empty() ? firstScene : options.scene;
}

std::unique_ptr<engine::FrameClock> FrameClockFor(const ProgramOptions& options) {
  if (RunsOnFixedClock(options)) return std::make_unique<engine::FixedStepClock>();
  return engine::MakeSteadyFrameClock();
}

// The services, the project's settings and the random numbers, before the first scene.
void ConfigureRun(const ProgramOptions& options, const engine::AssetStore& content,
                  const std::filesystem::path& dataDir) {
  engine::Services::ConfigureLocal({.dataDir = dataDir, .socialFails = options.socialFail});
  engine::ApplyProjectSettings(content.project());
  engine::Application::SetVersion(kGameVersion);
  if (options.seed) engine::Random::InitState(*options.seed);
}

// With --autoplay or --levels: plays or replays the levels, printing a line for each and
// keeping it for the report, with the pilot's events going to --record.
void StartLevelRun(const ProgramOptions& options, RunOutputs& outputs,
                   std::vector<LevelReport>& played) {
  if (!options.autoplay && !options.levels) return;
  AutoplayOptions autoplay;
  autoplay.pilot = options.autoplay;
  autoplay.levels = options.levels;
  autoplay.aim = options.aim;
  autoplay.onLevelEnd = [&played](const LevelReport& report) {
    std::cout << report.ToJson() << std::endl;
    played.push_back(report);
  };
  if (OutputFile* record = outputs.record ? &*outputs.record : nullptr) {
    autoplay.onPilotEvent = [record](const engine::ScriptedPointerEvent& event) {
      record->Write(engine::InputScript::FormatLine(event) + "\n");
    };
  }
  StartAutoplay(autoplay);
}

// Whether the last frame was captured for --screenshot.
enum class Capture { None, Taken, Failed };

// Captures the frame just drawn into --screenshot's file.
Capture CaptureLastFrame(OutputFile& screenshot) {
  std::string error;
  const std::vector<uint8_t> png =
      engine::CaptureScreenshotPng(engine::Application::screenSize(), error);
  if (png.empty()) {
    engine::Log::Error("--screenshot: " + error);
    return Capture::Failed;
  }
  screenshot.Write(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  return Capture::Taken;
}

// Runs frames until the window closes, an interrupt, Application::Quit or the end of --frames.
Capture RunFrames(const ProgramOptions& options, engine::Runtime& runtime,
                  engine::InputDispatch& input, WindowRun& run, RunOutputs& outputs) {
  const bool fixedClock = RunsOnFixedClock(options);
  FramePacer pacer;
  Capture capture = Capture::None;
  for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
    // A close request still lets this frame run, so that --screenshot has a last frame.
    const bool closing = run.window && PumpWindow(run, runtime, input);
    runtime.Frame();
    const bool leaving = closing || engine::Application::isQuitRequested() || g_interrupted ||
                         (options.frames && frame + 1 == *options.frames);
    if (run.window) {
      if (leaving && outputs.screenshot) capture = CaptureLastFrame(*outputs.screenshot);
      run.window->SwapBuffers();
    }
    if (leaving) break;
    if (!fixedClock) pacer.Wait();
  }
  return capture;
}

// Lets the quit-time saves happen and puts the outputs in place; the program's exit code.
int FinishRun(const ProgramOptions& options, engine::Runtime& runtime, RunOutputs& outputs,
              const std::vector<LevelReport>& played, Capture capture) {
  engine::LocalSaveStore& saves = engine::Services::LocalStore();
  saves.SetRunEnding();
  runtime.NotifyQuit();
  // A run that stops by itself is checked by its exit code; one the player closes says so only.
  const bool stopsByItself = options.frames || options.levels || options.autoplay;
  bool ok = !stopsByItself || saves.UnwrittenSaves().empty();
  if (outputs.screenshot) {
    if (capture == Capture::None) {
      engine::Log::Error("no frame was drawn, so there is no screenshot to write");
    }
    ok = capture == Capture::Taken && outputs.screenshot->Commit();
  }
  if (outputs.record) ok = outputs.record->Commit() && ok;
  if (outputs.report) {
    // Written once the run is over, whatever ended it, with every level that ended.
    outputs.report->Write(AutoplayReportJson(played));
    ok = outputs.report->Commit() && ok;
  }
  engine::Log::CloseFile();
  return ok ? 0 : 1;
}

}  // namespace

std::filesystem::path DefaultContentDir() {
  return SAWRUN_CONTENT_DIR;
}

int CheckContentCommand(const std::filesystem::path& folder, std::ostream& out) {
  std::error_code ignored;
  const auto type = std::filesystem::status(folder, ignored).type();
  if (type != std::filesystem::file_type::directory) {
    out << engine::PrintableExcerpt(folder.string(), std::string::npos)
        << (type == std::filesystem::file_type::not_found ? ": no such folder" : ": not a folder")
        << '\n';
    return 1;
  }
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
  // Set up: the input script, the content and the services, then the outputs, all before the
  // first frame; a usage error leaves every output file as it was.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  std::optional<engine::InputScript> script;
  if (options.inputScript && !(script = LoadInputScript(*options.inputScript))) return kExitUsage;
  engine::ComponentRegistry registry;
  RegisterContentTypes(registry);
  engine::AssetStore content(contentDir, registry);
  if (!ContentIsSound(content)) return 1;
  if (options.saw && !SawIsInCatalogue(*options.saw, content)) return kExitUsage;

  const std::filesystem::path dataDir =
      options.dataDir ? *options.dataDir : engine::DefaultDataDirectory(kProgramName);
  // Made before the runtime, so that they outlive the pilot that writes to them.
  RunOutputs outputs;
  std::vector<LevelReport> played;
  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.clock = FrameClockFor(options);
  runtimeOptions.screenSize = options.size;
  engine::Runtime runtime(std::move(runtimeOptions));
  ConfigureRun(options, content, dataDir);
  // After the save store has opened the data directory: it removes the temporary files that
  // interrupted writes left there, which an output's own would look like.
  if (!outputs.Open(options)) return kExitUsage;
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
  if (!runtime.Boot(StartScene(options, content.project().firstScene))) return 1;
  StartLevelRun(options, outputs, played);

  const Capture capture = RunFrames(options, runtime, input, run, outputs);
  return FinishRun(options, runtime, outputs, played, capture);
}

}  // namespace app
