#include "engine/motion/delay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/motion/motion_test_helpers.h"
#include "engine/motion/routine.h"
#include "engine/motion/scheduler.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

using testing::MakeRuntime;

TEST(Delay, AfterSecondsRunsInTheFirstFrameThatReachesTheTime) {
  struct Case {
    double step;
    double seconds;
    int frame;
  };
  const Case cases[] = {
      {1.0 / 60.0, 0.5, 30},       {0.1, 0.5, 5},  {1.0 / 60.0, 0.0, 1},
      {1.0 / 60.0, 2.5 / 60.0, 3}, {0.03, 0.1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.step));
    auto runtime = MakeRuntime(c.step);
    SceneObject* owner = CreateSceneObject("owner");
    int ranInFrame = 0;
    DelayHandle delay = Delay::After(owner, c.seconds, [&] { ranInFrame = Time::frameCount(); });
    EXPECT_TRUE(delay.IsPending());
    for (int i = 0; i < 40; ++i) runtime->Frame();
    EXPECT_EQ(ranInFrame, c.frame);
    EXPECT_FALSE(delay.IsPending());
  }
}

TEST(Delay, GameTimeDelaysWaitWhileTheTimeScaleIsZero) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  int runs = 0;
  Delay::After(owner, 0.5, [&] { ++runs; });
  Time::SetTimeScale(0);
  for (int i = 0; i < 120; ++i) runtime->Frame();
  EXPECT_EQ(runs, 0);
  Time::SetTimeScale(1);
  for (int i = 0; i < 30; ++i) runtime->Frame();
  EXPECT_EQ(runs, 1);
}

std::vector<std::string> g_order;

struct FrameRecorder : Switchable {
  int scheduleInFrame = 0;
  int frames = 1;
  void Update() override {
    g_order.push_back("Update " + std::to_string(Time::frameCount()));
    if (Time::frameCount() == scheduleInFrame) {
      Delay::AfterFrames(this, frames,
                         [] { g_order.push_back("action " + std::to_string(Time::frameCount())); });
    }
  }
  void AfterUpdate() override {
    g_order.push_back("AfterUpdate " + std::to_string(Time::frameCount()));
  }
};

TEST(Delay, AfterFramesRunsThatManyFramesLaterBetweenUpdateAndAfterUpdate) {
  for (int frames : {1, 3}) {
    SCOPED_TRACE(frames);
    g_order.clear();
    auto runtime = MakeRuntime();
    auto* recorder = CreateSceneObject("recorder")->AddComponent<FrameRecorder>();
    recorder->scheduleInFrame = 2;
    recorder->frames = frames;
    for (int i = 0; i < 6; ++i) runtime->Frame();
    const int due = 2 + frames;
    const std::vector<std::string> expected = {"Update " + std::to_string(due),
                                               "action " + std::to_string(due),
                                               "AfterUpdate " + std::to_string(due)};
    auto at = std::find(g_order.begin(), g_order.end(), expected[0]);
    ASSERT_LE(at + 3, g_order.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 3), expected);
    EXPECT_EQ(std::count_if(g_order.begin(), g_order.end(),
                            [](const std::string& s) { return s.starts_with("action"); }),
              1);
  }
}

TEST(Delay, WhenTestsItsConditionOncePerFrameAndRunsOnceItHolds) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  int tests = 0;
  int ranInFrame = 0;
  int runs = 0;
  Delay::When(
      owner,
      [&] {
        ++tests;
        return Time::frameCount() >= 5;
      },
      [&] {
        ++runs;
        ranInFrame = Time::frameCount();
      });
  for (int i = 0; i < 10; ++i) runtime->Frame();
  EXPECT_EQ(tests, 5);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranInFrame, 5);
}

