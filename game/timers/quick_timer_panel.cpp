#include "game/timers/quick_timer_panel.h"

#include "engine/scene/scene_object.h"
#include "game/core/number_text.h"
#include "game/timers/quick_timer.h"

void QuickTimerPanel::SetTimer(std::shared_ptr<TimerData> timer) {
  _timer = std::move(timer);
}

void QuickTimerPanel::Stop() {
  QuickTimer::AbortTimer(_timer);
  engine::Destroy(&object());
}

void QuickTimerPanel::Update() {
  if (!_timer) return;
  if (engine::Text* text = _countdownText.Get())
    text->text = NumberText::Fixed1(_timer->RemainingSeconds());
  if (engine::Image* fill = _fillImage.Get()) {
    // Elapsed over duration: 2 s into a 5 s wait fills 0.4.
    fill->SetFillAmount(_timer->LifetimeInSeconds() / _timer->DurationInSeconds);
  }
}
