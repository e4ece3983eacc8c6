/*
 * Runs each timer as a coroutine on its owner: StartTimer builds the record and launches the
 * routine, which waits, calls back and loops while the timer repeats.
 */
#include "game/timers/quick_timer.h"

#include "engine/base/log.h"
#include "game/timers/timer_wait.h"

namespace {

engine::Routine RunQuickTimer(std::shared_ptr<TimerData> timer) {
  do {
    // Stamped anew every round, so a repeating timer's elapsed and remaining seconds count from
    // its current wait.
    timer->SetStartTime();
    co_await WaitForTimer{*timer};
    if (timer->Callback) {
      timer->Callback();
    } else {
      engine::Log::Warning("METRONOME: Timer Callback cannot be invoked because it is NULL");
    }
    // A callback that aborted its own timer ends the repetition here.
  } while (timer->IsRepeating && timer->TimerRoutine.IsRunning());
}

}  // namespace

std::shared_ptr<TimerData> QuickTimer::StartTimer(engine::Ref<engine::Object> sourceBehaviour,
                                                  std::function<void()> callback,
                                                  float durationInSeconds, bool unscaledTime,
                                                  bool isRepeating) {
  auto timer = std::make_shared<TimerData>(sourceBehaviour, durationInSeconds, std::move(callback),
                                           unscaledTime, isRepeating);
  // The coroutine holds its own shared_ptr, so the record outlives a caller that drops the
  // returned one.
  timer->SetRoutine(engine::StartRoutine(sourceBehaviour, RunQuickTimer(timer)));
  return timer;
}

void QuickTimer::AbortTimer(const std::shared_ptr<TimerData>& timer) {
  if (timer && timer->TimerRoutine) engine::StopRoutine(timer->TimerRoutine);
}
