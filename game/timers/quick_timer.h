#pragma once

#include <functional>
#include <memory>

#include "engine/scene/ref.h"
#include "game/timers/timer_data.h"

// Independent timers, each a routine on its owner.
class QuickTimer {
 public:
  QuickTimer() = delete;

  // Starts a timer whose first wait begins now; the record is shared with its routine.
  static std::shared_ptr<TimerData> StartTimer(engine::Ref<engine::Object> sourceBehaviour,
                                               std::function<void()> callback,
                                               float durationInSeconds, bool unscaledTime,
                                               bool isRepeating);
  // Stops the timer's routine without calling it; no effect without a record or routine.
  static void AbortTimer(const std::shared_ptr<TimerData>& timer);
};
