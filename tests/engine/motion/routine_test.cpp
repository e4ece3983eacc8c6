#include "engine/motion/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/motion/motion_test_helpers.h"
#include "engine/motion/scheduler.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

using testing::MakeRuntime;

// Lives in a routine's frame: its destructor tells when the frame was freed.
struct FrameLife {
  // Points at the test's counter, since the frame that holds this object is gone by the time the
  // count is read.
  int* freed;
  explicit FrameLife(int& counter) : freed(&counter) {}
  ~FrameLife() { ++*freed; }
};

struct Log {
  std::vector<int> resumedInFrames;
  // Stays at -1 if the body never began, because game time starts at 0.
  double startTime = -1;
  int freed = 0;
  bool finished = false;
};

Routine WaitThenLog(Log& log, double seconds, bool realtime) {
  FrameLife life(log.freed);
  log.startTime = Time::time();
  if (realtime) {
    co_await WaitRealSeconds(seconds);
  } else {
    co_await WaitSeconds(seconds);
  }
  log.resumedInFrames.push_back(Time::frameCount());
  log.finished = true;
}

TEST(Routine, TheFirstPartRunsInsideStartRoutineUpToTheFirstWait) {
  auto runtime = MakeRuntime();
  for (int i = 0; i < 3; ++i) runtime->Frame();
  SceneObject* owner = CreateSceneObject("owner");
  Log log;
  RoutineHandle handle = StartRoutine(owner, WaitThenLog(log, 1, false));
  EXPECT_DOUBLE_EQ(log.startTime, 3.0 / 60.0);
  EXPECT_TRUE(log.resumedInFrames.empty());
  EXPECT_TRUE(handle.IsRunning());
}

TEST(Routine, WaitsResumeInTheFirstFrameThatReachesTheirTime) {
  struct Case {
    double step;
    double seconds;
    int frame;
  };
  const Case cases[] = {{1.0 / 60.0, 0.5, 30}, {0.1, 0.25, 3}, {0.03, 0.1, 4}, {1.0 / 60.0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.step));
    auto runtime = MakeRuntime(c.step);
    SceneObject* owner = CreateSceneObject("owner");
    for (bool realtime : {false, true}) {
      Log log;
      RoutineHandle handle = StartRoutine(owner, WaitThenLog(log, c.seconds, realtime));
      const int startFrame = Time::frameCount();
      for (int i = 0; i < 40; ++i) runtime->Frame();
      EXPECT_EQ(log.resumedInFrames, std::vector<int>{startFrame + c.frame}) << realtime;
      EXPECT_FALSE(handle.IsRunning());
      EXPECT_EQ(log.freed, 1);
    }
    EXPECT_EQ(runtime->Module<Scheduler>().routineCount(), 0u);
  }
}

Routine Repeat(std::vector<int>& frames, double seconds, int times) {
  for (int i = 0; i < times; ++i) {
    co_await WaitSeconds(seconds);
    frames.push_back(Time::frameCount());
  }
}

TEST(Routine, EachWaitIsMeasuredFromItsOwnCoAwait) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  std::vector<int> frames;
  StartRoutine(owner, Repeat(frames, 0.11, 3));
  for (int i = 0; i < 30; ++i) runtime->Frame();
  // Each wait overshoots by part of a frame and the next one starts from there.
  EXPECT_EQ(frames, (std::vector<int>{7, 14, 21}));
}

TEST(Routine, AtTimeScaleZeroOnlyRealTimeWaitsEnd) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  Time::SetTimeScale(0);
  Log game;
  Log real;
  StartRoutine(owner, WaitThenLog(game, 0.5, false));
  StartRoutine(owner, WaitThenLog(real, 0.5, true));
  for (int i = 0; i < 120; ++i) runtime->Frame();
  EXPECT_FALSE(game.finished);
  EXPECT_EQ(real.resumedInFrames, std::vector<int>{30});
  Time::SetTimeScale(1);
  for (int i = 0; i < 30; ++i) runtime->Frame();
  EXPECT_TRUE(game.finished);
}

TEST(Routine, ARealTimeWaitCountsAllOfALongFrameAndAGameTimeWaitOnlyItsClampedPart) {
  auto clock = std::make_unique<FixedStepClock>(1.0 / 60.0);
  FixedStepClock* stepper = clock.get();
  Runtime runtime(RuntimeOptions{.clock = std::move(clock)});
  SceneObject* owner = CreateSceneObject("owner");
  Log game;
  Log real;
  StartRoutine(owner, WaitThenLog(game, 0.4, false));
  StartRoutine(owner, WaitThenLog(real, 0.4, true));
  stepper->StallNextFrame(0.5);
  runtime.Frame();
  EXPECT_TRUE(real.finished);
  EXPECT_FALSE(game.finished);
}

TEST(Routine, StopRoutineEndsItWithoutResumingAndFreesItsFrame) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  Log log;
  RoutineHandle handle = StartRoutine(owner, WaitThenLog(log, 0.5, false));
  runtime->Frame();
  StopRoutine(handle);
  EXPECT_EQ(log.freed, 1);
  EXPECT_FALSE(handle.IsRunning());
  for (int i = 0; i < 60; ++i) runtime->Frame();
  EXPECT_FALSE(log.finished);
  EXPECT_EQ(runtime->Module<Scheduler>().routineCount(), 0u);
  EXPECT_EQ(runtime->Module<Scheduler>().pendingCount(), 0u);
  StopRoutine(handle);
  StopRoutine(RoutineHandle());
}

