#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"
#include "game/timers/queue_timer.h"
#include "game/timers/quick_timer.h"
#include "support/log_capture.h"

namespace {

class Timers : public ::testing::Test {
 protected:
  void SetUp() override { owner = engine::CreateSceneObject("owner"); }
  std::vector<std::string> warnings() const { return log.Lines(engine::LogLevel::Warning); }
  // Frames of 1/60 s until `seconds` of real time have passed.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) runtime.Frame();
  }

  engine::Runtime runtime;
  engine::SceneObject* owner = nullptr;
  engine::LogCapture log;
};

TEST_F(Timers, AOneShotGameTimeTimerFiresOnceAfterItsDuration) {
  int calls = 0;
  auto timer = QuickTimer::StartTimer(
      owner, [&] { ++calls; }, 5.0f, false, false);
  EXPECT_FLOAT_EQ(timer->StartTime, 0.0f);  // set before StartTimer returned
  // At 4.9 s the timer has 0.1 s left, and the next 0.2 s carry it past 5 s.
  Run(4.9);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(timer->RemainingSeconds(), 0.1f, 1e-3f);
  Run(0.2);
  EXPECT_EQ(calls, 1);
  Run(3.0);
  EXPECT_EQ(calls, 1);
  // Not clamped: a fired one-shot timer's remaining time keeps falling.
  EXPECT_LT(timer->RemainingSeconds(), -2.9f);
  // 4.9 + 0.2 + 3.0 = 8.1 s have passed since the start, which puts the remaining time near -3.1.
  // Both limits leave 0.2 s of room.
  EXPECT_GT(timer->LifetimeInSeconds(), 7.9f);
}

TEST_F(Timers, TimeScaleZeroHoldsGameTimeTimersButNotRealTimeOnes) {
  int game = 0;
  int real = 0;
  QuickTimer::StartTimer(
      owner, [&] { ++game; }, 1.0f, false, false);
  QuickTimer::StartTimer(
      owner, [&] { ++real; }, 1.0f, true, false);
  // Set after both timers have started. Frames go on passing in real time, so the real-time timer
  // reaches its second while the other stays where it was.
  engine::Time::SetTimeScale(0.0f);
  Run(3.0);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
}

TEST_F(Timers, ATimerWithoutAnActionWarnsOnEveryExpiryAndCarriesOn) {
  auto timer = QuickTimer::StartTimer(owner, nullptr, 1.0f, false, true);
  // The timer repeats each second, so it expires three times within 3.05 s, with one warning each
  // time.
  Run(3.05);
  ASSERT_EQ(warnings().size(), 3u);
  EXPECT_EQ(warnings()[0], "METRONOME: Timer Callback cannot be invoked because it is NULL");
  EXPECT_TRUE(timer->TimerRoutine.IsRunning());
}

TEST_F(Timers, ARepeatingTimerRestartsAfterEachCallUntilAborted) {
  int calls = 0;
  auto timer = QuickTimer::StartTimer(
      owner, [&] { ++calls; }, 0.5f, false, true);
  // Calls fall due at 0.5, 1.0, 1.5 and 2.0 s, and the fifth would come at 2.5 s.
  Run(2.1);
  EXPECT_EQ(calls, 4);
  QuickTimer::AbortTimer(timer);
  Run(2.0);
  EXPECT_EQ(calls, 4);
  EXPECT_TRUE(timer->TimerRoutine);  // keeps its handle and start time
}

TEST_F(Timers, AbortTimerWithoutARecordOrRoutineDoesNothing) {
  QuickTimer::AbortTimer(nullptr);
  // A record made directly has never been started, so there is no routine to stop.
  auto bare = std::make_shared<TimerData>(owner, 1.0f, nullptr, false, false);
  QuickTimer::AbortTimer(bare);
  EXPECT_FALSE(bare->TimerRoutine);
}

TEST_F(Timers, QueuedTimersRunOneAfterAnother) {
  QueueTimer queue(owner);
  std::vector<std::string> order;
  queue.EnqueueTimer([&] { order.push_back("a"); }, 1.0f, false, false);
  queue.EnqueueTimer([&] { order.push_back("b"); }, 1.0f, false, false);
  queue.EnqueueTimer([&] { order.push_back("c"); }, 1.0f, false, false);
  // The first timer starts as soon as it is enqueued and is not counted, so three timers give a
  // length of 2.
  EXPECT_EQ(queue.QueueLength(), 2);
  Run(1.05);
  EXPECT_EQ(order, std::vector<std::string>{"a"});
  EXPECT_EQ(queue.QueueLength(), 1);
  // A timer starts when the one before it ends, so a small delay at each change adds up. The 0.05
  // s taken at the start covers it for all three.
  Run(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  Run(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(queue.RunningTimer(), nullptr);
}

TEST_F(Timers, ARepeatingHeadKeepsTheQueueWaitingUntilAborted) {
  QueueTimer queue(owner);
  int head = 0;
  int next = 0;
  // A repeating timer never finishes by itself, so the ones behind it wait for as long as it runs.
  queue.EnqueueTimer([&] { ++head; }, 0.5f, false, true);
  queue.EnqueueTimer([&] { ++next; }, 0.5f, false, false);
  queue.EnqueueTimer(nullptr, 0.5f, false, false);
  Run(2.1);
  EXPECT_EQ(head, 4);
  EXPECT_EQ(next, 0);
  queue.AbortRunningTimer();
  // Aborting the head starts the next timer at once, without a frame, which leaves just the one
  // without an action waiting.
  EXPECT_EQ(queue.QueueLength(), 1);
  ASSERT_NE(queue.RunningTimer(), nullptr);
  Run(0.55);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(head, 4);
  // The silent timer without an action moves the queue on without a warning.
  Run(0.55);
  EXPECT_EQ(queue.RunningTimer(), nullptr);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(Timers, AbortAllStopsEverythingWithoutCalling) {
  QueueTimer queue(owner);
  int calls = 0;
  for (int i = 0; i < 3; ++i) queue.EnqueueTimer([&] { ++calls; }, 1.0f, false, false);
  // Stops while the first timer is halfway and the other two wait. The 5 s that follow are longer
  // than the 3 s all of them would have needed.
  Run(0.5);
  queue.AbortAll();
  EXPECT_EQ(queue.RunningTimer(), nullptr);
  EXPECT_EQ(queue.QueueLength(), 0);
  Run(5.0);
  EXPECT_EQ(calls, 0);
}

TEST_F(Timers, TimersEndWithTheirOwner) {
  int calls = 0;
  auto timer = QuickTimer::StartTimer(
      owner, [&] { ++calls; }, 1.0f, false, true);
  // Destroyed before the first expiry at 1 s. The record is still held by the test, so it can be
  // asked whether its routine ended with the owner.
  engine::Destroy(owner);
  Run(3.0);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(timer->TimerRoutine.IsRunning());
}

}  // namespace
