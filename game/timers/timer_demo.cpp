#include "game/timers/timer_demo.h"

#include "game/core/number_text.h"
#include "game/timers/quick_timer.h"
#include "game/timers/quick_timer_panel.h"

namespace {

constexpr float kDemoSeconds = 5.0f;

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

void TimerDemo::Start() {
  _queueTimer = std::make_unique<QueueTimer>(engine::Ref<engine::Object>(this));
}

void TimerDemo::Update() {
  RefreshQueueDisplay();
}

void TimerDemo::RefreshQueueDisplay() {
  // The queue exists only once Start has run.
  if (!_queueTimer) return;
  if (const std::shared_ptr<TimerData>& running = _queueTimer->RunningTimer()) {
    SetText(_queueTimerText, NumberText::Fixed1(running->RemainingSeconds()));
    if (engine::Image* fill = _queueFill.Get()) {
      fill->SetFillAmount(running->LifetimeInSeconds() / running->DurationInSeconds);
    }
  }
  // The running timer is not counted: one running and two waiting reads "2 In Queue".
  SetText(_queueCountText, std::to_string(_queueTimer->QueueLength()) + " In Queue");
}

void TimerDemo::AddQueueTimer() {
  if (!_queueTimer) return;
  // The callback captures a copy of the label reference, not this component.
  engine::Ref<engine::Text> label = _queueTimerText;
  _queueTimer->EnqueueTimer([label] { SetText(label, "-"); }, kDemoSeconds, false, false);
}

void TimerDemo::AbortCurrentQueueTimer() {
  if (!_queueTimer) return;
  _queueTimer->AbortRunningTimer();
  ResetQueueDisplay();
}

void TimerDemo::AbortQueue() {
  if (!_queueTimer) return;
  _queueTimer->AbortAll();
  ResetQueueDisplay();
}

void TimerDemo::ResetQueueDisplay() {
  // The idle look is set first; the refresh then overwrites fill and countdown if the abort let
  // another timer start.
  if (engine::Image* fill = _queueFill.Get()) fill->SetFillAmount(1.0f);
  SetText(_queueTimerText, "-");
  RefreshQueueDisplay();
}

void TimerDemo::AddQuickTimer() {
  if (!_quickTimerPanel) return;
  engine::SceneObject* grid = _quickTimerGrid.Get();
  engine::SceneObject* panel =
      engine::Instantiate(_quickTimerPanel, grid ? &grid->transform() : nullptr);
  engine::Ref<engine::SceneObject> panelRef(panel);
  auto timer = QuickTimer::StartTimer(
      engine::Ref<engine::Object>(this),
      [panelRef] {
        if (engine::SceneObject* p = panelRef.Get()) engine::Destroy(p);
      },
      kDemoSeconds, false, false);
  if (auto* view = panel->GetComponent<QuickTimerPanel>()) view->SetTimer(std::move(timer));
}