TEST(Routine, ARoutineEndsWithItsOwner) {
  struct Owned : Component {};
  for (bool ownerIsComponent : {false, true}) {
    SCOPED_TRACE(ownerIsComponent ? "component" : "scene object");
    auto runtime = MakeRuntime();
    SceneObject* object = CreateSceneObject("owner");
    Component* component = object->AddComponent<Owned>();
    Log log;
    RoutineHandle handle = ownerIsComponent ? StartRoutine(component, WaitThenLog(log, 0.5, false))
                                            : StartRoutine(object, WaitThenLog(log, 0.5, false));
    for (int i = 0; i < 10; ++i) runtime->Frame();
    if (ownerIsComponent) {
      Destroy(component);
    } else {
      Destroy(object);
    }
    runtime->Frame();
    runtime->Frame();
    EXPECT_EQ(log.freed, 1);
    EXPECT_FALSE(handle.IsRunning());
    for (int i = 0; i < 60; ++i) runtime->Frame();
    EXPECT_FALSE(log.finished);
    EXPECT_EQ(runtime->Module<Scheduler>().routineCount(), 0u);
  }
}

TEST(Routine, ARoutineWhoseOwnerIsGoneDoesNotStart) {
  auto runtime = MakeRuntime();
  Ref<SceneObject> gone(CreateSceneObject("gone"));
  Destroy(gone.Get());
  runtime->Frame();
  Log log;
  RoutineHandle handle = StartRoutine(gone, WaitThenLog(log, 0.1, false));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(log.startTime, -1);
  EXPECT_EQ(runtime->Module<Scheduler>().routineCount(), 0u);
}

// The handle lives here because the coroutine is created before StartRoutine returns the handle it
// needs.
struct SelfEnding {
  RoutineHandle handle;
  int resumes = 0;
  int freed = 0;
};

Routine StopsItself(SelfEnding& state) {
  FrameLife life(state.freed);
  // This wait must come before the handle is used: the part above it runs inside StartRoutine,
  // when state.handle has not been assigned yet.
  co_await NextFrame();
  ++state.resumes;
  // The coroutine is still executing here, so it runs on to the next co_await and ends there. The
  // second increment is never reached, which leaves resumes at 1.
  StopRoutine(state.handle);
  co_await NextFrame();
  ++state.resumes;
}

Routine DestroysItsOwner(SelfEnding& state, SceneObject* owner) {
  FrameLife life(state.freed);
  co_await NextFrame();
  ++state.resumes;
  Destroy(owner);
  co_await NextFrame();
  ++state.resumes;
}

TEST(Routine, ARoutineMayStopItselfOrDestroyItsOwnerFromItsOwnCode) {
  for (bool stopItself : {true, false}) {
    SCOPED_TRACE(stopItself ? "stops itself" : "destroys its owner");
    auto runtime = MakeRuntime();
    SceneObject* owner = CreateSceneObject("owner");
    SelfEnding state;
    state.handle = stopItself ? StartRoutine(owner, StopsItself(state))
                              : StartRoutine(owner, DestroysItsOwner(state, owner));
    for (int i = 0; i < 5; ++i) runtime->Frame();
    EXPECT_EQ(state.resumes, 1);
    EXPECT_EQ(state.freed, 1);
    EXPECT_FALSE(state.handle.IsRunning());
    EXPECT_EQ(runtime->Module<Scheduler>().routineCount(), 0u);
  }
}

TEST(Routine, NextFrameAndWaitUntilResumeInTheFramesTheyName) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  std::vector<int> frames;
  int tests = 0;
  StartRoutine(owner, [&]() -> Routine {
    co_await NextFrame();
    frames.push_back(Time::frameCount());
    co_await NextFrame();
    frames.push_back(Time::frameCount());
    co_await WaitUntil([&] {
      ++tests;
      return Time::frameCount() == 6;
    });
    frames.push_back(Time::frameCount());
  });
  for (int i = 0; i < 10; ++i) runtime->Frame();
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 6}));
  EXPECT_EQ(tests, 4);
}

TEST(Routine, ACoroutineLambdaKeepsItsCapturesForAsLongAsItRuns) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  std::string seen;
  {
    auto words = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"kept", "after", "the", "caller", "left"});
    StartRoutine(owner, [words, &seen]() -> Routine {
      for (const std::string& word : *words) {
        co_await WaitSeconds(0.05);
        seen += word + " ";
      }
    });
  }
  for (int i = 0; i < 30; ++i) runtime->Frame();
  EXPECT_EQ(seen, "kept after the caller left ");
  EXPECT_EQ(runtime->Module<Scheduler>().routineCount(), 0u);
}

TEST(Routine, RoutinesMayStartAndStopOtherRoutines) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  Log victim;
  RoutineHandle victimHandle = StartRoutine(owner, WaitThenLog(victim, 1, false));
  std::vector<int> childFrames;
  StartRoutine(owner, [&]() -> Routine {
    co_await WaitSeconds(0.1);
    StopRoutine(victimHandle);
    StartRoutine(owner, [&]() -> Routine {
      childFrames.push_back(Time::frameCount());
      co_await NextFrame();
      childFrames.push_back(Time::frameCount());
    });
  });
  for (int i = 0; i < 90; ++i) runtime->Frame();
  EXPECT_FALSE(victim.finished);
  EXPECT_EQ(victim.freed, 1);
  EXPECT_EQ(childFrames, (std::vector<int>{6, 7}));
  EXPECT_EQ(runtime->Module<Scheduler>().routineCount(), 0u);
}

TEST(Routine, ARuntimeGoingAwayFreesTheFramesOfWaitingRoutines) {
  Log log;
  {
    auto runtime = MakeRuntime();
    SceneObject* owner = CreateSceneObject("owner");
    StartRoutine(owner, WaitThenLog(log, 100, false));
    runtime->Frame();
  }
  EXPECT_EQ(log.freed, 1);
  EXPECT_FALSE(log.finished);
}

}  // namespace
}  // namespace engine
