#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/timers/timer_data.h"

// One row of the timer demo: a quick timer's countdown and progress, and a button to stop it.
class QuickTimerPanel : public engine::Switchable {
 public:
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::Image> _fillImage;

  void SetTimer(std::shared_ptr<TimerData> timer);
  // Aborts the timer and removes the panel.
  void Stop();

  void Update() override;

 private:
  std::shared_ptr<TimerData> _timer;
};
