#include "engine/motion/tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/motion/motion_test_helpers.h"
#include "engine/motion/tween_service.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

using testing::DegreesBetween;
using testing::Near;
using testing::RunUntil;
using testing::Yaw;

class TweenTest : public ::testing::Test {
 protected:
  Runtime runtime;
  SceneObject* object = CreateSceneObject("target");
  Transform& transform = object->transform();
};

// One row for each kind of tween. The read function turns the result into a vec3, so the same
// checks serve positions, scales, a yaw angle and a plain float. The last vector is the start plus
// twice the change of one loop.
struct KindCase {
  std::string name;
  std::function<void(Transform&)> prepare;
  // Makes a linear tween of one second.
  std::function<TweenHandle(Transform&, float& value)> make;
  std::function<glm::vec3(Transform&, float value)> read;
  glm::vec3 halfway;
  glm::vec3 end;
  glm::vec3 afterTwoIncrementalLoops;
};

TEST_F(TweenTest, EachKindPassesHalfwayEndsOnItsTargetAndAddsUpIncrementalLoops) {
  auto world = [](Transform& t, float) { return t.position(); };
  auto local = [](Transform& t, float) { return t.localPosition(); };
  auto scale = [](Transform& t, float) { return t.localScale(); };
  auto yaw = [](Transform& t, float) { return glm::vec3(t.eulerAngles().y, 0, 0); };
  auto scalar = [](Transform&, float value) { return glm::vec3(value, 0, 0); };
  auto underOffsetParent = [](Transform& t) {
    SceneObject* parent = CreateSceneObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    t.SetParent(&parent->transform(), false);
    t.SetLocalPosition({1, 2, 3});
  };
  auto none = [](Transform&) {};
  const KindCase cases[] = {
      {"move takes world coordinates",
       underOffsetParent,
       [](Transform& t, float&) {
         return Tweens::Move(t, {21, 2, 3}, 1);
       },
       world,
       {16, 2, 3},
       {21, 2, 3},
       {31, 2, 3}},
      {"local move takes local coordinates",
       underOffsetParent,
       [](Transform& t, float&) {
         return Tweens::LocalMove(t, {3, 2, 3}, 1);
       },
       local,
       {2, 2, 3},
       {3, 2, 3},
       {5, 2, 3}},
      {"relative move adds to the start",
       underOffsetParent,
       [](Transform& t, float&) {
         return Tweens::Move(t, {0, 4, 0}, 1).SetRelative();
       },
       world,
       {11, 4, 3},
       {11, 6, 3},
       {11, 10, 3}},
      {"scale",
       none,
       [](Transform& t, float&) {
         return Tweens::Scale(t, {3, 1, 2}, 1);
       },
       scale,
       {2, 1, 1.5f},
       {3, 1, 2},
       {5, 1, 3}},
      {"relative scale",
       none,
       [](Transform& t, float&) {
         return Tweens::Scale(t, {1, 1, 1}, 1).SetRelative();
       },
       scale,
       {1.5f, 1.5f, 1.5f},
       {2, 2, 2},
       {3, 3, 3}},
      {"rotate",
       none,
       [](Transform& t, float&) {
         return Tweens::Rotate(t, {0, 90, 0}, 1);
       },
       yaw,
       {45, 0, 0},
       {90, 0, 0},
       {180, 0, 0}},
      {"float through getter and setter",
       none,
       [](Transform& t, float& value) {
         value = 2;
         return Tweens::To(
             &t.object(), [&value] { return value; }, [&value](float v) { value = v; }, 6.0f, 1);
       },
       scalar,
       {4, 0, 0},
       {6, 0, 0},
       {10, 0, 0}},
      {"relative float",
       none,
       [](Transform& t, float& value) {
         value = 2;
         return Tweens::To(
                    &t.object(), [&value] { return value; }, [&value](float v) { value = v; }, 6.0f,
                    1)
             .SetRelative();
       },
       scalar,
       {5, 0, 0},
       {8, 0, 0},
       {14, 0, 0}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto runtimeOfCase = testing::MakeRuntime();
      SceneObject* target = CreateSceneObject("target");
      c.prepare(target->transform());
      float value = 0;
      c.make(target->transform(), value).SetEase(Ease::Linear);
      RunUntil(*runtimeOfCase, 0.5);
      EXPECT_TRUE(Near(c.read(target->transform(), value), c.halfway));
      RunUntil(*runtimeOfCase, 1.0);
      EXPECT_TRUE(Near(c.read(target->transform(), value), c.end));
    }
    auto runtimeOfCase = testing::MakeRuntime();
    SceneObject* target = CreateSceneObject("target");
    c.prepare(target->transform());
    float value = 0;
    c.make(target->transform(), value).SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
    RunUntil(*runtimeOfCase, 1.5);
    EXPECT_TRUE(Near(c.read(target->transform(), value),
                     (c.end + c.afterTwoIncrementalLoops) / 2.0f, 1e-3f));
    RunUntil(*runtimeOfCase, 2.0);
    EXPECT_TRUE(Near(c.read(target->transform(), value), c.afterTwoIncrementalLoops, 1e-3f));
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::Move(transform, {10, 0, 0}, 1);
  RunUntil(runtime, 0.5);
  // OutQuad gives 0.75 at half time; a linear tween would stand at 5.
  EXPECT_NEAR(transform.position().x, 7.5f, 1e-4f);
}

TEST_F(TweenTest, DoubleCountUpEndsExactlyOnItsTarget) {
  double reward = 200.0;
  // The comparison below is exact, so the last step has to deliver the target itself in double
  // precision. Passing through float, or adding start and change, could miss it in the last
  // digits.
  const double target = 200.0 * 3.7;
  int steps = 0;
  Tweens::To(
      object, [&] { return reward; },
      [&](double x) {
        reward = x;
        ++steps;
      },
      target, 1);
  RunUntil(runtime, 1.0);
  EXPECT_EQ(reward, target);
  // The setter runs at least once for each of the 60 frames in the second, so the value counts up
  // and does not jump.
  EXPECT_GE(steps, 60);
}

struct LoopCase {
  LoopType type;
  float at025, at125, at225, end;
};

TEST_F(TweenTest, LoopTypesPlaceTheValueAndCompleteOnceAfterTheLastLoop) {
  const LoopCase cases[] = {
      {LoopType::Restart, 0.25f, 0.25f, 0.25f, 1.0f},
      {LoopType::Yoyo, 0.25f, 0.75f, 0.25f, 1.0f},
      {LoopType::Incremental, 0.25f, 1.25f, 2.25f, 3.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto runtimeOfCase = testing::MakeRuntime(1.0 / 20.0);
    SceneObject* owner = CreateSceneObject("owner");
    float value = 0;
    int completions = 0;
    Tweens::To(
        owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnComplete([&] { ++completions; });
    RunUntil(*runtimeOfCase, 0.25);
    EXPECT_NEAR(value, c.at025, 1e-4f);
    RunUntil(*runtimeOfCase, 1.25);
    EXPECT_NEAR(value, c.at125, 1e-4f);
    RunUntil(*runtimeOfCase, 2.25);
    EXPECT_NEAR(value, c.at225, 1e-4f);
    RunUntil(*runtimeOfCase, 2.95);
    EXPECT_EQ(completions, 0);
    RunUntil(*runtimeOfCase, 3.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, c.end);
    RunUntil(*runtimeOfCase, 4.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, c.end);
  }
}

TEST_F(TweenTest, YoyoLoopReturnsToStartAfterTwoLegs) {
  transform.SetPosition({1, 1, 1});
  int completions = 0;
  // The duration is that of one leg, so the way out and back takes 1 s in total.
  TweenHandle tween =
      Tweens::Move(transform, {5, 1, 1}, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completions;
      });
  RunUntil(runtime, 0.5);
  EXPECT_TRUE(Near(transform.position(), {5, 1, 1}));
  RunUntil(runtime, 0.75);
  // The ease is OutQuad, not linear, so the middle of the way back isn't the middle of the path.
  // Mirrored, it gives 0.75 there and x = 1 + 4 * 0.75 = 4, within the bounds checked.
  EXPECT_GT(transform.position().x, 1.5f);
  EXPECT_LT(transform.position().x, 4.5f);
  RunUntil(runtime, 1.0);
  EXPECT_EQ(transform.position(), glm::vec3(1, 1, 1));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  int completions = 0;
  TweenHandle tween =
      Tweens::Move(transform, {1, 0, 0}, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completions;
      });
  // Leg 42 runs backwards, so 0.8 of the way through it the curve is read at 0.2: 1 - 0.8 * 0.8 =
  // 0.36. A forward leg would give 0.96.
  RunUntil(runtime, 10.45);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  // 41.8 legs: four fifths of the way back on leg 42, which runs OutQuad backwards.
  EXPECT_NEAR(transform.position().x, 0.36f, 1e-3f);
}

struct TurnCase {
  RotateMode mode;
  float offset;
  float yawAtQuarters[4];
};

TEST_F(TweenTest, FullTurnTurnsThroughTheWholeOffsetWhileTheShortestWayTakesTheShortArc) {
  const TurnCase cases[] = {
      {RotateMode::FullTurn, 360, {90, 180, 270, 360}},
      {RotateMode::Shortest, 360, {0, 0, 0, 0}},
      {RotateMode::FullTurn, 270, {67.5f, 135, 202.5f, 270}},
      {RotateMode::Shortest, 270, {-22.5f, -45, -67.5f, -90}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " by " + std::to_string(c.offset));
    auto runtimeOfCase = testing::MakeRuntime();
    Transform& t = CreateSceneObject("spinner")->transform();
    // A tilted start shows that the turn is about the world up axis.
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    t.SetRotation(start);
    Tweens::Rotate(t, {0, c.offset, 0}, 1, c.mode).SetEase(Ease::Linear);
    for (int quarter = 0; quarter < 4; ++quarter) {
      RunUntil(*runtimeOfCase, 0.25 * (quarter + 1));
      EXPECT_LT(DegreesBetween(t.rotation(), Yaw(c.yawAtQuarters[quarter]) * start), 0.05f)
          << "at quarter " << quarter + 1;
    }
  }
}

TEST_F(TweenTest, RotateThroughAGetterAndSetterTurnsThatRotation) {
  glm::quat body(1, 0, 0, 0);
  // The object is just the tween's target here. The turn goes into body, and the object's own
  // transform must stay unrotated.
  Tweens::Rotate(
      object, [&] { return body; }, [&](glm::quat q) { body = q; }, {0, 360, 0}, 1,
      RotateMode::FullTurn)
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  RunUntil(runtime, 1.25);
  // One and a quarter turns, which leaves 90 degrees.
  EXPECT_LT(DegreesBetween(body, Yaw(90)), 0.05f);
  EXPECT_EQ(transform.rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TweenTest, IncrementalTurnsShorterThanAFrameKeepTheirRateAtAnyFrameRate) {
  for (double step : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0, 1.0 / 25.0, 0.1}) {
    SCOPED_TRACE(step);
    auto runtimeOfCase = testing::MakeRuntime(step);
    Transform& gear = CreateSceneObject("gear")->transform();
    Tweens::Rotate(gear, {0, 1, 0}, 0.01f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    for (double until : {0.5, 1.7, 4.0}) {
      RunUntil(*runtimeOfCase, until);
      const float expected = static_cast<float>(100.0 * Time::time());
      EXPECT_LT(DegreesBetween(gear.rotation(), Yaw(expected)), 0.05f) << "at " << Time::time();
    }
  }
}

TEST_F(TweenTest, AFrameLongerThanSeveralLoopsRunsThemAllAndCompletesOnce) {
  auto runtimeOfCase = testing::MakeRuntime(0.1);
  SceneObject* owner = CreateSceneObject("owner");
  float turns = 0;
  int completions = 0;
  Tweens::To(
      owner, [&] { return turns; }, [&](float v) { turns = v; }, 1.0f, 0.01f)
      .SetEase(Ease::Linear)
      .SetLoops(25, LoopType::Incremental)
      .OnComplete([&] { ++completions; });
  runtimeOfCase->Frame();
  EXPECT_NEAR(turns, 10.0f, 1e-3f);
  runtimeOfCase->Frame();
  EXPECT_NEAR(turns, 20.0f, 1e-3f);
  EXPECT_EQ(completions, 0);
  runtimeOfCase->Frame();
  EXPECT_FLOAT_EQ(turns, 25.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartValueIsReadAndOnStartCalledWhenTheDelayEnds) {
  struct Case {
    bool relative;
    glm::vec3 to;
    glm::vec3 halfway;  // from the position the object was moved to during the delay
    glm::vec3 end;
  };
  const Case cases[] = {
      {false, {10, 0, 0}, {5, 2, 0}, {10, 0, 0}},
      {true, {0, 0, -50}, {0, 4, -25}, {0, 4, -50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative ? "relative" : "absolute");
    auto runtimeOfCase = testing::MakeRuntime();
    Transform& t = CreateSceneObject("cube")->transform();
    int starts = 0;
    glm::vec3 seenAtStart(-1);
    Tweens::Move(t, c.to, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetRelative(c.relative)
        .OnStart([&] {
          ++starts;
          seenAtStart = t.position();
        });
    RunUntil(*runtimeOfCase, 0.25);
    t.SetPosition({0, 4, 0});
    RunUntil(*runtimeOfCase, 0.45);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(t.position(), glm::vec3(0, 4, 0));
    RunUntil(*runtimeOfCase, 0.5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(seenAtStart, glm::vec3(0, 4, 0));
    RunUntil(*runtimeOfCase, 1.0);
    EXPECT_TRUE(Near(t.position(), c.halfway));
    RunUntil(*runtimeOfCase, 1.5);
    EXPECT_TRUE(Near(t.position(), c.end));
    EXPECT_EQ(starts, 1);
  }
}

TEST_F(TweenTest, ATweenMadeDuringUpdateTakesItsDurationFromThatFrame) {
  struct Launcher : Switchable {
    int completedInFrame = 0;
    void Update() override {
      if (Time::frameCount() != 3) return;
      Tweens::Move(transform(), {1, 0, 0}, 0.5f).OnComplete([this] {
        completedInFrame = Time::frameCount();
      });
    }
  };
  auto* launcher = object->AddComponent<Launcher>();
  RunUntil(runtime, 1.0);
  EXPECT_EQ(launcher->completedInFrame, 3 + 30);
}

TEST_F(TweenTest, KillStopsWhereItStandsAndKillWithCompleteJumpsToTheEnd) {
  struct Case {
    bool complete;
    float x;
    int completions;
  };
  for (const Case& c : {Case{false, 5, 0}, Case{true, 10, 1}}) {
    SCOPED_TRACE(c.complete ? "complete" : "kill");
    auto runtimeOfCase = testing::MakeRuntime();
    Transform& t = CreateSceneObject("mover")->transform();
    int completions = 0;
    TweenHandle tween =
        Tweens::Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    RunUntil(*runtimeOfCase, 0.5);
    tween.Kill(c.complete);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(t.position().x, c.x, 1e-4f);
    EXPECT_EQ(completions, c.completions);
    RunUntil(*runtimeOfCase, 2.0);
    EXPECT_NEAR(t.position().x, c.x, 1e-4f);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweenTest, CompletingAnEndlessOrDelayedTweenEndsItsCurrentLoopAndStartsItFirst) {
  transform.SetPosition({0, 0, 0});
  int starts = 0;
  int completions = 0;
  TweenHandle delayed = Tweens::Move(transform, {0, 3, 0}, 1)
                            .SetDelay(5)
                            .SetRelative()
                            .OnStart([&] { ++starts; })
                            .OnComplete([&] { ++completions; });
  runtime.Frame();
  // One frame into a delay of 5 s. Completing must first start the tween, which calls OnStart and
  // reads the start that the relative target is added to, and then jump to the end.
  delayed.Kill(true);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(transform.position(), glm::vec3(0, 3, 0));

  float value = 0;
  TweenHandle endless = Tweens::To(
                            object, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
                            .SetLoops(-1, LoopType::Incremental);
  RunUntil(runtime, Time::time() + 2.5);
  // An endless tween has no last loop, so completing ends the one it is in. At 2.5 s that is the
  // third, and three increments of 1 make 3.
  endless.Kill(true);
  EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, KillTweensOfStopsEveryTweenOfThatTargetAndNoOther) {
  Transform& other = CreateSceneObject("other")->transform();
  int completions = 0;
  auto count = [&] { ++completions; };
  Tweens::Move(transform, {10, 0, 0}, 1).OnComplete(count);
  Tweens::Scale(transform, {2, 2, 2}, 1).OnComplete(count);
  TweenHandle kept = Tweens::Move(other, {10, 0, 0}, 1).OnComplete(count);
  RunUntil(runtime, 0.5);
  const glm::vec3 stoppedAt = transform.position();
  const glm::vec3 stoppedScale = transform.localScale();
  EXPECT_EQ(Tweens::KillTweensOf(transform), 2);
  EXPECT_TRUE(kept.IsActive());
  RunUntil(runtime, 1.0);
  EXPECT_EQ(transform.position(), stoppedAt);
  EXPECT_EQ(transform.localScale(), stoppedScale);
  EXPECT_EQ(other.position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::KillTweensOf(*object), 0);
}

// Tweens that end, slots made again and handle indices reused keep each target's own tweens.
TEST_F(TweenTest, KillTweensOfFindsATargetsTweensThroughEndsAndReusedSlots) {
  Transform& other = CreateSceneObject("other")->transform();
  Tweens::Move(transform, {1, 0, 0}, 0.1f);
  TweenHandle scale = Tweens::Scale(transform, {2, 2, 2}, 1);
  TweenHandle kept = Tweens::Move(other, {10, 0, 0}, 1);
  RunUntil(runtime, 0.5);  // the short move has ended and left its slot
  TweenHandle again = Tweens::Move(transform, {5, 0, 0}, 1).SetRelative();
  EXPECT_EQ(Tweens::KillTweensOf(transform), 2);
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(again.IsActive());
  EXPECT_TRUE(kept.IsActive());
  EXPECT_EQ(Tweens::KillTweensOf(transform), 0);

  Tweens::Move(other, {0, 10, 0}, 1);
  Destroy(&other.object());
  runtime.Frame();
  Transform& next = CreateSceneObject("next")->transform();  // may take the index `other` had
  TweenHandle fresh = Tweens::Move(next, {1, 0, 0}, 1);
  EXPECT_EQ(Tweens::KillTweensOf(next), 1);
  EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, ATweenOfADestroyedTargetEndsSilently) {
  struct Holder : Component {};
  auto* holder = object->AddComponent<Holder>();
  int callbacks = 0;
  int setterCallsAfterDestroy = 0;
  bool destroyed = false;
  float value = 0;
  // This tween is still in its delay when its target goes and the one below is already running, so
  // both states are covered. Their targets differ as well: a transform here, a plain component
  // there.
  TweenHandle move = Tweens::Move(transform, {10, 0, 0}, 1)
                         .OnStart([&] { ++callbacks; })
                         .SetDelay(0.5f)
                         .OnComplete([&] { ++callbacks; });
  TweenHandle fill = Tweens::To(
                         holder, [&] { return value; },
                         [&](float v) {
                           value = v;
                           if (destroyed) ++setterCallsAfterDestroy;
                         },
                         1.0f, 1)
                         .OnComplete([&] { ++callbacks; });
  RunUntil(runtime, 0.25);
  Destroy(holder);
  Destroy(object);
  runtime.Frame();  // destruction lands at the end of this frame
  // Set only after the frame in which the destruction lands, because the setter may still be
  // called earlier in that frame.
  destroyed = true;
  RunUntil(runtime, 2.0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(setterCallsAfterDestroy, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fill.IsActive());
  EXPECT_EQ(runtime.Module<TweenService>().activeCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
  Transform& ui = CreateSceneObject("ui")->transform();
  int completions = 0;
  Tweens::Move(transform, {10, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
  Tweens::Move(ui, {10, 0, 0}, 0.5f).SetUnscaled().OnComplete([&] { ++completions; });
  Time::SetTimeScale(0);
  for (int i = 0; i < 120; ++i) runtime.Frame();
  EXPECT_EQ(transform.position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(ui.position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(completions, 1);
  Time::SetTimeScale(1);
  RunUntil(runtime, 0.5);
  EXPECT_EQ(transform.position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, OnCompleteMayChainTheNextTweenOfTheSameTarget) {
  int chainedInFrame = 0;
  Tweens::LocalMove(transform, {1, 0, 0}, 0.5f).OnComplete([&] {
    // Made from inside the callback in frame 30, it takes 0.2 s, or 12 frames, from there. OutBack
    // overshoots below zero on the way, yet the last step must land exactly on zero.
    Tweens::Scale(transform, {0, 0, 0}, 0.2f).SetEase(Ease::OutBack).OnComplete([&] {
      chainedInFrame = Time::frameCount();
    });
  });
  RunUntil(runtime, 1.0);
  EXPECT_EQ(transform.localPosition(), glm::vec3(1, 0, 0));
  EXPECT_EQ(transform.localScale(), glm::vec3(0, 0, 0));
  EXPECT_EQ(chainedInFrame, 30 + 12);
}

TEST_F(TweenTest, CallbacksAndSettersMayKillTweensAndMakeManyMore) {
  float value = 0;
  int setterCalls = 0;
  TweenHandle selfKilling;
  selfKilling = Tweens::To(
      object, [&] { return value; },
      [&](float v) {
        value = v;
        ++setterCalls;
        selfKilling.Kill();
      },
      1.0f, 1);

  Transform& victim = CreateSceneObject("victim")->transform();
  TweenHandle victimTween = Tweens::Move(victim, {5, 0, 0}, 1);
  std::vector<TweenHandle> spawned;
  int completions = 0;
  Tweens::Scale(transform, {2, 2, 2}, 0.1f).OnComplete([&] {
    ++completions;
    victimTween.Kill();
    // Enough to need new storage while the service is advancing.
    for (int i = 0; i < 600; ++i) spawned.push_back(Tweens::Move(victim, {0, 1, 0}, 0.2f));
    spawned.back().OnComplete([&] { ++completions; });
  });
  TweenHandle completesItself;
  completesItself = Tweens::Move(transform, {0, 0, 7}, 1)
                        .OnStart([&] { completesItself.Kill(true); })
                        .OnComplete([&] { ++completions; });

  RunUntil(runtime, 1.0);
  EXPECT_EQ(setterCalls, 1);
  EXPECT_FALSE(victimTween.IsActive());
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(transform.position().z, 7);
  EXPECT_TRUE(Near(victim.position(), {0, 1, 0}));
  for (const TweenHandle& tween : spawned) EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(runtime.Module<TweenService>().activeCount(), 0u);
}

TEST_F(TweenTest, AnEndedTweensHandleTouchesNothingEvenWhenItsSlotIsReused) {
  TweenHandle first = Tweens::Move(transform, {1, 0, 0}, 0.1f);
  RunUntil(runtime, 0.2);
  EXPECT_FALSE(first.IsActive());
  TweenHandle second = Tweens::Move(transform, {2, 0, 0}, 0.5f).SetEase(Ease::Linear);
  // None of these calls may reach the second tween, even if it now sits in the first one's slot.
  // They would make it endless, hold it back for 3 s or kill it, and it would then miss its end at
  // 0.7 s.
  first.SetLoops(-1).SetDelay(3).Kill();
  EXPECT_TRUE(second.IsActive());
  RunUntil(runtime, 0.7);
  EXPECT_EQ(transform.position(), glm::vec3(2, 0, 0));
  // A default handle refers to no tween: it reports inactive, and Kill on it is allowed.
  EXPECT_FALSE(TweenHandle().IsActive());
  TweenHandle().Kill(true);
}

struct PunchCase {
  int vibrato;
  float elasticity;
};

TEST_F(TweenTest, PunchScaleSwingsVibratoTimesAndReturnsToTheStartScale) {
  const PunchCase cases[] = {{2, 0.0f}, {2, 1.0f}, {10, 1.0f}, {5, 0.5f}};
  for (const PunchCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.vibrato) + " / " + std::to_string(c.elasticity));
    auto runtimeOfCase = testing::MakeRuntime(1.0 / 2000.0);
    Transform& icon = CreateSceneObject("icon")->transform();
    icon.SetLocalScale({1, 1, 1});
    Tweens::PunchScale(icon, {0.5f, 0.5f, 0.5f}, 0.2f, c.vibrato, c.elasticity)
        .SetEase(Ease::Linear);
    float highest = 1;
    float lowest = 1;
    int swellsOut = 0;
    float previous = 1;
    bool rising = true;
    while (Time::time() < 0.25) {
      runtimeOfCase->Frame();
      const float x = icon.localScale().x;
      EXPECT_EQ(icon.localScale(), glm::vec3(x));
      highest = std::max(highest, x);
      lowest = std::min(lowest, x);
      if (rising && x < previous) {
        if (previous > 1) ++swellsOut;
        rising = false;
      } else if (x > previous) {
        rising = true;
      }
      previous = x;
    }
    EXPECT_EQ(icon.localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(swellsOut, c.vibrato);
    EXPECT_GT(highest, 1.3f);
    EXPECT_LE(highest, 1.5f);
    if (c.elasticity == 0) {
      EXPECT_EQ(lowest, 1.0f);
    } else {
      EXPECT_LT(lowest, 1.0f - 0.1f * c.elasticity);
    }
  }
}

}  // namespace
}  // namespace engine
