#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/clock.h"

namespace engine {

class World;
class SceneManager;
class Scheduler;
class TweenService;

struct RuntimeOptions {
  std::unique_ptr<FrameClock> clock;  // a fixed 1/60 s step when empty
  double maximumDeltaTime = 0.1;
  double fixedDeltaTime = 0.02;
  glm::ivec2 screenSize{450, 800};
};

// The frame loop. One frame, in order: input; fixed steps (FixedUpdate on all, then the fixed
// hooks: physics step and its events) for every fixed step of game time that passed; the
// after-fixed-steps hooks (interpolated body poses), every frame; Start for components that
// have not started; Update; the after-update hooks (delayed actions, routines, tweens);
// LateUpdate; render; then the end of frame (destructions, scene switch).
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
  // Delayed actions and routines, then tweens: advanced first among the after-update hooks.
  Scheduler& scheduler() { return *m_scheduler; }
  TweenService& tweens() { return *m_tweens; }

  enum class Hook { Input, FixedStep, AfterFixedSteps, AfterUpdate, Render, EndOfFrame };
  // Engine modules plug into the frame here; hooks of one kind run in the order added.
  int AddHook(Hook hook, std::function<void()> call);
  void RemoveHook(int id);

  // An engine module (physics, ...) made on first use as T(Runtime&); modules go after the
  // World, so components may still reach them while they are destroyed.
  template <class T>
  T& Module() {
    if (T* found = FindModule<T>()) return *found;
    auto made = std::make_shared<T>(*this);
    T& module = *made;
    m_modules.emplace_back(ModuleKey<T>(), std::move(made));
    return module;
  }
  // The module, or nullptr when it has not been made.
  template <class T>
  T* FindModule() const {
    for (const auto& [key, module] : m_modules) {
      if (key == ModuleKey<T>()) return static_cast<T*>(module.get());
    }
    return nullptr;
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
  void RunHooks(Hook hook);
  template <class T>
  static const void* ModuleKey() {
    static const char key = 0;
    return &key;
  }

  std::unique_ptr<FrameClock> m_clock;
  std::unique_ptr<World> m_world;
  std::unique_ptr<SceneManager> m_sceneManager;
  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<TweenService> m_tweens;
  TimeState m_time;
  AppState m_app;
  struct HookEntry {
    int id;
    Hook hook;
    std::function<void()> call;
  };
  std::vector<HookEntry> m_hooks;
  int m_nextHookId = 1;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> m_modules;
  Runtime* m_previous;
};

}  // namespace engine
