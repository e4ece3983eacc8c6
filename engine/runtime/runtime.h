#pragma once

#include <array>
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/module_set.h"

namespace engine {

class World;
class SceneManager;

struct RuntimeOptions {
  std::unique_ptr<FrameClock> clock;  // a fixed 1/60 s step when empty
  double maximumDeltaTime = 0.1;
  double fixedDeltaTime = 0.02;
  glm::ivec2 screenSize{450, 800};
};

// The frame loop. One frame, top to bottom:
//   1. input: pointer events (Phase::Input), then the UI layout (Phase::Layout);
//   2. Start for components that have not started;
//   3. fixed steps, one per fixedDeltaTime of game time that passed: OnPhysicsStep on all, the
//      physics step (Phase::PhysicsStep), its trigger and collision events
//      (Phase::ContactEvents);
//   4. the interpolated poses of bodies (Phase::InterpolatedPoses);
//   5. Start again, for components made during the fixed steps;
//   6. Update; delayed actions and routines (Phase::Routines); tweens (Phase::Tweens);
//      AfterUpdate;
//   7. effects: particles and trails advance (Phase::Effects), headless too;
//   8. render: the UI layout again (Phase::Layout), then drawing (Phase::Render);
//   9. end of frame: destructions, a pending scene switch, then Phase::EndOfFrame.
// Engine modules fill the named phases; Frame() alone decides the order.
// One Runtime is current at a time.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* TryCurrent();

  // Runs the start-up hooks (once per Runtime), then loads `firstScene` at once.
  bool Boot(const std::string& firstScene);
  void Frame();
  // Pause / resume and quit notifications, delivered to components at once. A pause notice
  // goes out only when the state changes; from it until the resume notice no game time passes.
  void NotifyPause(bool paused);
  void NotifyQuit();

  World& world() { return *m_world; }
  SceneManager& sceneManager() { return *m_sceneManager; }
  FrameClock& clock() { return *m_clock; }

  // The slots of the frame that modules fill, in the order Frame() runs them.
  enum class Phase {
    Input,
    Layout,  // runs twice: after the input and before the drawing
    PhysicsStep,
    ContactEvents,
    InterpolatedPoses,
    Routines,
    Tweens,
    Effects,
    Render,
    EndOfFrame,
  };
  static constexpr int kPhaseCount = static_cast<int>(Phase::EndOfFrame) + 1;
  // `call` runs in `phase` until removed; calls of one phase run in the order added. A call may
  // add to or remove from the phase that is running it, itself included: a call added runs in
  // the same pass, a call removed does not run again.
  int AddToPhase(Phase phase, std::function<void()> call);
  void RemoveFromPhase(int id);

  // An engine module (physics, the scheduler, tweens, effects...) made on first use as
  // T(Runtime&); modules go after the World, so components may still reach them while they are
  // destroyed, and in the reverse order they were made.
  template <class T>
  T& Module() {
    return m_modules.Get<T>([this] { return std::make_shared<T>(*this); });
  }
  // The module, or nullptr when it has not been made; a module ending is still found.
  template <class T>
  T* FindModule() const {
    return m_modules.Find<T>();
  }

  struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 0.1;
    int frameCount = 0;
    bool inFixedStep = false;
  };
  TimeState& time() { return m_time; }

  struct AppState {
    int targetFrameRate = -1;
    std::string version;
    glm::ivec2 screenSize{450, 800};
    std::vector<std::function<void()>> startupHooks;
    bool startupDone = false;
    bool quitRequested = false;
    bool paused = false;
    bool quitNotified = false;
  };
  AppState& app() { return m_app; }

 private:
  void RunPhase(Phase phase);

  std::unique_ptr<FrameClock> m_clock;
  std::unique_ptr<World> m_world;
  std::unique_ptr<SceneManager> m_sceneManager;
  TimeState m_time;
  AppState m_app;
  struct PhaseEntry {
    int id;
    std::function<void()> call;
    bool removed = false;
  };
  // A deque, so that adding to a running phase leaves the running call where it is.
  struct PhaseCalls {
    std::deque<PhaseEntry> entries;
    int running = 0;  // RunPhase depth: removals wait until it is back to 0
    bool removedWhileRunning = false;
  };
  std::array<PhaseCalls, kPhaseCount> m_phases;
  int m_nextPhaseId = 1;
  ModuleSet m_modules;
  Runtime* m_previous;
};

}  // namespace engine
