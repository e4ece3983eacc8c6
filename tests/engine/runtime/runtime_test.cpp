#include "engine/runtime/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_singleton.h"

namespace engine {
namespace {

struct StepCounter : Switchable {
  int fixedSteps = 0;
  int updates = 0;
  void OnPhysicsStep() override { ++fixedSteps; }
  void Update() override { ++updates; }
};

TEST(FrameLoop, ALongFrameIsClampedBeforeItAdvancesGameTime) {
  auto clock = std::make_unique<FixedStepClock>();
  FixedStepClock& clockRef = *clock;
  Runtime runtime({.clock = std::move(clock)});
  auto* counter = CreateSceneObject("c")->AddComponent<StepCounter>();
  runtime.Frame();
  const int stepsBefore = counter->fixedSteps;
  const double timeBefore = Time::time();
  clockRef.StallNextFrame(3.0);
  runtime.Frame();
  // 0.1 s of game time at most: five fixed steps of 0.02 s, not 150.
  EXPECT_EQ(counter->fixedSteps - stepsBefore, 5);
  EXPECT_NEAR(Time::time() - timeBefore, 0.1, 1e-9);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0 + 1.0 / 60.0, 1e-9);
}

TEST(FrameLoop, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
  Runtime runtime;
  auto* counter = CreateSceneObject("c")->AddComponent<StepCounter>();
  for (int i = 0; i < 60; ++i) runtime.Frame();
  EXPECT_EQ(counter->fixedSteps, 50);  // one second of 0.02 s steps
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) runtime.Frame();
  EXPECT_EQ(counter->fixedSteps, 50);
  EXPECT_EQ(counter->updates, 120);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60.0, 1e-6);
  Time::SetTimeScale(2.0f);
  for (int i = 0; i < 30; ++i) runtime.Frame();
  EXPECT_EQ(counter->fixedSteps, 100);
}

TEST(FrameLoop, GameTimeStandsStillFromThePauseNoticeToTheResumeNotice) {
  struct PauseLog : StepCounter {
    std::vector<bool> notices;
    void OnPause(bool paused) override { notices.push_back(paused); }
  };
  Runtime runtime;
  auto* log = CreateSceneObject("c")->AddComponent<PauseLog>();
  for (int i = 0; i < 30; ++i) runtime.Frame();
  const double time = Time::time();
  const double unscaled = Time::unscaledTime();
  const int steps = log->fixedSteps;

  runtime.NotifyPause(true);
  runtime.NotifyPause(true);
  for (int i = 0; i < 60; ++i) runtime.Frame();
  EXPECT_TRUE(Application::isPaused());
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(Time::unscaledTime(), unscaled);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(log->fixedSteps, steps);
  EXPECT_EQ(log->updates, 90);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.5, 1e-9);

  runtime.NotifyPause(false);
  runtime.NotifyPause(false);
  for (int i = 0; i < 60; ++i) runtime.Frame();
  EXPECT_FALSE(Application::isPaused());
  EXPECT_NEAR(Time::time() - time, 1.0, 1e-9);
  EXPECT_EQ(log->fixedSteps, steps + 50);
  EXPECT_EQ(log->notices, (std::vector<bool>{true, false}));
}

TEST(FrameLoop, StartupHooksRunOnceBeforeTheFirstScene) {
  Runtime runtime;
  std::vector<std::string> order;
  Application::AddStartupHook([&] { order.push_back("hook"); });
  SceneManager::RegisterScene("First", [&](Scene& scene) { order.push_back(scene.name()); });
  // The second Boot builds the scene again but does not run the hook again, so the hook appears
  // once in front of two scenes.
  EXPECT_TRUE(runtime.Boot("First"));
  EXPECT_TRUE(runtime.Boot("First"));
  EXPECT_EQ(order, (std::vector<std::string>{"hook", "First", "First"}));
  // The scene callback holds a reference to the local vector, so it must be taken out before the
  // test returns.
  SceneManager::UnregisterScene("First");
}

TEST(FrameLoop, PauseAndQuitReachComponentsThatListen) {
  struct Listener : Switchable {
    std::vector<std::string> calls;
    void OnPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnQuit() override { calls.push_back("quit"); }
  };
  Runtime runtime;
  auto* listener = CreateSceneObject("l")->AddComponent<Listener>();
  auto* disabled = CreateSceneObject("d")->AddComponent<Listener>();
  disabled->SetEnabled(false);
  runtime.NotifyPause(true);
  runtime.NotifyPause(false);
  runtime.NotifyQuit();
  runtime.NotifyQuit();
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(disabled->calls.empty());
}

