#include "app/program.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_check.h"
#include "engine/assets/engine_content_types.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/services/data_directory.h"
#include "engine/services/services.h"
#include "game/core/game_setup.h"
#include "game/core/game_version.h"
#include "game/level/game_content_types.h"

namespace app {
namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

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

void RegisterContentTypes(engine::ComponentRegistry& registry) {
  engine::RegisterEngineContentTypes(registry);
  RegisterGameContentTypes(registry);
}

}  // namespace

std::filesystem::path DefaultContentDir() { return SAWRUN_CONTENT_DIR; }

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
      options.dataDir ? *options.dataDir : engine::DefaultDataDirectory();
  engine::Services::ConfigureLocal({.dataDir = dataDir, .socialFails = options.socialFail});

  // Everything is checked before the first frame, so that broken content never runs half-built.
  engine::ComponentRegistry registry;
  RegisterContentTypes(registry);
  engine::AssetStore content(contentDir, registry);
  const engine::ContentReport report = engine::CheckContent(content);
  if (!report.ok()) {
    engine::Log::Error("the content has " + std::to_string(report.errorCount()) +
                       " problems (listed above); sawrun --check-content lists them again");
    return 1;
  }

  const bool fixedClock = options.frames.has_value();
  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.clock = fixedClock ? std::make_unique<engine::FixedStepClock>()
                                    : engine::MakeSteadyFrameClock();
  runtimeOptions.screenSize = options.size;
  engine::Runtime runtime(std::move(runtimeOptions));
  engine::ApplyProjectSettings(content.project());
  engine::Application::SetVersion(kGameVersion);
  if (options.seed) engine::Random::InitState(*options.seed);

  if (!options.headless) {
    if (!dataDir.empty()) engine::Log::OpenFile((dataDir / "sawrun.log").string());
    engine::Log::Warning("this build has no renderer yet: running without a window");
  }

  RegisterGame();
  content.InstallSceneSource();
  const std::string scene = options.scene.empty() ? content.project().firstScene : options.scene;
  if (!runtime.Boot(scene)) return 1;

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  FramePacer pacer;
  for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
    runtime.Frame();
    if (engine::Application::isQuitRequested() || g_interrupted) break;
    if (!fixedClock) pacer.Wait();
  }
  // Closing the window, an interrupt, Application::Quit and the end of --frames all leave here,
  // so that quit-time saves happen.
  runtime.NotifyQuit();
  engine::Log::CloseFile();
  return 0;
}

}  // namespace app
