#pragma once

// A headless game for the level benchmarks, booted into the main scene as `sawrun --headless`
// starts it, with the player record in memory; and a clock around the autoplay pilot's work.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "bench/no_saves.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/base/log.h"
#include "engine/input/input_dispatch.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_manager.h"
#include "game/pilot/autoplay.h"
#include "game/setup/game_setup.h"

namespace headless {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Builds level `level` (the first when none is given) once the main scene boots.
struct Game {
  NoSaves saves;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::AssetStore> content;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::InputDispatch> input;
  std::unique_ptr<engine::UiSystem> ui;

  explicit Game(std::optional<int> level) {
    engine::Log::SetStderrEnabled(false);
    runtime = std::make_unique<engine::Runtime>();  // first: the services live in it
    engine::Services::SetSaveStore(&saves);
    engine::RegisterEngineContentTypes(registry);
    RegisterGameContentTypes(registry);
    content = std::make_unique<engine::AssetStore>(SAWRUN_CONTENT_DIR, registry);
    content->LoadProject();
    engine::ApplyProjectSettings(content->project());
    engine::Application::SetScreenSize({450, 800});
    engine::Random::InitState(1);
    input = std::make_unique<engine::InputDispatch>(*runtime);
    ui = std::make_unique<engine::UiSystem>(*runtime, *input);
    RegisterGame();
    GameManager::StartAtLevel(level);
    content->InstallSceneSource();
    if (!runtime->Boot("Main") || !GameManager::Instance()) std::abort();
  }
  ~Game() {
    ui.reset();
    input.reset();
    runtime.reset();  // its services go with it; `saves` outlives it
  }
};

// Wall time of the late-update calls between an opening and a closing mark: made around
// StartAutoplay, the marks' calls run just before and just after the pilot's, as late updates
// run in the order their components joined.
struct PilotClock {
  struct Mark : engine::Switchable {
    PilotClock* clock = nullptr;
    bool opens = false;
    void AfterUpdate() override {
      if (opens) {
        clock->m_start = Clock::now();
      } else {
        clock->ms += Milliseconds(Clock::now() - clock->m_start);
      }
    }
  };

  double ms = 0.0;  // since last cleared

  // Starts the autoplay with the pilot between the marks.
  void StartPilot(const AutoplayOptions& options) {
    AddMark(true);
    StartAutoplay(options);
    AddMark(false);
  }

 private:
  void AddMark(bool opens) {
    engine::SceneObject* object =
        engine::CreateSceneObject(opens ? "PilotClockOpen" : "PilotClockClose");
    engine::SurviveSceneLoads(object);
    Mark* mark = object->AddComponent<Mark>();
    mark->clock = this;
    mark->opens = opens;
  }
  Clock::time_point m_start;
};

}  // namespace headless