TEST(Delay, ActionsOfADestroyedOwnerNeverRunAndConditionsAreNoLongerTested) {
  struct Owned : Component {};
  using Make = std::function<DelayHandle(Ref<Object>, int& runs, int& tests)>;
  const std::pair<std::string, Make> kinds[] = {
      {"seconds",
       [](Ref<Object> o, int& runs, int&) { return Delay::After(o, 0.5, [&] { ++runs; }); }},
      {"frames",
       [](Ref<Object> o, int& runs, int&) { return Delay::AfterFrames(o, 30, [&] { ++runs; }); }},
      {"condition",
       [](Ref<Object> o, int& runs, int& tests) {
         return Delay::When(
             o,
             [&] {
               ++tests;
               return Time::time() >= 0.5;
             },
             [&] { ++runs; });
       }},
  };
  for (const auto& [name, make] : kinds) {
    for (bool ownerIsComponent : {false, true}) {
      SCOPED_TRACE(name + (ownerIsComponent ? " owned by a component" : " owned by an object"));
      auto runtime = MakeRuntime();
      SceneObject* object = CreateSceneObject("owner");
      Object* owner = object;
      if (ownerIsComponent) owner = object->AddComponent<Owned>();
      int runs = 0;
      int tests = 0;
      DelayHandle delay = make(owner, runs, tests);
      for (int i = 0; i < 10; ++i) runtime->Frame();
      if (ownerIsComponent) {
        Destroy(static_cast<Component*>(owner));
      } else {
        Destroy(object);
      }
      runtime->Frame();
      const int testsWhenGone = tests;
      for (int i = 0; i < 40; ++i) runtime->Frame();
      EXPECT_EQ(runs, 0);
      EXPECT_EQ(tests, testsWhenGone);
      EXPECT_FALSE(delay.IsPending());
      EXPECT_EQ(runtime->Module<Scheduler>().pendingCount(), 0u);
    }
  }
}

TEST(Delay, ACancelledActionNeverRuns) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  int runs = 0;
  DelayHandle first = Delay::After(owner, 0.1, [&] { runs += 1; });
  DelayHandle second = Delay::When(
      owner, [] { return true; }, [&] { runs += 10; });
  Delay::AfterFrames(owner, 2, [&] { runs += 100; });
  first.Cancel();
  second.Cancel();
  EXPECT_FALSE(first.IsPending());
  for (int i = 0; i < 20; ++i) runtime->Frame();
  EXPECT_EQ(runs, 100);
  first.Cancel();
  DelayHandle().Cancel();
}

TEST(Delay, AConditionMayCancelItsOwnAction) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  int runs = 0;
  DelayHandle self;
  self = Delay::When(
      owner,
      [&] {
        self.Cancel();
        return true;
      },
      [&] { ++runs; });
  for (int i = 0; i < 3; ++i) runtime->Frame();
  EXPECT_EQ(runs, 0);
}

TEST(Delay, AnActionScheduledByAnActionRunsNoEarlierThanTheNextFrame) {
  auto runtime = MakeRuntime();
  SceneObject* owner = CreateSceneObject("owner");
  std::vector<int> frames;
  std::function<void()> again = [&] {
    frames.push_back(Time::frameCount());
    if (frames.size() < 3) Delay::After(owner, 0, again);
  };
  Delay::After(owner, 0, again);
  for (int i = 0; i < 5; ++i) runtime->Frame();
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

Routine Resumes(std::vector<std::string>& order) {
  co_await WaitSeconds(0.5);
  order.push_back("routine");
}

TEST(MotionFrame, DueActionsAndRoutinesRunAfterUpdateThenTweensThenAfterUpdate) {
  struct Recorder : Switchable {
    std::vector<std::string>* order = nullptr;
    void Update() override {
      if (Time::frameCount() == 30) order->push_back("Update");
    }
    void AfterUpdate() override {
      if (Time::frameCount() == 30) order->push_back("AfterUpdate");
    }
  };
  auto runtime = MakeRuntime();
  SceneObject* object = CreateSceneObject("recorder");
  std::vector<std::string> order;
  // The tween is made first, so only the frame order can put it after the others.
  Tweens::Move(object->transform(), {1, 0, 0}, 0.5f).OnComplete([&] { order.push_back("tween"); });
  object->AddComponent<Recorder>()->order = &order;
  Delay::After(object, 0.5, [&] { order.push_back("delay"); });
  StartRoutine(object, Resumes(order));
  for (int i = 0; i < 30; ++i) runtime->Frame();
  EXPECT_EQ(order,
            (std::vector<std::string>{"Update", "delay", "routine", "tween", "AfterUpdate"}));
}

}  // namespace
}  // namespace engine
