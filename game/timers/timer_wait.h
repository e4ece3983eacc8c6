#pragma once

#include "engine/motion/routine.h"
#include "game/timers/timer_data.h"

// co_await WaitForTimer(timer): one wait of the timer's duration on the timer's own clock.
struct WaitForTimer {
  const TimerData& timer;

  bool await_ready() const noexcept { return false; }
  void await_suspend(engine::Routine::Frame frame) const {
    if (timer.UsingUnscaledTime) {
      engine::WaitRealSeconds(timer.DurationInSeconds).await_suspend(frame);
    } else {
      engine::WaitSeconds(timer.DurationInSeconds).await_suspend(frame);
    }
  }
  void await_resume() const noexcept {}
};
