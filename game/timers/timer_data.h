#pragma once

#include <functional>

#include "engine/motion/routine.h"
#include "engine/scene/ref.h"

// One timer: how long it waits, what it calls and on which object its routine runs.
class TimerData {
 public:
  TimerData(engine::Ref<engine::Object> sourceBehaviour, float durationInSeconds,
            std::function<void()> callback, bool unscaledTime, bool isRepeating);

  void SetRoutine(engine::RoutineHandle timerRoutine);
  // Starts the current wait now (on this timer's clock).
  void SetStartTime();

  // Seconds since the current wait began; keeps growing after a one-shot timer fired.
  float LifetimeInSeconds() const;
  // Seconds left of the current wait; falls below 0 after a one-shot timer fired.
  float RemainingSeconds() const;

  engine::RoutineHandle TimerRoutine;
  float StartTime = 0.0f;
  const engine::Ref<engine::Object> SourceBehaviour;
  const float DurationInSeconds;
  const std::function<void()> Callback;
  const bool UsingUnscaledTime;
  const bool IsRepeating;

 private:
  // Real time for an unscaled timer, else game time.
  float CurrentTime() const;
};