// Fills every phase in reverse and records one frame with a fixed step in it: the order is the
// frame's own, not the order the phases were filled in.
TEST(FrameLoop, PhasesRunInTheFramesOrderWhateverOrderTheyWereFilledIn) {
  using Phase = Runtime::Phase;
  struct Recorder : Switchable {
    std::vector<std::string>* calls = nullptr;
    void Start() override { calls->push_back("Start"); }
    void OnPhysicsStep() override { calls->push_back("OnPhysicsStep"); }
    void Update() override { calls->push_back("Update"); }
    void AfterUpdate() override { calls->push_back("AfterUpdate"); }
  };
  const std::vector<std::pair<Phase, std::string>> phases = {
      {Phase::Input, "input"},
      {Phase::Layout, "layout"},
      {Phase::PhysicsStep, "physics step"},
      {Phase::ContactEvents, "contact events"},
      {Phase::InterpolatedPoses, "interpolated poses"},
      {Phase::Routines, "routines"},
      {Phase::Tweens, "tweens"},
      {Phase::Effects, "effects"},
      {Phase::Render, "render"},
      {Phase::EndOfFrame, "end of frame"},
  };
  ASSERT_EQ(phases.size(), static_cast<size_t>(Runtime::kPhaseCount));
  RuntimeOptions options;
  options.fixedDeltaTime = 1.0 / 60.0;  // one fixed step in the frame
  Runtime runtime(std::move(options));
  std::vector<std::string> calls;
  for (auto it = phases.rbegin(); it != phases.rend(); ++it) {
    const std::string name = it->second;
    runtime.AddToPhase(it->first, [&calls, name] { calls.push_back(name); });
  }
  CreateSceneObject("r")->AddComponent<Recorder>()->calls = &calls;
  runtime.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"input", "layout", "Start", "OnPhysicsStep",
                                             "physics step", "contact events", "interpolated poses",
                                             "Update", "routines", "tweens", "AfterUpdate",
                                             "effects", "layout", "render", "end of frame"}));
}

TEST(FrameLoop, APhaseCallRemovedRunsNoMore) {
  Runtime runtime;
  int runs = 0;
  // The id returned here is the only handle for taking the call out again.
  const int id = runtime.AddToPhase(Runtime::Phase::Effects, [&runs] { ++runs; });
  runtime.Frame();
  runtime.RemoveFromPhase(id);
  runtime.Frame();
  EXPECT_EQ(runs, 1);
}

// Calls A, B and C share a phase; one of them changes the phase the first time it runs.
TEST(FrameLoop, ACallMayChangeThePhaseThatIsRunningIt) {
  using Change = std::function<void(Runtime&, std::map<char, int>&, std::string&)>;
  struct Case {
    const char* name;
    char actor;
    Change change;
    const char* frames;  // the calls of two frames, '|' between them
  };
  const Case cases[] = {
      {"A removes itself", 'A', [](Runtime& r, auto& ids, auto&) { r.RemoveFromPhase(ids['A']); },
       "ABC|BC"},
      {"B removes C", 'B', [](Runtime& r, auto& ids, auto&) { r.RemoveFromPhase(ids['C']); },
       "AB|AB"},
      {"C removes A", 'C', [](Runtime& r, auto& ids, auto&) { r.RemoveFromPhase(ids['A']); },
       "ABC|BC"},
      {"A removes itself and B", 'A',
       [](Runtime& r, auto& ids, auto&) {
         r.RemoveFromPhase(ids['A']);
         r.RemoveFromPhase(ids['B']);
       },
       "AC|C"},
      {"A adds D", 'A',
       [](Runtime& r, auto&, std::string& log) {
         r.AddToPhase(Runtime::Phase::Routines, [&log] { log += 'D'; });
       },
       "ABCD|ABCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;
    std::string log;
    std::map<char, int> ids;
    bool changed = false;
    for (char letter : {'A', 'B', 'C'}) {
      ids[letter] = runtime.AddToPhase(Runtime::Phase::Routines, [&, letter] {
        if (letter == c.actor && !changed) {
          changed = true;
          c.change(runtime, ids, log);
        }
        log += letter;
      });
    }
    runtime.Frame();
    log += '|';
    runtime.Frame();
    EXPECT_EQ(log, c.frames);
  }
}

struct Manager : SceneSingleton<Manager> {};

TEST(SceneSingletonTest, InstanceIsThePlacedOneAndClearsWhenDestroyed) {
  Runtime runtime;
  EXPECT_EQ(Manager::Instance(), nullptr);
  SceneObject* holder = CreateSceneObject("holder");
  holder->SetActive(false);
  auto* first = holder->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  CreateSceneObject("second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  Destroy(holder);
  runtime.Frame();
  EXPECT_EQ(Manager::Instance(), nullptr);
}

std::vector<int> Draws() {
  std::vector<int> numbers;
  for (int i = 0; i < 8; ++i) numbers.push_back(Random::Range(0, 1 << 30));
  return numbers;
}

TEST(RandomTest, EachRunDrawsFromItsOwnGenerator) {
  std::vector<int> unseeded;
  std::vector<int> seeded;
  {
    Runtime runtime;
    unseeded = Draws();
  }
  {
    Runtime runtime;
    EXPECT_EQ(Draws(), unseeded);
    Random::InitState(42);
    seeded = Draws();
    EXPECT_NE(seeded, unseeded);
  }
  {
    Runtime runtime;
    Draws();
    Random::InitState(42);
    EXPECT_EQ(Draws(), seeded);
  }
  {
    Runtime runtime;  // the last run's seed and draws stayed with it
    EXPECT_EQ(Draws(), unseeded);
  }
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Runtime runtime;
  Random::InitState(42);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::Range(-3.0f, 3.0f));
  Random::InitState(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(-3.0f, 3.0f), first[static_cast<size_t>(i)]);

  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = Random::Range(2, 5);
    EXPECT_GE(n, 2);
    EXPECT_LT(n, 5);
    sawMin |= n == 2;
    const glm::vec2 p = Random::PointInUnitDisc();
    EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(Random::Range(7, 7), 7);
}

}  // namespace
}  // namespace engine
