/*
 * Stores one start stamp and a duration, and works out elapsed and remaining time on demand from
 * the clock the timer was created with.
 */
#include "game/timers/timer_data.h"

#include "engine/runtime/time.h"

TimerData::TimerData(engine::Ref<engine::Object> sourceBehaviour, float durationInSeconds,
                     std::function<void()> callback, bool unscaledTime, bool isRepeating)
    : SourceBehaviour(sourceBehaviour),
      DurationInSeconds(durationInSeconds),
      Callback(std::move(callback)),
      UsingUnscaledTime(unscaledTime),
      IsRepeating(isRepeating) {}

void TimerData::SetRoutine(engine::RoutineHandle timerRoutine) {
  TimerRoutine = timerRoutine;
}

void TimerData::SetStartTime() {
  StartTime = CurrentTime();
}

float TimerData::CurrentTime() const {
  return static_cast<float>(UsingUnscaledTime ? engine::Time::realtimeSinceStartup()
                                              : engine::Time::time());
}

float TimerData::LifetimeInSeconds() const {
  return CurrentTime() - StartTime;
}

// Not clamped: a 5 s wait stamped at 10 has 3 left at 12 and -1 at 16.
float TimerData::RemainingSeconds() const {
  return DurationInSeconds - (CurrentTime() - StartTime);
}
